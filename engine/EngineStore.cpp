/*
 * Keeps the chart stores in one static table and does the work that replaces or resizes their
 * grids and line arrays. Registration sizes and empties both arrays, and unregistration frees
 * them. A handle leads to its store through slot, and registeredChart adds the test of the
 * registered flag. Requested sizes are clamped before they are stored, so the grid sides and slot
 * counts stay within the header's limits.
 */
#include "engine/EngineStore.h"

#include <algorithm>
#include <array>

namespace gmh::engine {

namespace {

// The engine's charts, one per handle, from registration to unregistration.
std::array<ChartStore, kHandleCount>& stores()
{
    static std::array<ChartStore, kHandleCount> all;
    return all;
}

CellPoint withZeroPadding(const CellPoint& p)
{
    CellPoint out;
    out.column = p.column;
    out.row = p.row;
    out.anchor = p.anchor;
    return out;
}

} // namespace

int32_t gridSide(int32_t requested) { return std::clamp<int32_t>(requested, 0, kMaxGridSide); }

void ChartStore::registerChart(int32_t lineCapacity, const ChartView& view)
{
    registered_ = true;
    view_ = view;
    resetGrid(view.iBlackboardWidth, view.iBlackboardHeight);
    resetLines(lineCapacity, false);
}

void ChartStore::unregister()
{
    registered_ = false;
    width_ = height_ = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity
    // allocated.
    decltype(cells_)().swap(cells_);
    std::vector<LineRecord>().swap(lines_);
    view_ = ChartView{};
}

void ChartStore::resetGrid(int32_t width, int32_t height)
{
    width_ = gridSide(width);
    height_ = gridSide(height);
    cells_.assign(static_cast<size_t>(width_) * height_, EmptyCell);
}

void ChartStore::resizeGrid(int32_t width, int32_t height)
{
    const int32_t w = gridSide(width);
    const int32_t h = gridSide(height);
    decltype(cells_) next(static_cast<size_t>(w) * h);
    // Rows are copied one by one because their offsets depend on the width: going from 10 to 12
    // columns, row 1 moves from cell 10 to cell 12.
    const int32_t keepW = std::min(w, width_);
    const int32_t keepH = std::min(h, height_);
    for (int32_t r = 0; r < keepH; ++r)
        std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(r) * width_, keepW,
                    next.begin() + static_cast<ptrdiff_t>(r) * w);
    cells_ = std::move(next);
    width_ = w;
    height_ = h;
}

void ChartStore::setLine(int64_t index, const LineRecord& l)
{
    if (!hasLine(index))
        return;
    LineRecord& slot = lines_[static_cast<size_t>(index)];
    slot.start = withZeroPadding(l.start);
    slot.end = withZeroPadding(l.end);
    slot.keyLine = l.keyLine;
}

void ChartStore::resetLines(int32_t capacity, bool keep)
{
    // Clamping comes before the + 1, so the largest int32_t cannot overflow. Capacity 5 gives 6
    // slots, and -1 or less gives none.
    const size_t slots = static_cast<size_t>(std::clamp<int32_t>(capacity, -1, kMaxLineCapacity) + 1);
    if (keep) {
        lines_.resize(slots);
    } else {
        lines_.assign(slots, LineRecord{});
    }
}

ChartStore* slot(int32_t handle)
{
    if (handle < 0 || handle >= kHandleCount)
        return nullptr;
    return &stores()[static_cast<size_t>(handle)];
}

ChartStore* registeredChart(int32_t handle)
{
    ChartStore* s = slot(handle);
    return s && s->isRegistered() ? s : nullptr;
}

} // namespace gmh::engine
