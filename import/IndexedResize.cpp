#include "import/IndexedResize.h"

#include <algorithm>
#include <array>
#include <vector>

#include "import/PaletteLookup.h"

namespace gmh::imports {

namespace {

// Source run [first, last) of each new pixel along one axis.
struct Runs {
    std::vector<int32_t> first, last;
};

Runs RunsOf(int32_t source, int32_t target)
{
    Runs runs;
    runs.first.resize(static_cast<size_t>(target));
    runs.last.resize(static_cast<size_t>(target));
    for (int64_t i = 0; i < target; ++i) {
        int64_t a, b;
        if (target <= source) {
            a = i * source / target;
            b = (i + 1) * source / target;
        } else {
            a = (2 * i + 1) * source / (2 * target);
            b = a + 1;
        }
        runs.first[static_cast<size_t>(i)] = static_cast<int32_t>(a);
        runs.last[static_cast<size_t>(i)] = static_cast<int32_t>(b);
    }
    return runs;
}

} // namespace

void ResizeIndexed(const IndexedView& source, int32_t w, int32_t h, uint8_t* out, std::ptrdiff_t outStride)
{
    const Runs cols = RunsOf(source.width, w);
    const Runs rows = RunsOf(source.height, h);
    // Each entry's color packed as three 21-bit fields, so that one addition sums all three
    // channels.
    std::array<uint64_t, 256> packed{};
    for (size_t k = 0; k < 256; ++k) {
        const uint32_t c = source.colorOf(static_cast<uint8_t>(k));
        packed[k] = uint64_t(RedOf(c)) | uint64_t(GreenOf(c)) << 21 | uint64_t(BlueOf(c)) << 42;
    }
    constexpr uint64_t kField = (uint64_t(1) << 21) - 1;
    // A field holds the sum of 8224 pixels (8224 × 255 < 2^21). Where a new pixel's whole block
    // holds no more, its sums stay packed until the block is done; where one row's run holds no
    // more, each run is summed packed; only a run longer than that (a picture thousands of pixels
    // wide shrunk to a few columns) is added up pixel by pixel.
    constexpr int64_t kPackedPixels = 8224;
    int64_t narrowest = source.width, widest = 1, tallest = 1;
    for (int32_t tx = 0; tx < w; ++tx) {
        narrowest = std::min<int64_t>(narrowest, cols.last[size_t(tx)] - cols.first[size_t(tx)]);
        widest = std::max<int64_t>(widest, cols.last[size_t(tx)] - cols.first[size_t(tx)]);
    }
    for (int32_t ty = 0; ty < h; ++ty)
        tallest = std::max<int64_t>(tallest, rows.last[size_t(ty)] - rows.first[size_t(ty)]);
    const bool packedRuns = widest <= kPackedPixels;
    const bool packedBlocks = widest * tallest <= kPackedPixels;
    // The runs of a row are all q or q + 1 pixels long (the floors of i × s / t step by one of
    // the two; enlarging, all are 1). The first q pixels are summed in a loop whose length never
    // changes and the one more, where there is one, is masked in: a loop that ran 4 or 5 times as
    // the columns came cost a mispredicted branch for nearly every new pixel.
    const auto q = static_cast<int32_t>(narrowest);
    const bool twoLengths = widest - narrowest <= 1;
    PaletteLookup nearest(source.palette);
    std::vector<uint64_t> blocks(static_cast<size_t>(w));
    std::vector<std::array<uint64_t, 3>> sums(static_cast<size_t>(w));
    const auto addToSums = [&](size_t tx, uint64_t p) {
        sums[tx][0] += p & kField;
        sums[tx][1] += (p >> 21) & kField;
        sums[tx][2] += p >> 42;
    };
    for (int32_t ty = 0; ty < h; ++ty) {
        std::fill(sums.begin(), sums.end(), std::array<uint64_t, 3>{0, 0, 0});
        std::fill(blocks.begin(), blocks.end(), 0);
        for (int32_t y = rows.first[size_t(ty)]; y < rows.last[size_t(ty)]; ++y) {
            const uint8_t* src = source.row(y);
            for (int32_t tx = 0; tx < w; ++tx) {
                const int32_t first = cols.first[size_t(tx)], last = cols.last[size_t(tx)];
                if (!packedRuns) {
                    for (int32_t x = first; x < last; ++x)
                        addToSums(size_t(tx), packed[src[x]]);
                    continue;
                }
                // Summed in a register: adding each pixel into memory waits on the previous store.
                uint64_t run = 0;
                if (twoLengths) {
                    for (int32_t k = 0; k < q; ++k)
                        run += packed[src[first + k]];
                    run += packed[src[last - 1]] & (uint64_t(0) - uint64_t(last - first - q));
                } else {
                    for (int32_t x = first; x < last; ++x)
                        run += packed[src[x]];
                }
                if (packedBlocks)
                    blocks[size_t(tx)] += run;
                else
                    addToSums(size_t(tx), run);
            }
        }
        if (packedBlocks)
            for (int32_t tx = 0; tx < w; ++tx)
                addToSums(size_t(tx), blocks[size_t(tx)]);
        uint8_t* dst = out + ty * outStride;
        const uint64_t height = uint64_t(rows.last[size_t(ty)] - rows.first[size_t(ty)]);
        for (int32_t tx = 0; tx < w; ++tx) {
            const uint64_t n = height * uint64_t(cols.last[size_t(tx)] - cols.first[size_t(tx)]);
            const auto mean = [n](uint64_t v) { return static_cast<int32_t>((2 * v + n) / (2 * n)); };
            const auto& s = sums[size_t(tx)];
            dst[tx] = static_cast<uint8_t>(nearest.nearest(mean(s[0]), mean(s[1]), mean(s[2])));
        }
    }
}

} // namespace gmh::imports
