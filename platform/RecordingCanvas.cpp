/*
 * Keeps drawing calls as data. Setters change only the current state; every drawing method goes
 * through `add`, which copies that state into the new record, so later setters leave earlier
 * records alone. `save` and `restore` stack the state but not the recorded calls. Text sizes come
 * from the font height alone and so do not depend on the fonts installed.
 */
#include "platform/RecordingCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace gmh {

std::vector<RecordedCall> RecordingCanvas::callsOf(RecordedCall::Kind kind) const
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

void RecordingCanvas::setPen(Rgb color, int width, PenStyle style)
{
    state_.pen = color & 0xFFFFFF;
    state_.penWidth = width;
    state_.penStyle = style;
}

RecordedCall& RecordingCanvas::add(RecordedCall::Kind kind, std::vector<CanvasPoint> points, Rgb color)
{
    RecordedCall c;
    c.kind = kind;
    c.points = std::move(points);
    // Only the low 24 bits are kept, as in the color setters, so a difference in the top byte does
    // not make two records differ.
    c.color = color & 0xFFFFFF;
    c.penWidth = state_.penWidth;
    c.penStyle = state_.penStyle;
    c.brush = state_.brush;
    c.raster = state_.raster;
    c.background = state_.background;
    c.font = state_.font;
    calls.push_back(std::move(c));
    // The reference holds only until the next call is added, since the vector may move its
    // elements; the text methods use it at once to fill in `text`.
    return calls.back();
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    add(RecordedCall::Line, {{x1, y1}, {x2, y2}}, state_.pen);
}

void RecordingCanvas::drawPolygon(std::span<const CanvasPoint> points)
{
    add(RecordedCall::Polygon, {points.begin(), points.end()}, state_.pen);
}

void RecordingCanvas::drawEllipse(int left, int top, int right, int bottom)
{
    add(RecordedCall::Ellipse, {{left, top}, {right, bottom}}, state_.pen);
}

void RecordingCanvas::drawRectangle(int left, int top, int right, int bottom)
{
    add(RecordedCall::Rectangle, {{left, top}, {right, bottom}}, state_.pen);
}

void RecordingCanvas::fillRect(int x1, int y1, int x2, int y2, Rgb color)
{
    add(RecordedCall::FillRect, {{x1, y1}, {x2, y2}}, color);
}

void RecordingCanvas::fillBox(int x1, int y1, int x2, int y2, Rgb color)
{
    add(RecordedCall::FillBox, {{x1, y1}, {x2, y2}}, color);
}

void RecordingCanvas::fillPolygon(std::span<const CanvasPoint> points, Rgb color)
{
    add(RecordedCall::FillPolygon, {points.begin(), points.end()}, color);
}

void RecordingCanvas::setPixel(int x, int y, Rgb color)
{
    add(RecordedCall::Pixel, {{x, y}}, color);
}

void RecordingCanvas::drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels)
{
    // The far corner is inclusive: a block 10 wide at x = 5 ends at 14. An empty span is recorded
    // with color 0.
    add(RecordedCall::Pixels, {{x, y}, {x + width - 1, y + height - 1}}, pixels.empty() ? 0 : pixels[0]);
}

void RecordingCanvas::drawText(int x, int y, std::string_view text)
{
    add(RecordedCall::Text, {{x, y}}, state_.textColor).text = std::string(text);
}

CanvasSize RecordingCanvas::measureText(std::string_view text) const
{
    const int h = std::abs(state_.font.height);
    // Counts bytes, so a two-byte UTF-8 letter is two wide. With height -13, "abc" measures 3 * 6
    // = 18 by 13.
    return {static_cast<int32_t>(text.size()) * (h / 2), h};
}

int RecordingCanvas::drawWrappedText(int left, int top, int right, std::string_view text)
{
    add(RecordedCall::Text, {{left, top}, {right, top}}, state_.textColor).text = std::string(text);
    const int h = std::abs(state_.font.height);
    // The inner guard avoids dividing by zero for font heights of 0 and 1; the outer one keeps a
    // narrow or reversed box at one character a line.
    const int perLine = std::max(1, (right - left) / std::max(1, h / 2));
    int lines = 1, used = 0;
    size_t start = 0;
    // A start equal to the size is still a pass, with an empty word, as for empty text or a
    // trailing blank; `end + 1` then ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const int word = static_cast<int>(end - start);
        // The 1 is the blank before the word. At 10 a line, "hello big world" fills 5, then 9, and
        // 9 + 1 + 5 breaks, giving two lines. With `used` at 0 a word longer than the line stays
        // whole without adding one.
        if (used > 0 && used + 1 + word > perLine) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        start = end + 1;
    }
    return lines * h;
}

void RecordingCanvas::restore()
{
    // A restore without a matching save leaves the state as it is.
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

} // namespace gmh
