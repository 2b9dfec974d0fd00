// Leaning the picture's palette toward the threads that look nearest, and the color difference
// that judges "looks nearest".
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <set>
#include <string>
#include <tuple>

#include "ImportWindowFixture.h"
#include "chartwindow/ChartWindow.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "import/ColorDifference.h"
#include "import/FlossMatch.h"
#include "import/IndexedImage.h"
#include "import/PaletteTables.h"
#include "import/PictureConversion.h"
#include "import/ThreadLean.h"
#include "platform/FixedText.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, with their published differences.
struct ReferencePair {
    Lab p, q;
    double difference;
};

class ColorDifference : public ::testing::TestWithParam<ReferencePair> {};

TEST_P(ColorDifference, MatchesThePublishedValue)
{
    const ReferencePair& pair = GetParam();
    EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.difference, 1e-4);
    EXPECT_NEAR(Ciede2000(pair.q, pair.p), pair.difference, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sharma, ColorDifference,
                         ::testing::Values(ReferencePair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                                           ReferencePair{{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
                                           ReferencePair{{50, 0, 0}, {50, -1, 2}, 2.3669},
                                           ReferencePair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                                           ReferencePair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}));

const std::vector<FlossEntry>& Dmc() { return test::ShippedDmc(); }

Lab LabOf(uint32_t c) { return ToLab(RedOf(c), GreenOf(c), BlueOf(c)); }

// How far the thread the conversion gives `entry` looks from `original`.
double ThreadDifference(uint32_t original, uint32_t entry, int32_t method)
{
    const FlossEntry& f = Dmc()[static_cast<size_t>(NearestFloss(RedOf(entry), GreenOf(entry), BlueOf(entry), Dmc(), method))];
    return Ciede2000(LabOf(original), ToLab(f.Red, f.Green, f.Blue));
}

class ThreadLean : public ::testing::TestWithParam<int32_t> {};

// Colors all over the cube, dark ones included, where the match's weighting errs the most.
TEST_P(ThreadLean, EveryEntryMovesNoFartherThanItsThreadAndGetsAThreadThatLooksNoFartherAndManyGetANearerOne)
{
    ASSERT_FALSE(Dmc().empty());
    const int32_t method = GetParam();
    std::vector<uint32_t> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(imports::MakeRgb(r * 51, g * 51, b * 51));
    const std::vector<uint32_t> leaned = LeanTowardThreads(palette, Dmc(), method);
    ASSERT_EQ(leaned.size(), palette.size());

    int nearer = 0;
    double before = 0, after = 0;
    for (size_t k = 0; k < palette.size(); ++k) {
        SCOPED_TRACE(k);
        const double was = ThreadDifference(palette[k], palette[k], method);
        const double is = ThreadDifference(palette[k], leaned[k], method);
        EXPECT_LE(Ciede2000(LabOf(palette[k]), LabOf(leaned[k])), is + 1e-9) << "past the thread it gets";
        EXPECT_LE(is, was + 1e-9);
        nearer += is < was - 0.5;
        before += was;
        after += is;
    }
    EXPECT_EQ(std::set<uint32_t>(leaned.begin(), leaned.end()).size(), palette.size()) << "entries stay distinct";
    // No entry is left at a middling distance from the thread it gets: a close thread is where
    // the entry goes on to, a far one is the table's best and leaves the entry as it is.
    for (size_t k = 0; k < palette.size(); ++k) {
        SCOPED_TRACE(k);
        const double d = ThreadDifference(leaned[k], leaned[k], method);
        EXPECT_TRUE(d <= kLeanWithin + 1e-9 || d > 2 * kLeanWithin) << d;
    }
    // A dark grey: the match alone gives it a thread about 15 away.
    const size_t grey = 43;
    ASSERT_EQ(palette[grey], imports::MakeRgb(51, 51, 51));
    EXPECT_LT(ThreadDifference(palette[grey], leaned[grey], method), ThreadDifference(palette[grey], palette[grey], method) - 5);
    EXPECT_GE(nearer, static_cast<int>(palette.size()) / 10);
    EXPECT_LT(after, before * 0.95);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, ThreadLean, ::testing::Values(kDifference, kVariance));

TEST(ThreadLeanEdges, SharedColorsAndMatchedColorsStayAndAnEmptyTableChangesNothing)
{
    const uint32_t grey = imports::MakeRgb(51, 51, 51);
    const FlossEntry& first = Dmc()[0];
    const uint32_t thread = imports::MakeRgb(first.Red, first.Green, first.Blue);
    const std::vector<uint32_t> palette = {grey, thread, grey, imports::MakeRgb(52, 51, 51)};
    const std::vector<uint32_t> leaned = LeanTowardThreads(palette, Dmc(), kDifference);
    EXPECT_EQ(leaned[0], grey) << "a color two entries share counts for the first; moving it would split them";
    EXPECT_EQ(leaned[1], thread) << "a thread's own color already gets that thread";
    EXPECT_EQ(leaned[2], grey);
    EXPECT_NE(leaned[3], palette[3]) << "the entry next to them is leaned";
    EXPECT_EQ(LeanTowardThreads(palette, {}, kDifference), palette);
}

// A dark, low-contrast photo once gave a chart of a few threads whatever the number of colors
// asked for: the palette's most used entries were near shades that all became the same dark
// thread. Taken in as the import window takes it (reduced toward the table's threads) and
// converted as Convert does (a leaned copy), it now gives nearly as many threads as colors asked
// for.
class DarkPicture : public ::testing::TestWithParam<std::tuple<int32_t, int32_t>> {};

TEST_P(DarkPicture, GivesNearlyAsManyThreadsAsColorsAskedFor)
{
    const auto [colors, method] = GetParam();
    ASSERT_FALSE(Dmc().empty());
    QImage image(160, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, imports::MakeRgb(8 + 120 * x / 160, 8 + 100 * y / 100, 8 + 110 * (160 - x + y) / 260));
    // The picture holds more distinct nearest threads than asked for (sampled).
    std::vector<Lab> threadLabs;
    for (uint32_t t : ThreadColors(Dmc()))
        threadLabs.push_back(LabOf(t));
    std::set<size_t> nearest;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const Lab p = LabOf(image.pixel(x, y));
            size_t best = 0;
            for (size_t t = 1; t < threadLabs.size(); ++t)
                if (Ciede2000(p, threadLabs[t]) < Ciede2000(p, threadLabs[best]))
                    best = t;
            nearest.insert(best);
        }
    ASSERT_GE(nearest.size(), size_t(colors));

    const IndexedImage picture = IndexedImage::FromImage(image, ThreadColors(Dmc()));
    ConversionSettings settings;
    settings.NoColors = std::to_string(colors);
    settings.ComparisonMethod = method;
    settings.ResizeOpt = 1;
    settings.ScaleWidth = "80";
    settings.ScaleHeight = "50";
    const ConversionResult result = ComputeConversionOfPicture(picture.view(), 65536, Dmc(), settings, 1000, 1000);
    ASSERT_EQ(result.flosses.size(), size_t(colors));
    std::set<std::string> threads;
    for (const ColorKeyColor& c : result.flosses)
        threads.insert(FixedBytesToString(c.number));
    EXPECT_GE(threads.size(), size_t(colors) * 9 / 10);
    std::set<uint8_t> used(result.cells.begin(), result.cells.end());
    EXPECT_GE(used.size(), size_t(colors) * 9 / 10) << "the kept threads are stitched";
}

INSTANTIATE_TEST_SUITE_P(ColorsAndMethods, DarkPicture,
                         ::testing::Combine(::testing::Values(16, 30), ::testing::Values(kDifference, kVariance)));

// Two blue-greys of one thread and a white: the lighter blue-grey gives its pixels to the darker
// one only while the white, a thread neither has, is less used and so waits behind it in the
// ranking. Used even less than the white, it keeps its pixels and a color of its own, and a
// conversion to two colors still gets both threads.
struct MergeCase {
    const char* name;
    int lighterColumns, whiteColumns;
    bool merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeWhileAThreadWaits : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeWhileAThreadWaits, MergesOnlyAheadOfTheLastNewThread)
{
    const MergeCase& c = GetParam();
    const std::vector<FlossEntry> table = {test::Floss("310", 0, 0, 0), test::Floss("B5200", 255, 255, 255),
                                           test::Floss("3750", 60, 60, 90)};
    const uint32_t blueGrey = imports::MakeRgb(40, 40, 60), lighter = imports::MakeRgb(50, 50, 75);
    const int width = 8 + c.lighterColumns + c.whiteColumns;
    QImage image(width, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < 8 ? blueGrey : x < 8 + c.lighterColumns ? lighter : 0xFFFFFFFFu);
    const IndexedImage picture = IndexedImage::FromImage(image);
    ASSERT_EQ(picture.colorCount(), 3);
    const LeanedPicture leaned = LeanPictureTowardThreads(picture.view(), table, kDifference);
    const IndexedView copy = leaned.view(picture.view());

    const uint32_t darker = copy.color(0, 0), lighterLeaned = copy.color(8, 0);
    ASSERT_EQ(NearestFloss(RedOf(darker), GreenOf(darker), BlueOf(darker), table, kDifference), 2);
    if (c.merged) {
        EXPECT_EQ(copy.index(8, 0), copy.index(0, 0));
    } else {
        EXPECT_NE(copy.index(8, 0), copy.index(0, 0));
        EXPECT_NE(lighterLeaned, darker) << "an entry that is not merged keeps a color of its own";
        EXPECT_LE(Ciede2000(LabOf(lighter), LabOf(lighterLeaned)), Ciede2000(LabOf(lighter), ToLab(60, 60, 90)));
    }
    EXPECT_EQ(picture.pixel(0, 0), blueGrey) << "the picture itself keeps its colors";
    EXPECT_EQ(picture.pixel(8, 0), lighter);

    ConversionSettings settings;
    settings.NoColors = "2";
    settings.ComparisonMethod = kDifference;
    const ConversionResult result = ComputeConversionOfPicture(picture.view(), 65536, table, settings, 1000, 1000);
    ASSERT_EQ(result.flosses.size(), size_t(2));
    std::set<std::string> threads;
    for (const ColorKeyColor& k : result.flosses)
        threads.insert(Trim(FixedBytesToString(k.number)));
    EXPECT_EQ(threads, (std::set<std::string>{"3750", "B5200"}));
}

INSTANTIATE_TEST_SUITE_P(Order, MergeWhileAThreadWaits,
                         ::testing::Values(MergeCase{"WhiteWaitsBehind", 4, 2, true},
                                           MergeCase{"WhiteRankedAhead", 2, 4, false}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// The import window shows what it opens in its own colors; Convert leans a copy, against the
// floss table and method of that moment, so the chart gets the threads that look nearest, and two
// colors that would both become the same thread take one place among the kept colors.
class ThreadLeanInTheWindow : public ImportWindowFixture {
protected:
    const FlossEntry black = test::Floss("310", 0, 0, 0), white = test::Floss("B5200", 255, 255, 255),
                     slate = test::Floss("3750", 60, 60, 90);
    const uint32_t blueGrey = imports::MakeRgb(40, 40, 60), lighter = imports::MakeRgb(50, 50, 75);

    // A dark blue-grey on 30 pixels, a lighter one on 12 (none with `lighterColumns` 0), the rest white.
    std::string writeBlueGreys(int lighterColumns)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, x < 5 ? blueGrey : x < 5 + lighterColumns ? lighter : 0xFFFFFFFFu);
        const QString path = dir_.filePath("slate.png");
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }
    std::vector<std::string> chartThreads()
    {
        std::vector<std::string> threads;
        const auto& key = chartwindow::ActiveChartWindow()->GMGraph().ColorKey();
        for (int32_t e = 0; e <= key.NoOfSymbols(); ++e)
            threads.push_back(Trim(FixedBytesToString(key.GetSymbolFloss(e).number)));
        return threads;
    }
};

TEST_F(ThreadLeanInTheWindow, AnOpenedPictureKeepsItsColorsAndIsConvertedToTheThreadsThatLookNearest)
{
    const std::vector<FlossEntry> table = {black, white, slate};
    UseFlossTable(table);
    ASSERT_EQ(NearestFloss(40, 40, 60, table, kDifference), 0) << "the match alone gives black";
    ASSERT_EQ(NearestFloss(50, 50, 75, table, kDifference), 2);
    Import2& w = window();
    open(writeBlueGreys(2));
    ASSERT_TRUE(w.hasPicture());
    const auto expectOwnColors = [&] {
        for (const IndexedImage* p : {&w.OriginalImage->picture(), &w.DisplayImage->picture(), &w.WorkingImage}) {
            EXPECT_EQ(p->pixel(0, 0), blueGrey);
            EXPECT_EQ(p->pixel(5, 0), lighter);
            EXPECT_EQ(p->pixel(7, 0), 0xFFFFFFFFu);
        }
        EXPECT_EQ(segment(3), "Colors used:  3");
    };
    expectOwnColors();

    // Two colors asked for: without the merge both blue-greys would be kept, as the same thread,
    // and white would become that thread too.
    w.NoColors->setText("2");
    w.FileItem(4);
    EXPECT_EQ(chartThreads(), (std::vector<std::string>{"3750", "B5200"}));
    expectOwnColors();
}

// The lean is taken when Convert runs: a table chosen after the picture was opened, and an
// effect committed before, are leaned against as they are then.
TEST_F(ThreadLeanInTheWindow, ConvertLeansAgainstTheTableOfItsMomentAndCommittedEffectsKeepTheirColors)
{
    UseFlossTable({black, white});
    Import2& w = window();
    open(writeBlueGreys(0));
    ASSERT_TRUE(w.hasPicture());
    const std::vector<FlossEntry> table = {black, white, slate};
    UseFlossTable(table);
    w.FileItem(4);
    EXPECT_EQ(chartThreads(), (std::vector<std::string>{"3750", "B5200"}));

    // A little darker: the match alone gives black, the lean of Convert still the slate.
    w.EffectOpt[1]->click();
    w.EffectSlider->setValue(-60);
    const uint32_t shownDarker = w.DisplayImage->picture().pixel(0, 0);
    ASSERT_EQ(NearestFloss(RedOf(shownDarker), GreenOf(shownDarker), BlueOf(shownDarker), table, kDifference), 0);
    w.Apply_Click();
    EXPECT_EQ(w.WorkingImage.pixel(0, 0), shownDarker) << "committed as previewed";
    EXPECT_EQ(w.DisplayImage->picture().pixel(0, 0), shownDarker);
    w.FileItem(4);
    EXPECT_EQ(chartThreads(), (std::vector<std::string>{"3750", "B5200"}));
    EXPECT_EQ(w.WorkingImage.pixel(0, 0), shownDarker) << "Convert leaves the picture as it is";
}

// Convert leans the copy it reduces as the window once leaned a picture on taking it in, so a
// picture converted straight after opening gives the chart it gave then: the threads of the key
// and every cell, recorded before the lean moved (a photo-like picture of more than 256 colors,
// the shipped DMC table, both methods).
TEST_F(ThreadLeanInTheWindow, AConversionGivesTheChartItGaveWhenOpeningLeanedThePicture)
{
    const std::vector<std::string> threads{"3607", "209", "336", "552", "702", "701", "606", "316",
                                            "3727", "208", "210", "451", "3041", "3837", "3805", "989",
                                            "601",  "563", "699", "340", "3768", "3836", "939", "935"};
    struct Recorded {
        bool variance;
        uint64_t cells;  // FNV-1a over the cells' key entries, column by column
    };
    const std::vector<Recorded> recorded{{false, 7763491202354306724ull}, {true, 1916902728168220181ull}};
    UseFlossTable(Dmc());
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int ring = ((x - 60) * (x - 60) + (y - 40) * (y - 40)) / 90;
            image.setPixel(x, y, imports::MakeRgb((20 + 2 * x + 7 * ring) % 256, (15 + 3 * y + 11 * ring) % 200,
                                                  (40 + x + y + 5 * ring) % 230));
        }
    const QString path = dir_.filePath("rings.png");
    ASSERT_TRUE(image.save(path));
    Import2& w = window();
    for (const Recorded& r : recorded) {
        SCOPED_TRACE(r.variance ? "variance" : "difference");
        w.ComparisonMethod[r.variance ? 1 : 0]->click();
        open(path.toStdString());
        ASSERT_TRUE(w.hasPicture());
        w.ScaleSize[0]->setText("60");
        w.ScaleSize[1]->setText("40");
        w.NoColors->setText("24");
        w.FileItem(4);
        chartwindow::ChartWindow* chart = chartwindow::ActiveChartWindow();
        ASSERT_NE(chart, nullptr);
        uint64_t cells = 14695981039346656037ull;
        for (int32_t x = 0; x < 60; ++x)
            for (int32_t y = 0; y < 40; ++y) {
                SymbolCell c{};
                pbGetSymbolArray(chart->GMGraph().GraphHandle(), x, y, c);
                cells = (cells ^ c.part[0]) * 1099511628211ull;
            }
        EXPECT_EQ(chartThreads(), threads);
        EXPECT_EQ(cells, r.cells);
    }
}

} // namespace
