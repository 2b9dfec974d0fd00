// Scaling: the dialog's size arithmetic and texts, the resampled and centred block, the lines
// and knots that move with it, the used area and the undo step.
#include <algorithm>

#include "editing/GridTestSupport.h"
#include "editing/ScaleChart.h"

namespace gmh::test {
namespace {

// One size and factor, used for both width and height, with the size and factor text expected
// after the recalculation.
struct SizeCase {
    int32_t oldSize;
    float factor;
    int32_t board;
    int32_t newSize;
    const char* factorShown;
};

TEST(ScaleChartSizes, NewSizesRoundToEvenAndAreHeldToTheBoardAndOneCell)
{
    // Rounding a size leaves the factor alone: 13 x 0.5 gives 6 and still shows .5. Holding the
    // size to the board replaces it: 100 x 20 would be 2000, is cut to 200 and shows 2. The last
    // row has a board of 2000, so it is the largest factor, 1000, that stops it and not the board.
    const SizeCase cases[] = {
        {13, 0.5f, 200, 6, ".5"},      // 6.5 goes to the even 6
        {5, 1.5f, 200, 8, "1.5"},      // 7.5 goes to 8
        {3, 0.1f, 200, 1, ".01"},      // 0 is raised to one cell
        {10, 1.0f, 200, 10, "1."},
        {100, 20.0f, 200, 200, "2."},  // held to the board, the factor from the held size
        {60, 0.001f, 200, 1, ".01"},   // below the smallest factor
        {1, 5000.0f, 2000, 1000, "1000."},
    };
    for (const SizeCase& c : cases) {
        ScaleSizes s;
        s.oldWidth = s.oldHeight = c.oldSize;
        s.hFactor = s.vFactor = c.factor;
        // Works on s in place: it reads the old sizes and factors, writes the new sizes and may
        // correct the factors. The text below therefore shows the corrected factor.
        RecalcScaledSize(s, c.board, c.board);
        EXPECT_EQ(s.newWidth, c.newSize) << c.oldSize << " x " << c.factor;
        EXPECT_EQ(s.newHeight, c.newSize) << c.oldSize << " x " << c.factor;
        EXPECT_EQ(ScaleFactorText(s.hFactor), c.factorShown) << c.oldSize << " x " << c.factor;
    }
}

// An empty text means factor 1, but a text without a leading number means 0. The recalculation
// then raises that 0 to the smallest factor, 0.01.
TEST(ScaleChartSizes, FactorTextsAreReadAsTheirLeadingNumberAndSizesShownWithoutZero)
{
    EXPECT_FLOAT_EQ(ScaleFactorFromText(""), 1.0f);
    EXPECT_FLOAT_EQ(ScaleFactorFromText("2.5x"), 2.5f);
    EXPECT_FLOAT_EQ(ScaleFactorFromText("abc"), 0.0f);
    ScaleSizes s;
    s.oldWidth = s.oldHeight = 10;
    s.hFactor = ScaleFactorFromText("abc");
    RecalcScaledSize(s, 200, 200);
    EXPECT_FLOAT_EQ(s.hFactor, 0.01f);
    EXPECT_EQ(ScaleSizeText(0), "");
    EXPECT_EQ(ScaleSizeText(140), "140");
}

class ScaleChartTest : public GridTest {
protected:
    // Takes the starting size from the selection or the used area, then sets the factors, and only
    // then recalculates, since the new sizes depend on both.
    ScaleSizes sizes(bool selected, float hFactor, float vFactor)
    {
        ScaleSizes s = ScaleStartSizes(view(), edit, selected);
        s.hFactor = hFactor;
        s.vFactor = vFactor;
        RecalcScaledSize(s, view().iBlackboardWidth, view().iBlackboardHeight);
        return s;
    }
    bool scale(bool selected, float hFactor, float vFactor)
    {
        // Without a selection the starting size comes from the used area, so that has to match the
        // loaded cells before sizes() reads it.
        if (!selected)
            editHooks.RecalcGraphSize();
        return ScaleChart(*graph, view(), edit, selected, sizes(selected, hFactor, vFactor));
    }
};

struct GridCase {
    const char* name;
    Grid before;
    bool selected;
    int32_t c0, r0, c1, r1; // the selection, when selected
    float hFactor, vFactor;
    Grid after;
};

class ScaleChartGrid : public ScaleChartTest, public ::testing::WithParamInterface<GridCase> {};

// The undo must bring back the whole starting grid, including source cells that the scaled block
// no longer covers.
TEST_P(ScaleChartGrid, ResamplesAndCentresTheBlockAndOneUndoBringsItBack)
{
    const GridCase& c = GetParam();
    loadWithKey(c.before);
    if (c.selected)
        select(c.c0, c.r0, c.c1, c.r1);
    ASSERT_TRUE(scale(c.selected, c.hFactor, c.vFactor));
    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(view().iModified, -1);
    undo();
    EXPECT_EQ(grid(), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ScaleChartGrid,
    ::testing::Values(
        // Ten cells at columns 10..19, centred on the grid line between 14 and 15.
        GridCase{"DoubledToColumns5To24",
                 {"..........1234512345.........."}, false, 0, 0, 0, 0, 2.0f, 1.0f,
                 {".....11223344551122334455....."}},
        GridCase{"HalvedToColumns13To17",
                 {"..........1234512345.........."}, false, 0, 0, 0, 0, 0.5f, 1.0f,
                 {".............13524............"}},
        GridCase{"GrowsOnlyRightAndDownAtTheTopLeftEdge",
                 {"12....", "34....", "......", "......"}, false, 0, 0, 0, 0, 2.0f, 2.0f,
                 {"1122..", "1122..", "3344..", "3344.."}},
        GridCase{"MovedBackOntoTheBoardAtTheRightEdge",
                 {"....12"}, true, 4, 0, 5, 0, 3.0f, 1.0f,
                 {"112222"}},
        GridCase{"OnlyTheSelectionChanges",
                 {"9.....", ".12...", ".34...", ".....9"}, true, 1, 1, 2, 2, 0.5f, 0.5f,
                 {"9.....", "......", "..1...", ".....9"}},
        GridCase{"FactorOneLeavesEverything",
                 {"1L.", ".TB", "2.R"}, false, 0, 0, 0, 0, 1.0f, 1.0f,
                 {"1L.", ".TB", "2.R"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Points move by their distance from the block's top-left corner: new column = 1 + (column - 2) x
// 2 and new row = (row - 1) x 2. The line's end (4, 3) goes to (5, 4) and the knot at (4, 2) to
// (5, 2).
TEST_F(ScaleChartTest, LinesWhollyInTheBlockAndKnotsOnItsEdgeMoveAndTheRestStays)
{
    load({"........", "..11....", "..11....", "........"});
    graph->AddLine(false, line(2, 1, 4, 3));            // corner to corner of the block
    graph->AddLine(false, line(3, 2, 7, 2));            // one end outside
    graph->AddSpecial(false, knot(4, 2, 1));            // on the block's right edge
    graph->AddSpecial(false, knot(0, 0, 1));            // outside
    select(2, 1, 3, 2);
    ASSERT_TRUE(scale(true, 2.0f, 2.0f));
    // The 2 x 2 block becomes 4 x 4 at columns 1..4 and rows 0..3.
    EXPECT_EQ(grid(), (Grid{".1111...", ".1111...", ".1111...", ".1111..."}));
    EXPECT_EQ(lineAt(0).start, (CellPoint{1, 0, 0}));
    EXPECT_EQ(lineAt(0).end, (CellPoint{5, 4, 0}));
    // Its end in column 7 lies outside the block, so neither end moves and the line is not
    // stretched.
    EXPECT_EQ(lineAt(1), line(3, 2, 7, 2));
    EXPECT_EQ(specials()[0].position, (CellPoint{5, 2, 0}));
    EXPECT_EQ(specials()[1].position, (CellPoint{0, 0, 0}));
}

TEST_F(ScaleChartTest, FactorOneKeepsLinesAndKnotsWhereTheyAre)
{
    load({"1...", ".2..", "..3."});
    graph->AddLine(false, line(0, 0, 3, 3));
    LineRecord half = line(1, 1, 2, 2);
    // A start at a cell centre instead of a grid point shows that the anchor also survives the
    // resampling.
    half.start.anchor = 3;
    graph->AddLine(false, half);
    graph->AddSpecial(false, knot(1, 1, 1, 1));
    ASSERT_TRUE(scale(false, 1.0f, 1.0f));
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(0, 0, 3, 3), half}));
    EXPECT_EQ(specials()[0], knot(1, 1, 1, 1));
}

TEST_F(ScaleChartTest, ShrinkingNeverShrinksTheUsedArea)
{
    load({"12121212", "12121212", "........"});
    // Scaling a selection through the helper does not refresh the used area, so it is set here
    // before the copy for comparison is taken.
    editHooks.RecalcGraphSize();
    const ChartView before = view();
    select(0, 0, 7, 1);
    // The 8 x 2 block becomes 4 x 1. It starts at column 4 - 2 = 2, and its row of 0.5 goes down
    // to 1. The used area still reaches to the old right and bottom edges.
    ASSERT_TRUE(scale(true, 0.5f, 0.5f));
    EXPECT_EQ(grid(), (Grid{"........", "..1111..", "........"}));
    EXPECT_LE(view().iUsedLeft, before.iUsedLeft);
    EXPECT_EQ(view().iUsedRight, before.iUsedRight);
    EXPECT_EQ(view().iUsedBottom, before.iUsedBottom);
}

TEST_F(ScaleChartTest, GrowthWidensTheUsedAreaAndShowsTheSize)
{
    load({"......", "..1...", "......", "......"});
    editHooks.RecalcGraphSize();
    // Drops the calls made during setup, so that the count at the end covers only the scaling.
    editHooks.calls.clear();
    // The cell at column 2, row 1 has its centre at (2.5, 1.5). Three cells around it start at
    // column 1 and row 0.
    ASSERT_TRUE(scale(false, 3.0f, 3.0f));
    EXPECT_EQ(grid(), (Grid{".111..", ".111..", ".111..", "......"}));
    EXPECT_EQ(view().iUsedLeft, 1);
    EXPECT_EQ(view().iUsedTop, 0);
    EXPECT_EQ(view().iUsedRight, 3);
    EXPECT_EQ(view().iUsedBottom, 2);
    EXPECT_GE(std::count(editHooks.calls.begin(), editHooks.calls.end(), "ShowGraphSizeStatus"), 1);
}

TEST_F(ScaleChartTest, NoToTheSnapshotQuestionAndAnEmptySourceChangeNothing)
{
    load({"12..", "...."});
    select(0, 0, 1, 0);
    graph->setSnapPrefix("");
    // The answer is queued before the call, since the snapshot question comes up while scaling. No
    // makes ScaleChart return false before it touches a cell.
    prompt.answer(MsgResult::No);
    EXPECT_FALSE(scale(true, 2.0f, 1.0f));
    EXPECT_EQ(grid(), (Grid{"12..", "...."}));
    EXPECT_EQ(view().iModified, 0);
    EXPECT_EQ(prompt.asked().at(0).title, "Scale Chart");

    load({"....", "...."});
    editHooks.RecalcGraphSize();
    // With nothing used the starting width is 0, which leaves no cells to sample, and the scaling
    // is turned down.
    EXPECT_EQ(ScaleStartSizes(view(), edit, false).oldWidth, 0);
    EXPECT_FALSE(scale(false, 2.0f, 2.0f));
}

} // namespace
} // namespace gmh::test
