/*
 * Turns pixel positions into cell points and holds the small arithmetic around them. Snapping
 * works one axis at a time: edgeAxis or quarterAxis finds the cell index and pixel, edgeSnap or
 * quarterSnap joins both axes into an anchor code, and the public functions clamp or adjust the
 * result where needed. LineSlope marks a vertical line with kVerticalSlope and LineIntersection
 * tests for it, so the two must agree on that value.
 */
#include "document/Geometry.h"

#include <cmath>

#include "platform/BasicNumerics.h"

namespace gmh {

namespace {

struct CellSize {
    int32_t w, h, hw, hh;
};

CellSize sizeOf(const ChartView& v)
{
    return {v.iCellWidth, v.iCellHeight, v.iHalfCellWidth, v.iHalfCellHeight};
}

constexpr CellSize kCell20{20, 20, 10, 10};

// Snaps one axis to the nearest grid line within a quarter cell, else to the middle between two.
// `negativeShift`: the column of a negative position is taken from round(pos - (3s+2)\4).
void edgeAxis(float pos, int32_t size, int32_t half, bool negativeShift, int32_t& index, int32_t& pixel, bool& middle)
{
    const int32_t quarter = IntDiv(size, 4);
    if (negativeShift && pos < 0)
        index = IntDiv(CLng(pos - IntDiv(3 * size + 2, 4)), size);
    else
        index = IntDiv(CLng(pos + quarter), size);
    pixel = index * size;
    middle = CLng(pos - pixel) >= quarter;
    if (middle)
        pixel += half;
}

SnappedPoint edgeSnap(float x, float y, const CellSize& c, bool negativeShift)
{
    SnappedPoint s;
    bool midX, midY;
    edgeAxis(x, c.w, c.hw, negativeShift, s.point.column, s.px, midX);
    edgeAxis(y, c.h, c.hh, negativeShift, s.point.row, s.py, midY);
    // 0 is the cell's top left corner, 1 the middle of its top edge, 2 the middle of its left
    // edge, 3 its centre.
    s.point.anchor = static_cast<uint8_t>((midX ? 1 : 0) + (midY ? 2 : 0));
    return s;
}

// Third of the cell along one axis: 0, 1 or 2, with the pixel of the quarter point.
int quarterAxis(float pos, int32_t size, int32_t half, int32_t& index, int32_t& pixel)
{
    // Rounding down leaves the rest to the last third: with size 20 the thirds begin at 0, 6 and
    // 12, and their points lie at 5, 10 and 15.
    const int32_t third = IntDiv(size, 3);
    index = IntDiv(CLng(pos), size);
    pixel = index * size;
    const int32_t d = CLng(pos - pixel);
    if (d < third) {
        pixel += IntDiv(size, 4);
        return 0;
    }
    if (d < 2 * third) {
        pixel += half;
        return 1;
    }
    pixel += IntDiv(3 * size + 2, 4);
    return 2;
}

SnappedPoint quarterSnap(float x, float y, const CellSize& c)
{
    SnappedPoint s;
    const int tx = quarterAxis(x, c.w, c.hw, s.point.column, s.px);
    const int ty = quarterAxis(y, c.h, c.hh, s.point.row, s.py);
    // Position (3, 17) in a 20-unit cell has thirds 0 and 2, so the anchor is 4 + 0 + 6 = 10 at
    // pixel (5, 15). The middle third on both axes would give 8, but the centre takes code 3, the
    // one edge snapping gives it.
    int anchor = 4 + tx + 3 * ty;
    if (anchor == 8) {
        anchor = 3;
        s.px = s.point.column * c.w + c.hw;
        s.py = s.point.row * c.h + c.hh;
    }
    s.point.anchor = static_cast<uint8_t>(anchor);
    return s;
}

// Only the cell indices change; px, py and the anchor stay as the snap left them.
void clampToChart(SnappedPoint& s)
{
    if (s.point.column < 0)
        s.point.column = 0;
    if (s.point.row < 0)
        s.point.row = 0;
}

} // namespace

void CellPointToPixel20(const CellPoint& point, int32_t& x, int32_t& y)
{
    const PixelPosition p = CellPointPixel(point, CellMetrics{20, 20, 10, 10});
    x = static_cast<int32_t>(p.x);
    y = static_cast<int32_t>(p.y);
}

SnappedPoint PixelToCellPoint(float x, float y, uint8_t anchorHint, const ChartView& view)
{
    const CellSize c = sizeOf(view);
    SnappedPoint s = (anchorHint <= 3 || anchorHint == 255) ? edgeSnap(x, y, c, false) : quarterSnap(x, y, c);
    clampToChart(s);
    return s;
}

SnappedPoint PixelToCellPoint20(float x, float y, uint8_t anchorHint)
{
    SnappedPoint s = anchorHint <= 3 ? edgeSnap(x, y, kCell20, false) : quarterSnap(x, y, kCell20);
    clampToChart(s);
    return s;
}

SnappedPoint PixelToCellQuadrant(float x, float y, const ChartView& view)
{
    return edgeSnap(x, y, sizeOf(view), true);
}

SnappedPoint PixelToCellQuadrantClamped(float x, float y, const ChartView& view)
{
    SnappedPoint s = edgeSnap(x, y, sizeOf(view), false);
    clampToChart(s);
    return s;
}

SnappedPoint PixelToLinePoint(float x, float y, const ChartView& view)
{
    const CellSize c = sizeOf(view);
    SnappedPoint s = edgeSnap(x, y, c, false);
    clampToChart(s);
    if (s.point.column == 0 && s.point.anchor == 0) {
        s.point.anchor = 1;
        s.px += c.hw;
    }
    // Anchors 0 and 1 lie on the cell's top edge; adding 2 matches the move half a cell down. As
    // the column step comes first, a snap to the chart's corner ends as anchor 3, the centre of
    // the first cell.
    if (s.point.row == 0 && s.point.anchor <= 1) {
        s.point.anchor = static_cast<uint8_t>(s.point.anchor + 2);
        s.py += c.hh;
    }
    return s;
}

void LineSlope(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float& angle, float& slope)
{
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    // The differences are whole numbers, so this holds just for equal x. The slope stays positive
    // in both directions because LineIntersection looks for a slope of at least kVerticalSlope;
    // only the angle takes the sign, and two equal points give angle 0.
    if (std::fabs(dx) < 0.001f) {
        slope = kVerticalSlope;
        const float sign = dy > 0 ? 1.0f : dy < 0 ? -1.0f : 0.0f;
        angle = std::atan(kVerticalSlope) * sign;
    } else {
        slope = dy / dx;
        angle = std::atan(slope);
    }
}

IntPoint LineIntersection(float m1, float b1, float m2, float b2)
{
    const bool vertical1 = m1 >= kVerticalSlope;
    const bool vertical2 = m2 >= kVerticalSlope;
    // Nearly parallel lines can cross too far out for an int32_t, so the limit comes before the
    // conversion.
    auto limit = [](double v) -> int32_t {
        if (v > 32767)
            return 32767;
        if (v < -32767)
            return -32767;
        return CLng(v);
    };
    // Must precede the division below, whose divisor is zero for equal slopes.
    if ((vertical1 && vertical2) || m1 == m2)
        return {-1, -1};
    int32_t x;
    double y;
    if (vertical1) {
        x = CLng(b1);
        y = static_cast<double>(m2) * x + b2;
    } else if (vertical2) {
        x = CLng(b2);
        y = static_cast<double>(m1) * x + b1;
    } else {
        // Slopes 1 and -1 with intercepts 0 and 10 give x = 10 / 2 = 5. y is then worked out from
        // the rounded x, not from x0.
        const double x0 = (static_cast<double>(b2) - b1) / (static_cast<double>(m1) - m2);
        x = limit(x0);
        y = static_cast<double>(m1) * x + b1;
    }
    return {x, limit(y)};
}

float Luminance(int32_t r, int32_t g, int32_t b)
{
    // The weights add up to 1, so white gives 255; full green alone gives about 182, full red 54
    // and full blue 18.
    return 0.212671f * static_cast<float>(r) + 0.71516f * static_cast<float>(g) + 0.072169f * static_cast<float>(b);
}

void ColourToRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b)
{
    r = Mod(colour, 256);
    g = Mod(IntDiv(colour, 256), 256);
    b = IntDiv(colour, 65536);
}

void ColourToRGBChars(int32_t colour, std::string& r, std::string& g, std::string& b)
{
    int32_t ri, gi, bi;
    ColourToRGB(colour, ri, gi, bi);
    r = std::string(1, static_cast<char>(ri));
    g = std::string(1, static_cast<char>(gi));
    b = std::string(1, static_cast<char>(bi));
}

std::string FormatEighths(float inches)
{
    // A size worked out from a zero or absurd thread count may be infinite or not a number; it
    // reads as no size rather than reaching a conversion that has no defined result.
    if (!std::isfinite(inches))
        inches = 0.0f;
    if (std::fabs(inches) >= 1.0e15f)
        return NumberText(static_cast<double>(std::trunc(inches))) + "    ";
    int64_t n = static_cast<int64_t>(std::trunc(inches));
    // The 0.005 keeps an exact eighth from moving up to the next: 3.25 leaves 0.245 and reads
    // -1/4, while 3.3 leaves 0.295 and reads -3/8.
    const float f = inches - static_cast<float>(n) - 0.005f;
    const char* fraction = "    ";
    if (f >= 0.875f)
        ++n;
    else if (f >= 0.75f)
        fraction = "-7/8";
    else if (f >= 0.625f)
        fraction = "-3/4";
    else if (f >= 0.5f)
        fraction = "-5/8";
    else if (f >= 0.375f)
        fraction = "-1/2";
    else if (f >= 0.25f)
        fraction = "-3/8";
    else if (f >= 0.125f)
        fraction = "-1/4";
    else if (f > 0)
        fraction = "-1/8";
    // Tested after the carry above, so 9.9 becomes 10 and gets no extra blank.
    return (n < 10 ? " " : "") + NumberText(n) + fraction;
}

int16_t LineCodeFromIndex(int32_t index)
{
    switch (index) {
    case 1: return 3;
    case 2: return 7;
    case 3: return 12;
    case 4: return 16;
    default: return 0;
    }
}

int16_t LineIndexFromCode(int32_t code)
{
    switch (code) {
    case 3: return 1;
    case 7: return 2;
    case 12: return 3;
    case 16: return 4;
    default: return 0;
    }
}

// An empty line between two carriage returns is kept, but a carriage return at the very end adds
// no empty last line.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    for (char ch : text) {
        if (ch == '\r') {
            lines.push_back(std::move(current));
            current.clear();
        } else if (ch != '\n') {
            current += ch;
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace gmh
