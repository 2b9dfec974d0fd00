#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <limits>
#include <cmath>

#include "platform/qt/Fonts.h"
#include "platform/qt/TextConvert.h"

namespace gmh::qt {

namespace {

// Text as drawn: the soft hyphen shows as a hyphen, as the old text output showed it (the
// toolkit would leave it out).
QString DrawnText(std::string_view text)
{
    // One character outside 0x80 to 0x9F is its own code point (the symbols take this path).
    if (text.size() == 1) {
        const auto c = static_cast<unsigned char>(text[0]);
        if (c < 0x80 || c > 0x9F)
            return QString(QChar(c == 0xAD ? 0x2010 : c));
    }
    QString s = FromAnsi(text);
    s.replace(QChar(0x00AD), QChar(0x2010));
    return s;
}

// The width a solid pen `pixels` wide strokes at on a print device: a little under the pixels
// it stands for, so that a line along an axis centred on their middle covers them whole and
// nothing beside them. Ghostscript adjusts a stroke (the PDF writer asks for stroke adjustment)
// to cover ceil(width + 0.5) dots, one too many for a whole width; poppler rounds a stroke's
// edges to the nearest dot edges; a rasteriser that inks any dot a shape touches, or every dot
// whose centre it covers, inks the same dots. A one-pixel pen keeps its width: every renderer
// draws it as its thinnest line, one dot.
constexpr qreal kPrintedStrokeShortfall = 0.6;
qreal PrintedStrokeWidth(int pixels) { return pixels <= 1 ? 1.0 : pixels - kPrintedStrokeShortfall; }

// A symbol a few pixels high keeps its thin strokes only as partial coverage: grey on the
// fabric, and some symbols had no pixel darker than mid-grey in the smallest cells. Their
// strongest pixel is taken to full ink, the others in proportion, so the shape stays the same.
constexpr int kSmallSymbolPixels = 9;

void StrengthenSmallSymbol(std::vector<uint8_t>& coverage)
{
    const int strongest = coverage.empty() ? 0 : *std::max_element(coverage.begin(), coverage.end());
    if (strongest == 0 || strongest == 255)
        return;
    for (uint8_t& c : coverage)
        c = static_cast<uint8_t>((c * 255 + strongest / 2) / strongest);
}

QPolygon ToPolygon(std::span<const CanvasPoint> points)
{
    QPolygon poly;
    poly.reserve(static_cast<int>(points.size()));
    for (const CanvasPoint& p : points)
        poly.append(QPoint(p.x, p.y));
    return poly;
}

// The box with the two corners, as the painter's shapes take it.
QRect CornerBox(int left, int top, int right, int bottom)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

QLineF Moved(const QLine& line, qreal by) { return QLineF(line).translated(by, by); }
QPolygonF Moved(const QPolygon& polygon, qreal by) { return QPolygonF(polygon).translated(by, by); }
QRectF Moved(const QRect& box, qreal by) { return QRectF(box).translated(by, by); }

// Draws the shape where it is, or moved by `offset` across and down, where a print device
// strokes it (QtCanvas::strokeOffset).
template <typename Shape, typename Draw>
void DrawPlaced(QPainter& painter, const Shape& shape, qreal offset, Draw draw)
{
    if (offset == 0.0)
        draw(painter, shape);
    else
        draw(painter, Moved(shape, offset));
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
    : device_(device), printDevice_(device.devType() == QInternal::Printer || device.devType() == QInternal::Picture ||
                                    dynamic_cast<const QPagedPaintDevice*>(&device) != nullptr),
      dpi_(dpi > 0 ? dpi : device.logicalDpiY())
{
    // Opaque 32-bit images are drawn on directly for fills, pixels and narrow lines in copy
    // mode without clipping: the painter's per-call cost would dominate at small cell sizes.
    if (device.devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(&device);
        if (image->format() == QImage::Format_RGB32) {
            image_ = image;
            width_ = image->width();
            height_ = image->height();
        }
    }
}

QtCanvas::~QtCanvas() { end(); }

void QtCanvas::end()
{
    flushPending();
    bits_ = nullptr;
    if (painter_.isActive())
        painter_.end();
}

QPainter& QtCanvas::painter()
{
    if (!pending_.empty() || !pendingLines_.empty() || !pendingAxisLines_.empty())
        flushPending();
    if (!painter_.isActive()) {
        painter_.begin(&device_);
        applyAll();
    }
    return painter_;
}

void QtCanvas::applyAll()
{
    penDirty_ = brushDirty_ = true;
    fontApplied_ = false;
    applyRaster();
    applyBackground();
    applyClip();
}

void QtCanvas::applyBackground()
{
    painter_.setBackgroundMode(state_.background == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(ToQColor(state_.backColor));
}

void QtCanvas::applyClip()
{
    if (state_.clip)
        painter_.setClipRegion(*state_.clip);
    else
        painter_.setClipRegion(QRegion(), Qt::NoClip);
}

QPainter& QtCanvas::shapePainter()
{
    QPainter& p = painter();
    if (penDirty_)
        applyPen();
    if (brushDirty_)
        applyBrush();
    return p;
}

void QtCanvas::applyPen()
{
    penDirty_ = false;
    if (state_.penStyle == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(state_.pen));
    // Width 0 and 1 are the one-pixel pen; wider pens have round ends as the old pens had. A
    // dotted pen keeps its width on a print device: its dashes are measured in pen widths.
    if (printDevice_ && state_.penStyle == PenStyle::Solid)
        pen.setWidthF(PrintedStrokeWidth(state_.penWidth));
    else
        pen.setWidth(state_.penWidth <= 1 ? (printDevice_ ? 1 : 0) : state_.penWidth);
    pen.setCapStyle(state_.penWidth <= 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(state_.penStyle == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
}

void QtCanvas::applyBrush()
{
    brushDirty_ = false;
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
    penDirty_ = true;
}

void QtCanvas::setBrush(Rgb color)
{
    color &= 0xFFFFFF;
    if (state_.brush == color)
        return;
    state_.brush = color;
    brushDirty_ = true;
}

void QtCanvas::setNullBrush()
{
    if (!state_.brush)
        return;
    state_.brush.reset();
    brushDirty_ = true;
}

void QtCanvas::setRasterMode(RasterMode mode)
{
    if (mode == state_.raster)
        return;
    flushPending();
    state_.raster = mode;
    applyRaster();
}

void QtCanvas::setBackgroundMode(BackgroundMode mode)
{
    if (mode == state_.background)
        return;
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
    font_ = nullptr;
    fontApplied_ = false;
    glyphTable_ = nullptr;
    rawFont_ = nullptr;
}

const QFont& QtCanvas::qfont() const
{
    if (!font_) {
        auto [it, made] = madeFonts_.try_emplace(state_.font);
        if (made) {
            it->second.font = MakeQFont(state_.font);
            it->second.ascent = QFontMetricsF(it->second.font, &device_).ascent();
        }
        font_ = &it->second;
    }
    return font_->font;
}

bool QtCanvas::reachesFar(int x1, int y1, int x2, int y2) const
{
    // On an image: further beyond its edges than its larger side or the largest chart at the
    // largest zoom (1000 cells of 30 pixels), whichever is more; a chart's own lines are walked
    // from their true ends, so that a line shows the same pixels wherever the view cuts it.
    // Elsewhere: near the ends of the int range, where the offsets of the narrow wide lines
    // would overflow.
    constexpr int64_t kLargestChartPixels = 1000 * 30 + 64;
    const int64_t margin =
        image_ ? std::max(int64_t{std::max(width_, height_)} + 64, kLargestChartPixels) : int64_t{1} << 30;
    const int64_t w = image_ ? width_ : 0, h = image_ ? height_ : 0;
    auto out = [margin](int64_t v, int64_t size) { return v < -margin || v > size + margin; };
    return out(x1, w) || out(x2, w) || out(y1, h) || out(y2, h);
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    if (state_.penStyle == PenStyle::Null)
        return;
    const int width = state_.penWidth;
    if (direct() && state_.penStyle == PenStyle::Solid && width <= 3 && (x1 == x2 || y1 == y2) &&
        !reachesFar(x1, y1, x2, y2)) {
        const CanvasLine box = axisLineBox(x1, y1, x2, y2);
        directFill(box.x1, box.y1, box.x2, box.y2, state_.pen);
        return;
    }
    if (direct() && state_.penStyle == PenStyle::Solid && width <= 3 && directNarrowLineInside(x1, y1, x2, y2, width))
        return;
    if (gatherLine(x1, y1, x2, y2))
        return;
    // A segment reaching far beyond the surface (a damaged chart's line may end a billion
    // pixels away) goes to the painter, which clips it; walked pixel by pixel it would take
    // seconds.
    if (reachesFar(x1, y1, x2, y2)) {
        strokeLine(x1, y1, x2, y2);
        return;
    }
    if (direct() && state_.penStyle == PenStyle::Solid && width <= 3) {
        const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
        for (int i = 0; i < std::max(width, 1); ++i) {
            const int o = i - (std::max(width, 1) - 1) / 2;
            if (steep)
                directLine(x1 + o, y1, x2 + o, y2, state_.pen);
            else
                directLine(x1, y1 + o, x2, y2 + o, state_.pen);
        }
        return;
    }
    if (direct() && state_.penStyle == PenStyle::Solid) {
        directWideLine(x1, y1, x2, y2, width, state_.pen);
        return;
    }
    if ((width == 2 || width == 3) && !printDevice_) {
        // Narrow wide lines as parallel one-pixel lines across the line's minor axis: the look
        // of the stroked line at a small fraction of its cost.
        QPainter& p = painter();
        if (penDirty_ || thinPenFor_ != state_.pen) {
            QPen pen(ToQColor(state_.pen), 0);
            pen.setStyle(state_.penStyle == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
            p.setPen(pen);
            penDirty_ = true;
            thinPenFor_ = state_.pen;
        }
        const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
        for (int i = 0; i < width; ++i) {
            const int o = i - (width - 1) / 2;
            if (steep)
                p.drawLine(x1 + o, y1, x2 + o, y2);
            else
                p.drawLine(x1, y1 + o, x2, y2 + o);
        }
        return;
    }
    strokeLine(x1, y1, x2, y2);
}

void QtCanvas::strokeLine(int x1, int y1, int x2, int y2)
{
    DrawPlaced(shapePainter(), QLine(x1, y1, x2, y2), strokeOffset(), [](QPainter& p, const auto& l) { p.drawLine(l); });
}

qreal QtCanvas::strokeOffset() const
{
    if (!printDevice_ || state_.penStyle == PenStyle::Null)
        return 0.0;
    // An image's pixels of a pen n wide lie from (n - 1) / 2 before the line to n / 2 after it.
    const int n = std::max(state_.penWidth, 1);
    return n / 2.0 - (n - 1) / 2;
}

CanvasLine QtCanvas::axisLineBox(int x1, int y1, int x2, int y2) const
{
    // Grid lines and most strokes: a box of the pen's width across the line.
    const int n = std::max(state_.penWidth, 1);
    const int first = -(n - 1) / 2;
    if (y1 != y2)
        return {x1 + first, std::min(y1, y2), x1 + first + n - 1, std::max(y1, y2)};
    return {std::min(x1, x2), y1 + first, std::max(x1, x2), y1 + first + n - 1};
}

void QtCanvas::drawLines(std::span<const CanvasLine> lines)
{
    if (!direct() || state_.penStyle != PenStyle::Solid || state_.penWidth > 3) {
        Canvas::drawLines(lines);
        return;
    }
    // In one colour the order does not show: the lines along an axis go together, the others
    // one by one.
    boxes_.clear();
    for (const CanvasLine& l : lines) {
        if ((l.x1 == l.x2 || l.y1 == l.y2) && !reachesFar(l.x1, l.y1, l.x2, l.y2))
            boxes_.push_back(axisLineBox(l.x1, l.y1, l.x2, l.y2));
        else
            drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    directBoxes(state_.pen);
}

void QtCanvas::fillBoxes(std::span<const CanvasLine> boxes, Rgb color)
{
    if (!direct()) {
        Canvas::fillBoxes(boxes, color);
        return;
    }
    boxes_.clear();
    for (const CanvasLine& b : boxes)
        boxes_.push_back({std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)});
    directBoxes(color);
}

void QtCanvas::drawPolygon(std::span<const CanvasPoint> points)
{
    if (points.empty())
        return;
    if (direct() && points.size() <= 4 && state_.penStyle != PenStyle::Dot) {
        if (state_.brush)
            directConvexFill(points, *state_.brush);
        if (state_.penStyle == PenStyle::Solid)
            for (size_t i = 0; i < points.size(); ++i) {
                const CanvasPoint& a = points[i];
                const CanvasPoint& b = points[(i + 1) % points.size()];
                drawLine(a.x, a.y, b.x, b.y);
            }
        return;
    }
    DrawPlaced(shapePainter(), ToPolygon(points), strokeOffset(),
               [](QPainter& p, const auto& polygon) { p.drawPolygon(polygon, Qt::OddEvenFill); });
}

void QtCanvas::drawEllipse(int left, int top, int right, int bottom)
{
    if (direct() && !reachesFar(left, top, right, bottom) && right - left == bottom - top &&
        state_.penStyle != PenStyle::Dot) {
        // A circle: the brush inside, the pen as a ring along the outline.
        const double r = std::abs(right - left) / 2.0;
        const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
        const int pen = state_.penStyle == PenStyle::Null ? 0 : std::max(1, state_.penWidth);
        if (state_.brush)
            directRing(cx, cy, r, -1.0, *state_.brush);
        if (pen > 0)
            directRing(cx, cy, r + pen / 2.0, r - pen / 2.0, state_.pen);
        return;
    }
    DrawPlaced(shapePainter(), CornerBox(left, top, right, bottom), strokeOffset(),
               [](QPainter& p, const auto& box) { p.drawEllipse(box); });
}

void QtCanvas::drawRectangle(int left, int top, int right, int bottom)
{
    if (printDevice_ && state_.penStyle == PenStyle::Solid && state_.raster == RasterMode::CopyPen) {
        // The inside, then the four sides as lines along the axes, whole pixels each.
        const int l = std::min(left, right), r = std::max(left, right);
        const int t = std::min(top, bottom), b = std::max(top, bottom);
        if (state_.brush && r > l && b > t)
            painter().fillRect(QRect(l, t, r - l, b - t), ToQColor(*state_.brush));
        drawLine(l, t, r, t);
        drawLine(r, t, r, b);
        drawLine(l, b, r, b);
        drawLine(l, t, l, b);
        return;
    }
    DrawPlaced(shapePainter(), CornerBox(left, top, right, bottom), strokeOffset(),
               [](QPainter& p, const auto& box) { p.drawRect(box); });
}

void QtCanvas::fillRect(int x1, int y1, int x2, int y2, Rgb color)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    if (direct())
        directFill(x1, y1, x2 - 1, y2 - 1, color);
    else
        painter().fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(color));
}

void QtCanvas::fillBox(int x1, int y1, int x2, int y2, Rgb color)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    if (direct())
        directFill(left, top, std::max(x1, x2), std::max(y1, y2), color);
    else
        painter().fillRect(QRect(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1), ToQColor(color));
}

void QtCanvas::fillPolygon(std::span<const CanvasPoint> points, Rgb color)
{
    if (points.empty())
        return;
    if (direct() && points.size() <= 4) {
        directConvexFill(points, color);
        return;
    }
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color));
    p.drawPolygon(ToPolygon(points), Qt::OddEvenFill);
    penDirty_ = brushDirty_ = true;
}

void QtCanvas::setPixel(int x, int y, Rgb color)
{
    if (direct()) {
        directFill(x, y, x, y, color);
        return;
    }
    QPainter& p = painter();
    p.setPen(QPen(ToQColor(color), 0));
    p.drawPoint(x, y);
    penDirty_ = true;
}

namespace {

// Pixels from `left` to `right` of a row (both included; none when left > right), before any
// clipping to the image.
struct RowSpan {
    int left = 1;
    int right = 0;
};

// The pixels of row `y` whose centres lie inside the convex polygon.
RowSpan ConvexRowSpan(std::span<const CanvasPoint> points, int y)
{
    const double cy = y + 0.5;
    double lo = 1e18, hi = -1e18;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const CanvasPoint& a = points[i];
        const CanvasPoint& b = points[(i + 1) % n];
        if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
            // In doubles: corners may lie anywhere in the int range.
            const double x = a.x + (cy - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    if (lo > hi)
        return {};
    // Held to a little beyond the int range's middle: the caller clips to the image anyway.
    constexpr double kFar = 1 << 30;
    lo = std::clamp(lo, -kFar, kFar);
    hi = std::clamp(hi, -kFar, kFar);
    return {static_cast<int>(std::ceil(lo - 0.5)), static_cast<int>(std::ceil(hi - 0.5)) - 1};
}

// Shapes this near the origin are rasterised alike wherever they lie: an edge's crossing of a
// row's centre is a fraction with a small denominator (or the root of a small number), so the
// rounding of the doubles never moves it across a pixel boundary, and the rows of a shape moved
// by whole pixels are its rows moved likewise.
constexpr int kShapeCacheReach = 1 << 20;

bool NearOrigin(double x, double y) { return std::abs(x) <= kShapeCacheReach && std::abs(y) <= kShapeCacheReach; }

bool NearOrigin(std::span<const CanvasPoint> points)
{
    return std::all_of(points.begin(), points.end(), [](const CanvasPoint& p) { return NearOrigin(p.x, p.y); });
}

} // namespace

// The rows of recently drawn shapes, relative to an origin pixel of the shape, in a fixed
// number of slots found by the shape's key (kind and size); a slot taken by another shape is
// drawn afresh.
struct QtCanvas::CachedShape {
    struct Row {
        RowSpan first;
        RowSpan second;
    };
    std::array<int32_t, 9> key{}; // kind 0: an empty slot
    int top = 0;                  // the first row
    std::vector<Row> rows;
};

struct QtCanvas::ShapeCache {
    using Key = std::array<int32_t, 9>;
    using Shape = CachedShape;
    static constexpr size_t kSlots = 512;
    std::array<Shape, kSlots> table;

    // The shape of the key, its rows made by `make(shape)` when it is not kept.
    template <class Make>
    const Shape& find(const Key& key, Make&& make)
    {
        size_t hash = 0;
        for (int32_t v : key)
            hash = hash * 1000003u ^ static_cast<uint32_t>(v);
        Shape& shape = table[(hash ^ (hash >> 17)) % kSlots];
        if (shape.key != key) {
            shape.key = key;
            shape.rows.clear();
            make(shape);
        }
        return shape;
    }
};

QtCanvas::ShapeCache& QtCanvas::shapes()
{
    if (!shapes_)
        shapes_ = std::make_unique<ShapeCache>();
    return *shapes_;
}

void QtCanvas::fillShape(const CachedShape& shape, int x, int y, Rgb color)
{
    const QRgb value = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    const int first = std::max(0, -(y + shape.top));
    const int last = std::min(static_cast<int>(shape.rows.size()), height_ - (y + shape.top));
    for (int i = first; i < last; ++i) {
        const CachedShape::Row& row = shape.rows[static_cast<size_t>(i)];
        for (const RowSpan& span : {row.first, row.second}) {
            const int left = std::max(0, span.left + x);
            const int right = std::min(width_ - 1, span.right + x);
            if (left <= right)
                std::fill_n(directRow(y + shape.top + i) + left, right - left + 1, value);
        }
    }
}

void QtCanvas::beginDirect()
{
    painter(); // painting begins here as it would for the painter's own calls
    bits_ = image_->bits();
    stride_ = image_->bytesPerLine();
}

void QtCanvas::directFill(int left, int top, int right, int bottom, Rgb color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom)
        return;
    const QRgb value = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    for (int y = top; y <= bottom; ++y)
        std::fill_n(directRow(y) + left, right - left + 1, value);
}

void QtCanvas::directBoxes(Rgb color)
{
    // Painted a row at a time: down a column every pixel is a cache line of its own, across a
    // row the columns share them. Boxes over the same rows (a grid's columns) go together, and
    // the rows' own boxes (a grid's rows) join them at their row while it is at hand.
    const QRgb value = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    for (CanvasLine& b : boxes_) {
        b.x1 = std::max(b.x1, 0);
        b.y1 = std::max(b.y1, 0);
        b.x2 = std::min(b.x2, width_ - 1);
        b.y2 = std::min(b.y2, height_ - 1);
    }
    std::erase_if(boxes_, [](const CanvasLine& b) { return b.x1 > b.x2 || b.y1 > b.y2; });
    const auto tall = std::stable_partition(boxes_.begin(), boxes_.end(), [](const CanvasLine& b) { return b.y1 == b.y2; });
    const auto byRow = [](const CanvasLine& a, const CanvasLine& b) { return a.y1 < b.y1; };
    if (!std::is_sorted(boxes_.begin(), tall, byRow))
        std::stable_sort(boxes_.begin(), tall, byRow);
    auto flat = boxes_.begin();
    auto paintFlat = [&](int y, QRgb* row) {
        for (; flat != tall && flat->y1 == y; ++flat)
            std::fill(row + flat->x1, row + flat->x2 + 1, value);
    };
    for (auto run = tall; run != boxes_.end();) {
        const auto runEnd =
            std::find_if(run, boxes_.end(), [&](const CanvasLine& b) { return b.y1 != run->y1 || b.y2 != run->y2; });
        for (; flat != tall && flat->y1 < run->y1; ++flat)
            std::fill(directRow(flat->y1) + flat->x1, directRow(flat->y1) + flat->x2 + 1, value);
        for (int y = run->y1; y <= run->y2; ++y) {
            QRgb* row = directRow(y);
            paintFlat(y, row);
            for (auto b = run; b != runEnd; ++b)
                std::fill(row + b->x1, row + b->x2 + 1, value);
        }
        run = runEnd;
    }
    for (; flat != tall; ++flat)
        std::fill(directRow(flat->y1) + flat->x1, directRow(flat->y1) + flat->x2 + 1, value);
    boxes_.clear();
}

void QtCanvas::directLine(int x1, int y1, int x2, int y2, Rgb color)
{
    // Bresenham's line, both end pixels included, pixels off the image left out.
    const QRgb value = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    const int w = width_, h = height_;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Segments far off the image are not walked.
    if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= w || std::min(y1, y2) >= h)
        return;
    int err = dx + dy;
    const bool inside = std::min(x1, x2) >= 0 && std::min(y1, y2) >= 0 && std::max(x1, x2) < w && std::max(y1, y2) < h;
    for (int guard = 0; guard <= dx - dy + 1; ++guard) {
        if (inside || (x1 >= 0 && y1 >= 0 && x1 < w && y1 < h))
            directRow(y1)[x1] = value;
        if (x1 == x2 && y1 == y2)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

bool QtCanvas::directNarrowLineInside(int x1, int y1, int x2, int y2, int width)
{
    // The pen's parallel one-pixel lines are one Bresenham line shifted across its minor axis:
    // when all of them lie on the image (the many short strokes of small cells), that line is
    // walked once, painting a pixel of each per step, with no per-pixel edge test.
    const int n = std::max(width, 1);
    const int first = -(n - 1) / 2;
    const bool steep = std::abs(int64_t{y2} - y1) > std::abs(int64_t{x2} - x1);
    const int ox = steep ? first : 0, oy = steep ? 0 : first;
    const int last = first + n - 1;
    const int ex = steep ? last : 0, ey = steep ? 0 : last;
    if (int64_t{std::min(x1, x2)} + ox < 0 || int64_t{std::min(y1, y2)} + oy < 0 ||
        int64_t{std::max(x1, x2)} + ex >= width_ || int64_t{std::max(y1, y2)} + ey >= height_)
        return false;
    const QRgb value = qRgb(RedOf(state_.pen), GreenOf(state_.pen), BlueOf(state_.pen));
    QRgb* p = directRow(y1 + oy) + x1 + ox;
    const qsizetype rowStep = stride_ / static_cast<qsizetype>(sizeof(QRgb));
    const qsizetype across = steep ? 1 : rowStep;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const qsizetype sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? rowStep : -rowStep;
    // Bresenham's steps without branches: every step moves along the major axis, so the line
    // has one pixel more than its longer side.
    int err = dx + dy;
    for (int steps = std::max(dx, -dy); ; --steps) {
        for (int i = 0; i < n; ++i)
            p[i * across] = value;
        if (steps == 0)
            return true;
        const int e2 = 2 * err;
        const bool alongX = e2 >= dy, alongY = e2 <= dx;
        err += (alongX ? dy : 0) + (alongY ? dx : 0);
        p += (alongX ? sx : 0) + (alongY ? sy : 0);
    }
}

void QtCanvas::directWideLine(int x1, int y1, int x2, int y2, int width, Rgb color)
{
    // The band of the line's width with round ends: a quadrilateral and a disc at each end.
    const double r = width / 2.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        const double ox = -dy / length * r, oy = dx / length * r;
        const CanvasPoint band[4] = {{static_cast<int>(std::lround(x1 + ox)), static_cast<int>(std::lround(y1 + oy))},
                                     {static_cast<int>(std::lround(x2 + ox)), static_cast<int>(std::lround(y2 + oy))},
                                     {static_cast<int>(std::lround(x2 - ox)), static_cast<int>(std::lround(y2 - oy))},
                                     {static_cast<int>(std::lround(x1 - ox)), static_cast<int>(std::lround(y1 - oy))}};
        directConvexFill(band, color);
    }
    directDisc(x1, y1, r, color);
    directDisc(x2, y2, r, color);
}

void QtCanvas::directDisc(int cx, int cy, double r, Rgb color)
{
    // Rows relative to the centre, by the doubled radius.
    const ShapeCache::Key key{2, static_cast<int32_t>(std::lround(2 * r))};
    const ShapeCache::Shape& shape = shapes().find(key, [r](ShapeCache::Shape& s) {
        s.top = static_cast<int>(std::floor(0.5 - r));
        const int bottom = static_cast<int>(std::ceil(0.5 + r));
        for (int y = s.top; y <= bottom; ++y) {
            const double d = y + 0.5 - 0.5;
            const double half = r * r - d * d;
            if (half < 0) {
                s.rows.push_back({});
                continue;
            }
            const double span = std::sqrt(half);
            s.rows.push_back({{static_cast<int>(std::ceil(0.5 - span - 0.5)), static_cast<int>(std::ceil(0.5 + span - 0.5)) - 1}, {}});
        }
    });
    fillShape(shape, cx, cy, color);
}

void QtCanvas::directRing(double cx, double cy, double outer, double inner, Rgb color)
{
    // Pixels whose centres lie within `outer` of the centre and beyond `inner` (below 0: a disc).
    // Rows relative to the whole pixel at or before the centre, by the centre's fraction and the
    // doubled radii (the centre and radii are whole or half pixels).
    const double bx = std::floor(cx), by = std::floor(cy);
    const double fx = cx - bx, fy = cy - by;
    const ShapeCache::Key key{3,
                              static_cast<int32_t>(std::lround(2 * fx)),
                              static_cast<int32_t>(std::lround(2 * fy)),
                              static_cast<int32_t>(std::lround(2 * outer)),
                              static_cast<int32_t>(std::lround(2 * inner))};
    const ShapeCache::Shape& shape = shapes().find(key, [&](ShapeCache::Shape& s) {
        s.top = static_cast<int>(std::floor(fy - outer));
        const int bottom = static_cast<int>(std::ceil(fy + outer));
        for (int y = s.top; y <= bottom; ++y) {
            CachedShape::Row row;
            const double d = y + 0.5 - (fy + 0.5);
            const double o2 = outer * outer - d * d;
            if (o2 >= 0) {
                const double so = std::sqrt(o2);
                const double i2 = inner >= 0 ? inner * inner - d * d : -1.0;
                const double si = i2 > 0 ? std::sqrt(i2) : -1.0;
                auto span = [&](double from, double to) {
                    return RowSpan{static_cast<int>(std::ceil(fx + from)), static_cast<int>(std::ceil(fx + to)) - 1};
                };
                if (si < 0) {
                    row.first = span(-so, so);
                } else {
                    row.first = span(-so, -si);
                    row.second = span(si, so);
                }
            }
            s.rows.push_back(row);
        }
    });
    fillShape(shape, static_cast<int>(bx), static_cast<int>(by), color);
}

struct QtCanvas::RasterFigure {
    // Layers past this many, or a figure wider or higher than the extent, are drawn segment by
    // segment: the figures worth keeping are small.
    static constexpr size_t kMaxLayers = 8;
    static constexpr int64_t kMaxExtent = 1024;
    struct Span {
        qsizetype offset; // of its first pixel from the origin's, on this canvas's image
        int32_t length;
        uint32_t layer;
        int32_t dy;
        int32_t left;
    };
    bool usable = false;
    uint32_t layers = 0;
    // The segments' ends, from the figure's origin: what the painter's far-reach test looks at.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // The pixels painted, from the origin; disjoint, each in the layer that covers it last.
    int32_t spanLeft = 0, spanTop = 0, spanRight = -1, spanBottom = -1;
    std::vector<Span> spans;
    // The same pixels one by one, when the spans are short (small cells' strokes): a store a
    // pixel beats a fill loop of a pixel or two, whose varying length the processor misguesses.
    struct Pixel {
        qsizetype offset;
        uint32_t layer;
    };
    std::vector<Pixel> pixels;
    // A figure of few pixels also as a stamp of always as many stores, the last pixel repeated
    // to fill it: a row of cells changes figure from cell to cell, and a loop whose length
    // changes with it is misguessed at every cell (writing a pixel twice over changes nothing).
    static constexpr size_t kStampPixels = 16;
    bool stamped = false;
    std::array<int32_t, kStampPixels> stampOffset{};
    std::array<uint8_t, kStampPixels> stampLayer{};
};

const QtCanvas::RasterFigure& QtCanvas::makeRasterFigure(int figure)
{
    const auto n = static_cast<size_t>(figure);
    if (rasterFigures_.size() <= n)
        rasterFigures_.resize(n + 1);
    std::unique_ptr<RasterFigure>& slot = rasterFigures_[n];
    slot = std::make_unique<RasterFigure>();
    RasterFigure& r = *slot;
    const LineFigure& f = preparedFigure(figure);
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const auto& layer : f.layers)
        for (const CanvasLine& l : layer) {
            if (!any) {
                left = right = l.x1;
                top = bottom = l.y1;
                any = true;
            }
            left = std::min<int64_t>({left, l.x1, l.x2});
            right = std::max<int64_t>({right, l.x1, l.x2});
            top = std::min<int64_t>({top, l.y1, l.y2});
            bottom = std::max<int64_t>({bottom, l.y1, l.y2});
        }
    if (f.layers.size() > RasterFigure::kMaxLayers || right - left > RasterFigure::kMaxExtent ||
        bottom - top > RasterFigure::kMaxExtent || f.penWidth < 0 || f.penWidth > RasterFigure::kMaxExtent)
        return r;
    r.usable = true;
    r.layers = static_cast<uint32_t>(f.layers.size());
    r.left = static_cast<int32_t>(left);
    r.top = static_cast<int32_t>(top);
    r.right = static_cast<int32_t>(right);
    r.bottom = static_cast<int32_t>(bottom);
    if (!any)
        return r;
    // The segments drawn by this same code on a black scratch image with room round them for the
    // pen, layer i in red i + 1: the figure then shows exactly the pixels its segments would,
    // wherever it lies (the direct drawing is the same at every whole-pixel offset, and cut at
    // the surface's edges pixel by pixel).
    const int margin = f.penWidth + 2;
    const int dx = margin - r.left, dy = margin - r.top;
    QImage scratch = MakeSurfaceImage(r.right - r.left + 1 + 2 * margin, r.bottom - r.top + 1 + 2 * margin);
    scratch.fill(Qt::black);
    {
        QtCanvas sketch(scratch);
        for (size_t i = 0; i < f.layers.size(); ++i) {
            sketch.setPen(MakeRgb(static_cast<int>(i) + 1, 0, 0), f.penWidth, PenStyle::Solid);
            for (const CanvasLine& l : f.layers[i])
                sketch.drawLine(l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy);
        }
    }
    const qsizetype rowStep = image_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    r.spanLeft = r.spanTop = std::numeric_limits<int32_t>::max();
    r.spanRight = r.spanBottom = std::numeric_limits<int32_t>::min();
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            const int layer = qRed(line[x]);
            int end = x + 1;
            while (end < scratch.width() && qRed(line[end]) == layer)
                ++end;
            if (layer > 0) {
                r.spans.push_back({static_cast<qsizetype>(y - dy) * rowStep + (x - dx), end - x,
                                   static_cast<uint32_t>(layer - 1), y - dy, x - dx});
                r.spanLeft = std::min(r.spanLeft, x - dx);
                r.spanRight = std::max(r.spanRight, end - 1 - dx);
                r.spanTop = std::min(r.spanTop, y - dy);
                r.spanBottom = std::max(r.spanBottom, y - dy);
            }
            x = end;
        }
    }
    constexpr size_t kShortSpan = 4;
    size_t count = 0;
    for (const RasterFigure::Span& span : r.spans)
        count += static_cast<size_t>(span.length);
    if (count <= kShortSpan * r.spans.size())
        for (const RasterFigure::Span& span : r.spans)
            for (int32_t i = 0; i < span.length; ++i)
                r.pixels.push_back({span.offset + i, span.layer});
    // Offsets held in 32 bits: a figure is small, but a row of the image may be long.
    const bool nearOrigin = std::all_of(r.spans.begin(), r.spans.end(), [](const RasterFigure::Span& span) {
        return span.offset >= std::numeric_limits<int32_t>::min() / 2 &&
               span.offset <= std::numeric_limits<int32_t>::max() / 2;
    });
    if (count > 0 && count <= RasterFigure::kStampPixels && nearOrigin) {
        size_t i = 0;
        for (const RasterFigure::Span& span : r.spans)
            for (int32_t k = 0; k < span.length; ++k, ++i) {
                r.stampOffset[i] = static_cast<int32_t>(span.offset + k);
                r.stampLayer[i] = static_cast<uint8_t>(span.layer);
            }
        for (; i < RasterFigure::kStampPixels; ++i) {
            r.stampOffset[i] = r.stampOffset[i - 1];
            r.stampLayer[i] = r.stampLayer[i - 1];
        }
        r.stamped = true;
    }
    return r;
}

void QtCanvas::drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours)
{
    if (places.empty())
        return;
    if (!direct()) {
        // Printers and recorded pages take the segments, which gather into batches there.
        Canvas::drawFigures(places, colours);
        return;
    }
    if (!bits_)
        beginDirect();
    // The image's pixel values of the colours, once for the whole batch.
    if (figureValues_.size() < colours.size())
        figureValues_.resize(colours.size());
    QRgb* values = figureValues_.data();
    for (size_t i = 0; i < colours.size(); ++i)
        values[i] = qRgb(RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i]));
    for (const FigurePlace& place : places) {
        const auto n = static_cast<size_t>(place.figure);
        const RasterFigure* r = n < rasterFigures_.size() ? rasterFigures_[n].get() : nullptr;
        if (!r)
            r = &makeRasterFigure(place.figure);
        const int64_t x = place.x, y = place.y;
        if (r->stamped && x + r->spanLeft >= 0 && y + r->spanTop >= 0 && x + r->spanRight < width_ &&
            y + r->spanBottom < height_ &&
            size_t{place.firstColour} + r->layers <= colours.size()) {
            QRgb* origin = reinterpret_cast<QRgb*>(bits_ + y * stride_) + x;
            const QRgb* layerValue = values + place.firstColour;
#pragma GCC unroll 16
            for (size_t i = 0; i < RasterFigure::kStampPixels; ++i)
                origin[r->stampOffset[i]] = layerValue[r->stampLayer[i]];
            continue;
        }
        if (!directFigure(place, colours))
            Canvas::drawFigures(std::span<const FigurePlace>(&place, 1), colours);
    }
    const FigurePlace& last = places.back();
    const LineFigure& f = preparedFigure(last.figure);
    if (!f.layers.empty()) {
        const size_t c = size_t{last.firstColour} + f.layers.size() - 1;
        setPen(c < colours.size() ? colours[c] : kBlack, f.penWidth, PenStyle::Solid);
    }
}

bool QtCanvas::directFigure(const FigurePlace& place, std::span<const Rgb> colours)
{
    const RasterFigure& r = rasterFigure(place.figure);
    if (!r.usable)
        return false;
    const int64_t x = place.x, y = place.y;
    // A figure wholly on the image (its segments' ends are among its pixels) goes straight to
    // the pixels; one across the edges is cut to them, unless its segments reach so far that
    // the painter must clip them.
    const bool inside = r.spanLeft <= r.spanRight && x + r.spanLeft >= 0 && y + r.spanTop >= 0 &&
                        x + r.spanRight < width_ && y + r.spanBottom < height_;
    if (!inside) {
        // Held well inside the int range, so that the sums below cannot wrap round.
        constexpr int64_t kFar = int64_t{1} << 29;
        auto far = [kFar](int64_t v) { return v < -kFar || v > kFar; };
        if (far(x + r.left) || far(x + r.right) || far(y + r.top) || far(y + r.bottom) ||
            reachesFar(place.x + r.left, place.y + r.top, place.x + r.right, place.y + r.bottom))
            return false;
    }
    if (r.spans.empty())
        return true;
    std::array<QRgb, RasterFigure::kMaxLayers> values{};
    for (size_t i = 0; i < r.layers; ++i) {
        const size_t c = size_t{place.firstColour} + i;
        const Rgb colour = c < colours.size() ? colours[c] : kBlack;
        values[i] = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    }
    if (!bits_)
        beginDirect();
    if (inside) {
        QRgb* origin = reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_) + x;
        if (!r.pixels.empty()) {
            for (const RasterFigure::Pixel& p : r.pixels)
                origin[p.offset] = values[p.layer];
        } else {
            for (const RasterFigure::Span& s : r.spans)
                std::fill_n(origin + s.offset, s.length, values[s.layer]);
        }
        return true;
    }
    for (const RasterFigure::Span& s : r.spans) {
        const int row = place.y + s.dy;
        const int from = std::max(place.x + s.left, 0), to = std::min(place.x + s.left + s.length - 1, width_ - 1);
        if (row >= 0 && row < height_ && from <= to)
            std::fill_n(reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(row) * stride_) + from, to - from + 1,
                        values[s.layer]);
    }
    return true;
}

const QtCanvas::GlyphMask& QtCanvas::glyphMask(unsigned char c)
{
    if (!glyphTable_) {
        auto& table = glyphs_[state_.font];
        if (!table)
            table = std::make_unique<GlyphTable>();
        glyphTable_ = table.get();
    }
    std::unique_ptr<GlyphMask>& slot = (*glyphTable_)[c];
    if (slot)
        return *slot;
    // The character drawn once, white on black, in the canvas's font at its resolution; its
    // coverage is then blended onto the image wherever the character is drawn again.
    const QFont& f = qfont();
    const QFontMetricsF fm(f, &device_);
    const QString text = DrawnText(std::string_view(reinterpret_cast<const char*>(&c), 1));
    const int margin = 2 + static_cast<int>(fm.height() / 4);
    const int w = static_cast<int>(std::ceil(fm.horizontalAdvance(text))) + 2 * margin;
    const int h = static_cast<int>(std::ceil(fm.height())) + 2 * margin;
    QImage mask(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    mask.setDotsPerMeterX(image_->dotsPerMeterX());
    mask.setDotsPerMeterY(image_->dotsPerMeterY());
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPointF(margin, margin + ascent()), text);
    }
    // Kept: the rows and columns that have ink.
    int left = mask.width(), right = -1, top = mask.height(), bottom = -1;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qGreen(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    auto g = std::make_unique<GlyphMask>();
    if (right >= left) {
        g->width = right - left + 1;
        g->height = bottom - top + 1;
        g->dx = left - margin;
        g->dy = top - margin;
        g->coverage.resize(static_cast<size_t>(g->width) * g->height);
        for (int y = 0; y < g->height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(top + y));
            for (int x = 0; x < g->width; ++x)
                g->coverage[static_cast<size_t>(y) * g->width + x] = static_cast<uint8_t>(qGreen(line[left + x]));
        }
        const std::string& face = state_.font.face;
        if ((face == kScreenSymbolFont || face == kPrintSymbolFont) && std::abs(state_.font.height) <= kSmallSymbolPixels)
            StrengthenSmallSymbol(g->coverage);
    }
    slot = std::move(g);
    return *slot;
}

void QtCanvas::directGlyph(int x, int y, unsigned char c)
{
    // The toolkit's font is made only when a character is first drawn in it (glyphMask): cells
    // switch between three symbol sizes all the time.
    const GlyphMask& g = glyphMask(c);
    const unsigned r = RedOf(state_.textColor), gr = GreenOf(state_.textColor), b = BlueOf(state_.textColor);
    // a x v / 255 without a division, exact for 8-bit values.
    auto blend = [](unsigned src, unsigned dst, unsigned a) {
        const unsigned t = src * a + dst * (255 - a) + 128;
        return (t + (t >> 8)) >> 8;
    };
    const int x0 = x + g.dx;
    const int colFrom = std::max(0, -x0);
    const int colTo = std::min(g.width, width_ - x0);
    for (int row = 0; row < g.height; ++row) {
        const int py = y + g.dy + row;
        if (py < 0 || py >= height_)
            continue;
        QRgb* line = directRow(py) + x0;
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(row) * g.width;
        for (int col = colFrom; col < colTo; ++col) {
            const unsigned a = cov[col];
            if (a == 0)
                continue;
            if (a == 255) {
                line[col] = qRgb(r, gr, b);
                continue;
            }
            const QRgb d = line[col];
            line[col] = qRgb(blend(r, qRed(d), a), blend(gr, qGreen(d), a), blend(b, qBlue(d), a));
        }
    }
}

void QtCanvas::directConvexFill(std::span<const CanvasPoint> points, Rgb color)
{
    // Pixels whose centres lie inside the convex polygon, row by row.
    if (points.size() <= 4 && NearOrigin(points)) {
        ShapeCache::Key key{1, static_cast<int32_t>(points.size())};
        std::array<CanvasPoint, 4> offsets{};
        for (size_t i = 0; i < points.size(); ++i) {
            offsets[i] = {points[i].x - points[0].x, points[i].y - points[0].y};
            if (i > 0) {
                key[2 * i] = offsets[i].x;
                key[2 * i + 1] = offsets[i].y;
            }
        }
        const ShapeCache::Shape& shape = shapes().find(key, [&](ShapeCache::Shape& s) {
            const std::span<const CanvasPoint> relative(offsets.data(), points.size());
            int top = 0, bottom = 0;
            for (const CanvasPoint& p : relative) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            s.top = top;
            for (int y = top; y <= bottom; ++y)
                s.rows.push_back({ConvexRowSpan(relative, y), {}});
        });
        fillShape(shape, points[0].x, points[0].y, color);
        return;
    }
    const QRgb value = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    int top = points[0].y, bottom = points[0].y;
    for (const CanvasPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, height_ - 1);
    for (int y = top; y <= bottom; ++y) {
        const RowSpan span = ConvexRowSpan(points, y);
        const int left = std::max(0, span.left);
        const int right = std::min(width_ - 1, span.right);
        if (left <= right)
            std::fill_n(directRow(y) + left, right - left + 1, value);
    }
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
    if (direct() && text.size() == 1 && state_.font.angle == 0 && state_.background == BackgroundMode::Transparent) {
        directGlyph(x, y, static_cast<unsigned char>(text[0]));
        return;
    }
    if (!image_ && text.size() == 1 && gatherGlyph(x, y, static_cast<unsigned char>(text[0])))
        return;
    QPainter& p = painter();
    const QFont& f = qfont();
    if (!fontApplied_) {
        p.setFont(f);
        fontApplied_ = true;
    }
    p.setPen(ToQColor(state_.textColor));
    penDirty_ = true;
    if (state_.raster != RasterMode::CopyPen)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QString s = DrawnText(text);
    if (state_.font.angle != 0) {
        p.save();
        p.translate(x, y);
        p.rotate(-state_.font.angle / 10.0);
        p.drawText(QPointF(0, ascent()), s);
        p.restore();
    } else {
        p.drawText(QPointF(x, y + ascent()), s);
    }
    if (state_.raster != RasterMode::CopyPen)
        applyRaster();
}

bool QtCanvas::gatherGlyph(int x, int y, unsigned char c)
{
    if (state_.font.angle != 0 || state_.background != BackgroundMode::Transparent ||
        state_.raster != RasterMode::CopyPen)
        return false;
    if (!rawFont_) {
        std::unique_ptr<RawFontGlyphs>& raw = rawFonts_[state_.font];
        if (!raw) {
            raw = std::make_unique<RawFontGlyphs>();
            raw->font = QRawFont::fromFont(qfont());
        }
        rawFont_ = raw.get();
    }
    if (!rawFont_->font.isValid())
        return false;
    flushLines();
    quint32& glyph = rawFont_->glyph[c];
    if (glyph == 0) {
        const QString s = DrawnText(std::string_view(reinterpret_cast<const char*>(&c), 1));
        const QList<quint32> indexes = rawFont_->font.glyphIndexesForString(s);
        if (s.size() != 1 || indexes.size() != 1 || indexes[0] == 0)
            return false; // drawn the ordinary way, with the toolkit's fallback fonts
        glyph = indexes[0];
    }
    const QColor color = ToQColor(state_.textColor);
    auto run = std::find_if(pending_.begin(), pending_.end(), [&](const PendingGlyphs& g) {
        return g.color == color && g.font == rawFont_->font;
    });
    if (run == pending_.end()) {
        pending_.push_back({rawFont_->font, color, {}, {}});
        run = pending_.end() - 1;
    }
    run->glyphs.append(glyph);
    run->positions.append(QPointF(x, y + ascent()));
    return true;
}

bool QtCanvas::gatherLine(int x1, int y1, int x2, int y2)
{
    if (image_ || state_.penStyle != PenStyle::Solid || state_.raster != RasterMode::CopyPen || reachesFar(x1, y1, x2, y2))
        return false;
    // Along an axis, up to the widths an image paints as a box; wider lines have round ends.
    const bool axis = printDevice_ && (x1 == x2 || y1 == y2) && state_.penWidth <= 3;
    if (!axis && state_.penWidth > 1)
        return false;
    flushGlyphs();
    const int width = std::max(state_.penWidth, 1);
    if ((!pendingLines_.isEmpty() || !pendingAxisLines_.isEmpty()) &&
        (pendingLineColor_ != state_.pen || (axis && !pendingAxisLines_.isEmpty() && pendingAxisWidth_ != width)))
        flushLines();
    pendingLineColor_ = state_.pen;
    if (!axis) {
        pendingLines_.append(QLine(x1, y1, x2, y2));
        return true;
    }
    // The box of pixels an image paints, as a stroke with flat ends through its middle, its
    // ends as far inside the first and last pixels as its sides are inside the outer ones.
    pendingAxisWidth_ = width;
    const CanvasLine b = axisLineBox(x1, y1, x2, y2);
    constexpr qreal inset = kPrintedStrokeShortfall / 2;
    if (x1 == x2 && y1 != y2) {
        const qreal x = (b.x1 + b.x2 + 1) / 2.0;
        pendingAxisLines_.append(QLineF(x, b.y1 + inset, x, b.y2 + 1 - inset));
    } else {
        const qreal y = (b.y1 + b.y2 + 1) / 2.0;
        pendingAxisLines_.append(QLineF(b.x1 + inset, y, b.x2 + 1 - inset, y));
    }
    return true;
}

void QtCanvas::flushLines()
{
    if (pendingLines_.isEmpty() && pendingAxisLines_.isEmpty())
        return;
    QList<QLine> lines;
    lines.swap(pendingLines_);
    QList<QLineF> axisLines;
    axisLines.swap(pendingAxisLines_);
    if (!painter_.isActive()) {
        painter_.begin(&device_);
        applyAll();
    }
    const QColor color = ToQColor(pendingLineColor_);
    if (!axisLines.isEmpty()) {
        QPen pen(color);
        pen.setWidthF(PrintedStrokeWidth(pendingAxisWidth_));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        painter_.drawLines(axisLines);
    }
    if (!lines.isEmpty()) {
        // The one-pixel pen applyPen makes. Its round joins also keep it from equalling the
        // painter's default pen, which the painter would not pass on to a fresh print engine: the
        // first page printed in a process then drew these lines as hairline outlines.
        QPen pen(color, printDevice_ ? 1 : 0);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        if (printDevice_) {
            QList<QLineF> centred;
            centred.reserve(lines.size());
            for (const QLine& l : lines)
                centred.append(QLineF(l).translated(0.5, 0.5));
            painter_.drawLines(centred);
        } else {
            painter_.drawLines(lines);
        }
    }
    penDirty_ = true;
}

void QtCanvas::flushGlyphs()
{
    if (pending_.empty())
        return;
    std::vector<PendingGlyphs> runs;
    runs.swap(pending_);
    if (!painter_.isActive()) {
        painter_.begin(&device_);
        applyAll();
    }
    for (const PendingGlyphs& run : runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter_.setPen(run.color);
        painter_.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    penDirty_ = true;
}

CanvasSize QtCanvas::measureText(std::string_view text) const
{
    const QFontMetricsF fm(qfont(), &device_);
    return {static_cast<int32_t>(std::ceil(fm.horizontalAdvance(DrawnText(text)))),
            static_cast<int32_t>(std::ceil(fm.height()))};
}

int QtCanvas::drawWrappedText(int left, int top, int right, std::string_view text)
{
    const QString s = DrawnText(text);
    const QRect box(left, top, std::max(1, right - left), std::numeric_limits<int>::max() / 2);
    const QFontMetrics fm(qfont(), &device_);
    const QRect used = fm.boundingRect(box, Qt::TextWordWrap, s);
    if (!text.empty()) {
        QPainter& p = painter();
        p.setFont(qfont());
        fontApplied_ = true;
        p.setPen(ToQColor(state_.textColor));
        penDirty_ = true;
        p.drawText(box, Qt::TextWordWrap, s);
    }
    return used.height();
}

void QtCanvas::setClipRect(int left, int top, int right, int bottom)
{
    flushPending();
    state_.clip = QRegion(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
    if (painter_.isActive())
        painter_.setClipRegion(*state_.clip);
}

void QtCanvas::setClipPolygon(std::span<const CanvasPoint> points)
{
    flushPending();
    state_.clip = QRegion(ToPolygon(points), Qt::OddEvenFill);
    if (painter_.isActive())
        painter_.setClipRegion(*state_.clip);
}

void QtCanvas::excludeClipRect(int left, int top, int right, int bottom)
{
    flushPending();
    // Every device's drawing area, pictures included (a picture's size is what was drawn so far).
    constexpr int kFar = 1 << 24;
    const QRegion whole(QRect(-kFar, -kFar, 2 * kFar, 2 * kFar));
    const QRegion out(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
    state_.clip = state_.clip.value_or(whole).subtracted(out);
    if (painter_.isActive())
        painter_.setClipRegion(*state_.clip);
}

void QtCanvas::clearClip()
{
    flushPending();
    // Cleared as "no clip" rather than by switching clipping off: after the switch the raster
    // painter ignored the next clip region once a region had been set before.
    state_.clip.reset();
    if (painter_.isActive())
        painter_.setClipRegion(QRegion(), Qt::NoClip);
}

void QtCanvas::restore()
{
    flushPending();
    if (saved_.empty())
        return;
    State& back = saved_.back();
    const bool fontChanged = !(back.font == state_.font);
    // The painter follows each setting as it changes, so only what differs goes to it again: the
    // line painters bracket every one of thousands of lines a repaint with a save and a restore.
    const bool penChanged = back.pen != state_.pen || back.penWidth != state_.penWidth || back.penStyle != state_.penStyle;
    const bool brushChanged = back.brush != state_.brush;
    const bool rasterChanged = back.raster != state_.raster;
    const bool backgroundChanged = back.background != state_.background || back.backColor != state_.backColor;
    // A clip in force goes to the painter again even when unchanged, as every restore used to
    // hand it: without the repeat, a clip set once and cleared by the next restore went on
    // cutting away what followed (a colour-box strip's next cells).
    const bool clipChanged = back.clip != state_.clip || back.clip.has_value();
    state_ = std::move(back);
    saved_.pop_back();
    if (fontChanged) {
        font_ = nullptr;
        fontApplied_ = false;
        glyphTable_ = nullptr;
        rawFont_ = nullptr;
    }
    penDirty_ = penDirty_ || penChanged;
    brushDirty_ = brushDirty_ || brushChanged;
    if (!painter_.isActive())
        return;
    if (rasterChanged)
        applyRaster();
    if (backgroundChanged)
        applyBackground();
    if (clipChanged)
        applyClip();
}

} // namespace gmh::qt
