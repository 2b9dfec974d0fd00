#include "import/ImageView.h"

#include <QPainter>
#include <cmath>

namespace gmh::imports {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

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

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (shown_.isNull())
        return;
    if (!clip_.isEmpty())
        p.setClipRect(clip_);
    p.drawImage(QRect(0, 0, paintedWidth(), paintedHeight()), shown_);
}

} // namespace gmh::imports
