#pragma once
// Inside the graph engine: rectangles of pixels and which lines lie in them.
#include <algorithm>
#include <cstdint>

#include "engine/CellGeometry.h"
#include "engine/Engine.h"

namespace gmh::engine {

// A rectangle of whole-chart pixels, edges included.
struct PixelBox {
    int64_t left = 0, top = 0, right = 0, bottom = 0;

    static PixelBox between(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    bool contains(const PixelPosition& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Both ends inside, or one when `oneEndSuffices`.
inline bool lineInBox(const LineRecord& l, const CellMetrics& cell, const PixelBox& box, bool oneEndSuffices)
{
    const bool startIn = box.contains(CellPointPixel(l.start, cell));
    const bool endIn = box.contains(CellPointPixel(l.end, cell));
    return oneEndSuffices ? (startIn || endIn) : (startIn && endIn);
}

} // namespace gmh::engine
