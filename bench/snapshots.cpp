// Taking and restoring a whole-chart snapshot, which every large command does before it changes
// the chart: a full 1000 × 1000 grid, 20,000 lines and 5,000 knots.
#include <benchmark/benchmark.h>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "support/BenchChart.h"

namespace {

using namespace gmh;

// Passes side 1000 and undo size 99, so the base class keeps undo on and the snapshots have
// somewhere to go.
struct BigChart : bench::BenchChart {
    BigChart() : BenchChart("snapshots", 1000, 99)
    {
        // The cells below use part values 1 to 100, so the key needs 100 entries.
        for (int i = 0; i < 100; ++i)
            graph().ColorKey().AddSymbolKey(KeySymbol{});
        for (int32_t c = 0; c < 1000; ++c)
            for (int32_t r = 0; r < 1000; ++r)
                pbSetSymbolArray(bench::kChartSlot, c, r,
                                 SymbolCell{1, {static_cast<uint8_t>(1 + (c + r) % 100), 0, 0, 0}});
        for (int32_t i = 0; i < 20000; ++i) {
            LineRecord l;
            l.start = {i % 1000, i / 1000};
            l.end = {(i + 1) % 1000, i / 1000 + 1};
            graph().AddLine(false, l);
        }
        // The last knot, 4999, lands at (999, 999), still inside the grid.
        for (int32_t i = 0; i < 5000; ++i) {
            SpecialRecord s;
            s.position = {i % 1000, i / 5, 3};
            s.symbol = 1;
            graph().AddSpecial(false, s);
        }
    }
};

void BM_TakeSnapshot(benchmark::State& state)
{
    BigChart chart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.graph().TakeSnapshot());
        // Clearing the undo store off the clock keeps earlier snapshots from piling up.
        state.PauseTiming();
        chart.graph().ResetUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    BigChart chart;
    for (auto _ : state) {
        // Each undo uses up a snapshot, so a new one is taken untimed.
        state.PauseTiming();
        chart.graph().TakeSnapshot();
        state.ResumeTiming();
        chart.graph().UndoLastAction();
    }
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
