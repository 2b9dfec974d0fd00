// Scrolling: after a short move the strip paint must leave on the surface exactly what a whole
// repaint at the new origin leaves; the one-shot flag, the selection box, the zoom keys and the
// status line's click.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <random>
#include <vector>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/MouseState.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "document/ChartHeader.h"
#include "engine/Engine.h"
#include "platform/qt/QtCanvas.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

// A chart full of everything a strip cuts through: cells of every shape, long styled lines
// crossing the view's edges in every direction, French knots, and (as a font library) labels.
struct BusyChart : LoadedWindow {
    // The generator has a fixed seed, and braced lists evaluate left to right, so the same chart
    // comes out on every run and a failing move can be repeated.
    BusyChart()
    {
        // The key is emptied first and then gets 12 symbols and 5 lines. The remainders below are
        // fitted to these counts: % 13 gives 0 to 12, 1 + % 12 gives 1 to 12, and i % 5 gives 0 to
        // 4. Change them together.
        key().DeleteColorKey();
        addSymbols(12);
        addLines(5);
        CGMGraph& g = window().GMGraph();
        std::mt19937 random(7);
        // The cells fill columns 80 to 199 and rows 80 to 149, with about a third left empty. The
        // tests start at column 120, row 100 and move at most 30 from there, so the origin stays
        // between columns 90 and 150 and rows 70 and 130, close to stitched cells.
        for (int32_t c = 80; c < 200; ++c)
            for (int32_t r = 80; r < 150; ++r) {
                if (random() % 3 == 0)
                    continue;
                SymbolCell cell;
                cell.shape = static_cast<uint8_t>(1 + random() % 7);
                // Only the parts the shape has: full 1, halves 2, quarters 4.
                const int parts = cell.shape == 1 ? 1 : (cell.shape == 4 || cell.shape == 7) ? 4 : 2;
                for (int p = 0; p < parts; ++p)
                    cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>(random() % 13);
                pbSetSymbolArray(g.GraphHandle(), c, r, cell);
            }
        for (int i = 0; i < 40; ++i) {
            LineRecord line;
            // End points fall in columns 60 to 209 and rows 70 to 159, a wider range than the
            // cells, so a line can run on past the stitched block.
            line.start = {static_cast<int32_t>(60 + random() % 150), static_cast<int32_t>(70 + random() % 90),
                          static_cast<uint8_t>(random() % 13)};
            line.end = {static_cast<int32_t>(60 + random() % 150), static_cast<int32_t>(70 + random() % 90),
                        static_cast<uint8_t>(random() % 13)};
            line.keyLine = i % 5;
            g.AddLine(false, line);
        }
        for (int i = 0; i < 60; ++i) {
            SpecialRecord knot;
            knot.position = {static_cast<int32_t>(90 + random() % 100), static_cast<int32_t>(85 + random() % 60), 3};
            knot.symbol = static_cast<uint8_t>(1 + random() % 12);
            g.AddSpecial(false, knot);
        }
        // The header is a global, not part of the window, so what is set here outlives this object
        // unless it is taken back.
        ChartHeader& h = ChartHeaders[0];
        h.iLibraryKind = 1;
        h.iGlyphWidth = 6;
        h.iGlyphHeight = 8;
        h.iFirstChar = 32;
        h.iLastChar = 126;
    }
    // Puts the library kind back to 0, otherwise the next test in the same process would still
    // find a font library in header 0.
    ~BusyChart() { ChartHeaders[0].iLibraryKind = 0; }

    // Moves both scroll bars without painting, then paints once, so every comparison starts from a
    // whole picture at a known origin. The flag is set before each bar because one scroll change
    // uses it up.
    void startAt(int32_t col, int32_t row)
    {
        iScrollNoPaint = -1;
        window().HScroll1().setValue(col);
        iScrollNoPaint = -1;
        window().VScroll1().setValue(row);
        // A scroll bar that already has the wanted value sends no change and leaves the flag at
        // -1. Without this line the next real scroll of the test would then go unpainted.
        iScrollNoPaint = 0;
        window().GraphPaint();
    }
    // Returns a deep copy, so a later paint cannot change a picture that was kept for comparison.
    QImage surface() { return window().Graph().visibleImage().copy(); }
};

// Counts differing pixels, so that a failure shows how much is wrong and not just that something
// is. It walks the size of the first picture, so the second must be at least as large.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

struct ViewCase {
    int32_t symbolView;
    int32_t lineView;
};

} // namespace

TEST(Scrolling, AStripPaintLeavesWhatAWholeRepaintLeaves)
{
    BusyChart w;
    ChartView& v = w.view();
    // Every symbol view from 0 to 4 runs with line view 0, and line views 1 to 4 each run once
    // with some symbol view. That makes nine cases where all pairs would be 25.
    const ViewCase views[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {0, 2}, {2, 3}, {3, 4}};
    // Each distance goes both ways, because the strip to redraw then lies on the opposite edge.
    const int32_t moves[] = {1, -1, 3, -3, 29, -29, 30, -30};
    int strips = 0;
    for (const ViewCase& vc : views) {
        v.iSymbolView = vc.symbolView;
        v.iLineView = vc.lineView;
        // The strip redraws only its own part of the grid: every grid style goes round.
        v.iGridStyle = static_cast<int32_t>(&vc - views) % 4;
        w.window().SetDisplayType();
        for (const bool horizontal : {true, false}) {
            for (const int32_t move : moves) {
                // Every move starts from a fresh whole paint, so a fault in one strip cannot carry
                // over into the next comparison.
                w.startAt(120, 100);
                QScrollBar& bar = horizontal ? w.window().HScroll1() : w.window().VScroll1();
                const int32_t visible = horizontal ? v.iVisibleCols : v.iVisibleRows;
                // Counts the moves short enough for a strip, worked out here and not asked of the
                // window. With 40 columns visible the limit is 30, so a move of 29 counts and one
                // of 30 does not.
                strips += std::abs(move) < visible - 10 ? 1 : 0;
                bar.setValue(bar.value() + move);
                // Stops the test if the bar held the move back, as the comparison after it would
                // then prove nothing about this distance.
                ASSERT_EQ(horizontal ? v.iFirstCol : v.iFirstRow, (horizontal ? 120 : 100) + move);
                // The scrolled picture has to be copied before GraphPaint draws over it.
                const QImage scrolled = w.surface();
                w.window().GraphPaint();
                const QImage whole = w.surface();
                EXPECT_EQ(DifferentPixels(scrolled, whole), 0)
                    << "symbols " << vc.symbolView << " lines " << vc.lineView << (horizontal ? " columns " : " rows ") << move;
            }
        }
    }
    // There are 9 views, 2 directions and 8 moves, 144 in all. Were the view so small that moves
    // ended in whole repaints, the comparisons above would pass without testing a strip.
    EXPECT_GT(strips, 90) << "most moves must take the strip paint";
}

TEST(Scrolling, TheOneShotFlagMovesTheOriginWithoutPainting)
{
    BusyChart w;
    w.startAt(120, 100);
    const QImage before = w.surface();
    iScrollNoPaint = -1;
    w.window().HScroll1().setValue(125);
    // The scroll itself uses up the flag. The origin has moved to 125 while the surface still
    // shows column 120.
    EXPECT_EQ(iScrollNoPaint, 0);
    EXPECT_EQ(w.view().iFirstCol, 125);
    EXPECT_EQ(w.surface(), before);
    w.window().VScroll1().setValue(101); // the next change paints again
    EXPECT_NE(w.surface(), before);
}

TEST(Scrolling, AScrollTakesTheSelectionBoxOff)
{
    BusyChart w;
    w.startAt(120, 100);
    EditState& e = w.window().edit();
    e.iSelX1 = 30;
    e.iSelY1 = 30;
    e.iSelX2 = 200;
    e.iSelY2 = 150;
    w.window().iSelBoxWidth = 3;
    w.window().DrawSelectionBox();
    // DrawSelectionBox is called directly, so the test itself marks the box as shown. The scroll
    // goes by this flag to know that there is a box to take off.
    e.iSelBox = -1;
    w.window().HScroll1().setValue(121);
    EXPECT_EQ(e.iSelBox, 0);
    const QImage scrolled = w.surface();
    w.window().GraphPaint();
    // Box pixels left behind, or shifted along with the picture, would differ from the whole
    // repaint.
    EXPECT_EQ(DifferentPixels(scrolled, w.surface()), 0);
}

TEST(Scrolling, ZoomKeysOnTheScrollBarsPressTheZoomTools)
{
    LoadedWindow w;
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope scope(bars);
    std::vector<QString> clicks;
    bars.setClickHandler([&](controls::Tool& t) { clicks.push_back(t.ToolID()); });
    // Plus and star both zoom in and minus zooms out. The last two keys must press nothing, which
    // the exact list of three clicks proves.
    for (const int key : {int('+'), int('*'), int('-'), int('a'), 27})
        w.window().ScrollBarKeyPress(key);
    EXPECT_EQ(clicks, (std::vector<QString>{"ToolZoomIn", "ToolZoomIn", "ToolZoomOut"}));
}

TEST(Scrolling, AClickOnTheStatusLineRecomputesTheUsedSize)
{
    BusyChart w;
    // A left edge of -1 stands for no used area, so a value of 0 or more afterwards can only come
    // from a new computation. The click is sent as a signal, without a mouse event.
    w.view().iUsedLeft = -1;
    emit w.window().StatusLine().clicked(1);
    EXPECT_GE(w.view().iUsedLeft, 0);
    EXPECT_TRUE(w.window().StatusLine().caption(1).startsWith(QStringLiteral("sz:")));
}

TEST(Scrolling, PointerMovesOverTheChartShowTheirPosition)
{
    LoadedWindow w;
    w.window().HScroll1().setValue(20);
    QMouseEvent move(QEvent::MouseMove, QPointF(47.5, 31), QPointF(47.5, 31), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w.window().Graph(), &move);
    // Segment 2 counts from the corner of the view and segment 5 from the corner of the chart. The
    // bar stands at column 20, so C:4 becomes C:24, while the row is the same in both because the
    // view is not scrolled down.
    EXPECT_EQ(w.window().StatusLine().caption(2), QStringLiteral("R:3 C:4"));
    EXPECT_EQ(w.window().StatusLine().caption(5), QStringLiteral("R:3 C:24"));
}
