#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/Despeckle.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

// Pictures as rows of letters; each letter is a palette entry of its own color, except 'R',
// which is a second entry holding red's color.
const std::vector<uint32_t> kPalette = {0xFFFFFFFFu, 0xFF000000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u,
                                        0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFF808080u, 0xFF804000u, 0xFFFF0000u};
const std::string kLetters = ".krbgycmoeR";

struct Grid {
    std::vector<std::string> before;
    std::vector<std::string> after;
};

std::vector<std::string> Despeckled(const std::vector<std::string>& rows)
{
    const auto w = static_cast<int32_t>(rows[0].size()), h = static_cast<int32_t>(rows.size());
    std::vector<uint8_t> px;
    for (const std::string& row : rows)
        for (char c : row)
            px.push_back(static_cast<uint8_t>(kLetters.find(c)));
    DespeckleWorkingImage({w, h, w, px.data(), kPalette});
    std::vector<std::string> out;
    for (int32_t y = 0; y < h; ++y) {
        std::string row;
        for (int32_t x = 0; x < w; ++x)
            row += kLetters[px[size_t(y * w + x)]];
        out.push_back(row);
    }
    return out;
}

class DespeckleGrids : public ::testing::TestWithParam<Grid> {};

} // namespace

TEST_P(DespeckleGrids, IsolatedPixelsTakeTheirNeighboursMostFrequentColor)
{
    EXPECT_EQ(Despeckled(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Despeckle, DespeckleGrids, ::testing::Values(
    // A single black pixel in white becomes white.
    Grid{{".....", "..k..", "....."}, {".....", ".....", "....."}},
    // Four red and four blue around: the color met first from the north-west wins the tie.
    Grid{{"rrb", "bkr", "rbb"}, {"rrb", "brr", "rbb"}},
    Grid{{"brr", "bkr", "rbb"}, {"brr", "bbr", "rbb"}},
    // Eight different neighbours: the north-west one.
    Grid{{"rbg", "ykc", "moe"}, {"rbg", "yrc", "moe"}},
    // One matching neighbour is enough to stay.
    Grid{{"rbg", "ykc", "mok"}, {"rbg", "ykc", "mok"}},
    // Two isolated pixels side by side match each other.
    Grid{{"......", "..kk..", "......"}, {"......", "..kk..", "......"}},
    // The outer rows and columns never change.
    Grid{{"k...k", ".....", "k...k"}, {"k...k", ".....", "k...k"}},
    // Fewer than three rows or columns: unchanged.
    Grid{{"k.k", ".k."}, {"k.k", ".k."}},
    Grid{{"k.", ".k", "k."}, {"k.", ".k", "k."}},
    // Decisions use the colors before the run: the lower speck still sees the upper one as it was.
    Grid{{"....", ".k..", "..y.", "...."}, {"....", "....", "....", "...."}},
    Grid{{"rrrr", "rkbr", "rbkr", "rrrr"}, {"rrrr", "rkbr", "rbkr", "rrrr"}},
    // One color in two entries is one color: the pixel of the second red entry is not a speck.
    Grid{{"rrr", "rRr", "rrr"}, {"rrr", "rRr", "rrr"}},
    // A speck written back takes the first entry of its new color.
    Grid{{"RRR", "RkR", "RRR"}, {"RRR", "RrR", "RRR"}}));

TEST(Despeckle, TheTallyCountsUpToNineColorsAndAnswersTheMostFrequent)
{
    NeighborTally tally;
    int32_t reset = -1;
    for (int32_t c : {5, 7, 7, 5, 9}) {
        int32_t color = c;
        TallyNeighborColor(tally, reset, color);
    }
    EXPECT_EQ(reset, 0);
    int32_t most = -1;
    TallyNeighborColor(tally, reset, most);
    EXPECT_EQ(most, 5);  // 5 and 7 both twice: the first counted
    // A new tally; nothing counted answers 0; a tenth distinct color is not counted.
    reset = -1;
    int32_t none = -1;
    TallyNeighborColor(tally, reset, none);
    EXPECT_EQ(none, 0);
    for (int32_t c = 1; c <= 10; ++c) {
        int32_t color = c;
        TallyNeighborColor(tally, reset, color);
    }
    int32_t tenth = 10;
    TallyNeighborColor(tally, reset, tenth);
    most = -1;
    TallyNeighborColor(tally, reset, most);
    EXPECT_EQ(most, 1);
    EXPECT_EQ(tally.TallyColors[8], 9);
}
