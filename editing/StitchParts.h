#pragma once
// Where the parts of each stitch shape lie, as the outline trace needs it: which part lies
// along each half of each side, which parts meet inside a cell, which part a click hits, and
// the simplification of a cell whose occupied parts form a simpler shape.
//
// Parts are counted from 0 (p1 = 0 ... p4 = 3); a part is occupied when its byte is not 0.
// Only the parts of a cell's own shape are ever looked at, so bytes that a simplification
// leaves behind in the other parts do not count.
#include <array>
#include <cstdint>

#include "editing/OutlinePieces.h"
#include "engine/ElementRecords.h"

namespace gmh {

inline constexpr int8_t kNoPart = -1;

// The part along each side of each shape: {upper, lower} half of the left and right sides,
// {left, right} half of the top and bottom sides. A side is split when its halves differ.
// Read for the cell itself and, across the side it shares, for its neighbour.
inline constexpr std::array<std::array<std::array<int8_t, 2>, 4>, 8> kSideParts = {{
    //  left       right      top        bottom
    {{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}}, // 0 empty
    {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},         // 1 full
    {{{0, 0}, {1, 1}, {1, 1}, {0, 0}}},         // 2 lower-left, upper-right triangles
    {{{0, 0}, {1, 1}, {0, 0}, {1, 1}}},         // 3 upper-left, lower-right triangles
    {{{1, 1}, {2, 2}, {0, 0}, {3, 3}}},         // 4 top, left, right, bottom triangles
    {{{0, 0}, {1, 1}, {0, 1}, {0, 1}}},         // 5 left, right halves
    {{{0, 1}, {0, 1}, {0, 0}, {1, 1}}},         // 6 top, bottom halves
    {{{0, 2}, {1, 3}, {0, 1}, {2, 3}}},         // 7 top-left, top-right, bottom-left, bottom-right
}};

// The half shape whose two parts both lie along a side (split along it), and the other one.
inline constexpr std::array<uint8_t, 4> kHalvesSplitAlong = {6, 6, 5, 5};
inline constexpr std::array<uint8_t, 4> kHalvesAlongOneSide = {5, 5, 6, 6};

// Shapes 4 and 7: the parts that meet inside the cell, and the spoke drawn between a traced
// part and an empty one, pair by pair.
inline constexpr std::array<std::array<uint8_t, 2>, 4> kAdjacentParts = {{{0, 1}, {0, 2}, {1, 3}, {2, 3}}};
inline constexpr std::array<Piece, 4> kTriangleSpokes = {Piece::TLC, Piece::CTR, Piece::BLC, Piece::CBR};
inline constexpr std::array<Piece, 4> kQuarterSpokes = {Piece::TmC, Piece::LmC, Piece::CRm, Piece::CBm};

// The line dividing the two parts of shapes 2, 3, 5 and 6 (indexed by shape; others none).
inline constexpr std::array<int8_t, 8> kDividingLine = {-1, -1, static_cast<int8_t>(Piece::D1),
                                                        static_cast<int8_t>(Piece::D2), -1,
                                                        static_cast<int8_t>(Piece::V), static_cast<int8_t>(Piece::H), -1};

inline constexpr Side Opposite(Side s) { return static_cast<Side>(s ^ 1); }

// A shape byte the trace knows (0 to 7).
inline constexpr bool IsKnownShape(uint8_t shape) { return shape <= kMaxShape; }

// A cell as an outline sees it once its symbols have done their work: the shape and which of
// its parts are occupied (bit p for part p).
struct TracedCell {
    uint8_t shape = 0;
    uint8_t occupied = 0;

    friend bool operator==(const TracedCell&, const TracedCell&) = default;
};

// The shape and occupied parts of a cell (only the parts of its own shape count).
TracedCell ToTracedCell(const SymbolCell& cell);

// Whether a part of the cell is occupied (kNoPart never is).
inline bool IsOccupied(const TracedCell& cell, int8_t part) { return part >= 0 && ((cell.occupied >> part) & 1u) != 0; }

// Whether a part of the shape touches a side, wholly or by half.
bool TouchesSide(uint8_t shape, int8_t part, Side side);

// The part a click at (dx, dy) pixels inside a cell of `shape` hits; kNoPart for an empty cell.
// (cellWidth, cellHeight and their halves are the view's pixel sizes.)
int8_t ClickedPart(uint8_t shape, int32_t dx, int32_t dy, int32_t cellWidth, int32_t cellHeight,
                   int32_t halfCellWidth, int32_t halfCellHeight);

// Keeps only the parts carrying `symbol`; a cell left without any becomes empty.
void MaskToSymbol(SymbolCell& cell, uint8_t symbol);

// Simplifies the cell in place: halves with both parts occupied become a full stitch, and
// triangles or quarters whose occupied parts form a full stitch, a diagonal half or a straight
// half become that shape. Other cells stay as they are.
void NormaliseCellShape(SymbolCell& cell);

} // namespace gmh
