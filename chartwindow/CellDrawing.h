#pragma once
// Painting of single cells where one cell changes at a time (drawing tools, undo, paste), the
// silhouette pixel of a cell, and the repaint of the whole active chart window. The cell's look
// comes from the same painter as the engine's whole-area repaint (engine/CellPainting.h), so a
// cell painted here and the same cell after a full repaint give the same pixels.
//
// Decisions of this painter: a fabric colour of -1 (none) paints as white;
// cells of one pixel (the lowest zoom) paint that pixel, not a box reaching into the next cell;
// at cell size 10 half and quarter stitches take the full stitch's glyph size (the size tables
// have none there); a cell's fills are all painted before its glyphs.
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"
#include "platform/Picture.h"

namespace gmh::chartwindow {

// Paints (or, with `erase`, paints over) the cell at pixel (X, Y) of the picture in the view's
// display type, with the active chart's colour key. Part values of 255 are set to 0 in `cell`.
void DrawCell(SymbolCell& cell, Picture& picture, const ChartView& view, int16_t erase, float X, float Y);

// The glyph, cross or block of symbol entry `entry` with its top-left at (x, y), in the
// picture's drawing colour (Color view: grey or black for contrast unless `keepColour`).
void DrawCellSymbol(Picture& picture, const ChartView& view, int32_t x, int32_t y, int32_t entry, int16_t keepColour);

// Sets the silhouette pixel of the active window's cell under (X, Y) of its chart surface, in
// the colour of its last stitched part, or the silhouette's background when erasing. Nothing
// while the silhouette is not shown.
void DrawCellOnSilhouette(int16_t erase, float X, float Y);

// Repaints the frame's active chart window and its ColorBox.
void RepaintChart();

// The symbol font sizes of a cell size as the picture keeps them after a cell is painted.
float CellFontSize(int32_t cellSize, int shape, float current);

} // namespace gmh::chartwindow
