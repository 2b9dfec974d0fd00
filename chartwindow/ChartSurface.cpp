/*
 * Holds the chart's pixels in two images and hands out canvases and pictures that paint on them.
 * Every accessor, copy and paint first goes through ensureImages, which rebuilds both images when
 * the widget's size has changed. A resize only sets `needsPaint_`; the next paint event then emits
 * paintRequested, and the listener is expected to fill the images before the widget shows the
 * visible one. A canvas is ended before its image is read, copied or replaced.
 */
#include "chartwindow/ChartSurface.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <QResizeEvent>
#include <QWheelEvent>

namespace gmh::chartwindow {

ChartSurface::ChartSurface(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background first, so paintEvent has to cover the whole widget, which
    // an image of the widget's size does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Members are destroyed in reverse order of declaration: pictures first, then canvases, then the
// images they paint on.
ChartSurface::~ChartSurface() = default;

// A 300 by 200 widget gets a visible image of 300 by 200 and a back image of 302 by 202. After a
// size change, Canvas references obtained earlier are invalid, while Picture references stay good
// because the Picture objects are kept and attached anew.
void ChartSurface::ensureImages()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (visible_.width() == w && visible_.height() == h && back_.width() == w + 2 && back_.height() == h + 2)
        return;
    // The canvases paint on the images: end them before the images are replaced.
    if (visibleCanvas_)
        visibleCanvas_->end();
    if (backCanvas_)
        backCanvas_->end();
    visible_ = qt::MakeSurfaceImage(w, h);
    back_ = qt::MakeSurfaceImage(w + 2, h + 2);
    visibleCanvas_ = std::make_unique<qt::QtCanvas>(visible_, 96);
    backCanvas_ = std::make_unique<qt::QtCanvas>(back_, 96);
    // The pictures keep their settings (colours, font) across a new image size.
    if (visiblePicture_)
        visiblePicture_->attach(*visibleCanvas_);
    else
        visiblePicture_ = std::make_unique<Picture>(*visibleCanvas_);
    if (backPicture_)
        backPicture_->attach(*backCanvas_);
    else
        backPicture_ = std::make_unique<Picture>(*backCanvas_);
}

Picture& ChartSurface::backPicture()
{
    ensureImages();
    return *backPicture_;
}

Picture& ChartSurface::visiblePicture()
{
    ensureImages();
    return *visiblePicture_;
}

Canvas& ChartSurface::back()
{
    ensureImages();
    return *backCanvas_;
}

Canvas& ChartSurface::visible()
{
    ensureImages();
    return *visibleCanvas_;
}

const QImage& ChartSurface::visibleImage()
{
    ensureImages();
    visibleCanvas_->end();
    return visible_;
}

const QImage& ChartSurface::backImage()
{
    ensureImages();
    backCanvas_->end();
    return back_;
}

void ChartSurface::copyBackToVisible(int width, int height)
{
    ensureImages();
    backCanvas_->end();
    visibleCanvas_->end();
    {
        QPainter p(&visible_);
        // Source mode replaces the pixels, alpha included, instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), back_, QRect(0, 0, width, height));
    }
    needsPaint_ = false;
    update();
}

// The row copies rely on both images having four bytes per pixel.
void ChartSurface::scrollVisible(int dx, int dy, int left, int top, int right, int bottom)
{
    ensureImages();
    backCanvas_->end();
    visibleCanvas_->end();
    const int w = visible_.width(), h = visible_.height();
    const size_t pixel = sizeof(QRgb);
    auto row = [this](int y) { return reinterpret_cast<QRgb*>(visible_.scanLine(y)); };
    // Row by row, in the order that never reads a row already overwritten.
    if (dy < 0)
        for (int y = 0; y < h + dy; ++y)
            std::memcpy(row(y), row(y - dy), static_cast<size_t>(w) * pixel);
    else if (dy > 0)
        for (int y = h - 1; y >= dy; --y)
            std::memcpy(row(y), row(y - dy), static_cast<size_t>(w) * pixel);
    // Source and target overlap within one row, hence memmove. With w 100 and dx -10, pixels 10 to
    // 99 move to 0 to 89; a shift of the full width or more leaves nothing to keep.
    if (dx != 0 && std::abs(dx) < w)
        for (int y = 0; y < h; ++y)
            std::memmove(row(y) + std::max(0, dx), row(y) + std::max(0, -dx), static_cast<size_t>(w - std::abs(dx)) * pixel);
    left = std::clamp(left, 0, w);
    right = std::clamp(right, left, w);
    for (int y = std::max(0, top); y < std::min(bottom, h); ++y)
        std::memcpy(row(y) + left, reinterpret_cast<const QRgb*>(back_.constScanLine(y)) + left,
                    static_cast<size_t>(right - left) * pixel);
    needsPaint_ = false;
    update();
}

void ChartSurface::paintEvent(QPaintEvent*)
{
    ensureImages();
    if (needsPaint_) {
        // Cleared before the signal, so a request made during the painting is not lost.
        needsPaint_ = false;
        emit paintRequested();
    }
    visibleCanvas_->end();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), visible_);
}

void ChartSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    needsPaint_ = true;
}

// The base handlers are not called, since they would ignore the event and let it travel to the
// parent. The event pointer is valid only during the signal.
void ChartSurface::mousePressEvent(QMouseEvent* event) { emit mousePressed(event); }
void ChartSurface::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }
void ChartSurface::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event); }
void ChartSurface::keyPressEvent(QKeyEvent* event) { emit keyPressed(event); }

void ChartSurface::wheelEvent(QWheelEvent* event)
{
    // Taken here: passed on, the frame's window area would scroll the whole chart window.
    event->accept();
    emit wheelTurned(event);
}

void ChartSurface::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit focusGained();
}

} // namespace gmh::chartwindow
