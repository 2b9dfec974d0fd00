#pragma once
// A look at an 8-bit indexed picture without owning it: rows of palette indexes and the palette
// as 0xAARRGGBB colors (alpha ignored). The conversion, the counts and despeckle work on these
// views, so that they need neither Qt nor a window; IndexedImage hands them out over its QImage.
//
// An index at or beyond the palette's size reads as black, so a damaged picture can never make a
// reader step outside the palette.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gmh::imports {

// Red, green and blue of a 0xAARRGGBB color.
constexpr int32_t RedOf(uint32_t c) { return static_cast<int32_t>((c >> 16) & 0xFF); }
constexpr int32_t GreenOf(uint32_t c) { return static_cast<int32_t>((c >> 8) & 0xFF); }
constexpr int32_t BlueOf(uint32_t c) { return static_cast<int32_t>(c & 0xFF); }
constexpr uint32_t MakeRgb(int32_t r, int32_t g, int32_t b)
{
    return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(b & 0xFF);
}
// The color as the program's records hold it: red + 256 × green + 65536 × blue.
constexpr int32_t ToRgbLong(uint32_t c) { return RedOf(c) + 256 * GreenOf(c) + 65536 * BlueOf(c); }
constexpr uint32_t FromRgbLong(int32_t v) { return MakeRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Moves of a color toward another go along the straight line in RGB between them, in this many
// steps: fine enough that the first step where a color gets another thread lies close to the
// edge of that thread's region.
inline constexpr int kColorSteps = 32;

// Step s of kColorSteps from `from` to `to` (step 0 is `from`, the last `to`), opaque.
constexpr uint32_t ColorAlong(uint32_t from, uint32_t to, int s)
{
    const auto along = [s](int32_t a, int32_t b) { return a + (b - a) * s / kColorSteps; };
    return MakeRgb(along(RedOf(from), RedOf(to)), along(GreenOf(from), GreenOf(to)), along(BlueOf(from), BlueOf(to)));
}

struct IndexedView {
    int32_t width = 0;
    int32_t height = 0;
    std::ptrdiff_t stride = 0;  // bytes from the start of one row to the next
    const uint8_t* bits = nullptr;
    std::span<const uint32_t> palette;

    const uint8_t* row(int32_t y) const { return bits + y * stride; }
    uint8_t index(int32_t x, int32_t y) const { return row(y)[x]; }
    uint32_t color(int32_t x, int32_t y) const { return colorOf(index(x, y)); }
    uint32_t colorOf(uint8_t index) const { return index < palette.size() ? palette[index] : 0xFF000000u; }
};

// The same with writable pixels; the palette stays read-only.
struct MutableIndexedView {
    int32_t width = 0;
    int32_t height = 0;
    std::ptrdiff_t stride = 0;
    uint8_t* bits = nullptr;
    std::span<const uint32_t> palette;

    uint8_t* row(int32_t y) const { return bits + y * stride; }
    IndexedView view() const { return {width, height, stride, bits, palette}; }
};

// How many pixels name each index 0 to 255 in the columns left to right and rows top to bottom
// (both included, held to the picture); all 0 when nothing of them lies inside.
std::array<int64_t, 256> CountIndexes(const IndexedView& picture, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom);

} // namespace gmh::imports
