#include "chartwindow/StitchChoice.h"

namespace gmh::chartwindow {

namespace {

// Products in 64 bits: positions far outside a huge cell must not wrap.
int64_t times(int32_t a, int32_t b) { return int64_t{a} * int64_t{b}; }

// Above the diagonal from the top-left to the bottom-right corner (oy < ox on a square cell).
bool aboveFalling(int32_t ox, int32_t oy, const CellGeometryPx& c) { return times(oy, c.width) < times(ox, c.height); }
// Above the diagonal from the bottom-left to the top-right corner, or on it
// (oy <= width − ox on a square cell).
bool onOrAboveRising(int32_t ox, int32_t oy, const CellGeometryPx& c)
{
    return times(oy, c.width) <= times(c.width - ox, c.height);
}

} // namespace

Triangle TriangleAt(int32_t ox, int32_t oy, const CellGeometryPx& cell)
{
    if (aboveFalling(ox, oy, cell))
        return onOrAboveRising(ox, oy, cell) ? Triangle::Top : Triangle::Right;
    return onOrAboveRising(ox, oy, cell) ? Triangle::Left : Triangle::Bottom;
}

int32_t QuadrantAt(int32_t ox, int32_t oy, const CellGeometryPx& cell)
{
    return (oy >= cell.halfHeight ? 2 : 0) + (ox >= cell.halfWidth ? 1 : 0);
}

std::optional<ShapePart> PaintedShapePart(int32_t tool, int32_t ox, int32_t oy, const CellGeometryPx& cell)
{
    switch (tool) {
    case 0: return ShapePart{1, 0};
    case 1:
        switch (QuadrantAt(ox, oy, cell)) {
        case 0: return ShapePart{3, 0};
        case 3: return ShapePart{3, 1};
        case 1: return ShapePart{2, 1};
        default: return ShapePart{2, 0};
        }
    case 2:
        switch (TriangleAt(ox, oy, cell)) {
        case Triangle::Left: return ShapePart{5, 0};
        case Triangle::Right: return ShapePart{5, 1};
        case Triangle::Top: return ShapePart{6, 0};
        default: return ShapePart{6, 1};
        }
    case 3:
        switch (TriangleAt(ox, oy, cell)) {
        case Triangle::Top: return ShapePart{4, 0};
        case Triangle::Left: return ShapePart{4, 1};
        case Triangle::Right: return ShapePart{4, 2};
        default: return ShapePart{4, 3};
        }
    case 4: return ShapePart{7, QuadrantAt(ox, oy, cell)};
    default: return std::nullopt;
    }
}

int32_t IdentifiedPart(uint8_t shape, int32_t ox, int32_t oy, const CellGeometryPx& cell)
{
    switch (shape) {
    case 1: return 0;
    case 2: return aboveFalling(ox, oy, cell) ? 1 : 0;
    case 3: return times(oy, cell.width) >= times(cell.width - ox, cell.height) ? 1 : 0;
    case 4:
        switch (TriangleAt(ox, oy, cell)) {
        case Triangle::Top: return 0;
        case Triangle::Left: return 1;
        case Triangle::Right: return 2;
        default: return 3;
        }
    case 5: return ox > cell.halfWidth ? 1 : 0;
    case 6: return oy > cell.halfHeight ? 1 : 0;
    case 7: return QuadrantAt(ox, oy, cell);
    default: return -1;
    }
}

} // namespace gmh::chartwindow
