// Painting the chart window: every layer composed on the hidden twin, then one block copy to
// the visible surface, then the selection box and the paste preview on the visible surface.
#include <algorithm>
#include <array>

#include "chartwindow/PastePreview.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SpecialPainter.h"
#include "chartwindow/WindowGlobals.h"
#include "document/ZoomGeometry.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "engine/EngineDrawing.h"
#include "platform/BasicNumerics.h"
#include "platform/BusyPointer.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {

namespace {

constexpr int kKeySymbols = 108;
constexpr int kKeyLines = 5;

} // namespace

void ChartWindow::DrawGrid()
{
    ChartView& v = view();
    VisibleCellCount(v, graphSurface_->scaleWidth(), graphSurface_->scaleHeight());
    GridPart part;
    part.first.column = -1;
    part.second.column = v.iVisibleCols;
    part.second.row = v.iVisibleRows;
    DrawGridPart(part);
}

void ChartWindow::DrawGridPart(const DrawArea& part)
{
    ChartView& v = view();
    const int32_t w = graphSurface_->scaleWidth();
    const int32_t h = graphSurface_->scaleHeight();
    VisibleCellCount(v, w, h);
    ChartView copy = v;
    const ChartHeader& header = ChartHeaders[static_cast<size_t>(iInstance)];
    if (header.iLibraryKind == 1) {
        copy.iCountEveryCols = header.iGlyphWidth;
        copy.iCountEveryRows = header.iGlyphHeight;
        copy.lCountColor = 0xFF0000;
    }
    pbDrawGridPart(graphSurface_->back(), copy, w, h, part);
    DrawPatternOutlines();
}

void ChartWindow::DrawPatternOutlines()
{
    if (ChartHeaders[static_cast<size_t>(iInstance)].iLibraryKind != 2 || !ActiveGraph)
        return;
    const ChartView& v = view();
    Picture& back = graphSurface_->backPicture();
    back.foreColor = kRed;
    for (int32_t i = 0; i <= ActiveGraph->iCountPatterns(); ++i) {
        const PatternRecord p = ActiveGraph->GetPattern(i);
        const int x1 = (p.left - v.iFirstCol) * v.iCellWidth;
        const int y1 = (p.top - v.iFirstRow) * v.iCellHeight;
        const int x2 = (p.right - v.iFirstCol) * v.iCellWidth;
        const int y2 = (p.bottom - v.iFirstRow) * v.iCellHeight;
        back.line(x1, y1, x1, y2);
        back.line(x1, y2, x2, y2);
        back.line(x2, y2, x2, y1);
        back.line(x2, y1, x1, y1);
    }
}

// The layers over the grid, for the cells of the area: symbols, lines, special stitches and the
// labels of library charts. The whole paint and the scroll's strip paint share them, so a strip
// looks exactly as the same place after a whole paint; `near` (the strip) only spares the
// styled lines' marks that cannot reach it.
void ChartWindow::PaintLayers(const DrawArea& area, const ClipRect* near)
{
    CGMGraph& g = *graph_;
    const ChartView& v = view();
    Canvas& d = graphSurface_->back();
    const CColorKey& key = g.ColorKey();
    const int32_t h = g.GraphHandle();

    if (key.NoOfSymbols() >= 0) {
        std::array<int32_t, kKeySymbols> symbols{};
        std::array<ColorKeyColor, kKeySymbols> recs;
        for (int i = 0; i < kKeySymbols; ++i) {
            symbols[static_cast<size_t>(i)] = key.ChartSymbol(i);
            recs[static_cast<size_t>(i)] = key.GetSymbolFloss(i);
        }
        int32_t unused = 0;
        switch (v.iDisplayType) {
        case 0:
            if (v.iCellSize >= 10)
                pbDrawSymbols(h, d, v, symbols.data(), recs.data(), area);
            break;
        case 1:
            pbDrawSymbolsBlocks(h, d, v, key.NoOfSymbols(), recs.data(), area, unused);
            if (v.iCellSize >= 10)
                pbDrawSymbols(h, d, v, symbols.data(), recs.data(), area);
            break;
        case 2: pbDrawSymbolsStitches(h, d, v, symbols.data(), recs.data(), area); break;
        case 3: pbDrawSymbolsBlocks(h, d, v, key.NoOfSymbols(), recs.data(), area, unused); break;
        default: break;
        }
    }

    if (g.iCountLines() >= 0 && !controls::FrameToolPressed("ToolLinesOff") && v.iCellSize >= 3) {
        if (v.iLineView == 0) {
            for (int32_t i = 0; i <= g.iCountLines(); ++i) {
                LineRecord line;
                pbGetLineArray(h, i, line);
                const KeyLine style = key.GetKeyLine(line.keyLine);
                LineDrawParams params;
                params.fSizeFactor = style.factor1;
                params.fWidthFactor = style.factor2;
                params.fPenFactor = 0.4f;
                params.lClipRight = graphSurface_->scaleWidth() + 2;
                params.lClipBottom = graphSurface_->scaleHeight() + 2;
                params.iStyleCell = v.iCellWidth;
                params.iAnchorCellWidth = v.iCellWidth;
                params.iAnchorCellHeight = v.iCellHeight;
                LineRecord copy = line;
                copy.keyLine = style.style;
                copy.start.column -= v.iFirstCol;
                copy.start.row -= v.iFirstRow;
                copy.end.column -= v.iFirstCol;
                copy.end.row -= v.iFirstRow;
                DrawStyledLineNear(d, copy, params, near);
            }
        } else {
            std::array<ColorKeyColor, kKeyLines> lineRecs;
            for (int32_t i = 0; i <= key.NoOfLines() && i < kKeyLines; ++i)
                lineRecs[static_cast<size_t>(i)] = key.GetLineFloss(i);
            int32_t n = g.iCountLines();
            pbDrawLines(h, d, n, v, lineRecs.data(), area);
        }
    }

    if (!controls::FrameToolPressed("ToolSpecialsOff"))
        DrawSpecials(graphSurface_->backPicture(), area, v);
    const int32_t kind = ChartHeaders[static_cast<size_t>(iInstance)].iLibraryKind;
    if (kind == 1)
        DrawLabelText(iInstance, graphSurface_->backPicture(), area, v);
    else if (kind == 2)
        DrawPatternNames(iInstance, graphSurface_->backPicture(), area, v);
}

void ChartWindow::ResetBackPicture(Rgb fabric)
{
    // The label painters leave the picture in exclusive-or: a paint that began in it would
    // blend the fabric with the last picture instead of covering it.
    Picture& back = graphSurface_->backPicture();
    back.drawMode = kDrawModeCopyPen;
    back.backColor = fabric;
    back.dc().setRasterMode(RasterMode::CopyPen);
    back.dc().setBackgroundMode(BackgroundMode::Transparent);
}

void ChartWindow::DrawSelectionBox()
{
    const EditState& e = edit();
    Canvas& g = graphSurface_->visible();
    {
        CanvasStateGuard guard(g);
        g.setRasterMode(RasterMode::XorPen);
        g.setPen(kLightGrey, iSelBoxWidth, PenStyle::Dot);
        g.setNullBrush();
        g.drawRectangle(e.iSelX1, e.iSelY1, e.iSelX2, e.iSelY2);
    }
    graphSurface_->update();
}

void ChartWindow::RepaintCells(int32_t c1, int32_t r1, int32_t c2, int32_t r2)
{
    if (iSuspendGraphPaint || iClosing != 0 || !graph_ || iInstance < 0 || !registered_)
        return;
    const ChartView& v = view();
    const int64_t cw = std::max(1, v.iCellWidth), ch = std::max(1, v.iCellHeight);
    const int64_t w = graphSurface_->scaleWidth(), h = graphSurface_->scaleHeight();
    // One cell around the changed ones: a stitch's strokes, a knot and a count line reach past
    // their own cell. Right and bottom edges excluded, like the strip of a scroll.
    const ClipRect part{static_cast<int32_t>(std::clamp<int64_t>((int64_t{std::min(c1, c2)} - 1) * cw, 0, w + 2)),
                        static_cast<int32_t>(std::clamp<int64_t>((int64_t{std::min(r1, r2)} - 1) * ch, 0, h + 2)),
                        static_cast<int32_t>(std::clamp<int64_t>((int64_t{std::max(c1, c2)} + 2) * cw + 2, 0, w + 2)),
                        static_cast<int32_t>(std::clamp<int64_t>((int64_t{std::max(r1, r2)} + 2) * ch + 2, 0, h + 2))};
    if (part.left >= part.right || part.top >= part.bottom)
        return;
    SetActiveGraph(graph_.get());
    PaintBand(part);
    // The exclusive-or marks (selection box, paste preview, a line's band) come off the
    // visible picture before it takes the part and go on again after, so that they stay whole.
    const bool box = edit().iSelBox != 0;
    const bool preview = edit().iPastePending != 0 || edit().iPatternPending != 0;
    const bool band = LineBandShown();
    if (box)
        DrawSelectionBox();
    if (preview)
        ShowPastePreview(0);
    if (band)
        DrawRubberBandLine();
    graphSurface_->scrollVisible(0, 0, part.left, part.top, part.right, part.bottom);
    if (band)
        DrawRubberBandLine();
    if (preview)
        ShowPastePreview(1);
    if (box)
        DrawSelectionBox();
}

void ChartWindow::GraphPaint()
{
    if (iSuspendGraphPaint || iClosing != 0 || !graph_ || iInstance < 0 || !registered_)
        return;
    CGMGraph& g = *graph_;
    SetActiveGraph(&g);
    BusyPointerScope pointer(ShownBy<ChartHooks>(*this));
    try {
        ChartView& v = view();
        Canvas& d = graphSurface_->back();
        const int32_t fabric = v.lFabricColor < 0 ? 0xFFFFFF : v.lFabricColor;
        ResetBackPicture(fabric);
        d.fillBox(0, 0, graphSurface_->scaleWidth() + 1, graphSurface_->scaleHeight() + 1, fabric);
        DrawGrid();
        PaintLayers(WholeViewArea(), nullptr);
        // The whole paint also draws the chart's lines onto the open silhouette, as the
        // silhouette draws them itself (whatever the surface's line view and cell size), so
        // that it shows the lines as a fresh silhouette would.
        if (g.iCountLines() >= 0)
            DrawSilhouetteLines();

        graphSurface_->copyBackToVisible(graphSurface_->scaleWidth() + 2, graphSurface_->scaleHeight() + 2);

        if (edit().iSelBox != 0)
            DrawSelectionBox();
        // The band of a line in progress goes on again, so that the next exclusive-or draw of
        // it (the pointer moving, the next click, Esc, a command) takes it off.
        if (LineBandShown())
            DrawRubberBandLine();
        // The repaint took any exclusive-or preview off.
        if (edit().iPastePending != 0 || edit().iPatternPending != 0)
            ShowPastePreview(1);
    } catch (const RuntimeError& e) {
        CurrentPrompt().message("Unexpected error encountered:" + NumberText(int64_t{e.number()}) +
                                "; Save your work if possible");
    }
}

} // namespace gmh::chartwindow
