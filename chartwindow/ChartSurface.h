#pragma once
// The chart surface of a chart window: a visible picture and its hidden twin, both images.
// Whole paints are composed on the back image (two pixels larger each way) and copied to the
// visible one in a single block copy, so the user never sees a half-drawn chart; transient
// marks (selection box, rubber band, paste preview) are drawn on the visible image in XOR.
// The widget's paint event only shows the visible image.
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/Picture.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::chartwindow {

class ChartSurface : public QWidget {
    Q_OBJECT
public:
    explicit ChartSurface(QWidget* parent = nullptr);
    ~ChartSurface() override;

    // The hidden twin (`GraphBack`) and the visible picture (`Graph`) as canvases, and as
    // pictures (a canvas with the picture settings the painters use).
    Canvas& back();
    Canvas& visible();
    Picture& backPicture();
    Picture& visiblePicture();

    // Copies the back image onto the visible one from (0, 0), the given size, and shows it.
    void copyBackToVisible(int width, int height);

    // Moves the visible picture by (dx, dy) in place (what stays visible when the view
    // scrolls), then copies the back image's rectangle (left, top)-(right, bottom), right and
    // bottom excluded, onto it (the freshly painted strip), and shows it.
    void scrollVisible(int dx, int dy, int left, int top, int right, int bottom);

    // Inner size in pixels (`ScaleWidth`, `ScaleHeight`).
    int scaleWidth() const { return width(); }
    int scaleHeight() const { return height(); }

    const QImage& visibleImage();
    const QImage& backImage();

signals:
    // The window system asks for the surface to be painted anew (first show, resize).
    void paintRequested();
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void wheelTurned(QWheelEvent* event);
    void focusGained();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ensureImages();

    QImage visible_;
    QImage back_;
    std::unique_ptr<qt::QtCanvas> visibleCanvas_;
    std::unique_ptr<qt::QtCanvas> backCanvas_;
    std::unique_ptr<Picture> visiblePicture_;
    std::unique_ptr<Picture> backPicture_;
    bool needsPaint_ = true;
};

} // namespace gmh::chartwindow
