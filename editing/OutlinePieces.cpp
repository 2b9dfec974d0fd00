#include "editing/OutlinePieces.h"

namespace gmh {
namespace {

// A named point of a cell: its offset from the cell's top-left grid point and its anchor.
struct NamedPoint {
    int8_t columnStep;
    int8_t rowStep;
    uint8_t anchor;
};
constexpr NamedPoint TL{0, 0, 0}, Tm{0, 0, 1}, TR{1, 0, 0}, Lm{0, 0, 2}, C{0, 0, 3}, Rm{1, 0, 2}, BL{0, 1, 0},
    Bm{0, 1, 1}, BR{1, 1, 0};

struct PieceEnds {
    NamedPoint from;
    NamedPoint to;
};

// Indexed by Piece.
constexpr std::array<PieceEnds, kPieceCount> kPieceEnds = {{
    {TL, TR}, // T
    {TL, BL}, // L
    {TR, BR}, // R
    {BL, BR}, // B
    {Tm, Bm}, // V
    {Lm, Rm}, // H
    {TL, BR}, // D1
    {BL, TR}, // D2
    {Tm, C},  // Tm-C
    {Lm, C},  // Lm-C
    {C, Rm},  // C-Rm
    {C, Bm},  // C-Bm
    {TL, C},  // TL-C
    {C, TR},  // C-TR
    {BL, C},  // BL-C
    {C, BR},  // C-BR
    {TL, Tm}, // Tl
    {Tm, TR}, // Tr
    {TL, Lm}, // Lu
    {Lm, BL}, // Ll
    {TR, Rm}, // Ru
    {Rm, BR}, // Rl
    {BL, Bm}, // Bl
    {Bm, BR}, // Br
}};

CellPoint pointOf(NamedPoint p, int32_t column, int32_t row)
{
    CellPoint point;
    point.column = column + p.columnStep;
    point.row = row + p.rowStep;
    point.anchor = p.anchor;
    return point;
}

} // namespace

LineRecord PieceLine(Piece piece, int32_t column, int32_t row, int32_t lineStyle)
{
    const PieceEnds& ends = kPieceEnds[static_cast<size_t>(piece)];
    LineRecord line;
    line.start = pointOf(ends.from, column, row);
    line.end = pointOf(ends.to, column, row);
    line.keyLine = lineStyle;
    return line;
}

void AddPiece(Piece piece, int32_t column, int32_t row, int32_t lineStyle, SegmentList& segments)
{
    AddSegment(segments, PieceLine(piece, column, row, lineStyle));
}

} // namespace gmh
