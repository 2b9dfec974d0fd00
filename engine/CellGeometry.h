#pragma once
// Where a cell point lies in pixels; the graph engine and the program share it. The anchor code
// places the point inside its cell, as offsets from the cell's top-left corner (w, h the cell
// size, hw, hh the half sizes, `\` truncating division):
//   0 corner (0, 0)        1 top middle (w\2, 0)      2 left middle (0, h\2)    3 centre (w\2, h\2)
//   4 (w\4, h\4)           5 (hw, h\4)                6 ((3w+2)\4, h\4)
//   7 (w\4, hh)            9 ((3w+2)\4, hh)
//   10 (w\4, (3h+2)\4)     11 (hw, (3h+2)\4)          12 ((3w+2)\4, (3h+2)\4)
//   8 and codes above 12 are placed like 0 (8 is never stored: the centre is 3).
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

// The cell size that the anchor geometry needs; each half is at least 1.
struct CellMetrics {
    int32_t width = 1;
    int32_t height = 1;
    int32_t halfWidth = 1;
    int32_t halfHeight = 1;

    // The view's cell size (widths below 1 count as 1).
    static CellMetrics of(const ChartView& view);
    // A cell of the given size, its halves derived from it.
    static CellMetrics ofSize(int32_t width, int32_t height);
};

// A position in pixels of the whole chart, wide enough for any column and row a record may hold.
struct PixelPosition {
    int64_t x = 0;
    int64_t y = 0;
};

PixelPosition CellPointPixel(const CellPoint& point, const CellMetrics& cell);

// Pixel position of the point in the view's cell size, in pixels of the whole chart (the view
// origin is not subtracted). Positions beyond the range of a Long are held at its ends.
void CellPointToPixel(const CellPoint& point, int32_t& x, int32_t& y, const ChartView& view);

} // namespace gmh
