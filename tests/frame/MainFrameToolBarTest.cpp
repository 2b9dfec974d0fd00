#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <fstream>

#include "controls/LayoutStartup.h"
#include "frame/MainFrame.h"
#include "platform/ShiftKey.h"
#include "support/QtPrint.h"

namespace {

TEST(MainFrameToolBar, DamagedLayoutGivesTheBuiltInMenusAndExitSavesTheLayout)
{
    const auto file = gmh::controls::layoutFilePath();
    std::ofstream(file) << "GMHomeToolbarLayout 1\nmenubar\n";
    {
        gmh::frame::MainFrame frame;
        EXPECT_EQ(frame.menuBar()->actions().size(), 9);
        EXPECT_FALSE(frame.findChildren<QToolBar*>().isEmpty());
        frame.toolBars().Tools().Item("ToolLast1").setToolCaption("&1 rose.gmx");
        frame.close();
    }
    {
        gmh::frame::MainFrame next;
        EXPECT_EQ(next.toolBars().Tools().Item("ToolLast1").ToolCaption(), "&1 rose.gmx");
    }
    gmh::FixedShiftKey shift(true);
    gmh::ShiftKeyScope held(shift);
    gmh::frame::MainFrame withShift;
    EXPECT_EQ(withShift.toolBars().Tools().Item("ToolLast1").ToolCaption(), "Last Accessed &1");
}

} // namespace
