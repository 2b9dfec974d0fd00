/*
 * Builds whole main frames over a toolbar layout file and checks which layout each one shows. A
 * readable file is used, a damaged one gives way to the built-in layout, and an outdated one is
 * moved to a backup with a message. The file is the link between the frames: one frame saves it on
 * its way out and the next reads it while being constructed, so the order of the blocks matters.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <fstream>

#include "controls/LayoutStartup.h"
#include "frame/MainFrame.h"
#include "platform/ShiftKey.h"
#include "platform/Prompt.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

namespace {

TEST(MainFrameToolBar, DamagedLayoutGivesTheBuiltInMenusAndExitSavesTheLayout)
{
    const auto file = gmh::controls::layoutFilePath();
    std::ofstream(file) << "GMHomeToolbarLayout 1\nmenubar\n";
    {
        gmh::frame::MainFrame frame;
        EXPECT_EQ(frame.menuBar()->actions().size(), 9);
        EXPECT_FALSE(frame.findChildren<QToolBar*>().isEmpty());
        // A changed caption serves as the marker: the next frame can show it only by reading the
        // file this one saved.
        frame.toolBars().Tools().Item("ToolLast1").setToolCaption("&1 rose.gmx");
        frame.close();
    }
    {
        gmh::frame::MainFrame next;
        EXPECT_EQ(next.toolBars().Tools().Item("ToolLast1").ToolCaption(), "&1 rose.gmx");
    }
    // Shift must read as held before the frame is constructed. The saved file still has the
    // rose.gmx caption, so the built-in caption shows that the file was passed over.
    gmh::FixedShiftKey shift(true);
    gmh::ShiftKeyScope held(shift);
    gmh::frame::MainFrame withShift;
    EXPECT_EQ(withShift.toolBars().Tools().Item("ToolLast1").ToolCaption(), "Last Accessed &1");
}

// A layout saved by a release whose View menu had no "Status Line Segments": it is set aside
// with a word to the user, and the built-in layout brings every status tool, pressed as the
// segments start shown.
TEST(MainFrameToolBar, ALayoutSavedWithoutTheStatusSegmentsMenuIsSetAside)
{
    gmh::test::TempDir user;
    const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    // Moves the layout path into the temporary directory, so it has to come before the first
    // layoutFilePath() call.
    setenv("XDG_DATA_HOME", user.path().c_str(), 1);
    gmh::ScriptedPrompt prompt;
    gmh::PromptScope scope(prompt);
    {
        gmh::controls::ToolBarControl older;
        for (const char* id : {"ToolStatusOptions", "ToolStatusDrawingColor", "ToolStatusGraphSize",
                               "ToolStatusCursorLocation", "ToolStatusFabricColor", "ToolStatusBlackboardLocation",
                               "ToolStatusIdentifyColor"})
            older.Tools().Remove(id);
        older.SaveLayout(gmh::controls::layoutFilePath());
    }
    {
        gmh::frame::MainFrame frame;
        const auto& tools = frame.toolBars().Tools();
        ASSERT_NE(tools.Find("ToolStatusOptions"), nullptr);
        EXPECT_EQ(tools.Item("ToolStatusGraphSize").ToolState(), 1);
        EXPECT_EQ(tools.Item("ToolStatusIdentifyColor").ToolState(), 0);
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_NE(prompt.lastText().find("lacks tools of this release"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(user.path() / "GMHome" / "GMHome5.Atb.bak"));
    }
    setenv("XDG_DATA_HOME", oldData.c_str(), 1);
}

} // namespace
