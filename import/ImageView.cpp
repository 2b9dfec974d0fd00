#include "import/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace gmh::imports {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // The cross-hair follows the pointer with no button held.
    setMouseTracking(true);
}

void ImageView::setPicture(IndexedImage picture)
{
    picture_ = std::move(picture);
    shown_ = picture_.isNull() ? QImage() : picture_.toRgb();
    update();
}

void ImageView::setZoom(int percent)
{
    zoom_ = percent;
    update();
}

int ImageView::paintedWidth() const
{
    return static_cast<int>(std::lround(double(picture_.width()) * zoom_ / 100.0));
}

int ImageView::paintedHeight() const
{
    return static_cast<int>(std::lround(double(picture_.height()) * zoom_ / 100.0));
}

void ImageView::setClipRect(const QRect& clip)
{
    clip_ = clip;
    update();
}

// A mark drawn where the same mark stands cancels it, as inverting twice restores the screen.
void ImageView::invert(const Mark& mark)
{
    const auto same = std::find(marks_.begin(), marks_.end(), mark);
    if (same != marks_.end())
        marks_.erase(same);
    else
        marks_.push_back(mark);
    update();
}

void ImageView::invertRectangle(QPoint corner, QPoint opposite)
{
    invert({Mark::Rectangle, corner, opposite});
}

void ImageView::invertCrossHair(QPoint centre, int arm)
{
    invert({Mark::CrossHair, centre, QPoint(arm, 0)});
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!shown_.isNull()) {
        if (!clip_.isEmpty())
            p.setClipRect(clip_);
        p.drawImage(QRect(0, 0, paintedWidth(), paintedHeight()), shown_);
        p.setClipping(false);
    }
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::NoBrush);
    for (const Mark& m : marks_) {
        if (m.kind == Mark::Rectangle) {
            // As a device context draws a rectangle: up to the far corner, not through it, so the
            // cross-hair at the dragged corner does not cancel the band's edges.
            const QRect r = QRect(m.a, m.b).normalized();
            if (r.width() > 1 && r.height() > 1)
                p.drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
        } else {
            const int arm = m.b.x();
            p.drawLine(m.a, m.a - QPoint(arm, 0));
            p.drawLine(m.a + QPoint(1, 0), m.a + QPoint(arm, 0));
            p.drawLine(m.a - QPoint(0, 1), m.a - QPoint(0, arm));
            p.drawLine(m.a + QPoint(0, 1), m.a + QPoint(0, arm));
        }
    }
}

void ImageView::mousePressEvent(QMouseEvent* event) { emit mousePressed(event->position().toPoint()); }
void ImageView::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }
void ImageView::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event->position().toPoint()); }

void ImageView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

} // namespace gmh::imports
