// Whole-chart symbol and line edits: renumbering after a key entry goes, the rectangle rules of
// the symbol and line edits, clearing, and fitting the chart to a new grid size.
#include "ChartTestSupport.h"

namespace gmh::test {
namespace {

using WholeChartEdits = ChartTest;

TEST_F(WholeChartEdits, DeletingASymbolEverywhereRenumbersCellsKnotsAndKey)
{
    addKeyEntries(5);
    for (uint8_t s = 1; s <= 5; ++s) {
        setCell(s, 0, cell(1, s));
        graph->AddSpecial(false, knot(s, 1, s));
    }
    setCell(0, 2, cell(7, 3, 4, 5, 1));

    graph->DeleteSymbolFromAll(2);

    EXPECT_EQ(cellAt(1, 0), cell(1, 1));
    EXPECT_EQ(cellAt(2, 0), cell(1, 2));
    EXPECT_EQ(cellAt(3, 0), cell(1, 0));
    EXPECT_EQ(cellAt(4, 0), cell(1, 3));
    EXPECT_EQ(cellAt(5, 0), cell(1, 4));
    EXPECT_EQ(cellAt(0, 2), cell(7, 0, 3, 4, 1));
    // Knots of symbol 3 are gone; the others keep their order, higher numbers drop by one.
    EXPECT_EQ(specials(), (std::vector{knot(1, 1, 1), knot(2, 1, 2), knot(4, 1, 3), knot(5, 1, 4)}));
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 3);
    EXPECT_EQ(graph->ColorKey().ChartSymbol(2), 3);
    EXPECT_EQ(graph->ColorKey().ChartSymbol(3), 4);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(WholeChartEdits, DeletingASymbolInARectangleTouchesOnlyThatSymbolInside)
{
    addKeyEntries(3);
    // Rectangle columns 2..4, rows 1..3 (right and bottom exclusive): pixels 20,10 to 50,40.
    setCell(2, 1, cell(5, 2, 3));
    setCell(5, 1, cell(1, 2));  // outside: column 5
    graph->AddSpecial(false, knot(3, 2, 2));              // inside, removed
    graph->AddSpecial(false, knot(3, 2, 3));              // other symbol, kept
    graph->AddSpecial(false, knot(8, 8, 2));              // outside, kept
    graph->AddSpecial(false, knot(5, 2, 2));              // on the right edge (x = 50), removed
    graph->AddSpecial(false, knot(4, 4, 2));              // on the bottom edge (y = 40), removed
    graph->AddSpecial(false, knot(1, 2, 2, 3));           // centre of column 1: x = 15, outside
    graph->AddSpecial(false, knot(1, 1, 1));

    graph->DeleteSymbolFromGraph(1, true, 2, 1, 5, 4);

    EXPECT_EQ(cellAt(2, 1), cell(5, 0, 3));  // the shape stays
    EXPECT_EQ(cellAt(5, 1), cell(1, 2));
    EXPECT_EQ(specials(), (std::vector{knot(3, 2, 3), knot(8, 8, 2), knot(1, 2, 2, 3), knot(1, 1, 1)}));
}

TEST_F(WholeChartEdits, ChangingASymbolInARectangleIncludesItsRightAndBottomCells)
{
    addKeyEntries(3);
    setCell(2, 1, cell(1, 1));
    setCell(4, 3, cell(6, 1, 2));
    setCell(5, 3, cell(1, 1));
    graph->AddSpecial(false, knot(5, 4, 1));  // the corner after the last cell: inside
    graph->AddSpecial(false, knot(5, 4, 1, 3));  // centre of cell (5, 4): outside
    graph->AddSpecial(false, knot(3, 3, 2));

    graph->ChangeSymbolInGraph(0, 2, 2, 1, 4, 3);

    EXPECT_EQ(cellAt(2, 1), cell(1, 3));
    EXPECT_EQ(cellAt(4, 3), cell(6, 3, 2));
    EXPECT_EQ(cellAt(5, 3), cell(1, 1));
    EXPECT_EQ(specials(), (std::vector{knot(5, 4, 3), knot(5, 4, 1, 3), knot(3, 3, 2)}));
}

TEST_F(WholeChartEdits, DeletingLinesTakesTheCountTheEngineGives)
{
    addKeyEntries(0, 3);
    graph->AddLine(false, line(0, 0, 1, 1, 0));
    graph->AddLine(false, line(2, 2, 3, 3, 1));
    graph->AddLine(false, line(4, 4, 5, 5, 2));
    graph->AddLine(false, line(6, 6, 7, 7, 1));

    for (int32_t entry : {-1, 3}) {
        graph->DeleteLineFromGraph(entry, false, 0, 0, 0, 0);
        EXPECT_EQ(graph->iCountLines(), 3);
    }
    EXPECT_TRUE(hooks.calls.empty());

    graph->DeleteLineFromGraph(1, true, 0, 0, 4, 4);  // only the line inside pixels 0..40
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1, 0), line(4, 4, 5, 5, 2), line(6, 6, 7, 7, 1)}));

    graph->DeleteLineFromGraph(1, false, 0, 0, 0, 0);  // whole chart: entry 2 becomes 1
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1, 0), line(4, 4, 5, 5, 1)}));
}

TEST_F(WholeChartEdits, ChangingLinesInARectangle)
{
    graph->AddLine(false, line(0, 0, 1, 1, 0));
    graph->AddLine(false, line(8, 8, 9, 9, 0));
    graph->ChangeLineInGraph(0, 4, 0, 0, 2, 2);
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1, 4), line(8, 8, 9, 9, 0)}));
}

TEST_F(WholeChartEdits, ClearChartEmptiesOnlyThePartAsked)
{
    struct Case {
        int32_t what;
        bool symbolsGone, linesGone;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.what);
        open(20, 10);
        addKeyEntries(2, 2);
        setCell(1, 1, cell(1, 1));
        graph->AddSpecial(false, knot(1, 1, 1));
        graph->AddLine(false, line(0, 0, 1, 1));
        graph->AddStitch(false, StitchRecord{});
        graph->AddPattern(false, PatternRecord{});
        graph->setMaxSpecials(250);

        graph->ClearChart(c.what);

        EXPECT_EQ(cellAt(1, 1) == SymbolCell{}, c.symbolsGone);
        EXPECT_EQ(graph->iCountSpecials(), c.symbolsGone ? -1 : 0);
        EXPECT_EQ(graph->MaxSpecials(), c.symbolsGone ? 99 : 250);
        EXPECT_EQ(graph->ColorKey().NoOfSymbols(), c.symbolsGone ? -1 : 1);
        EXPECT_EQ(graph->iCountLines(), c.linesGone ? -1 : 0);
        EXPECT_EQ(lineAt(0) == LineRecord{}, c.linesGone);
        EXPECT_EQ(graph->iCountStitches(), c.linesGone ? -1 : 0);
        EXPECT_EQ(graph->ColorKey().NoOfLines(), c.linesGone ? -1 : 1);
        EXPECT_EQ(graph->iCountPatterns(), 0);
    }
}

TEST_F(WholeChartEdits, ShrinkingTheGridDropsWhatNoLongerFits)
{
    open(200, 200);
    graph->AddLine(false, line(10, 10, 150, 20));   // ends in column 150: goes
    graph->AddLine(false, line(10, 10, 149, 179));  // fits
    graph->AddLine(false, line(160, 10, 10, 10));   // starts in column 160: goes
    graph->AddLine(false, line(5, 180, 6, 6));      // row 180: goes
    graph->AddSpecial(false, knot(1, 180, 1));      // row 180: goes
    graph->AddSpecial(false, knot(149, 179, 1));
    graph->AddSpecial(false, knot(150, 3, 1));      // column 150: goes
    graph->AddSpecial(false, knot(7, 7, 1));
    setCell(149, 179, cell(1, 1));
    hooks.calls.clear();

    view().iBlackboardWidth = 150;
    view().iBlackboardHeight = 180;
    graph->ResizeBlackboard(true);

    EXPECT_EQ(lines(), (std::vector{line(10, 10, 149, 179)}));
    EXPECT_EQ(specials().size(), 2u);
    for (const SpecialRecord& s : specials())
        EXPECT_TRUE(s == knot(149, 179, 1) || s == knot(7, 7, 1));
    EXPECT_EQ(cellAt(149, 179), cell(1, 1));
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"blackboardResized"}));
}

TEST_F(WholeChartEdits, AShrinkThatDeletesLinesEndsTheUndoHistory)
{
    open(200, 200);
    graph->AddLine(false, line(1, 1, 2, 2, 0));
    graph->AddLine(false, line(1, 1, 190, 2, 0)); // goes with the shrink
    graph->AddLine(true, line(3, 3, 4, 4, 0));    // its entry names index 2
    graph->AddLine(false, line(5, 5, 6, 6, 0));
    view().iBlackboardWidth = 150;
    graph->ResizeBlackboard(true);
    ASSERT_EQ(lines(), (std::vector{line(1, 1, 2, 2), line(3, 3, 4, 4), line(5, 5, 6, 6)}));

    // Undo must not take away the line that now holds index 2.
    undo();
    EXPECT_TRUE(saidNothingToUndo());
    EXPECT_EQ(lines(), (std::vector{line(1, 1, 2, 2), line(3, 3, 4, 4), line(5, 5, 6, 6)}));
}

TEST_F(WholeChartEdits, AShrinkThatDeletesNothingKeepsTheUndoHistory)
{
    open(200, 200);
    graph->AddLine(true, line(3, 3, 4, 4, 0));
    view().iBlackboardWidth = 150;
    graph->ResizeBlackboard(true);
    undo();
    EXPECT_TRUE(lines().empty());
}

TEST_F(WholeChartEdits, GrowingTheGridKeepsEverything)
{
    graph->AddLine(false, line(19, 9, 0, 0));
    graph->AddSpecial(false, knot(19, 9, 1));
    view().iBlackboardWidth = 10;  // a caller that says "not shrunk" is believed
    view().iBlackboardHeight = 5;
    graph->ResizeBlackboard(false);
    EXPECT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(graph->iCountSpecials(), 0);
}

} // namespace
} // namespace gmh::test
