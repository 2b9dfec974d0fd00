#pragma once
// Shared set-up of the painting tests: a registered chart in engine slot 4, a colour key of
// distinct colours and glyphs, images of the chart surface, and the whole-area repaint the
// chart window composes from the engine's calls.
#include <QImage>

#include "FakePainterContext.h"
#include "engine/Engine.h"
#include "engine/EngineDrawing.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::test {

inline constexpr int32_t kSlot = 4;

// A key of twelve entries in clearly different colours, light and dark.
inline void FillKey(FakePainterContext& context)
{
    const Rgb colours[] = {MakeRgb(220, 40, 40), MakeRgb(30, 60, 160),  MakeRgb(250, 220, 60), MakeRgb(20, 120, 40),
                           MakeRgb(250, 150, 200), MakeRgb(60, 30, 20), MakeRgb(120, 200, 250), MakeRgb(0, 0, 0),
                           MakeRgb(255, 255, 255), MakeRgb(160, 80, 200), MakeRgb(250, 120, 20), -1};
    for (int i = 0; i < 12; ++i) {
        context.glyphs.push_back(i == 0 ? 110 : (i * 13) % 175);
        context.symbolColours.push_back(colours[i]);
    }
    context.lineColours = {MakeRgb(200, 0, 0), MakeRgb(0, 0, 200), MakeRgb(0, 140, 0), MakeRgb(120, 60, 0), -1};
}

inline void RegisterChart(const ChartView& view)
{
    int32_t slot = kSlot;
    pbRegister(slot, 99, view);
}

// The symbol layers of the registered chart as the window's full repaint puts them on, by
// display type.
inline void PaintSymbolLayers(Canvas& dc, const ChartView& view, const FakePainterContext& context)
{
    const auto glyphs = context.glyphTable();
    const auto flosses = context.flossTable();
    int32_t unused = 0;
    switch (view.iDisplayType) {
    case 0:
        if (view.iCellSize >= 10)
            pbDrawSymbols(kSlot, dc, view, glyphs.data(), flosses.data(), WholeViewArea());
        break;
    case 1:
        pbDrawSymbolsBlocks(kSlot, dc, view, 11, flosses.data(), WholeViewArea(), unused);
        if (view.iCellSize >= 10)
            pbDrawSymbols(kSlot, dc, view, glyphs.data(), flosses.data(), WholeViewArea());
        break;
    case 2: pbDrawSymbolsStitches(kSlot, dc, view, glyphs.data(), flosses.data(), WholeViewArea()); break;
    case 3: pbDrawSymbolsBlocks(kSlot, dc, view, 11, flosses.data(), WholeViewArea(), unused); break;
    default: break;
    }
}

// The chart surface as the window's full repaint composes it: fabric, grid, then the symbol
// layers by display type.
inline QImage FullRepaint(const ChartView& view, const FakePainterContext& context, int width, int height)
{
    QImage image = qt::MakeSurfaceImage(width, height);
    image.fill(qt::ToQColor(view.lFabricColor));
    qt::QtCanvas dc(image);
    pbDrawGridPart(dc, view, width, height, WholeViewArea());
    PaintSymbolLayers(dc, view, context);
    dc.end();
    return image;
}

} // namespace gmh::test
