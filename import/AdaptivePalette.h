#pragma once
// Reducing a true-color picture to an indexed one of at most 256 colors, without dithering.
//
// A picture that has at most that many distinct colors keeps them exactly, in the order in which
// they first appear (rows top to bottom). Any other picture gets an adaptive palette:
//  1. every pixel is counted in a histogram of 64 levels per channel, which also sums the pixels'
//     own colors, so that each cell knows the mean of the pixels that fell into it;
//  2. the entries are found in a perceptual space (CIELAB, chroma compressed as CIEDE2000 weighs
//     it) in tiers of doubling size, 1, 1, 2, 4, ... 128: each tier seeds as many new entries as
//     there are already, one at a time where the pixels lie farthest from every entry so far, and
//     then two rounds of k-means move the new entries (the earlier ones stay);
//  3. each cell takes the earliest entry that lies within a small slack of its nearest one, and
//     each entry becomes the mean of the pixels it took.
// All pixels of one cell take one entry, so a flat area stays flat; nothing is spread to the
// neighbours (no dithering), so a chart made from the picture never gets speckles it lacks.
//
// Why tiers: a conversion keeps the N most used entries of this palette (N up to 108, chosen
// after the picture is open) and gives every other pixel the nearest kept one. The slack lets the
// early tiers gather the pixels around them, so the entries rank by pixel count roughly in tier
// order, and the N most used are a palette of N colors spread over the whole picture, whatever N
// is. Equal-population cuts gave every entry about the same count, and the ranking then kept
// near-copies of the darkest, largest areas while the sky or a path lost every entry; cuts or
// k-means alone give the most crowded colors the largest counts, with the same effect. The slack
// is held to about what the eye just notices, so the picture on show stays the picture.
//
// Threads: a chart gains nothing from two kept entries that become the same thread, and with
// entries packed where the pixels crowd (a dark photo) most of the kept entries did. When the
// threads the picture is to be stitched in are known, each coarse cell belongs to the thread
// that looks nearest to it (CIEDE2000) and a thread's site is the mean of its cells; each new
// center is then seeded on the site of the worst served cell whose thread no center holds yet,
// and its refinement moves it to the free site nearest to where k-means would move it. Once
// every site serving pixels is held, further centers are placed freely as before. A site, and
// the entry that holds it once it has moved to the mean of its pixels, is kept where its thread
// is the one that looks nearest, the thread the lean and the thread match give it: where another
// thread looks nearer, it moves toward its own thread's color until that one does. Without that,
// an entry whose pixels looked more like a neighboring thread took that thread, a more used entry
// had it already, and the site's thread was lost to the chart.
#include <cstddef>
#include <cstdint>
#include <span>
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
// `threads` (0xRRGGBB), when given, are the colors the picture is to be stitched in: the adaptive
// palette then puts its leading entries on distinct threads (see above).
std::vector<uint32_t> ReduceToPalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride,
                                      std::span<const uint32_t> threads = {});

// The palette as a set of colors to search for the nearest (NearestColor.h).
NearestColor<int32_t> PaletteIndex(const std::vector<uint32_t>& palette);

// The index of the entry nearest to (r, g, b) in squared RGB distance; the first one on a tie.
// 0 for an empty palette. For many questions keep a PaletteIndex instead.
uint8_t NearestEntry(const std::vector<uint32_t>& palette, int32_t r, int32_t g, int32_t b);

} // namespace gmh::imports
