/*
 * Checks the conversion of an indexed picture into a color key and a grid of stitches, from the
 * typed settings to the finished cells. The early tests take single steps alone: color count,
 * size, blackboard growth, popularity reduction and floss matching. The later ones mostly run the
 * chain: palette tables are first read and counted from a Raster, then ComputeConversion uses
 * those tables with the picture, the floss table and the settings. The tables must be counted
 * before converting, since the counts decide which colors get key entries. The tests compare plain
 * results and open no chart window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "import/FlossMatch.h"
#include "import/PaletteTables.h"
#include "import/PictureConversion.h"
#include "platform/FixedText.h"
#include "PictureConversionFixture.h"

using namespace gmh;
using namespace gmh::imports;
using gmh::test::Flat;
using gmh::test::Floss;
using gmh::test::Picture;
using gmh::test::Raster;

namespace {

// SomeFloss builds its table inside the function on the first call, so this reference can be set
// during static initialization whatever the order of the source files.
const std::vector<FlossEntry>& kFloss = test::SomeFloss();

// Tables read and counted from the picture, as the import window keeps them.
PaletteTables Counted(const Raster& r, float possible = 256)
{
    // One view serves as both picture arguments, so palette and pixels come from the same raster.
    PaletteTables t;
    ReadWorkingPalette(t, r.view(), r.view(), possible);
    return t;
}

ConversionSettings NoResize(const std::string& colors = "108")
{
    // Only the color count and ResizeOpt are set; the size fields keep their defaults, with which
    // the tests below get the picture's own size back.
    ConversionSettings s;
    s.NoColors = colors;
    s.ResizeOpt = 1;
    return s;
}

std::string Number(const ColorKeyColor& c) { return Trim(FixedBytesToString(c.number)); }

} // namespace

TEST_F(PictureConversion, TheNumberOfColorsIsClampedAsTyped)
{
    // Zero, empty, negative and non-numeric texts all fall back to 108, which is also the upper
    // limit: \"200\" gives 108 even with 200 colors used. Halves round to the even number, so 55.5
    // gives 56 and 54.5 gives 54. The colors used then cap the result, 40 asked of 12 giving 12,
    // but it stays at least 1 even when none are used.
    const struct { const char* text; float used; int32_t n; } cases[] = {
        {"108", 200, 108}, {"0", 200, 108},  {"", 200, 108},    {"abc", 200, 108}, {"200", 200, 108},
        {"-500", 200, 108}, {"-5", 200, 108},  {"55.5", 200, 56}, {"54.5", 200, 54}, {"40", 12, 12},
        {"40", 12.5f, 12}, {"7 colors", 200, 7}, {"108", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestedColorCount(c.text, c.used), c.n) << '"' << c.text << "\" " << c.used;
}

TEST_F(PictureConversion, TheRequestedSizeInInchesOrGrids)
{
    // With opt 0 the sizes are inches times the fabric count, 14 × 14 = 196; with opt 1 they are
    // grid counts already and the fabric plays no part. Rounding to even makes 150.5 into 150, and
    // 0.4 becomes 0, which means no resizing, as does a zero or empty field on either side.
    const struct { int opt; const char *w, *h, *fabric; bool resized; int32_t cols, rows; } cases[] = {
        {0, "14", "10.25", "14", true, 196, 144},  // 143.5 rounds to the even 144
        {0, "0", "10", "14", false, 0, 140},       // no width: not resized
        {0, "5", "0", "14", false, 0, 0},
        {0, "5", "5", "", false, 0, 0},
        {0, "-2", "-3", "10", true, 20, 30},       // magnitudes
        {1, "200", "150.5", "14", true, 200, 150},
        {1, "200", "", "14", false, 200, 0},
        {1, "0.4", "10", "14", false, 0, 10},
    };
    for (const auto& c : cases) {
        ConversionSettings s;
        s.ResizeOpt = c.opt;
        s.ScaleWidth = c.w;
        s.ScaleHeight = c.h;
        s.FabricCount = c.fabric;
        int32_t cols = 0, rows = 0;
        EXPECT_EQ(RequestedSize(s, cols, rows), c.resized) << c.w << " x " << c.h;
        // The sizes are compared only where a resize is expected, so cols and rows in the other
        // cases are not checked.
        if (c.resized) {
            EXPECT_EQ(cols, c.cols);
            EXPECT_EQ(rows, c.rows);
        }
    }
}

TEST_F(PictureConversion, TheBlackboardGrowsInStepsOfTenUpTo1000)
{
    // The board never shrinks: 180 × 180 leaves it at 200 × 200. Growth goes up to the next ten,
    // 205 to 210 and 301 to 310, and stops at 1000. The flags are separate: a width of 1001 on a
    // board already 1000 wide is too wide though nothing has grown.
    const struct { int32_t w, h, boardW, boardH; BlackboardGrowth want; } cases[] = {
        {1005, 100, 200, 200, {1000, 200, true, true, false}},
        {205, 100, 200, 200, {210, 200, true, false, false}},
        {180, 180, 200, 200, {200, 200, false, false, false}},
        {200, 1200, 200, 200, {200, 1000, true, false, true}},
        {1001, 50, 1000, 200, {1000, 200, false, true, false}},
        {300, 301, 200, 200, {300, 310, true, false, false}},
    };
    for (const auto& c : cases) {
        const BlackboardGrowth g = GrowBlackboard(c.w, c.h, c.boardW, c.boardH);
        EXPECT_EQ(g.width, c.want.width) << c.w;
        EXPECT_EQ(g.height, c.want.height) << c.h;
        EXPECT_EQ(g.grown, c.want.grown) << c.w;
        EXPECT_EQ(g.tooWide, c.want.tooWide) << c.w;
        EXPECT_EQ(g.tooTall, c.want.tooTall) << c.h;
    }
}

TEST_F(PictureConversion, PopularityKeepsTheMostUsedAndTiesKeepPaletteOrder)
{
    // Counts of 5, 9, 9 and 1 give the order 1, 2, 0, 3. With two colors kept, iKeyOfPalette sends
    // entry 1 to key 0 and entry 2 to key 1, and the dropped entries to whichever kept color is
    // nearer.
    PaletteTables t;
    t.iPixelCount = {};
    t.iPixelCount[0] = 5;
    t.iPixelCount[1] = 9;
    t.iPixelCount[2] = 9;
    t.iPixelCount[3] = 1;
    t.iRed = {};
    t.iGreen = {};
    t.iBlue = {};
    // Entry 0 (black) is dropped; of the kept ones, 1 is nearer by summed differences, 2 by squares.
    t.iRed[1] = t.iGreen[1] = t.iBlue[1] = 10;
    t.iRed[2] = 25;
    t.iRed[3] = 13;
    t.iGreen[3] = 13;
    t.iBlue[3] = 12;
    ReduceColorsByPopularity(t, 2, kDifference);
    EXPECT_EQ(t.iPopularOrder[0], 1);
    EXPECT_EQ(t.iPopularOrder[1], 2);
    EXPECT_EQ(t.iPopularOrder[2], 0);
    EXPECT_EQ(t.iPopularOrder[3], 3);
    EXPECT_EQ(t.iPopularOrder[4], 4);  // unused entries in palette order
    EXPECT_EQ(t.iKeyOfPalette[1], 0);
    EXPECT_EQ(t.iKeyOfPalette[2], 1);
    EXPECT_EQ(t.iKeyOfPalette[0], 1);  // 25 < 30
    // Entry 3 (13, 13, 12) is 3 + 3 + 2 = 8 from entry 1 and 12 + 13 + 12 = 37 from entry 2.
    EXPECT_EQ(t.iKeyOfPalette[3], 0);
    ReduceColorsByPopularity(t, 2, kVariance);
    EXPECT_EQ(t.iKeyOfPalette[0], 0);  // 300 < 625
    // Equally near two kept colors: the more used one.
    t.iRed[0] = 0;
    // Entries 1 and 2 now both lie 10 from black and still count 9 pixels each, so the one earlier
    // in iPopularOrder, key 0, is taken.
    t.iRed[1] = 10;
    t.iGreen[1] = t.iBlue[1] = 0;
    t.iRed[2] = 0;
    t.iGreen[2] = 10;
    ReduceColorsByPopularity(t, 2, kDifference);
    EXPECT_EQ(t.iKeyOfPalette[0], 0);
}

TEST_F(PictureConversion, TheWeightedFlossDistanceAndItsTies)
{
    // ((F + C) \ 4) × |F - C| per channel.
    const std::vector<FlossEntry> table = {Floss("A", 100, 0, 0), Floss("B", 0, 60, 60), Floss("C", 100, 0, 0)};
    // For (40, 0, 0): A: 35 × 60 = 2100; B: 10 × 40 + 2 × (15 × 60) = 2200. Variance: 4.41e6 vs 1.6e5 + 2 × 8.1e5.
    EXPECT_EQ(NearestFloss(40, 0, 0, table, kDifference), 0);
    // Squaring each channel's term weighs A's single large one more than B's three smaller ones,
    // which turns the choice round.
    EXPECT_EQ(NearestFloss(40, 0, 0, table, kVariance), 1);
    // A and C are the same color: the earlier wins.
    EXPECT_EQ(NearestFloss(100, 0, 0, table, kDifference), 0);
    // An empty table has no index to give, so the answer is -1 and callers must test for it before
    // using it.
    EXPECT_EQ(NearestFloss(1, 2, 3, {}, kDifference), -1);

    // Set beforehand so that the check of strands after the match starts from a known value.
    ColorKeyColor color;
    color.strands = 0;
    const FlossEntry odd = Floss("-12", 227, 29, 66);
    // With one entry in the table the match is certain, so the asked color can differ from the
    // floss; the key must end up with the floss's color, not the picture's.
    ASSERT_TRUE(MatchFlossColor(220, 30, 60, color, std::span<const FlossEntry>(&odd, 1), kDifference));
    // Copied byte for byte: the number keeps its "-", unlike the floss-to-key conversion elsewhere.
    EXPECT_EQ(std::memcmp(color.number, odd.Number, 7), 0);
    EXPECT_EQ(std::memcmp(color.company, "DMC", 3), 0);
    EXPECT_EQ(std::memcmp(color.longName, odd.LongName, 40), 0);
    EXPECT_EQ(std::memcmp(color.shortName, odd.ShortName, 15), 0);
    EXPECT_EQ(std::memcmp(color.equivalent, odd.DMCEquiv, 7), 0);
    // Red sits in the lowest byte here, the reverse of the 0xRRGGBB order of the picture's
    // palette: 227 + 7424 + 4325376 = 4333027.
    EXPECT_EQ(color.rgb, 227 + 256 * 29 + 65536 * 66);
    EXPECT_EQ(color.family, 3);
    EXPECT_EQ(color.item, 7);
    EXPECT_EQ(color.strands, 0);
    ColorKeyColor untouched;
    EXPECT_FALSE(MatchFlossColor(1, 2, 3, untouched, {}, kDifference));
    EXPECT_TRUE(untouched.isEmpty());
}

TEST_F(PictureConversion, KeyEntriesFollowPopularityAndEveryPixelBecomesAFullStitch)
{
    // Black 6 pixels, red 4, green 2; two colors kept: green goes to the nearer of black and red.
    const Raster r = Picture({"0011", "0012", "0012"}, {0xFF000000u, 0xFFE31D42u, 0xFF07731Bu});
    PaletteTables t = Counted(r);
    EXPECT_EQ(t.fColorsUsed, 3);
    std::vector<int32_t> progress;
    const ConversionResult c = ComputeConversion(r.view(), t, kFloss, NoResize("2"), 200, 200,
                                                 [&](int32_t p) { progress.push_back(p); });
    ASSERT_EQ(c.flosses.size(), 2u);
    EXPECT_EQ(Number(c.flosses[0]), "310");
    EXPECT_EQ(Number(c.flosses[1]), "666");
    EXPECT_EQ(c.flosses[0].strands, 0);
    ASSERT_EQ(c.columns, 4);
    ASSERT_EQ(c.rows, 3);
    // By summed differences green (7, 115, 27) is 149 from black and 220 + 86 + 39 = 345 from red,
    // so the two green pixels in the last column become key 0.
    const std::vector<std::vector<int>> want = {{0, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 1, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(c.entryAt(x, y), want[size_t(y)][size_t(x)]) << x << "," << y;
    // Progress goes by column, x × 100 / 3 with the fraction dropped, and a last 100 follows when
    // the work is done.
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 33, 66, 100, 100}));
    EXPECT_EQ(c.board.width, 200);
    EXPECT_FALSE(c.board.grown);
}

TEST_F(PictureConversion, TwelveColorsAskedFortyGiveTwelveEntries)
{
    Raster r{12, 2, {}, {}};
    // Red rises and blue falls by 20 a step, so the twelve colors all differ and none is folded
    // into another.
    for (int i = 0; i < 12; ++i)
        r.palette.push_back(0xFF000000u | uint32_t(i * 20) << 16 | uint32_t(255 - i * 20));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x)
            r.px.push_back(static_cast<uint8_t>(x));
    PaletteTables t = Counted(r);
    const ConversionResult c = ComputeConversion(r.view(), t, kFloss, NoResize("40"), 200, 200);
    // The floss table has only five entries, so several colors match the same floss; key entries
    // are nevertheless kept apart, one for each palette color.
    EXPECT_EQ(c.flosses.size(), 12u);
    // Equal counts: entries in palette order, so pixel x takes key entry x.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.entryAt(x, 1), x);
}

TEST_F(PictureConversion, OneColorInTwoPaletteEntriesCountsForTheFirst)
{
    const Raster r = Picture({"0122", "0122"}, {0xFF102030u, 0xFFFFFFFFu, 0xFF102030u});
    PaletteTables t = Counted(r);
    // Index 0 has 2 pixels of its own and takes over the 4 of index 2, whose color is the same.
    // Index 2 then counts nothing, yet its pixels must still find key 0, as the cells below show.
    EXPECT_EQ(t.iPixelCount[0], 6);
    EXPECT_EQ(t.iPixelCount[2], 0);
    EXPECT_EQ(t.fColorsUsed, 2);
    const ConversionResult c = ComputeConversion(r.view(), t, kFloss, NoResize(), 200, 200);
    ASSERT_EQ(c.flosses.size(), 2u);
    EXPECT_EQ(c.entryAt(0, 0), 0);
    EXPECT_EQ(c.entryAt(2, 0), 0);
    EXPECT_EQ(c.entryAt(3, 1), 0);
    EXPECT_EQ(c.entryAt(1, 0), 1);
}

TEST_F(PictureConversion, AWidePictureIsCutAtTheBlackboardsEdge)
{
    // Beyond 1000 columns the picture is cut, so 1005 gives 1000. Below that the board may be
    // wider than the picture, 210 for 205, and columns follows the picture, not the board.
    const struct { int32_t w; int32_t board; int32_t columns; bool tooWide; } cases[] = {
        {1005, 1000, 1000, true}, {205, 210, 205, false}, {180, 200, 180, false}};
    for (const auto& c : cases) {
        const Raster r = Flat(c.w, 3, 0xFF808080u);
        PaletteTables t = Counted(r);
        const ConversionResult res = ComputeConversion(r.view(), t, kFloss, NoResize(), 200, 200);
        EXPECT_EQ(res.board.width, c.board);
        EXPECT_EQ(res.columns, c.columns);
        EXPECT_EQ(res.cells.size(), size_t(c.columns) * 3);
        EXPECT_EQ(res.board.tooWide, c.tooWide);
    }
    // One column: the progress is 100 after it.
    const Raster one = Flat(1, 5, 0xFF808080u);
    PaletteTables t = Counted(one);
    std::vector<int32_t> progress;
    ComputeConversion(one.view(), t, kFloss, NoResize(), 200, 200, [&](int32_t p) { progress.push_back(p); });
    EXPECT_EQ(progress, (std::vector<int32_t>{100, 100}));
}

TEST_F(PictureConversion, TheCopyIsResizedAndThePictureKeepsItsSize)
{
    const Raster r = Flat(40, 30, 0xFF808080u);
    PaletteTables t = Counted(r);
    ConversionSettings s = NoResize();
    s.ResizeOpt = 0;
    s.FabricCount = "14";
    s.ScaleWidth = "2";
    s.ScaleHeight = "10.25";
    const ConversionResult c = ComputeConversion(r.view(), t, kFloss, s, 200, 200);
    // 2 inches at 14 to the inch make 28 columns, and 10.25 make 143.5, rounded to 144 rows. The
    // source raster still has its 40 × 30 = 1200 indexes.
    EXPECT_EQ(c.pictureWidth, 28);
    EXPECT_EQ(c.pictureHeight, 144);
    EXPECT_EQ(c.rows, 144);
    EXPECT_EQ(r.px.size(), 1200u);
    // Nothing to convert without a picture or without a floss table.
    EXPECT_TRUE(ComputeConversion(r.view(), t, {}, s, 200, 200).flosses.empty());
    EXPECT_TRUE(ComputeConversion(IndexedView{}, t, kFloss, s, 200, 200).flosses.empty());
}

TEST_F(PictureConversion, PaletteLoopsStopAt255WhateverTheBitsAllow)
{
    const Raster r = Picture({"0123"}, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u});
    EXPECT_EQ(PaletteEntriesOf(65536), 256);
    EXPECT_EQ(PaletteEntriesOf(16), 16);
    EXPECT_EQ(PaletteEntriesOf(0), 0);
    PaletteTables t = Counted(r, 65536);
    // lPalette holds blue in the third byte, so 0xFF000004, a blue of 4, reads back as 4 × 65536
    // with the alpha byte gone.
    EXPECT_EQ(t.lPalette[3], 4 * 65536);
    EXPECT_EQ(t.iBlue[3], 4);
    EXPECT_EQ(t.fColorsUsed, 4);
    // A 2-bit picture: entries from 4 on hold no color and count nothing.
    t.lPalette.fill(0);
    // The entries were zeroed just before, so the -1 found in entry 4 must have been written by
    // this call.
    ReadWorkingPalette(t, r.view(), r.view(), 4);
    EXPECT_EQ(t.lPalette[4], -1);
    EXPECT_EQ(t.iRed[4], 0);
    EXPECT_EQ(t.fColorsUsed, 4);
    EXPECT_EQ(ColorsUsedText(t.fColorsUsed), "Colors used:  4");
}

TEST_F(PictureConversion, TheTrimBandIsCountedInPicturePixelsHeldToThePicture)
{
    // At 200 %: screen pixels 10..109 (painted from 10) are picture pixels 0..49.
    const auto band = TrimBandToPicture(10, 20, 109, 69, 10, 20, 200, 100, 100, 50);
    // The picture of 100 × 50 is painted 200 × 100, starting at (10, 20). The far corner is 99 / 2
    // = 49 and 49 / 2 = 24 with fractions dropped, and it belongs to the band.
    ASSERT_TRUE(band);
    EXPECT_EQ(band->left, 0);
    EXPECT_EQ(band->top, 0);
    EXPECT_EQ(band->right, 49);
    EXPECT_EQ(band->bottom, 24);
    // Dragged backwards and past the picture: the picture's edges.
    const auto beyond = TrimBandToPicture(900, 900, -50, 30, 0, 0, 100, 50, 100, 50);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->left, 0);
    EXPECT_EQ(beyond->top, 30);
    EXPECT_EQ(beyond->right, 99);
    EXPECT_EQ(beyond->bottom, 49);
    // A painted size of zero leaves no scale to divide by, so there is no band.
    EXPECT_FALSE(TrimBandToPicture(0, 0, 5, 5, 0, 0, 0, 0, 10, 10));

    const Raster r = Picture({"0000", "0110", "0112"}, {0xFF000000u, 0xFF00FF00u, 0xFFFF0000u});
    PaletteTables t = Counted(r);
    // The band is held to the picture, columns 1 to 3 and rows 1 to 2, that is \"110\" and
    // \"112\": one pixel of index 0, four of 1 and one of 2.
    CountPaletteUsage(t, r.view(), 256, PictureRect{1, 1, 9, 9});
    EXPECT_EQ(t.iPixelCount[0], 1);
    EXPECT_EQ(t.iPixelCount[1], 4);
    EXPECT_EQ(t.iPixelCount[2], 1);
    EXPECT_EQ(t.fColorsUsed, 3);
    // Counts of a band that lacks a color never let a pixel name a key entry that was not made.
    CountPaletteUsage(t, r.view(), 256, PictureRect{1, 1, 2, 2});
    EXPECT_EQ(t.fColorsUsed, 1);
    // Only index 1 was counted, so one key entry is made, but the whole picture is converted.
    // Indexes 0 and 2 fall to that single entry, which keeps all 12 cells within flosses.
    const ConversionResult c = ComputeConversion(r.view(), t, kFloss, NoResize(), 200, 200);
    ASSERT_EQ(c.flosses.size(), 1u);
    for (uint8_t e : c.cells)
        EXPECT_EQ(e, 0);
}
