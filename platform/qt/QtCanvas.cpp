#include "platform/qt/QtCanvas.h"

#include <QFontMetricsF>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/qt/Fonts.h"
#include "platform/qt/TextConvert.h"

namespace gmh::qt {

namespace {

// Text as drawn: the soft hyphen shows as a hyphen, as the old text output showed it (the
// toolkit would leave it out).
QString DrawnText(std::string_view text)
{
    QString s = FromAnsi(text);
    s.replace(QChar(0x00AD), QChar(0x2010));
    return s;
}

QPolygon ToPolygon(std::span<const CanvasPoint> points)
{
    QPolygon poly;
    poly.reserve(static_cast<int>(points.size()));
    for (const CanvasPoint& p : points)
        poly.append(QPoint(p.x, p.y));
    return poly;
}

} // namespace

QImage MakeSurfaceImage(int width, int height)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 pixels per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

QColor ToQColor(Rgb color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

Rgb FromQColor(const QColor& color) { return MakeRgb(color.red(), color.green(), color.blue()); }

QtCanvas::QtCanvas(QPaintDevice& device, int dpi)
    : device_(device), dpi_(dpi > 0 ? dpi : device.logicalDpiY())
{
}

QtCanvas::~QtCanvas() { end(); }

void QtCanvas::end()
{
    if (painter_.isActive())
        painter_.end();
}

QPainter& QtCanvas::painter()
{
    if (!painter_.isActive()) {
        painter_.begin(&device_);
        applyAll();
    }
    return painter_;
}

void QtCanvas::applyAll()
{
    applyPen();
    applyBrush();
    applyRaster();
    painter_.setBackgroundMode(state_.background == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(ToQColor(state_.backColor));
    if (state_.clip)
        painter_.setClipRegion(*state_.clip);
    else
        painter_.setClipping(false);
}

void QtCanvas::applyPen()
{
    if (!painter_.isActive())
        return;
    if (state_.penStyle == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(state_.pen));
    // Width 0 and 1 are the one-pixel pen; wider pens have round ends as the old pens had.
    pen.setWidth(state_.penWidth <= 1 ? 0 : state_.penWidth);
    pen.setCapStyle(state_.penWidth <= 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(state_.penStyle == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
}

void QtCanvas::applyBrush()
{
    if (!painter_.isActive())
        return;
    if (state_.brush)
        painter_.setBrush(ToQColor(*state_.brush));
    else
        painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::applyRaster()
{
    if (!painter_.isActive())
        return;
    painter_.setCompositionMode(state_.raster == RasterMode::XorPen ? QPainter::RasterOp_SourceXorDestination
                                                                    : QPainter::CompositionMode_SourceOver);
}

CanvasSize QtCanvas::pixelSize() const { return {device_.width(), device_.height()}; }

void QtCanvas::setPen(Rgb color, int width, PenStyle style)
{
    color &= 0xFFFFFF;
    if (color == state_.pen && width == state_.penWidth && style == state_.penStyle)
        return;
    state_.pen = color;
    state_.penWidth = width;
    state_.penStyle = style;
    applyPen();
}

void QtCanvas::setBrush(Rgb color)
{
    color &= 0xFFFFFF;
    if (state_.brush == color)
        return;
    state_.brush = color;
    applyBrush();
}

void QtCanvas::setNullBrush()
{
    if (!state_.brush)
        return;
    state_.brush.reset();
    applyBrush();
}

void QtCanvas::setRasterMode(RasterMode mode)
{
    if (mode == state_.raster)
        return;
    state_.raster = mode;
    applyRaster();
}

void QtCanvas::setBackgroundMode(BackgroundMode mode)
{
    state_.background = mode;
    if (painter_.isActive())
        painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

void QtCanvas::setBackgroundColor(Rgb color)
{
    state_.backColor = color & 0xFFFFFF;
    if (painter_.isActive())
        painter_.setBackground(ToQColor(state_.backColor));
}

void QtCanvas::setFont(const FontSpec& font)
{
    if (font == state_.font)
        return;
    state_.font = font;
    font_.reset();
}

const QFont& QtCanvas::qfont() const
{
    if (!font_) {
        font_ = MakeQFont(state_.font);
    }
    return *font_;
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    if (state_.penStyle == PenStyle::Null)
        return;
    painter().drawLine(x1, y1, x2, y2);
}

void QtCanvas::drawPolygon(std::span<const CanvasPoint> points)
{
    if (points.empty())
        return;
    painter().drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void QtCanvas::drawEllipse(int left, int top, int right, int bottom)
{
    painter().drawEllipse(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                QSize(std::abs(right - left), std::abs(bottom - top))));
}

void QtCanvas::drawRectangle(int left, int top, int right, int bottom)
{
    painter().drawRect(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                             QSize(std::abs(right - left), std::abs(bottom - top))));
}

void QtCanvas::fillRect(int x1, int y1, int x2, int y2, Rgb color)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    painter().fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(color));
}

void QtCanvas::fillBox(int x1, int y1, int x2, int y2, Rgb color)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    painter().fillRect(QRect(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1), ToQColor(color));
}

void QtCanvas::fillPolygon(std::span<const CanvasPoint> points, Rgb color)
{
    if (points.empty())
        return;
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color));
    p.drawPolygon(ToPolygon(points), Qt::OddEvenFill);
    applyPen();
    applyBrush();
}

void QtCanvas::setPixel(int x, int y, Rgb color)
{
    QPainter& p = painter();
    p.setPen(QPen(ToQColor(color), 0));
    p.drawPoint(x, y);
    applyPen();
}

void QtCanvas::drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    QImage block(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(block.scanLine(row));
        const Rgb* src = pixels.data() + static_cast<size_t>(row) * width;
        for (int col = 0; col < width; ++col)
            line[col] = qRgb(RedOf(src[col]), GreenOf(src[col]), BlueOf(src[col]));
    }
    painter().drawImage(x, y, block);
}

void QtCanvas::drawText(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    QPainter& p = painter();
    const QFont& f = qfont();
    p.setFont(f);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(ToQColor(state_.textColor));
    const QString s = DrawnText(text);
    const qreal ascent = QFontMetricsF(f, &device_).ascent();
    if (state_.font.angle != 0) {
        p.save();
        p.translate(x, y);
        p.rotate(-state_.font.angle / 10.0);
        p.drawText(QPointF(0, ascent), s);
        p.restore();
    } else {
        p.drawText(QPointF(x, y + ascent), s);
    }
    applyPen();
    applyRaster();
}

CanvasSize QtCanvas::measureText(std::string_view text) const
{
    const QFontMetricsF fm(qfont(), &device_);
    return {static_cast<int32_t>(std::ceil(fm.horizontalAdvance(DrawnText(text)))),
            static_cast<int32_t>(std::ceil(fm.height()))};
}

void QtCanvas::setClipRect(int left, int top, int right, int bottom)
{
    state_.clip = QRegion(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
    if (painter_.isActive())
        painter_.setClipRegion(*state_.clip);
}

void QtCanvas::setClipPolygon(std::span<const CanvasPoint> points)
{
    state_.clip = QRegion(ToPolygon(points), Qt::OddEvenFill);
    if (painter_.isActive())
        painter_.setClipRegion(*state_.clip);
}

void QtCanvas::clearClip()
{
    state_.clip.reset();
    if (painter_.isActive())
        painter_.setClipping(false);
}

void QtCanvas::restore()
{
    if (saved_.empty())
        return;
    const bool fontChanged = !(saved_.back().font == state_.font);
    state_ = saved_.back();
    saved_.pop_back();
    if (fontChanged)
        font_.reset();
    if (painter_.isActive())
        applyAll();
}

} // namespace gmh::qt
