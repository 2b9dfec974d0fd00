// The merge of color-key entries: the queue carried out on a chart (symbol chains over the whole
// chart and inside an area, line restyling), and the dialog's lists, marks, messages and OK.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "KeyEditorSupport.h"
#include "chartwindow/WindowFixture.h"
#include "chartwindow/WindowSlots.h"
#include "colorkey/MergeDialog.h"
#include "colorkey/MergeQueue.h"
#include "colorkey/PictureBox.h"
#include "document/ViewRecords.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// Nine symbol entries; entry e's stitches lie in column e of rows 0 and 1 (a cell holds its
// entry's number, 1-based).
class MergeDialog : public test::KeyChartTest {
protected:
    // Resets the chart before each test to nine entries whose glyphs are 10 to 18 and two
    // identical rows. Two rows are needed so that a merge limited to an area can be told apart
    // from one over the whole chart.
    void SetUp() override
    {
        KeyChartTest::SetUp();
        addSymbols(9);
        // The cell stores e + 1, so entry 0 is written as 1 and entry 8 as 9; row() undoes this
        // shift when it reads the cells back.
        for (int32_t e = 0; e < 9; ++e)
            for (int32_t r = 0; r < 2; ++r)
                setCell(e, r, test::cell(1, static_cast<uint8_t>(e + 1)));
        // The used bounds are inclusive: columns 0 to 8 and rows 0 to 1 are exactly the cells
        // filled above. They must be widened if the fixture ever fills more cells.
        view().iUsedLeft = 0;
        view().iUsedTop = 0;
        view().iUsedRight = 8;
        view().iUsedBottom = 1;
    }
    // The entry (0-based) in each of columns 0 to 8 of a row.
    std::vector<int32_t> row(int32_t r) const
    {
        // Subtracting 1 turns the stored number into the entry index that MergePair also uses, so
        // expected rows and queues can be compared directly. A stored 0 would come out as -1.
        std::vector<int32_t> out;
        for (int32_t c = 0; c < 9; ++c)
            out.push_back(cellAt(c, r).part[0] - 1);
        return out;
    }
    // Each pair is {from, to}. Slot 0 of a queue is an empty placeholder and real pairs start at
    // index 1, so this is a queue of two merges, not three. Both pairs are written in the
    // numbering the key had before any merge.
    static std::vector<MergePair> chain() { return {{}, {5, 3}, {3, 7}}; }
};

// Over the whole chart a merged entry leaves the key, so everything behind it moves down by one.
// Column 4 ends as 3 because only entry 3 left below it; column 6 ends as 4 because both 3 and 5
// did; column 8 ends as 6.
TEST_F(MergeDialog, ASymbolChainOverTheWholeChartRenumbersTheLaterPairs)
{
    ApplySymbolMerges(*graph, view(), chain(), {}, false);
    // 5 leaves first, so the second pair runs as (3 -> 6); then 3 leaves and the former 7 is 5.
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11, 12, 14, 16, 17, 18}));
    const std::vector<int32_t> expected{0, 1, 2, 5, 3, 5, 4, 5, 6};
    EXPECT_EQ(row(0), expected);
    EXPECT_EQ(row(1), expected);
    EXPECT_EQ(view().iModified, -1);
}

// Cells outside the area may still use the merged entries, so the key stays at nine and no pair
// needs renumbering. The pairs still run in order: column 5 goes 5 to 3 and then 3 to 7, ending at
// 7 like column 3. Row 1 lies outside the area and keeps its numbers.
TEST_F(MergeDialog, TheSameChainInsideAnAreaKeepsEveryEntry)
{
    // Row 0 only, columns 0 to 8.
    ApplySymbolMerges(*graph, view(), chain(), {0, 0, 8, 0}, true);
    EXPECT_EQ(glyphs().size(), 9u);
    EXPECT_EQ(row(0), (std::vector<int32_t>{0, 1, 2, 7, 4, 7, 6, 7, 8}));
    EXPECT_EQ(row(1), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(MergeDialog, AnEmptyQueueChangesNothingAndTheDrawingColorStaysInTheKey)
{
    // A queue holding just the placeholder counts as empty, so even the modified flag must stay at
    // 0.
    ApplySymbolMerges(*graph, view(), {{}}, {}, false);
    EXPECT_EQ(view().iModified, 0);
    view().iActiveEntry = view().iActiveSymbol = 8;
    // Both pairs use the original numbers: once entry 0 has left, the second one means (1 -> 0).
    // NoOfSymbols() gives the highest index, not the count, so seven remaining entries read as 6,
    // and the active index 8 would lie outside the key.
    ApplySymbolMerges(*graph, view(), {{}, {0, 1}, {2, 1}}, {}, false);
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 6);
    EXPECT_EQ(view().iActiveEntry, 6) << "pulled back to the last entry";
}

// The user goes on drawing with the color chosen before the merge: entry e has glyph 10 + e.
struct FollowCase {
    // Used as the test's name suffix by the generator at the instantiation, so it must be unique
    // in the suite and hold only characters that are valid in a test name.
    const char* name;
    std::vector<MergePair> queue;
    // Index of the active entry before and after the merge, and the glyph expected at the new
    // index. The glyph shows that the index still points to the right entry and not just to a
    // plausible number.
    int32_t before, after, glyph;
    // Lets the test framework print the case's name in failure output instead of the raw bytes of
    // the struct.
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class MergeFollow : public MergeDialog, public ::testing::WithParamInterface<FollowCase> {};

// The active index follows every step of the queue. For a start at 5 with the whole chain, 5
// becomes 3, the second pair takes it to the former 7, then at 6, and the removal of 3 brings that
// to 5, glyph 17. With the single pair (1 -> 4), the target itself moves to 3 when entry 1 leaves,
// glyph 14.
TEST_P(MergeFollow, TheDrawingColorFollowsItsEntry)
{
    const FollowCase& c = GetParam();
    // Selects symbol mode; the line-mode test further down sets 0 instead. The active entry is
    // then an index among the symbols, which is why both fields start with the same value.
    view().iSymbolMode = -1;
    view().iActiveEntry = view().iActiveSymbol = c.before;
    ApplySymbolMerges(*graph, view(), c.queue, {}, false);
    EXPECT_EQ(view().iActiveEntry, c.after);
    EXPECT_EQ(view().iActiveSymbol, c.after);
    EXPECT_EQ(graph->ColorKey().ChartSymbol(c.after), c.glyph);
}

// The chain merges 5 into 3, then the former 3 into the former 7.
INSTANTIATE_TEST_SUITE_P(
    Merges, MergeFollow,
    ::testing::Values(FollowCase{"AboveBothMergedEntries", {{}, {5, 3}, {3, 7}}, 6, 4, 16},
                      FollowCase{"BelowThem", {{}, {5, 3}, {3, 7}}, 2, 2, 12},
                      FollowCase{"MergedAway", {{}, {5, 3}}, 5, 3, 13},
                      FollowCase{"MergedIntoALaterEntry", {{}, {1, 4}}, 1, 3, 14},
                      FollowCase{"MergedAwayAlongTheChain", {{}, {5, 3}, {3, 7}}, 5, 5, 17}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a symbol merge over the whole chart, a line merge removes nothing from the key, so the
// pairs need no renumbering: lines with styles 0 and 1 both become 2, and the line already at 2
// stays.
TEST_F(MergeDialog, LineMergesRestyleLinesAndKeepTheKey)
{
    addLines({0, 7, 16});
    graph->AddLine(false, test::line(0, 0, 2, 2, 0));
    graph->AddLine(false, test::line(4, 4, 6, 6, 1));
    graph->AddLine(false, test::line(8, 0, 9, 1, 2));
    // Cleared after the setup so that the last check shows what ApplyLineMerges itself did to the
    // flag.
    view().iModified = 0;
    ApplyLineMerges(*graph, view(), {{}, {0, 2}, {1, 2}}, {}, false);
    EXPECT_EQ(graph->ColorKey().NoOfLines(), 2);
    for (const LineRecord& l : lines())
        EXPECT_EQ(l.keyLine, 2);
    EXPECT_EQ(view().iModified, -1);
}

// A selection in pixels, the chart's scroll position in cells, and the inclusive areas expected
// for symbols and for lines.
struct AreaCase {
    int32_t x1, y1, x2, y2, firstCol, firstRow;
    CellArea symbols, lines;
};

TEST_F(MergeDialog, TheSelectedAreaInCells)
{
    // 10-pixel cells.
    const AreaCase cases[] = {
        {0, 0, 30, 20, 0, 0, {0, 0, 2, 1}, {0, 0, 3, 2}},
        {15, 5, 42, 39, 4, 2, {5, 2, 7, 4}, {5, 2, 8, 5}},
    };
    for (const AreaCase& c : cases) {
        EditState edit;
        edit.iSelX1 = c.x1;
        edit.iSelY1 = c.y1;
        edit.iSelX2 = c.x2;
        edit.iSelY2 = c.y2;
        view().iFirstCol = c.firstCol;
        view().iFirstRow = c.firstRow;
        const CellArea s = SelectedSymbolArea(view(), edit), l = SelectedLineArea(view(), edit);
        EXPECT_EQ((std::vector<int32_t>{s.left, s.top, s.right, s.bottom}),
                  (std::vector<int32_t>{c.symbols.left, c.symbols.top, c.symbols.right, c.symbols.bottom}));
        EXPECT_EQ((std::vector<int32_t>{l.left, l.top, l.right, l.bottom}),
                  (std::vector<int32_t>{c.lines.left, c.lines.top, c.lines.right, c.lines.bottom}));
    }
}

// A point in the list's pixels and the entry expected there, or -1 for none.
struct HitCase {
    int x, y, entry;
};

TEST(MergeDialogGeometry, CellsFiveToARowAndTheGapsBetweenThem)
{
    // Cells are 20 pixels wide at a pitch of 24, starting at 5: x from 5 to 24 hits column 0, 25
    // to 28 is the gap, and 29 starts column 1. Five columns end before 125. The first argument is
    // the last valid index: y = 510 falls in row 21, so x = 53 gives 21 * 5 + 2 = 107, and x = 77
    // would be 108, which does not exist.
    const HitCase cases[] = {
        {5, 5, 0},    {24, 24, 0}, {25, 10, -1}, {28, 10, -1}, {29, 10, 1},  {4, 10, -1},
        {10, 25, -1}, {10, 29, 5}, {101, 5, 4},  {125, 5, -1}, {5, 510, 105}, {53, 510, 107}, {77, 510, -1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(MergeHitTest(107, c.x, c.y), c.entry) << c.x << "," << c.y;
    EXPECT_EQ(MergeHitTest(3, 101, 5), -1) << "below the last entry nothing is hit";
}

// The dialog on a lone chart window (slot 0) made active.
class MergeDialogOnWindow : public ::testing::Test {
protected:
    void SetUp() override { chartwindow::SetActiveChartWindow(&w_.window()); }
    // Clears the global pointer while w_ still exists; the fixture's members are destroyed after
    // TearDown, and a pointer left behind would dangle into the next test.
    void TearDown() override { chartwindow::SetActiveChartWindow(nullptr); }

    static QPoint cellCentre(int32_t i)
    {
        // Offset 9 lies well inside the 20-pixel cell, so the point stays clear of the gaps and of
        // the mark drawn around it.
        const CanvasPoint o = MergeCellOrigin(i);
        return {o.x + 9, o.y + 9};
    }
    static void clickFrom(MergeSymbols& d, int32_t i)
    {
        // Goes through a real mouse event on the child found by its object name, so the names
        // FromChart and ToChart in the dialog are part of what these tests rely on.
        QTest::mouseClick(d.findChild<PictureBox*>("FromChart"), Qt::LeftButton, {}, cellCentre(i));
    }
    static void clickTo(MergeSymbols& d, int32_t i)
    {
        QTest::mouseClick(d.findChild<PictureBox*>("ToChart"), Qt::LeftButton, {}, cellCentre(i));
    }
    static void press(MergeSymbols& d, const char* name)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // The color of the dotted mark along the top of entry i's cell (the dots leave gaps).
    static QColor markColor(MergeSymbols& d, const char* list, int32_t i)
    {
        // The mark runs two pixels outside the cell, on the row o.y - 2. The scan returns the
        // first pixel that differs from the grey background, because a fixed position could fall
        // on a gap between dots. An unmarked entry gives the background grey.
        const CanvasPoint o = MergeCellOrigin(i);
        const QImage image = d.findChild<PictureBox*>(list)->image();
        for (int x = o.x - 2; x <= o.x + 21; ++x)
            if (image.pixelColor(x, o.y - 2) != QColor(0xC0, 0xC0, 0xC0))
                return image.pixelColor(x, o.y - 2);
        return QColor(0xC0, 0xC0, 0xC0);
    }

    test::LoadedWindow w_;
};

// 108 entries at five to a row need 22 rows: 22 * 24 + 10 = 538 pixels. The shrunken key needs 10
// rows, or 250 pixels, which is less than the 252 expected here, so the list keeps that height and
// its scroll bar is off.
TEST_F(MergeDialogOnWindow, ListsOfAFullKeyScrollAndSmallKeysFit)
{
    w_.addSymbols(108);
    {
        MergeSymbols d(w_.window());
        auto* bar = d.findChild<QScrollBar*>("VScroll1");
        EXPECT_EQ(d.findChild<PictureBox*>("FromChart")->height(), 538);
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_EQ(bar->maximum(), 288);
        EXPECT_EQ(bar->singleStep(), 10);
        EXPECT_EQ(bar->pageStep(), 252);
        // Scrolling moves the whole picture box upwards inside its frame, so the offset shows up
        // as a negative y.
        d.findChild<QScrollBar*>("VScroll2")->setValue(100);
        EXPECT_EQ(d.findChild<PictureBox*>("ToChart")->y(), -100);
        EXPECT_EQ(d.findChild<PictureBox*>("FromChart")->y(), 0) << "each list scrolls alone";
    }
    // Sets the highest index, so 50 entries remain. A new dialog is built afterwards, since the
    // sizes are checked on one that starts with the smaller key.
    w_.key().SetNoOfSymbols(49);
    MergeSymbols d(w_.window());
    EXPECT_EQ(d.findChild<PictureBox*>("ToChart")->height(), 252);
    EXPECT_FALSE(d.findChild<QScrollBar*>("VScroll2")->isEnabled());
}

TEST_F(MergeDialogOnWindow, MessagesRefuseWhatCannotBeQueued)
{
    w_.addSymbols(6);
    MergeSymbols d(w_.window());
    struct Step {
        std::function<void()> act;
        std::string text;
        std::string title;
    };
    // The steps share one dialog and depend on their order. The second leaves entry 2 chosen as
    // "from", so the third needs only a "to" click before Merge queues (2 -> 4); after that, entry
    // 2 is refused both as a source and as a target.
    const Step steps[] = {
        {[&] { press(d, "Merge"); }, "Both a \"from entry\" and \"to entry\" must be selected before merging",
         "Merge Symbols/Lines"},
        {[&] { clickFrom(d, 2), clickTo(d, 2), press(d, "Merge"); }, "An entry cannot be merged into itself",
         "Merge Symbols/Lines"},
        {[&] { clickTo(d, 4), press(d, "Merge"), clickFrom(d, 2); }, "This entry has already been selected to merge",
         "Merge Symbols/Lines"},
        {[&] { clickTo(d, 2); }, "This entry has already been selected to merge to another", "Merge Symbols/Lines"},
    };
    for (const Step& s : steps) {
        const size_t before = w_.prompt().asked().size();
        s.act();
        // Each step must raise exactly one message. The check is fatal because the lines after it
        // read the last message, which may not exist if none was raised.
        ASSERT_EQ(w_.prompt().asked().size(), before + 1) << s.text;
        EXPECT_EQ(w_.prompt().asked().back().text, s.text);
        EXPECT_EQ(w_.prompt().asked().back().title, s.title);
    }
    ASSERT_EQ(d.MergeQueue.size(), 2u);
    EXPECT_EQ(d.MergeQueue[1].from, 2);
    EXPECT_EQ(d.MergeQueue[1].to, 4);
    EXPECT_EQ(markColor(d, "FromChart", 2), QColor(Qt::red)) << "a queued from entry is marked red";
}

TEST_F(MergeDialogOnWindow, TheToEntryStaysChosenForFurtherPairs)
{
    w_.addSymbols(6);
    w_.view().iSymbolView = 1;
    MergeSymbols d(w_.window());
    clickTo(d, 0);
    // After each Merge only the "from" choice is cleared, so one "to" click serves all three
    // pairs. The queue ends with four slots, the placeholder included.
    for (int32_t from : {1, 3, 5}) {
        clickFrom(d, from);
        press(d, "Merge");
    }
    ASSERT_EQ(d.MergeQueue.size(), 4u);
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(d.MergeQueue[k].to, 0);
    EXPECT_EQ(d.ToEntry, 0);
    EXPECT_EQ(d.FromEntry, -1);
    EXPECT_EQ(markColor(d, "ToChart", 0), QColor(Qt::black));
    d.grab().save(test::PicturePath(QStringLiteral("merge-dialog.png")));
    // A click between cells or past the last entry chooses nothing.
    QTest::mouseClick(d.findChild<PictureBox*>("FromChart"), Qt::LeftButton, {}, QPoint(26, 10));
    // The first click, at x = 26, falls between cell 0, which ends at 24, and cell 1, which starts
    // at 29. This one hits the place of entry 6, one past the last of the six entries. Neither may
    // raise a message.
    QTest::mouseClick(d.findChild<PictureBox*>("FromChart"), Qt::LeftButton, {}, cellCentre(6));
    EXPECT_EQ(d.FromEntry, -1);
    EXPECT_TRUE(w_.prompt().asked().empty());
}

TEST_F(MergeDialogOnWindow, AFrenchKnotSymbolCannotBeMergedAwayButCanBeMergedInto)
{
    KeySymbol knot;
    knot.glyph = 110;
    w_.key().AddSymbolKey(knot);
    w_.addSymbols(2);
    SpecialRecord special;
    special.position = {3, 3, 0};
    // Symbol numbers in chart records are 1-based like those in cells, so this refers to entry 0,
    // the knot symbol added first. That is why entry 0 is refused as a source while entry 1 is
    // accepted.
    special.symbol = 1;
    w_.window().GMGraph().AddSpecial(false, special);
    MergeSymbols d(w_.window());
    clickFrom(d, 0);
    EXPECT_EQ(w_.prompt().lastText(), "This symbol cannot be changed because it is used for French knots.");
    EXPECT_EQ(w_.prompt().asked().back().title, "Merge Symbols");
    EXPECT_EQ(d.FromEntry, -1);
    clickFrom(d, 1);
    clickTo(d, 0);
    press(d, "Merge");
    EXPECT_EQ(d.MergeQueue.size(), 2u);
}

TEST_F(MergeDialogOnWindow, SwitchDisplayCyclesTheSymbolViewsAndLeavesOffAlone)
{
    w_.addSymbols(3);
    w_.view().iSymbolView = 2;
    MergeSymbols d(w_.window());
    std::vector<int32_t> seen;
    // Starting from the window's view 2, four presses give 3, 0, 1 and 2 again, so the cycle wraps
    // after 3 and never reaches 4, the off view.
    for (int i = 0; i < 4; ++i) {
        press(d, "DisplayType");
        seen.push_back(d.ListView);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 0, 1, 2}));
    w_.view().iSymbolView = 4;
    MergeSymbols off(w_.window());
    press(off, "DisplayType");
    EXPECT_EQ(off.ListView, 4);
    EXPECT_EQ(off.findChild<PictureBox*>("FromChart")->image().pixelColor(cellCentre(1)), QColor(Qt::black));
}

TEST_F(MergeDialogOnWindow, OkCarriesTheChainOutOnTheWindowsChartAndCancelDropsIt)
{
    w_.addSymbols(9);
    for (int32_t e = 0; e < 9; ++e)
        pbSetSymbolArray(0, e, 0, test::cell(1, static_cast<uint8_t>(e + 1)));
    {
        // Pairs only collect in the dialog until OK, so Cancel leaves the key at nine entries,
        // highest index 8. The second dialog starts with a queue of its own.
        MergeSymbols d(w_.window());
        clickFrom(d, 5), clickTo(d, 3), press(d, "Merge");
        press(d, "Cancel");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(w_.key().NoOfSymbols(), 8);
    MergeSymbols d(w_.window());
    clickFrom(d, 5), clickTo(d, 3), press(d, "Merge");
    // Entry 3 is already a target and may still be chosen as a source; this is what makes a chain
    // possible. The key has not changed yet, so the clicks use the original positions.
    clickFrom(d, 3), clickTo(d, 7), press(d, "Merge");
    press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(w_.key().NoOfSymbols(), 6);
    EXPECT_EQ(w_.key().ChartSymbol(5), 17) << "the former entry 7";
    SymbolCell c;
    // Column 5 held entry 5, which went to 3 and then to the former 7. That entry now has index 5
    // and is stored as 6.
    pbGetSymbolArray(0, 5, 0, c);
    EXPECT_EQ(c.part[0], 6);
    EXPECT_EQ(w_.view().iModified, -1);
}

TEST_F(MergeDialogOnWindow, LineModeShowsTheLineEntriesAndAppliesInsideTheArea)
{
    w_.addLines(3);
    w_.view().iSymbolMode = 0;
    w_.view().iLineView = 3;
    CGMGraph& graph = w_.window().GMGraph();
    graph.AddLine(false, test::line(1, 1, 2, 2, 0));
    graph.AddLine(false, test::line(50, 50, 52, 52, 0));
    // The selection belongs to the same slot 0 as the window. It spans five cells each way from
    // the corner, so the line from (1, 1) to (2, 2) lies inside it and the one at 50 lies far
    // outside.
    EditState& edit = EditStates[0];
    edit.iSelX1 = edit.iSelY1 = 0;
    edit.iSelX2 = edit.iSelY2 = 5 * w_.view().iCellWidth;
    MergeSymbols d(w_.window());
    EXPECT_EQ(d.N, 2);
    EXPECT_EQ(d.ListView, 0) << "a line view other than Styles or Color lists as Styles";
    d.AreaOnly = true;
    clickFrom(d, 0), clickTo(d, 1), press(d, "Merge");
    press(d, "OK");
    LineRecord inside, outside;
    pbGetLineArray(0, 0, inside);
    pbGetLineArray(0, 1, outside);
    EXPECT_EQ(inside.keyLine, 1);
    EXPECT_EQ(outside.keyLine, 0);
    EXPECT_EQ(w_.key().NoOfLines(), 2);
}

} // namespace
