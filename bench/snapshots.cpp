// Taking and restoring a whole-chart snapshot, which every large command does before it changes
// the chart: a full 1000 × 1000 grid, 20,000 lines and 5,000 knots.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"

namespace {

using namespace gmh;

constexpr int32_t kSlot = 0;

struct BigChart {
    std::filesystem::path folder;
    std::unique_ptr<CGMGraph> graph;

    BigChart()
    {
        folder = std::filesystem::temp_directory_path() / ("gmh-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ChartView& v = ChartViews[kSlot];
        v.iBlackboardWidth = v.iBlackboardHeight = 1000;
        v.iCellWidth = v.iCellHeight = 10;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, 99);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), v);
        graph->ResetUndo();
        for (int i = 0; i < 100; ++i)
            graph->ColorKey().AddSymbolKey(KeySymbol{});
        for (int32_t c = 0; c < 1000; ++c)
            for (int32_t r = 0; r < 1000; ++r)
                pbSetSymbolArray(kSlot, c, r, SymbolCell{1, {static_cast<uint8_t>(1 + (c + r) % 100), 0, 0, 0}});
        for (int32_t i = 0; i < 20000; ++i) {
            LineRecord l;
            l.start = {i % 1000, i / 1000};
            l.end = {(i + 1) % 1000, i / 1000 + 1};
            graph->AddLine(false, l);
        }
        for (int32_t i = 0; i < 5000; ++i) {
            SpecialRecord s;
            s.position = {i % 1000, i / 5, 3};
            s.symbol = 1;
            graph->AddSpecial(false, s);
        }
    }
    ~BigChart()
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_TakeSnapshot(benchmark::State& state)
{
    BigChart chart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.graph->TakeSnapshot());
        state.PauseTiming();
        chart.graph->ResetUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    BigChart chart;
    for (auto _ : state) {
        state.PauseTiming();
        chart.graph->TakeSnapshot();
        state.ResumeTiming();
        chart.graph->UndoLastAction();
    }
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
