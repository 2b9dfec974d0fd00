// Copy and paste of a whole 1000 × 1000 chart with 1999 lines and 1000 knots, through a clipboard
// held in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardCopy.h"
#include "editing/Paste.h"
#include "engine/Engine.h"
#include "platform/Clipboard.h"

namespace {

using namespace gmh;

constexpr int32_t kSlot = 0;
constexpr int32_t kSide = 1000;

class MemoryClipboard : public Clipboard {
public:
    ClipboardContent content() const override { return ClassifyClipboardText(text_); }
    std::optional<std::string> blockText() const override { return text_; }
    bool setBlockText(std::string_view bytes) override
    {
        text_ = bytes;
        return true;
    }

private:
    std::string text_;
    ClipboardScope scope_{*this};
};

struct Chart {
    std::filesystem::path folder;
    std::unique_ptr<CGMGraph> graph;
    EditState edit;
    MemoryClipboard clipboard;

    Chart()
    {
        folder = std::filesystem::temp_directory_path() / ("gmh-bench-clipboard-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ChartView& v = ChartViews[kSlot];
        v = ChartView{};
        v.iBlackboardWidth = v.iBlackboardHeight = kSide;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, -1);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), v);
        for (int32_t i = 0; i < 4; ++i)
            graph->ColorKey().AddSymbolKey(KeySymbol{10 + i});
        graph->ColorKey().AddLineKey(KeyLine{});
        for (int32_t c = 0; c < kSide; ++c)
            for (int32_t r = 0; r < kSide; ++r)
                pbSetSymbolArray(kSlot, c, r, SymbolCell{static_cast<uint8_t>(1 + (c + r) % 7), {1, 2, 3, 4}});
        for (int32_t i = 0; i < 1999; ++i) {
            LineRecord l;
            l.start = {i % kSide, i / 4, static_cast<uint8_t>(i % 4)};
            l.end = {(i + 7) % kSide, i / 4 + 1, static_cast<uint8_t>(4 + i % 9)};
            graph->AddLine(false, l);
        }
        for (int32_t i = 0; i < 1000; ++i)
            graph->AddSpecial(false, SpecialRecord{{i, (i * 7) % kSide, static_cast<uint8_t>(i % 3)}, 1});
        edit.iSelBox = -1;
        edit.iSelX2 = edit.iSelY2 = kSide * 10;
    }
    ~Chart()
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        std::filesystem::remove_all(folder);
    }
    ChartView& view() { return ChartViews[kSlot]; }
};

void BM_CopyBlock1000(benchmark::State& state)
{
    Chart chart;
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyBlockToClipboard(*chart.graph, chart.view(), chart.edit));
}

void BM_PasteBlock1000(benchmark::State& state)
{
    Chart chart;
    CopyBlockToClipboard(*chart.graph, chart.view(), chart.edit);
    const int32_t lines = chart.graph->iCountLines(), specials = chart.graph->iCountSpecials();
    for (auto _ : state) {
        PasteFromClipboard(*chart.graph, chart.view(), 0.0f, 0.0f);
        state.PauseTiming();
        chart.graph->setiCountLines(lines);
        chart.graph->setiCountSpecials(specials);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CopyBlock1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBlock1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
