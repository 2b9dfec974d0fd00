// The segment list of an auto-backstitch trace: the direction pieces are kept in, the joining
// of touching pieces along a row (and what is never joined), the list order that joined lines
// keep, and the commit into the chart.
#include "BackstitchTestSupport.h"
#include "editing/BackstitchSegments.h"

namespace gmh::test {
namespace {

// A piece with the cell it is drawn in; the test adds the line style itself, so the cases leave it
// out.
struct PlacedPiece {
    Piece piece;
    int32_t column;
    int32_t row;
};

// The pieces are listed in the order they are made, and the expected texts in list order after
// tidying, so a case checks where a joined line ends up as well as its ends.
struct TidyCase {
    const char* name;
    std::vector<PlacedPiece> pieces;
    std::vector<std::string> expected;
};

class BackstitchSegmentsTidy : public ::testing::TestWithParam<TidyCase> {};

TEST_P(BackstitchSegmentsTidy, JoinsRowsOnlyWhereTheyContinue)
{
    const TidyCase& c = GetParam();
    SegmentList list;
    // Every piece gets style 1, which is why each expected text ends in "/1".
    for (const PlacedPiece& p : c.pieces)
        AddPiece(p.piece, p.column, p.row, 1, list);
    TidySegments(list);
    EXPECT_EQ(LineTexts(list), c.expected);
}

// Anchor 0 is the grid point, 1 half a cell right, 2 half a cell down and 3 the centre. Joining
// needs more than a shared end: LmC ends at (3,3,3), where CTR starts, yet they stay apart because
// CTR runs up to the grid row. Pieces at the same height do join: T in (4,2) ends at (5,2,0),
// where Tl starts, giving (4,2,0)-(5,2,1). In the out-of-order case the joined line follows the L
// piece, although the T of column 6 was made before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackstitchSegmentsTidy,
    ::testing::Values(
        TidyCase{"ThreeTopEdgesBecomeOneLine",
                 {{Piece::T, 4, 2}, {Piece::T, 5, 2}, {Piece::T, 6, 2}},
                 {"(4,2,0)-(7,2,0)/1"}},
        TidyCase{"MadeOutOfOrderTheyStillFoldIntoTheLeftmostPiece",
                 {{Piece::T, 6, 2}, {Piece::L, 4, 2}, {Piece::T, 4, 2}, {Piece::T, 5, 2}},
                 {"(4,2,0)-(4,3,0)/1", "(4,2,0)-(7,2,0)/1"}},
        TidyCase{"AFullEdgeAndTheNextLeftHalfEdgeJoin",
                 {{Piece::T, 4, 2}, {Piece::Tl, 5, 2}},
                 {"(4,2,0)-(5,2,1)/1"}},
        TidyCase{"HalfEdgesOfOneCellJoin", {{Piece::Bl, 3, 3}, {Piece::Br, 3, 3}}, {"(3,4,0)-(4,4,0)/1"}},
        TidyCase{"AMidLineNeverJoinsAGridRowPiece",
                 {{Piece::LmC, 3, 3}, {Piece::CTR, 3, 3}, {Piece::TLC, 4, 3}, {Piece::CRm, 4, 3}},
                 {"(3,3,2)-(3,3,3)/1", "(3,3,3)-(4,3,0)/1", "(4,3,0)-(4,3,3)/1", "(4,3,3)-(5,3,2)/1"}},
        TidyCase{"MidLinesAtHalfARowJoinEachOther",
                 {{Piece::H, 2, 3}, {Piece::LmC, 3, 3}, {Piece::CRm, 3, 3}},
                 {"(2,3,2)-(4,3,2)/1"}},
        TidyCase{"PiecesAlongAColumnStaySeparate",
                 {{Piece::L, 4, 2}, {Piece::L, 4, 3}, {Piece::Lu, 5, 2}, {Piece::Ll, 5, 2}},
                 {"(4,2,0)-(4,3,0)/1", "(4,3,0)-(4,4,0)/1", "(5,2,0)-(5,2,2)/1", "(5,2,2)-(5,3,0)/1"}},
        TidyCase{"IdenticalPiecesBothStay",
                 {{Piece::B, 1, 1}, {Piece::B, 1, 1}},
                 {"(1,2,0)-(2,2,0)/1", "(1,2,0)-(2,2,0)/1"}},
        TidyCase{"RowsDoNotJoinAcrossAGap",
                 {{Piece::T, 1, 1}, {Piece::T, 3, 1}, {Piece::T, 1, 2}},
                 {"(1,1,0)-(2,1,0)/1", "(3,1,0)-(4,1,0)/1", "(1,2,0)-(2,2,0)/1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackstitchSegments, PiecesAreKeptDownwardsAndRightwardsDiagonalsAsMade)
{
    // The first two lines run left and up, so their ends are swapped: (3,2)-(1,2) is kept as
    // (1,2)-(3,2). The two diagonals keep their start even when they run up or left.
    const struct {
        LineRecord made;
        const char* kept;
    } cases[] = {
        {line(3, 2, 1, 2), "(1,2,0)-(3,2,0)/0"},
        {line(2, 5, 2, 3), "(2,3,0)-(2,5,0)/0"},
        {line(1, 1, 0, 0), "(1,1,0)-(0,0,0)/0"},
        {line(0, 1, 1, 0), "(0,1,0)-(1,0,0)/0"},
    };
    for (const auto& c : cases) {
        SegmentList list;
        AddSegment(list, c.made);
        EXPECT_EQ(LineText(list.at(0)), c.kept);
    }
    // The anchors travel with their ends.
    SegmentList list;
    // This piece is made from (4,5,0) to (4,4,3). Both ends have column 4, so it is ordered
    // downwards like a vertical line although it is drawn as a slant, and anchor 3 must move to
    // the front together with row 4.
    AddBottomLeftToCentre(4, 4, 2, list);
    AddTopEdgeRightHalf(4, 4, 2, list);
    EXPECT_EQ(LineTexts(list), (std::vector<std::string>{"(4,4,3)-(4,5,0)/2", "(4,4,1)-(5,4,0)/2"}));
}

TEST(BackstitchSegments, EveryEmitterRunsBetweenItsNamedPoints)
{
    // Cell (5, 7): TL (5,7,0) Tm (5,7,1) TR (6,7,0) Lm (5,7,2) C (5,7,3) Rm (6,7,2)
    // BL (5,8,0) Bm (5,8,1) BR (6,8,0), as the pieces are made (before any reordering).
    const struct {
        // The table is indexed by the numeric value of Piece, so its rows must stay in the order
        // of that enumeration, and a new piece needs a row here before the loop below can reach
        // it.
        PieceEmitter emitter;
        const char* made;
    } emitters[] = {
        {AddTopEdge, "(5,7,0)-(6,7,0)"},           {AddLeftEdge, "(5,7,0)-(5,8,0)"},
        {AddRightEdge, "(6,7,0)-(6,8,0)"},         {AddBottomEdge, "(5,8,0)-(6,8,0)"},
        {AddVerticalMidLine, "(5,7,1)-(5,8,1)"},   {AddHorizontalMidLine, "(5,7,2)-(6,7,2)"},
        {AddDiagonalDown, "(5,7,0)-(6,8,0)"},      {AddDiagonalUp, "(5,8,0)-(6,7,0)"},
        {AddTopMidToCentre, "(5,7,1)-(5,7,3)"},    {AddLeftMidToCentre, "(5,7,2)-(5,7,3)"},
        {AddCentreToRightMid, "(5,7,3)-(6,7,2)"},  {AddCentreToBottomMid, "(5,7,3)-(5,8,1)"},
        {AddTopLeftToCentre, "(5,7,0)-(5,7,3)"},   {AddCentreToTopRight, "(5,7,3)-(6,7,0)"},
        {AddBottomLeftToCentre, "(5,8,0)-(5,7,3)"}, {AddCentreToBottomRight, "(5,7,3)-(6,8,0)"},
        {AddTopEdgeLeftHalf, "(5,7,0)-(5,7,1)"},   {AddTopEdgeRightHalf, "(5,7,1)-(6,7,0)"},
        {AddLeftEdgeUpperHalf, "(5,7,0)-(5,7,2)"}, {AddLeftEdgeLowerHalf, "(5,7,2)-(5,8,0)"},
        {AddRightEdgeUpperHalf, "(6,7,0)-(6,7,2)"}, {AddRightEdgeLowerHalf, "(6,7,2)-(6,8,0)"},
        {AddBottomEdgeLeftHalf, "(5,8,0)-(5,8,1)"}, {AddBottomEdgeRightHalf, "(5,8,1)-(6,8,0)"},
    };
    for (int i = 0; i < kPieceCount; ++i) {
        const LineRecord made = PieceLine(static_cast<Piece>(i), 5, 7, 3);
        EXPECT_EQ(LineText(made), std::string(emitters[i].made) + "/3") << i;
        // PieceLine gives the ends as made, while the list holds them ordered. Passing its line
        // through AddSegment puts both lists in the same form, so this also shows that an emitter
        // orders its ends, as the piece from bottom left to centre needs.
        SegmentList viaEmitter, viaPiece;
        emitters[i].emitter(5, 7, 3, viaEmitter);
        AddSegment(viaPiece, made);
        EXPECT_EQ(viaEmitter, viaPiece) << i;
    }
}

TEST(BackstitchSegments, KeysWriteEachNumberWithAtLeastThreeDigits)
{
    // The two rows come before the two columns: row 12 twice, then columns 7 and 8. Three digits
    // are a minimum, not a fixed width, so in the next check 1000 takes four characters and the
    // key grows to fifteen.
    EXPECT_EQ(SegmentKey(line(7, 12, 8, 12)), "012012007008");
    EXPECT_EQ(SegmentKey(line(999, 1000, 1000, 1000)), "10001000" "9991000");
}

class BackstitchSegmentsCommit : public ChartTest {};

TEST_F(BackstitchSegmentsCommit, AddsEveryPieceInOrderWithOneEnlargementAndNoUndoEntries)
{
    // This line is there before the commit and keeps index 0, so the committed pieces start at
    // index 1.
    graph->AddLine(false, line(0, 0, 1, 1));
    SegmentList list;
    for (int32_t i = 0; i < 2550; ++i)
        list.push_back(line(i % 20, i / 20, i % 20 + 1, i / 20, 1));
    // A piece starting at column -1 lies off the chart; the commit passes over it without giving
    // up the pieces before it.
    list.push_back(line(-1, 0, 0, 0));
    CommitSegments(list, *graph);
    // The count is the index of the last line, one less than the number of lines: the earlier line
    // plus 2550 pieces gives 2550.
    ASSERT_EQ(graph->iCountLines(), 2550);
    EXPECT_EQ(graph->MaxLines(), 2551);
    EXPECT_EQ(lineAt(1), list[0]);
    EXPECT_EQ(lineAt(2550), list[2549]);
    // Neither the direct AddLine call, made with false, nor the commit leaves an undo entry, so
    // undo finds nothing and the lines stay.
    undo();
    EXPECT_TRUE(saidNothingToUndo());
    EXPECT_EQ(graph->iCountLines(), 2550);
}

} // namespace
} // namespace gmh::test
