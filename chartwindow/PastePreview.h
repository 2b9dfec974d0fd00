#pragma once
// The preview of a waiting paste on the active chart window: the block follows the mouse with
// its top-left cell on the cell under it (`iPasteCol`, `iPasteRow`, cells of the surface).
//
// Two looks, by the option "Paste Style": 0 a picture of the block (cells with their symbols or
// colors, lines, knots) in a child picture over the surface ("PastePicture"); any other value
// white strokes (a cross for each stitched cell, each line straight, a circle for each knot)
// combined into the surface by exclusive-or with a light grey frame, so that showing it twice
// at one place takes it off again. The picture is drawn once when the paste starts; showing
// only moves it.
//
// Decisions:
//  - A block the clipboard no longer holds, or a malformed one, ends the paste with "Clipboard
//    data is invalid"; a picture too large to allocate ends it with "Paste is too large to show.
//    Try pasting a smaller area or use a lower zoom level" (both titled "Paste Highlight").
//  - The full picture paints each part in its own block entry's color and glyph, draws no lines
//    in the Off line view, and draws styled lines in the block's own style code and widths.
#include <cstdint>

namespace gmh::chartwindow {

// Draws the picture of the block on the clipboard for the option's look (PasteWidth and
// PasteHeight give its size). On failure the paste ends; false then.
bool PreparePastePreview();
bool PreparePasteHighlight();
bool PreparePasteOutline();
// Shows (non-zero) or hides (0) the preview at (`iPasteCol`, `iPasteRow`); nothing while
// `iPasteCol` is below 0. The stitches-only look toggles whatever the flag says.
void ShowPastePreview(int32_t show);

} // namespace gmh::chartwindow
