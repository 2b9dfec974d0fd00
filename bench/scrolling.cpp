// Scrolling a chart window by one column and by one row: the kept picture moved and the
// uncovered strip painted. A full 1000 x 1000 chart of stitched cells of every shape with all
// 108 symbols, 1999 backstitch lines in the five line styles and 500 French knots, on a 1920 x
// 1080 chart surface at cell size 10; every symbol view (lines in the Styles view) and every
// other line view (symbols in the Color view). Target: under 10 ms a step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <random>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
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
constexpr int32_t kChartSize = 1000;

void FillChart(CGMGraph& g, ChartView& v)
{
    std::mt19937 rng(11);
    CColorKey& key = g.ColorKey();
    key.DeleteColorKey();
    for (int i = 0; i < 108; ++i) {
        KeySymbol s;
        s.glyph = (i * 37) % 175;
        const int32_t e = key.AddSymbolKey(s);
        ColorKeyColor c;
        StringToFixedBytes(c.number, std::to_string(100 + i));
        c.red = static_cast<int16_t>(rng() % 256);
        c.green = static_cast<int16_t>(rng() % 256);
        c.blue = static_cast<int16_t>(rng() % 256);
        c.rgb = c.red + 256 * c.green + 65536 * c.blue;
        key.SetSymbolFloss(e, c);
    }
    for (int i = 0; i < 5; ++i) {
        KeyLine l;
        l.style = (i * 4) % 18;
        key.AddLineKey(l);
    }
    v.iBlackboardWidth = v.iBlackboardHeight = kChartSize;
    pbInitSymbolArray(g.GraphHandle(), v);
    for (int32_t c = 0; c < kChartSize; ++c)
        for (int32_t r = 0; r < kChartSize; ++r) {
            SymbolCell cell;
            cell.shape = static_cast<uint8_t>(1 + rng() % 7);
            const int parts = cell.shape == 1 ? 1 : (cell.shape == 4 || cell.shape == 7) ? 4 : 2;
            for (int p = 0; p < parts; ++p)
                cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>(1 + rng() % 108);
            pbSetSymbolArray(g.GraphHandle(), c, r, cell);
        }
    for (int i = 0; i < 1999; ++i) {
        LineRecord line;
        const int32_t c = static_cast<int32_t>(rng() % kChartSize), r = static_cast<int32_t>(rng() % kChartSize);
        line.start = {c, r, static_cast<uint8_t>(rng() % 13)};
        line.end = {std::min(kChartSize - 1, c + static_cast<int32_t>(rng() % 40)),
                    std::min(kChartSize - 1, r + static_cast<int32_t>(rng() % 40)), 0};
        line.keyLine = i % 5;
        g.AddLine(false, line);
    }
    for (int i = 0; i < 500; ++i) {
        SpecialRecord knot;
        knot.position = {static_cast<int32_t>(rng() % kChartSize), static_cast<int32_t>(rng() % kChartSize), 3};
        knot.symbol = static_cast<uint8_t>(1 + rng() % 108);
        g.AddSpecial(false, knot);
    }
}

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
        FillChart(window->GMGraph(), v);
        v.iZoom = 4; // cell size 10
        chartwindow::SetZoom(v);
        // The surface to exactly 1920 x 1080.
        for (int i = 0; i < 3; ++i) {
            chartwindow::ChartSurface& s = window->Graph();
            window->resize(window->width() + kSurfaceWidth - s.width(), window->height() + kSurfaceHeight - s.height());
            window->FormResize();
        }
    }
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    std::unique_ptr<chartwindow::ChartWindow> window;
};

Program* theProgram = nullptr;

void Scroll(benchmark::State& state, bool horizontal)
{
    chartwindow::ChartWindow& w = *theProgram->window;
    ChartView& v = w.view();
    v.iSymbolView = static_cast<int32_t>(state.range(0));
    v.iLineView = static_cast<int32_t>(state.range(1));
    w.SetDisplayType();
    QScrollBar& bar = horizontal ? w.HScroll1() : w.VScroll1();
    bar.setValue(400);
    w.GraphPaint();
    int step = 1;
    for (auto _ : state) {
        bar.setValue(bar.value() + step);
        step = -step;
    }
    state.SetLabel(std::to_string(w.Graph().width()) + "x" + std::to_string(w.Graph().height()) + " cell " +
                   std::to_string(v.iCellWidth));
}

void BM_ScrollOneColumn(benchmark::State& state) { Scroll(state, true); }
void BM_ScrollOneRow(benchmark::State& state) { Scroll(state, false); }

BENCHMARK(BM_ScrollOneColumn)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({4, 0})
    ->Args({1, 1})->Args({1, 2})->Args({1, 3})->Args({1, 4})
    ->ArgNames({"symbols", "lines"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneRow)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({4, 0})
    ->Args({1, 1})->Args({1, 2})->Args({1, 3})->Args({1, 4})
    ->ArgNames({"symbols", "lines"})
    ->Unit(benchmark::kMillisecond);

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
