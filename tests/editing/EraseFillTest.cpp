// Erase and fill of a selection: cells, lines and knots, the snapshot step and the used area.
#include "editing/EraseFill.h"
#include "editing/GridTestSupport.h"

namespace gmh::test {
namespace {

// Loads small text grids, selects a box of cells and runs EraseSelection or FillSelection on it,
// then compares the grid, lines, knots, modified flag and hook calls with what is expected. Both
// commands take a snapshot first, so one undo restores the cells and a declined snapshot leaves
// the chart alone. FillCell, which decides what a fill does to a single cell, is also tested
// without a chart.
class EraseFillTest : public GridTest {};

// The box corners are inclusive cell positions and may lie off the board.
struct BoxCase {
    const char* name;
    Grid before;
    int32_t c0, r0, c1, r1;
    Grid after;
};

class EraseFillGrid : public GridTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EraseFillGrid, EraseEmptiesTheBoxOnTheBoardAndOneUndoBringsItBack)
{
    const BoxCase& c = GetParam();
    // The key entries are needed for the undo below: a snapshot whose cells name symbols absent
    // from the key is not restored.
    loadWithKey(c.before);
    select(c.c0, c.r0, c.c1, c.r1);
    EXPECT_TRUE(EraseSelection(*graph, view(), edit));
    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(view().iModified, -1);
    undo();
    EXPECT_EQ(grid(), c.before);
}

// PastTheEdges asks for columns -2 to 9 and rows 1 to 5 of a 4 by 3 board, so the erase is held to
// columns 0 to 3 and rows 1 to 2.
INSTANTIATE_TEST_SUITE_P(Boxes, EraseFillGrid,
                         ::testing::Values(BoxCase{"Inside", {"1234", "5678", "9LRT"}, 1, 0, 2, 1, {"1..4", "5..8", "9LRT"}},
                                           BoxCase{"PastTheEdges", {"1234", "5678", "9LRT"}, -2, 1, 9, 5, {"1234", "....", "...."}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EraseFillTest, EraseDeletesKnotsOnTheBoxBorderAndLeavesThoseOutside)
{
    load({"......", "......", "......", "......"});
    graph->AddSpecial(false, knot(1, 1, 1));    // top-left corner of the box
    graph->AddSpecial(false, knot(3, 3, 1));    // bottom-right grid point of the box
    graph->AddSpecial(false, knot(2, 3, 1, 1)); // middle of the bottom edge
    graph->AddSpecial(false, knot(4, 1, 1, 2)); // just right of the box
    graph->AddLine(false, line(1, 1, 3, 3));    // inside
    graph->AddLine(false, line(0, 0, 5, 0));    // outside
    // Cells 1 to 2 in both directions span grid points 1 to 3, so a knot at point 3 is still on
    // the border, while column 4 is outside.
    select(1, 1, 2, 2);
    EraseSelection(*graph, view(), edit);
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(4, 1, 1, 2)}));
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(0, 0, 5, 0)}));
    // One line remains, so the tool states need no update; the next test erases the last line and
    // gets that call.
    EXPECT_TRUE(editHooks.calls.empty());
}

TEST_F(EraseFillTest, ErasingTheLastLineUpdatesTheToolStates)
{
    load({"....", "...."});
    graph->AddLine(false, line(1, 1, 2, 1));
    select(0, 0, 3, 1);
    EraseSelection(*graph, view(), edit);
    EXPECT_EQ(graph->iCountLines(), -1);
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"UpdateToolStates"}));
}

TEST_F(EraseFillTest, ANoToTheSnapshotQuestionChangesNothing)
{
    load({"12", "34"});
    graph->setSnapPrefix("");
    // One answer for each of the two commands below, since both ask.
    prompt.answer(MsgResult::No);
    prompt.answer(MsgResult::No);
    select(0, 0, 1, 1);
    EXPECT_FALSE(EraseSelection(*graph, view(), edit));
    FillSelection(*graph, view(), edit);
    EXPECT_EQ(grid(), (Grid{"12", "34"}));
    EXPECT_EQ(view().iModified, 0);
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].title, "Erase");
    EXPECT_EQ(prompt.asked()[1].title, "Fill");
}

TEST(EraseFillCell, FillGivesTheColorToEmptyPartsOnly)
{
    // Each cell is a shape followed by its parts, and the color is 4. Parts equal to 0 take the
    // color and others stay, so 1,0,0,2 becomes 1,4,4,2; an empty cell becomes a full stitch.
    // Shape 9 is left alone although its part is 0.
    const struct {
        SymbolCell before;
        bool written;
        SymbolCell after;
    } cases[] = {
        {cell(0, 0), true, cell(1, 4)},
        {cell(2, 0, 5), true, cell(2, 4, 5)},
        {cell(1, 5), false, cell(1, 5)},
        {cell(1, 0), true, cell(1, 4)},
        {cell(7, 1, 0, 0, 2), true, cell(7, 1, 4, 4, 2)},
        {cell(9, 0), false, cell(9, 0)},
    };
    for (const auto& c : cases) {
        SymbolCell s = c.before;
        EXPECT_EQ(FillCell(s, 4), c.written);
        EXPECT_EQ(s, c.after);
    }
}

TEST_F(EraseFillTest, FillWritesTheEmptyPartsRecountsTheUsedAreaAndRepaints)
{
    loadWithKey({".....", "..3..", "....."});
    setCell(1, 1, cell(2, 0, 5));
    // Entries count from 0 and cell parts from 1, so entry 3 fills with 4.
    view().iActiveEntry = 3;
    // Starts with no used area, so the bounds checked below must come from the recount during the
    // fill.
    view().iUsedLeft = view().iUsedTop = view().iUsedRight = view().iUsedBottom = -1;
    select(1, 1, 3, 2);
    FillSelection(*graph, view(), edit);
    EXPECT_EQ(cellAt(1, 1), cell(2, 4, 5));
    EXPECT_EQ(cellAt(2, 1), cell(1, 3));
    // The question mark is the cell of shape 2, for which the grid has no character.
    EXPECT_EQ(grid(), (Grid{".....", ".?34.", ".444."}));
    EXPECT_EQ((std::vector<int32_t>{view().iUsedLeft, view().iUsedTop, view().iUsedRight, view().iUsedBottom}),
              (std::vector<int32_t>{1, 1, 3, 2}));
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"RecalcGraphSize", "GraphPaint", "DrawSilhouette"}));
    undo();
    EXPECT_EQ(cellAt(1, 1), cell(2, 0, 5));
    EXPECT_EQ(cellAt(1, 2), SymbolCell{});
}

TEST_F(EraseFillTest, FillWithoutADrawingColorWritesUncoloredStitches)
{
    load({"..", ".."});
    // With no entry chosen, -1 + 1 gives part 0: a full stitch without a color.
    view().iActiveEntry = -1;
    select(0, 0, 0, 0);
    FillSelection(*graph, view(), edit);
    EXPECT_EQ(cellAt(0, 0), cell(1, 0));
}

} // namespace
} // namespace gmh::test
