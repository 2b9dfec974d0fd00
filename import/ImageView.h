#pragma once
// One picture view of the import window: paints its picture scaled by a zoom percentage, only
// inside its clip rectangle (screen pixels of the view; an empty one shows the whole picture).
#include <QRect>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IndexedImage picture_;
    QImage shown_;  // the picture as RGB, made once per picture
    int zoom_ = 100;
    QRect clip_;
};

} // namespace gmh::imports
