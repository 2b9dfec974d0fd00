#pragma once
// A picture box as the chart window's painters know it: a canvas plus the drawing settings
// the picture keeps between calls (drawing and background colors, pen width, drawing mode,
// line style, fill style and color, transparent text, font name and size in points, the text
// position) and the picture methods line, box, filled box, point, circle and print, which
// draw with those settings. Painters that work on the device context itself take
// `dc()` and leave the settings alone.
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace gmh {

// Drawing modes by their old numbers.
inline constexpr int kDrawModeXorPen = 7;
inline constexpr int kDrawModeCopyPen = 13;

class Picture {
public:
    explicit Picture(Canvas& canvas) : canvas_(&canvas) {}

    Canvas& dc() { return *canvas_; }
    // Points the picture at another canvas (a new surface of the same window); settings stay.
    void attach(Canvas& canvas) { canvas_ = &canvas; }

    // The drawing area in pixels.
    int scaleWidth() const { return canvas_->pixelSize().width; }
    int scaleHeight() const { return canvas_->pixelSize().height; }

    Rgb foreColor = kBlack;       // drawing color of lines, points, boxes and text
    Rgb backColor = kWhite;
    int drawWidth = 1;
    int drawMode = kDrawModeCopyPen;
    PenStyle drawStyle = PenStyle::Solid;
    bool fillSolid = false;       // fill style 0 solid (true), 1 transparent (false)
    Rgb fillColor = kBlack;
    bool fontTransparent = true;
    std::string fontName = "Liberation Sans";
    double fontSize = 9.75;       // points
    bool fontBold = false;
    int currentX = 0;
    int currentY = 0;

    // A line in the drawing color; both end pixels are painted.
    void line(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2, Rgb color);
    // A box outline, and a filled box (both corners painted), in the given color.
    void box(int x1, int y1, int x2, int y2, Rgb color);
    void filledBox(int x1, int y1, int x2, int y2, Rgb color);
    void pset(int x, int y, Rgb color);
    // A circle of radius r around (x, y) outlined in the color, filled with the fill color
    // when the fill style is solid.
    void circle(int x, int y, int r, Rgb color);
    // Text at the text position in the picture's font and drawing color; the text position
    // then moves to the end of the text.
    void print(std::string_view text);

    // The picture's font as a logical font for the canvas (point size at the canvas's pixels
    // per inch).
    FontSpec fontSpec() const;
    // Pixel height of a point size on this picture, the way the old runtime rounded it.
    int pointsToPixels(double points) const;

private:
    void applyPen(Rgb color);
    RasterMode rasterMode() const { return drawMode == kDrawModeXorPen ? RasterMode::XorPen : RasterMode::CopyPen; }

    Canvas* canvas_;
};

} // namespace gmh
