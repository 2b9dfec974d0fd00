/*
 * Checks CountIndexes against a plain pixel-by-pixel histogram of the same random picture. Each
 * case supplies a picture size and a rectangle, which the expected count clips to the picture
 * before tallying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "PictureConversionFixture.h"
#include "import/IndexedView.h"

using namespace gmh::imports;
using gmh::test::Raster;

namespace {

struct CountCase {
    const char* name;
    // Both corners are inclusive, so columns 3 to 9 are seven pixels wide, and they may lie
    // outside the picture.
    int32_t w, h;
    int32_t left, top, right, bottom;
};

class CountIndexesCases : public ::testing::TestWithParam<CountCase> {};

} // namespace

TEST_P(CountIndexesCases, CountsEveryPixelOfTheRectangleHeldToThePictureOnce)
{
    const CountCase& c = GetParam();
    Raster r{c.w, c.h, {}, {}};
    std::mt19937 rng(9);
    // About six pixels in seven hold 200, so equal neighbours are common and one counter takes
    // most increments.
    for (int32_t k = 0; k < c.w * c.h; ++k)
        r.px.push_back(static_cast<uint8_t>(rng() % 7 == 0 ? rng() % 256 : 200));
    std::array<int64_t, 256> expected{};
    // Clipping can leave nothing: left 30 in a picture 23 wide gives x from 30 to 22, and all
    // counts stay zero.
    for (int32_t y = std::max(c.top, 0); y <= std::min(c.bottom, c.h - 1); ++y)
        for (int32_t x = std::max(c.left, 0); x <= std::min(c.right, c.w - 1); ++x)
            ++expected[r.px[size_t(y * c.w + x)]];
    EXPECT_EQ(CountIndexes(r.view(), c.left, c.top, c.right, c.bottom), expected);
}

// Rows of 1 to 7 pixels around the four counted in turn, rectangles starting mid-row and
// reaching past the picture, and one wholly outside it.
INSTANTIATE_TEST_SUITE_P(Rectangles, CountIndexesCases,
                         ::testing::Values(CountCase{"Whole", 23, 9, 0, 0, 22, 8},
                                           CountCase{"OnePixelWide", 1, 5, 0, 0, 0, 4},
                                           CountCase{"InsideFromAnOddColumn", 23, 9, 3, 2, 9, 5},
                                           CountCase{"ThreeColumns", 23, 9, 5, 0, 7, 8},
                                           CountCase{"ReachingPastEveryEdge", 23, 9, -4, -2, 40, 30},
                                           CountCase{"Outside", 23, 9, 30, 0, 40, 8},
                                           CountCase{"EmptyPicture", 0, 0, 0, 0, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });
