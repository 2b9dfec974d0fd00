#include "editing/StitchParts.h"

namespace gmh {
namespace {

// Which of the four parts are occupied, as a pattern of bits (p1 = bit 0).
unsigned occupiedParts(const SymbolCell& cell)
{
    unsigned bits = 0;
    for (int p = 0; p < 4; ++p)
        bits |= (cell.part[static_cast<size_t>(p)] != 0 ? 1u : 0u) << p;
    return bits;
}

void normaliseHalves(SymbolCell& cell)
{
    if (cell.part[0] != 0 && cell.part[1] != 0)
        cell.shape = kShapeFull;
}

// The marks written into the new shape's parts only tell which part is occupied; the symbol
// does not matter once the trace has chosen its area.
void normaliseTriangles(SymbolCell& cell)
{
    switch (occupiedParts(cell)) {
    case 0b1111: cell.shape = kShapeFull; break;
    case 0b0011: { // top and left
        cell.shape = kShapeDiagHalvesBLTR;
        cell.part[1] = 0;
        break;
    }
    case 0b1100: { // right and bottom
        cell.shape = kShapeDiagHalvesBLTR;
        cell.part[1] = 1;
        break;
    }
    case 0b0101: { // top and right
        cell.shape = kShapeDiagHalvesTLBR;
        cell.part[0] = 0;
        cell.part[1] = 1;
        break;
    }
    case 0b1010: { // left and bottom
        cell.shape = kShapeDiagHalvesTLBR;
        cell.part[0] = 1;
        cell.part[1] = 0;
        break;
    }
    default: break;
    }
}

void normaliseQuarters(SymbolCell& cell)
{
    switch (occupiedParts(cell)) {
    case 0b1111: cell.shape = kShapeFull; break;
    case 0b0011: { // the two top quarters
        cell.shape = kShapeTopBottom;
        cell.part[1] = 0;
        break;
    }
    case 0b1100: { // the two bottom quarters
        cell.shape = kShapeTopBottom;
        cell.part[1] = cell.part[2];
        break;
    }
    case 0b0101: cell.shape = kShapeLeftRight; break; // the two left quarters
    case 0b1010: cell.shape = kShapeLeftRight; break; // the two right quarters
    default: break;
    }
}

} // namespace

TracedCell ToTracedCell(const SymbolCell& cell)
{
    // Which parts a shape has, as bits: one for a full stitch, two for halves, four otherwise.
    static constexpr std::array<uint8_t, 8> kShapeParts = {0, 0b0001, 0b0011, 0b0011, 0b1111, 0b0011, 0b0011, 0b1111};
    TracedCell traced;
    traced.shape = cell.shape;
    if (!IsKnownShape(cell.shape))
        return traced;
    const unsigned occupied = (cell.part[0] != 0 ? 1u : 0u) | (cell.part[1] != 0 ? 2u : 0u) |
                              (cell.part[2] != 0 ? 4u : 0u) | (cell.part[3] != 0 ? 8u : 0u);
    traced.occupied = static_cast<uint8_t>(occupied & kShapeParts[cell.shape]);
    return traced;
}

bool TouchesSide(uint8_t shape, int8_t part, Side side)
{
    if (!IsKnownShape(shape) || part < 0)
        return false;
    const auto& halves = kSideParts[shape][side];
    return halves[0] == part || halves[1] == part;
}

int8_t ClickedPart(uint8_t shape, int32_t dx, int32_t dy, int32_t cellWidth, int32_t cellHeight,
                   int32_t halfCellWidth, int32_t halfCellHeight)
{
    switch (shape) {
    case 1: return 0;
    case 2: return dx >= dy ? 1 : 0;
    case 3: return dx >= cellHeight - dy ? 1 : 0;
    case 4:
        if (dx > dy)
            return cellWidth - dx >= dy ? 0 : 2;
        return cellWidth - dx >= dy ? 1 : 3;
    case 5: return dx >= halfCellWidth ? 1 : 0;
    case 6: return dy >= halfCellHeight ? 1 : 0;
    case 7:
        if (dx < halfCellWidth)
            return dy < halfCellHeight ? 0 : 2;
        return dy < halfCellHeight ? 1 : 3;
    default: return kNoPart;
    }
}

void MaskToSymbol(SymbolCell& cell, uint8_t symbol)
{
    for (uint8_t& p : cell.part)
        if (p != symbol)
            p = 0;
    if (occupiedParts(cell) == 0)
        cell.shape = kShapeEmpty;
}

void NormaliseCellShape(SymbolCell& cell)
{
    switch (cell.shape) {
    case kShapeDiagHalvesTLBR:
    case kShapeDiagHalvesBLTR:
    case kShapeLeftRight:
    case kShapeTopBottom: normaliseHalves(cell); break;
    case kShapeDiagQuarters: normaliseTriangles(cell); break;
    case kShapeSquareQuarters: normaliseQuarters(cell); break;
    default: break;
    }
}

} // namespace gmh
