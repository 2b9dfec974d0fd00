// Registration and the symbol grid.
#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

// Registration is what the rest hangs on: the other calls look the store up by handle through
// registeredChart, and without a chart writes do nothing, reads give empty cells and
// pbUnRegisterInstance returns -1. A bad slot or line capacity is reported only by setting the
// caller's slot to -1, so it must be checked after the call.
void pbRegister(int32_t& slot, int32_t lineCapacity, const ChartView& view)
{
    // The qualifier is needed because the parameter hides the function of the same name.
    ChartStore* store = engine::slot(slot);
    if (!store || lineCapacity < 0 || lineCapacity > engine::kMaxLineCapacity) {
        slot = -1;
        return;
    }
    store->registerChart(lineCapacity, view);
}

int32_t pbUnRegisterInstance(int32_t handle)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return -1;
    store->unregister();
    return 0;
}

void pbInitSymbolArray(int32_t handle, const ChartView& view)
{
    if (ChartStore* store = registeredChart(handle)) {
        store->noteView(view);
        store->resetGrid(view.iBlackboardWidth, view.iBlackboardHeight);
    }
}

void pbResizeSymbolArray(int32_t handle, const ChartView& view)
{
    if (ChartStore* store = registeredChart(handle)) {
        store->noteView(view);
        store->resizeGrid(view.iBlackboardWidth, view.iBlackboardHeight);
    }
}

void pbGetSymbolArray(int32_t handle, int32_t column, int32_t row, SymbolCell& cell)
{
    const ChartStore* store = registeredChart(handle);
    // Without a chart the caller's cell is overwritten with a default one, not left as it was.
    cell = store ? store->cell(column, row) : SymbolCell{};
}

void pbSetSymbolArray(int32_t handle, int32_t column, int32_t row, const SymbolCell& cell)
{
    if (ChartStore* store = registeredChart(handle))
        store->setCell(column, row, cell);
}

namespace {

// The part of a run of `count` cells from `column` that lies on the grid's row: first and end
// offsets into the run; an empty range when the row or the whole run is off the grid.
std::pair<size_t, size_t> onGrid(const engine::ChartStore& store, int32_t column, int32_t row, size_t count)
{
    if (row < 0 || row >= store.height())
        return {0, 0};
    // For column -2, five cells and width 10, first is 2 and end is 5, so run cells 2 to 4 fall on
    // columns 0 to 2. The 64-bit sums keep the negation and subtraction from overflowing at
    // extreme columns.
    const int64_t first = std::max<int64_t>(0, -int64_t{column});
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(count), int64_t{store.width()} - column);
    return first < end ? std::pair<size_t, size_t>{static_cast<size_t>(first), static_cast<size_t>(end)}
                       : std::pair<size_t, size_t>{0, 0};
}

} // namespace

void pbGetSymbolRow(int32_t handle, int32_t column, int32_t row, std::span<SymbolCell> cells)
{
    // Filled before any check, so cells off the grid, or all of them without a chart, read as
    // EmptyCell.
    std::fill(cells.begin(), cells.end(), EmptyCell);
    const ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const auto [first, end] = onGrid(*store, column, row, cells.size());
    if (first >= end)
        return;
    // The sum is never negative here, since first makes up for a negative column.
    const auto from = store->row(row).begin() + (column + static_cast<int64_t>(first));
    std::copy(from, from + static_cast<ptrdiff_t>(end - first), cells.begin() + static_cast<ptrdiff_t>(first));
}

void pbSetSymbolRow(int32_t handle, int32_t column, int32_t row, std::span<const SymbolCell> cells)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const auto [first, end] = onGrid(*store, column, row, cells.size());
    if (first >= end)
        return;
    // This writes into the row directly instead of through setCell, so the clipping by onGrid is
    // what keeps it in bounds.
    std::copy(cells.begin() + static_cast<ptrdiff_t>(first), cells.begin() + static_cast<ptrdiff_t>(end),
              store->row(row).begin() + (column + static_cast<int64_t>(first)));
}

} // namespace gmh
