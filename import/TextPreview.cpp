/*
 * Makes a white image, and paints grid lines and filled cells with a painter the caller supplies.
 */
#include "import/TextPreview.h"

namespace gmh::imports {

QImage BlankPreview(int width, int height)
{
    // A zero or negative size becomes 1, since a QImage without pixels is null and cannot be
    // painted.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void DrawPreviewGrid(QPainter& painter)
{
    const QColor light(0xC0, 0xC0, 0xC0);
    auto pen = [&](int i) { return QPen(i % 5 == 0 ? QColor(Qt::black) : light, 1); };
    for (int i = 0; i <= 300; ++i) {
        painter.setPen(pen(i));
        painter.drawLine(kPreviewCell * i, 0, kPreviewCell * i, 300);
    }
    for (int i = 0; i <= 50; ++i) {
        painter.setPen(pen(i));
        painter.drawLine(0, kPreviewCell * i, 1000, kPreviewCell * i);
    }
}

void FillPreviewCell(QPainter& painter, int x, int y)
{
    // Cell (2, 3) fills x 10 to 14 and y 15 to 19.
    painter.fillRect(kPreviewCell * x, kPreviewCell * y, kPreviewCell, kPreviewCell, Qt::black);
}

} // namespace gmh::imports
