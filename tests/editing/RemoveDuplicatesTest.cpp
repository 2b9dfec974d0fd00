// Removal of duplicate colors, as a table of keys and grids: which entries are duplicates, which
// stays, how cells and knots are renumbered, and that one Undo gives the chart and key back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "editing/RemoveDuplicates.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

// A key entry's colors: no number = no first color.
struct EntrySpec {
    // Not explicit and with defaults, so a table row can give just the fields it varies: {"310",
    // "Red", 1} differs from {"310"} only in the stored rgb.
    EntrySpec(std::string n, std::string s = "Red", int32_t r = 0, std::string b = {})
        : number(std::move(n)), shortName(std::move(s)), rgb(r), blend(std::move(b))
    {
    }
    std::string number;
    std::string shortName;
    int32_t rgb;
    // The number of the second color; when empty, the entry has no second color.
    std::string blend;
};

ColorKeyColor colorOf(const std::string& number, const std::string& shortName, int32_t rgb)
{
    ColorKeyColor c;
    if (number.empty())
        return c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, "Long " + number);
    StringToFixedBytes(c.shortName, shortName);
    // The components are fixed while rgb comes from the caller, so two colors can differ in rgb
    // alone.
    c.red = 1;
    c.green = 2;
    c.blue = 3;
    c.rgb = rgb;
    return c;
}

// Cells and knots name entries from 1, while kept counts from 0. In TwoPairs, entries 3 and 4
// repeat 1 and 2, so the row "1234" becomes "1212", knots 3 and 4 become 1 and 2, and kept is {0,
// 1}.
struct DuplicatesCase {
    const char* name;
    std::vector<EntrySpec> entries;
    Grid before;
    std::vector<uint8_t> knots;
    Grid after;
    std::vector<uint8_t> knotsAfter;
    std::vector<int32_t> kept; // the entries (by their old number) the key holds afterwards
};

class RemoveDuplicates : public GridTest, public ::testing::WithParamInterface<DuplicatesCase> {
protected:
    // Takes the case as an argument instead of calling GetParam(), because the TEST_F below uses
    // this fixture without a parameter.
    void build(const DuplicatesCase& c)
    {
        load(c.before);
        // Glyph g on entry g tells the entries apart afterwards.
        addKeyEntries(static_cast<int>(c.entries.size()));
        CColorKey& key = graph->ColorKey();
        for (size_t e = 0; e < c.entries.size(); ++e) {
            const EntrySpec& s = c.entries[e];
            key.SetSymbolFloss(static_cast<int32_t>(e), colorOf(s.number, s.shortName, s.rgb));
            key.SetSymbolFloss2(static_cast<int32_t>(e), colorOf(s.blend, "Blend", 0));
        }
        // Knot k goes to column k of row 0, which gives the knots of a case separate places.
        for (size_t k = 0; k < c.knots.size(); ++k)
            graph->AddSpecial(false, knot(static_cast<int32_t>(k), 0, c.knots[k]));
        // The last entry is made active so that the reset to 0 after a merge can be seen.
        view().iActiveEntry = static_cast<int32_t>(c.entries.size()) - 1;
    }
    // Since build gave entry g the glyph g, the result reads as the old numbers of the entries
    // still in the key. NoOfSymbols() is the highest index, hence the <= in the loop.
    std::vector<int32_t> keyGlyphs()
    {
        std::vector<int32_t> out;
        for (int32_t e = 0; e <= graph->ColorKey().NoOfSymbols(); ++e)
            out.push_back(graph->ColorKey().ChartSymbol(e));
        return out;
    }
    bool called(const char* what) const
    {
        return std::find(editHooks.calls.begin(), editHooks.calls.end(), what) != editHooks.calls.end();
    }
};

TEST_P(RemoveDuplicates, MergesEveryCopyIntoTheLowestEntryOfItsGroup)
{
    const DuplicatesCase& c = GetParam();
    build(c);
    const CColorKey& key = graph->ColorKey();
    // The color numbers are copied before the call, because key refers to the live key that the
    // removal changes.
    std::vector<std::pair<std::string, std::string>> colors;
    for (int32_t e = 0; e <= key.NoOfSymbols(); ++e)
        colors.emplace_back(FixedBytesToString(key.GetSymbolFloss(e).number), FixedBytesToString(key.GetSymbolFloss2(e).number));

    RemoveDuplicateKeyEntries(*graph, view());

    EXPECT_EQ(grid(), c.after);
    EXPECT_EQ(knotSymbols(), c.knotsAfter);
    EXPECT_EQ(keyGlyphs(), c.kept) << "the entries kept, in their order";
    for (int32_t e = 0; e <= key.NoOfSymbols(); ++e) {
        // The glyph is the entry's old number and so leads to the colors it had before; at()
        // throws if a glyph lies outside the old key.
        const auto& was = colors.at(static_cast<size_t>(key.ChartSymbol(e)));
        EXPECT_EQ(FixedBytesToString(key.GetSymbolFloss(e).number), was.first) << "entry " << e;
        EXPECT_EQ(FixedBytesToString(key.GetSymbolFloss2(e).number), was.second) << "the kept entry's blend stays";
    }
    // Without a duplicate the command must leave no trace: no repaint and no modified mark.
    const bool merged = c.kept.size() < c.entries.size();
    EXPECT_EQ(called("RepaintChart"), merged) << "chart and strip";
    EXPECT_EQ(view().iModified, merged ? -1 : 0);
    if (merged) {
        EXPECT_EQ(view().iActiveEntry, 0);
    }
    EXPECT_TRUE(prompt.asked().empty());

    // Undo also runs for the cases without a merge, where the chart must still equal the one
    // loaded.
    undo();
    EXPECT_EQ(grid(), c.before) << "the snapshot is the one undo step";
    EXPECT_EQ(knotSymbols(), c.knots);
    EXPECT_EQ(key.NoOfSymbols() + 1, static_cast<int32_t>(c.entries.size()));
}

// Apart from None, these differ in their number alone: short name, rgb and blend keep their
// defaults.
const EntrySpec A{"310"}, B{"321"}, X{"700"}, Y{"701"}, Z{"702"}, W{"703"}, None{""};

// In ThreeOfOneColor, A is at entries 2, 5 and 7, so cells 5 and 7 become 2. W moves from 6 to 5
// because entry 5 is gone, which turns "1234567" into "1234252". The other rows fix what counts as
// a duplicate: a different blend or stored rgb doesn't keep two entries apart, but the case of the
// short name does. Entries without a first color aren't merged with each other, and copies are
// removed even if no cell uses them.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoveDuplicates,
    ::testing::Values(
        DuplicatesCase{"TwoPairs", {A, B, A, B}, {"1234", "4321"}, {3, 4}, {"1212", "2121"}, {1, 2}, {0, 1}},
        DuplicatesCase{"ThreeOfOneColor",
                       {X, A, Y, Z, A, W, A},
                       {"1234567"},
                       {7, 6, 5},
                       {"1234252"},
                       {2, 5, 2},
                       {0, 1, 2, 3, 5}},
        DuplicatesCase{"BlendsDiffer", {{"310", "Red", 0, "B5200"}, {"310", "Red", 0, "746"}}, {"12"}, {}, {"11"}, {}, {0}},
        DuplicatesCase{"ShortNameCaseDiffers", {{"310", "Red"}, {"310", "RED"}}, {"12"}, {}, {"12"}, {}, {0, 1}},
        DuplicatesCase{"OnlyTheStoredRgbDiffers", {{"310", "Red", 1}, {"310", "Red", 2}}, {"12"}, {}, {"11"}, {}, {0}},
        DuplicatesCase{"NoFirstColors", {None, None, A}, {"123"}, {}, {"123"}, {}, {0, 1, 2}},
        DuplicatesCase{"NoDuplicates", {A, B}, {"21"}, {2}, {"21"}, {2}, {0, 1}},
        DuplicatesCase{"NothingUsed", {A, B, A}, {"..."}, {}, {"..."}, {}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoveDuplicates, NoToTheSnapshotQuestionChangesNothing)
{
    // The two entries are equal, so a removal that went ahead would show: cell and knot 2 would
    // become 1 and the key would shrink to one entry. The expectation fields stay empty because
    // this test states its own.
    build({"", {A, A}, {"12"}, {2}, {}, {}, {}});
    graph->setSnapPrefix("");
    // The answer has to be set before the call, since the question is asked during it.
    prompt.answer(MsgResult::No);
    RemoveDuplicateKeyEntries(*graph, view());
    // Stops the test if nothing was asked, because asked()[0] would then be out of range.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].title, "Remove Duplicates");
    EXPECT_EQ(grid(), Grid{"12"});
    EXPECT_EQ(knotSymbols(), std::vector<uint8_t>{2});
    EXPECT_EQ(keyGlyphs(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(view().iModified, 0);
    // Not even a repaint may follow a No.
    EXPECT_TRUE(editHooks.calls.empty());
}

} // namespace
} // namespace gmh::test
