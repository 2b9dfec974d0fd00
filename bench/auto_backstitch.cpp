// Auto backstitch on large areas, undo off: the all-symbols trace of a 1000 × 1000 area of full
// stitches (one visit per cell, few pieces), and a 200 × 200 area with every other cell of every
// other row empty (10,000 holes, about 40,000 pieces to sort and join).
#include <benchmark/benchmark.h>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "editing/AutoBackstitch.h"
#include "engine/Engine.h"
#include "support/BenchChart.h"

namespace {

using namespace gmh;

struct StitchedChart : bench::BenchChart {
    StitchedChart(int32_t side, bool holes) : BenchChart("backstitch", side, -1)
    {
        view().iSymbolMode = -1;
        graph().ColorKey().AddSymbolKey(KeySymbol{});
        graph().ColorKey().AddLineKey(KeyLine{});
        for (int32_t r = 0; r < side; ++r)
            for (int32_t c = 0; c < side; ++c)
                if (!(holes && r % 2 == 1 && c % 2 == 1))
                    pbSetSymbolArray(bench::kChartSlot, c, r, SymbolCell{1, {1, 0, 0, 0}});
    }
};

void run(benchmark::State& state, int32_t side, bool holes, int32_t mode)
{
    StitchedChart chart(side, holes);
    for (auto _ : state) {
        AutoBackstitch(chart.graph(), mode, 5.0f, 5.0f, chart.view());
        state.PauseTiming();
        state.counters["lines"] = chart.graph().iCountLines() + 1;
        chart.graph().setiCountLines(-1);
        state.ResumeTiming();
    }
}

void BM_AutoBackstitchSolid1000(benchmark::State& state) { run(state, 1000, false, 1); }
BENCHMARK(BM_AutoBackstitchSolid1000)->Unit(benchmark::kMillisecond);

void BM_AutoBackstitchHoles200(benchmark::State& state) { run(state, 200, true, 0); }
BENCHMARK(BM_AutoBackstitchHoles200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
