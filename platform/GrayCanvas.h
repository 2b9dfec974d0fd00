#pragma once
// A canvas that draws on another in gray tones: every colour it is given (pens, brushes, the
// background, text, fills, pixels, the layers of figures) reaches the other canvas as the gray
// of the same lightness, and everything else passes through unchanged. A document printed in
// gray tones draws its pages through one, so that the pages hold the grays the printer is asked
// for, whatever reads them.
#include <map>
#include <span>
#include <string_view>

#include "platform/Canvas.h"

namespace gmh {

// The gray of a colour's lightness, by the weights print drivers use: 11/32 of the red, 16/32 of
// the green and 5/32 of the blue.
Rgb GrayOf(Rgb color);

class GrayCanvas : public Canvas {
public:
    explicit GrayCanvas(Canvas& target) : target_(target) {}

    CanvasSize pixelSize() const override { return target_.pixelSize(); }
    int dpiY() const override { return target_.dpiY(); }
    void setPen(Rgb color, int width, PenStyle style) override { target_.setPen(GrayOf(color), width, style); }
    void setBrush(Rgb color) override { target_.setBrush(GrayOf(color)); }
    void setNullBrush() override { target_.setNullBrush(); }
    void setRasterMode(RasterMode mode) override { target_.setRasterMode(mode); }
    RasterMode rasterMode() const override { return target_.rasterMode(); }
    void setBackgroundMode(BackgroundMode mode) override { target_.setBackgroundMode(mode); }
    BackgroundMode backgroundMode() const override { return target_.backgroundMode(); }
    void setBackgroundColor(Rgb color) override { target_.setBackgroundColor(GrayOf(color)); }
    void setTextColor(Rgb color) override { target_.setTextColor(GrayOf(color)); }
    void setFont(const FontSpec& font) override { target_.setFont(font); }
    const FontSpec& font() const override { return target_.font(); }

    void drawLine(int x1, int y1, int x2, int y2) override { target_.drawLine(x1, y1, x2, y2); }
    void drawLines(std::span<const CanvasLine> lines) override { target_.drawLines(lines); }
    void drawPolygon(std::span<const CanvasPoint> points) override { target_.drawPolygon(points); }
    void drawEllipse(int left, int top, int right, int bottom) override
    {
        target_.drawEllipse(left, top, right, bottom);
    }
    void drawRectangle(int left, int top, int right, int bottom) override
    {
        target_.drawRectangle(left, top, right, bottom);
    }
    void fillRect(int x1, int y1, int x2, int y2, Rgb color) override
    {
        target_.fillRect(x1, y1, x2, y2, GrayOf(color));
    }
    void fillBox(int x1, int y1, int x2, int y2, Rgb color) override { target_.fillBox(x1, y1, x2, y2, GrayOf(color)); }
    void fillBoxes(std::span<const CanvasLine> boxes, Rgb color) override { target_.fillBoxes(boxes, GrayOf(color)); }
    void fillPolygon(std::span<const CanvasPoint> points, Rgb color) override
    {
        target_.fillPolygon(points, GrayOf(color));
    }
    void setPixel(int x, int y, Rgb color) override { target_.setPixel(x, y, GrayOf(color)); }
    void drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels) override;
    void drawText(int x, int y, std::string_view text) override { target_.drawText(x, y, text); }
    CanvasSize measureText(std::string_view text) const override { return target_.measureText(text); }
    int drawWrappedText(int left, int top, int right, std::string_view text) override
    {
        return target_.drawWrappedText(left, top, right, text);
    }

    void setClipRect(int left, int top, int right, int bottom) override
    {
        target_.setClipRect(left, top, right, bottom);
    }
    void setClipPolygon(std::span<const CanvasPoint> points) override { target_.setClipPolygon(points); }
    void excludeClipRect(int left, int top, int right, int bottom) override
    {
        target_.excludeClipRect(left, top, right, bottom);
    }
    void clearClip() override { target_.clearClip(); }
    void save() override { target_.save(); }
    void restore() override { target_.restore(); }

    // The figures handed over here, handed on to the other canvas once each, with gray layers.
    void drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours) override;

private:
    Canvas& target_;
    std::map<int, int> targetFigures_; // this canvas's figure numbers to the other's
};

} // namespace gmh
