#pragma once
// Geometry and small conversions shared by the whole program: where the anchor points of a cell
// lie in pixels, how a mouse position snaps to a cell point, line slopes and intersections,
// colour arithmetic, inches as text in eighths, and the line-style codes.
//
// The anchor geometry itself (`CellPointToPixel`) is the graph engine's, in engine/CellGeometry.h.
// Codes 0 to 3 are the edge points that edge snapping produces; 4 to 12 the quarter points.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CellGeometry.h"
#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

// A snapped position: the cell point and the pixel position of that point.
struct SnappedPoint {
    CellPoint point;
    int32_t px = 0;
    int32_t py = 0;
};

// The pixel position of a cell point on the fixed 20-unit cell, used to rotate points independently of the zoom.
void CellPointToPixel20(const CellPoint& point, int32_t& x, int32_t& y);

// Edge snapping when the hint is 0 to 3 or 255, else quarter snapping; negative columns and rows
// become 0. Callers pass a point's own anchor as the hint, so a moved point keeps its kind.
SnappedPoint PixelToCellPoint(float x, float y, uint8_t anchorHint, const ChartView& view);
// The same on the 20-unit cell (edge snapping for hints 0 to 3 only).
SnappedPoint PixelToCellPoint20(float x, float y, uint8_t anchorHint);
// Edge snapping that keeps negative columns and rows (a point may lie left of or above the
// chart). Pass the active chart window's view.
SnappedPoint PixelToCellQuadrant(float x, float y, const ChartView& view);
// Edge snapping with negative columns and rows set to 0. Pass the active chart window's view.
SnappedPoint PixelToCellQuadrantClamped(float x, float y, const ChartView& view);
// Edge snapping for line ends: no end lies on the chart's outer left or top border.
SnappedPoint PixelToLinePoint(float x, float y, const ChartView& view);

// The largest slope; it marks a vertical line, whose x is then its intercept.
inline constexpr float kVerticalSlope = 1.0E+38f;

// Angle (radians) and slope of the line from (x1, y1) to (x2, y2).
void LineSlope(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float& angle, float& slope);

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};
// The crossing of y = m1 x + b1 and y = m2 x + b2, limited to +-32767; (-1, -1) for parallel lines.
IntPoint LineIntersection(float m1, float b1, float m2, float b2);

// Perceived brightness 0 to 255; 75 or more takes dark text, less light text.
float Luminance(int32_t r, int32_t g, int32_t b);
void ColourToRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b);
// The three components as one-character single-byte strings.
void ColourToRGBChars(int32_t colour, std::string& r, std::string& g, std::string& b);
// RGB as a Windows colour value (red in the low byte).
constexpr int32_t RGBValue(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

// Inches as a whole number and eighths: "  3-3/8", " 12    ", "  3    " for 2.9. An infinite or
// undefined size (a thread count of 0) counts as 0; one of 10^15 inches or more is written as
// its number text and four blanks.
std::string FormatEighths(float inches);

// The style codes of the five line entries of a color key: 0, 3, 7, 12, 16.
int16_t LineCodeFromIndex(int32_t index);
int16_t LineIndexFromCode(int32_t code);

// Lines of a text: carriage return ends a line, line feed is dropped, a non-empty rest is a last line.
std::vector<std::string> SplitLines(std::string_view text);

} // namespace gmh
