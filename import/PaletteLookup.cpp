/*
 * Answers nearest-color questions in stages: first from a table of earlier answers, then from the
 * short candidate list of the color's cell, with a full scan for channels outside 0 to 255. A
 * cell's list is built by its first question and appended to one vector shared by all cells, so
 * asking changes the object and calls on one instance must not overlap. Lists and kept answers
 * stay valid because the entries are fixed at construction.
 */
#include "import/PaletteLookup.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "import/IndexedView.h"

namespace gmh::imports {

PaletteLookup::PaletteLookup(std::span<const uint32_t> palette)
    : start_(size_t(kLevels) * kLevels * kLevels, -1),
      count_(start_.size(), 0),
      recentKeys_(size_t(1) << kRecentBits, 0),
      recentAnswers_(recentKeys_.size(), 0)
{
    // The cut at 256 keeps each index within the uint8_t answer and the low 8 bits of the
    // comparison key in nearest.
    for (uint32_t c : palette.first(std::min<size_t>(palette.size(), 256)))
        entries_.push_back({RedOf(c), GreenOf(c), BlueOf(c)});
}

void PaletteLookup::listCandidates(int32_t cell)
{
    // Unpacks the cell number, five bits a channel with red highest: cell 1091 is 1, 2, 3, so its
    // lowest corner is (8, 16, 24).
    const int32_t lo[3] = {(cell >> (2 * (8 - kCellBits))) << kCellBits,
                           ((cell >> (8 - kCellBits)) & (kLevels - 1)) << kCellBits, (cell & (kLevels - 1)) << kCellBits};
    constexpr int32_t kSide = (1 << kCellBits) - 1;
    // Squared distances from an entry to the nearest and to the farthest color of the cell.
    const auto spans = [&](const Entry& e, int64_t& nearestPoint, int64_t& farthestPoint) {
        nearestPoint = farthestPoint = 0;
        const int32_t v[3] = {e.r, e.g, e.b};
        for (int i = 0; i < 3; ++i) {
            const int32_t below = lo[i] - v[i], above = v[i] - (lo[i] + kSide);
            // Inside the cell both terms are at most 0. With a cell side of 8 to 15 and value 20,
            // outside is 5 and far is 12.
            const int64_t outside = std::max({below, above, 0});
            const int64_t far = std::max(std::abs(v[i] - lo[i]), std::abs(v[i] - (lo[i] + kSide)));
            nearestPoint += outside * outside;
            farthestPoint += far * far;
        }
    };
    nearestPoints_.resize(entries_.size());
    int64_t bound = std::numeric_limits<int64_t>::max();
    for (size_t k = 0; k < entries_.size(); ++k) {
        int64_t farthest = 0;
        spans(entries_[k], nearestPoints_[k], farthest);
        // The bound needs every entry, so filtering waits for a second pass.
        bound = std::min(bound, farthest);
    }
    start_[size_t(cell)] = static_cast<int32_t>(candidates_.size());
    for (size_t k = 0; k < entries_.size(); ++k)
        if (nearestPoints_[k] <= bound)
            candidates_.push_back({entries_[k].r, entries_[k].g, entries_[k].b, int32_t(k)});
    count_[size_t(cell)] = static_cast<uint16_t>(candidates_.size() - size_t(start_[size_t(cell)]));
}

uint8_t PaletteLookup::compareAll(int32_t r, int32_t g, int32_t b) const
{
    int64_t bestD = std::numeric_limits<int64_t>::max();
    uint8_t best = 0;
    for (size_t k = 0; k < entries_.size(); ++k) {
        const int64_t dr = entries_[k].r - r, dg = entries_[k].g - g, db = entries_[k].b - b;
        if (const int64_t d = dr * dr + dg * dg + db * db; d < bestD) {
            bestD = d;
            best = static_cast<uint8_t>(k);
        }
    }
    return best;
}

uint8_t PaletteLookup::nearest(int32_t r, int32_t g, int32_t b)
{
    if (entries_.empty())
        return 0;
    if ((r | g | b) & ~0xFF)
        return compareAll(r, g, b);
    // kKnown keeps the key of black from being 0, which would match an unused slot.
    const uint32_t key = kKnown | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    const uint32_t slot = (key * 2654435761u) >> (32 - kRecentBits);
    if (recentKeys_[slot] == key)
        return recentAnswers_[slot];
    const int32_t cell = ((r >> kCellBits) << (2 * (8 - kCellBits))) | ((g >> kCellBits) << (8 - kCellBits)) | (b >> kCellBits);
    if (start_[size_t(cell)] < 0)
        listCandidates(cell);
    // Taken after listCandidates, whose push_back can move the storage.
    const Candidate* list = candidates_.data() + start_[size_t(cell)];
    const uint16_t n = count_[size_t(cell)];
    // Distance and index in one key (a distance is below 2^18), so that the smallest key is the
    // nearest entry and, of equal distances, the first; taking the minimum needs no branch.
    uint32_t best = std::numeric_limits<uint32_t>::max();
    for (uint16_t i = 0; i < n; ++i) {
        const int32_t dr = list[i].r - r, dg = list[i].g - g, db = list[i].b - b;
        // Distance 5 at index 3 gives 1283 and at index 7 gives 1287, so index 3 wins.
        best = std::min(best, uint32_t(dr * dr + dg * dg + db * db) << 8 | uint32_t(list[i].index));
    }
    recentKeys_[slot] = key;
    recentAnswers_[slot] = static_cast<uint8_t>(best & 0xFF);
    return recentAnswers_[slot];
}

} // namespace gmh::imports
