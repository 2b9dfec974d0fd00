#pragma once
// The picture of the import: an 8-bit indexed image of at most 256 colors over a QImage
// (Format_Indexed8). Every operation leaves it indexed with at most 256 palette entries and every
// pixel naming an entry of the palette; a null image (no picture) stays null.
//
// Pictures of more than 256 colors are reduced with the adaptive palette of AdaptivePalette.h,
// without dithering; transparent pictures are first laid on white, except one whose every pixel
// has alpha 0, which keeps its colors as they are. Copies are cheap (the QImage is shared until
// one of them changes).
//
// Geometry keeps the palette: resizing, rotating, mirroring, flipping and cropping only move
// indexes, so flat areas stay flat and no color appears that was not there (rotation's fill
// color aside). The effects are documented where they are declared, formulas included.
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "import/IndexedView.h"

namespace gmh::imports {

class IndexedImage {
public:
    IndexedImage() = default;
    // Any picture, reduced to at most 256 colors when it has more, with the thread colors
    // (0xRRGGBB) it is to be stitched in, if known (AdaptivePalette.h). A null picture, or one too
    // large to convert in memory, gives a null one. A 32-bit picture with alpha handed over
    // (std::move) is laid on white in its own memory; one still held elsewhere is copied first.
    static IndexedImage FromImage(QImage picture, std::span<const uint32_t> threads = {});

    bool isNull() const { return image_.isNull(); }
    int32_t width() const { return image_.width(); }
    int32_t height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    // The picture as 32-bit RGB, for showing and for the filters.
    QImage toRgb() const;

    // --- Palette and pixels -------------------------------------------------------------------
    int32_t colorCount() const { return static_cast<int32_t>(image_.colorCount()); }
    // Entry k as 0xFFRRGGBB; black for k outside the palette.
    uint32_t paletteEntry(int32_t k) const;
    // Changes entry k (outside the palette: nothing).
    void setPaletteEntry(int32_t k, uint32_t color);
    // How many pixels name each entry; entries beyond the palette count 0.
    std::array<int64_t, 256> pixelCounts() const;
    uint8_t pixelIndex(int32_t x, int32_t y) const { return image_.constScanLine(y)[x]; }
    void setPixelIndex(int32_t x, int32_t y, uint8_t index);
    // The color of a pixel; black outside the picture.
    uint32_t pixel(int32_t x, int32_t y) const;

    IndexedView view() const;
    MutableIndexedView mutableView();

    // --- Geometry -----------------------------------------------------------------------------
    // Exactly w × h afterwards (nothing for a size below 1). Shrinking: each new pixel takes the
    // entry nearest to the average color of the source pixels it covers; enlarging: the source
    // pixel nearest to its centre. The palette stays.
    void resize(int32_t w, int32_t h);
    // The part (left, top, w, h), held to the picture; nothing when nothing of it lies inside.
    void crop(int32_t left, int32_t top, int32_t w, int32_t h);
    // Left to right.
    void mirror();
    // Top to bottom.
    void flip();
    // Turns clockwise by hundredths of a degree. With `resizeCanvas` the picture grows to hold the
    // whole turned picture (90, 180 and 270 degrees turn it exactly); without, it keeps its size
    // and loses the corners. Uncovered pixels take `fill`, as the palette's own entry for it when
    // there is one, else a new entry, else (a full palette) the nearest entry. Pixels are taken
    // from the nearest source pixel, so no color is mixed.
    void rotate(int32_t hundredths, bool resizeCanvas, uint32_t fill);

    // --- Effects (amounts -1000 to 1000, held there; 0 changes nothing) ------------------------
    // On the palette (each channel c of 0 to 255, results rounded and held to 0 to 255):
    //  brightness  v > 0: c + (255 - c) × v / 1000     v < 0: c × (1000 + v) / 1000
    //  contrast    128 + (c - 128) × f, f = (1000 + v) / 1000 for v ≤ 0,
    //              f = 1000 / (1000 - v) for v > 0 (1000: channels below 128 to 0, above to 255)
    //  saturation  L + (c - L) × (1000 + v) / 1000, L = 0.299 R + 0.587 G + 0.114 B
    void brightness(int32_t amount);
    void contrast(int32_t amount);
    void saturation(int32_t amount);
    // In RGB over 3 × 3 neighbourhoods (edge pixels repeat the edge), then reduced again:
    //  sharpen     c + k × (c - m), m = the neighbourhood's mean, k = v / 500 for v > 0 (up to 2),
    //              v / 1000 for v < 0 (-1000 gives the mean: a blur)
    //  median      each channel the median of its nine values
    //  average     each channel the mean of its nine values
    void sharpen(int32_t amount);
    void medianFilter3();
    void averageFilter3();

private:
    explicit IndexedImage(QImage indexed) : image_(std::move(indexed)) {}
    // Replaces the picture by an RGB one, reduced; false (picture unchanged) when the RGB picture
    // is null or the indexed one cannot be allocated.
    bool setFromRgb(const QImage& rgb, std::span<const uint32_t> threads = {});
    // Every palette entry through `change`.
    void mapPalette(const std::function<uint32_t(uint32_t)>& change);

    QImage image_;
};

} // namespace gmh::imports
