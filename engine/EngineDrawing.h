#pragma once
// The graph engine's draw calls: the grid of the visible part, the symbol cells as glyphs,
// stitches or colour blocks, and the backstitch lines in the Color, White and Black line views.
// They draw through the canvas they are given and never change the chart.
//
// How these calls decide what their arguments do not settle:
// - `DrawArea` (28 bytes, the layout of a line record): a first column below 0 means the whole
//   visible view; otherwise the area holds chart cells from the first to the second point,
//   bounds included. `pbDrawGridPart` takes its area in cells counted from the view origin: it
//   draws the grid of the visible part, and with a first column of 0 or more changes only the
//   pixels of the area's cells and their surrounding grid lines (there the pixels of the whole
//   grid; a dotted grid is drawn whole).
// - The visible part is every cell from the view origin that the canvas can show, held to the
//   blackboard. Cell (c, r) of the view has its grid line at pixel c x cell width, and its inside
//   starts one pixel later.
// - Grid styles: Full draws every cell line in the grid colour and the count lines (every
//   `iCountEveryCols` columns and `iCountEveryRows` rows) two pixels wide in the count colour;
//   Thin draws the count lines one pixel wide; Counting draws only the count lines; Dotted draws
//   the cell lines dotted; Off draws nothing. Cell lines are left out when cells are narrower than
//   3 pixels. With `iShowCenter` set the centre column and row of the blackboard are marked by
//   lines in `lSpareColor`.
// - Cells look exactly as the chart window's single-cell painter paints them (CellPainting.h):
//   `pbDrawSymbolsBlocks` paints the colour blocks and fills, `pbDrawSymbols` the glyphs of the
//   Symbols view (black) or the Color view (grey or black on the fills) and
//   `pbDrawSymbolsStitches` the stitches. Cells of one pixel are painted as one pixel in the
//   colour of their last stitched part. The Long of `pbDrawSymbolsBlocks` is not used.
// - `pbDrawLines` draws each line as a solid segment between its cell points, one pixel wide
//   below cell size 10 and `iLineWidth` wide from 10 on: in the floss colour of its line entry
//   (white without one) in the Color view, white or black in the White and Black views, nothing
//   in the Styles and Off views (the chart window draws styled lines itself).
#include <cstddef>
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ColorKeyColor.h"
#include "engine/ElementRecords.h"
#include "platform/Canvas.h"

namespace gmh {

struct DrawArea {
    CellPoint first;
    CellPoint second;
    int32_t value = 0;
};
static_assert(sizeof(DrawArea) == 28);
static_assert(offsetof(DrawArea, second) == 12 && offsetof(DrawArea, value) == 24);

// The area record of the grid call and of the window's strip painting: the same layout.
using GridPart = DrawArea;
using PaintArea = DrawArea;

// The whole visible view.
inline DrawArea WholeViewArea()
{
    DrawArea a;
    a.first.column = -1;
    return a;
}

void pbDrawGridPart(Canvas& d, const ChartView& view, int32_t width, int32_t height, const GridPart& part);
// `glyphs`: 108 glyph codes; `flosses`: 108 first flosses of the colour-key symbol entries.
void pbDrawSymbols(int32_t handle, Canvas& d, const ChartView& view, const int32_t* glyphs,
                   const ColorKeyColor* flosses, const DrawArea& area);
void pbDrawSymbolsStitches(int32_t handle, Canvas& d, const ChartView& view, const int32_t* glyphs,
                           const ColorKeyColor* flosses, const DrawArea& area);
void pbDrawSymbolsBlocks(int32_t handle, Canvas& d, const ChartView& view, int32_t noOfSymbols,
                         const ColorKeyColor* flosses, const DrawArea& area, int32_t& unused);
// `lineFlosses`: 5 first flosses of the colour-key line entries; lines 0 to n are drawn.
void pbDrawLines(int32_t handle, Canvas& d, int32_t& n, const ChartView& view, const ColorKeyColor* lineFlosses,
                 const DrawArea& area);

// One solid line between the pixel positions of two cell points of the view (points relative
// to the view origin), in the colour, 1 pixel wide below cell size 10, else the view's line
// width. The canvas keeps its pen.
void PaintLineBetweenCells(Canvas& d, const LineRecord& line, Rgb colour, const ChartView& view);

} // namespace gmh
