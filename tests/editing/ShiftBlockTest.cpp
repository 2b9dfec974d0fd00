// Moving a block and shifting the whole chart: cells, lines, patterns and knots, what stays when
// it would leave the board, the amounts' limits and the undo step.
#include "editing/GridTestSupport.h"
#include "editing/ShiftBlock.h"
#include "settings/Options.h"

namespace gmh::test {
namespace {

class ShiftBlockTest : public GridTest {
protected:
    // The shift amounts are globals that outlive a test, so they go back to zero for the next one.
    void TearDown() override
    {
        ShiftRows = ShiftColumns = 0;
        GridTest::TearDown();
    }
    // Takes the block as its first and last cell, both included, and passes corners that lie one
    // past the last cell. Moving cells (0, 0) to (1, 1) onto (2, 1) gives the box (0, 0) to (2, 2)
    // and the target (2, 1) to (4, 3).
    void move(int32_t c0, int32_t r0, int32_t c1, int32_t r1, int32_t toColumn, int32_t toRow)
    {
        const int32_t w = c1 - c0 + 1, h = r1 - r0 + 1;
        ShiftBlock(*graph, view(), at(c0, r0), at(c1 + 1, r1 + 1), at(toColumn, toRow), at(toColumn + w, toRow + h),
                   false);
    }
};

struct MoveCase {
    const char* name;
    Grid before;
    int32_t c0, r0, c1, r1, toColumn, toRow;
    Grid after;
};

class ShiftBlockGrid : public ShiftBlockTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ShiftBlockGrid, MovesTheCellsAndOneUndoBringsThemBack)
{
    const MoveCase& c = GetParam();
    loadWithKey(c.before);
    move(c.c0, c.r0, c.c1, c.r1, c.toColumn, c.toRow);
    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(view().iModified, -1);
    undo();
    EXPECT_EQ(grid(), c.before);
}

// The overlapping move writes onto cells it has yet to move, so 123 must not smear into 111. In
// the last case the 2 would land in column 4 of a board with columns 0 to 3 and is dropped, while
// its old cell is still emptied; the undo has to recover it.
INSTANTIATE_TEST_SUITE_P(
    Moves, ShiftBlockGrid,
    ::testing::Values(MoveCase{"Right", {"12...", "34...", "....."}, 0, 0, 1, 1, 2, 1, {".....", "..12.", "..34."}},
                      MoveCase{"Overlapping", {"123..", "....."}, 0, 0, 2, 0, 1, 0, {".123.", "....."}},
                      MoveCase{"PartlyOffTheBoard", {"..12", "...."}, 2, 0, 3, 0, 3, 1, {"....", "...1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShiftBlockTest, ADropOnTheSameCellOrABlockPastTheEdgeMovesNothingAndTakesNoSnapshot)
{
    load({"12..", "...."});
    graph->setSnapPrefix(""); // a snapshot attempt would ask
    move(0, 0, 1, 0, 0, 0);
    // A drop on the same cell moves nothing but still marks the chart as modified.
    EXPECT_EQ(view().iModified, -1);
    // Columns 2 to 4 reach past the last column, 3, so this time the source block itself is
    // refused.
    move(2, 0, 4, 0, 0, 1);
    EXPECT_EQ(grid(), (Grid{"12..", "...."}));
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(ShiftBlockTest, PatternsWhollyInTheBlockAndKnotsInItsPixelBoxMoveWithIt)
{
    load({"......", "......", "......", "......"});
    // A pattern's right and bottom are the grid lines after its last cell.
    graph->AddPattern(false, pattern(1, 1, 3, 3)); // named on exactly the block's cells 1..2
    graph->AddPattern(false, pattern(1, 1, 2, 2)); // its top-left cell only
    graph->AddPattern(false, pattern(1, 1, 4, 3)); // one column beyond
    graph->AddPattern(false, pattern(1, 1, 3, 4)); // one row beyond
    graph->AddPattern(false, pattern(0, 1, 3, 3)); // one column before
    graph->AddSpecial(false, knot(3, 3, 1));       // on the block's bottom-right grid point
    graph->AddSpecial(false, knot(0, 1, 1));       // outside
    move(1, 1, 2, 2, 3, 2);
    EXPECT_EQ(graph->GetPattern(0), pattern(3, 2, 5, 4));
    EXPECT_EQ(graph->GetPattern(1), pattern(3, 2, 4, 3));
    EXPECT_EQ(graph->GetPattern(2), pattern(1, 1, 4, 3));
    EXPECT_EQ(graph->GetPattern(3), pattern(1, 1, 3, 4));
    EXPECT_EQ(graph->GetPattern(4), pattern(0, 1, 3, 3));
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(5, 4, 1), knot(0, 1, 1)}));
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"RecalcGraphSize"}));
}

TEST_F(ShiftBlockTest, WhatWouldLeaveTheBoardStaysWhereItIs)
{
    load({"......", "......"});
    graph->AddPattern(false, pattern(0, 0, 1, 1));
    graph->AddSpecial(false, knot(1, 1, 1, 1)); // would land at column 7.5
    graph->AddSpecial(false, knot(0, 0, 1));
    graph->AddLine(false, LineRecord{{0, 0, 0}, {1, 1, 3}, 0});
    move(0, 0, 1, 1, 6, 0);
    EXPECT_EQ(graph->GetPattern(0), pattern(0, 0, 1, 1));
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(1, 1, 1, 1), knot(6, 0, 1)}));
    EXPECT_EQ(lineAt(0), (LineRecord{{0, 0, 0}, {1, 1, 3}, 0}));
}

TEST_F(ShiftBlockTest, OneEndInLetsALineWithAnEndOutsideMove)
{
    // The line starts inside the block, whose grid lines are 0 to 2, and ends outside at column 3.
    // With the option at -1 both ends shift by (2, 1), so the line keeps its length.
    for (int32_t oneEndIn : {0, -1}) {
        load({"......", "......", "......"});
        settings::iOneEndIn = oneEndIn;
        graph->AddLine(false, line(1, 1, 3, 1));
        move(0, 0, 1, 1, 2, 1);
        EXPECT_EQ(lineAt(0), oneEndIn ? line(3, 2, 5, 2) : line(1, 1, 3, 1));
    }
    settings::iOneEndIn = 0;
}

// The used cells lie in columns 1 to 2 and rows 1 to 2 of a 6 x 3 board. That leaves room for 3
// columns to the right and no row down, so asking for 9 and 5 gives 3 and 0.
TEST_F(ShiftBlockTest, ShiftChartMovesEverythingFromTheFarSide)
{
    const struct {
        const char* name;
        int32_t rows, columns;
        Grid after;
    } cases[] = {
        {"Right", 0, 2, {"......", "...12.", "...34."}},
        {"LeftAndUp", -1, -1, {"12....", "34....", "......"}},
        {"HeldToTheBoard", 5, 9, {"......", "....12", "....34"}},
    };
    for (const auto& c : cases) {
        loadWithKey({"......", ".12...", ".34..."}, 1);
        graph->AddLine(false, line(1, 1, 2, 2));
        graph->AddSpecial(false, knot(2, 2, 1));
        graph->AddPattern(false, pattern(1, 1, 3, 3));
        ShiftRows = c.rows;
        ShiftColumns = c.columns;
        ShiftChart(*graph, view());
        EXPECT_EQ(grid(), c.after) << c.name;
        // Read after the call, because ShiftChart writes the amounts it really used back into the
        // globals.
        const int32_t dr = ShiftRows, dc = ShiftColumns;
        EXPECT_EQ(lineAt(0), line(1 + dc, 1 + dr, 2 + dc, 2 + dr)) << c.name;
        EXPECT_EQ(graph->GetSpecial(0), knot(2 + dc, 2 + dr, 1)) << c.name;
        EXPECT_EQ(graph->GetPattern(0), pattern(1 + dc, 1 + dr, 3 + dc, 3 + dr)) << c.name;
        EXPECT_EQ(view().iUsedLeft, 1 + dc) << c.name;
        EXPECT_EQ(view().iModified, -1) << c.name;
        undo();
        EXPECT_EQ(grid(), (Grid{"......", ".12...", ".34..."})) << c.name;
    }
}

TEST_F(ShiftBlockTest, ShiftingAnEmptyChartChangesNothingAndEndsTheHourglass)
{
    load({"...", "..."});
    ShiftColumns = 10;
    ShiftChart(*graph, view());
    EXPECT_EQ(view().iModified, 0);
    // The busy state must be ended on the early way out as well, or the hourglass would stay.
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"busy", "RecalcGraphSize", "idle"}));
}

// Has no fixture, so it installs its own prompt and clears the shift amounts itself, before and
// after.
TEST(ShiftBlockLimits, TheArrowsStopAtTheBoardLessTwenty)
{
    ScriptedPrompt prompt;
    PromptScope scope{prompt};
    ChartView v;
    v.iBlackboardWidth = 200;
    v.iBlackboardHeight = 100;
    ShiftRows = ShiftColumns = 0;
    int presses = 0;
    // Each accepted press adds 10, so 18 presses reach 200 - 20 = 180. The next press returns
    // false, which ends the loop, and shows the message.
    while (StepShiftAmount(ShiftArrow::Right, v))
        ++presses;
    EXPECT_EQ(ShiftColumns, 180);
    EXPECT_EQ(presses, 18);
    EXPECT_EQ(prompt.lastText(), "Shift limit reached");
    EXPECT_EQ(prompt.asked().back().title, "Shift");
    while (StepShiftAmount(ShiftArrow::Up, v)) {
    }
    EXPECT_EQ(ShiftRows, -80);
    // At the limit only further steps outward are refused; the opposite arrow still works.
    EXPECT_TRUE(StepShiftAmount(ShiftArrow::Down, v));
    EXPECT_TRUE(StepShiftAmount(ShiftArrow::Left, v));
    EXPECT_EQ(ShiftRows, -70);
    EXPECT_EQ(ShiftColumns, 170);
    ShiftRows = ShiftColumns = 0;
}

} // namespace
} // namespace gmh::test
