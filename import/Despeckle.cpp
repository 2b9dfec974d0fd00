/*
 * Replaces pixels that match none of their eight neighbours with the color most frequent around
 * them. DespeckleWorkingImage slides a window of three decoded rows down the picture, feeds the
 * neighbours of an isolated pixel to TallyNeighborColor and then asks the same function for the
 * winner. One tally is reused from pixel to pixel, so each isolated pixel has to begin with a
 * negative reset.
 */
#include "import/Despeckle.h"

#include <algorithm>
#include <vector>

namespace gmh::imports {

void TallyNeighborColor(NeighborTally& tally, int32_t& reset, int32_t& color)
{
    if (reset < 0) {
        tally.TallyCounts.fill(0);
        reset = 0;
    }
    if (color >= 0) {
        for (size_t i = 0; i < 9; ++i) {
            // Slots fill from the front, so reaching a count of 0 proves the color is not in the
            // tally yet.
            if (tally.TallyCounts[i] == 0) {
                tally.TallyColors[i] = color;
                tally.TallyCounts[i] = 1;
                return;
            }
            if (tally.TallyColors[i] == color) {
                ++tally.TallyCounts[i];
                return;
            }
        }
        return;
    }
    color = 0;
    int32_t best = 0;
    for (size_t i = 0; i < 9 && tally.TallyCounts[i] > 0; ++i)
        if (tally.TallyCounts[i] > best) {
            best = tally.TallyCounts[i];
            color = tally.TallyColors[i];
        }
}

namespace {

// One row of the picture as colors (red + 256 × green + 65536 × blue).
void ReadRow(const MutableIndexedView& picture, int32_t y, std::vector<int32_t>& row)
{
    const uint8_t* src = picture.row(y);
    for (int32_t x = 0; x < picture.width; ++x)
        row[static_cast<size_t>(x)] = ToRgbLong(picture.view().colorOf(src[x]));
}

// The first palette index of a color; the colors written are always colors of the picture.
uint8_t IndexOfColor(const MutableIndexedView& picture, int32_t color)
{
    for (size_t k = 0; k < picture.palette.size(); ++k)
        if (ToRgbLong(picture.palette[k]) == color)
            return static_cast<uint8_t>(k);
    return 0;
}

} // namespace

void DespeckleWorkingImage(const MutableIndexedView& picture)
{
    const int32_t w = picture.width, h = picture.height;
    if (w < 3 || h < 3)
        return;
    // These buffers hold decoded copies, so writing into the picture's row y - 1 does not alter
    // the colors still to be compared.
    std::vector<int32_t> above(static_cast<size_t>(w) + 1), middle(above.size()), below(above.size());
    ReadRow(picture, 0, above);
    ReadRow(picture, 1, middle);
    NeighborTally tally;
    for (int32_t y = 2; y < h; ++y) {
        ReadRow(picture, y, below);
        for (size_t x = 1; x + 1 < static_cast<size_t>(w); ++x) {
            const int32_t c = middle[x];
            const int32_t around[8] = {above[x - 1], above[x],     above[x + 1], middle[x - 1],
                                       middle[x + 1], below[x - 1], below[x],     below[x + 1]};
            if (std::find(std::begin(around), std::end(around), c) != std::end(around))
                continue;
            int32_t reset = -1;
            for (int32_t n : around)
                TallyNeighborColor(tally, reset, n);
            // A negative color turns the call from counting into asking; reset is 0 by now, so the
            // counts survive.
            int32_t most = -1;
            TallyNeighborColor(tally, reset, most);
            picture.row(y - 1)[x] = IndexOfColor(picture, most);
        }
        // The two swaps rotate the window: above gets the old middle, middle the old below, and
        // below is left with the oldest row, which the next ReadRow overwrites.
        std::swap(above, middle);
        std::swap(middle, below);
    }
}

} // namespace gmh::imports
