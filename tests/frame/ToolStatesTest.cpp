/*
 * Checks how the toolbar is kept in step with the active chart window, and which of those updates
 * may run a tool's command. Tests set fields of the view, the edit state, the colour key or the
 * clipboard, call an update function and read the tools back. Commands are watched through
 * probe(), which must be set before the update, and runs(), which lists what was recorded as the
 * tool's name and its new state. The busy flag separates the two kinds of update: a tool pressed
 * while it is raised changes its look without running its command. ClearStates, key sorting and
 * the removal of tools added at run time are covered as well.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "chartwindow/ToolStates.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "support/RestoreOnExit.h"

using namespace gmh;
using gmh::test::FrameFixture;
using gmh::test::RestoreOnExit;

namespace {

using ToolStatesTest = FrameFixture;
using ClearStatesTest = FrameFixture;

TEST_F(ToolStatesTest, EnabledToolsFollowSelectionModeLinesAndClipboard)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    // Cut and Copy follow the selection in both modes, and Fill and Flood follow symbol mode. Edit
    // Line needs line mode and at least one line: upper index 3 in symbol mode leaves it off, 0 in
    // line mode turns it on. Paste is on for a block and off for other text; with no text it keeps
    // its earlier state, which is why that case appears twice.
    const struct {
        bool symbolMode;
        bool selection;
        int32_t lines; // upper index
        ClipboardContent clipboard;
        bool pasteBefore;
        // Cut, Copy, Fill, Flood, EditLine, Paste
        std::array<bool, 6> enabled;
    } cases[] = {
        {true, false, -1, ClipboardContent::Block, false, {false, false, true, true, false, true}},
        {true, true, 3, ClipboardContent::OtherText, true, {true, true, true, true, false, false}},
        {false, false, -1, ClipboardContent::NoText, true, {false, false, false, false, false, true}},
        {false, false, -1, ClipboardContent::NoText, false, {false, false, false, false, false, false}},
        {false, true, 0, ClipboardContent::Block, false, {true, true, false, false, true, true}},
    };
    const char* const ids[] = {"ToolCut", "ToolCopy", "ToolFill", "ToolFlood", "ToolEditLine", "ToolPaste"};
    for (const auto& c : cases) {
        w->view().iSymbolMode = c.symbolMode ? -1 : 0;
        w->edit().iSelBox = c.selection ? -1 : 0;
        w->GMGraph().setiCountLines(c.lines);
        clipboard_.set(c.clipboard);
        tool("ToolPaste").setEnabled(c.pasteBefore);
        chartwindow::UpdateToolStates();
        // The case number in the message is the distance of `c` from the start of the array.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(tool(ids[i]).Enabled(), c.enabled[i]) << ids[i] << " case " << (&c - cases);
    }
    // The count was raised without adding any lines, so it goes back to -1, none, before the
    // window is taken down.
    w->GMGraph().setiCountLines(-1);
}

TEST_F(ToolStatesTest, ViewToolsArePressedUnderTheBusyFlagAndTheSortToolWithout)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    probe("ToolGridStyleCounting");
    probe("ToolLinesBlack");
    probe("ToolLineWidth4");
    probe("ToolSpecialsOff");
    probe("ToolSymbolsBlocks");
    probe("ToolSortByFamily");
    ChartView& v = w->view();
    v.iGridStyle = 2;
    v.iLineView = 3;
    v.iLineWidth = 4;
    v.iSpecialView = 4;
    v.iSymbolView = 3;
    v.iKeySort = 2;
    chartwindow::UpdateToolStates();
    for (const char* id : {"ToolGridStyleCounting", "ToolLinesBlack", "ToolLineWidth4", "ToolSpecialsOff",
                           "ToolSymbolsBlocks", "ToolSortByFamily"})
        EXPECT_EQ(tool(id).ToolState(), 1) << id;
    // These five look pressed, yet no command was recorded for them, because they are set while
    // the busy flag is raised.
    for (const char* id : {"ToolGridStyleCounting", "ToolLinesBlack", "ToolLineWidth4", "ToolSpecialsOff",
                           "ToolSymbolsBlocks"})
        EXPECT_TRUE(runs(id).empty()) << id;
    // The sort tool is pressed outside the busy flag, so its command runs, exactly once.
    EXPECT_EQ(runs("ToolSortByFamily"), std::vector<std::string>{"ToolSortByFamily=1"});
    EXPECT_EQ(controls::iToolBusy, 0);

    // Nothing changed: nothing is written, so no click runs again.
    chartwindow::UpdateToolStates();
    EXPECT_EQ(runs("ToolSortByFamily").size(), 1u);
}

TEST_F(ToolStatesTest, TheStitchToolOfTheDrawingToolIsPressedAndItsCommandRuns)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    probe("ToolFull");
    probe("ToolLines");
    const struct {
        int32_t iTool;
        const char* pressed; // null: nothing new
        // The probe under which the command is recorded. The stitch tools report to the one on
        // ToolFull and the line tools to the one on ToolLines, so value 3 is expected there as
        // "ToolDiagQtr=1".
        const char* key;
    } cases[] = {{3, "ToolDiagQtr", "ToolFull"}, {7, "ToolSticky", "ToolLines"}, {8, nullptr, nullptr},
                 {-1, nullptr, nullptr},         {0, "ToolFull", "ToolFull"}};
    for (const auto& c : cases) {
        // Drops the runs of the case before, so the comparison below sees just this update.
        runs_.clear();
        w->view().iTool = c.iTool;
        chartwindow::UpdateStitchTools();
        if (c.pressed) {
            EXPECT_EQ(tool(c.pressed).ToolState(), 1) << c.iTool;
            EXPECT_EQ(runs(c.key), std::vector<std::string>{std::string(c.pressed) + "=1"}) << c.iTool;
        } else {
            // 8 and -1 lie outside the drawing tools 0 to 7, so no command may run for them.
            EXPECT_TRUE(runs("ToolFull").empty() && runs("ToolLines").empty()) << c.iTool;
        }
    }
}

TEST_F(ToolStatesTest, DropDownsPopUpTheViewMenusAndZoomKeepsSelect)
{
    open();
    QStringList popups;
    QObject::connect(&bars(), &controls::ToolBarControl::popupRequested,
                     [&](const QString& menu, float, float) { popups << menu; });
    {
        // Presses Select without running its command; the scope ends before the drop-downs are
        // tried, so they work with the flag down.
        controls::ToolBusyScope busy;
        tool("ToolSelect").setToolState(1);
    }
    const struct {
        const char* tool;
        const char* menu;
    } cases[] = {{"ToolViewSymbols", "mnuSymbols"}, {"ToolViewGrid", "mnuGridStyle"}, {"ToolViewLines", "mnuLines"},
                 {"ToolZoom", "mnuZoom"},           {"ToolNew", nullptr},             {"ToolLineWidth", nullptr}};
    for (const auto& c : cases) {
        popups.clear();
        bars().userDropDown(QString::fromLatin1(c.tool), 5, 5);
        EXPECT_EQ(popups, c.menu ? QStringList{QString::fromLatin1(c.menu)} : QStringList{}) << c.tool;
    }
    // Still pressed after all the drop-downs, the one for zoom among them.
    EXPECT_EQ(tool("ToolSelect").ToolState(), 1);
}

TEST_F(ToolStatesTest, RemovingRunTimeToolsPassesOverMissingOnesAndKeepsTheBuiltIn)
{
    // The numbers have gaps on purpose: TT03 and TT04 are absent between TT02 and TT05, so a
    // removal that stopped at the first missing tool would leave TT05 and TT99 behind.
    for (const char* id : {"TT02", "TT05", "TT99", "ToolPaste01", "ToolPaste42"}) {
        bars().Tools().Add(QString::fromLatin1(id), 0);
    }
    // Sub-tool positions count from 1, so Count() + 1 appends the entry after the last one.
    tool("ToolPastePattern").SubTools().Add(QStringLiteral("ToolPaste42"), tool("ToolPastePattern").SubTools().Count() + 1);
    // Both library strings are global. These objects put the old values back when the test ends,
    // also after a failed assertion.
    const RestoreOnExit<std::string> libraryFile(sPatternLibraryFile);
    const RestoreOnExit<std::string> libraryName(sPatternLibraryName);
    sPatternLibraryFile = "/tmp/library.gmx";
    sPatternLibraryName = "library";
    chartwindow::RemoveFlossTableTools();
    chartwindow::RemovePatternTools();
    for (const char* gone : {"TT02", "TT05", "TT99", "ToolPaste01", "ToolPaste42"})
        EXPECT_EQ(bars().Tools().Find(QString::fromLatin1(gone)), nullptr) << gone;
    for (const char* kept : {"TT00", "TT01", "ToolPaste00", "ToolPastePattern"})
        EXPECT_NE(bars().Tools().Find(QString::fromLatin1(kept)), nullptr) << kept;
    // The entry in the drop-down must go along with its tool; what remains is the built-in
    // ToolPaste00.
    ASSERT_EQ(tool("ToolPastePattern").entries().size(), 1u);
    EXPECT_EQ(tool("ToolPastePattern").entries()[0].id, QStringLiteral("ToolPaste00"));
    EXPECT_EQ(sPatternLibraryFile, "");
    EXPECT_EQ(sPatternLibraryName, "");
}

TEST_F(ToolStatesTest, ResetAfterKeySortTakesTheFirstSortedEntryOfTheActiveMode)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    CColorKey& key = w->GMGraph().ColorKey();
    ChartView& v = w->view();

    // With an empty key there is no first entry, so the active symbol and the drawing entry become
    // -1 and the strip returns to position 0. The line entry 7 belongs to the other mode and
    // stays.
    key.DeleteColorKey();
    v.iSymbolMode = -1;
    v.iBoxFirst = 4;
    v.iActiveLine = 7;
    chartwindow::ResetAfterKeySort();
    EXPECT_EQ(v.iActiveSymbol, -1);
    EXPECT_EQ(v.iActiveEntry, -1);
    EXPECT_EQ(v.iBoxFirst, 0);
    EXPECT_EQ(v.iActiveLine, 7);

    // Two symbols and two line styles, sorted by long name: entry 1 sorts first in each part.
    for (const char* name : {"Zinc", "Apple"}) {
        ColorKeyColor floss;
        StringToFixedBytes(floss.longName, name);
        floss.red = 10;
        key.SetSymbolFloss(key.AddSymbolKey(KeySymbol{}), floss);
        key.SetLineFloss(key.AddLineKey(KeyLine{}), floss);
    }
    key.SetSortOrder(3);
    // Position 0 must give entry 1, Apple, and not entry 0, Zinc. Without that difference the
    // checks below could not tell a sorted position from an entry number.
    ASSERT_EQ(key.ReverseSortSymbol(0), 1);
    v.iSymbolMode = 0;
    v.iActiveSymbol = 5;
    w->iColorBoxSelectedLine = 3;
    chartwindow::ResetAfterKeySort();
    EXPECT_EQ(v.iActiveLine, 1);
    EXPECT_EQ(v.iActiveEntry, 1);
    // In line mode the symbol entry is left alone, even though 5 lies beyond the two symbols of
    // this key.
    EXPECT_EQ(v.iActiveSymbol, 5);
    EXPECT_EQ(w->iColorBoxSelectedLine, 0);
    // The same reset in symbol mode: now the symbol entry takes the first sorted one, 1, and the
    // line entry 6 is the one left alone.
    v.iSymbolMode = -1;
    v.iActiveLine = 6;
    chartwindow::ResetAfterKeySort();
    EXPECT_EQ(v.iActiveSymbol, 1);
    EXPECT_EQ(v.iActiveEntry, 1);
    EXPECT_EQ(v.iActiveLine, 6);
}

TEST_F(ToolStatesTest, ActivationShowsTheLibraryKindWithoutRunningItsCommandAndUpdatesTheTools)
{
    chartwindow::ChartWindow* first = open();
    chartwindow::ChartWindow* second = open();
    ASSERT_TRUE(first && second);
    probe("ToolUseAsFontLibrary");
    probe("ToolUseAsPatternLibrary");
    ChartHeaders[0].iLibraryKind = 1;
    // Paste is off while a block is on the clipboard, a mismatch that just an update of the tools
    // corrects. Finding Paste enabled after the click shows that activation ran that update.
    tool("ToolPaste").setEnabled(false);
    clipboard_.set(ClipboardContent::Block);
    // The window opened last is the active one, so choosing window0 is a real change of window.
    bars().userClick(QStringLiteral("window0"));
    ASSERT_EQ(activeSlot(), 0);
    EXPECT_EQ(tool("ToolUseAsFontLibrary").ToolState(), 1);
    EXPECT_TRUE(runs("ToolUseAsFontLibrary").empty());
    EXPECT_TRUE(tool("ToolPaste").Enabled());
    bars().userClick(QStringLiteral("window1"));
    // The second window's header was not marked as a font library, so the tool is released again,
    // once more without its command.
    EXPECT_EQ(tool("ToolUseAsFontLibrary").ToolState(), 0);
    EXPECT_TRUE(runs("ToolUseAsFontLibrary").empty());
    EXPECT_TRUE(runs("ToolUseAsPatternLibrary").empty());
}

TEST_F(ClearStatesTest, FalseReleasesSelectThroughItsCommandTrueKeepsIt)
{
    open();
    probe("ToolSelect");
    for (bool keep : {true, false}) {
        {
            controls::ToolBusyScope busy;
            tool("ToolSelect").setToolState(1);
        }
        runs_.clear();
        // With true, Select stays pressed and nothing runs. With false it is released outside the
        // busy flag, so its own command runs and is recorded as "ToolSelect=0".
        chartwindow::ClearStates(keep);
        EXPECT_EQ(tool("ToolSelect").ToolState(), keep ? 1 : 0);
        EXPECT_EQ(runs("ToolSelect"), keep ? std::vector<std::string>{} : std::vector<std::string>{"ToolSelect=0"});
    }
}

TEST_F(ClearStatesTest, WithNoWindowNothingHappensAndNoWindowIsMade)
{
    {
        controls::ToolBusyScope busy;
        tool("ToolSelect").setToolState(1);
    }
    // With a window open, false would release Select. Here it must stay pressed, and asking for
    // the active window must not create one.
    chartwindow::ClearStates(false);
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(tool("ToolSelect").ToolState(), 1);
}

} // namespace
