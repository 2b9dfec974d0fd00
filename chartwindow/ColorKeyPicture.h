#pragma once
// The colour-key picture that a chart can carry on itself: a picture laid over the chart surface
// whose place and size the chart header keeps in hundredths of a cell (`KeyPicturePos`,
// `KeyPictureSize`), so that it stays with its cells at every zoom and scroll position. It is
// shown while the header's `iKeyPictureShown` is set (only chart files set it) and lists the
// key's symbol entries in sort order as the ColorBox strip draws them, each with its floss
// number and short name. The user drags it to another place or drags an edge to resize it; the
// release stores the result in the header and marks the chart changed, so a save keeps it.
//
// Edges: a press within 5 pixels of the left or top edge or within 8 pixels of the right or
// bottom edge takes that edge (left and top first); inside, it moves the picture. No drag makes
// it narrower or lower than 10 pixels. Sizes from a file are held between 10 pixels and the
// blackboard's size in pixels, places within a blackboard's size of the view.
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace gmh::chartwindow {

class ChartWindow;

enum KeyPictureZone : int32_t { kZoneNone = 0, kZoneLeft = 1, kZoneRight = 2, kZoneTop = 3, kZoneBottom = 4, kZoneMove = 5 };

// The zone under a point of a picture of that size.
int32_t KeyPictureZoneAt(double x, double y, int32_t width, int32_t height);

class ColorKeyPicture : public QWidget {
    Q_OBJECT
public:
    explicit ColorKeyPicture(ChartWindow& window);

    // Places the picture for the view's origin and cell size (only while it is shown), and
    // sizes it for the cell size.
    void ColorKeyPicturePosition();
    void ColorKeyPictureResize();

    // The mouse handlers, in the picture's own pixels, also for tests.
    void MouseDown(double x, double y);
    void MouseMove(double x, double y);
    void MouseUp();

    int32_t zone() const { return iKeyPictureZone; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showIfPlaced();
    void growEdge(int32_t& size, double delta);

    ChartWindow& window_;
    int32_t iKeyPictureDrag = 0;
    int32_t iKeyPictureZone = kZoneNone;
    int32_t iKeyPictureX = 0;
    int32_t iKeyPictureY = 0;
};

} // namespace gmh::chartwindow
