#pragma once
// A device context: the one surface every painter of the program draws on. The chart engine,
// the cell, line and special-stitch painters, the color-key pictures and printing use nothing
// else, so they stay free of any toolkit. One implementation over QPainter (platform/qt/)
// serves images, widgets and printers; RecordingCanvas keeps a list of the calls for tests.
//
// Conventions, those of the old device contexts the painters were written for:
//  - colors are Windows color values (`Rgb`): red in the low byte, 0xFFFFFF white. The
//    palette-relative flag 0x02000000 that callers may add is ignored; other high bits too.
//  - coordinates are whole device pixels, x to the right, y down.
//  - a pen of width 0 or 1 draws one pixel wide; lines paint both end pixels.
//  - `fillRect` leaves out the right and bottom edges (x2 and y2 themselves); `fillBox` paints
//    both corners. Ellipses and polygons are outlined with the pen and filled with the brush.
//  - text is single-byte Windows-1252; `drawText` puts the top-left corner of the text's cell
//    (the top of the ascent) at (x, y).
//  - the background mode starts transparent (dotted pens and text leave the gaps alone).
//  - the raster mode applies to lines, shapes, fills and pixels; XOR combines the source color
//    bit by bit with what is on the surface, so drawing the same thing twice removes it. Text
//    is always drawn in its color, whatever the raster mode, as the old text output was.
#include <compare>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BasicNumerics.h"

namespace gmh {

using Rgb = int32_t;

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kRed = 0x0000FF;
inline constexpr Rgb kBlue = 0xFF0000;
inline constexpr Rgb kLightGrey = 0xC0C0C0;
inline constexpr Rgb kPaletteRelative = 0x02000000;

constexpr Rgb MakeRgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int RedOf(Rgb c) { return c & 0xFF; }
constexpr int GreenOf(Rgb c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Rgb c) { return (c >> 16) & 0xFF; }

// The pixel height of a point size at a resolution, rounded as the old runtime rounded it;
// at least 1.
inline int PointsToPixels(double points, int dpi)
{
    const int32_t n = CLng(points * dpi / 72.0);
    return n < 1 ? 1 : n;
}

struct CanvasPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct CanvasSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};

// A segment from (x1, y1) to (x2, y2), both ends included.
struct CanvasLine {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    friend auto operator<=>(const CanvasLine&, const CanvasLine&) = default;
};

// Line art drawn many times over at different places (the strokes of a stitched cell): layers
// of segments in a solid pen of one width, each layer in its own colour, drawn one layer after
// the other so that a later layer covers an earlier one where they meet.
struct LineFigure {
    int32_t penWidth = 1;
    std::vector<std::vector<CanvasLine>> layers;
    friend auto operator<=>(const LineFigure&, const LineFigure&) = default;
};

// A prepared figure (Canvas::prepareFigure) with its origin at (x, y), its layers in the colours
// from `firstColour` on.
struct FigurePlace {
    int32_t figure = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t firstColour = 0;
};

enum class PenStyle { Solid, Dot, Null };
enum class RasterMode { CopyPen, XorPen };
enum class BackgroundMode { Transparent, Opaque };

// A logical font. `height` keeps the old sign rule: negative = the character height (em size)
// in pixels, positive = the height of the whole character cell, 0 = a default size.
struct FontSpec {
    std::string face = "Liberation Sans";
    int32_t height = -13;
    int32_t weight = 400;      // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    int32_t angle = 0;         // tenths of a degree, counter-clockwise
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Size of the drawing area in device pixels, and the device's vertical pixels per inch.
    virtual CanvasSize pixelSize() const = 0;
    virtual int dpiY() const = 0;

    virtual void setPen(Rgb color, int width = 1, PenStyle style = PenStyle::Solid) = 0;
    virtual void setBrush(Rgb color) = 0;
    virtual void setNullBrush() = 0;
    virtual void setRasterMode(RasterMode mode) = 0;
    virtual RasterMode rasterMode() const = 0;
    // Background mode and color: what fills the gaps of dotted pens and behind text.
    virtual void setBackgroundMode(BackgroundMode mode) = 0;
    virtual BackgroundMode backgroundMode() const = 0;
    virtual void setBackgroundColor(Rgb color) = 0;
    virtual void setTextColor(Rgb color) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;

    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Segments in the pen, with the pixels of drawing them one by one in this order. All in one
    // colour, a surface may paint them in any order: a grid's hundreds of long lines then cost
    // one pass over the surface rather than one each.
    virtual void drawLines(std::span<const CanvasLine> lines);
    virtual void drawPolygon(std::span<const CanvasPoint> points) = 0;
    // The ellipse inside the box (left, top)-(right, bottom).
    virtual void drawEllipse(int left, int top, int right, int bottom) = 0;
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    // Solid fills in the given color, without the pen; the raster mode applies.
    virtual void fillRect(int x1, int y1, int x2, int y2, Rgb color) = 0;
    virtual void fillBox(int x1, int y1, int x2, int y2, Rgb color) = 0;
    // Boxes in one colour, each corner to corner as `fillBox` paints it (x1, y1)-(x2, y2).
    virtual void fillBoxes(std::span<const CanvasLine> boxes, Rgb color);
    // The polygon filled in the color (alternate filling), without the pen.
    virtual void fillPolygon(std::span<const CanvasPoint> points, Rgb color) = 0;
    virtual void setPixel(int x, int y, Rgb color) = 0;
    // A block of pixels, row by row (`pixels` holds width x height colors), copied onto the
    // surface with its top-left at (x, y).
    virtual void drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels) = 0;
    virtual void drawText(int x, int y, std::string_view text) = 0;
    virtual CanvasSize measureText(std::string_view text) const = 0;
    // The text broken into lines at word boundaries to fit between `left` and `right`, its
    // first line's top at `top`; gives the height the lines take.
    virtual int drawWrappedText(int left, int top, int right, std::string_view text) = 0;

    // Clipping: nothing outside the rectangle (right and bottom edges excluded) or polygon is
    // painted until the clip is cleared.
    virtual void setClipRect(int left, int top, int right, int bottom) = 0;
    virtual void setClipPolygon(std::span<const CanvasPoint> points) = 0;
    // Takes the rectangle (right and bottom edges excluded) out of what may be painted: out of
    // the clip in force, or out of the whole surface when none is.
    virtual void excludeClipRect(int left, int top, int right, int bottom) = 0;
    virtual void clearClip() = 0;

    // Saves every setting above (pen, brush, modes, colors, font, clip) and puts the last
    // saved one back; the pair brackets a painter that must leave the context as it found it.
    virtual void save() = 0;
    virtual void restore() = 0;

    // A figure is handed over once and then drawn by its number wherever it goes, so that a
    // surface may keep it in a form quicker to draw than its segments one by one (a repaint
    // draws hundreds of thousands of stitch strokes). Equal figures get the same number; the
    // numbers hold for the canvas's life.
    int prepareFigure(const LineFigure& figure);
    // The figures one after the other, each moved to its place with layer i in
    // `colours[firstColour + i]` (black past the colours given): the pixels of setting the
    // layer's solid pen and drawing its segments, layer by layer, figure by figure. The pen is
    // then the last layer's. A whole row of cells goes in one call.
    virtual void drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours);

protected:
    const LineFigure& preparedFigure(int figure) const { return *figures_[static_cast<size_t>(figure)]; }

private:
    std::map<LineFigure, int> figureNumbers_;
    std::vector<const LineFigure*> figures_; // the keys of figureNumbers_, by number
};

// Restores the canvas when it goes out of scope.
class CanvasStateGuard {
public:
    explicit CanvasStateGuard(Canvas& canvas) : canvas_(canvas) { canvas_.save(); }
    ~CanvasStateGuard() { canvas_.restore(); }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    Canvas& canvas_;
};

} // namespace gmh
