// Auto backstitch on large areas, undo off: the all-symbols trace of a 1000 × 1000 area of full
// stitches (one visit per cell, few pieces), and a 200 × 200 area with every other cell of every
// other row empty (10,000 holes, about 40,000 pieces to sort and join).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "editing/AutoBackstitch.h"
#include "engine/Engine.h"

namespace {

using namespace gmh;

constexpr int32_t kSlot = 0;

struct StitchedChart {
    std::filesystem::path folder;
    std::unique_ptr<CGMGraph> graph;

    StitchedChart(int32_t side, bool holes)
    {
        folder = std::filesystem::temp_directory_path() / ("gmh-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ChartView& v = view();
        v = ChartView{};
        v.iBlackboardWidth = v.iBlackboardHeight = side;
        v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCellWidth = v.iHalfCellHeight = 5;
        v.iSymbolMode = -1;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, -1);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), v);
        graph->ColorKey().AddSymbolKey(KeySymbol{});
        graph->ColorKey().AddLineKey(KeyLine{});
        for (int32_t r = 0; r < side; ++r)
            for (int32_t c = 0; c < side; ++c)
                if (!(holes && r % 2 == 1 && c % 2 == 1))
                    pbSetSymbolArray(kSlot, c, r, SymbolCell{1, {1, 0, 0, 0}});
    }
    ~StitchedChart()
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        std::filesystem::remove_all(folder);
    }
    static ChartView& view() { return ChartViews[kSlot]; }
};

void run(benchmark::State& state, int32_t side, bool holes, int32_t mode)
{
    StitchedChart chart(side, holes);
    for (auto _ : state) {
        AutoBackstitch(*chart.graph, mode, 5.0f, 5.0f, StitchedChart::view());
        state.PauseTiming();
        state.counters["lines"] = chart.graph->iCountLines() + 1;
        chart.graph->setiCountLines(-1);
        state.ResumeTiming();
    }
}

void BM_AutoBackstitchSolid1000(benchmark::State& state) { run(state, 1000, false, 1); }
BENCHMARK(BM_AutoBackstitchSolid1000)->Unit(benchmark::kMillisecond);

void BM_AutoBackstitchHoles200(benchmark::State& state) { run(state, 200, true, 0); }
BENCHMARK(BM_AutoBackstitchHoles200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
