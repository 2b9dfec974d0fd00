// Copy and paste of a whole 1000 × 1000 chart with 1999 lines and 1000 knots, through a clipboard
// held in memory.
#include <benchmark/benchmark.h>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "editing/ClipboardCopy.h"
#include "editing/Paste.h"
#include "support/BenchChart.h"
#include "support/MemoryClipboard.h"

namespace {

using namespace gmh;

struct Chart : bench::BenchChart {
    bench::MemoryClipboard clipboard;

    Chart() : BenchChart("clipboard", 1000, -1)
    {
        // Four symbol entries built from 10 to 13 and one line entry go into the key before the
        // chart is stitched.
        for (int32_t i = 0; i < 4; ++i)
            graph().ColorKey().AddSymbolKey(KeySymbol{10 + i});
        graph().ColorKey().AddLineKey(KeyLine{});
        stitch();
    }
};

void BM_CopyBlock1000(benchmark::State& state)
{
    Chart chart;
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyBlockToClipboard(chart.graph(), chart.view(), chart.edit));
}

void BM_PasteBlock1000(benchmark::State& state)
{
    Chart chart;
    // One copy outside the loop fills the clipboard, so the loop times pasting alone.
    CopyBlockToClipboard(chart.graph(), chart.view(), chart.edit);
    // The counts from before the first paste are put back after each one with the clock stopped.
    // Without that, pasted lines and knots would pile up and later iterations would start from a
    // fuller chart.
    const int32_t lines = chart.graph().iCountLines(), specials = chart.graph().iCountSpecials();
    for (auto _ : state) {
        PasteFromClipboard(chart.graph(), chart.view(), 0.0f, 0.0f);
        state.PauseTiming();
        chart.graph().setiCountLines(lines);
        chart.graph().setiCountSpecials(specials);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CopyBlock1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBlock1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
