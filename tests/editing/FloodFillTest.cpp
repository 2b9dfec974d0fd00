// Flood fill: the 4-connected area of cells like the clicked one, the first and last rows, the
// click that changes nothing, and an area that keeps many runs waiting at once.
#include "editing/FloodFill.h"
#include "editing/GridTestSupport.h"

namespace gmh::test {
namespace {

class FloodFillTest : public GridTest {
protected:
    void click(int32_t column, int32_t row) { FloodFill(*graph, view(), column * 10.0f + 4.5f, row * 10.0f + 5.5f); }
};

struct FloodCase {
    const char* name;
    Grid before;
    int32_t column, row;
    Grid after;
};

class FloodFillGrid : public FloodFillTest, public ::testing::WithParamInterface<FloodCase> {};

TEST_P(FloodFillGrid, FillsTheAreaThroughEdgesAndOneUndoBringsItBack)
{
    const FloodCase& c = GetParam();
    loadWithKey(c.before);
    view().iActiveEntry = 8; // fills with 9
    click(c.column, c.row);
    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(view().iModified, -1);
    undo();
    EXPECT_EQ(grid(), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, FloodFillGrid,
    ::testing::Values(
        FloodCase{"ThroughEdgesNotCorners",
                  {"..2..", ".2.2.", "2...2", ".2.2.", "..2.."}, 2, 2,
                  {"..2..", ".292.", "29992", ".292.", "..2.."}},
        FloodCase{"FirstRow", {"...2", "2222", "...."}, 0, 0, {"9992", "2222", "...."}},
        FloodCase{"LastRow", {"....", "2222", "3.3."}, 1, 2, {"....", "2222", "393."}},
        FloodCase{"LikeCellsOnly", {"LLR", "LTL", "LLL"}, 0, 0, {"99R", "9T9", "999"}},
        FloodCase{"AroundAWall", {".....", ".222.", ".2.2.", ".222.", "....."}, 0, 0,
                  {"99999", "92229", "92.29", "92229", "99999"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloodFillTest, AClickOnTheDrawingColorOrOffTheBoardDoesNothingNotEvenASnapshot)
{
    load({"11.", "..."});
    view().iActiveEntry = 0;
    graph->setSnapPrefix(""); // a snapshot attempt would ask
    click(0, 0);
    click(5, 0);
    FloodFill(*graph, view(), -5.0f, 5.0f);
    EXPECT_EQ(grid(), (Grid{"11.", "..."}));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(FloodFillTest, WithoutADrawingColorAnUncoloredCellIsLeftAlone)
{
    load({"..", ".."});
    view().iActiveEntry = -1;
    click(0, 0);
    EXPECT_EQ(grid(), (Grid{"..", ".."}));
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(FloodFillTest, TheUsedAreaIsRecomputed)
{
    load({"...", "...", "..."});
    click(1, 1);
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"RecalcGraphSize"}));
    EXPECT_EQ(view().iUsedRight, 2);
}

// A comb: a spine along the top and 400 teeth a row apart, each tooth's gaps closed, so that the
// walk keeps a pending run for every tooth at once.
TEST_F(FloodFillTest, ACombNeedingHundredsOfPendingRunsIsFilledCompletely)
{
    const int32_t teeth = 400, length = 6;
    Grid g(static_cast<size_t>(length + 1), std::string(static_cast<size_t>(2 * teeth), '2'));
    for (int32_t t = 0; t < teeth; ++t)
        for (int32_t r = 0; r <= length; ++r)
            g[static_cast<size_t>(r)][static_cast<size_t>(2 * t)] = '.';
    for (auto& c : g[0])
        c = '.';
    load(g);
    click(2 * teeth - 2, length);
    for (const auto& row : grid())
        EXPECT_EQ(row.find('.'), std::string::npos) << row.substr(0, 40);
}

TEST(FloodFillCell, CellsMatchOnlyWhenShapeAndEveryPartAreEqual)
{
    EXPECT_TRUE(FloodCellMatches(cell(2, 1, 3), cell(2, 1, 3)));
    EXPECT_FALSE(FloodCellMatches(cell(2, 1, 3), cell(3, 1, 3)));
    EXPECT_FALSE(FloodCellMatches(cell(7, 1, 2, 3, 4), cell(7, 1, 2, 3, 5)));
    EXPECT_FALSE(FloodCellMatches(SymbolCell{}, cell(1, 0)));
}

} // namespace
} // namespace gmh::test
