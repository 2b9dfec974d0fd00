// Block copy and flip copy: cells, lines and knots that follow, what would leave the board, and
// the single undo step.
#include "editing/BlockCopy.h"
#include "editing/GridTestSupport.h"
#include "settings/Options.h"

namespace gmh::test {
namespace {

class BlockCopyTest : public GridTest {
protected:
    void TearDown() override
    {
        // The option is a global that outlives the fixture; without this reset a test that turns
        // it on would change which lines later tests copy.
        settings::iOneEndIn = 0;
        GridTest::TearDown();
    }
    // Takes the corner cells of the block inclusively, as a selection does, while CopyBlock wants
    // the grid point past the last cell. Copying (0,0) to (1,1) onto (2,0) therefore passes (0,0)
    // and (2,2) as the source and (2,0) and (4,2) as the target.
    void copy(int32_t c0, int32_t r0, int32_t c1, int32_t r1, int32_t toColumn, int32_t toRow)
    {
        const int32_t w = c1 - c0 + 1, h = r1 - r0 + 1;
        CopyBlock(*graph, view(), at(c0, r0), at(c1 + 1, r1 + 1), at(toColumn, toRow),
                  at(toColumn + w, toRow + h), true);
    }
};

TEST_F(BlockCopyTest, CopiesCellsLinesAndKnotsAndLeavesTheOriginal)
{
    loadWithKey({"12....", "34....", "......"}, 1);
    graph->AddLine(false, line(0, 0, 2, 2));
    graph->AddSpecial(false, knot(1, 1, 1));
    copy(0, 0, 1, 1, 2, 0);
    EXPECT_EQ(grid(), (Grid{"1212..", "3434..", "......"}));
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(0, 0, 2, 2), line(2, 0, 4, 2)}));
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(1, 1, 1), knot(3, 1, 1)}));
    EXPECT_EQ(view().iModified, -1);
    // Cells, line and knot must all go back with this one step, or the checks below would find
    // leftovers.
    undo();
    EXPECT_EQ(grid(), (Grid{"12....", "34....", "......"}));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(specials().size(), 1u);
}

TEST_F(BlockCopyTest, ACopyOntoItsOwnPlaceOrFromPastTheEdgeChangesNothing)
{
    load({"12..", "34.."});
    graph->setSnapPrefix(""); // a snapshot attempt would ask
    copy(0, 0, 1, 1, 0, 0);
    // The chart has columns 0 to 3, so a source of columns 3 and 4 reaches past it and the whole
    // copy is dropped, not just the part outside.
    copy(3, 0, 4, 1, 0, 0);
    EXPECT_EQ(grid(), (Grid{"12..", "34.."}));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(BlockCopyTest, OneEndInDecidesWhetherALineWithAnEndOutsideIsCopied)
{
    for (int32_t oneEndIn : {0, -1}) {
        load({"......", "......", "......"});
        settings::iOneEndIn = oneEndIn;
        graph->AddLine(false, line(1, 1, 3, 1));
        copy(0, 0, 1, 1, 2, 1);
        // The count is the index of the last line: 0 with the original alone, 1 once a copy has
        // been added.
        EXPECT_EQ(graph->iCountLines(), oneEndIn ? 1 : 0);
        if (oneEndIn) {
            EXPECT_EQ(lineAt(1), line(3, 2, 5, 2));
        }
    }
}

TEST_F(BlockCopyTest, LinesAndKnotsThatWouldLeaveTheBoardAreDropped)
{
    load({"1.....", "......"});
    graph->AddLine(false, line(0, 0, 1, 1));    // lands on columns 5..6: 6 is the right border
    graph->AddLine(false, line(0, 0, 2, 1));    // would end at column 7
    graph->AddSpecial(false, knot(2, 0, 1, 2)); // on the block's right edge; would land at 7
    graph->AddSpecial(false, knot(0, 1, 1));
    copy(0, 0, 1, 1, 5, 0);
    // Cells are dropped one by one: the 1 reaches column 5, while the block's second column would
    // fall on column 6 and is left out.
    EXPECT_EQ(grid(), (Grid{"1....1", "......"}));
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(0, 0, 1, 1), line(0, 0, 2, 1), line(5, 0, 6, 1)}));
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(2, 0, 1, 2), knot(0, 1, 1), knot(5, 1, 1)}));
}

// The corners are inclusive cells, and both grids show the whole chart, so a case also checks that
// nothing outside the target changes.
struct FlipCopyCase {
    const char* name;
    Grid before;
    int32_t c0, r0, c1, r1;
    int32_t direction;
    Grid after;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from BlockCopyTest.
class BlockCopyFlip : public BlockCopyTest, public ::testing::WithParamInterface<FlipCopyCase> {};

TEST_P(BlockCopyFlip, MirrorsAcrossTheEdgeKeepsTheSelectionAndOneUndoTakesItBack)
{
    const FlipCopyCase& c = GetParam();
    loadWithKey(c.before);
    select(c.c0, c.r0, c.c1, c.r1);
    // A copy of the state taken before the call, since the call receives the edit state itself and
    // could move the selection.
    const EditState selected = edit;
    FlipCopySelection(*graph, view(), edit, c.direction);
    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(edit.iSelX1, selected.iSelX1);
    EXPECT_EQ(edit.iSelX2, selected.iSelX2);
    // The erase of the target finds no line left, so the line tools are updated.
    EXPECT_EQ(editHooks.calls,
              (std::vector<std::string>{"UpdateToolStates", "RecalcGraphSize", "GraphPaint", "DrawSilhouette"}));
    undo();
    EXPECT_EQ(grid(), c.before);
}

// The nearest column is copied first and part stitches turn with the mirror. In "Right", columns 2
// to 4 hold L2T; column 5 takes T, column 6 takes 2, and column 7 takes L turned into R. Flipping
// up or down swaps T and B instead, so "3B" lands as "3T".
INSTANTIATE_TEST_SUITE_P(
    Sides, BlockCopyFlip,
    ::testing::Values(
        FlipCopyCase{"Right", {"..L2T.....", ".........."}, 2, 0, 4, 0, kFlipCopyRight, {"..L2TT2R..", ".........."}},
        FlipCopyCase{"Left", {"....12..", "....34.."}, 4, 0, 5, 1, kFlipCopyLeft, {"..2112..", "..4334.."}},
        FlipCopyCase{"Top", {"....", "....", "1T..", "3B.."}, 0, 2, 1, 3, kFlipCopyTop, {"3T..", "1B..", "1T..", "3B.."}},
        FlipCopyCase{"Bottom", {"1T..", "3B..", "....", "...."}, 0, 0, 1, 1, kFlipCopyBottom, {"1T..", "3B..", "3T..", "1B.."}},
        // Next to the board's edge only the targets on the board get their cells, the nearest first.
        FlipCopyCase{"AtTheRightEdge", {"..123L"}, 2, 0, 4, 0, kFlipCopyRight, {"..1233"}},
        FlipCopyCase{"AtTheTopEdge", {"1.", "2.", ".."}, 0, 1, 0, 2, kFlipCopyTop, {"2.", "2.", ".."}},
        FlipCopyCase{"OverwritesTheTarget", {"12", "99", "99"}, 0, 0, 1, 0, kFlipCopyBottom, {"12", "12", "99"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockCopyTest, FlipCopyMirrorsLinesAndKnotsAcrossTheEdge)
{
    load({"........", "........"});
    graph->AddLine(false, line(1, 0, 3, 1));
    graph->AddSpecial(false, knot(2, 1, 1, 1));
    select(1, 0, 3, 1);
    FlipCopySelection(*graph, view(), edit, kFlipCopyRight);
    EXPECT_EQ(lineAt(1), line(7, 0, 5, 1));
    // Anchor 1 puts the knot at 2.5, which mirrors to 5.5. That is column 5 with the same anchor,
    // not column 6 as the column alone would give.
    EXPECT_EQ(graph->GetSpecial(1), knot(5, 1, 1, 1));
}

TEST_F(BlockCopyTest, FlipCopyAnsweredNoChangesNothing)
{
    load({"12..", "...."});
    graph->setSnapPrefix("");
    // The answer has to be waiting before the call, because the question is asked in the middle of
    // it.
    prompt.answer(MsgResult::No);
    select(0, 0, 1, 0);
    FlipCopySelection(*graph, view(), edit, kFlipCopyRight);
    EXPECT_EQ(grid(), (Grid{"12..", "...."}));
    EXPECT_EQ(prompt.asked().at(0).title, "Erase");
}

} // namespace
} // namespace gmh::test
