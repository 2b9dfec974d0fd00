/*
 * Converts a cell point to chart pixels by adding an anchor offset to the cell's top-left corner.
 * The sum is formed in 64 bits and narrowed only for callers that take 32-bit coordinates, so a
 * far column cannot wrap round.
 */
#include "engine/CellGeometry.h"

#include <algorithm>
#include <limits>

namespace gmh {

namespace {

int32_t atLeastOne(int32_t v) { return std::max<int32_t>(v, 1); }

int32_t saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

CellMetrics CellMetrics::of(const ChartView& view)
{
    // The halves come from the view as stored, not from the width and height, so they may differ
    // from those ofSize would give.
    return {atLeastOne(view.iCellWidth), atLeastOne(view.iCellHeight), atLeastOne(view.iHalfCellWidth),
            atLeastOne(view.iHalfCellHeight)};
}

CellMetrics CellMetrics::ofSize(int32_t width, int32_t height)
{
    const int32_t w = atLeastOne(width);
    const int32_t h = atLeastOne(height);
    return {w, h, atLeastOne(w / 2), atLeastOne(h / 2)};
}

PixelPosition CellPointPixel(const CellPoint& point, const CellMetrics& cell)
{
    const int64_t w = cell.width;
    const int64_t h = cell.height;
    // Offsets inside the cell: a quarter, the middle, three quarters.
    const int64_t q1x = w / 4, q2x = cell.halfWidth, q3x = (3 * w + 2) / 4;
    // The + 2 rounds three quarters to the nearest pixel: a height of 10 gives 2 for the quarter
    // and 32 / 4 = 8 for three quarters.
    const int64_t q1y = h / 4, q2y = cell.halfHeight, q3y = (3 * h + 2) / 4;
    int64_t dx = 0;
    int64_t dy = 0;
    switch (point.anchor) {
    // Anchors 1 to 3 halve the size directly, while 5, 7, 9 and 11 use the stored half. At width 1
    // from ofSize that is 0 against 1.
    case 1: dx = w / 2; break;
    case 2: dy = h / 2; break;
    case 3: dx = w / 2; dy = h / 2; break;
    case 4: dx = q1x; dy = q1y; break;
    case 5: dx = q2x; dy = q1y; break;
    case 6: dx = q3x; dy = q1y; break;
    case 7: dx = q1x; dy = q2y; break;
    case 9: dx = q3x; dy = q2y; break;
    case 10: dx = q1x; dy = q3y; break;
    case 11: dx = q2x; dy = q3y; break;
    case 12: dx = q3x; dy = q3y; break;
    default: break;
    }
    return {int64_t{point.column} * w + dx, int64_t{point.row} * h + dy};
}

void CellPointToPixel(const CellPoint& point, int32_t& x, int32_t& y, const ChartView& view)
{
    const PixelPosition p = CellPointPixel(point, CellMetrics::of(view));
    x = saturate(p.x);
    y = saturate(p.y);
}

} // namespace gmh
