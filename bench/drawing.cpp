// One full repaint of a 1920 x 1080 chart surface, composed as the chart window composes it:
// fabric, grid, the symbol layers of the display type, 1999 backstitch lines in the Styles view
// and 500 French knots. Every zoom level (cell size) and display type; the chart is full of
// stitched cells of every shape and all 108 symbols. The clear of the same surface is measured
// in the same run, on its own and as the floor each figure stands against (support/Floor.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>
#include <random>
#include <vector>

#include "chartwindow/LinePainter.h"
#include "chartwindow/PainterContext.h"
#include "chartwindow/SpecialPainter.h"
#include "engine/Engine.h"
#include "engine/EngineDrawing.h"
#include "platform/qt/QtCanvas.h"
#include "support/Floor.h"
#include "support/QtBenchMain.h"

namespace {

using namespace gmh;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSlot = 0;
constexpr int kLines = 1999;
constexpr int kKnots = 500;
constexpr std::array<int, 9> kCellSizes = {1, 3, 5, 7, 10, 15, 20, 25, 30};
constexpr std::array<int, 5> kLineCodes = {0, 3, 7, 12, 16};

// Serves as both the test data and the context the painters query. The constructor fills the
// arrays and the engine's slot; the benchmarks then replace only `view` before each measurement.
class Chart : public chartwindow::PainterContext {
public:
    Chart()
    {
        // The fixed seed gives the same chart in every run, so figures can be compared. All the
        // random data comes from this one sequence: an extra draw anywhere changes everything
        // generated after it.
        std::mt19937 rng(7);
        for (int i = 0; i < 108; ++i) {
            // 37 and 175 share no factor, so the 108 entries get 108 different glyphs: entry 4
            // gets 148, entry 5 gets 185 % 175 = 10.
            glyphs[i] = (i * 37) % 175;
            ColorKeyColor& f = flosses[i];
            f.red = static_cast<int32_t>(rng() % 256);
            f.green = static_cast<int32_t>(rng() % 256);
            f.blue = static_cast<int32_t>(rng() % 256);
            f.rgb = MakeRgb(f.red, f.green, f.blue);
        }
        for (int i = 0; i < 5; ++i)
            lineFlosses[i] = flosses[i * 7];
        ChartView v{};
        v.iBlackboardWidth = v.iBlackboardHeight = 1000;
        int32_t slot = kSlot;
        pbRegister(slot, kLines, v);
        for (int r = 0; r < 1000; ++r) {
            for (int c = 0; c < 1000; ++c) {
                SymbolCell cell;
                // Shapes run from 1 to 7, leaving out 0, so that no cell is empty. Only the parts
                // the shape uses are filled, with symbols counted from 1 to 108.
                cell.shape = static_cast<uint8_t>(1 + rng() % 7);
                for (int p = 0; p < SymbolCell::partsOfShape(cell.shape); ++p)
                    cell.part[p] = static_cast<uint8_t>(1 + rng() % 108);
                pbSetSymbolArray(kSlot, c, r, cell);
            }
        }
        // Lines and knots where every zoom level shows them: the first 64 x 36 cells.
        for (int i = 0; i < kLines; ++i) {
            LineRecord l;
            // Starts stay below column 60 and row 32 and ends lie at most 4 further, so the
            // furthest end is column 63, row 35. That is inside the 64 x 36 cells that a 1920 x
            // 1080 surface shows at the largest cell size, 30.
            l.start = {static_cast<int32_t>(rng() % 60), static_cast<int32_t>(rng() % 32), static_cast<uint8_t>(rng() % 4)};
            l.end = {l.start.column + static_cast<int32_t>(rng() % 5), l.start.row + static_cast<int32_t>(rng() % 5),
                     static_cast<uint8_t>(rng() % 4)};
            l.keyLine = static_cast<int32_t>(rng() % 5);
            pbSetLineArray(kSlot, i, l);
        }
        for (int i = 0; i < kKnots; ++i) {
            SpecialRecord s;
            s.position = {static_cast<int32_t>(rng() % 64), static_cast<int32_t>(rng() % 36), static_cast<uint8_t>(rng() % 3)};
            s.symbol = static_cast<uint8_t>(1 + rng() % 108);
            knots.push_back(s);
        }
        // Installed last, once the data the painters ask for is in place. The context is this
        // object's own address, so the chart must stay where it is while anything is painted.
        chartwindow::InstallPainterContext(this);
    }

    int32_t graphHandle() const override { return kSlot; }
    // Entries outside 0 to 107 give glyph 0, and the empty colour below, rather than a read past
    // the arrays.
    int32_t chartSymbol(int32_t e) const override { return e >= 0 && e < 108 ? glyphs[e] : 0; }
    ColorKeyColor symbolFloss(int32_t e) const override { return e >= 0 && e < 108 ? flosses[e] : ColorKeyColor::empty(); }
    chartwindow::LineStyleEntry keyLine(int32_t e) const override
    {
        // The remainder keeps the index inside the five codes whatever entry is asked for; both
        // factors stay at 1.
        return {kLineCodes[static_cast<size_t>(e) % 5], 1.0f, 1.0f};
    }
    // The index of the last knot, 499, not the number of knots. special() does not check its
    // index, so callers must stay within this bound.
    int32_t countSpecials() const override { return kKnots - 1; }
    SpecialRecord special(int32_t i) const override { return knots[static_cast<size_t>(i)]; }
    const ChartView* activeView() const override { return &view; }
    CanvasSize graphSize() const override { return {kWidth, kHeight}; }
    chartwindow::SpecialsView specialsView() const override { return chartwindow::kSpecialsColor; }

    std::array<int32_t, 108> glyphs{};
    std::array<ColorKeyColor, 108> flosses{};
    std::array<ColorKeyColor, 5> lineFlosses{};
    std::vector<SpecialRecord> knots;
    ChartView view{};
};

Chart& TheChart() { return bench::TheProgram<Chart>(); }

ChartView ViewFor(int cellSize, int symbolView)
{
    ChartView v{};
    v.fAspect = 1.0f;
    v.iBlackboardWidth = v.iBlackboardHeight = 1000;
    v.iCellSize = v.iCellWidth = v.iCellHeight = cellSize;
    // Halving rounds down, 15 to 7, and the lower limit of 1 keeps a one-pixel cell from getting a
    // half of 0.
    v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = std::max(1, cellSize / 2);
    v.iSymbolView = symbolView;
    // The display type the window derives from the view and the cell size.
    v.iDisplayType = symbolView;
    // Small cells fall back to plain blocks, type 3: views 0 and 1 below 10 pixels, view 2 only at
    // 1 pixel. Cell size 7 in view 1 thus becomes type 3, but in view 2 stays type 2.
    if ((cellSize < 10 && symbolView <= 1) || (cellSize < 2 && symbolView == 2))
        v.iDisplayType = 3;
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.lGridColor = 0xC0C0C0;
    v.lFabricColor = 0xF0FAFF;
    v.lSpareColor = 0xFF0000;
    v.iLineWidth = 3;
    v.iSpecialView = 2;
    // Rounded up so that a partly visible column counts: at cell size 7, 274 columns cover 1918
    // pixels and the 275th fills the rest. At size 1 the chart's 1000 columns are the limit.
    v.iVisibleCols = std::min(1000, (kWidth + cellSize - 1) / cellSize);
    v.iVisibleRows = std::min(1000, (kHeight + cellSize - 1) / cellSize);
    return v;
}

// One bit per layer, so they can be combined. BM_Layer makes its bit by shifting 1 by the layer
// argument, so the order here must match its list of names.
enum Layers : unsigned { kGridLayer = 1, kCellLayer = 2, kLineLayer = 4, kKnotLayer = 8, kAllLayers = 15 };

// The floor: the clear that begins every repaint, alone.
void Clear(qt::QtCanvas& dc, QImage& image, const ChartView& view)
{
    dc.fillBox(0, 0, kWidth, kHeight, view.lFabricColor);
    // Repaint() ends the same way, so this call's cost is part of the floor too.
    dc.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_ClearSurface(benchmark::State& state)
{
    // Clear() takes only the fabric colour from the view, so the cell size and view chosen here do
    // not affect the figure.
    const ChartView view = ViewFor(10, 1);
    QImage image = qt::MakeSurfaceImage(kWidth, kHeight);
    qt::QtCanvas dc(image);
    for (auto _ : state)
        Clear(dc, image, view);
}
BENCHMARK(BM_ClearSurface)->Unit(benchmark::kMillisecond);

// The window keeps one canvas on its back buffer from paint to paint.
void Repaint(qt::QtCanvas& dc, const ChartView& view, Chart& chart, unsigned layers = kAllLayers)
{
    // The clear runs whatever layers are asked for, so a single layer's time includes it, as the
    // floor does.
    dc.fillBox(0, 0, kWidth, kHeight, view.lFabricColor);
    if (layers & kGridLayer)
        pbDrawGridPart(dc, view, kWidth, kHeight, WholeViewArea());
    const DrawArea all = WholeViewArea();
    int32_t unused = 0;
    // Without the cell layer the switch gets -1 and draws no cells. Display type 4 also ends in
    // the default branch.
    switch ((layers & kCellLayer) ? view.iDisplayType : -1) {
    case 0:
        if (view.iCellSize >= 10)
            pbDrawSymbols(kSlot, dc, view, chart.glyphs.data(), chart.flosses.data(), all);
        break;
    case 1:
        // Blocks go down first, so that the symbols are drawn over them.
        pbDrawSymbolsBlocks(kSlot, dc, view, 107, chart.flosses.data(), all, unused);
        if (view.iCellSize >= 10)
            pbDrawSymbols(kSlot, dc, view, chart.glyphs.data(), chart.flosses.data(), all);
        break;
    case 2: pbDrawSymbolsStitches(kSlot, dc, view, chart.glyphs.data(), chart.flosses.data(), all); break;
    case 3: pbDrawSymbolsBlocks(kSlot, dc, view, 107, chart.flosses.data(), all, unused); break;
    default: break;
    }
    if ((layers & kLineLayer) && view.iCellSize >= 3) {
        for (int i = 0; i < kLines; ++i) {
            LineRecord l;
            pbGetLineArray(kSlot, i, l);
            // The record's keyLine is an index into the key here and is replaced by the style code
            // before drawing, so the entry has to be looked up first. Index 2, for example,
            // becomes style 7. Only the local record changes.
            const chartwindow::LineStyleEntry entry = chart.keyLine(l.keyLine);
            chartwindow::LineDrawParams p;
            p.fSizeFactor = entry.sizeFactor;
            p.fWidthFactor = entry.widthFactor;
            p.lClipRight = kWidth + 2;
            p.lClipBottom = kHeight + 2;
            p.iStyleCell = p.iAnchorCellWidth = view.iCellWidth;
            p.iAnchorCellHeight = view.iCellHeight;
            l.keyLine = entry.style;
            chartwindow::DrawStyledLine(dc, l, p);
        }
    }
    if (layers & kKnotLayer) {
        // The inner block ends the picture's lifetime before dc.end() is called on the canvas it
        // was made from.
        Picture picture(dc);
        chartwindow::DrawSpecials(picture, all, view);
    }
    dc.end();
}

// One layer alone: grid, cells (in the view's display type), styled lines, knots.
void BM_Layer(benchmark::State& state)
{
    Chart& chart = TheChart();
    // The argument is a position in kCellSizes, not a size: 1, 4 and 8 mean cells of 3, 10 and 30
    // pixels.
    const int cellSize = kCellSizes[static_cast<size_t>(state.range(0))];
    // The view has to be stored in the chart, not just passed along, because activeView() hands
    // the painters this member.
    chart.view = ViewFor(cellSize, static_cast<int>(state.range(2)));
    QImage image = qt::MakeSurfaceImage(kWidth, kHeight);
    qt::QtCanvas dc(image);
    const unsigned layer = 1u << state.range(1);
    bench::MeasureAgainstFloor(
        state,
        [&] {
            Repaint(dc, chart.view, chart, layer);
            benchmark::DoNotOptimize(image.constBits());
        },
        [&] { Clear(dc, image, chart.view); });
    const char* names[] = {"grid", "cells", "lines", "knots"};
    state.SetLabel(std::string(names[state.range(1)]) + " cell " + std::to_string(cellSize));
}
// Twelve runs, all in view 2, which keeps display type 2 at these three sizes.
BENCHMARK(BM_Layer)
    ->ArgsProduct({{1, 4, 8}, {0, 1, 2, 3}, {2}})
    ->ArgNames({"zoom", "layer", "view"})
    ->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state)
{
    Chart& chart = TheChart();
    const int cellSize = kCellSizes[static_cast<size_t>(state.range(0))];
    chart.view = ViewFor(cellSize, static_cast<int>(state.range(1)));
    QImage image = qt::MakeSurfaceImage(kWidth, kHeight);
    qt::QtCanvas dc(image);
    bench::MeasureAgainstFloor(
        state,
        [&] {
            Repaint(dc, chart.view, chart);
            benchmark::DoNotOptimize(image.constBits());
        },
        [&] { Clear(dc, image, chart.view); });
    // The label gives the derived display type, which can differ from the view argument: view 0 at
    // cell size 3 is labelled display 3.
    state.SetLabel("cell " + std::to_string(cellSize) + " display " + std::to_string(chart.view.iDisplayType));
}
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4}})
    ->ArgNames({"zoom", "view"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return gmh::bench::RunQtBenchmarks<Chart>(argc, argv); }
