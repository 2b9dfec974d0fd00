#include "platform/DrawingHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh {

FontSpec MakeFont(float size, const Canvas& dc, int32_t angle, int32_t weight, int32_t italic,
                  int32_t underline, const std::string& faceName)
{
    FontSpec f;
    if (size >= 0) {
        // The old MulDiv rounding: round(size) * dpi / 72 to the nearest integer, held to what
        // a Long holds so that an absurd size cannot wrap round to a small or positive height.
        const int64_t points = CLng(size);
        const int64_t dpi = dc.dpiY();
        f.height = -static_cast<int32_t>(std::min<int64_t>((points * dpi + 36) / 72, INT32_MAX));
    } else {
        f.height = CLng(size);
    }
    f.angle = angle;
    f.weight = weight;
    f.italic = italic != 0;
    f.underline = underline != 0;
    f.face = Trim(faceName).substr(0, 31);
    return f;
}

void FillRectangle(Canvas& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour)
{
    dc.fillRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
}

void FillTriangle(Canvas& dc, const std::array<CanvasPoint, 3>& points, Rgb colour)
{
    dc.fillPolygon(points, colour);
}

void MeasureText(std::string& text, Canvas& dc, const FontSpec& font, TextRectangle& rectangle)
{
    if (text.empty())
        text.assign(1, ' ');
    const FontSpec previous = dc.font();
    dc.setFont(font);
    const CanvasSize extent = dc.measureText(text);
    dc.setFont(previous);
    rectangle = TextRectangle{0, 0, extent.width, extent.height};
}

} // namespace gmh
