#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "import/IndexedView.h"
#include "import/PaletteLookup.h"

using namespace gmh::imports;

namespace {

// Every entry compared: the nearest in squared RGB distance, the first on a tie.
uint8_t CompareAll(const std::vector<uint32_t>& palette, int32_t r, int32_t g, int32_t b)
{
    int64_t bestD = std::numeric_limits<int64_t>::max();
    uint8_t best = 0;
    for (size_t k = 0; k < palette.size(); ++k) {
        const int64_t dr = RedOf(palette[k]) - r, dg = GreenOf(palette[k]) - g, db = BlueOf(palette[k]) - b;
        if (const int64_t d = dr * dr + dg * dg + db * db; d < bestD) {
            bestD = d;
            best = static_cast<uint8_t>(k);
        }
    }
    return best;
}

struct PaletteCase {
    const char* name;
    std::vector<uint32_t> palette;
};

std::vector<uint32_t> RandomColors(size_t n, int32_t most, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> channel(0, most);
    std::vector<uint32_t> colors;
    for (size_t k = 0; k < n; ++k)
        colors.push_back(MakeRgb(channel(rng), channel(rng), channel(rng)));
    return colors;
}

std::vector<PaletteCase> Palettes()
{
    // Entries on both sides of cell edges (multiples of 8), repeated colors, and pairs at equal
    // distance from the colors between them.
    std::vector<uint32_t> ties = {MakeRgb(7, 7, 7),       MakeRgb(8, 8, 8),     MakeRgb(9, 9, 9),   MakeRgb(7, 7, 7),
                                  MakeRgb(100, 40, 200), MakeRgb(102, 40, 200), MakeRgb(255, 255, 255),
                                  MakeRgb(0, 255, 0),    MakeRgb(16, 24, 32),  MakeRgb(15, 23, 31)};
    std::vector<uint32_t> corners;
    for (int32_t k = 7; k >= 0; --k)
        corners.push_back(MakeRgb(k & 4 ? 255 : 0, k & 2 ? 255 : 0, k & 1 ? 255 : 0));
    return {{"Spread", RandomColors(256, 255, 3)},
            {"CrowdedDark", RandomColors(256, 40, 4)},
            {"TiesAndRepeats", ties},
            {"Corners", corners},
            {"One", {MakeRgb(90, 91, 92)}},
            // (7, 7, 7) lies as far from both; the first entry lies wholly outside its cell.
            {"TieAtTheCellsCorner", {MakeRgb(14, 14, 14), MakeRgb(0, 0, 0)}},
            {"Empty", {}}};
}

class PaletteLookupCases : public ::testing::TestWithParam<PaletteCase> {};

} // namespace

TEST_P(PaletteLookupCases, AnswersAsComparingEveryEntryDoes)
{
    const std::vector<uint32_t>& palette = GetParam().palette;
    PaletteLookup lookup(palette);
    std::vector<std::array<int32_t, 3>> asked;
    // Both sides of every cell edge on one diagonal, the cube's corners, colors between the tied
    // pairs, channels outside 0 to 255, then random colors with many repeated (answers kept).
    for (int32_t v = 0; v < 256; v += 8)
        for (int32_t side : {v, v + 7})
            asked.push_back({side, side, 255 - side});
    for (int32_t k = 0; k < 8; ++k)
        asked.push_back({k & 4 ? 255 : 0, k & 2 ? 255 : 0, k & 1 ? 255 : 0});
    asked.insert(asked.end(), {{8, 8, 8}, {7, 7, 7}, {101, 40, 200}, {7, 8, 7}, {-1, 0, 0}, {0, 256, 0}, {300, -40, 128}});
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> channel(0, 255);
    for (int k = 0; k < 20000; ++k)
        asked.push_back({channel(rng), channel(rng), channel(rng)});
    for (int k = 0; k < 5000; ++k)
        asked.push_back(asked[size_t(k) * 3 % asked.size()]);
    for (const auto& c : asked)
        ASSERT_EQ(lookup.nearest(c[0], c[1], c[2]), CompareAll(palette, c[0], c[1], c[2]))
            << c[0] << "," << c[1] << "," << c[2];
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteLookupCases, ::testing::ValuesIn(Palettes()),
                         [](const auto& info) { return std::string(info.param.name); });
