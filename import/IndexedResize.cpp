#include "import/IndexedResize.h"

#include <algorithm>
#include <array>
#include <vector>

#include "import/AdaptivePalette.h"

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
    // channels; a field holds the sum of 8224 pixels, more than any run of one row holds here.
    std::array<uint64_t, 256> packed{};
    for (size_t k = 0; k < 256; ++k) {
        const uint32_t c = source.colorOf(static_cast<uint8_t>(k));
        packed[k] = uint64_t(RedOf(c)) | uint64_t(GreenOf(c)) << 21 | uint64_t(BlueOf(c)) << 42;
    }
    constexpr uint64_t kField = (uint64_t(1) << 21) - 1;
    // When the width shrinks the runs tile the row, so each source pixel adds to exactly one new
    // pixel: one pass along the row with the new column of each source column.
    const bool tiled = w <= source.width;
    int32_t widestRun = 1;
    std::vector<int32_t> columnOf(tiled ? static_cast<size_t>(source.width) : 0);
    for (int32_t tx = 0; tx < w && tiled; ++tx) {
        widestRun = std::max(widestRun, cols.last[size_t(tx)] - cols.first[size_t(tx)]);
        for (int32_t x = cols.first[size_t(tx)]; x < cols.last[size_t(tx)]; ++x)
            columnOf[size_t(x)] = tx;
    }
    const bool packedRows = widestRun <= 8224;
    const NearestColor<int32_t> nearest = PaletteIndex({source.palette.begin(), source.palette.end()});
    std::vector<uint64_t> row(static_cast<size_t>(w));
    std::vector<std::array<uint64_t, 3>> sums(static_cast<size_t>(w));
    const auto addToSums = [&](size_t tx, uint64_t p) {
        sums[tx][0] += p & kField;
        sums[tx][1] += (p >> 21) & kField;
        sums[tx][2] += p >> 42;
    };
    for (int32_t ty = 0; ty < h; ++ty) {
        std::fill(sums.begin(), sums.end(), std::array<uint64_t, 3>{0, 0, 0});
        for (int32_t y = rows.first[size_t(ty)]; y < rows.last[size_t(ty)]; ++y) {
            const uint8_t* src = source.row(y);
            if (!packedRows) {
                for (int32_t x = 0; x < source.width; ++x)
                    addToSums(size_t(columnOf[size_t(x)]), packed[src[x]]);
                continue;
            }
            std::fill(row.begin(), row.end(), 0);
            if (tiled)
                for (int32_t x = 0; x < source.width; ++x)
                    row[size_t(columnOf[size_t(x)])] += packed[src[x]];
            else
                for (int32_t tx = 0; tx < w; ++tx)
                    row[size_t(tx)] = packed[src[cols.first[size_t(tx)]]];
            for (size_t tx = 0; tx < row.size(); ++tx)
                addToSums(tx, row[tx]);
        }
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
