// Library chart commands: the marks, the glyph defaults a font library gets (and the settings
// it keeps), and the message about a blackboard too small for 19 by 5 glyphs.
#include <gtest/gtest.h>

#include "document/ChartHeader.h"
#include "document/ViewRecords.h"
#include "frame/LibraryCharts.h"
#include "platform/Prompt.h"

namespace gmh::test {
namespace {

// The slot is passed to the commands and also indexes ChartHeaders and ChartViews, so a command
// and its expectations look at the same chart.
constexpr int32_t kSlot = 3;

// Works on the shared records of one slot without opening a window. SetUp and TearDown both reset
// them, because ChartHeaders and ChartViews outlive a test and would carry marks and glyph
// settings into the next one.
class LibraryChartsTest : public ::testing::Test {
protected:
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};

    ChartHeader& header() { return ChartHeaders[kSlot]; }
    ChartView& view() { return ChartViews[kSlot]; }

    void SetUp() override
    {
        header() = ChartHeader{};
        // A fresh chart's glyph settings are unset.
        for (int32_t* f : {&header().iGlyphWidth, &header().iGlyphHeight, &header().iLibraryParam,
                           &header().iLineSpacing, &header().iCharSpacing, &header().iFirstChar, &header().iLastChar})
            *f = -1;
        view() = ChartView{};
        view().iBlackboardWidth = view().iBlackboardHeight = 200;
    }
    void TearDown() override
    {
        header() = ChartHeader{};
        view() = ChartView{};
    }
    int32_t check()
    {
        // 7 is neither answer (0 fits, -1 too small), so a check that leaves its argument
        // unwritten fails either expectation.
        int32_t tooSmall = 7;
        frame::CheckLibrarySize(kSlot, tooSmall);
        return tooSmall;
    }
};

TEST_F(LibraryChartsTest, AFontLibraryGetsTheGlyphDefaultsAndFitsANewChart)
{
    frame::UseAsFontLibrary(kSlot);
    const ChartHeader& h = header();
    EXPECT_EQ(h.iLibraryKind, 1);
    EXPECT_EQ(h.iGlyphWidth, 6);
    EXPECT_EQ(h.iGlyphHeight, 8);
    EXPECT_EQ(h.iLibraryParam, 3);
    EXPECT_EQ(h.iLineSpacing, 1);
    EXPECT_EQ(h.iCharSpacing, 1);
    EXPECT_EQ(h.iFirstChar, 32);
    EXPECT_EQ(h.iLastChar, 126);
    EXPECT_EQ(view().iModified, -1);
    // 19 glyphs of width 6 make 114 columns and 5 of height 8 make 40 rows; the fixture's 200 by
    // 200 board holds that.
    EXPECT_EQ(check(), 0); // 114 by 40 cells needed
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(LibraryChartsTest, ATooSmallBlackboardIsToldWhatItLacks)
{
    // Each message is the need less the board: 114 - 100 = 14 columns and 40 - 30 = 10 rows. The
    // fourth case is an exact fit, which must pass. In the last, 19 × 10 = 190 columns are needed
    // and 190 - 150 = 40 are missing.
    struct Case {
        int32_t width, height, glyphWidth;
        const char* secondLine; // nullptr: large enough
    } cases[] = {
        {100, 30, -1, "It needs 14 more columns and 10 more rows."},
        {120, 30, -1, "It needs 10 more rows."},
        {100, 40, -1, "It needs 14 more columns."},
        {114, 40, -1, nullptr},
        {150, 40, 10, "It needs 40 more columns."}, // a glyph width kept from before: 190 columns
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so each case calls it again; otherwise glyph
        // settings filled in by one case would count as kept ones in the next.
        SetUp();
        view().iBlackboardWidth = c.width;
        view().iBlackboardHeight = c.height;
        header().iGlyphWidth = c.glyphWidth;
        if (c.glyphWidth > 0)
            header().iGlyphHeight = 8;
        frame::UseAsFontLibrary(kSlot);
        // SetUp does not empty the prompt, so silence is shown by an unchanged count and not by an
        // empty list.
        const size_t asked = prompt.asked().size();
        if (!c.secondLine) {
            EXPECT_EQ(check(), 0) << c.width;
            EXPECT_EQ(prompt.asked().size(), asked);
            continue;
        }
        EXPECT_EQ(check(), -1) << c.width;
        EXPECT_EQ(prompt.lastText(), std::string("The blackboard is not large enough to make a library.\r") + c.secondLine);
        EXPECT_EQ(prompt.asked().back().title, "");
        EXPECT_EQ(header().iGlyphWidth, c.glyphWidth > 0 ? c.glyphWidth : 6);
    }
}

TEST_F(LibraryChartsTest, APatternLibraryIsMarkedAndKeepsItsGlyphSettings)
{
    header().iGlyphWidth = 9;
    frame::UseAsPatternLibrary(kSlot);
    EXPECT_EQ(header().iLibraryKind, 2);
    EXPECT_EQ(header().iGlyphWidth, 9);
    EXPECT_EQ(view().iModified, -1);
}

} // namespace
} // namespace gmh::test
