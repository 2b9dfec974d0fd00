/*
 * Runs tables of window placements through PlacedRect and CornerRect, which take a window's size,
 * a frame rectangle, the free area of the frame's screen, an optional remembered corner and the
 * screens. The first centres the window on the frame, the second puts it at the top right; both
 * then shift or shrink it into the free area. A remembered corner wins when the whole window, put
 * there, lies on one screen.
 */
#include <gtest/gtest.h>

#include "platform/qt/DialogPlacement.h"

namespace gmh::qt {
namespace {

struct PlaceCase {
    const char* what;
    QSize size;
    QRect frame;
    std::optional<QPoint> remembered;
    QRect placed;
};

TEST(DialogPlacement, CentredOnTheFrameWhollyOnItsScreenOrWhereTheUserLeftIt)
{
    const QRect left(0, 0, 1600, 1000), right(1600, 0, 1280, 1024);
    const QRect available = left.adjusted(0, 30, 0, 0); // a panel along the top
    // Centring gives 100 + (1000 - 400) / 2 = 400 across and 100 + (700 - 300) / 2 = 300 down.
    // Near the corner the same sum gives -150 and -100, which the free area raises to 0 and 30.
    const PlaceCase cases[] = {
        {"centred on the frame", {400, 300}, {100, 100, 1000, 700}, {}, {400, 300, 400, 300}},
        {"a frame near the corner keeps the dialog inside", {400, 300}, {-200, -100, 500, 300}, {}, {0, 30, 400, 300}},
        {"a frame near the bottom right", {400, 300}, {1300, 800, 400, 300}, {}, {1200, 700, 400, 300}},
        {"taller than the free area: shrunk to it", {700, 1200}, {0, 30, 1600, 970}, {}, {450, 30, 700, 970}},
        {"remembered and still on a screen", {400, 300}, {100, 100, 1000, 700}, QPoint(1700, 50), {1700, 50, 400, 300}},
        {"remembered across two screens: centred", {400, 300}, {100, 100, 1000, 700}, QPoint(1400, 50), {400, 300, 400, 300}},
        {"remembered on a screen since gone", {400, 300}, {100, 100, 1000, 700}, QPoint(3000, 50), {400, 300, 400, 300}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlacedRect(c.size, c.frame, available, c.remembered, {left, right}), c.placed) << c.what;
}

// A window that stays open beside the work: at the top right of the frame's client area, wholly on
// the frame's screen, or where the user left it.
TEST(DialogPlacement, AtTheFramesCornerWhollyOnItsScreenOrWhereTheUserLeftIt)
{
    const QRect left(0, 0, 1600, 1000), right(1600, 0, 1280, 1024);
    const QRect available = left.adjusted(0, 30, 0, -40); // panels along the top and the bottom
    // The left edge is the area's right edge less the width: 100 + 1000 - 120 = 980. A height of
    // 1200 is cut to 1000 - 30 - 40 = 930.
    const PlaceCase cases[] = {
        {"at the client area's top right", {120, 140}, {100, 150, 1000, 600}, {}, {980, 150, 120, 140}},
        {"a client area past the right edge", {120, 140}, {900, 150, 1000, 600}, {}, {1480, 150, 120, 140}},
        {"a client area above the top", {120, 140}, {100, -100, 1000, 600}, {}, {980, 30, 120, 140}},
        {"a client area filling the free area", {120, 140}, {0, 90, 1600, 870}, {}, {1480, 90, 120, 140}},
        {"taller than the free area: shrunk to it", {300, 1200}, {100, 150, 1000, 600}, {}, {800, 30, 300, 930}},
        {"remembered and still on a screen", {120, 140}, {100, 150, 1000, 600}, QPoint(1700, 50), {1700, 50, 120, 140}},
        {"remembered partly off the screens", {120, 140}, {100, 150, 1000, 600}, QPoint(1550, 50), {980, 150, 120, 140}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(CornerRect(c.size, c.frame, available, c.remembered, {left, right}), c.placed) << c.what;
}

} // namespace
} // namespace gmh::qt
