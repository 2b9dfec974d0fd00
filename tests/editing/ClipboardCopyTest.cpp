// Copy of a selection to the clipboard: the text, which lines and knots belong to the block,
// a selection past the chart, and a clipboard that refuses.
#include <gtest/gtest.h>

#include "editing/ClipboardCopy.h"
#include "editing/ClipboardTestSupport.h"
#include "editing/GridTestSupport.h"
#include "settings/Options.h"
#include "support/FakeClipboard.h"

namespace gmh::test {
namespace {

class ClipboardCopyTest : public GridTest {
protected:
    FakeClipboard clipboard;
    void TearDown() override
    {
        // The copy reads this global to choose its lines, so a test that sets it must not pass it
        // on to the next one.
        settings::iOneEndIn = 0;
        GridTest::TearDown();
    }
};

TEST_F(ClipboardCopyTest, WritesTheTwoCellBlockPaddedToItsFullLength)
{
    load({"1."});
    KeySymbol symbol;
    symbol.glyph = 110;
    graph->ColorKey().AddSymbolKey(symbol);
    select(0, 0, 1, 0);
    ASSERT_TRUE(CopyBlockToClipboard(*graph, view(), edit));
    const std::string text = clipboard.text().value();
    // The content comes first and equals the text built by hand; the checks below show that what
    // remains up to the full length is blanks.
    EXPECT_EQ(text.substr(0, 60), GoldenTwoCellBlock());
    EXPECT_EQ(text.size(), 17u + 1 + 1 + 30 + 196 + 1 + 2 + 1);
    EXPECT_EQ(text.find_first_not_of(' ', 60), std::string::npos);
    // A successful copy also records the size of the block for a later paste.
    EXPECT_EQ(PasteWidth, 2);
    EXPECT_EQ(PasteHeight, 1);
    EXPECT_EQ(CountCopyBlock(*graph, view(), edit), (CopyCounts{.full = 1, .empty = 1}));
}

TEST_F(ClipboardCopyTest, WritesEveryCellColumnByColumnAndAnEmptyKeyAsTwoOnes)
{
    load({"123.", "LRT.", "...."});
    select(0, 0, 2, 1);
    const std::string text = CopyBlockText(*graph, view(), edit);
    EXPECT_EQ(text.substr(0, 17), "GMHOME5.0" "0003" "0002");
    // Key counts are stored plus one, so no line styles and no symbols give two characters of
    // value 1.
    EXPECT_EQ(text.substr(17, 2), "\x01\x01");
    // Parts name entries the empty key lacks: the copy writes them as the chart holds them.
    EXPECT_EQ(text.substr(49, 15), "1\x01" "5\x01\x02" "1\x02" "5\x02\x01" "1\x03" "6\x01\x02");
}

TEST_F(ClipboardCopyTest, CutsASelectionPastTheChartDownToTheChart)
{
    load({"12", "34"});
    // The reader refuses a cell whose part names an entry missing from the key, so the key must
    // reach symbol 4.
    addKeyEntries(4);
    // Columns -3 to 5 are cut to 0 and 1, and rows 1 to 7 to row 1, which leaves the cells 3 and
    // 4.
    select(-3, 1, 5, 7);
    const BlockReading r = ReadClipboardBlock(CopyBlockText(*graph, view(), edit));
    ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
    EXPECT_EQ(r.block.width, 2);
    EXPECT_EQ(r.block.height, 1);
    EXPECT_EQ(r.block.cells.size(), 2u);
}

// The line is given in chart coordinates; the flag is the setting for lines with one end outside,
// and the last field says whether the block should hold the line.
struct LineCase {
    const char* name;
    LineRecord line;
    bool oneEndIn;
    bool taken;
};

class ClipboardCopyLines : public ClipboardCopyTest, public ::testing::WithParamInterface<LineCase> {};

LineRecord anchored(int32_t c1, int32_t r1, uint8_t a1, int32_t c2, int32_t r2, uint8_t a2)
{
    LineRecord l = line(c1, r1, c2, r2);
    l.start.anchor = a1;
    l.end.anchor = a2;
    return l;
}

// The block is columns 2 to 4 and rows 1 to 2: its border grid lines are columns 2 and 5, rows 1 and 3.
TEST_P(ClipboardCopyLines, TakesTheLinesOfTheBlock)
{
    const LineCase& c = GetParam();
    load({"........", "........", "........", "........", "........"});
    // One line entry is needed because the reader rejects a line whose style is not in the block's
    // key.
    addKeyEntries(1, 1);
    graph->AddLine(false, c.line);
    settings::iOneEndIn = c.oneEndIn ? -1 : 0;
    select(2, 1, 4, 2);
    const BlockReading r = ReadClipboardBlock(CopyBlockText(*graph, view(), edit));
    ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
    ASSERT_EQ(r.block.lines.size(), c.taken ? 1u : 0u);
    if (c.taken) {
        // The block stores positions relative to its top left cell, here (2,1), so a column of 5
        // becomes 3 and a column of 0 becomes -2.
        EXPECT_EQ(r.block.lines[0].start.column, c.line.start.column - 2);
        EXPECT_EQ(r.block.lines[0].end.row, c.line.end.row - 1);
    }
}

// An anchor can carry an end over the border even when its grid point lies on it. On the right
// border, (5,2,1) is half a cell outside, while (5,2,2) only moves down along the border and still
// belongs. On the bottom border it is the other way round: (3,3,1) belongs and (3,3,2) does not.
// With the one-end setting on, either end may be the inside one, as the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClipboardCopyLines,
    ::testing::Values(LineCase{"CornerToCorner", anchored(2, 1, 0, 5, 3, 0), false, true},
                      LineCase{"RightBorderHalfRight", anchored(2, 1, 0, 5, 2, 1), false, false},
                      LineCase{"RightBorderHalfDown", anchored(2, 1, 0, 5, 2, 2), false, true},
                      LineCase{"BottomBorderHalfRight", anchored(2, 1, 0, 3, 3, 1), false, true},
                      LineCase{"BottomBorderHalfDown", anchored(2, 1, 0, 3, 3, 2), false, false},
                      LineCase{"QuarterJustPastTheRightBorder", anchored(2, 1, 0, 5, 2, 4), false, false},
                      LineCase{"QuarterInsideTheLastColumn", anchored(2, 1, 0, 4, 2, 12), false, true},
                      LineCase{"TwoColumnsLeftBothEnds", anchored(3, 1, 0, 0, 1, 0), false, false},
                      LineCase{"TwoColumnsLeftOneEnd", anchored(3, 1, 0, 0, 1, 0), true, true},
                      LineCase{"EndInsideOneEnd", anchored(7, 4, 0, 3, 2, 3), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardCopyTest, WritesAnOutsideEndAsMinusThreeDigits)
{
    load({"........", "........", "........"});
    addKeyEntries(1, 1);
    graph->AddLine(false, anchored(3, 1, 0, 0, 1, 0));
    settings::iOneEndIn = -1;
    select(2, 1, 4, 2);
    // Seen from block column 2, the start at column 3 is 0001 and the end at column 0 is -002; row
    // 1 is the block's first row and becomes 0000.
    EXPECT_NE(CopyBlockText(*graph, view(), edit).find("00010000" "00" "-002" "0000" "00" "00"), std::string::npos);
}

TEST_F(ClipboardCopyTest, TakesKnotsOnTheBlockBorderAndNotBeyond)
{
    load({"......", "......", "......", "......"});
    addKeyEntries(2);
    // The block covers columns 1 to 3 and rows 1 to 2, so its last grid lines are column 4 and row
    // 3. The next two knots have their grid point on those lines too, but their anchors move them
    // half a cell beyond.
    graph->AddSpecial(false, knot(4, 3, 1));    // bottom-right grid point: taken
    graph->AddSpecial(false, knot(4, 2, 2, 1)); // middle of a top edge past the right border
    graph->AddSpecial(false, knot(2, 3, 1, 2)); // middle of a left edge below the bottom border
    graph->AddSpecial(false, knot(1, 1, 0));    // without a symbol: taken as such
    select(1, 1, 3, 2);
    const BlockReading r = ReadClipboardBlock(CopyBlockText(*graph, view(), edit));
    ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
    ASSERT_EQ(r.block.specials.size(), 2u);
    EXPECT_EQ(r.block.specials[0], knot(3, 2, 1));
    // A knot without a symbol is written as character 255 and must come back as symbol 0.
    EXPECT_EQ(r.block.specials[1], knot(0, 0, 0));
}

TEST_F(ClipboardCopyTest, AFailedCopyLeavesTheClipboardAndSaysSo)
{
    load({"1."});
    addKeyEntries(1);
    clipboard.setText("earlier");
    clipboard.refuse = true;
    // A value that the two-cell selection would not produce, so a width recorded despite the
    // failure would show as 2.
    PasteWidth = 7;
    select(0, 0, 1, 0);
    EXPECT_FALSE(CopyBlockToClipboard(*graph, view(), edit));
    EXPECT_EQ(clipboard.text(), "earlier");
    EXPECT_EQ(prompt.lastText(), "Could not complete clipboard copy521");
    EXPECT_EQ(prompt.asked().back().title, "Clipboard");
    EXPECT_EQ(PasteWidth, 7);
}

} // namespace
} // namespace gmh::test
