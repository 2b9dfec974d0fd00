// The colour-key picture on the chart: its place and size from the header for the view, the
// edge or move a press takes, the drags, and what a release stores in the header.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "chartwindow/ColorKeyPicture.h"
#include "document/ChartHeader.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

struct KeyPictureWindow : LoadedWindow {
    KeyPictureWindow()
    {
        header().iKeyPictureShown = -1;
        header().KeyPicturePos = {250, 1000};
        header().KeyPictureSize = {1000, 1000};
        setCells(10, 2, 5);
        view().iModified = 0;
    }
    ChartHeader& header() { return ChartHeaders[0]; }
    ColorKeyPicture& picture() { return window().KeyPicture(); }
    void setCells(int32_t size, int32_t firstCol, int32_t firstRow)
    {
        view().iCellWidth = view().iCellHeight = size;
        view().iFirstCol = firstCol;
        view().iFirstRow = firstRow;
        window().ColorKeyPictureResize();
        window().ColorKeyPicturePosition();
    }
    // A press, moves to each point and a release, in the picture's pixels at each step.
    void drag(double x, double y, std::initializer_list<std::pair<double, double>> moves)
    {
        picture().MouseDown(x, y);
        for (const auto& [mx, my] : moves)
            picture().MouseMove(mx - picture().x(), my - picture().y());
        picture().MouseUp();
    }
};

} // namespace

TEST(ColorKeyPicture, PlacedAndSizedFromTheHeaderForTheView)
{
    KeyPictureWindow w;
    EXPECT_EQ(w.picture().pos(), QPoint(5, 50));
    EXPECT_TRUE(w.picture().isVisibleTo(&w.window()));
    w.header().KeyPictureSize = {1500, 800};
    w.setCells(7, 0, 0);
    EXPECT_EQ(w.picture().size(), QSize(105, 56));
    w.setCells(10, 30, 0); // scrolled out of view: nothing clamps it
    EXPECT_EQ(w.picture().x(), -275);
    w.header().iKeyPictureShown = 0;
    w.setCells(10, 0, 0);
    EXPECT_FALSE(w.picture().isVisibleTo(&w.window()));
}

TEST(ColorKeyPicture, SizesFromAFileAreHeldToTenPixelsAndTheBlackboard)
{
    KeyPictureWindow w;
    w.header().KeyPictureSize = {0, 2000000000};
    w.header().KeyPicturePos = {-2000000000, 2000000000};
    w.setCells(10, 0, 0);
    EXPECT_EQ(w.picture().width(), 10);
    EXPECT_EQ(w.picture().height(), w.view().iBlackboardHeight * 10);
    EXPECT_EQ(w.picture().x(), -w.view().iBlackboardWidth * 10);
    EXPECT_EQ(w.picture().y(), w.view().iBlackboardHeight * 10);
}

TEST(ColorKeyPicture, APressTakesAnEdgeOrTheWhole)
{
    struct Case {
        double x, y;
        int32_t zone;
    };
    // A 100 by 100 picture.
    for (const Case c : {Case{4, 50, kZoneLeft}, Case{6, 50, kZoneMove}, Case{94, 50, kZoneRight}, Case{92, 50, kZoneMove},
                         Case{50, 4, kZoneTop}, Case{50, 93, kZoneBottom}, Case{2, 2, kZoneLeft}, Case{95, 2, kZoneTop}})
        EXPECT_EQ(KeyPictureZoneAt(c.x, c.y, 100, 100), c.zone) << c.x << "," << c.y;
}

TEST(ColorKeyPicture, ADragStoresWhatItChangedAndMarksTheChartChanged)
{
    struct Case {
        const char* what;
        double x, y;            // press, window pixels relative to the picture's corner
        double toX, toY;        // released there, relative to the corner at the press
        QRect rect;             // the picture afterwards, window pixels
        LongPoint pos;          // stored
        LongSize size;
    };
    // The picture starts at (5, 50), 100 by 100, with the view at column 2, row 5 and 10-pixel cells.
    const Case cases[] = {
        {"move", 50, 50, 70, 30, QRect(25, 30, 100, 100), {450, 800}, {1000, 1000}},
        {"right edge", 97, 50, 117, 50, QRect(5, 50, 120, 100), {250, 1000}, {1200, 1000}},
        {"bottom edge", 50, 97, 50, 62, QRect(5, 50, 100, 65), {250, 1000}, {1000, 650}},
        {"left edge", 2, 50, 22, 50, QRect(25, 50, 80, 100), {450, 1000}, {800, 1000}},
        {"top edge", 50, 2, 50, -8, QRect(5, 40, 100, 110), {250, 900}, {1000, 1100}},
        {"right edge past the left", 97, 50, -60, 50, QRect(5, 50, 10, 100), {250, 1000}, {100, 1000}},
        // Dropped partly off the board, the picture goes back to its edge.
        {"move above row 0", 50, 50, 50, -150, QRect(5, -50, 100, 100), {250, 0}, {1000, 1000}},
        {"left edge past column 0", 2, 50, -98, 50, QRect(-20, 50, 200, 100), {0, 1000}, {2000, 1000}},
    };
    for (const Case& c : cases) {
        KeyPictureWindow w;
        const QPoint corner = w.picture().pos();
        w.drag(c.x, c.y, {{corner.x() + c.toX, corner.y() + c.toY}});
        EXPECT_EQ(w.picture().geometry(), c.rect) << c.what;
        EXPECT_EQ(w.header().KeyPicturePos.x, c.pos.x) << c.what;
        EXPECT_EQ(w.header().KeyPicturePos.y, c.pos.y) << c.what;
        EXPECT_EQ(w.header().KeyPictureSize.width, c.size.width) << c.what;
        EXPECT_EQ(w.header().KeyPictureSize.height, c.size.height) << c.what;
        EXPECT_EQ(w.view().iModified, -1) << c.what;
        EXPECT_EQ(w.picture().zone(), kZoneNone) << c.what;
    }
}

TEST(ColorKeyPicture, AReleaseWithoutAChangeLeavesTheChartUnchanged)
{
    KeyPictureWindow w;
    w.drag(50, 50, {});
    EXPECT_EQ(w.view().iModified, 0);
    w.picture().MouseMove(50, 50); // between drags only the pointer changes
    EXPECT_EQ(w.picture().pos(), QPoint(5, 50));
}
