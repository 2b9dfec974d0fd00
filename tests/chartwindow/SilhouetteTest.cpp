// The silhouette window: its size for a chart, the frame around the chart window's view and its
// exact removal, the click that moves the view, F12, and the whole chart drawn into it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/WindowGlobals.h"
#include "controls/FrameToolBars.h"
#include "document/ChartObject.h"
#include "engine/Engine.h"
#include "controls/ToolBusy.h"
#include "platform/qt/QtCanvas.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

struct SilhouetteFixture : LoadedWindow {
    SilhouetteFixture() { LoadSilhouette(); }
    // A deferred deletion waits for an event loop, and none runs here, so the posted deletions are
    // carried out by hand before the chart window goes. After the F12 test the silhouette is
    // already closed when this runs.
    ~SilhouetteFixture()
    {
        UnloadSilhouette();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Valid only while the window is open: Silhouette() is null once it has been closed, as at the
    // end of the F12 test.
    SilhouetteWindow& silhouette() { return *Silhouette(); }
    // Writes the view's fields directly and leaves the scroll bars alone, so a test can choose a
    // view of any size whatever the real window shows.
    void viewAt(int32_t col, int32_t row, int32_t cols, int32_t rows)
    {
        view().iFirstCol = col;
        view().iFirstRow = row;
        view().iVisibleCols = cols;
        view().iVisibleRows = rows;
    }
    Rgb pixel(int x, int y) { return qt::FromQColor(silhouette().Condensed().image().pixelColor(x, y)); }
};

} // namespace

TEST(Silhouette, SizedForTheChartAndShownOnTop)
{
    SilhouetteFixture f;
    EXPECT_EQ(iSilhouetteShown, -1);
    EXPECT_TRUE(f.silhouette().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.silhouette().windowTitle(), QStringLiteral("Silhouette"));
    int32_t w = 200, h = 150;
    f.silhouette().SetSilhouetteSize(w, h);
    // The picture is 5 pixels larger than the chart each way, and the window adds another 5 in
    // width and 25 in height: 200 by 150 becomes 205 by 155, then 210 by 180.
    EXPECT_EQ(f.silhouette().Condensed().size(), QSize(205, 155));
    EXPECT_EQ(f.silhouette().size(), QSize(210, 180));
}

TEST(Silhouette, TheFrameFollowsTheViewAndLeavesNoTrace)
{
    SilhouetteFixture f;
    int32_t w = 200, h = 150;
    f.silhouette().SetSilhouetteSize(w, h);
    f.viewAt(30, 12, 41, 27);
    f.silhouette().SetRectangle();
    // The frame runs from the first cell to first plus visible: 30 + 41 = 71 and 12 + 27 = 39. Its
    // four corners and a point on the top and left edges must be coloured, the inside and the
    // pixel right of the corner must not.
    for (const QPoint p : {QPoint(30, 12), QPoint(71, 12), QPoint(30, 39), QPoint(71, 39), QPoint(50, 12), QPoint(30, 20)})
        EXPECT_NE(f.pixel(p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    EXPECT_EQ(f.pixel(50, 20), kWhite);
    EXPECT_EQ(f.pixel(72, 39), kWhite);
    const QImage framed = f.silhouette().Condensed().image().copy();
    f.viewAt(31, 12, 41, 27);
    f.silhouette().SetRectangle();
    // Drawing the frame a second time in XOR restores what was under it, so the old left edge is
    // white again after the view moved one column.
    EXPECT_EQ(f.pixel(30, 20), kWhite);
    f.viewAt(30, 12, 41, 27);
    f.silhouette().SetRectangle();
    EXPECT_EQ(f.silhouette().Condensed().image(), framed);
    int32_t w2 = 200, h2 = 150;
    // Were the old frame still remembered, taking it off and drawing the new one at the same place
    // would cancel out, and the picture would end up without a frame.
    f.silhouette().SetSilhouetteSize(w2, h2); // forgets the frame: nothing is XORed twice
    f.silhouette().SetRectangle();
    EXPECT_EQ(f.silhouette().Condensed().image(), framed);
}

TEST(Silhouette, AClickBringsTheClickedCellToTheMiddleOfTheView)
{
    struct Case {
        QPoint down, up;
        int32_t col, row;  // first column and row afterwards; -1: unchanged
    };
    // The release point goes to the middle: with 41 by 27 cells visible, 100 - 20 = 80 and 50 - 13
    // = 37. Near the corner the result is held at 0. A drag of 4 pixels moves nothing, while one
    // of 3 and 2 still counts as a click and uses its end, 103 - 20 = 83 and 62 - 13 = 49. The
    // value -2 stands for the scroll bar's maximum, which is known only at run time.
    const Case cases[] = {
        {{100, 50}, {100, 50}, 80, 37},
        {{5, 3}, {5, 3}, 0, 0},
        {{10, 10}, {14, 10}, -1, -1},
        {{100, 60}, {103, 62}, 83, 49},
        {{399 + 4, 50}, {399 + 4, 50}, -2, 37},
    };
    for (const Case& c : cases) {
        SilhouetteFixture f;
        // The start at column 9, row 7 differs from 0, so a view that stayed put can be told from
        // one sent to the corner. The view's size is set after the bars have moved, so that the
        // halves 20 and 13 hold.
        f.window().VScroll1().setValue(7);
        f.window().HScroll1().setValue(9);
        f.viewAt(9, 7, 41, 27);
        f.silhouette().CondensedMouseDown(c.down.x(), c.down.y());
        f.silhouette().CondensedMouseUp(c.up.x(), c.up.y());
        // The click carries no position of its own and relies on the points that the press and the
        // release left behind, so the three calls must come in this order.
        f.silhouette().CondensedClick();
        const int32_t col = c.col == -1 ? 9 : c.col == -2 ? f.window().HScroll1().maximum() : c.col;
        EXPECT_EQ(f.view().iFirstCol, col) << c.down.x() << "," << c.down.y();
        EXPECT_EQ(f.view().iFirstRow, c.row == -1 ? 7 : c.row) << c.down.x() << "," << c.down.y();
    }
}

TEST(Silhouette, F12ClosesItAndReleasesTheViewToolWithoutACommand)
{
    // The tool bars are declared before the window so that they outlive it, as the window is
    // destroyed first.
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope barsScope(bars);
    std::vector<std::pair<QString, bool>> clicks;
    bars.setClickHandler([&](controls::Tool& t) { clicks.emplace_back(t.ToolID(), controls::iToolBusy != 0); });
    SilhouetteFixture f;
    bars.Tools().Item("ToolViewSilhouette").setToolState(1);
    // Pressing the tool from code also runs the click handler. That click is dropped, so the list
    // holds only what the keys cause.
    clicks.clear();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.silhouette(), &other);
    EXPECT_NE(Silhouette(), nullptr);
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.silhouette(), &f12);
    // sendEvent returns after the key has been handled, so the window is gone at this point and
    // silhouette() must not be called any more.
    EXPECT_EQ(Silhouette(), nullptr);
    EXPECT_EQ(iSilhouetteShown, 0);
    EXPECT_EQ(bars.Tools().Item("ToolViewSilhouette").ToolState(), 0);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, QStringLiteral("ToolViewSilhouette"));
    EXPECT_TRUE(clicks[0].second) << "the release reached the dispatcher without the busy flag";
}

TEST(Silhouette, DrawsTheWholeChartCellsLinesAndKnotsAtOnePixelACell)
{
    SilhouetteFixture f;
    f.key().DeleteColorKey();
    f.addSymbols(3);
    f.addLines(1);
    CGMGraph& g = f.window().GMGraph();
    // A disc of cells with its centre at column 120, row 65 of the chart, in vertical bands seven
    // columns wide. At c = 20 the band is 20 / 7 = 2, which gives part 3.
    for (int32_t c = 0; c < 40; ++c)
        for (int32_t r = 0; r < 30; ++r)
            if ((c - 20) * (c - 20) + (r - 15) * (r - 15) < 120) {
                SymbolCell cell;
                cell.shape = 1;
                cell.part[0] = static_cast<uint8_t>(1 + (c / 7) % 3);
                pbSetSymbolArray(g.GraphHandle(), c + 100, r + 50, cell);
            }
    LineRecord line;
    // Row 20 lies well above the disc, which begins below row 50, so only the line can colour the
    // pixel checked at column 150.
    line.start = {60, 20, 0};
    line.end = {180, 20, 0};
    g.AddLine(false, line);
    f.view().iLineView = 1; // lines in their key colors
    f.window().HScroll1().setValue(30); // a scrolled window still shows the chart from its corner
    PrepareSilhouetteView();
    EXPECT_EQ(SilhouetteView.iFirstCol, 0);
    EXPECT_EQ(SilhouetteView.iCellWidth, 1);
    EXPECT_EQ(SilhouetteView.iVisibleCols, f.view().iBlackboardWidth);
    DrawSilhouette();
    EXPECT_EQ(f.silhouette().Condensed().size(), QSize(f.view().iBlackboardWidth + 5, f.view().iBlackboardHeight + 5));
    const ColorKeyColor floss = f.key().GetSymbolFloss(2);
    // Cell 120, 65 is looked up one pixel further right and down. Its part is 3 and the key entry
    // compared is 2, as parts count from 1 and key entries from 0.
    EXPECT_EQ(f.pixel(120 + 1, 65 + 1), MakeRgb(floss.red, floss.green, floss.blue));
    EXPECT_NE(f.pixel(150, 20), kWhite);
    EXPECT_EQ(f.pixel(150, 25), kWhite);
    ASSERT_TRUE(f.silhouette().Condensed().image().save(test::PicturePath("silhouette.png")));
}
