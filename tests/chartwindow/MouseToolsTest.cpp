// The drawing tools under the mouse, driven through the chart surface with synthetic Qt mouse and
// key events: painting and erasing cells, knots, identify, selection with its automatic scroll,
// block moves and copies, straight and sticky lines, line editing, and the cancelling of modes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/StitchChoice.h"
#include "chartwindow/ToolStates.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "settings/Options.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

// A chart window with the frame's toolbar, three symbol entries and two line entries, drawing
// full stitches in the first colour on 15-pixel cells.
struct MouseWindow : LoadedWindow {
    controls::ToolBarControl bars;
    // Declared after bars because it is built on them; members are destroyed in reverse order, so
    // the scope ends while the bars still exist.
    controls::FrameToolBarsScope scope{bars};
    MouseWindow()
    {
        addSymbols(3);
        addLines(2);
        // Flags in this code are -1 for on and 0 for off; here symbol mode is on, and 0 switches
        // to lines mode.
        view().iSymbolMode = -1;
        view().iActiveEntry = 0;
        view().iTool = 0;
        window().GraphPaint();
        // These are globals shared by all windows, so they are cleared here and again in the
        // destructor; a test that stops halfway would otherwise leave a press or a chain to the
        // next one.
        iMouseDown = iLineStarted = iStickyChain = 0;
    }
    ~MouseWindow() { iMouseDown = iLineStarted = iStickyChain = 0; }

    QWidget& surface() { return window().Graph(); }
    // sendEvent delivers the event before it returns, so a test can read the window's state on the
    // next line. The position is given in the surface's own pixels, and may lie outside it for
    // drags past the edge.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, at, surface().mapToGlobal(at), button, held, mods);
        QCoreApplication::sendEvent(&surface(), &e);
    }
    void press(QPointF at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, b, b, m);
    }
    void move(QPointF at, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // A move names no button of its own; the held buttons alone tell a drag from plain
        // hovering.
        send(QEvent::MouseMove, at, Qt::NoButton, held, m);
    }
    void release(QPointF at, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonRelease, at, b, Qt::NoButton); }
    void click(QPointF at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(at, b, m);
        release(at, b);
    }
    // Presses at the first point, moves through the others and releases at the last, so the path
    // must not be empty. The modifiers go with the press and the moves but not with the release.
    void drag(const std::vector<QPointF>& path, Qt::MouseButton b = Qt::LeftButton,
              Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(path.front(), b, m);
        for (size_t i = 1; i < path.size(); ++i)
            move(path[i], b, m);
        release(path.back(), b);
    }
    // Hides the key() of LoadedWindow that reaches the colour key, so on a MouseWindow this name
    // means a keystroke.
    void key(int qtKey, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&surface(), &e);
    }
    // Sets the button's state and leaves the view's iTool alone; tests that depend on the tool
    // number set both.
    void pressTool(const char* id) { bars.Tools().Item(id).setToolState(1); }
    int32_t state(const char* id) { return bars.Tools().Item(id).ToolState(); }

    SymbolCell cell(int32_t column, int32_t row)
    {
        SymbolCell c;
        pbGetSymbolArray(window().GMGraph().GraphHandle(), column, row, c);
        return c;
    }
    // Writes directly to the engine's array, so a test that compares pictures calls GraphPaint
    // afterwards.
    void setCell(int32_t column, int32_t row, SymbolCell c)
    {
        pbSetSymbolArray(window().GMGraph().GraphHandle(), column, row, c);
    }
    LineRecord line(int32_t index)
    {
        LineRecord l;
        pbGetLineArray(window().GMGraph().GraphHandle(), index, l);
        return l;
    }
    // Undo entries pushed since `slot` (the ring's current slot then).
    int pushedSince(int32_t slot)
    {
        const auto ring = static_cast<int32_t>(window().GMGraph().UndoRing().size());
        // The slot wraps round, hence the added ring size: in a ring of 10, going from slot 8 to
        // slot 1 gives (1 - 8 + 10) % 10 = 3. A full lap would read as 0, so this suits short runs
        // of entries.
        return (window().GMGraph().UndoSlot() - slot + ring) % ring;
    }
    int32_t undoSlot() { return window().GMGraph().UndoSlot(); }
    EditState& edit() { return window().edit(); }
    // The centre of a cell of the view, plus an offset in pixels from its top-left corner.
    static QPointF at(int column, int row, double ox = 7, double oy = 7) { return {column * 15 + ox, row * 15 + oy}; }
};

// A part holds the key entry plus one, and 0 means unstitched: entry 0 is stored as 1.
SymbolCell Cell(uint8_t shape, uint8_t p0, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0) { return {shape, {p0, p1, p2, p3}}; }

TEST(MouseTools, AClickPaintsExactlyOnePartAndOneUndoEntry)
{
    MouseWindow w;
    const int32_t before = w.undoSlot();
    w.click(MouseWindow::at(3, 2));
    EXPECT_EQ(w.cell(3, 2), Cell(1, 1));
    EXPECT_EQ(w.pushedSince(before), 1);
    EXPECT_EQ(w.view().iModified, -1);
    // With a single stitch on the chart, the used area is that one cell, column 3 and row 2.
    EXPECT_EQ(w.view().iUsedLeft, 3);
    EXPECT_EQ(w.view().iUsedBottom, 2);
    int stitched = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            stitched += w.cell(c, r).isEmpty() ? 0 : 1;
    // Counting the cells around the click shows that nothing beside the target was painted.
    EXPECT_EQ(stitched, 1);
    EXPECT_EQ(iMouseDown, 0);
}

TEST(MouseTools, EachStitchToolPaintsThePartUnderThePointer)
{
    // ox and oy are pixels from the cell's corner, and part is the index expected to be filled.
    // One tool can give two shapes: tool 1 paints shape 3 in the top-left and bottom-right
    // quadrants and shape 2 in the other two.
    const struct {
        int32_t tool;
        double ox, oy;
        uint8_t shape;
        int part;
    } cases[] = {
        {1, 2, 2, 3, 0},  {1, 12, 12, 3, 1}, {1, 12, 2, 2, 1},  {1, 2, 12, 2, 0},  // quadrants
        {2, 1, 7, 5, 0},  {2, 13, 7, 5, 1},  {2, 7, 1, 6, 0},   {2, 7, 13, 6, 1},  // triangles
        {3, 7, 1, 4, 0},  {3, 1, 7, 4, 1},   {3, 13, 7, 4, 2},  {3, 7, 13, 4, 3},  // triangles
        {4, 2, 2, 7, 0},  {4, 12, 2, 7, 1},  {4, 2, 12, 7, 2},  {4, 12, 12, 7, 3}, // quadrants
    };
    MouseWindow w;
    int column = 0;
    for (const auto& c : cases) {
        w.view().iTool = c.tool;
        w.click(MouseWindow::at(column, 1, c.ox, c.oy));
        SymbolCell expected{c.shape, {}};
        // Starts from an empty shape, so the comparison also demands that the parts not clicked
        // stay 0.
        expected.part[static_cast<size_t>(c.part)] = 1;
        EXPECT_EQ(w.cell(column, 1), expected) << "tool " << c.tool << " at " << c.ox << "," << c.oy;
        // Each case gets its own empty column, so the shape left by the one before can't affect
        // it.
        ++column;
    }
}

TEST(MouseTools, DiagonalsRunCornerToCornerOnCellsThatAreNotSquare)
{
    // 20 wide, 10 high: (15, 4) lies right of the rising diagonal, which a test of the width on
    // both axes would put in the top triangle.
    const CellGeometryPx wide{20, 10, 10, 5};
    // At x = 15 the rising diagonal is at y = 2.5 and the falling one at y = 7.5; y = 4 lies
    // between them, which on this side of the middle is the right triangle.
    EXPECT_EQ(TriangleAt(15, 4, wide), Triangle::Right);
    EXPECT_EQ(TriangleAt(10, 1, wide), Triangle::Top);
    EXPECT_EQ(TriangleAt(2, 5, wide), Triangle::Left);
    // The first argument of IdentifiedPart is the cell's shape, while that of PaintedShapePart
    // below is the tool. The same point is part 2 in a cell of four triangles and part 1 in one
    // split by either diagonal.
    EXPECT_EQ(IdentifiedPart(4, 15, 4, wide), 2);
    EXPECT_EQ(IdentifiedPart(2, 15, 4, wide), 1);
    EXPECT_EQ(IdentifiedPart(3, 15, 4, wide), 1);
    EXPECT_EQ(IdentifiedPart(3, 4, 4, wide), 0);
    EXPECT_EQ(PaintedShapePart(2, 15, 4, wide), (ShapePart{5, 1}));
    EXPECT_EQ(PaintedShapePart(5, 15, 4, wide), std::nullopt) << "the knot tool paints no cell";
}

TEST(MouseTools, AShapeChangeClearsTheCellAndTheSameShapeKeepsItsParts)
{
    MouseWindow w;
    w.view().iTool = 1;
    w.click(MouseWindow::at(2, 2, 2, 2)); // shape 3, top-left
    w.view().iActiveEntry = 1;
    w.click(MouseWindow::at(2, 2, 12, 12)); // shape 3, bottom-right
    // The second click filled part 1 with entry 1, stored as 2, and left part 0 as it was.
    EXPECT_EQ(w.cell(2, 2), Cell(3, 1, 2));
    w.view().iActiveEntry = 2;
    w.click(MouseWindow::at(2, 2, 12, 2)); // shape 2, top-right
    // Shape 2 replaces shape 3, so both old parts are gone and part 0 reads 0; only the part just
    // clicked holds entry 2, stored as 3.
    EXPECT_EQ(w.cell(2, 2), Cell(2, 0, 3));
}

TEST(MouseTools, ADragPushesOneUndoEntryPerCellEnteredAndNoneForARepeat)
{
    MouseWindow w;
    const int32_t before = w.undoSlot();
    // Five points but three cells: the second point in cell 1 and the second in cell 2 are not
    // handled again.
    w.drag({MouseWindow::at(1, 1, 3, 3), MouseWindow::at(1, 1, 9, 9), MouseWindow::at(2, 1), MouseWindow::at(2, 1, 8, 8),
            MouseWindow::at(3, 1)});
    EXPECT_EQ(w.pushedSince(before), 3);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(w.cell(c, 1), Cell(1, 1)) << c;
    // Back to an earlier cell: handled again.
    const int32_t again = w.undoSlot();
    w.drag({MouseWindow::at(3, 1), MouseWindow::at(2, 1)});
    // Both cells already hold this very stitch, yet entering them in a new stroke pushes an entry
    // for each.
    EXPECT_EQ(w.pushedSince(again), 2);
}

TEST(MouseTools, TheRightButtonErasesAndPushesAnEntryForEveryCellEntered)
{
    MouseWindow w;
    w.setCell(2, 0, Cell(1, 2));
    // Cleared after the cell is set up, so that the checks below see only what the erasing does.
    w.view().iModified = 0;
    const int32_t before = w.undoSlot();
    w.drag({MouseWindow::at(0, 0), MouseWindow::at(1, 0)}, Qt::RightButton);
    EXPECT_EQ(w.pushedSince(before), 2);
    EXPECT_EQ(w.view().iModified, 0) << "empty cells erased change nothing";
    w.drag({MouseWindow::at(1, 0), MouseWindow::at(2, 0)}, Qt::RightButton);
    EXPECT_TRUE(w.cell(2, 0).isEmpty());
    EXPECT_EQ(w.view().iModified, -1);
    // The last cell entered was (2, 0), so a single undo brings its stitch back, although the
    // stroke had also pushed an entry for the empty cell (1, 0).
    w.window().GMGraph().UndoLastAction();
    EXPECT_EQ(w.cell(2, 0), Cell(1, 2));

    // The erase tool erases with the left button.
    w.pressTool("ToolDelete");
    w.click(MouseWindow::at(2, 0));
    EXPECT_TRUE(w.cell(2, 0).isEmpty());
}

TEST(MouseTools, KnotsArePlacedOnEdgePointsButNeverAtCentres)
{
    MouseWindow w;
    w.pressTool("ToolSpecial");
    // The pressed button and the tool number 5 are both set, as pressTool does not change iTool.
    w.view().iTool = 5;
    CGMGraph& g = w.window().GMGraph();
    // Along row 2's top edge, through the centre of cell (2, 2), to the middle of its right edge.
    w.drag({MouseWindow::at(1, 2, 0, 0), MouseWindow::at(1, 2, 7, 0), MouseWindow::at(2, 2, 7, 7),
            MouseWindow::at(2, 2, 15, 7)});
    ASSERT_EQ(g.iCountSpecials(), 2); // upper index: three knots
    EXPECT_EQ(g.GetSpecial(0).position, (CellPoint{1, 2, 0, {}}));
    EXPECT_EQ(g.GetSpecial(1).position, (CellPoint{1, 2, 1, {}}));
    // The middle of the right edge of cell (2, 2) is x = 45, where column 3 begins, so the knot is
    // kept as anchor 2 of cell (3, 2), its left edge.
    EXPECT_EQ(g.GetSpecial(2).position, (CellPoint{3, 2, 2, {}}));
    for (int i = 0; i <= g.iCountSpecials(); ++i) {
        EXPECT_NE(g.GetSpecial(i).position.anchor, 3) << "no knot at a centre";
        // The symbol is the active entry plus one, as in the parts of a cell.
        EXPECT_EQ(g.GetSpecial(i).symbol, 1);
    }
    // The right button takes a knot off again.
    w.click(MouseWindow::at(1, 2, 7, 0), Qt::RightButton);
    // The upper index falls from 2 to 1: exactly one of the three knots is gone.
    EXPECT_EQ(g.iCountSpecials(), 1);
}

TEST(MouseTools, IdentifyNamesThePartUnderThePointer)
{
    MouseWindow w;
    // Shape 4 keeps its parts in the order top, left, right, bottom; here they hold entries 0, 1
    // and 2, and the bottom is unstitched.
    w.setCell(1, 1, Cell(4, 1, 2, 3, 0));
    w.setCell(2, 1, Cell(5, 1, 2));
    w.pressTool("ToolIdentify");
    const QString shade0 = QStringLiteral("I:100    Shade 0        ");
    const QString shade1 = QStringLiteral("I:101    Shade 1        ");
    const QString shade2 = QStringLiteral("I:102    Shade 2        ");
    const struct {
        QPointF at;
        QString text;
    } cases[] = {
        {MouseWindow::at(1, 1, 2, 1), shade0},                           // top quarter
        {MouseWindow::at(1, 1, 14, 7), shade2},                          // right quarter
        {MouseWindow::at(1, 1, 7, 13), QStringLiteral("I:no symbol identified")}, // bottom, unstitched
        {MouseWindow::at(1, 1, 1, 7), shade1},                           // left quarter
        {MouseWindow::at(2, 1, 7, 3), shade0},                           // on the middle line: left half
        {MouseWindow::at(2, 1, 8, 3), shade1},
        {MouseWindow::at(5, 5), QStringLiteral("I:no symbol identified")}, // empty cell
    };
    for (const auto& c : cases) {
        w.click(c.at);
        EXPECT_EQ(w.window().StatusLine().caption(0), c.text) << c.at.x() << "," << c.at.y();
    }
    EXPECT_TRUE(w.cell(5, 5).isEmpty()) << "identify paints nothing, also when dragged";
    w.drag({MouseWindow::at(5, 5), MouseWindow::at(6, 5)});
    EXPECT_TRUE(w.cell(6, 5).isEmpty());

    // In lines mode the same tool looks for a line instead, and its message has no "I:" in front.
    w.view().iSymbolMode = 0;
    w.click(MouseWindow::at(8, 8));
    EXPECT_EQ(w.window().StatusLine().caption(0), QStringLiteral("no line identified"));
}

TEST(MouseTools, ASelectionSnapsToTheGridAndShiftMakesItSquare)
{
    MouseWindow w;
    w.pressTool("ToolSelect");
    w.drag({{47, 52}, {100, 80}, {128, 96}});
    EXPECT_EQ(w.edit().iSelBox, -1);
    // Each corner goes to the nearest grid line: 47 and 52 become 45, 128 becomes 135 and 96
    // becomes 90.
    EXPECT_EQ((std::vector<int32_t>{w.edit().iSelX1, w.edit().iSelY1, w.edit().iSelX2, w.edit().iSelY2}),
              (std::vector<int32_t>{45, 45, 135, 90}));

    // Dragged up and left: the corners are put in order.
    w.drag({{150, 150}, {60, 75}});
    EXPECT_EQ((std::vector<int32_t>{w.edit().iSelX1, w.edit().iSelY1, w.edit().iSelX2, w.edit().iSelY2}),
              (std::vector<int32_t>{60, 75, 150, 150}));

    // Shift squares the rectangle from the fixed corner (150, 150).
    const struct {
        // The longer of the two distances gives the side, and each axis keeps its own direction:
        // 10 right and 30 up gives a 30-pixel square to (180, 120). A distance of 0 across counts
        // as leftward, so (0, 30) ends at x = 120.
        int dx, dy;
        int32_t x2, y2;
    } squares[] = {{10, -30, 180, 120}, {0, 30, 120, 180}};
    for (const auto& s : squares) {
        w.click({400, 400}, Qt::RightButton); // the last selection off, the tool kept
        w.press({150, 150}, Qt::LeftButton, Qt::ShiftModifier);
        w.move({150.0 + s.dx, 150.0 + s.dy}, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(w.edit().iSelX2, s.x2) << s.dx << "," << s.dy;
        EXPECT_EQ(w.edit().iSelY2, s.y2) << s.dx << "," << s.dy;
        w.release({150.0 + s.dx, 150.0 + s.dy});
    }

    // A click without a drag selects nothing.
    w.click({400, 400}, Qt::RightButton);
    w.click({300, 300});
    EXPECT_EQ(w.edit().iSelBox, 0);
}

TEST(MouseTools, TheSelectionScrollsAColumnAStepAndKeepsItsFixedCorner)
{
    MouseWindow w;
    w.pressTool("ToolSelect");
    const float right = static_cast<float>(w.surface().width());
    w.press({30, 30});
    w.move({right + 20, 60});
    EXPECT_EQ(w.view().iFirstCol, 1);
    // The corner was pressed at x = 30, on column 2; once the view starts at column 1, that column
    // lies at 15.
    EXPECT_EQ(w.edit().iSelX1, 15) << "the fixed corner stays on column 2 of the chart";
    ASSERT_TRUE(w.window().SelectionScrollPause().isActive());
    w.move({right + 40, 60});
    EXPECT_EQ(w.view().iFirstCol, 1) << "at most one step a second";
    // Fires the timer's signal by hand, and directly, so the test neither waits a second nor needs
    // the event loop.
    QMetaObject::invokeMethod(&w.window().SelectionScrollPause(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(w.view().iFirstCol, 2) << "the pause's end takes the next step while the pointer stays outside";
    EXPECT_EQ(w.edit().iSelX1, 0);
    // Ends the pause, since a move made while it runs would not scroll.
    w.window().SelectionScrollPause().stop();
    // Diagonally: both bars move and the whole surface is repainted.
    w.move({right + 40, static_cast<float>(w.surface().height()) + 10});
    EXPECT_EQ(w.view().iFirstCol, 3);
    EXPECT_EQ(w.view().iFirstRow, 1);
    EXPECT_EQ(iScrollNoPaint, 0);
    w.release({right + 40, 60});
    w.window().SelectionScrollPause().stop();

    // At column 0 dragging left neither scrolls nor waits.
    w.window().HScroll1().setValue(0);
    w.window().VScroll1().setValue(0);
    w.press({30, 30});
    w.move({-20, 30});
    EXPECT_EQ(w.view().iFirstCol, 0);
    EXPECT_FALSE(w.window().SelectionScrollPause().isActive());
    w.release({-20, 30});
}

TEST(MouseTools, ABlockMovesOrCopiesAndStopsAtTheChartsLeftEdge)
{
    const struct {
        Qt::KeyboardModifiers mods;
        bool copies;
    } cases[] = {{Qt::NoModifier, false}, {Qt::ShiftModifier, true}, {Qt::ControlModifier, true}, {Qt::AltModifier, true}};
    for (const auto& c : cases) {
        // A new window for each modifier, because the block has already been moved or copied in
        // the last one.
        MouseWindow w;
        w.setCell(2, 2, Cell(1, 1));
        w.setCell(3, 3, Cell(1, 2));
        w.pressTool("ToolSelect");
        w.drag({{30, 30}, {60, 60}}); // cells 2..3
        ASSERT_EQ(w.edit().iSelBox, -1);
        // Dragged 5 cells left from inside: it stops with its left side on column 0.
        w.drag({{45, 45}, {0, 45}, {-30, 45}}, Qt::LeftButton, c.mods);
        EXPECT_EQ(w.edit().iSelX1, 0);
        EXPECT_EQ(w.edit().iSelX2, 30) << "the width is kept";
        EXPECT_EQ(w.cell(0, 2), Cell(1, 1));
        EXPECT_EQ(w.cell(1, 3), Cell(1, 2));
        // A plain drag empties the source cells and a copy keeps them. The release carries no
        // modifier, so the choice has to come from the press or the moves.
        EXPECT_EQ(w.cell(2, 2).isEmpty(), !c.copies) << "modifiers " << c.mods;
        EXPECT_EQ(w.cell(3, 3).isEmpty(), !c.copies);
        EXPECT_EQ(w.edit().iMoving, 0);
    }
}

TEST(MouseTools, ALineEndsOnTheChartsBorderButNotInACellBeyond)
{
    MouseWindow w;
    // Twenty columns of 15 pixels put the chart's right border at x = 300.
    w.view().iBlackboardWidth = 20;
    w.view().iSymbolMode = 0;
    w.view().iTool = 6;
    w.pressTool("ToolLines");
    CGMGraph& g = w.window().GMGraph();
    w.drag({{30, 30}, {200, 30}, {307, 30}}); // half a column right of the chart
    // The count of lines is an upper index, so -1 means that none was added.
    EXPECT_EQ(g.iCountLines(), -1);
    w.drag({{30, 30}, {300, 30}}); // on its right border line
    ASSERT_EQ(g.iCountLines(), 0);
    // Lines end on grid points, not in cells, so column 20 is valid although the last cell is
    // column 19.
    EXPECT_EQ(w.line(0).end.column, 20);
    EXPECT_EQ(w.line(0).start, (CellPoint{2, 2, 0}));
    // Both points snap to the same grid point, and the line is dropped without being added.
    w.drag({{30, 30}, {31, 31}}); // no length
    EXPECT_EQ(g.iCountLines(), 0);
}

TEST(MouseTools, AStickyChainAddsOneSegmentAClickAndNoneForARepeat)
{
    MouseWindow w;
    w.view().iSymbolMode = 0;
    w.view().iTool = 7;
    w.pressTool("ToolSticky");
    CGMGraph& g = w.window().GMGraph();
    w.click({30, 30});
    EXPECT_EQ(iStickyChain, -1);
    // The first click only fixes where the chain starts; it takes a second point to make a line.
    EXPECT_EQ(g.iCountLines(), -1);
    w.move({60, 30}, Qt::NoButton); // the band follows with no button held
    // While the line is pending its ends are pixels; stored lines hold cells, as with the end (6,
    // 4) below for the click at (90, 60).
    EXPECT_EQ(PendingLine.end.column, 60);
    for (QPointF p : {QPointF(60, 30), QPointF(60, 60), QPointF(60, 60), QPointF(90, 60)}) {
        w.move(p, Qt::NoButton);
        w.click(p);
    }
    // Four clicks with one repeated give three segments, upper index 2, each starting where the
    // one before it ended.
    ASSERT_EQ(g.iCountLines(), 2);
    EXPECT_EQ(w.line(0).end, w.line(1).start);
    EXPECT_EQ(w.line(1).end, w.line(2).start);
    EXPECT_EQ(w.line(2).end, (CellPoint{6, 4, 0}));
    w.key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(iStickyChain, 0);
}

TEST(MouseTools, AScrollOrACommandEndsAStickyChainAndTakesItsBandOff)
{
    for (const bool byScroll : {true, false}) {
        MouseWindow w;
        w.view().iSymbolMode = 0;
        w.view().iTool = 7;
        w.pressTool("ToolSticky");
        w.click({30, 30});
        // Puts a band on the surface first; without one the picture check below would prove
        // nothing.
        w.move({90, 75}, Qt::NoButton);
        ASSERT_EQ(iStickyChain, -1);
        if (byScroll)
            w.window().HScroll1().setValue(3);
        else
            ClearStates(true);
        EXPECT_EQ(iStickyChain, 0) << byScroll;
        // A deep copy taken before the full repaint, which must not alter it. If the band had been
        // left behind, the repainted picture would differ from this one.
        const QImage left = w.window().Graph().visibleImage().copy();
        w.window().GraphPaint();
        EXPECT_EQ(left, w.window().Graph().visibleImage()) << "no band left on the surface, by scroll " << byScroll;
    }
}

TEST(MouseTools, PlusStarAndMinusRunTheZoomCommands)
{
    MouseWindow w;
    std::vector<QString> clicks;
    // Records the tool that each key stands for. The star zooms in like the plus, and the letter
    // adds nothing to the list.
    w.bars.setClickHandler([&clicks](controls::Tool& t) { clicks.push_back(t.ToolID()); });
    w.key(Qt::Key_Plus, QStringLiteral("+"));
    w.key(Qt::Key_Asterisk, QStringLiteral("*"));
    w.key(Qt::Key_Minus, QStringLiteral("-"));
    w.key(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(clicks, (std::vector<QString>{QStringLiteral("ToolZoomIn"), QStringLiteral("ToolZoomIn"),
                                            QStringLiteral("ToolZoomOut")}));
}

TEST(MouseTools, ALineEditMovesTheNearerEnd)
{
    MouseWindow w;
    w.view().iSymbolMode = 0;
    CGMGraph& g = w.window().GMGraph();
    const LineRecord stored{{2, 2, 0, {}}, {6, 2, 0, {}}, 1};
    g.AddLine(false, stored);
    // Turned on directly in the edit state; it stays on after each edit, until something ends it.
    w.edit().iEditLine = -1;
    const struct {
        QPointF press, drop;
        // Which end is being moved: 0 for the line's end, -1 for its start. The line lies from
        // (30, 30) to (90, 30), so a press at (85, 31) takes the end.
        int32_t end;
        LineRecord expected;
    } cases[] = {
        {{85, 31}, {90, 75}, 0, {{2, 2, 0, {}}, {6, 5, 0, {}}, 1}},  // nearer the end point
        {{34, 33}, {15, 15}, -1, {{6, 5, 0, {}}, {1, 1, 0, {}}, 1}}, // at the start: stored reversed
    };
    for (const auto& c : cases) {
        w.press(c.press);
        EXPECT_EQ(w.edit().iEditLineEnd, c.end);
        w.move(c.drop);
        w.release(c.drop);
        EXPECT_EQ(w.line(0), c.expected);
        // No line is held any more once the button is up.
        EXPECT_EQ(w.edit().iEditLineIndex, -1);
        EXPECT_EQ(w.edit().iEditLine, -1) << "line editing stays on";
    }
    // The moved end dropped on the fixed end: refused with a message, the line kept.
    const LineRecord before = w.line(0);
    // The line now starts at (6, 5), pixel (90, 75), and ends at (1, 1), pixel (15, 15), so this
    // drop would put both ends on one point.
    w.press({90, 75});
    w.move({15, 15});
    w.release({15, 15});
    EXPECT_EQ(w.prompt().lastText(), "Line has zero length - not allowed");
    EXPECT_EQ(w.prompt().asked().back().title, "edit Line");
    EXPECT_EQ(w.line(0), before);
}

TEST(MouseTools, EscCancelsSeveralModesAndARightClickOne)
{
    MouseWindow w;
    w.pressTool("ToolSelect");
    w.drag({{30, 30}, {90, 90}});
    ASSERT_EQ(w.edit().iSelBox, -1);
    w.pressTool("ToolIdentify");
    // Set by hand because pressTool changes only the button, and the mode has its own flag to be
    // cleared.
    w.edit().iIdentify = -1;

    // One right click takes the selection off and nothing else.
    w.click({300, 300}, Qt::RightButton);
    EXPECT_EQ(w.edit().iSelBox, 0);
    EXPECT_EQ(w.state("ToolSelect"), 1);
    EXPECT_EQ(w.state("ToolIdentify"), 1);
    // With the selection gone, the second click gives up the select tool, and identify still waits
    // its turn.
    w.click({300, 300}, Qt::RightButton);
    EXPECT_EQ(w.state("ToolSelect"), 0);
    EXPECT_EQ(w.state("ToolIdentify"), 1);

    // Esc ends all of them at once.
    w.key(Qt::Key_Escape, QStringLiteral("\x1b"));
    w.pressTool("ToolSelect");
    w.drag({{30, 30}, {90, 90}});
    ASSERT_EQ(w.edit().iSelBox, -1);
    w.pressTool("ToolIdentify");
    w.edit().iIdentify = -1;
    w.key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(w.edit().iSelBox, 0);
    EXPECT_EQ(w.state("ToolSelect"), 1) << "a shown selection goes first, the tool with the next Esc";
    EXPECT_EQ(w.state("ToolIdentify"), 0);
    EXPECT_EQ(w.state("ToolFlood"), 0);
    EXPECT_EQ(w.edit().iIdentify, 0);
    w.key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(w.state("ToolSelect"), 0);

    // With nothing pending the right button erases in symbol mode; the middle button does nothing.
    w.setCell(4, 4, Cell(1, 1));
    w.click(MouseWindow::at(4, 4), Qt::MiddleButton);
    EXPECT_EQ(w.cell(4, 4), Cell(1, 1));
    w.click(MouseWindow::at(4, 4), Qt::RightButton);
    EXPECT_TRUE(w.cell(4, 4).isEmpty());
}

TEST(MouseTools, LineErasingAndAutoBackstitchActOnTheClick)
{
    MouseWindow w;
    CGMGraph& g = w.window().GMGraph();
    // The erase tool in lines mode on a chart with nothing on it is given up by the first press.
    w.view().iSymbolMode = 0;
    w.view().iTool = 6;
    w.pressTool("ToolDelete");
    w.click(MouseWindow::at(2, 2));
    EXPECT_EQ(w.state("ToolDelete"), 0);
    // Not only is the button released, the view is also left with no tool, -1.
    EXPECT_EQ(w.view().iTool, -1);

    // With a line tool pressed the right button erases the lines near the pointer.
    g.AddLine(false, LineRecord{{1, 1, 0, {}}, {5, 1, 0, {}}, 0});
    w.pressTool("ToolLines");
    // The line runs along y = 15 from x = 15 to 75; the click is one pixel below it, so it need
    // not be hit exactly.
    w.click({45, 16}, Qt::RightButton);
    EXPECT_EQ(g.iCountLines(), -1);

    // Around Same Symbol stays pressed for further clicks; Around All Symbols is released.
    w.view().iSymbolMode = -1;
    w.setCell(3, 3, Cell(1, 1));
    w.pressTool("ToolAroundSameSymbol");
    w.click(MouseWindow::at(3, 3));
    EXPECT_EQ(g.iCountLines(), 3) << "four sides round the stitch";
    EXPECT_EQ(w.state("ToolAroundSameSymbol"), 1);
    // Released by hand, as it would otherwise still be pressed when the next tool gets its click.
    w.bars.Tools().Item("ToolAroundSameSymbol").setToolState(0);
    w.setCell(8, 3, Cell(1, 2));
    w.pressTool("ToolAroundAllSymbols");
    w.click(MouseWindow::at(8, 3));
    // Upper index 7 is eight lines: four more round the stitch at (8, 3), and none drawn again
    // round the one at (3, 3).
    EXPECT_EQ(g.iCountLines(), 7);
    EXPECT_EQ(w.state("ToolAroundAllSymbols"), 0);
    EXPECT_EQ(w.cell(9, 3), SymbolCell{}) << "the click painted nothing";
}

TEST(MouseTools, NoDrawingColorIsReportedOnceAPress)
{
    MouseWindow w;
    // -1 means that no key entry is chosen to draw with.
    w.view().iActiveEntry = -1;
    w.drag({MouseWindow::at(1, 1), MouseWindow::at(2, 1), MouseWindow::at(3, 1)});
    int shown = 0;
    for (const auto& a : w.prompt().asked())
        shown += a.text == "No drawing color is selected" ? 1 : 0;
    // The drag enters three cells, but the message belongs to the press and must not come back
    // with every cell.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w.cell(1, 1).isEmpty());
}

TEST(MouseTools, PicturesOfTheRubberBandAndASelection)
{
    MouseWindow w;
    w.setCell(2, 2, Cell(1, 1));
    w.setCell(3, 2, Cell(1, 2));
    w.window().GraphPaint();
    const QImage clean = w.window().Graph().visibleImage().copy();
    // A global setting, so it is kept here and put back once the band has been checked.
    const int32_t showLength = settings::iShowLength;
    settings::iShowLength = -1;
    w.view().iSymbolMode = 0;
    w.view().iTool = 6;
    w.pressTool("ToolLines");
    w.press({30, 30});
    w.move({120, 150});
    ASSERT_TRUE(w.window().LineDistance().isVisible());
    // From (30, 30) to (120, 150) is 120 / 15 = 8 rows and 90 / 15 = 6 columns, and the length is
    // the root of 64 + 36, which is 10 cells.
    EXPECT_EQ(w.window().LineDistance().text(), QStringLiteral(" R:8 C:6 L:10 "));
    w.window().grab().save(gmh::test::PicturePath(QStringLiteral("mouse-rubber-band.png")));
    // Going back to the start makes the line zero length, so the release adds nothing and the
    // surface has to match the clean picture.
    w.move({30, 30});
    w.release({30, 30}); // no length: nothing added
    EXPECT_EQ(w.window().GMGraph().iCountLines(), -1);
    EXPECT_FALSE(w.window().LineDistance().isVisible());
    EXPECT_EQ(w.window().Graph().visibleImage(), clean) << "the band came off with the pen that drew it";
    settings::iShowLength = showLength;

    w.view().iSymbolMode = -1;
    w.pressTool("ToolSelect");
    w.drag({{22, 22}, {80, 50}, {97, 67}});
    w.window().Graph().visibleImage().save(gmh::test::PicturePath(QStringLiteral("mouse-selection.png")));
    EXPECT_NE(w.window().Graph().visibleImage(), clean);
    w.click({300, 300}, Qt::RightButton);
    // Taking the selection off has to restore the pixels under its frame exactly, without a call
    // to GraphPaint from the test.
    EXPECT_EQ(w.window().Graph().visibleImage(), clean);
}

} // namespace
