#pragma once
// Removing isolated pixels: a pixel whose color differs from all eight of its neighbours takes
// the color most frequent among them (on a tie the first in the order north-west, north,
// north-east, west, east, south-west, south, south-east). Pixels of the outer rows and columns
// are never changed, and every decision is taken on the colors as they were before the run, so a
// pixel changed in one row does not sway its neighbours in the next.
//
// Colors are compared as colors, not as palette indexes: two entries of one color are the same
// color. A changed pixel takes the first palette entry of its new color.
#include <array>
#include <cstdint>

#include "import/IndexedView.h"

namespace gmh::imports {

// The neighbour tally: up to nine colors with their counts, in the order they first appeared;
// a count of 0 marks the first free slot.
struct NeighborTally {
    std::array<int32_t, 9> TallyColors{};
    std::array<int32_t, 9> TallyCounts{};
};

// reset < 0: the tally is emptied first and reset becomes 0. color ≥ 0 is counted (a tenth
// distinct color is not); color < 0 receives the color of the highest count (the earliest on a
// tie), 0 when nothing was counted.
void TallyNeighborColor(NeighborTally& tally, int32_t& reset, int32_t& color);

// Filters the picture in place. Pictures of fewer than three rows or columns stay as they are.
void DespeckleWorkingImage(const MutableIndexedView& picture);

} // namespace gmh::imports
