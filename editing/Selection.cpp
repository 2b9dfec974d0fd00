/*
 * Turns corners given in view pixels into cells and whole-chart pixels. The cell results all rest
 * on the two grid functions, which add the scrolled-off columns or rows to the position and round
 * to a grid line. BlockDrop builds on them to reject a useless drag before its caller changes
 * anything.
 */
#include "editing/Selection.h"

#include "engine/CellGeometry.h"

namespace gmh {

namespace {

int32_t floorDiv(int64_t a, int64_t b)
{
    // C++ division truncates towards zero, so a negative inexact quotient is lowered by one: -1 /
    // 10 gives 0 here and becomes -1.
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<int32_t>(q);
}

} // namespace

int32_t GridColumnAt(const ChartView& view, int32_t x)
{
    const CellMetrics cell = CellMetrics::of(view);
    // Adding half a cell before rounding down picks the nearest line: with width 10, half width 5
    // and no scrolling, x = 14 gives 1 and x = 15 gives 2.
    return floorDiv(int64_t{cell.width} * view.iFirstCol + x + cell.halfWidth, cell.width);
}

int32_t GridRowAt(const ChartView& view, int32_t y)
{
    const CellMetrics cell = CellMetrics::of(view);
    return floorDiv(int64_t{cell.height} * view.iFirstRow + y + cell.halfHeight, cell.height);
}

CellBox CellsBetween(const ChartView& view, PixelPoint topLeft, PixelPoint bottomRight)
{
    return {GridColumnAt(view, topLeft.x), GridRowAt(view, topLeft.y), GridColumnAt(view, bottomRight.x) - 1,
            GridRowAt(view, bottomRight.y) - 1};
}

PixelBox PixelsBetween(const ChartView& view, PixelPoint topLeft, PixelPoint bottomRight)
{
    const CellMetrics cell = CellMetrics::of(view);
    const int32_t ox = cell.width * view.iFirstCol, oy = cell.height * view.iFirstRow;
    return {ox + topLeft.x, oy + topLeft.y, ox + bottomRight.x, oy + bottomRight.y};
}

std::optional<DroppedBlock> BlockDrop(const ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
                                      PixelPoint newTopLeft)
{
    DroppedBlock b;
    b.cells = CellsBetween(view, oldTopLeft, oldBottomRight);
    if (b.cells.c1 >= view.iBlackboardWidth || b.cells.r1 >= view.iBlackboardHeight)
        return std::nullopt;
    b.dc = GridColumnAt(view, newTopLeft.x) - b.cells.c0;
    b.dr = GridRowAt(view, newTopLeft.y) - b.cells.r0;
    if (b.dc == 0 && b.dr == 0)
        return std::nullopt;
    return b;
}

} // namespace gmh
