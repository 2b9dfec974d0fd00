// One mouse-move event of the drawing tools on a 1920 x 1080 chart surface at cell size 10, a
// 1000 x 1000 blackboard: a stroke entering a new cell (read, undo entry, erase and paint the
// cell) in each symbol view, a move that stays in the same cell part, the rubber band of a
// line, and a selection rectangle dragged across the surface. Target: well under one frame
// (16 ms) an event, so that a stroke keeps up with the pointer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"

namespace {

using namespace gmh;

constexpr int kSurfaceWidth = 1920;
constexpr int kSurfaceHeight = 1080;

struct Program {
    Program()
    {
        qt::RegisterSymbolFonts();
        chartwindow::iNewInstance = 0;
        chartwindow::iInstanceUsed[0] = -1;
        window = std::make_unique<chartwindow::ChartWindow>();
        window->resize(kSurfaceWidth + 40, kSurfaceHeight + 120);
        window->Load();
        ChartView& v = window->view();
        CColorKey& key = window->GMGraph().ColorKey();
        for (int i = 0; i < 20; ++i) {
            KeySymbol s;
            s.glyph = 10 + i;
            const int32_t e = key.AddSymbolKey(s);
            ColorKeyColor c;
            StringToFixedBytes(c.number, std::to_string(100 + i));
            c.red = static_cast<int16_t>(i * 12);
            c.green = 90;
            c.blue = static_cast<int16_t>(255 - i * 12);
            c.rgb = c.red + 256 * c.green + 65536 * c.blue;
            key.SetSymbolFloss(e, c);
        }
        key.AddLineKey(KeyLine{});
        v.iBlackboardWidth = v.iBlackboardHeight = 1000;
        pbInitSymbolArray(window->GMGraph().GraphHandle(), v);
        v.iZoom = 4; // cell size 10
        chartwindow::SetZoom(v);
        for (int i = 0; i < 3; ++i) {
            chartwindow::ChartSurface& s = window->Graph();
            window->resize(window->width() + kSurfaceWidth - s.width(), window->height() + kSurfaceHeight - s.height());
            window->FormResize();
        }
        v.iActiveEntry = 3;
        window->GraphPaint();
    }
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope barsScope{bars};
    std::unique_ptr<chartwindow::ChartWindow> window;
};

Program* theProgram = nullptr;

// Each event enters the next cell of a row (and the next row at the end of one).
void BM_StrokeEntersACell(benchmark::State& state)
{
    chartwindow::ChartWindow& w = *theProgram->window;
    ChartView& v = w.view();
    v.iSymbolMode = -1;
    v.iTool = static_cast<int32_t>(state.range(1));
    v.iSymbolView = static_cast<int32_t>(state.range(0));
    w.SetDisplayType();
    w.GraphPaint();
    chartwindow::iMouseDown = -1;
    chartwindow::LastCellPoint.column = -1;
    int column = 0, row = 0;
    for (auto _ : state) {
        w.Graph_MouseMove(1, 0, static_cast<float>(column * 10 + 2), static_cast<float>(row * 10 + 2));
        if (++column == 190) {
            column = 0;
            row = (row + 1) % 100;
        }
    }
    chartwindow::iMouseDown = 0;
}

// Moves that stay in the cell part already painted.
void BM_MoveWithinTheSameCell(benchmark::State& state)
{
    chartwindow::ChartWindow& w = *theProgram->window;
    w.view().iSymbolMode = -1;
    w.view().iTool = 0;
    chartwindow::iMouseDown = -1;
    w.Graph_MouseMove(1, 0, 502, 502);
    float x = 502;
    for (auto _ : state) {
        x = x == 502 ? 507 : 502;
        w.Graph_MouseMove(1, 0, x, 505);
    }
    chartwindow::iMouseDown = 0;
}

void BM_RubberBand(benchmark::State& state)
{
    chartwindow::ChartWindow& w = *theProgram->window;
    w.view().iSymbolMode = 0;
    w.view().iTool = 6;
    w.Graph_MouseDown(1, 0, 100, 100);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % 1700;
        w.Graph_MouseMove(1, 0, static_cast<float>(150 + step), static_cast<float>(900 - step / 2));
    }
    w.Graph_MouseMove(1, 0, 100, 100);
    w.Graph_MouseUp(1, 0, 100, 100); // no length: nothing added
}

void BM_SelectionDrag(benchmark::State& state)
{
    chartwindow::ChartWindow& w = *theProgram->window;
    w.view().iSymbolMode = -1;
    controls::FrameTool("ToolSelect")->setToolState(1);
    w.Graph_MouseDown(1, 0, 40, 40);
    int step = 0;
    for (auto _ : state) {
        step = (step + 13) % 1800;
        w.Graph_MouseMove(1, 0, static_cast<float>(60 + step), static_cast<float>(60 + step / 2));
    }
    w.Graph_MouseUp(1, 0, 60, 60);
    controls::FrameTool("ToolSelect")->setToolState(0);
}

BENCHMARK(BM_StrokeEntersACell)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({1, 3})->Args({2, 4})
    ->ArgNames({"symbols", "tool"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWithinTheSameCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionDrag)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.path() + "/config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.path() + "/data"), 1);
    QApplication app(argc, argv);
    Program program;
    theProgram = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
