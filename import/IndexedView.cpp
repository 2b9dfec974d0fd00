#include "import/IndexedView.h"

#include <algorithm>

namespace gmh::imports {

std::array<int64_t, 256> CountIndexes(const IndexedView& picture, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture.width - 1);
    bottom = std::min(bottom, picture.height - 1);
    // Four tallies taken in turn, so that a run of one index does not wait on its own last count.
    std::array<std::array<int64_t, 256>, 4> tallies{};
    for (int32_t y = top; y <= bottom; ++y) {
        const uint8_t* row = picture.row(y);
        int32_t x = left;
        for (; x + 3 <= right; x += 4) {
            ++tallies[0][row[x]];
            ++tallies[1][row[x + 1]];
            ++tallies[2][row[x + 2]];
            ++tallies[3][row[x + 3]];
        }
        for (; x <= right; ++x)
            ++tallies[0][row[x]];
    }
    std::array<int64_t, 256> counts{};
    for (const auto& tally : tallies)
        for (size_t k = 0; k < counts.size(); ++k)
            counts[k] += tally[k];
    return counts;
}

} // namespace gmh::imports
