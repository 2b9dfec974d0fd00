// Symbol numbers in the grid: deletion, change, use counts, and the used size.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

// Removes a symbol number and closes the gap it leaves: deleting 3 turns parts 3, 4 and 2 into 0,
// 3 and 2. Part 0 stays as it is, and so does the cell's shape.
void pbDeleteSymbolFromArray(int32_t handle, int32_t symbol)
{
    ChartStore* store = registeredChart(handle);
    if (!store || symbol < 1 || symbol > 255)
        return;
    const auto s = static_cast<uint8_t>(symbol);
    for (SymbolCell& c : store->cells()) {
        for (uint8_t& p : c.part) {
            if (p == s)
                p = 0;
            else if (p > s)
                --p;
        }
    }
}

// Replaces one number by another in an inclusive rectangle, in every part of a cell whatever its
// shape. A `to` of 0 clears the parts, while a `from` of 0 is refused, so empty parts are never
// filled.
void pbChangeSymbolInGraph(int32_t handle, const CellPoint& topLeft, const CellPoint& bottomRight, int32_t from,
                           int32_t to)
{
    ChartStore* store = registeredChart(handle);
    if (!store || from < 1 || from > 255 || to < 0 || to > 255)
        return;
    // The corners may come in either order and may lie off the grid. On an empty grid the upper
    // bounds become -1, which the next test catches.
    const int32_t c0 = std::max<int32_t>(std::min(topLeft.column, bottomRight.column), 0);
    const int32_t c1 = std::min<int64_t>(std::max(topLeft.column, bottomRight.column), store->width() - 1);
    const int32_t r0 = std::max<int32_t>(std::min(topLeft.row, bottomRight.row), 0);
    const int32_t r1 = std::min<int64_t>(std::max(topLeft.row, bottomRight.row), store->height() - 1);
    if (c1 < c0 || r1 < r0)
        return;
    const auto f = static_cast<uint8_t>(from);
    const auto t = static_cast<uint8_t>(to);
    for (int32_t r = r0; r <= r1; ++r) {
        for (SymbolCell& c : store->row(r).subspan(c0, c1 - c0 + 1))
            std::replace(c.part.begin(), c.part.end(), f, t);
    }
}

// `entry` counts from 0 but cells store entry + 1, so 0 to 254 covers the part values 1 to 255.
// The counts are zeroed before the checks, so a refused call reports zeros.
void pbGetSymCount(int32_t handle, int32_t entry, int32_t& full, int32_t& half, int32_t& quarter)
{
    full = half = quarter = 0;
    const ChartStore* store = registeredChart(handle);
    if (!store || entry < 0 || entry > 254)
        return;
    const auto s = static_cast<uint8_t>(entry + 1);
    for (const SymbolCell& c : store->cells()) {
        // Only parts the shape uses are counted, so a leftover value in an unused part adds
        // nothing. A half cell with the same symbol in both parts adds 2.
        switch (SymbolCell::partsOfShape(c.shape)) {
        case 1: full += c.part[0] == s; break;
        case 2: half += (c.part[0] == s) + (c.part[1] == s); break;
        case 4: quarter += static_cast<int32_t>(std::count(c.part.begin(), c.part.end(), s)); break;
        default: break;
        }
    }
}

namespace {

struct UsedBox {
    int64_t left = -1, top = -1, right = -1, bottom = -1;
    bool empty() const { return left < 0; }
    void add(int64_t column, int64_t row)
    {
        // Skipping negative points keeps `left` at 0 or above once a point is in, which empty()
        // relies on.
        if (column < 0 || row < 0)
            return;
        if (empty()) {
            left = right = column;
            top = bottom = row;
            return;
        }
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
};

} // namespace

void pbCalcGraphSize(int32_t handle, ChartView& view, std::span<const SpecialRecord> specials,
                     [[maybe_unused]] int32_t symbolUpper, int32_t n, int32_t specialUpper)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    // The copy is taken before the used box is written below, so lastView() keeps the used values
    // the caller passed in.
    store->noteView(view);
    UsedBox box;
    for (int32_t r = 0; r < store->height(); ++r) {
        const auto row = store->row(r);
        const auto first = std::find_if(row.begin(), row.end(), [](const SymbolCell& c) { return c.isStitched(); });
        if (first == row.end())
            continue;
        const auto last = std::find_if(row.rbegin(), row.rend(), [](const SymbolCell& c) { return c.isStitched(); });
        box.add(first - row.begin(), r);
        // Turns the reverse iterator into a column: in a row of 10 with its last stitch at column
        // 7, rend() - last is 8, less 1 gives 7.
        box.add(row.rend() - last - 1, r);
    }
    for (int32_t i = 0; i <= store->upperLineIndex(n); ++i) {
        const LineRecord l = store->line(i);
        box.add(l.start.column, l.start.row);
        box.add(l.end.column, l.end.row);
    }
    // Widened before the + 1 so that a large upper index cannot overflow, then held to the span's
    // length. An upper index of -1 means no specials.
    const int64_t specialCount = std::min<int64_t>(int64_t{specialUpper} + 1, static_cast<int64_t>(specials.size()));
    for (int64_t i = 0; i < specialCount; ++i)
        box.add(specials[static_cast<size_t>(i)].position.column, specials[static_cast<size_t>(i)].position.row);
    // With nothing used, all four sides are written as -1.
    view.iUsedLeft = static_cast<int32_t>(box.left);
    view.iUsedTop = static_cast<int32_t>(box.top);
    view.iUsedRight = static_cast<int32_t>(box.right);
    view.iUsedBottom = static_cast<int32_t>(box.bottom);
}

} // namespace gmh
