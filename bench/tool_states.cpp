// The tool-state update that runs at every mouse press on a chart: the whole built-in layout,
// one chart window in a real frame, the clipboard as the Qt clipboard keeps it (read when it
// changes, not on each call).
#include <benchmark/benchmark.h>

#include <memory>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowSlots.h"
#include "document/ViewRecords.h"
#include "frame/MainFrame.h"
#include "platform/Prompt.h"
#include "platform/qt/QtClipboard.h"
#include "support/QtBenchMain.h"

namespace {

using namespace gmh;

struct Program {
    Program()
    {
        frame = std::make_unique<frame::MainFrame>();
        frame->show();
        int32_t result = 0;
        chartwindow::NewChartWindow(result);
        window = chartwindow::ActiveChartWindow();
    }
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    qt::QtClipboard clipboard;
    ClipboardScope clipboardScope{clipboard};
    std::unique_ptr<frame::MainFrame> frame;
    chartwindow::ChartWindow* window = nullptr;
};

// Nothing changed since the last call: every state is read and none written.
void BM_UpdateToolStates(benchmark::State& state)
{
    chartwindow::UpdateToolStates();
    for (auto _ : state)
        chartwindow::UpdateToolStates();
}
BENCHMARK(BM_UpdateToolStates)->Unit(benchmark::kMicrosecond);

// A selection comes and goes between presses: Cut and Copy change each call.
void BM_UpdateToolStatesSelectionToggles(benchmark::State& state)
{
    EditState& edit = bench::TheProgram<Program>().window->edit();
    for (auto _ : state) {
        edit.iSelBox = edit.iSelBox == 0 ? -1 : 0;
        chartwindow::UpdateToolStates();
    }
    edit.iSelBox = 0;
}
BENCHMARK(BM_UpdateToolStatesSelectionToggles)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return gmh::bench::RunQtBenchmarks<Program>(argc, argv); }
