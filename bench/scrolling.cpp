// Scrolling a chart window by one column and by one row: the kept picture moved and the
// uncovered strip painted. A full 1000 x 1000 chart of stitched cells of every shape with all
// 108 symbols, 1999 backstitch lines in the five line styles and 500 French knots, on a 1920 x
// 1080 chart surface at cell size 10; every symbol view (lines in the Styles view) and every
// other line view (symbols in the Color view); and every zoom level that can scroll (cell sizes
// 3 to 30) in each symbol view with styled lines. Target: under 4 ms a step. Each figure also
// stands against the clear of a surface of the same size (support/Floor.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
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
#include "platform/qt/QtCanvas.h"
#include "support/Floor.h"
#include "support/QtBenchMain.h"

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

// The floor: one clear of an image of the surface's size.
struct SurfaceClear {
    QImage image = qt::MakeSurfaceImage(kSurfaceWidth, kSurfaceHeight);
    qt::QtCanvas dc{image};
    void operator()()
    {
        dc.fillBox(0, 0, kSurfaceWidth, kSurfaceHeight, 0xF0FAFF);
        dc.end();
        benchmark::DoNotOptimize(image.constBits());
    }
};

void BM_ClearSurface(benchmark::State& state)
{
    SurfaceClear clear;
    for (auto _ : state)
        clear();
}
BENCHMARK(BM_ClearSurface)->Unit(benchmark::kMillisecond);

void Scroll(benchmark::State& state, bool horizontal)
{
    chartwindow::ChartWindow& w = *bench::TheProgram<Program>().window;
    ChartView& v = w.view();
    v.iZoom = static_cast<int32_t>(state.range(2));
    chartwindow::SetZoom(v);
    v.iSymbolView = static_cast<int32_t>(state.range(0));
    v.iLineView = static_cast<int32_t>(state.range(1));
    w.SetDisplayType();
    QScrollBar& bar = horizontal ? w.HScroll1() : w.VScroll1();
    bar.setValue(std::min(400, bar.maximum() / 2));
    w.GraphPaint();
    int step = 1;
    SurfaceClear clear;
    bench::MeasureAgainstFloor(
        state,
        [&] {
            bar.setValue(bar.value() + step);
            step = -step;
        },
        clear);
    state.SetLabel(std::to_string(w.Graph().width()) + "x" + std::to_string(w.Graph().height()) + " cell " +
                   std::to_string(v.iCellWidth));
}

void BM_ScrollOneColumn(benchmark::State& state) { Scroll(state, true); }
void BM_ScrollOneRow(benchmark::State& state) { Scroll(state, false); }

// Every symbol and line view at cell size 10, then every zoom level that scrolls.
void ScrollCases(benchmark::internal::Benchmark* b)
{
    for (int symbols = 0; symbols <= 4; ++symbols)
        b->Args({symbols, 0, 4});
    for (int lines = 1; lines <= 4; ++lines)
        b->Args({1, lines, 4});
    for (int zoom = 1; zoom <= 8; ++zoom)
        if (zoom != 4)
            for (int symbols = 0; symbols <= 3; ++symbols)
                b->Args({symbols, 0, zoom});
    b->ArgNames({"symbols", "lines", "zoom"});
}

BENCHMARK(BM_ScrollOneColumn)->Apply(ScrollCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneRow)->Apply(ScrollCases)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return gmh::bench::RunQtBenchmarks<Program>(argc, argv); }
