// Auto backstitch on small charts: the outline a click gives for the shapes and neighbours
// that matter (full stitches alone and in blocks, the two modes, triangles, quarters and halves
// clicked or entered, neighbours that are not taken in, the chart's border), the clicks that do
// nothing, the line style, and the undo snapshot that covers the whole outline.
#include <algorithm>

#include "BackstitchTestSupport.h"
#include "editing/AutoBackstitch.h"

namespace gmh::test {
namespace {

struct PlacedCell {
    int32_t column;
    int32_t row;
    SymbolCell cell;
};

// One click on a small chart and the outline it must give. The cells are set before the click;
// cells not listed stay empty.
struct TraceCase {
    const char* name;
    std::vector<PlacedCell> cells;
    // 0 follows only the clicked symbol, so another symbol is a border; 1 takes in stitches of
    // every symbol.
    int32_t mode;
    int32_t column;
    int32_t row;
    // Pixel offset of the click inside its cell. It picks the part of a divided stitch that starts
    // the trace, so the same cell can give different outlines: the two top quarters clicked at 2,2
    // and at 7,2 differ in one line.
    int32_t dx;
    int32_t dy;
    // Compared as a whole vector, so the order of the lines counts as well as their ends.
    std::vector<std::string> expected;
};

// Not 0, because 0 is also what TraceLineStyle falls back to; a lost style would otherwise go
// unnoticed.
constexpr int32_t kStyle = 1;
std::string P(Piece p, int32_t column, int32_t row) { return PieceText(p, column, row, kStyle); }
// The text of one line running from the first piece to the last, for edges of neighbouring cells
// that the trace merges.
std::string Joined(Piece first, int32_t c1, int32_t r1, Piece last, int32_t c2, int32_t r2)
{
    return RunText(first, c1, r1, last, c2, r2, kStyle);
}
std::vector<std::string> FourEdges(int32_t c, int32_t r)
{
    return {P(Piece::L, c, r), P(Piece::R, c, r), P(Piece::T, c, r), P(Piece::B, c, r)};
}
// Top and bottom merge across both cells and the shared edge between them is not drawn, so two
// stitches give four lines and not eight. Two cases expect this: equal symbols in mode 0 and
// different symbols in mode 1.
const std::vector<std::string> kTwoSideBySide = {P(Piece::L, 3, 3), Joined(Piece::T, 3, 3, Piece::T, 4, 3),
                                                 Joined(Piece::B, 3, 3, Piece::B, 4, 3), P(Piece::R, 4, 3)};

class AutoBackstitchTrace : public BackstitchChartTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(AutoBackstitchTrace, OutlinesTheClickedArea)
{
    const TraceCase& c = GetParam();
    for (const PlacedCell& p : c.cells)
        setCell(p.column, p.row, p.cell);
    // The expected texts are built with kStyle, so the view has to offer the same entry to the
    // trace.
    view().iActiveLine = kStyle;
    AutoBackstitch(*graph, c.mode, X(c.column, c.dx), Y(c.row, c.dy), view());
    EXPECT_EQ(LineTexts(lines()), c.expected);
    EXPECT_TRUE(prompt.asked().empty());
}

// The lambda at the end names each test after its case. GoogleTest needs these names to be unique
// and made of letters and digits, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoBackstitchTrace,
    ::testing::Values(
        TraceCase{"ALoneFullStitchGivesItsFourEdges", {{3, 3, cell(1, 1)}}, 0, 3, 3, 5, 5, FourEdges(3, 3)},
        TraceCase{"TwoSideBySideGiveFourLines", {{3, 3, cell(1, 1)}, {4, 3, cell(1, 1)}}, 0, 3, 3, 5, 5, kTwoSideBySide},
        TraceCase{"AnotherSymbolIsAnEdgeInSameSymbolMode",
                  {{3, 3, cell(1, 1)}, {4, 3, cell(1, 2)}}, 0, 3, 3, 5, 5, FourEdges(3, 3)},
        TraceCase{"AnotherSymbolIsPartOfTheAreaInAllSymbolsMode",
                  {{3, 3, cell(1, 1)}, {4, 3, cell(1, 2)}}, 1, 3, 3, 5, 5, kTwoSideBySide},
        TraceCase{"AClickedLoneTopTriangleGivesTheFourEdges", {{3, 3, cell(4, 1)}}, 0, 3, 3, 5, 2, FourEdges(3, 3)},
        TraceCase{"AClickedLoneTopLeftQuarterGivesTwoHalfEdges",
                  {{3, 3, cell(7, 1)}}, 0, 3, 3, 2, 2, {P(Piece::Lu, 3, 3), P(Piece::Tl, 3, 3)}},
        TraceCase{"QuartersEnteredFromAboveDrawSpokesToTheEmptyQuarter",
                  {{3, 2, cell(1, 1)}, {3, 3, cell(7, 1, 0, 1, 1)}}, 0, 3, 2, 5, 5,
                  {P(Piece::L, 3, 2), P(Piece::R, 3, 2), P(Piece::T, 3, 2), P(Piece::Br, 3, 2), P(Piece::TmC, 3, 3),
                   P(Piece::CRm, 3, 3), P(Piece::Lu, 3, 3), P(Piece::Ll, 3, 3), P(Piece::Rl, 3, 3),
                   Joined(Piece::Bl, 3, 3, Piece::Br, 3, 3)}},
        TraceCase{"TwoTopQuartersClickedOnTheLeft",
                  {{3, 3, cell(7, 1, 1)}}, 0, 3, 3, 2, 2,
                  {P(Piece::H, 3, 3), P(Piece::Lu, 3, 3), P(Piece::Ru, 3, 3), P(Piece::T, 3, 3)}},
        TraceCase{"TwoTopQuartersClickedOnTheRight",
                  {{3, 3, cell(7, 1, 1)}}, 0, 3, 3, 7, 2,
                  {P(Piece::Lu, 3, 3), P(Piece::Ru, 3, 3), P(Piece::T, 3, 3), P(Piece::B, 3, 3)}},
        TraceCase{"ALeftHalf",
                  {{3, 3, cell(5, 1)}}, 0, 3, 3, 2, 5,
                  {P(Piece::V, 3, 3), P(Piece::L, 3, 3), P(Piece::Tl, 3, 3), P(Piece::Bl, 3, 3)}},
        TraceCase{"ALowerLeftTriangle",
                  {{3, 3, cell(2, 1)}}, 0, 3, 3, 2, 8, {P(Piece::D1, 3, 3), P(Piece::L, 3, 3), P(Piece::B, 3, 3)}},
        TraceCase{"ALeftHalfBesideIsNotTakenIn",
                  {{2, 3, cell(5, 1)}, {3, 3, cell(1, 1)}}, 1, 3, 3, 5, 5, FourEdges(3, 3)},
        TraceCase{"FourQuartersOfTheClickedSymbolAreAFullStitch",
                  {{3, 3, cell(7, 3, 3, 3, 3)}, {4, 3, cell(7, 2, 2, 2, 2)}}, 0, 3, 3, 7, 7, FourEdges(3, 3)},
        TraceCase{"ALoneStitchInTheCorner", {{0, 0, cell(1, 4)}}, 0, 0, 0, 5, 5, FourEdges(0, 0)},
        TraceCase{"ABlobAtTheBoardsEdgeClosesThere",
                  {{18, 8, cell(1, 1)}, {19, 8, cell(1, 1)}, {18, 9, cell(1, 1)}, {19, 9, cell(1, 1)}}, 0, 19, 9, 5, 5,
                  {P(Piece::R, 19, 9), P(Piece::R, 19, 8), P(Piece::L, 18, 8), Joined(Piece::T, 18, 8, Piece::T, 19, 8),
                   P(Piece::L, 18, 9), Joined(Piece::B, 18, 9, Piece::B, 19, 9)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackstitchChartTest, AThreeByThreeBlockGivesEightLines)
{
    for (int32_t r = 3; r <= 5; ++r)
        for (int32_t c = 3; c <= 5; ++c)
            setCell(c, r, cell(1, 2));
    AutoBackstitch(*graph, 0, X(4), Y(4), view());
    std::vector<std::string> got = LineTexts(lines());
    // Only horizontal runs merge. Top and bottom become one line each across columns 3 to 5, while
    // the sides stay one line per row: 2 + 2 * 3 = 8.
    std::vector<std::string> expected = {RunText(Piece::T, 3, 3, Piece::T, 5, 3), RunText(Piece::B, 3, 5, Piece::B, 5, 5)};
    for (int32_t r = 3; r <= 5; ++r) {
        expected.push_back(PieceText(Piece::L, 3, r));
        expected.push_back(PieceText(Piece::R, 5, r));
    }
    // Both lists are sorted because this test is about which lines appear, not their order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

TEST_F(BackstitchChartTest, TheClickCountsInTheScrolledView)
{
    setCell(5, 4, cell(1, 1));
    view().iFirstCol = 3;
    view().iFirstRow = 2;
    // The click is in column 2, row 2 of the view; with the first column 3 and first row 2 it
    // means chart cell 5,4, the only stitched one.
    AutoBackstitch(*graph, 0, X(2), Y(2), view());
    EXPECT_EQ(LineTexts(lines()), LineTexts({line(5, 4, 5, 5), line(6, 4, 6, 5), line(5, 4, 6, 4), line(5, 5, 6, 5)}));
}

TEST_F(BackstitchChartTest, ClicksThatFindNoStitchPartDoNothing)
{
    // The left half is empty and the right half holds symbol 1, so a click on the left must miss
    // although the cell has a stitch. The full stitch at 0,0 lies next to the clicks outside the
    // chart, which must not be taken for it.
    setCell(3, 3, cell(5, 0, 1));
    setCell(0, 0, cell(1, 1));
    const struct {
        const char* what;
        float x;
        float y;
    } clicks[] = {
        {"left of the chart", -15.0f, Y(0)},
        {"above the chart", X(0), -10.5f},
        {"an empty cell", X(8), Y(8)},
        {"the empty half", X(3, 2), Y(3)},
        {"beyond the last column", X(20), Y(0)},
    };
    // Cleared first so that a click wrongly marking the chart as changed shows up below.
    view().iModified = 0;
    for (const auto& c : clicks) {
        AutoBackstitch(*graph, 1, c.x, c.y, view());
        // iCountLines gives the highest index, so -1 means no lines and 0 means one.
        EXPECT_EQ(graph->iCountLines(), -1) << c.what;
    }
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(view().iModified, 0);
    // Nothing to undo shows that the misses took no snapshot either.
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(ChartTest, AutoBackstitchWithoutLineStylesSaysSoAndTakesNoSnapshot)
{
    // Two symbols and no line entries, which is why this test uses the plain ChartTest fixture.
    addKeyEntries(2, 0);
    setCell(3, 3, cell(1, 1));
    // Cells are 10 pixels wide, so 35,35 is the middle of the stitched cell 3,3; only the missing
    // line style stops the trace.
    AutoBackstitch(*graph, 0, 35.0f, 35.0f, view());
    // ASSERT and not EXPECT, since the next lines read asked()[0] and must not run on an empty
    // list.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "no line styles are in the color key");
    EXPECT_EQ(prompt.asked()[0].title, "Auto Backstitch");
    EXPECT_EQ(prompt.asked()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(graph->iCountLines(), -1);
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(BackstitchChartTest, TheLineStyleFollowsTheWindowsModeAndNamesAnEntryOfTheKey)
{
    // In each case that falls back to 0 the field not in use holds 1, a valid entry, so taking the
    // style from the wrong field would fail the test.
    const struct {
        int32_t symbolMode;
        int32_t activeLine;
        int32_t activeEntry;
        int32_t style;
    } cases[] = {
        {-1, 1, 0, 1}, // the window draws symbols: its line entry
        {0, 0, 1, 1},  // the window draws lines: its drawing color
        {-1, -2, 1, 0},
        {-1, 2, 1, 0}, // the key holds line entries 0 and 1 only
        {0, 1, 7, 0},
    };
    for (const auto& c : cases) {
        view().iSymbolMode = c.symbolMode;
        view().iActiveLine = c.activeLine;
        view().iActiveEntry = c.activeEntry;
        EXPECT_EQ(TraceLineStyle(*graph, view()), c.style) << c.symbolMode << " " << c.activeLine << " " << c.activeEntry;
    }
}

TEST_F(BackstitchChartTest, OneUndoTakesTheWholeOutlineAway)
{
    // An older line that is not part of the outline; it has to survive the undo.
    graph->AddLine(false, line(0, 0, 1, 0));
    for (int32_t c = 2; c <= 6; ++c)
        setCell(c, 4, cell(1, 1));
    view().iModified = 0;
    AutoBackstitch(*graph, 0, X(2), Y(4), view());
    // Five stitches in a row give left, right, one merged top and one merged bottom. With the
    // older line that makes five lines, highest index 4.
    EXPECT_EQ(graph->iCountLines(), 4);
    EXPECT_EQ(view().iModified, -1);
    undo();
    EXPECT_EQ(LineTexts(lines()), LineTexts({line(0, 0, 1, 0)}));
}

TEST_F(BackstitchChartTest, NoToTheSnapshotQuestionLeavesTheChartAlone)
{
    setCell(3, 3, cell(1, 1));
    graph->setSnapPrefix("");
    // Set before the call because AutoBackstitch puts its question while it runs.
    prompt.answer(MsgResult::No);
    view().iModified = 0;
    AutoBackstitch(*graph, 0, X(3), Y(3), view());
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].title, "Auto Backstitch");
    // After a No there must be neither lines nor a change mark, even though the click hit a
    // stitch.
    EXPECT_EQ(graph->iCountLines(), -1);
    EXPECT_EQ(view().iModified, 0);
}

} // namespace
} // namespace gmh::test
