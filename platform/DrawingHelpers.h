#pragma once
// Small drawing helpers over a canvas: a logical font from a point size, solid rectangles and
// triangles, and the extent of a text.
#include <array>
#include <string>

#include "platform/Canvas.h"

namespace gmh {

// A logical font: a size of 0 or more is in points (character height at the canvas's pixels
// per inch, held to the largest height a Long holds); a negative size is taken as the font
// height unchanged. The face name is trimmed
// and cut to 31 characters. `angle` in tenths of a degree; italic and underline when not 0.
FontSpec MakeFont(float size, const Canvas& dc, int32_t angle, int32_t weight, int32_t italic,
                  int32_t underline, const std::string& faceName);

// The rectangle between the two corners (in any order) filled in the color; the right and
// bottom edges are left out.
void FillRectangle(Canvas& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour);

// The triangle of the first three points filled in the color, without outline.
void FillTriangle(Canvas& dc, const std::array<CanvasPoint, 3>& points, Rgb colour);

// The extent of the text in the font: rectangle (0, 0, width, height). An empty text is first
// replaced by one blank, in the caller's variable. The canvas keeps its own font.
struct TextRectangle {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
void MeasureText(std::string& text, Canvas& dc, const FontSpec& font, TextRectangle& rectangle);

} // namespace gmh
