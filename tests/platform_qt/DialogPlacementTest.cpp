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

} // namespace
} // namespace gmh::qt
