/*
 * Paints single cells through the engine's CellPainter, and their one-pixel counterparts on the
 * silhouette. The two picture painters take a picture and view from the caller, but glyphs, thread
 * colours and surface bounds come from the active painter context, so the right chart must be
 * active first. The silhouette path takes no cell from its caller: it reads the engine's stored
 * one, which must be in place before the call.
 */
#include "chartwindow/CellDrawing.h"

#include "chartwindow/PainterContext.h"
#include "engine/CellPainting.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"

namespace gmh::chartwindow {

namespace {

// Rebuilt from the context for each painted cell, so a changed colour key shows at the next call.
SymbolPaintTable ActiveKeyTable()
{
    PainterContext& context = ActivePainterContext();
    std::array<int32_t, kSymbolEntries> glyphs{};
    std::array<ColorKeyColor, kSymbolEntries> flosses;
    for (int i = 0; i < kSymbolEntries; ++i) {
        glyphs[i] = context.chartSymbol(i);
        flosses[i] = context.symbolFloss(i);
    }
    return SymbolPaintTable(glyphs.data(), flosses.data());
}

// The surface a whole paint composes on: the fabric behind every cell, glyphs in the symbol font
// whatever font the picture last wrote text in, bounded by the back picture (two pixels larger
// than the chart surface). A cell painted here thus gets the pixels a whole paint gives it.
CellPainter::Surface PictureSurface(const Picture& picture, const ChartView& view)
{
    CellPainter::Surface s;
    s.background = view.lFabricColor == -1 ? kWhite : (view.lFabricColor & 0xFFFFFF);
    s.fabric = s.background;
    CanvasSize bound = ActivePainterContext().graphSize();
    // The picture's own size stands in only when neither side is positive. A bound of 500 by 400
    // gives limits of 502 and 402.
    if (bound.width <= 0 && bound.height <= 0)
        bound = {picture.scaleWidth(), picture.scaleHeight()};
    s.limitWidth = bound.width + 2;
    s.limitHeight = bound.height + 2;
    return s;
}

} // namespace

// A cell size without a table index leaves the current font size alone. Otherwise sizes below 15
// use the full-stitch table for every shape; from 15 up, shapes 4 and 7 use the quarter table and
// shapes other than 1 the half table.
float CellFontSize(int32_t cellSize, int shape, float current)
{
    const int k = FontSizeIndex(cellSize);
    if (k < 0)
        return current;
    if (shape == 1 || cellSize < 15)
        return SymbolFontSizes[k];
    return shape == 4 || shape == 7 ? QuarterSymbolFontSizes[k] : HalfSymbolFontSizes[k];
}

void DrawCell(SymbolCell& cell, Picture& picture, const ChartView& view, int16_t erase, float X, float Y)
{
    picture.drawMode = kDrawModeCopyPen;
    picture.drawWidth = 1;
    // Done before the early return, so the caller's cell is changed even when nothing is painted.
    for (uint8_t& part : cell.part)
        if (part == 255)
            part = 0;
    // A zero or negative cell size would break the divisions below, so it counts as 1.
    const int32_t cw = view.iCellWidth > 0 ? view.iCellWidth : 1;
    const int32_t ch = view.iCellHeight > 0 ? view.iCellHeight : 1;
    const int32_t c = IntDiv(CLng(X), cw);
    const int32_t r = IntDiv(CLng(Y), ch);
    if (c < 0 || r < 0 || cell.shape == 0)
        return;
    const SymbolPaintTable table = ActiveKeyTable();
    CellPainter painter(picture.dc(), view, table, PictureSurface(picture, view));
    // Any pixel inside the cell will do: at width 10, X = 37 gives column 3 and a left edge of 3 *
    // 10 + 1 = 31.
    painter.paint(cell, c * cw + 1, r * ch + 1, erase != 0, kCellBothLayers);
    picture.fontSize = CellFontSize(view.iCellSize, cell.shape, static_cast<float>(picture.fontSize));
    picture.fillSolid = false;
}

void DrawCellSymbol(Picture& picture, const ChartView& view, int32_t x, int32_t y, int32_t entry, int16_t keepColour)
{
    const SymbolPaintTable table = ActiveKeyTable();
    CellPainter painter(picture.dc(), view, table, PictureSurface(picture, view));
    picture.dc().setFont(picture.fontSpec());
    // Unlike DrawCell, the position is used as given and not snapped to a cell.
    painter.paintSymbol(x, y, entry, picture.foreColor, keepColour != 0);
}

void DrawCellOnSilhouette(int16_t erase, float X, float Y)
{
    PainterContext& context = ActivePainterContext();
    Picture* silhouette = context.silhouette();
    const ChartView* view = context.activeView();
    if (!silhouette || !view)
        return;
    const int32_t c = IntDiv(CLng(X), view->iCellWidth > 0 ? view->iCellWidth : 1);
    const int32_t r = IntDiv(CLng(Y), view->iCellHeight > 0 ? view->iCellHeight : 1);
    if (c < 0 || r < 0)
        return;
    // The view may be scrolled: with first column 40, window column 3 is chart column 43, drawn at
    // silhouette pixel 44.
    const int32_t column = view->iFirstCol + c;
    const int32_t row = view->iFirstRow + r;
    SymbolCell cell;
    pbGetSymbolArray(context.graphHandle(), column, row, cell);
    // Erasing also stops here, so the engine must still hold the old cell when its pixel is
    // cleared.
    if (cell.shape == 0)
        return;
    for (uint8_t v : cell.part) {
        if (v == 0 || v == 255)
            continue;
        // Part values count from 1 and key entries from 0. Each part sets the same pixel, so a
        // later one overwrites an earlier one.
        const Rgb colour = erase ? silhouette->backColor : FlossPaintColour(context.symbolFloss(v - 1));
        silhouette->pset(column + 1, row + 1, colour);
    }
}

void RepaintChart()
{
    PainterContext& context = ActivePainterContext();
    context.graphPaint();
    context.colorBoxPaint();
}

} // namespace gmh::chartwindow
