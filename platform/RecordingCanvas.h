#pragma once
// A canvas that draws nothing and keeps a list of the drawing calls with the settings in
// force, for tests of painters' geometry. Text is measured as half the font height a
// character wide and the font height high.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace gmh {

struct RecordedCall {
    enum Kind { Line, Polygon, Ellipse, Rectangle, FillRect, FillBox, FillPolygon, Pixel, Pixels, Text };
    Kind kind = Line;
    std::vector<CanvasPoint> points; // ends, corners or vertices; the text position for text
    Rgb color = 0;                   // pen color; fill color for the fills, pixels and text
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    std::optional<Rgb> brush;        // the brush of outlined shapes; none = hollow
    RasterMode raster = RasterMode::CopyPen;
    BackgroundMode background = BackgroundMode::Transparent;
    std::string text;
    FontSpec font;
};

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(CanvasSize size = {640, 480}, int dpi = 96) : size_(size), dpi_(dpi) {}

    std::vector<RecordedCall> calls;
    std::vector<std::array<CanvasPoint, 2>> excludedRects;
    int clipClears = 0;
    // Calls of one kind only.
    std::vector<RecordedCall> callsOf(RecordedCall::Kind kind) const;

    CanvasSize pixelSize() const override { return size_; }
    int dpiY() const override { return dpi_; }
    void setPen(Rgb color, int width, PenStyle style) override;
    void setBrush(Rgb color) override { state_.brush = color & 0xFFFFFF; }
    void setNullBrush() override { state_.brush.reset(); }
    void setRasterMode(RasterMode mode) override { state_.raster = mode; }
    RasterMode rasterMode() const override { return state_.raster; }
    void setBackgroundMode(BackgroundMode mode) override { state_.background = mode; }
    BackgroundMode backgroundMode() const override { return state_.background; }
    void setBackgroundColor(Rgb color) override { state_.backColor = color & 0xFFFFFF; }
    void setTextColor(Rgb color) override { state_.textColor = color & 0xFFFFFF; }
    void setFont(const FontSpec& font) override { state_.font = font; }
    const FontSpec& font() const override { return state_.font; }

    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawPolygon(std::span<const CanvasPoint> points) override;
    void drawEllipse(int left, int top, int right, int bottom) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void fillRect(int x1, int y1, int x2, int y2, Rgb color) override;
    void fillBox(int x1, int y1, int x2, int y2, Rgb color) override;
    void fillPolygon(std::span<const CanvasPoint> points, Rgb color) override;
    void setPixel(int x, int y, Rgb color) override;
    // Recorded as the block's corners (top-left, bottom-right inclusive) and its first color.
    void drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels) override;
    void drawText(int x, int y, std::string_view text) override;
    CanvasSize measureText(std::string_view text) const override;
    // Recorded as a text call at (left, top) with the right edge as its second point; its
    // height counts lines of the measured width, breaking at blanks.
    int drawWrappedText(int left, int top, int right, std::string_view text) override;

    void setClipRect(int, int, int, int) override {}
    void setClipPolygon(std::span<const CanvasPoint>) override {}
    // Kept in `excludedRects` (left-top and right-bottom corners); nothing is left out of the
    // calls.
    void excludeClipRect(int left, int top, int right, int bottom) override
    {
        excludedRects.push_back({CanvasPoint{left, top}, CanvasPoint{right, bottom}});
    }
    void clearClip() override { ++clipClears; }
    void save() override { saved_.push_back(state_); }
    void restore() override;

private:
    struct State {
        Rgb pen = 0;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        std::optional<Rgb> brush = kWhite;
        RasterMode raster = RasterMode::CopyPen;
        BackgroundMode background = BackgroundMode::Transparent;
        Rgb backColor = kWhite;
        Rgb textColor = kBlack;
        FontSpec font;
    };
    RecordedCall& add(RecordedCall::Kind kind, std::vector<CanvasPoint> points, Rgb color);

    CanvasSize size_;
    int dpi_;
    State state_;
    std::vector<State> saved_;
};

} // namespace gmh
