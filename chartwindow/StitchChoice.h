#pragma once
// Which stitch shape and part a position inside a cell stands for: for painting, from the
// drawing tool; for identifying, from the shape the cell already has. Pure functions of the
// position (ox, oy: whole pixels from the cell's top-left corner) and the cell's geometry.
//
// The diagonals run corner to corner also on cells that are not square: a point is compared
// with a diagonal as oy × width against ox × height (and against (width − ox) × height for the
// other diagonal), which on square cells is the plain oy against ox.
#include <cstdint>
#include <optional>

namespace gmh::chartwindow {

struct CellGeometryPx {
    int32_t width = 1;
    int32_t height = 1;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
};

// The four triangles the two diagonals cut a cell into.
enum class Triangle { Top, Left, Right, Bottom };
Triangle TriangleAt(int32_t ox, int32_t oy, const CellGeometryPx& cell);
// The quadrant: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
int32_t QuadrantAt(int32_t ox, int32_t oy, const CellGeometryPx& cell);

struct ShapePart {
    uint8_t shape = 0;
    int32_t part = 0;
    friend bool operator==(const ShapePart&, const ShapePart&) = default;
};

// The shape and part the stitch tool `tool` (0 full, 1 diagonal half, 2 vertical/horizontal
// half, 3 diagonal quarter, 4 square quarter) paints at (ox, oy); nothing for any other tool.
std::optional<ShapePart> PaintedShapePart(int32_t tool, int32_t ox, int32_t oy, const CellGeometryPx& cell);

// The part of a cell of `shape` under (ox, oy); -1 for an empty cell (or an unknown shape).
// Halves split straight take the middle line into the left or top part, square quarters into
// the right or bottom ones.
int32_t IdentifiedPart(uint8_t shape, int32_t ox, int32_t oy, const CellGeometryPx& cell);

} // namespace gmh::chartwindow
