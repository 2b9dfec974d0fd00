#pragma once
// One picture view of the import window: paints its picture scaled by a zoom percentage, only
// inside its clip rectangle (screen pixels of the view; an empty one shows the whole picture).
//
// Marks drawn over the picture (the trim band, the cross-hair) invert what is under them, and
// drawing the same mark a second time takes it away again, so a mark is erased by drawing it once
// more at the same place. The view reports the mouse over it and the pointer leaving it.
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <vector>

#include "import/IndexedImage.h"

namespace gmh::imports {

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    const IndexedImage& picture() const { return picture_; }
    IndexedImage& picture() { return picture_; }
    // Replaces the picture (a null one frees it) and repaints.
    void setPicture(IndexedImage picture);

    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The picture's size on screen at the zoom, rounded.
    int paintedWidth() const;
    int paintedHeight() const;

    QRect clipRect() const { return clip_; }
    void setClipRect(const QRect& clip);

    // The outline of the rectangle with these corners, in either order, up to the far edges.
    void invertRectangle(QPoint corner, QPoint opposite);
    // Four arms of `arm` pixels from the point, left, right, up and down.
    void invertCrossHair(QPoint centre, int arm);
    // The inverted marks on the view now, in the order drawn.
    struct Mark {
        enum Kind { Rectangle, CrossHair } kind;
        QPoint a, b;  // the corners, or the centre and (arm, 0)
        bool operator==(const Mark&) const = default;
    };
    const std::vector<Mark>& marks() const { return marks_; }

signals:
    void mousePressed(QPoint at);
    void mouseMoved(QPoint at);
    void mouseReleased(QPoint at);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void invert(const Mark& mark);

    IndexedImage picture_;
    QImage shown_;  // the picture as RGB, made once per picture
    int zoom_ = 100;
    QRect clip_;
    std::vector<Mark> marks_;
};

} // namespace gmh::imports
