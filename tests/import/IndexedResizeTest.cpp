#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "PictureConversionFixture.h"
#include "import/IndexedResize.h"

using namespace gmh;
using namespace gmh::imports;
using gmh::test::Raster;

namespace {

// The resize as its contract states it, one new pixel at a time: the source runs along each
// axis, the rounded mean of the block they cover, and the first entry nearest to it.
std::vector<uint8_t> Reference(const Raster& source, int32_t w, int32_t h)
{
    const auto run = [](int64_t i, int64_t s, int64_t t) {
        if (t <= s)
            return std::pair<int64_t, int64_t>{i * s / t, (i + 1) * s / t};
        const int64_t a = (2 * i + 1) * s / (2 * t);
        return std::pair<int64_t, int64_t>{a, a + 1};
    };
    std::vector<uint8_t> out;
    for (int32_t ty = 0; ty < h; ++ty)
        for (int32_t tx = 0; tx < w; ++tx) {
            const auto [x0, x1] = run(tx, source.w, w);
            const auto [y0, y1] = run(ty, source.h, h);
            int64_t sum[3] = {0, 0, 0};
            for (int64_t y = y0; y < y1; ++y)
                for (int64_t x = x0; x < x1; ++x) {
                    const uint32_t c = source.palette[source.px[size_t(y * source.w + x)]];
                    sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
                }
            const int64_t n = (x1 - x0) * (y1 - y0);
            int64_t mean[3];
            for (int i = 0; i < 3; ++i)
                mean[i] = (2 * sum[i] + n) / (2 * n);
            int64_t bestD = std::numeric_limits<int64_t>::max();
            uint8_t best = 0;
            for (size_t k = 0; k < source.palette.size(); ++k) {
                const uint32_t c = source.palette[k];
                const int64_t dr = RedOf(c) - mean[0], dg = GreenOf(c) - mean[1], db = BlueOf(c) - mean[2];
                if (dr * dr + dg * dg + db * db < bestD) {
                    bestD = dr * dr + dg * dg + db * db;
                    best = static_cast<uint8_t>(k);
                }
            }
            out.push_back(best);
        }
    return out;
}

// Random indexes into a palette of `colors` random colors. `white` makes entry 0 white and
// every pixel that entry: the largest sums a run or a block can have, which must not spill from
// one channel's packed field into the next.
Raster RandomPicture(int32_t w, int32_t h, int32_t colors, bool white, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> channel(0, 255), index(0, colors - 1);
    Raster r{w, h, {}, {}};
    for (int32_t k = 0; k < colors; ++k)
        r.palette.push_back(white && k == 0 ? MakeRgb(255, 255, 255) : MakeRgb(channel(rng), channel(rng), channel(rng)));
    for (int64_t k = 0; k < int64_t(w) * h; ++k)
        r.px.push_back(white ? uint8_t{0} : static_cast<uint8_t>(index(rng)));
    return r;
}

struct ResizeCase {
    const char* name;
    int32_t sourceW, sourceH, colors;
    bool white;
    int32_t w, h;
};

class IndexedResizeCases : public ::testing::TestWithParam<ResizeCase> {};

} // namespace

TEST_P(IndexedResizeCases, EachNewPixelIsTheEntryNearestToTheMeanOfItsBlock)
{
    const ResizeCase& c = GetParam();
    const Raster source = RandomPicture(c.sourceW, c.sourceH, c.colors, c.white, 5);
    // Written into rows wider than the picture: the stride is honoured and nothing is written past a row.
    const std::ptrdiff_t stride = c.w + 3;
    std::vector<uint8_t> out(size_t(stride) * size_t(c.h), 0xEE);
    ResizeIndexed(source.view(), c.w, c.h, out.data(), stride);
    const std::vector<uint8_t> expected = Reference(source, c.w, c.h);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x)
            ASSERT_EQ(out[size_t(y * stride + x)], expected[size_t(y * c.w + x)]) << x << "," << y;
        for (int32_t x = c.w; x < stride; ++x)
            ASSERT_EQ(out[size_t(y * stride + x)], 0xEE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, IndexedResizeCases,
    ::testing::Values(ResizeCase{"ShrinkByUnevenSteps", 97, 61, 256, false, 10, 7},
                      ResizeCase{"ShrinkOneAxisGrowTheOther", 97, 61, 256, false, 30, 90},
                      ResizeCase{"Grow", 13, 11, 40, false, 40, 23},
                      ResizeCase{"OneColumnAndOneRow", 97, 61, 256, false, 1, 61},
                      ResizeCase{"FewColorsRunsOfTwoLengths", 64, 48, 3, false, 9, 7},
                      ResizeCase{"BlocksAsLargeAsAFieldHolds", 8224, 1, 4, true, 1, 1},
                      ResizeCase{"RunsOneLargerThanAFieldHolds", 8225, 1, 4, true, 1, 1},
                      ResizeCase{"BlocksLargerThanAFieldHolds", 200, 100, 4, true, 2, 1},
                      ResizeCase{"MixedBlocksLargerThanAFieldHolds", 200, 100, 200, false, 2, 1},
                      ResizeCase{"RowRunsLargerThanAFieldHolds", 9000, 2, 9, false, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });
