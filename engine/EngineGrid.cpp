// Registration and the symbol grid.
#include "engine/Engine.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

void pbRegister(int32_t& slot, int32_t lineCapacity, const ChartView& view)
{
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
    cell = store ? store->cell(column, row) : SymbolCell{};
}

void pbSetSymbolArray(int32_t handle, int32_t column, int32_t row, const SymbolCell& cell)
{
    if (ChartStore* store = registeredChart(handle))
        store->setCell(column, row, cell);
}

} // namespace gmh
