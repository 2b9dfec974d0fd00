#pragma once
// The palette entry nearest to a color in squared RGB distance, the first entry on a tie, for
// callers that ask it hundreds of thousands of times (the resize asks once for every new pixel).
//
// The color cube is cut into cells of 8 × 8 × 8 values. The first question that falls into a
// cell lists the entries that can be nearest to some color of that cell: every entry whose
// nearest point of the cell lies no farther than the farthest point of the cell lies from the
// entry that is best at that worst case. Any other entry is farther from every color of the cell
// than that entry, so it can neither win nor tie. Each later question in the cell compares only
// these few. The answers are those of comparing every entry.
//
// The answers are also kept by color, a few thousand of them: the mean colors of a picture's
// dark or flat parts come again and again (a dark wood photograph shrunk to 625,000 squares asks
// for only 2,600 colors), and there even the few comparisons of a cell are too many.
#include <cstdint>
#include <span>
#include <vector>

namespace gmh::imports {

class PaletteLookup {
public:
    // Palette colors as 0xAARRGGBB (alpha ignored), at most 256 of them.
    explicit PaletteLookup(std::span<const uint32_t> palette);

    // The index of the nearest entry; 0 for an empty palette. Channels outside 0 to 255 are
    // answered by comparing every entry.
    uint8_t nearest(int32_t r, int32_t g, int32_t b);

private:
    static constexpr int kCellBits = 3;
    static constexpr int kLevels = 256 >> kCellBits;
    static constexpr int kRecentBits = 13;
    static constexpr uint32_t kKnown = 1u << 24;  // marks a kept answer's key

    struct Entry {
        int32_t r, g, b;
    };

    void listCandidates(int32_t cell);
    uint8_t compareAll(int32_t r, int32_t g, int32_t b) const;

    std::vector<Entry> entries_;
    // Per cell: where its list starts in candidates_, -1 until a question falls into it.
    std::vector<int32_t> start_;
    std::vector<uint16_t> count_;
    struct Candidate {
        int32_t r, g, b, index;
    };
    std::vector<Candidate> candidates_;  // rising index within each list
    std::vector<int64_t> nearestPoints_;  // scratch of listCandidates
    // Answers kept by color, one a slot, each with its color and kKnown as its key.
    std::vector<uint32_t> recentKeys_;
    std::vector<uint8_t> recentAnswers_;
};

} // namespace gmh::imports
