/*
 * Gives the part count of a stitch shape and mirrors single cells. The mirrors work on a copy,
 * change the shape only for diagonal halves and leave empty and full cells as they are.
 */
#include "engine/ElementRecords.h"

#include <utility>

namespace gmh {

int SymbolCell::partsOfShape(uint8_t shape)
{
    switch (shape) {
    case kShapeFull: return 1;
    case kShapeDiagHalvesTLBR:
    case kShapeDiagHalvesBLTR:
    case kShapeLeftRight:
    case kShapeTopBottom: return 2;
    case kShapeDiagQuarters:
    case kShapeSquareQuarters: return 4;
    default: return 0;
    }
}

SymbolCell SymbolCell::mirroredLeftRight() const
{
    SymbolCell c = *this;
    switch (shape) {
    case kShapeDiagHalvesTLBR:
    case kShapeDiagHalvesBLTR:
        // The cut flips to the other diagonal, and the lower-left part 1 becomes lower-right,
        // which is part 2 there, so the parts swap too.
        c.shape = shape == kShapeDiagHalvesTLBR ? kShapeDiagHalvesBLTR : kShapeDiagHalvesTLBR;
        std::swap(c.part[0], c.part[1]);
        break;
    case kShapeLeftRight: std::swap(c.part[0], c.part[1]); break;
    case kShapeDiagQuarters: std::swap(c.part[1], c.part[2]); break;
    case kShapeSquareQuarters:
        std::swap(c.part[0], c.part[1]);
        std::swap(c.part[2], c.part[3]);
        break;
    default: break;
    }
    return c;
}

SymbolCell SymbolCell::mirroredTopBottom() const
{
    SymbolCell c = *this;
    switch (shape) {
    case kShapeDiagHalvesTLBR:
    case kShapeDiagHalvesBLTR:
        // No swap here: the lower-left part 1 becomes upper-left, which is part 1 of the other
        // diagonal as well.
        c.shape = shape == kShapeDiagHalvesTLBR ? kShapeDiagHalvesBLTR : kShapeDiagHalvesTLBR;
        break;
    case kShapeTopBottom: std::swap(c.part[0], c.part[1]); break;
    case kShapeDiagQuarters: std::swap(c.part[0], c.part[3]); break;
    case kShapeSquareQuarters:
        std::swap(c.part[0], c.part[2]);
        std::swap(c.part[1], c.part[3]);
        break;
    default: break;
    }
    return c;
}

} // namespace gmh
