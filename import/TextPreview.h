#pragma once
// The Chart Text dialog's preview picture (`VisibleBox`): a grid of 5-pixel cells with a heavy
// line every fifth, and the stitches of the previewed text as filled cells. Both font types draw
// the same grid; the picture is white with black foreground.
#include <QImage>
#include <QPainter>

namespace gmh::imports {

inline constexpr int kPreviewCell = 5;

// A white picture of `width` x `height` pixels.
QImage BlankPreview(int width, int height);
// Grid lines x = 5i (i 0 to 300, 300 long) and y = 5i (i 0 to 50, 1000 long): black when i is a
// multiple of 5, light grey otherwise.
void DrawPreviewGrid(QPainter& painter);
// The cell at column x, row y of the preview as a filled 5 x 5 square (4 pixels and its edge).
void FillPreviewCell(QPainter& painter, int x, int y);

} // namespace gmh::imports
