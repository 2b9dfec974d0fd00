/*
 * Draws on the canvas with the picture's own settings. Each method sends the settings it needs
 * just before drawing, because code working through `dc()` may have changed the same canvas in
 * between. Each then moves the text position, which is where `print` starts.
 */
#include "platform/Picture.h"

#include <algorithm>

namespace gmh {

void Picture::applyPen(Rgb color)
{
    canvas_->setRasterMode(rasterMode());
    canvas_->setPen(color, drawWidth, drawStyle);
}

void Picture::line(int x1, int y1, int x2, int y2) { line(x1, y1, x2, y2, foreColor); }

void Picture::line(int x1, int y1, int x2, int y2, Rgb color)
{
    applyPen(color);
    canvas_->drawLine(x1, y1, x2, y2);
    currentX = x2;
    currentY = y2;
}

void Picture::box(int x1, int y1, int x2, int y2, Rgb color)
{
    applyPen(color);
    canvas_->setNullBrush();
    // Corners are put in order for the canvas only; the text position takes the second corner as
    // given. A box from (9, 9) to (2, 2) leaves it at (2, 2).
    canvas_->drawRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    currentX = x2;
    currentY = y2;
}

void Picture::filledBox(int x1, int y1, int x2, int y2, Rgb color)
{
    canvas_->setRasterMode(rasterMode());
    canvas_->fillBox(x1, y1, x2, y2, color);
    currentX = x2;
    currentY = y2;
}

void Picture::pset(int x, int y, Rgb color)
{
    canvas_->setRasterMode(rasterMode());
    canvas_->setPixel(x, y, color);
    currentX = x;
    currentY = y;
}

void Picture::circle(int x, int y, int r, Rgb color)
{
    applyPen(color);
    if (fillSolid)
        canvas_->setBrush(fillColor);
    else
        canvas_->setNullBrush();
    canvas_->drawEllipse(x - r, y - r, x + r, y + r);
    currentX = x;
    currentY = y;
}

void Picture::print(std::string_view text)
{
    canvas_->setRasterMode(rasterMode());
    canvas_->setFont(fontSpec());
    canvas_->setTextColor(foreColor);
    canvas_->setBackgroundMode(fontTransparent ? BackgroundMode::Transparent : BackgroundMode::Opaque);
    canvas_->setBackgroundColor(backColor);
    canvas_->drawText(currentX, currentY, text);
    // The width depends on the font set above, so measuring has to follow `setFont`. Only x moves;
    // there is no line feed.
    currentX += canvas_->measureText(text).width;
}

int Picture::pointsToPixels(double points) const
{
    return PointsToPixels(points, canvas_->dpiY());
}

FontSpec Picture::fontSpec() const
{
    FontSpec f;
    f.face = fontName;
    // Negative in the manner of Windows logical fonts, meaning character height without internal
    // leading: 9.75 points at 96 pixels per inch gives -13.
    f.height = -pointsToPixels(fontSize);
    f.weight = fontBold ? 700 : 400;
    return f;
}

} // namespace gmh
