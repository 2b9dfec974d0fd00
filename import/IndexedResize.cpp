#include "import/IndexedResize.h"

#include <array>
#include <unordered_map>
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

// The nearest entry of averaged colors, remembered: flat areas average to the same few colors.
class NearestCache {
public:
    explicit NearestCache(std::span<const uint32_t> palette) : palette_(palette.begin(), palette.end()) {}
    uint8_t operator()(uint32_t rgb)
    {
        auto [it, inserted] = cache_.try_emplace(rgb, 0);
        if (inserted)
            it->second = NearestEntry(palette_, RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
        return it->second;
    }

private:
    std::vector<uint32_t> palette_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

} // namespace

void ResizeIndexed(const IndexedView& source, int32_t w, int32_t h, uint8_t* out, std::ptrdiff_t outStride)
{
    const Runs cols = RunsOf(source.width, w);
    const Runs rows = RunsOf(source.height, h);
    std::array<uint32_t, 256> red{}, green{}, blue{};
    for (size_t k = 0; k < 256; ++k) {
        const uint32_t c = source.colorOf(static_cast<uint8_t>(k));
        red[k] = static_cast<uint32_t>(RedOf(c));
        green[k] = static_cast<uint32_t>(GreenOf(c));
        blue[k] = static_cast<uint32_t>(BlueOf(c));
    }
    // When the width shrinks the runs tile the row, so each source pixel adds to exactly one new
    // pixel: one pass along the row with the new column of each source column.
    const bool tiled = w <= source.width;
    std::vector<int32_t> columnOf;
    if (tiled) {
        columnOf.resize(static_cast<size_t>(source.width));
        for (int32_t tx = 0; tx < w; ++tx)
            for (int32_t x = cols.first[static_cast<size_t>(tx)]; x < cols.last[static_cast<size_t>(tx)]; ++x)
                columnOf[static_cast<size_t>(x)] = tx;
    }
    NearestCache nearest(source.palette);
    std::vector<std::array<uint64_t, 4>> sums(static_cast<size_t>(w));
    for (int32_t ty = 0; ty < h; ++ty) {
        std::fill(sums.begin(), sums.end(), std::array<uint64_t, 4>{0, 0, 0, 0});
        for (int32_t y = rows.first[static_cast<size_t>(ty)]; y < rows.last[static_cast<size_t>(ty)]; ++y) {
            const uint8_t* row = source.row(y);
            if (tiled) {
                for (int32_t x = 0; x < source.width; ++x) {
                    auto& s = sums[static_cast<size_t>(columnOf[static_cast<size_t>(x)])];
                    const uint8_t k = row[x];
                    s[0] += 1;
                    s[1] += red[k];
                    s[2] += green[k];
                    s[3] += blue[k];
                }
                continue;
            }
            for (int32_t tx = 0; tx < w; ++tx) {
                auto& s = sums[static_cast<size_t>(tx)];
                for (int32_t x = cols.first[static_cast<size_t>(tx)]; x < cols.last[static_cast<size_t>(tx)]; ++x) {
                    const uint8_t k = row[x];
                    s[0] += 1;
                    s[1] += red[k];
                    s[2] += green[k];
                    s[3] += blue[k];
                }
            }
        }
        uint8_t* dst = out + ty * outStride;
        for (int32_t tx = 0; tx < w; ++tx) {
            const auto& s = sums[static_cast<size_t>(tx)];
            const auto mean = [&](uint64_t v) { return static_cast<int32_t>((2 * v + s[0]) / (2 * s[0])); };
            dst[tx] = nearest(MakeRgb(mean(s[1]), mean(s[2]), mean(s[3])));
        }
    }
}

} // namespace gmh::imports
