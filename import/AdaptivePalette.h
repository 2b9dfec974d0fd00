#pragma once
// Reducing a true-color picture to an indexed one of at most 256 colors, without dithering.
//
// A picture that has at most that many distinct colors keeps them exactly, in the order in which
// they first appear (rows top to bottom). Any other picture gets an adaptive palette:
//  1. every pixel is counted in a histogram of 64 levels per channel, which also sums the pixels'
//     own colors, so that each cell knows the mean of the pixels that fell into it;
//  2. the color cube is cut into boxes (median cut): each time the box holding the most pixels is
//     cut across its widest occupied channel, at the plane that halves its pixels;
//  3. two rounds of k-means over the occupied cells move each box's mean to the mean of the
//     pixels nearest to it;
//  4. every pixel takes the entry nearest to its cell's mean.
// All pixels of one cell take one entry, so a flat area stays flat; nothing is spread to the
// neighbours (no dithering), so a chart made from the picture never gets speckles it lacks.
//
// Why cuts by population: the conversion keeps the most used entries of this palette. Entries of
// about equal pixel counts let that choice fall across the whole picture, where cuts by variance
// give the large smooth areas many crowded entries with large counts, and the small bright
// details (a flower, an insect) lose theirs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "import/NearestColor.h"

namespace gmh::imports {

// 32-bit pixels 0xAARRGGBB (alpha ignored), rows `stride` pixels apart.
struct RgbPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::ptrdiff_t stride = 0;
    const uint32_t* pixels = nullptr;
};

// The palette (0xFFRRGGBB, at most maxColors entries, at least one for a non-empty picture) and
// every pixel's index written to `out` (rows `outStride` bytes apart). maxColors is held to 1..256.
std::vector<uint32_t> ReduceToPalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride);

// The palette as a set of colors to search for the nearest (NearestColor.h).
NearestColor<int32_t> PaletteIndex(const std::vector<uint32_t>& palette);

// The index of the entry nearest to (r, g, b) in squared RGB distance; the first one on a tie.
// 0 for an empty palette. For many questions keep a PaletteIndex instead.
uint8_t NearestEntry(const std::vector<uint32_t>& palette, int32_t r, int32_t g, int32_t b);

} // namespace gmh::imports
