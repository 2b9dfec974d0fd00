/*
 * Keeps drawings in image_ and copies it to the widget at each paint. canvas_ draws into that
 * image, so its end() runs before the image is filled, handed out or painted.
 */
#include "colorkey/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/QtCanvas.h"

namespace gmh::colorkey {

PictureBox::PictureBox(int width, int height, QWidget* parent) : QWidget(parent)
{
    setPictureSize(width, height);
}

PictureBox::~PictureBox() = default;

Canvas& PictureBox::dc()
{
    // This schedules a repaint for when control returns to the event loop, after the caller's
    // drawing.
    update();
    return *canvas_;
}

void PictureBox::setPictureSize(int width, int height)
{
    // The canvas goes first because it was built over the image replaced next.
    canvas_.reset();
    image_ = qt::MakeSurfaceImage(width, height);
    canvas_ = std::make_unique<qt::QtCanvas>(image_);
    setFixedSize(width, height);
    update();
}

void PictureBox::clear(Rgb color)
{
    canvas_->end();
    image_.fill(qt::ToQColor(color));
    update();
}

const QImage& PictureBox::image()
{
    canvas_->end();
    return image_;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    canvas_->end();
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseReleased(p.x(), p.y());
}

} // namespace gmh::colorkey
