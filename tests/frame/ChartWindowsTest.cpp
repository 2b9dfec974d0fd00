/*
 * Opens and closes chart windows in a main frame and checks that three things stay in step: the
 * slot table, the windows themselves and the entries of the Window menu. A new window takes the
 * lowest free slot, its entry is placed by slot number, and closing frees both. Closing a changed
 * chart first asks a question, whose answer is scripted through the fixture's prompt. Saving is
 * reached by pressing the Save tool, so the question test replaces the toolbar's click handler.
 * The slot table and chart views are global, so tests that keep a window open on purpose close it
 * themselves before going on.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "controls/FrameToolBars.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "frame/MainFrame.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"

using namespace gmh;

namespace {

class ChartWindowsTest : public gmh::test::FrameFixture {
protected:
    // The Window menu's entries by id, "-" for a separator standing alone.
    QStringList windowMenu()
    {
        // The position in this list matters to the callers: three arrange commands at 0 to 2, the
        // separator at 3, and the window entries from 4 on.
        QStringList ids;
        for (const auto& e : frame_->toolBars().Tools().Item(QStringLiteral("mnuWindow")).entries())
            ids << (e.isSeparator() ? QStringLiteral("-") : e.id);
        return ids;
    }
};

} // namespace

TEST_F(ChartWindowsTest, TenWindowsTakeTheTenSlotsAndAnEleventhIsRefused)
{
    for (int slot = 0; slot < 10; ++slot) {
        chartwindow::ChartWindow* w = open();
        ASSERT_NE(w, nullptr) << slot;
        EXPECT_EQ(w->iInstance, slot);
        // Slots and entry ids count from 0, titles and captions from 1: slot 0 is window0 and
        // reads 1:untitled.
        EXPECT_EQ(w->parentWidget()->windowTitle(), QStringLiteral("%1:untitled").arg(slot + 1));
        const controls::Tool& entry = frame_->toolBars().Tools().Item(QStringLiteral("window%1").arg(slot));
        EXPECT_EQ(entry.ToolCaption(), QStringLiteral("&%1:untitled").arg(slot + 1));
        EXPECT_EQ(entry.ToolGroup(), QStringLiteral("WindowList"));
    }
    EXPECT_EQ(windowMenu().size(), 3 + 1 + 10);
    EXPECT_EQ(windowMenu()[3], QStringLiteral("-"));
    EXPECT_EQ(windowMenu()[4], QStringLiteral("window0"));
    EXPECT_EQ(windowMenu()[13], QStringLiteral("window9"));

    chartwindow::ChartWindow* before = chartwindow::ActiveChartWindow();
    // Starts at the success value, so the -1 below must come from the refused call.
    int32_t result = 0;
    chartwindow::NewChartWindow(result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(prompt_.lastText(), "No more windows can be opened");
    EXPECT_EQ(chartwindow::ActiveChartWindow(), before);
}

TEST_F(ChartWindowsTest, AWindowWhoseLoadFailsIsReportedAsAFailedStart)
{
    // Without the symbol screen font the window's load stops after it has shown itself.
    QFontDatabase::removeAllApplicationFonts();
    int32_t result = 0;
    chartwindow::NewChartWindow(result);
    // The fonts come back before the first check, because a failing ASSERT would leave the test at
    // once and the tests after it without fonts.
    qt::RegisterSymbolFonts();
    EXPECT_EQ(result, -1);
    // The load reports its own cause first and the general message about the failed start follows,
    // hence at least two.
    ASSERT_GE(prompt_.asked().size(), 2u);
    EXPECT_NE(prompt_.asked()[0].text.find("has not been registered"), std::string::npos);
    EXPECT_EQ(prompt_.lastText(), "There was a problem starting a new chart instance. You should close all open "
                                  "charts and exit the program");
    // The slot stays taken by the window that got as far as it did; closing it frees the slot.
    EXPECT_NE(chartwindow::iInstanceUsed[0], 0);
    // The list is a copy taken before the first close, so removing windows does not disturb the
    // loop.
    for (auto* sub : frame_->mdiArea()->subWindowList())
        sub->close();
    EXPECT_EQ(openWindows(), 0);
    EXPECT_NE(open(), nullptr);
}

TEST_F(ChartWindowsTest, AFreedSlotIsTakenAgainAndItsEntryStandsBehindTheSeparator)
{
    chartwindow::ChartWindow* first = open();
    chartwindow::ChartWindow* second = open();
    open();
    ASSERT_TRUE(first && second);
    second->parentWidget()->close();
    EXPECT_EQ(chartwindow::iInstanceUsed[1], 0);
    EXPECT_FALSE(windowMenu().contains(QStringLiteral("window1")));
    chartwindow::ChartWindow* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->iInstance, 1);
    // With the slots 0, 1 and 2 taken again, the entry returns between its neighbours: three
    // commands, the separator, window0, then window1 at index 5. Added at the end it would stand
    // at 6.
    EXPECT_EQ(windowMenu().indexOf(QStringLiteral("window1")), 5); // position 6
    // One separator, before the first window entry.
    int separators = 0;
    for (const auto& e : frame_->toolBars().Tools().Item(QStringLiteral("mnuWindow")).entries())
        separators += e.separatorBefore ? 1 : 0;
    EXPECT_EQ(separators, 1);
}

TEST_F(ChartWindowsTest, TheSeparatorStaysWhenTheLastWindowClosesAndIsNotAddedTwice)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(open(), nullptr);
    while (chartwindow::ChartWindow* w = chartwindow::ActiveChartWindow()) {
        w->parentWidget()->close();
        // Lets the activation pass on to the next window before it is looked up.
        QCoreApplication::processEvents();
        // Ends the test if the closed window is still active; the loop would otherwise run
        // forever.
        ASSERT_NE(chartwindow::ActiveChartWindow(), w);
    }
    // The three arrange commands are taken from the menu itself, so the test does not depend on
    // their ids.
    const QStringList arrange = windowMenu().mid(0, 3);
    EXPECT_EQ(windowMenu(), arrange + QStringList({QStringLiteral("-")}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(windowMenu(), arrange + QStringList({QStringLiteral("-"), QStringLiteral("window0")}));
    // The menu as shown: the arrange commands, one separator line, the window entry.
    int lines = 0;
    for (const auto& e : frame_->toolBars().Tools().Item(QStringLiteral("mnuWindow")).entries())
        lines += e.separatorBefore ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(ChartWindowsTest, CloseQuestionPaths)
{
    struct Case {
        MsgResult answer;
        bool saveSucceeds;
        bool closes;
    };
    const Case cases[] = {
        {MsgResult::Yes, false, false}, // a failed save keeps the window and its chart
        {MsgResult::Yes, true, true},
        {MsgResult::No, false, true},
        {MsgResult::Cancel, false, false},
    };
    for (const Case& c : cases) {
        chartwindow::ChartWindow* w = open();
        ASSERT_NE(w, nullptr);
        const int slot = w->iInstance;
        // Any value but 0 marks the chart as changed, and that brings up the question on closing.
        w->view().iModified = -1;
        int saves = 0;
        // Takes the place of the handler that would save. It counts presses of Save and reports
        // success just by clearing the change mark, which is what the closing goes by: with the
        // mark still set after Yes, the window stays.
        frame_->toolBars().setClickHandler([&](controls::Tool& t) {
            if (t.ToolID() == QStringLiteral("ToolSave") && t.ToolState() == 1) {
                ++saves;
                if (c.saveSucceeds)
                    ChartViews[static_cast<size_t>(slot)].iModified = 0;
            }
        });
        prompt_.answer(c.answer);
        const bool closed = w->parentWidget()->close();
        EXPECT_EQ(closed, c.closes) << int(c.answer);
        EXPECT_EQ(saves, c.answer == MsgResult::Yes ? 1 : 0);
        EXPECT_EQ(prompt_.lastText(), "Save changes to: untitled");
        // A taken slot holds a value other than 0, so the slot must be free exactly when the
        // window closed.
        EXPECT_EQ(chartwindow::iInstanceUsed[static_cast<size_t>(slot)] != 0, !c.closes);
        if (!c.closes) {
            // Still painting: the close left iClosing alone.
            EXPECT_EQ(w->iClosing, 0);
            // With the mark cleared the window closes without a second question, and the next case
            // starts with the slot free.
            w->view().iModified = 0;
            w->parentWidget()->close();
        }
        // The handler refers to this round's local variables, so it is removed before they go out
        // of scope.
        frame_->toolBars().setClickHandler({});
    }
}

TEST_F(ChartWindowsTest, AnUnchangedChartClosesWithoutAQuestion)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    const size_t asked = prompt_.asked().size();
    EXPECT_TRUE(w->parentWidget()->close());
    // The count is compared with the one before the close, so messages from opening the window
    // would not matter.
    EXPECT_EQ(prompt_.asked().size(), asked);
    EXPECT_EQ(chartwindow::iInstanceUsed[0], 0);
}

TEST_F(ChartWindowsTest, ClosingAWindowThatIsNotActiveRemovesItsOwnEntry)
{
    chartwindow::ChartWindow* first = open();
    chartwindow::ChartWindow* second = open();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(chartwindow::ActiveChartWindow(), second);
    // The second window is the active one, so an entry removed by active window instead of by slot
    // would be the wrong one.
    first->parentWidget()->close();
    EXPECT_FALSE(windowMenu().contains(QStringLiteral("window0")));
    EXPECT_TRUE(windowMenu().contains(QStringLiteral("window1")));
    EXPECT_EQ(chartwindow::iInstanceUsed[0], 0);
    EXPECT_EQ(chartwindow::iInstanceUsed[1], -1);
}
