#pragma once
// The outline pieces an auto-backstitch trace draws around one cell: whole edges, half edges,
// the dividing lines of split stitches and the spokes to the cell's centre. Each piece runs
// between two of the cell's named points:
//
//     TL --- Tm --- TR        TL (x, y, 0)   Tm (x, y, 1)   TR (x+1, y, 0)
//     |             |         Lm (x, y, 2)   C  (x, y, 3)   Rm (x+1, y, 2)
//     Lm     C      Rm        BL (x, y+1, 0) Bm (x, y+1, 1) BR (x+1, y+1, 0)
//     |             |
//     BL --- Bm --- BR        (column, row, anchor: 1 half a cell right, 2 half down, 3 both)
//
// A piece is made into a line record of the trace's line style and goes to the segment list.
#include <array>
#include <cstdint>

#include "editing/BackstitchSegments.h"

namespace gmh {

enum class Piece : uint8_t {
    T,   // top edge
    L,   // left edge
    R,   // right edge
    B,   // bottom edge
    V,   // vertical middle line
    H,   // horizontal middle line
    D1,  // diagonal from top-left down to bottom-right
    D2,  // diagonal from bottom-left up to top-right
    TmC, // spokes between an edge middle or a corner and the centre
    LmC,
    CRm,
    CBm,
    TLC,
    CTR,
    BLC,
    CBR,
    Tl, // half edges: top left and right, left upper and lower, ...
    Tr,
    Lu,
    Ll,
    Ru,
    Rl,
    Bl,
    Br,
};
inline constexpr int kPieceCount = 24;

// The sides of a cell, in the order a trace looks at them.
enum Side : uint8_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
inline constexpr std::array<Side, 4> kSides = {kLeft, kRight, kTop, kBottom};

// The whole edge of each side, and its two halves (upper then lower, or left then right).
inline constexpr std::array<Piece, 4> kEdge = {Piece::L, Piece::R, Piece::T, Piece::B};
inline constexpr std::array<std::array<Piece, 2>, 4> kHalfEdge = {{
    {Piece::Lu, Piece::Ll},
    {Piece::Ru, Piece::Rl},
    {Piece::Tl, Piece::Tr},
    {Piece::Bl, Piece::Br},
}};

// The line a piece of cell (column, row) makes, from its first named point to its second.
LineRecord PieceLine(Piece piece, int32_t column, int32_t row, int32_t lineStyle);
// Makes the piece's line and hands it to AddSegment.
void AddPiece(Piece piece, int32_t column, int32_t row, int32_t lineStyle, SegmentList& segments);

// One emitter per piece: (column, row, line style, segment list).
template <Piece P>
void EmitPiece(int32_t column, int32_t row, int32_t lineStyle, SegmentList& segments)
{
    AddPiece(P, column, row, lineStyle, segments);
}
using PieceEmitter = void (*)(int32_t, int32_t, int32_t, SegmentList&);
inline constexpr PieceEmitter AddTopEdge = &EmitPiece<Piece::T>;
inline constexpr PieceEmitter AddLeftEdge = &EmitPiece<Piece::L>;
inline constexpr PieceEmitter AddRightEdge = &EmitPiece<Piece::R>;
inline constexpr PieceEmitter AddBottomEdge = &EmitPiece<Piece::B>;
inline constexpr PieceEmitter AddVerticalMidLine = &EmitPiece<Piece::V>;
inline constexpr PieceEmitter AddHorizontalMidLine = &EmitPiece<Piece::H>;
inline constexpr PieceEmitter AddDiagonalDown = &EmitPiece<Piece::D1>;
inline constexpr PieceEmitter AddDiagonalUp = &EmitPiece<Piece::D2>;
inline constexpr PieceEmitter AddTopMidToCentre = &EmitPiece<Piece::TmC>;
inline constexpr PieceEmitter AddLeftMidToCentre = &EmitPiece<Piece::LmC>;
inline constexpr PieceEmitter AddCentreToRightMid = &EmitPiece<Piece::CRm>;
inline constexpr PieceEmitter AddCentreToBottomMid = &EmitPiece<Piece::CBm>;
inline constexpr PieceEmitter AddTopLeftToCentre = &EmitPiece<Piece::TLC>;
inline constexpr PieceEmitter AddCentreToTopRight = &EmitPiece<Piece::CTR>;
inline constexpr PieceEmitter AddBottomLeftToCentre = &EmitPiece<Piece::BLC>;
inline constexpr PieceEmitter AddCentreToBottomRight = &EmitPiece<Piece::CBR>;
inline constexpr PieceEmitter AddTopEdgeLeftHalf = &EmitPiece<Piece::Tl>;
inline constexpr PieceEmitter AddTopEdgeRightHalf = &EmitPiece<Piece::Tr>;
inline constexpr PieceEmitter AddLeftEdgeUpperHalf = &EmitPiece<Piece::Lu>;
inline constexpr PieceEmitter AddLeftEdgeLowerHalf = &EmitPiece<Piece::Ll>;
inline constexpr PieceEmitter AddRightEdgeUpperHalf = &EmitPiece<Piece::Ru>;
inline constexpr PieceEmitter AddRightEdgeLowerHalf = &EmitPiece<Piece::Rl>;
inline constexpr PieceEmitter AddBottomEdgeLeftHalf = &EmitPiece<Piece::Bl>;
inline constexpr PieceEmitter AddBottomEdgeRightHalf = &EmitPiece<Piece::Br>;

} // namespace gmh
