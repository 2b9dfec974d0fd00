// The geometry of IndexedImage: resize, crop, mirror, flip and rotation.
#include <QTransform>
#include <cmath>

#include "import/IndexedImage.h"
#include "import/IndexedResize.h"
#include "import/PaletteEntries.h"

namespace gmh::imports {

namespace {

// Where a pixel of the turned picture comes from, for the exact quarter turns.
struct QuarterTurn {
    int32_t quarters;  // 1, 2 or 3 clockwise
    int32_t w, h;      // of the source

    void source(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const
    {
        switch (quarters) {
        case 1: sx = y; sy = h - 1 - x; break;
        case 2: sx = w - 1 - x; sy = h - 1 - y; break;
        default: sx = w - 1 - y; sy = x; break;
        }
    }
};

} // namespace

void IndexedImage::resize(int32_t w, int32_t h)
{
    if (isNull() || w < 1 || h < 1 || (w == width() && h == height()))
        return;
    QImage resized(w, h, QImage::Format_Indexed8);
    if (resized.isNull())
        return;  // beyond what can be allocated: the picture keeps its size
    resized.setColorTable(image_.colorTable());
    ResizeIndexed(view(), w, h, resized.bits(), resized.bytesPerLine());
    image_ = std::move(resized);
}

void IndexedImage::crop(int32_t left, int32_t top, int32_t w, int32_t h)
{
    const QRect part = QRect(left, top, w, h).intersected(image_.rect());
    if (isNull() || part.isEmpty())
        return;
    QImage cropped = image_.copy(part);
    if (!cropped.isNull())
        image_ = std::move(cropped);
}

void IndexedImage::mirror()
{
    if (!isNull())
        image_ = image_.mirrored(true, false);
}

void IndexedImage::flip()
{
    if (!isNull())
        image_ = image_.mirrored(false, true);
}

void IndexedImage::rotate(int32_t hundredths, bool resizeCanvas, uint32_t fill)
{
    hundredths %= 36000;
    if (hundredths < 0)
        hundredths += 36000;
    if (isNull() || hundredths == 0)
        return;
    const int32_t w = width(), h = height();
    const double a = hundredths / 100.0 * M_PI / 180.0;
    const bool quarter = hundredths % 9000 == 0;
    // Quarter turns use exact factors, so that no pixel centre lands a rounding error off.
    const double c = quarter ? std::round(std::cos(a)) : std::cos(a);
    const double s = quarter ? std::round(std::sin(a)) : std::sin(a);
    int32_t nw = w, nh = h;
    if (resizeCanvas) {
        const bool sideways = hundredths == 9000 || hundredths == 27000;
        nw = quarter ? (sideways ? h : w) : static_cast<int32_t>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-6));
        nh = quarter ? (sideways ? w : h) : static_cast<int32_t>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-6));
    }
    QImage turned(nw, nh, QImage::Format_Indexed8);
    if (turned.isNull())
        return;
    QList<QRgb> colors = image_.colorTable();
    int fillIndex = -1;
    const QuarterTurn exact{hundredths / 9000, w, h};
    const double cx = w / 2.0, cy = h / 2.0, ncx = nw / 2.0, ncy = nh / 2.0;
    for (int32_t y = 0; y < nh; ++y) {
        uchar* dst = turned.scanLine(y);
        for (int32_t x = 0; x < nw; ++x) {
            int32_t sx, sy;
            if (quarter && resizeCanvas) {
                exact.source(x, y, sx, sy);
            } else {
                // Back from the turned picture's pixel centre to the source, turning the other way.
                const double dx = x + 0.5 - ncx, dy = y + 0.5 - ncy;
                sx = static_cast<int32_t>(std::floor(dx * c + dy * s + cx));
                sy = static_cast<int32_t>(std::floor(-dx * s + dy * c + cy));
            }
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
                dst[x] = image_.constScanLine(sy)[sx];
            } else {
                if (fillIndex < 0)
                    fillIndex = EntryFor(colors, fill);
                dst[x] = static_cast<uchar>(fillIndex);
            }
        }
    }
    turned.setColorTable(colors);
    image_ = std::move(turned);
}

} // namespace gmh::imports
