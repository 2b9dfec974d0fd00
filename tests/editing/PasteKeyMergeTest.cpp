// Mapping pasted key entries onto a chart's key: every case as one row of a table.
#include <gtest/gtest.h>

#include "editing/ClipboardTestSupport.h"
#include "editing/PasteKeyMerge.h"

namespace gmh::test {
namespace {

// Three colors with different numbers, none of which Filler produces, so a match on one of them
// can only come from an entry the case put there itself.
const ColorKeyColor X = MakeColor("DMC", "310", "Black", 0, 0, 0);
const ColorKeyColor Y = MakeColor("DMC", "321", "Red", 200, 10, 20);
const ColorKeyColor Z = MakeColor("DMC", "800", "Blue", 10, 20, 200);

// An absent color as a block text reads it: all zero bytes but red.
ColorKeyColor BlockAbsent()
{
    // Goes through the real parser, so the cases compare the bytes a pasted block would bring
    // instead of ColorKeyColor::empty().
    ColorKeyColor c;
    std::string text = "\xFF";
    size_t pos = 0;
    ParseColorKeyColor(c, text, pos);
    return c;
}
// The chart's own form of an absent color, which the merge has to reconcile with the block's form
// above.
const ColorKeyColor None = ColorKeyColor::empty();

// One shape serves both kinds: code is a glyph for symbols and a style number for lines. The
// factors are passed on for lines only.
struct KeyEntry {
    int32_t code;
    ColorKeyColor color1 = ColorKeyColor::empty(), color2 = ColorKeyColor::empty();
    float factor1 = 1.0f, factor2 = 1.0f;
};

// The expected entry is a zero-based index. addedCode can differ from block.code, since a new line
// style takes the code of the free slot: code 12 pasted onto styles 0 and 3 is added as 7.
struct MergeCase {
    const char* name;
    bool lines;                    // line styles, else symbols
    std::vector<KeyEntry> chart;   // the chart's key before
    KeyEntry block;                // the block entry
    int32_t expected;              // the chart entry answered
    bool added;                    // whether an entry was added
    int32_t addedCode = -1;        // the code the added entry has, when added
};

// Builds n entries sharing one code, each with its own color number from 1000 up, so they don't
// match the block by color. An override {7, 110} gives entry 7 the code 110; its index must be
// below n.
std::vector<KeyEntry> Filler(int n, int32_t code, std::vector<std::pair<int, int32_t>> overrides = {})
{
    std::vector<KeyEntry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({code, MakeColor("DMC", std::to_string(1000 + i), "Filler", i % 256, 1, 2)});
    for (auto [i, c] : overrides)
        out[static_cast<size_t>(i)].code = c;
    return out;
}

std::vector<MergeCase> Cases()
{
    // The entry to be found sits behind the filler, at index 4, 5 and 2 in turn, so it can't be
    // confused with the fallback answer 0.
    std::vector<KeyEntry> four = Filler(4, 1);
    four.push_back({110, X});
    std::vector<KeyEntry> six = Filler(5, 1);
    six.push_back({42, X});
    std::vector<KeyEntry> three = Filler(2, 1);
    // The second color differs from the block's Y, yet this entry is the expected answer: equal
    // glyphs and two absent first colors are enough.
    three.push_back({110, None, Z});
    std::vector<KeyEntry> noColors = {{42}};
    // The full rows hold 108 symbols or 5 line styles, where nothing more can be added. With glyph
    // 110 at entries 7 and 20 the answer is 20, the last one; without that glyph it is 0.
    return {
        {"SameGlyphSameFirstColor", false, four, {110, X, BlockAbsent()}, 4, false},
        {"OtherGlyphSameColors", false, six, {110, X, BlockAbsent()}, 5, false},
        {"BothFirstColorsAbsent", false, three, {110, BlockAbsent(), Y}, 2, false},
        {"AbsentColorsStoredDifferently", false, noColors, {110, BlockAbsent(), BlockAbsent()}, 1, true, 110},
        {"FullKeyFallsBackOnTheLastSameGlyph", false, Filler(108, 1, {{7, 110}, {20, 110}}), {110, Y}, 20, false},
        {"FullKeyWithoutTheGlyphGivesEntryZero", false, Filler(108, 1), {110, Y}, 0, false},
        {"NewStyleTakesTheFirstFreeSlot", true, {{0, X}, {3, Y}}, {12, Z}, 2, true, 7},
        {"StyleValuesDifferThenColorsFind", true, {{3, X}}, {3, X, None, 2.0f, 1.0f}, 0, false},
        {"FullStylesFallBackOnTheLaterSameCode", true, {{0, X}, {3, X}, {3, Y}, {7, X}, {12, X}}, {3, Z}, 2, false},
        {"FullStylesWithoutTheCodeGiveZero", true, {{0, X}, {3, X}, {3, Y}, {7, X}, {12, X}}, {16, Z}, 0, false},
        // A width of 0.9 travels as 1 and is still found again.
        {"NarrowDefaultStyleFoundAgain", true, {{0, None, None, 1.0f, 0.9f}}, {0, BlockAbsent(), BlockAbsent()}, 0, false},
    };
}

class PasteKeyMergeTable : public ::testing::TestWithParam<MergeCase> {};

TEST_P(PasteKeyMergeTable, AnswersTheChartEntry)
{
    const MergeCase& c = GetParam();
    CColorKey key;
    key.ReInitArrays();
    for (const KeyEntry& e : c.chart) {
        const int32_t n = c.lines ? key.AddLineKey(KeyLine{e.code, e.factor1, e.factor2}) : key.AddSymbolKey(KeySymbol{e.code});
        ASSERT_GE(n, 0);
        if (c.lines) {
            key.SetLineFloss(n, e.color1);
            key.SetLineFloss2(n, e.color2);
        } else {
            key.SetSymbolFloss(n, e.color1);
            key.SetSymbolFloss2(n, e.color2);
        }
    }
    bool added = false;
    int32_t got = 0;
    if (c.lines) {
        got = MergePastedLineStyle(key, BlockKeyLine{KeyLine{c.block.code, c.block.factor1, c.block.factor2}, c.block.color1, c.block.color2}, added);
    } else {
        BlockKeySymbol s;
        s.symbol.glyph = c.block.code;
        s.color1 = c.block.color1;
        s.color2 = c.block.color2;
        got = MergePastedSymbol(key, s, added);
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(added, c.added);
    // Both calls answer the highest index, not a count: two styles plus one added give 2, and a
    // full key of 108 symbols stays at 107. This also catches an entry added without the flag
    // being set.
    const int32_t upper = c.lines ? key.NoOfLines() : key.NoOfSymbols();
    EXPECT_EQ(upper, static_cast<int32_t>(c.chart.size()) - (c.added ? 0 : 1));
    if (c.added) {
        EXPECT_EQ(c.lines ? key.GetKeyLine(got).style : key.GetKeySymbol(got).glyph, c.addedCode);
    }
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PasteKeyMergeTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Colorless styles with different codes don't match each other, so pasting code 7 repeatedly adds
// styles 0, 3 and 7 in turn. Only then does the key hold the block's own code, and the fourth
// paste finds it instead of adding.
TEST(PasteKeyMerge, AColorlessStyleIsAddedInTheFreeSlotsUntilItsOwnCodeIsFound)
{
    CColorKey key;
    key.ReInitArrays();
    const BlockKeyLine block{KeyLine{7, 1.0f, 1.0f}, BlockAbsent(), BlockAbsent()};
    std::vector<int32_t> codes;
    for (int paste = 0; paste < 4; ++paste) {
        bool added = false;
        const int32_t n = MergePastedLineStyle(key, block, added);
        codes.push_back(key.GetKeyLine(n).style);
        EXPECT_EQ(added, paste < 3) << paste;
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{0, 3, 7, 7}));
    // The block carried 1, but the entry added with code 0 is expected to have the narrow width of
    // 0.9.
    EXPECT_FLOAT_EQ(key.GetKeyLine(0).factor2, 0.9f);
    EXPECT_EQ(key.NoOfLines(), 2);
}

} // namespace
} // namespace gmh::test
