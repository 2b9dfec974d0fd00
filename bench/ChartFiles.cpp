// Writing and reading a full chart: 1000 x 1000 cells, every one stitched with four parts,
// 108 symbols, 1999 lines and 1000 knots (a file of about 14 MB). The floors write and read the
// same number of bytes as one block, the same way (a temporary file flushed to disk and renamed
// over the target; one read of the whole file): what is left above them is the chart's own work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/Prompt.h"

namespace {

using namespace gmh;
namespace fs = std::filesystem;

constexpr int32_t kSlot = 0;
constexpr int32_t kSize = 1000;

struct FullChart {
    fs::path folder;
    std::unique_ptr<CGMGraph> graph;

    FullChart()
    {
        char pattern[] = "/tmp/gmh-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        open();
        CColorKey& key = graph->ColorKey();
        for (int i = 0; i < 108; ++i) {
            KeySymbol s;
            s.glyph = i;
            const int32_t entry = key.AddSymbolKey(s);
            ColorKeyColor c;
            c.red = i, c.green = 255 - i, c.blue = 7;
            key.SetSymbolFloss(entry, c);
        }
        for (int i = 0; i < 5; ++i)
            key.AddLineKey(KeyLine{});
        for (int32_t c = 0; c < kSize; ++c)
            for (int32_t r = 0; r < kSize; ++r) {
                const auto p = static_cast<uint8_t>(1 + (c + r) % 108);
                pbSetSymbolArray(kSlot, c, r, SymbolCell{7, {p, p, static_cast<uint8_t>(1 + c % 108), 1}});
            }
        for (int32_t i = 0; i < 1999; ++i) {
            LineRecord l;
            l.start = {i % kSize, i / 2, 0};
            l.end = {(i * 7) % kSize, (i * 3) % kSize, 3};
            l.keyLine = i % 5;
            graph->AddLine(false, l);
        }
        for (int32_t i = 0; i < 1000; ++i) {
            SpecialRecord s;
            s.position = {i, (i * 13) % kSize, 0};
            s.symbol = static_cast<uint8_t>(1 + i % 108);
            graph->AddSpecial(false, s);
        }
        ChartView& v = ChartViews[kSlot];
        v.iUsedLeft = 0, v.iUsedTop = 0, v.iUsedRight = kSize - 1, v.iUsedBottom = kSize - 1;
        graph->setChartName("Full");
    }
    ~FullChart()
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void open()
    {
        if (graph)
            pbUnRegisterInstance(kSlot);
        graph.reset();
        ChartView v;
        v.iBlackboardWidth = v.iBlackboardHeight = kSize;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
        v.iAspectHeight = v.iAspectWidth = 1;
        v.fAspect = 1.0f;
        ChartViews[kSlot] = v;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, -1);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), ChartViews[kSlot]);
        SetActiveGraph(graph.get());
        InitHeaderDefaults(ChartHeaders[kSlot], "Arial");
    }
};

FullChart& chart()
{
    static FullChart full;
    return full;
}

void BM_SaveFullChart(benchmark::State& state)
{
    FullChart& c = chart();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    for (auto _ : state)
        if (!SaveChart(kSlot, c.folder, false, false))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(c.folder / "Full.GMX")));
}
BENCHMARK(BM_SaveFullChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFullChart(benchmark::State& state)
{
    FullChart& c = chart();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    if (!fs::exists(c.folder / "Full.GMX"))
        SaveChart(kSlot, c.folder, false, false);
    for (auto _ : state)
        if (!ReadChart(kSlot, ChartViews[kSlot], c.folder, "Full.GMX", false, false))
            state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(c.folder / "Full.GMX")));
}
BENCHMARK(BM_ReadFullChart)->Unit(benchmark::kMillisecond)->UseRealTime();

const fs::path& savedChart()
{
    FullChart& c = chart();
    static const fs::path saved = [&c] {
        ScriptedPrompt prompt;
        PromptScope scope(prompt);
        SaveChart(kSlot, c.folder, false, false);
        return c.folder / "Full.GMX";
    }();
    return saved;
}

void BM_WriteBytesFloor(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(savedChart());
    const fs::path target = chart().folder / "Block.bin";
    for (auto _ : state)
        WriteFileAtomically(target, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteBytesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBytesFloor(benchmark::State& state)
{
    const fs::path& path = savedChart();
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_ReadBytesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
