/*
 * Draws the color key as a grid of cells, tells which entry lies under a point and paints the
 * larger preview of the selected entry. Cell positions come from KeyListCellOrigin throughout, so
 * drawing, frames and hit testing agree. A redraw asks the working copy whether it holds symbols
 * or lines, draws entries 0 to EntryCount and fills the unused cells in grey. EntryCount is
 * therefore the index of the last entry, not a number of entries. The caller passes the view,
 * which decides what a cell shows.
 */
#include "colorkey/KeyListDrawing.h"

#include "chartwindow/LinePainter.h"
#include "colorkey/KeyWorkingCopy.h"
#include "colorkey/PickerGrid.h"
#include "document/Geometry.h"

namespace gmh::colorkey {

namespace {

constexpr int kPitch = kListCellSize + kListCellGap;
constexpr int kStitchMark = 51;
constexpr double kPreviewPoints = 20.0;

void SymbolFont(Canvas& dc, double points)
{
    dc.setFont(FontSpec{kDialogSymbolFont, -PointsToPixels(points, dc.dpiY())});
}

// The filled cell and its black outline one pixel outside.
void CellBox(Canvas& dc, CanvasPoint o, Rgb fill)
{
    dc.fillBox(o.x, o.y, o.x + kListCellSize, o.y + kListCellSize, fill);
    dc.setPen(kBlack);
    // Without the null brush the rectangle would paint over the fill just drawn.
    dc.setNullBrush();
    dc.drawRectangle(o.x - 1, o.y - 1, o.x + kListCellSize + 1, o.y + kListCellSize + 1);
}

void Mark(Canvas& dc, CanvasPoint o, int character, Rgb color)
{
    dc.setTextColor(color);
    // Drawn as text of one character with its closing zero, starting a quarter of a cell in from
    // the top left corner.
    const char text[2] = {static_cast<char>(character), 0};
    dc.drawText(o.x + kListCellSize / 4, o.y + kListCellSize / 4, text);
}

// A horizontal sample of a line entry in its own black style, clipped to `clip`.
void LineSample(Canvas& dc, const KeyLine& entry, int x1, int x2, int y, int cellSize, int clipRight, int clipBottom)
{
    // A temporary record lets the sample go through DrawStyledLine, the chart window's own line
    // painter, with the entry's style and factors.
    LineRecord sample;
    sample.start = {x1, y, 0};
    sample.end = {x2, y, 0};
    sample.keyLine = entry.style;
    chartwindow::LineDrawParams params;
    params.fSizeFactor = entry.factor1;
    params.fWidthFactor = entry.factor2;
    params.fPenFactor = 0.4f;
    params.lClipLeft = -5;
    params.lClipTop = 0;
    params.lClipRight = clipRight;
    params.lClipBottom = clipBottom;
    params.iPixelEnds = 1;
    params.iStyleCell = cellSize;
    params.iAnchorCellWidth = cellSize;
    params.iAnchorCellHeight = cellSize;
    params.iColorMode = 0;
    chartwindow::DrawStyledLine(dc, sample, params);
}

void EmptyCells(Canvas& dc, const KeyWorkingCopy& copy)
{
    // Starts one past the last entry: with EntryCount 4 the first grey cell is number 5. With
    // EntryCount -1 the whole grid is grey.
    for (int32_t i = copy.EntryCount + 1; i <= copy.MaxEntry(); ++i)
        CellBox(dc, KeyListCellOrigin(i), kLightGrey);
}

} // namespace

void DrawCellFrame(Canvas& dc, CanvasPoint o, Rgb color, PenStyle style)
{
    dc.setPen(color, 1, style);
    dc.setNullBrush();
    // Two pixels outside the cell, and so one pixel beyond its black outline. Drawing or clearing
    // a frame leaves the cell itself untouched.
    dc.drawRectangle(o.x - 2, o.y - 2, o.x + kListCellSize + 2, o.y + kListCellSize + 2);
    // Puts a solid pen back, so that a dotted frame does not affect what is drawn next.
    dc.setPen(color, 1, PenStyle::Solid);
}

CanvasPoint KeyListCellOrigin(int32_t i)
{
    // Cells fill row by row: entry kListColumns is the first cell of the second row, at the same x
    // as entry 0.
    return {kListCellGap + kPitch * (i % kListColumns), kListCellGap + kPitch * (i / kListColumns)};
}

int KeyListHeight(bool symbols)
{
    // Adding the column count to one less than the number of cells rounds the division up. That
    // makes room for 107 symbols or 4 lines; with 10 columns, for instance, 116 / 10 gives 11 rows
    // for the symbols.
    const int rows = (kListColumns + (symbols ? 106 : 3)) / kListColumns;
    return rows * kPitch + 2 * kListCellGap;
}

int32_t KeyListHitTest(int32_t entryCount, int x, int y)
{
    for (int32_t i = 0; i <= entryCount; ++i) {
        const CanvasPoint o = KeyListCellOrigin(i);
        // All four edges count as part of the cell. A point in the gap between cells matches none
        // and gives -1, as does any point when entryCount is -1.
        if (x >= o.x && x <= o.x + kListCellSize && y >= o.y && y <= o.y + kListCellSize)
            return i;
    }
    return -1;
}

int32_t ToggledKeyListView(int32_t view, bool symbols)
{
    // Symbol views run 0, 1, 2, 3 and back to 0, while line views swap 0 and 1. A view outside its
    // range is returned unchanged.
    if (symbols)
        return view >= 0 && view <= 3 ? (view + 1) % 4 : view;
    return view == 0 ? 1 : view == 1 ? 0 : view;
}

// A negative red stands for a color that is not set and shows as white. The mask keeps the low 24
// bits, which hold the three components.
Rgb KeyColor(const ColorKeyColor& color) { return color.red < 0 ? kWhite : (color.rgb & 0xFFFFFF); }

void DrawSymbolCell(Canvas& dc, CanvasPoint o, const KeySymbol& symbol, const ColorKeyColor& color, int32_t view)
{
    SymbolFont(dc, kDialogSymbolPoints);
    const Rgb key = KeyColor(color);
    // Glyph numbers start at 0 and their characters at 33, so glyph 5 is drawn as character 38.
    const int glyph = symbol.glyph + 33;
    switch (view) {
    case 0:
        CellBox(dc, o, kWhite);
        Mark(dc, o, glyph, kBlack);
        break;
    case 1:
        CellBox(dc, o, key);
        // On a dark key color a black symbol would be hard to see, so below a luminance of 75 it
        // is drawn in light grey.
        Mark(dc, o, glyph, Luminance(color.red, color.green, color.blue) < 75.0f ? kLightGrey : kBlack);
        break;
    case 2:
        CellBox(dc, o, kWhite);
        Mark(dc, o, kStitchMark, key);
        break;
    case 3: CellBox(dc, o, key); break;
    default: CellBox(dc, o, kBlack); break;
    }
}

void DrawLineCell(Canvas& dc, CanvasPoint o, const KeyLine& line, const ColorKeyColor& color, int32_t view)
{
    // The line sample is black in both views; the key color appears as the background, and in view
    // 1 alone.
    CellBox(dc, o, view == 1 ? KeyColor(color) : kWhite);
    // Has to come before the clip is set, so that the clip ends with this function. Otherwise
    // cells drawn later would be cut to this one.
    CanvasStateGuard guard(dc);
    dc.setClipRect(o.x, o.y, o.x + kListCellSize, o.y + kListCellSize);
    // The limits given to the line painter are those of the whole canvas; the clip rectangle above
    // is what keeps a wide style inside its cell.
    const CanvasSize size = dc.pixelSize();
    LineSample(dc, line, o.x, o.x + kListCellSize, o.y + 9, kListCellSize, size.width, size.height);
}

void DrawKeySymbolEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view)
{
    const auto at = static_cast<size_t>(i);
    DrawSymbolCell(dc, KeyListCellOrigin(i), copy.KeySymbols[at], copy.SymbolColor1.at(at), view);
}

void DrawKeyLineEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view)
{
    const auto at = static_cast<size_t>(i);
    DrawLineCell(dc, KeyListCellOrigin(i), copy.KeyLines[at], copy.LineColor1.at(at), view);
}

void DrawKeyEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view)
{
    if (copy.symbols())
        DrawKeySymbolEntry(dc, copy, i, view);
    else
        DrawKeyLineEntry(dc, copy, i, view);
}

void RedrawSymbolKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view)
{
    SymbolFont(dc, kDialogSymbolPoints);
    for (int32_t i = 0; i <= copy.EntryCount; ++i)
        DrawKeySymbolEntry(dc, copy, i, view);
    EmptyCells(dc, copy);
}

void RedrawLineKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view)
{
    for (int32_t i = 0; i <= copy.EntryCount; ++i)
        DrawKeyLineEntry(dc, copy, i, view);
    EmptyCells(dc, copy);
}

void RedrawKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view)
{
    if (copy.symbols())
        RedrawSymbolKeyList(dc, copy, view);
    else
        RedrawLineKeyList(dc, copy, view);
}

void HighlightKeyEntry(Canvas& dc, int32_t entry) { DrawCellFrame(dc, KeyListCellOrigin(entry), kBlack, PenStyle::Dot); }

void UnhighlightKeyEntry(Canvas& dc, int32_t entry)
{
    // Draws the same rectangle with a solid light grey pen, which covers the dots of the
    // highlight. It does not restore what was there before.
    DrawCellFrame(dc, KeyListCellOrigin(entry), kLightGrey, PenStyle::Solid);
}

void DrawBaseSymbol(Canvas& dc, const KeyWorkingCopy& copy)
{
    const CanvasSize size = dc.pixelSize();
    // Cleared before the selection is tested, so losing the selection leaves a blank preview and
    // not the last symbol.
    dc.fillBox(0, 0, size.width, size.height, kWhite);
    if (!copy.HasSelection())
        return;
    SymbolFont(dc, kPreviewPoints);
    dc.setTextColor(kBlack);
    const char text[2] = {static_cast<char>(copy.KeySymbols[static_cast<size_t>(copy.CurrentEntry)].glyph + 33), 0};
    dc.drawText(size.width / 6, size.height / 6, text);
}

void DrawBaseLine(Canvas& dc, const KeyWorkingCopy& copy)
{
    const CanvasSize size = dc.pixelSize();
    dc.fillBox(0, 0, size.width, size.height, kWhite);
    if (!copy.HasSelection())
        return;
    // The sample crosses the full width at half height. The preview's height serves as the cell
    // size, so the style is scaled to the preview and not to a list cell.
    LineSample(dc, copy.KeyLines[static_cast<size_t>(copy.CurrentEntry)], 0, size.width, size.height / 2, size.height,
               size.width, size.height);
}

} // namespace gmh::colorkey
