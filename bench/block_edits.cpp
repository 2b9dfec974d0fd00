// The block commands on a 1000 × 1000 chart: flood fill of the empty chart with undo off and with
// its snapshot, rotation and horizontal flip of the whole chart holding 1999 lines and 1000
// knots, and a shift of the whole chart.
#include <benchmark/benchmark.h>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/EditingHooks.h"
#include "editing/FloodFill.h"
#include "editing/RotateFlip.h"
#include "editing/ShiftBlock.h"
#include "engine/Engine.h"
#include "support/BenchChart.h"

namespace {

using namespace gmh;

constexpr int32_t kSlot = bench::kChartSlot;
constexpr int32_t kSide = 1000;

// The used area found by the engine, as the chart window's hooks do.
class UsedAreaHooks : public EditingHooks {
public:
    CGMGraph* graph = nullptr;
    void RecalcGraphSize() override
    {
        SpecialRecord none;
        pbCalcGraphSize(kSlot, ChartViews[kSlot], {&none, 1}, 107, graph->iCountLines(), -1);
    }
};

struct Chart : bench::BenchChart {
    UsedAreaHooks hooks;
    EditingHooksScope scope{hooks};

    explicit Chart(int32_t undoSize) : BenchChart("edits", kSide, undoSize) { hooks.graph = &graph(); }
};

void floodFill(benchmark::State& state, int32_t undoSize)
{
    Chart chart(undoSize);
    uint8_t entry = 0;
    for (auto _ : state) {
        chart.view().iActiveEntry = entry; // a colour the chart does not hold yet
        entry = static_cast<uint8_t>((entry + 1) % 100);
        FloodFill(chart.graph(), chart.view(), 5.0f, 5.0f);
    }
}

void BM_FloodFill1000(benchmark::State& state) { floodFill(state, -1); }
void BM_FloodFill1000Undo(benchmark::State& state) { floodFill(state, 99); }

void BM_RotateSelection1000(benchmark::State& state)
{
    Chart chart(-1);
    chart.stitch();
    for (auto _ : state)
        RotateSelection(chart.graph(), chart.view(), chart.edit);
}

void BM_FlipHorizontal1000(benchmark::State& state)
{
    Chart chart(-1);
    chart.stitch();
    for (auto _ : state)
        FlipHorizontal(chart.graph(), chart.view(), chart.edit, false);
}

void BM_ShiftChart1000(benchmark::State& state)
{
    Chart chart(-1);
    chart.stitch();
    // Cut the content down to the first 990 × 990 cells so that there is room to shift.
    for (int32_t c = 0; c < kSide; ++c)
        for (int32_t r = 0; r < kSide; ++r)
            if (c >= 990 || r >= 990)
                pbSetSymbolArray(kSlot, c, r, SymbolCell{});
    int32_t step = 10;
    for (auto _ : state) {
        ShiftRows = ShiftColumns = step;
        ShiftChart(chart.graph(), chart.view());
        step = -step;
    }
}

} // namespace

BENCHMARK(BM_FloodFill1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFill1000Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateSelection1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlipHorizontal1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftChart1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
