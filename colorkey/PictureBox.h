#pragma once
// A picture box that keeps what is drawn on it: an image of a fixed size with a canvas, shown
// by the widget as it stands. Drawing may happen at any time, not only in paint events, as the
// dialogs of the color key draw their grids and lists straight after a click. The mouse release
// is reported in pixels of the picture.
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/Canvas.h"

namespace gmh::qt {
class QtCanvas;
}

namespace gmh::colorkey {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(int width, int height, QWidget* parent = nullptr);
    ~PictureBox() override;

    // The canvas over the kept image; the widget shows what is drawn at its next repaint.
    Canvas& dc();
    // A new white picture of that size (the widget takes the size too).
    void setPictureSize(int width, int height);
    // Fills the whole picture with one color.
    void clear(Rgb color);
    // The picture as drawn so far.
    const QImage& image();

signals:
    void mouseReleased(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::unique_ptr<qt::QtCanvas> canvas_;
};

} // namespace gmh::colorkey
