// Rotation and flips: the three cell transforms, the anchors of moved points, the rotation's
// refusals, and the round trips that must give the chart back.
#include "editing/GridTestSupport.h"
#include "editing/RotateFlip.h"

namespace gmh::test {
namespace {

// The shape number and the order of the parts have to change together. Rotating shape 2 with parts
// 1, 2 gives shape 3 with 1, 2, and rotating that gives shape 2 with 2, 1, so for this pair the
// parts swap only on every second turn.
TEST(RotateFlipCell, EachShapeTurnsAsItsPartsLie)
{
    const struct {
        SymbolCell before, rotated, flippedH, flippedV;
    } cases[] = {
        {cell(0, 0), cell(0, 0), cell(0, 0), cell(0, 0)},
        {cell(1, 3), cell(1, 3), cell(1, 3), cell(1, 3)},
        {cell(2, 1, 2), cell(3, 1, 2), cell(3, 2, 1), cell(3, 1, 2)},
        {cell(3, 5, 6), cell(2, 6, 5), cell(2, 6, 5), cell(2, 5, 6)},
        {cell(4, 1, 2, 3, 4), cell(4, 2, 4, 1, 3), cell(4, 1, 3, 2, 4), cell(4, 4, 2, 3, 1)},
        {cell(5, 1, 2), cell(6, 1, 2), cell(5, 2, 1), cell(5, 1, 2)},
        {cell(6, 1, 2), cell(5, 2, 1), cell(6, 1, 2), cell(6, 2, 1)},
        {cell(7, 1, 2, 3, 4), cell(7, 3, 1, 4, 2), cell(7, 2, 1, 4, 3), cell(7, 3, 4, 1, 2)},
        {cell(8, 1, 2, 3, 4), cell(8, 1, 2, 3, 4), cell(8, 1, 2, 3, 4), cell(8, 1, 2, 3, 4)},
    };
    for (const auto& c : cases) {
        // The transforms change the cell in place, so each one gets its own copy of the starting
        // cell.
        SymbolCell r = c.before, h = c.before, v = c.before;
        RotateCell(r);
        FlipCellHorizontal(h);
        FlipCellVertical(v);
        EXPECT_EQ(r, c.rotated) << int(c.before.shape);
        EXPECT_EQ(h, c.flippedH) << int(c.before.shape);
        EXPECT_EQ(v, c.flippedV) << int(c.before.shape);
        // One turn is already done, so three more complete the circle. The parts of shape 4 run
        // 1234, 2413, 4321, 3142 and back to 1234.
        for (int i = 0; i < 3; ++i)
            RotateCell(r);
        FlipCellHorizontal(h);
        FlipCellVertical(v);
        EXPECT_EQ(r, c.before);
        EXPECT_EQ(h, c.before);
        EXPECT_EQ(v, c.before);
    }
}

// The box holds nine different characters, so a cell that lands in the wrong place shows up in the
// grid text. T, R, B and L also change their letter as they turn.
class RotateFlipTest : public GridTest {
protected:
    // A 6 × 6 board, the box columns and rows 1 to 3.
    void SetUp() override
    {
        GridTest::SetUp();
        load({"......", ".12L..", ".3T4..", ".B5R..", "......", "......"});
        select(1, 1, 3, 3);
    }
};

// Where a point in cell (2, 2) of the box 1..3 goes, by anchor: the anchor table of the moves.
TEST_F(RotateFlipTest, LineEndsTakeTheAnchorsOfTheTable)
{
    // Expected anchors after a horizontal flip, a vertical flip and a rotation. Rotation runs in
    // rings: 4, 6, 12, 10 and back to 4, then 5, 9, 11, 7 and back to 5. Anchors 1 and 2 swap,
    // while 0 and 3 stay.
    const struct {
        uint8_t anchor, h, v, rotated;
    } table[] = {{0, 0, 0, 0},   {1, 1, 1, 2},  {2, 2, 2, 1},   {3, 3, 3, 3},   {4, 6, 10, 6},  {5, 5, 11, 9},
                 {6, 4, 12, 12}, {7, 9, 7, 5},  {9, 7, 9, 11},  {10, 12, 4, 4}, {11, 11, 5, 7}, {12, 10, 6, 10}};
    for (const auto& t : table) {
        const CellPoint p{2, 2, t.anchor};
        // A horizontal flip about columns 1..3 is x -> 100 - x; vertical y -> 100 - y; the
        // rotation (x, y) -> (80 - (y - 20), 20 + (x - 20)).
        const Point20 u = ToUnits(p);
        // A cell is 20 units wide, so cell (2, 2) covers 40 to 60 and the rotation shortens to
        // (100 - y, x). Anchor 1 at (50, 40) turns to (60, 50), which is the left edge of column 3
        // and therefore anchor 2. Only the anchor is compared here, not the cell it lands in.
        EXPECT_EQ(LineEndFromUnits({100 - u.x, u.y}, t.anchor).anchor, t.h) << int(t.anchor);
        EXPECT_EQ(LineEndFromUnits({u.x, 100 - u.y}, t.anchor).anchor, t.v) << int(t.anchor);
        EXPECT_EQ(LineEndFromUnits({100 - u.y, u.x}, t.anchor).anchor, t.rotated) << int(t.anchor);
    }
}

TEST_F(RotateFlipTest, FourRotationsAndTwoFlipsGiveTheChartBack)
{
    graph->AddLine(false, line(1, 1, 3, 2));
    graph->AddLine(false, LineRecord{{2, 2, 4}, {3, 3, 12}, 1});
    graph->AddLine(false, line(0, 0, 3, 3)); // one end outside: never moves
    graph->AddSpecial(false, knot(2, 2, 1, 1));
    graph->AddSpecial(false, knot(3, 1, 2, 2));
    const Grid before = grid();
    const auto linesBefore = lines();
    const auto specialsBefore = specials();
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and hide the
        // extra flag that the flips take.
        void (*run)(CGMGraph&, ChartView&, const EditState&);
        int times;
        Grid once;
    } cases[] = {
        {"Rotate", [](CGMGraph& g, ChartView& v, const EditState& e) { RotateSelection(g, v, e); }, 4,
         {"......", ".L31..", ".5R2..", ".B4T..", "......", "......"}},
        {"FlipH", [](CGMGraph& g, ChartView& v, const EditState& e) { FlipHorizontal(g, v, e, true); }, 2,
         {"......", ".R21..", ".4T3..", ".L5B..", "......", "......"}},
        {"FlipV", [](CGMGraph& g, ChartView& v, const EditState& e) { FlipVertical(g, v, e, true); }, 2,
         {"......", ".T5R..", ".3B4..", ".12L..", "......", "......"}},
    };
    for (const auto& c : cases) {
        c.run(*graph, view(), edit);
        // One rotation is clockwise: the left column 1, 3, B read from the bottom becomes the top
        // row L, 3, 1, with B itself turned into L.
        EXPECT_EQ(grid(), c.once) << c.name;
        // Checked after a single run, because after the full round trip even a line that had
        // wrongly moved would be back in place.
        EXPECT_EQ(lineAt(2), line(0, 0, 3, 3)) << c.name;
        for (int i = 1; i < c.times; ++i)
            c.run(*graph, view(), edit);
        EXPECT_EQ(grid(), before) << c.name;
        EXPECT_EQ(lines(), linesBefore) << c.name;
        EXPECT_EQ(specials(), specialsBefore) << c.name;
        // The next case reuses the same chart, so the undo must also end at the starting grid.
        undoAll(c.times);
        EXPECT_EQ(grid(), before) << c.name;
    }
}

// In units the knot starts at (30, 20). The flip takes it to (70, 20), the top edge of cell (3,
// 1). The rotation takes that to (80, 70), the right side of the box, which is stored as the left
// edge of column 4 in row 3.
TEST_F(RotateFlipTest, ATopEdgeKnotStaysOnTheTopEdgeUnderAFlipAndGoesLeftUnderARotation)
{
    graph->AddSpecial(false, knot(1, 1, 1, 1));
    FlipHorizontal(*graph, view(), edit, false);
    EXPECT_EQ(graph->GetSpecial(0), knot(3, 1, 1, 1));
    RotateSelection(*graph, view(), edit);
    EXPECT_EQ(graph->GetSpecial(0), knot(4, 3, 1, 2));
}

struct Refusal {
    const char* name;
    bool selected;
    int32_t c0, r0, c1, r1;
    const char* text;
};

class RotateFlipRefusal : public RotateFlipTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RotateFlipRefusal, SaysWhyAndChangesNothing)
{
    const Refusal& r = GetParam();
    select(r.c0, r.r0, r.c1, r.r1);
    // Set after select so that the box stays valid and square when nothing counts as selected; the
    // flag alone then causes the refusal.
    edit.iSelBox = r.selected ? -1 : 0;
    const Grid before = grid();
    RotateSelection(*graph, view(), edit);
    EXPECT_EQ(grid(), before);
    EXPECT_EQ(view().iModified, 0);
    // An assertion that ends the test, because the next lines index the first question.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, r.text);
    EXPECT_EQ(prompt.asked()[0].title, "Rotate");
}

// Both boxes that leave the board are square, 3 by 3 and 2 by 2, so they get past the square check
// and fail on their position.
INSTANTIATE_TEST_SUITE_P(
    Messages, RotateFlipRefusal,
    ::testing::Values(Refusal{"NothingSelected", false, 1, 1, 3, 3, "No area is selected"},
                      Refusal{"NotSquare", true, 1, 1, 4, 3, "Selected area is not square;\r(hold Shift key down while selecting"},
                      Refusal{"PastTheRightEdge", true, 4, 0, 6, 2, "Selected area is outside the blackboard"},
                      Refusal{"AboveTheTop", true, 0, -1, 1, 0, "Selected area is outside the blackboard"}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns 3 to 5 are the last ones on the board. The box's left column reads empty, L, 4
// downwards, so the new top row is 4, T, empty.
TEST_F(RotateFlipTest, ASquareEndingOnTheLastColumnRotates)
{
    select(3, 0, 5, 2);
    RotateSelection(*graph, view(), edit);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(grid()[0], "...4T.");
}

// Across the board, column x goes to 5 - x, which moves the block one column right. The vertical
// flip only swaps rows 1 and 3 of the used area; mirroring all six rows would put the block on
// rows 2 to 4.
TEST_F(RotateFlipTest, WithoutASelectionHorizontalMirrorsTheBoardAndVerticalTheUsedArea)
{
    edit.iSelBox = 0;
    FlipHorizontal(*graph, view(), edit, true);
    EXPECT_EQ(grid(), (Grid{"......", "..R21.", "..4T3.", "..L5B.", "......", "......"}));
    FlipVertical(*graph, view(), edit, true);
    EXPECT_EQ(grid(), (Grid{"......", "..L5T.", "..4B3.", "..R21.", "......", "......"}));
}

TEST_F(RotateFlipTest, AFlipBoxReachingPastTheBoardMirrorsOnlyWhatIsOnIt)
{
    load({"......", "......", "....12", "....34", "......", "......"});
    select(4, 2, 8, 3); // columns 4 and 5 on the board
    // The box is cut to columns 4 and 5 before mirroring. About the full width 4 to 8, column 4
    // would go to column 8 and be lost.
    FlipHorizontal(*graph, view(), edit, true);
    EXPECT_EQ(grid(), (Grid{"......", "......", "....21", "....43", "......", "......"}));
}

TEST_F(RotateFlipTest, FlippingAnEmptyChartVerticallyWithoutASelectionChangesNoCell)
{
    load({"...", "..."});
    edit.iSelBox = 0;
    FlipVertical(*graph, view(), edit, true);
    EXPECT_EQ(grid(), (Grid{"...", "..."}));
    // The chart is marked as modified even though the flip had no cell to move.
    EXPECT_EQ(view().iModified, -1);
}

} // namespace
} // namespace gmh::test
