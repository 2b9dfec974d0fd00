/*
 * Paints the active chart at one pixel a cell into the silhouette window. PrepareSilhouetteView
 * copies the active window's view into the shared SilhouetteView and shrinks its geometry; the
 * painters take their geometry from that record, so it has to run before DrawSilhouette whenever
 * the chart or board has changed. A full draw makes a new picture and paints cells, then lines,
 * then the frame, while the single-cell and lines-only draws work on the existing picture between
 * taking the frame off and putting it back.
 */
#include "chartwindow/SilhouetteDrawing.h"

#include <QPointer>
#include <QWidget>
#include <array>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/SpecialPainter.h"
#include "chartwindow/WindowGlobals.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "engine/EngineDrawing.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::chartwindow {

ChartView SilhouetteView{};

namespace {

constexpr int kKeySymbols = 108;
constexpr int kKeyLines = 5;

QPointer<QWidget> lockedWindow;

void PaintLines(Picture& picture, CGMGraph& graph)
{
    // The count is the highest index, not the number: -1 means no lines, and the loop below runs
    // up to and including it.
    if (graph.iCountLines() < 0)
        return;
    const CColorKey& key = graph.ColorKey();
    // The engine paints no Styles view: there each line goes on plain, as the chart window's
    // own line painter puts it on the silhouette.
    if (SilhouetteView.iLineView == 0) {
        for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
            LineRecord line;
            pbGetLineArray(graph.GraphHandle(), i, line);
            const KeyLine style = key.GetKeyLine(line.keyLine);
            DrawLineOnSilhouette(picture, line, style.factor1, style.factor2);
        }
        return;
    }
    DrawArea area = WholeViewArea();
    std::array<ColorKeyColor, kKeyLines> flosses;
    // Stops at the key's last line or at the fifth slot, whichever comes first, so a longer key
    // cannot write past the array.
    for (int i = 0; i <= key.NoOfLines() && i < kKeyLines; ++i)
        flosses[static_cast<size_t>(i)] = key.GetLineFloss(i);
    int32_t lines = graph.iCountLines();
    pbDrawLines(graph.GraphHandle(), picture.dc(), lines, SilhouetteView, flosses.data(), area);
}

// The cells of the area as colour blocks of one pixel each.
void PaintCells(Canvas& dc, CGMGraph& graph, const DrawArea& area)
{
    const CColorKey& key = graph.ColorKey();
    if (key.NoOfSymbols() < 0)
        return;
    std::array<ColorKeyColor, kKeySymbols> flosses;
    // All 108 entries are fetched, however few the key uses, so no entry handed to the engine is
    // left unfilled.
    for (int i = 0; i < kKeySymbols; ++i)
        flosses[static_cast<size_t>(i)] = key.GetSymbolFloss(i);
    int32_t unused = 0;
    pbDrawSymbolsBlocks(graph.GraphHandle(), dc, SilhouetteView, key.NoOfSymbols(), flosses.data(), area, unused);
}

void PaintChart(SilhouetteWindow& silhouette, const ChartWindow& window, CGMGraph& graph)
{
    DrawArea area = WholeViewArea();
    int32_t width = SilhouetteView.iBlackboardWidth;
    int32_t height = SilhouetteView.iBlackboardHeight;
    // Has to precede SetSilhouetteSize, which fills the new picture with the old one's background
    // colour. A negative fabric colour means white; otherwise only the low 24 bits count.
    silhouette.SilhouettehDC().backColor = window.view().lFabricColor < 0 ? kWhite : (window.view().lFabricColor & 0xFFFFFF);
    silhouette.SetSilhouetteSize(width, height);
    // A new size is a new picture: take it only now.
    Picture& picture = silhouette.SilhouettehDC();
    Canvas& dc = picture.dc();
    // Lines go over the cells, and the frame comes last because exclusive-or has to act on the
    // finished pixels to be removable later.
    PaintCells(dc, graph, area);
    PaintLines(picture, graph);
    DrawSpecials(picture, area, SilhouetteView);
    silhouette.SetRectangle();
}

} // namespace

void PrepareSilhouetteView()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || w->iInstance < 0)
        return;
    // The copy also brings line view, fabric colour and board size; only the geometry is replaced
    // below. Half cells are set to 1 too, where halving a 1 pixel cell in whole numbers would give
    // 0.
    SilhouetteView = w->view();
    ChartView& v = SilhouetteView;
    v.iFirstCol = v.iFirstRow = 0;
    v.iVisibleCols = v.iBlackboardWidth;
    v.iVisibleRows = v.iBlackboardHeight;
    v.iCellSize = v.iCellWidth = v.iCellHeight = 1;
    v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 1;
    v.iLineWidth = 1;
}

void DrawSilhouette()
{
    SilhouetteWindow* silhouette = Silhouette();
    if (iSilhouetteShown == 0 || !silhouette)
        return;
    ChartWindow* w = ActiveChartWindow();
    if (!w || w->iInstance < 0 || !ActiveGraph) {
        silhouette->ShowNoChart();
        return;
    }
    try {
        PaintChart(*silhouette, *w, *ActiveGraph);
    } catch (const RuntimeError& e) {
        CurrentPrompt().message("The attempted action could not be completed", MsgButtons::Ok, MsgIcon::None,
                                "Draw Silhouette");
        CurrentPrompt().message("Error:" + NumberText(int64_t{e.number()}) + " " + e.description() + " " + e.source());
    }
}

void RefreshSilhouette()
{
    PrepareSilhouetteView();
    DrawSilhouette();
}

void DrawSilhouetteLines()
{
    SilhouetteWindow* silhouette = Silhouette();
    if (iSilhouetteShown == 0 || !silhouette || !ActiveGraph)
        return;
    // The frame is exclusive-or: it comes off first and goes on again over the lines.
    silhouette->EraseRectangle();
    PaintLines(silhouette->SilhouettehDC(), *ActiveGraph);
    silhouette->SetRectangle();
}

void DrawSilhouetteCell(int32_t column, int32_t row)
{
    SilhouetteWindow* silhouette = Silhouette();
    if (iSilhouetteShown == 0 || !silhouette || !ActiveGraph || column < 0 || row < 0 ||
        column >= SilhouetteView.iBlackboardWidth || row >= SilhouetteView.iBlackboardHeight)
        return;
    // The frame is exclusive-or: it comes off first and goes on again over the cell and lines.
    silhouette->EraseRectangle();
    Picture& picture = silhouette->SilhouettehDC();
    // A fresh silhouette starts from its background; an emptied cell paints nothing over it.
    picture.pset(column + 1, row + 1, picture.backColor);
    // Both corners name the same cell, which limits the painting to it.
    DrawArea area;
    area.first = {column, row, 0};
    area.second = {column, row, 0};
    PaintCells(picture.dc(), *ActiveGraph, area);
    // All lines are drawn again, since the repainted pixel may have cut through one.
    PaintLines(picture, *ActiveGraph);
    silhouette->SetRectangle();
    // SetRectangle returns before its own update when no chart window is active, so the repaint is
    // asked for here as well.
    silhouette->Condensed().update();
}

void LockUpdates(QWidget* window)
{
    if (window) {
        // Only one window is remembered, so a lock has to be released before another window is
        // locked.
        lockedWindow = window;
        window->setUpdatesEnabled(false);
    } else if (lockedWindow) {
        lockedWindow->setUpdatesEnabled(true);
        lockedWindow = nullptr;
    }
}

void StoreSymbolCell(int32_t column, int32_t row, const SymbolCell& cell)
{
    // Without an active chart the cell is dropped; this function itself repaints nothing.
    if (ActiveGraph)
        pbSetSymbolArray(ActiveGraph->GraphHandle(), column, row, cell);
}

} // namespace gmh::chartwindow
