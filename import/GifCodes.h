#pragma once
// Which pixels of a GIF's screen Qt's reader draws from its first picture's data, reckoned from
// the codes and the picture's place without decoding a pixel. Qt's reader draws that picture into
// a screen it filled beforehand with the background (or the transparent color), which it looks up
// in the table in force before the picture's own color table has been read: where the picture
// brings its own table, the rest of the screen is memory never written. So the import writes the
// rest itself, and for that it must know the pixels Qt's reader does draw (PictureSources.cpp).
// Qt-free.
#include <array>
#include <cstdint>
#include <vector>

namespace gmh::imports {

// The pixels a GIF picture's compressed data gives, counted code by code as Qt's reader decodes
// them. The count stops before the first code Qt's reader takes otherwise than the format means
// it (a code beyond the next table entry, a string code where a color must come first): it never
// exceeds what the reader draws.
class GifCodePixels {
public:
    // `minimumCodeBits` is the byte that starts the picture's data; above 12 the reader refuses it.
    explicit GifCodePixels(uint8_t minimumCodeBits);
    // The next byte of the data blocks (their length bytes left out).
    void add(uint8_t byte);
    int64_t pixels() const { return pixels_; }

private:
    void restartTable();
    void take(uint32_t code);
    int64_t length(uint32_t code) const { return code < clear_ ? 1 : lengths_[code]; }

    uint32_t minimumBits_, clear_;
    uint32_t codeBits_ = 0, next_ = 0, widerAt_ = 0;
    uint32_t held_ = 0, heldBits_ = 0;
    uint32_t previous_ = 0;
    bool needFirst_ = true, stopped_;
    int64_t pixels_ = 0;
    std::array<int32_t, 4096> lengths_{};  // of each string code's pixels
};

// Where a GIF's first picture goes on the screen Qt's reader makes, in pixels.
struct GifPlace {
    int64_t screenWidth = 0, screenHeight = 0;
    int64_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
};

// For each row of the screen, how many pixels from the picture's left edge Qt's reader draws of
// the picture when its data gives `pixels` of them, rows stepped through as the reader steps:
// top to bottom, or in the four passes of an interlaced picture as Qt's reader takes them (which
// for pictures of 3 and 4 rows is not the order they were written in, and which stop at the first
// row below the screen). Only the picture's own rectangle counts, on the screen: pixels its data
// gives beyond it are none of the picture's.
std::vector<int64_t> GifDrawnRows(const GifPlace& place, int64_t pixels);

} // namespace gmh::imports
