// The line array.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

void pbInitLineArray(int32_t handle, int32_t capacity, int32_t keep)
{
    if (ChartStore* store = registeredChart(handle))
        store->resetLines(capacity, keep != 0);
}

void pbGetLineArray(int32_t handle, int32_t index, LineRecord& line)
{
    const ChartStore* store = registeredChart(handle);
    line = store ? store->line(index) : LineRecord{};
}

void pbSetLineArray(int32_t handle, int32_t index, const LineRecord& line)
{
    if (ChartStore* store = registeredChart(handle))
        store->setLine(index, line);
}

void pbRemoveLineFromArray(int32_t handle, int32_t n, int32_t index)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const int32_t upper = store->upperLineIndex(n);
    if (index < 0 || index > upper)
        return;
    auto lines = store->lines();
    std::copy(lines.begin() + index + 1, lines.begin() + upper + 1, lines.begin() + index);
    lines[static_cast<size_t>(upper)] = LineRecord{};
}

} // namespace gmh
