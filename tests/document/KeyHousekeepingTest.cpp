// Color-key housekeeping on small charts: the default symbol, the removal of the active entry,
// renumbering through an entry map, use counts, and the removal of unused entries, with a
// recording window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "document/KeyHousekeeping.h"
#include "document/KeyHousekeepingHooks.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

// Notes each hook call as text in the order it comes, so a test can compare the whole list and
// also notice calls that should not have been made.
class RecordingKeyHooks : public KeyHousekeepingHooks {
public:
    std::vector<std::string> calls;
    void SetActiveSymbol(int32_t entry) override { calls.push_back("SetActiveSymbol " + std::to_string(entry)); }
    void ShowColorStatus() override { calls.push_back("ShowColorStatus"); }
    void ResetAfterKeySort() override { calls.push_back("ResetAfterKeySort"); }
    void busy(bool on) override { calls.push_back(on ? "busy" : "idle"); }
};

ColorKeyColor namedFloss(const std::string& longName)
{
    ColorKeyColor c;
    StringToFixedBytes(c.longName, longName);
    c.red = 10;
    return c;
}

class KeyHousekeeping : public ChartTest {
protected:
    RecordingKeyHooks keyHooks;
    // Declared after the recorder, so it is destroyed first and the hooks are not left pointing at
    // a dead object.
    KeyHousekeepingHooksScope keyHooksScope{keyHooks};

    CColorKey& key() { return graph->ColorKey(); }
    // NoOfSymbols is the highest entry index and not a count. It is -1 for an empty key, so the
    // loop includes its upper end and then does not run at all.
    std::vector<int32_t> glyphs()
    {
        std::vector<int32_t> out;
        for (int32_t e = 0; e <= key().NoOfSymbols(); ++e)
            out.push_back(key().ChartSymbol(e));
        return out;
    }
};

TEST_F(KeyHousekeeping, CountSymbolUseCountsStitchKindsAndSpecialStitches)
{
    // Cells and knots name symbols from 1, with 0 for none, while key entries count from 0. The
    // symbol 2 in a cell is therefore entry 1.
    addKeyEntries(3);
    setCell(0, 0, cell(1, 1));          // entry 0 full
    setCell(1, 0, cell(1, 1));          // entry 0 full
    setCell(2, 0, cell(2, 1, 2));       // entry 0 half, entry 1 half
    setCell(3, 0, cell(7, 2, 2, 0, 1)); // entry 1 two quarters, entry 0 a quarter
    graph->AddSpecial(false, knot(5, 5, 2));  // entry 1
    graph->AddSpecial(false, knot(6, 5, 0));  // no entry
    graph->AddSpecial(false, knot(7, 5, 9));  // beyond the table
    SymbolUseTable counts(3);
    CountSymbolUse(*graph, counts);
    // The columns are total, full, half, quarter and special stitches. Entry 0 has 2 + 1 + 1 = 4
    // uses, and entry 1 has a half, two quarters and a knot, also 4. The knot with symbol 9 must
    // not write past the three rows.
    const SymbolUseTable expected = {{4, 2, 1, 1, 0}, {4, 0, 1, 2, 1}, {0, 0, 0, 0, 0}};
    EXPECT_EQ(counts, expected);
}

TEST_F(KeyHousekeeping, CountSymbolUseOnAnEmptyKeyCountsNothing)
{
    // The knot names entry 0, which the empty table does not have, so it has to be skipped.
    graph->AddSpecial(false, knot(1, 1, 1));
    SymbolUseTable counts;
    CountSymbolUse(*graph, counts);
    EXPECT_TRUE(counts.empty());
}

TEST_F(KeyHousekeeping, CountLineStyleUseCountsLinesOfEntriesInsideTheTable)
{
    addKeyEntries(0, 3);
    // Lines name their entry from 0, unlike cells. The values 7 and -1 lie outside the table and
    // are not counted.
    for (int32_t entry : {0, 1, 1, 7, -1})
        graph->AddLine(false, line(0, 0, 1, 1, entry));
    std::vector<int32_t> counts(3, 0);
    CountLineStyleUse(*graph, counts);
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(KeyHousekeeping, TheWindowsKeySortNamesTheKeysCriterion)
{
    // The window and the key number the two name sorts the other way round: window sort 3 is the
    // short name, which the key calls 4. A number without a counterpart gives -1 in both
    // directions.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, kSortByEntry}, {1, kSortByNumber}, {2, kSortByFamily}, {3, kSortByShortName}, {4, kSortByLongName},
        {5, -1},           {-1, -1}};
    for (const auto& [keySort, order] : cases) {
        EXPECT_EQ(SortOrderOfKeySort(keySort), order) << keySort;
        // And back: the window's sort that a key's own order stands for.
        if (order >= 0) {
            EXPECT_EQ(KeySortOfSortOrder(order), keySort) << order;
        }
    }
    EXPECT_EQ(KeySortOfSortOrder(5), -1);
    EXPECT_EQ(KeySortOfSortOrder(-1), -1);
    // Pins the key's own numbers, since the loop above would still pass if both constants changed
    // together.
    EXPECT_EQ(kSortByShortName, 4);
    EXPECT_EQ(kSortByLongName, 3);
}

// How many symbol entries the key holds before, and what the default symbol then is.
struct DefaultSymbolCase {
    int entries;
    int32_t chosen;
    // The highest entry index after the call, not a count.
    int32_t upperAfter;
};

class DefaultSymbol : public KeyHousekeeping, public ::testing::WithParamInterface<DefaultSymbolCase> {};

TEST_P(DefaultSymbol, IsAddedWhenMissingAndBecomesTheDrawingSymbol)
{
    const DefaultSymbolCase c = GetParam();
    addKeyEntries(c.entries); // glyphs 0, 1, ...: none is 110
    // A full key has no room for a new entry, so its last one takes the default glyph. The name
    // set here shows that its colors survive the change.
    if (c.entries == 108)
        key().SetSymbolFloss(107, namedFloss("Kept"));
    SelectDefaultKeySymbol(*graph);
    EXPECT_EQ(key().NoOfSymbols(), c.upperAfter);
    EXPECT_EQ(key().ChartSymbol(c.chosen), kDefaultGlyph);
    // The chosen entry must be made active exactly once, with no other hook called.
    EXPECT_EQ(keyHooks.calls, std::vector<std::string>{"SetActiveSymbol " + std::to_string(c.chosen)});
    if (c.entries == 108) {
        EXPECT_EQ(FixedBytesToTrimmed(key().GetSymbolFloss(107).longName), "Kept") << "the full key's last entry keeps its colors";
        EXPECT_EQ(key().ChartSymbol(106), 106);
    }
    if (c.entries < 108) {
        EXPECT_TRUE(key().GetSymbolFloss(c.chosen).isEmpty()) << "a new entry has no colors";
    }
}

INSTANTIATE_TEST_SUITE_P(KeyHousekeeping, DefaultSymbol,
                         ::testing::Values(DefaultSymbolCase{0, 0, 0}, DefaultSymbolCase{107, 107, 107},
                                           DefaultSymbolCase{108, 107, 107}));

TEST_F(KeyHousekeeping, TheDefaultSymbolShownFirstInTheStripIsChosen)
{
    // Two entries carry the default glyph, so the choice depends on the sort order. By long name
    // entry 9 (Alpha) comes before entry 3 (Bravo). By entry number, 3 comes first.
    addKeyEntries(12);
    for (int32_t e : {3, 9}) {
        KeySymbol s = key().GetKeySymbol(e);
        s.glyph = kDefaultGlyph;
        key().SetKeySymbol(e, s);
    }
    key().SetSymbolFloss(3, namedFloss("Bravo"));
    key().SetSymbolFloss(9, namedFloss("Alpha"));
    key().SetSortOrder(kSortByLongName);
    // Makes sure the sort has really put 9 ahead, since the test would prove nothing otherwise.
    ASSERT_LT(key().SortSymbol(9), key().SortSymbol(3));
    SelectDefaultKeySymbol(*graph);
    EXPECT_EQ(keyHooks.calls, std::vector<std::string>{"SetActiveSymbol 9"});
    EXPECT_EQ(key().NoOfSymbols(), 11) << "nothing added";
    key().SetSortOrder(kSortByEntry);
    EXPECT_EQ(FindDefaultKeySymbol(key()), 3);
}

TEST_F(KeyHousekeeping, DeleteActiveKeySymbolTakesTheEntryOutOfTheKeyOnly)
{
    addKeyEntries(3);
    // Symbol 3 means entry 2, which moves to index 1 when entry 1 is deleted. The cell is still
    // not renumbered, because that is the separate job of RemapBlockSymbols.
    setCell(4, 4, cell(1, 3));
    view().iActiveEntry = 1;
    view().iModified = 0;
    DeleteActiveKeySymbol(*graph, view());
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(cellAt(4, 4), cell(1, 3)) << "cells keep their numbers";
    EXPECT_EQ(view().iModified, -1);
    // The drawing color falls back to entry 0 as long as the key has entries.
    EXPECT_EQ(view().iActiveEntry, 0);
    EXPECT_EQ(keyHooks.calls, std::vector<std::string>{"ShowColorStatus"});

    // Deletes from the end, so the second index is still valid after the first deletion.
    for (int32_t e : {1, 0}) {
        view().iActiveEntry = e;
        DeleteActiveKeySymbol(*graph, view());
    }
    EXPECT_EQ(key().NoOfSymbols(), -1);
    EXPECT_EQ(view().iActiveEntry, -1) << "no drawing color once the key is empty";
}

// Entry 2 merged into entry 1; every later entry i becomes i - 1.
SymbolEntryMap mergedMap()
{
    // The map is indexed by entry, while cells hold entry + 1. A cell with symbol 3 names entry 2,
    // which maps to 1 and is written back as symbol 2.
    SymbolEntryMap map = IdentityEntryMap();
    for (size_t k = 2; k < map.size(); ++k)
        map[k] = static_cast<int32_t>(k) - 1;
    return map;
}

TEST_F(KeyHousekeeping, RemapBlockSymbolsRenumbersPartsInUseAndEveryKnot)
{
    struct Case {
        SymbolCell before, after;
    };
    // The first value is the shape, and it decides which of the four parts are in use. Shape 5 has
    // two, so its 9s stay, while shapes 4 and 7 have all four renumbered. Symbol 108 is entry 107,
    // the last one in the map.
    const std::vector<Case> cases = {
        {cell(1, 3), cell(1, 2)},
        {cell(1, 4), cell(1, 3)},
        {cell(1, 1), cell(1, 1)},
        {cell(7, 3, 0, 4, 5), cell(7, 2, 0, 3, 4)},
        {cell(4, 2, 3, 4, 1), cell(4, 2, 2, 3, 1)},
        {cell(5, 4, 3, 9, 9), cell(5, 3, 2, 9, 9)},     // halves: parts 3 and 4 are not in use
        {cell(1, 108), cell(1, 107)},
        {cell(1, 109), cell(1, 109)},                   // names an entry past the map: left alone
        {cell(1, 250), cell(1, 250)},
        {cell(9, 3, 3, 3, 3), cell(9, 3, 3, 3, 3)},     // no shape of ours
        {cell(0, 3), cell(0, 3)},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        setCell(static_cast<int32_t>(i), 1, cases[i].before);
    setCell(2, 5, cell(1, 4)); // outside the corners
    for (uint8_t s : {4, 0, 3, 2, 1})
        graph->AddSpecial(false, knot(15, 8, s)); // knots outside the corners all the same

    // Rows 0 to 3 cover the cases in row 1 but not the cell in row 5. The knots at row 8 are
    // renumbered all the same, as they do not depend on the corners.
    RemapBlockSymbols(*graph, 0, 0, 15, 3, mergedMap());

    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cellAt(static_cast<int32_t>(i), 1), cases[i].after) << "case " << i;
    EXPECT_EQ(cellAt(2, 5), cell(1, 4));
    // Symbols 4 and 3 go down by one, 2 and 1 stay, and 0 names no entry.
    EXPECT_EQ(knotSymbols(), (std::vector<uint8_t>{3, 0, 2, 2, 1}));
    EXPECT_EQ(keyHooks.calls, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(KeyHousekeeping, RemapBlockSymbolsWithoutUsedCellsLeavesTheChartAlone)
{
    setCell(0, 0, cell(1, 4));
    graph->AddSpecial(false, knot(1, 1, 4));
    // Corners of -1 stand for a chart without used cells. The knot, which is otherwise renumbered
    // wherever it lies, keeps its number too.
    RemapBlockSymbols(*graph, -1, -1, -1, -1, mergedMap());
    EXPECT_EQ(cellAt(0, 0), cell(1, 4));
    EXPECT_EQ(knotSymbols(), std::vector<uint8_t>{4});
}

TEST_F(KeyHousekeeping, RemapBlockSymbolsKeepsToTheGrid)
{
    setCell(19, 9, cell(1, 4));
    // Corners far outside the chart must be cut to the grid, and the cell at (19, 9) must still be
    // reached.
    RemapBlockSymbols(*graph, 0, -5, 5000, 5000, mergedMap());
    EXPECT_EQ(cellAt(19, 9), cell(1, 3));
}

TEST_F(KeyHousekeeping, RemoveUnusedSymbolsKeepsEntriesOfCellsAndOfKnotsAlone)
{
    // Of entries 0 to 5, just 1 and 4 are used. They become 0 and 1, so the cell's symbol 2 turns
    // into 1 and the knot's 5 into 2.
    addKeyEntries(6);
    setCell(3, 3, cell(2, 2, 0));             // entry 1, a half
    graph->AddSpecial(false, knot(2, 2, 5));  // entry 4, only a knot
    view().iModified = 0;
    view().iKeySort = 3;
    // With symbol mode off, iActiveEntry is an index into the line entries. The removal may move
    // iActiveSymbol from 4 to 1 but must leave iActiveEntry alone.
    view().iSymbolMode = 0;
    view().iActiveSymbol = 4; // kept for the return to symbol mode
    view().iActiveEntry = 5;  // a line entry
    RemoveUnusedSymbols(*graph, view());
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(view().iActiveSymbol, 1) << "follows its entry";
    EXPECT_EQ(view().iActiveEntry, 5) << "the line entry is not the symbols'";
    EXPECT_EQ(cellAt(3, 3), cell(2, 1, 0));
    EXPECT_EQ(knotSymbols(), std::vector<uint8_t>{2});
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(key().SortOrder(), kSortByShortName);
    EXPECT_EQ(keyHooks.calls, std::vector<std::string>{"ResetAfterKeySort"});
}

TEST_F(KeyHousekeeping, RemoveUnusedSymbolsWithEverythingUsedOnlySortsAgain)
{
    addKeyEntries(2);
    // This one cell uses both entries, so there is nothing to remove. The key is still sorted by
    // iKeySort and the hook still called, but the chart does not count as changed.
    setCell(0, 0, cell(6, 1, 2));
    view().iModified = 0;
    view().iKeySort = 4;
    RemoveUnusedSymbols(*graph, view());
    EXPECT_EQ(key().NoOfSymbols(), 1);
    EXPECT_EQ(view().iModified, 0);
    EXPECT_EQ(key().SortOrder(), kSortByLongName);
    EXPECT_EQ(keyHooks.calls, std::vector<std::string>{"ResetAfterKeySort"});
}

TEST_F(KeyHousekeeping, RemoveUnusedSymbolsOnAnEmptyKeyDoesNothing)
{
    // A sort by number is asked for, but an empty key returns before sorting, so the order stays
    // by entry.
    view().iKeySort = 1;
    RemoveUnusedSymbols(*graph, view());
    EXPECT_EQ(key().SortOrder(), kSortByEntry);
    EXPECT_TRUE(keyHooks.calls.empty());
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(KeyHousekeeping, RemoveUnusedLineStylesRenumbersTheLinesOfTheEntriesLeft)
{
    // Three different styles, so the one that survives can be recognised after its index has
    // changed.
    for (int32_t style : {0, 3, 7}) {
        KeyLine l;
        l.style = style;
        key().AddLineKey(l);
    }
    // Both lines use entry 1, so entries 0 and 2 go and the lines must be renumbered to 0.
    graph->AddLine(false, line(0, 0, 2, 2, 1));
    graph->AddLine(false, line(3, 3, 4, 4, 1));
    view().iModified = 0;
    view().iSymbolMode = 0;
    view().iActiveEntry = view().iActiveLine = 1;
    RemoveUnusedLineStyles(*graph, view());
    // An upper index of 0 means that one entry is left. iCountLines below works the same way, with
    // 1 standing for two lines.
    ASSERT_EQ(key().NoOfLines(), 0);
    EXPECT_EQ(view().iActiveEntry, 0) << "the drawing line follows its entry";
    EXPECT_EQ(view().iActiveLine, 0);
    EXPECT_EQ(key().ChartLineStyle(0), 3) << "the former entry 1";
    for (const LineRecord& l : lines())
        EXPECT_EQ(l.keyLine, 0);
    EXPECT_EQ(graph->iCountLines(), 1);
    EXPECT_EQ(view().iModified, -1);

    // A second run finds nothing unused and must not mark the chart as changed.
    view().iModified = 0;
    RemoveUnusedLineStyles(*graph, view());
    EXPECT_EQ(key().NoOfLines(), 0);
    EXPECT_EQ(view().iModified, 0) << "nothing removed, nothing changed";
}

TEST_F(KeyHousekeeping, ARemovedDrawingEntryGivesWayToEntryZeroOrNone)
{
    addKeyEntries(3);
    // Uses entry 2 alone, so the active entry 1 is removed and drawing falls back to entry 0.
    setCell(0, 0, cell(1, 3));
    view().iSymbolMode = -1;
    view().iActiveEntry = view().iActiveSymbol = 1;
    RemoveUnusedSymbols(*graph, view());
    EXPECT_EQ(view().iActiveSymbol, 0);

    // No line has been drawn, so both line entries go and there is no entry 0 to fall back to.
    // Both active indices become -1.
    for (int i = 0; i < 2; ++i)
        key().AddLineKey(KeyLine{});
    view().iSymbolMode = 0;
    view().iActiveEntry = view().iActiveLine = 1;
    RemoveUnusedLineStyles(*graph, view());
    EXPECT_EQ(key().NoOfLines(), -1);
    EXPECT_EQ(view().iActiveEntry, -1);
    EXPECT_EQ(view().iActiveLine, -1);
}

} // namespace
} // namespace gmh::test
