/*
 * Checks the working copy in which the key editor collects changes before they reach the chart. A
 * test fills the chart's key, loads the copy, selects through CurrentEntry, adds, changes or
 * deletes entries and calls WriteBack, which replays the queued deletions and stores the rest.
 * Until then the key stays as it was; DeleteEntryInArea is the exception and changes the chart at
 * once. EntryCount, KeptCount, NoOfSymbols and NoOfLines are last indexes, so -1 means none.
 */
#include <gtest/gtest.h>

#include "KeyEditorSupport.h"
#include "colorkey/KeyWorkingCopy.h"
#include "colorkey/PickerGrid.h"
#include "document/ViewRecords.h"
#include "editing/EditingHooks.h"

using namespace gmh;
using namespace gmh::colorkey;
using gmh::test::KeyChartTest;

namespace {

// Picker flags as the working copy takes them: -1 for a picked cell, 0 for the others. The order
// of the given cells does not matter.
std::vector<int32_t> Flags(std::initializer_list<int> cells, int size = kSymbolPickerCells)
{
    std::vector<int32_t> flags(static_cast<size_t>(size), 0);
    for (int c : cells)
        flags[static_cast<size_t>(c)] = -1;
    return flags;
}

class KeyEditor : public KeyChartTest {
protected:
    KeyWorkingCopy copy;
};

TEST_F(KeyEditor, AddingStopsAtTheLimitsOfEachPart)
{
    // Entries 0 to 106 are taken, which leaves one free place out of 108.
    addSymbols(107, 0);
    copy.Load(graph->ColorKey(), true);
    EXPECT_FALSE(copy.IsFull());
    const auto added = copy.AddPicked(Flags({150, 120, 130}));
    EXPECT_EQ(added, (std::vector<int32_t>{107}));
    EXPECT_EQ(copy.KeySymbols[107].glyph, 120) << "only the lowest picked code fits";
    // An added entry has no place in the key that was opened.
    EXPECT_EQ(copy.OrigIndex[107], -1);
    EXPECT_TRUE(copy.IsFull());
    EXPECT_TRUE(copy.AddPicked(Flags({160})).empty());

    // One entry for each of the five line codes fills the line part.
    addLines({0, 3, 7, 12, 16});
    KeyWorkingCopy lines;
    lines.Load(graph->ColorKey(), false);
    EXPECT_TRUE(lines.IsFull());
    EXPECT_EQ(lines.InKeyFlags(), std::vector<int32_t>(5, -1));
}

TEST_F(KeyEditor, TwoQueuedDeletionsRemoveTheKeyPositionsTheyHadAtOpening)
{
    addSymbols(8);
    for (int32_t entry = 0; entry < 8; ++entry)
        setCell(entry, 0, test::cell(1, static_cast<uint8_t>(entry + 1)));
    copy.Load(graph->ColorKey(), true);
    copy.CurrentEntry = 2;
    ASSERT_TRUE(copy.DeleteSelected());
    EXPECT_EQ(copy.CurrentEntry, 2) << "the next entry moves up and stays selected";
    // In the shortened list, entry 4 is the one that was at key position 5, with glyph 15.
    copy.CurrentEntry = 4;
    ASSERT_TRUE(copy.DeleteSelected());
    // Two deletions give a size of 3, because the queued items start at element 1. An item holds
    // the index at the time of its deletion, so WriteBack has to replay them in order: first 2,
    // then 4 in the shortened key.
    ASSERT_EQ(copy.PendingDeletes.size(), 3u);
    EXPECT_EQ(copy.PendingDeletes[1].index, 2);
    EXPECT_EQ(copy.PendingDeletes[2].index, 4);
    EXPECT_EQ(copy.KeptCount, 5);
    EXPECT_EQ(glyphs().size(), 8u) << "the key changes only at OK";

    copy.WriteBack(*graph);
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11, 13, 14, 16, 17}));
    EXPECT_EQ(cellAt(2, 0).part[0], 0) << "the stitches of key position 2 are gone";
    EXPECT_EQ(cellAt(5, 0).part[0], 0) << "and those of key position 5";
    // Column 7 held part value 8, which is entry 7 plus one. Two earlier entries are gone, so it
    // becomes 6.
    EXPECT_EQ(cellAt(7, 0).part[0], 6) << "later stitches follow their entry";
}

TEST_F(KeyEditor, DeletedKeptAndAddedEntriesAtOkAndTheDrawingColorPulledBack)
{
    addSymbols(3);
    view().iActiveEntry = view().iActiveSymbol = 2;
    copy.Load(graph->ColorKey(), true);
    copy.CurrentEntry = 2;
    copy.DeleteSelected();
    EXPECT_EQ(copy.CurrentEntry, -1) << "deleting the last entry drops the selection";
    // Picks are added in ascending order of code, so entry 2 gets glyph 60 and entry 3 gets glyph
    // 99.
    const auto added = copy.AddPicked(Flags({99, 60}));
    ASSERT_EQ(added, (std::vector<int32_t>{2, 3}));
    copy.CurrentEntry = 3;
    copy.DeleteSelected();
    // The size of 2 comes from deleting the original entry 2. The key never held glyph 99, so
    // there is nothing to remove from it at OK.
    EXPECT_EQ(copy.PendingDeletes.size(), 2u) << "an added entry leaves no queue item";
    copy.Color1(2).red = 200;
    copy.Color1(2).rgb = 200;
    copy.WriteBack(*graph);
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11, 60}));
    EXPECT_EQ(graph->ColorKey().GetSymbolFloss(2).red, 200);
    EXPECT_EQ(graph->ColorKey().GetSymbolFloss2(2).red, -1);

    ChartView v;
    // Index 5 lies past the last entry, so both fields are pulled back to 2.
    v.iActiveEntry = v.iActiveSymbol = 5;
    KeepDrawingColorInKey(v, graph->ColorKey(), true);
    EXPECT_EQ(v.iActiveEntry, 2);
    EXPECT_EQ(v.iActiveSymbol, 2);
    v.iActiveEntry = v.iActiveLine = 1;
    KeepDrawingColorInKey(v, graph->ColorKey(), false);
    EXPECT_EQ(v.iActiveEntry, -1) << "no line entries left";
    EXPECT_EQ(v.iActiveLine, -1);
}

TEST_F(KeyEditor, LineStylesChangeWithinTheFiveCodesAndQueueLikeSymbols)
{
    addLines({0, 7, 16});
    graph->AddLine(false, test::line(0, 0, 2, 2, 1));
    graph->AddLine(false, test::line(1, 1, 3, 3, 2));
    copy.Load(graph->ColorKey(), false);
    // The cells stand for the styles 0, 3, 7, 12 and 16, so 0, 7 and 16 mark the first, third and
    // fifth.
    EXPECT_EQ(copy.InKeyFlags(), (std::vector<int32_t>{-1, 0, -1, 0, -1}));
    copy.CurrentEntry = 0;
    EXPECT_FALSE(copy.ChangeSelectedTo(0)) << "the entry's own cell is no change";
    // The argument is a picker cell, not a style: cell 3 gives style 12.
    EXPECT_TRUE(copy.ChangeSelectedTo(3));
    EXPECT_EQ(copy.KeyLines[0].style, 12);
    copy.CurrentEntry = 1;
    copy.DeleteSelected();
    copy.WriteBack(*graph);
    ASSERT_EQ(graph->ColorKey().NoOfLines(), 1);
    EXPECT_EQ(graph->ColorKey().ChartLineStyle(0), 12);
    EXPECT_EQ(graph->ColorKey().ChartLineStyle(1), 16);
    // The line drawn with the deleted entry 1 is gone, and 0 is the last index of the one that
    // remains.
    ASSERT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(lineAt(0).keyLine, 1) << "the line of the former entry 2 names entry 1";
}

TEST_F(KeyEditor, AreaDeletionChangesTheChartAtOnceAndMarksItChanged)
{
    addSymbols(2);
    for (int32_t c = 0; c < 6; ++c)
        setCell(c, 1, test::cell(1, 1));
    view().iModified = 0;
    // The first visible column is 1, so the area has to be shifted by the scroll position: it
    // covers columns 2 and 3, not those counted from the left edge of the chart.
    view().iFirstCol = 1;
    EditState edit;
    edit.iSelBox = -1;
    edit.iSelX1 = 30; // corners given right to left
    edit.iSelX2 = 10;
    edit.iSelY1 = 0;
    edit.iSelY2 = 30;
    // Counts the repaints asked for during the deletion; the scope below has to be in place before
    // the call.
    struct Repaints : EditingHooks {
        int paints = 0;
        void GraphPaint() override { ++paints; }
    } hooks;
    EditingHooksScope hooksScope(hooks);
    DeleteEntryInArea(*graph, true, 0, view(), edit);
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(hooks.paints, 1) << "the chart behind the dialog shows the deletion";
    const int expected[] = {1, 1, 0, 0, 1, 1};
    for (int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(cellAt(c, 1).part[0], expected[c]) << "column " << c;
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 1) << "the key entry stays";
}

TEST_F(KeyEditor, StitchCountsComeFromTheEntrysPlaceAtOpening)
{
    addSymbols(2);
    // Part value 2 names entry 1. The three cells hold one full stitch, two halves and two
    // quarters of it.
    setCell(0, 0, test::cell(1, 2));
    setCell(1, 0, test::cell(2, 2, 2));
    setCell(2, 0, test::cell(7, 2, 0, 2, 0));
    copy.Load(graph->ColorKey(), true);
    copy.CurrentEntry = 1;
    const StitchCounts counts = copy.Counts(*graph);
    EXPECT_EQ(counts.full, 1);
    EXPECT_EQ(counts.half, 2);
    EXPECT_EQ(counts.quarter, 2);
    copy.AddPicked(Flags({3}));
    // Entry 2 was added after loading, so it has no place in the chart to count from.
    copy.CurrentEntry = 2;
    EXPECT_EQ(copy.Counts(*graph).full, 0) << "an added entry has no stitches";
}

// A damaged chart: glyph 174 and a line style outside the picker's five open and flag nothing
// beyond the grids.
TEST_F(KeyEditor, EntriesFromADamagedChartOpenAndMarkNoCellPastTheGrid)
{
    KeySymbol odd;
    // The picker has 174 cells, numbered 0 to 173, so this glyph is the first value past the end.
    odd.glyph = 174;
    graph->ColorKey().AddSymbolKey(odd);
    // Style 5 is none of the five line codes, so it has no picker cell.
    graph->ColorKey().AddLineKey(KeyLine{5, 1.0f, 1.0f});
    copy.Load(graph->ColorKey(), true);
    ASSERT_EQ(copy.EntryCount, 0);
    const auto flags = copy.InKeyFlags();
    EXPECT_EQ(flags.size(), 174u);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), -1), 0);
    copy.WriteBack(*graph);
    EXPECT_EQ(graph->ColorKey().ChartSymbol(0), 174) << "written back unchanged";
    KeyWorkingCopy lines;
    lines.Load(graph->ColorKey(), false);
    EXPECT_EQ(lines.InKeyFlags().size(), 5u);
}

} // namespace
