#pragma once
// The color-key editor's drawn key list and its previews, on any canvas: square cells of 19
// pixels, eight to a row, with a margin and gap of 5 (entry i at x = 5 + 24 * (i mod 8),
// y = 5 + 24 * (i \ 8)); the cells after the last entry up to the part's capacity are grey.
// The selection frame lies outside the cells, so redrawing cells never touches it.
//
// Views of the symbol list: 0 Symbols, 1 Color, 2 Stitches, 3 Blocks, 4 Off (any other value
// draws as Off); of the line list: 0 Styles, 1 Color. Marks are drawn in "GMSymbols 96 dpi" at
// 10.5 points, as in the pickers, which fits them 4 pixels inside a cell.
#include <cstdint>

#include "engine/ColorKeyColor.h"
#include "document/ColorKey.h"
#include "platform/Canvas.h"

namespace gmh::colorkey {

class KeyWorkingCopy;

inline constexpr int kListColumns = 8;
inline constexpr int kListCellSize = 19;
inline constexpr int kListCellGap = 5;

// Top-left corner of the cell of entry i.
CanvasPoint KeyListCellOrigin(int32_t i);
// Height of the list picture: 14 rows for symbols, 1 for line styles (346 or 34 pixels).
int KeyListHeight(bool symbols);
// The first entry 0 to entryCount whose cell (edges included) holds (x, y); -1 for none.
int32_t KeyListHitTest(int32_t entryCount, int x, int y);
// Toggle View: symbols 0 -> 1 -> 2 -> 3 -> 0, lines 0 <-> 1; other values stay.
int32_t ToggledKeyListView(int32_t view, bool symbols);
// The key color of an entry: its first color, white when that is absent.
Rgb KeyColor(const ColorKeyColor& color);

// One entry's cell with its top-left corner at `o`, for any list that draws key entries in
// 19-pixel cells (the key list, the merge lists, the drawing-color popup): the filled cell, its
// black outline one pixel outside, and the glyph, the stitch mark or the line sample.
void DrawSymbolCell(Canvas& dc, CanvasPoint o, const KeySymbol& symbol, const ColorKeyColor& color, int32_t view);
void DrawLineCell(Canvas& dc, CanvasPoint o, const KeyLine& line, const ColorKeyColor& color, int32_t view);
// The frame two pixels outside the cell at `o`: dotted marks, and their removal drawn solid in
// the background color.
void DrawCellFrame(Canvas& dc, CanvasPoint o, Rgb color, PenStyle style);

void DrawKeySymbolEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view);
void DrawKeyLineEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view);
// The entry's cell in the part's own kind.
void DrawKeyEntry(Canvas& dc, const KeyWorkingCopy& copy, int32_t i, int32_t view);
// Every entry, then the grey cells up to the part's capacity.
void RedrawSymbolKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view);
void RedrawLineKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view);
void RedrawKeyList(Canvas& dc, const KeyWorkingCopy& copy, int32_t view);

// The dotted frame around the cell of `entry`, and its removal in the list's grey.
void HighlightKeyEntry(Canvas& dc, int32_t entry);
void UnhighlightKeyEntry(Canvas& dc, int32_t entry);

// The preview of the selected entry (the whole canvas), or a white picture without one.
void DrawBaseSymbol(Canvas& dc, const KeyWorkingCopy& copy);
void DrawBaseLine(Canvas& dc, const KeyWorkingCopy& copy);

} // namespace gmh::colorkey
