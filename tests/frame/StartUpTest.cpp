/*
 * Starts the program's frame in a test process and checks what the user would find: floss table
 * tools, opening messages, first chart window, frame size, recent files and window state. The
 * StartUp fixture points the user data folder at a temporary one and then lets FrameFixture build
 * the frame. Tests call the start-up functions directly, then read the toolbar, the shared
 * settings and the messages recorded by prompt_. CommandLineChart repeats the whole load with a
 * file name set beforehand, because the load is what picks that name up. Much of the state is
 * global, so tests that change it reset or restore it themselves.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include "FrameFixture.h"
#include "chartwindow/ToolStates.h"
#include "colorkey/FlossTables.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "engine/Engine.h"
#include "frame/FrameStartup.h"
#include "platform/FixedText.h"
#include "platform/qt/ScreenFonts.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "support/ChartFileFixture.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

// A frame over a user data folder of its own, which the listing fills with the shipped tables
// (DMC, Custom and two more).
class StartUp : public FrameFixture {
protected:
    // The variable has to be set before the base set-up, so that a look-up made while the frame is
    // built already lands in the test's own folder. The last argument, 1, replaces a value
    // inherited from the environment.
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        FrameFixture::SetUp();
    }

    // Keeps the order of the menu entries, so a comparison with a list also checks their order.
    QStringList tableMenu()
    {
        QStringList ids;
        for (const controls::ToolEntry& e : tool("ToolSelectFlossTable").entries())
            ids << e.id;
        return ids;
    }
    // Table names sit in fixed-size byte fields, so the padding is trimmed before comparing with
    // an option string. The index is cast to an unsigned type and must not be negative.
    static std::string tableName(int i) { return Trim(FixedBytesToString(FlossTables.at(static_cast<size_t>(i)).TableName)); }

    TempDir user_;
};

TEST_F(StartUp, FourTablesAddTwoToolsAndTheOptionsTableIsPressedAndRead)
{
    // Messages are counted from here, so one recorded during set-up does not disturb the check at
    // the end.
    const size_t askedBefore = prompt_.asked().size();
    ListFlossTables();
    // This is the index of the last table, so 3 means four tables. It stops the test because
    // tableName(2) needs the third one to exist.
    ASSERT_EQ(iFlossTableLast, 3) << "the build ships four tables";
    const std::string third = tableName(2);
    const struct {
        std::string company;
        const char* pressed;
        int32_t current;
    } cases[] = {
        {third, "TT02", 2},
        {"Custom", "TT01", 1},
        {"DMC", "TT00", 0},
        {"No such table", "TT00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        // The cases share one frame. The tools added by the previous case are removed first, and
        // the built-in TT00 and TT01, which that call keeps, are released by hand, so a pressed
        // tool can only come from this case.
        chartwindow::RemoveFlossTableTools();
        for (const char* id : {"TT00", "TT01"})
            tool(id).setToolState(0);
        settings::sFlossCompany = c.company;
        ASSERT_TRUE(frame::SetUpFlossTables(bars()));
        EXPECT_EQ(tableMenu(), (QStringList{"TT00", "TT01", "TT02", "TT03"}));
        EXPECT_EQ(tool("TT02").ToolCaption().toStdString(), third);
        EXPECT_EQ(tool("TT03").ToolGroup(), QStringLiteral("FlossTable"));
        EXPECT_EQ(tool(c.pressed).ToolState(), 1);
        for (const char* id : {"TT00", "TT01", "TT02", "TT03"}) {
            if (std::string(id) != c.pressed) {
                EXPECT_EQ(tool(id).ToolState(), 0) << id;
            }
        }
        EXPECT_EQ(iFlossTableCur, c.current);
        // The option follows the table really read. For "No such table" the set-up falls back to
        // index 0, and sFlossCompany changes from the unknown name to that of table 0.
        EXPECT_EQ(settings::sFlossCompany, tableName(c.current)) << "the table read names the option";
        EXPECT_EQ(controls::iToolBusy, 0);
    }
    EXPECT_EQ(prompt_.unanswered(), 0);
    EXPECT_EQ(prompt_.asked().size(), askedBefore);
}

TEST_F(StartUp, NoTablesGivesBothMessagesAndNoChartWindow)
{
    const size_t askedBefore = prompt_.asked().size();
    TempDir emptyShipped;
    // The value is copied into a string before setenv runs, since the pointer from getenv may not
    // survive a change to the environment.
    const std::string shipped = std::getenv("GMH_DATA_DIR") ? std::getenv("GMH_DATA_DIR") : "";
    setenv("GMH_DATA_DIR", emptyShipped.path().c_str(), 1);
    // The result is kept and the environment put back before anything is asserted; an ASSERT that
    // returned early would otherwise leave later tests with the empty table folder.
    const bool ranToEnd = frame::MDIForm_Load(*frame_);
    if (shipped.empty())
        unsetenv("GMH_DATA_DIR");
    else
        setenv("GMH_DATA_DIR", shipped.c_str(), 1);

    EXPECT_FALSE(ranToEnd);
    // Stops here unless exactly two messages were added, because the next lines index both of
    // them.
    ASSERT_EQ(prompt_.asked().size(), askedBefore + 2);
    EXPECT_EQ(prompt_.asked()[askedBefore].text, "The GMDMC.CLR file is missing and must be present");
    EXPECT_EQ(prompt_.asked()[askedBefore + 1].text, "No floss tables are available");
    EXPECT_EQ(openWindows(), 0);
}

TEST_F(StartUp, TheLoadOpensTheFirstWindowAndListsTheScreenFonts)
{
    // The font list is global and may be filled by an earlier load; clearing it makes a non-empty
    // list proof that this load filled it.
    qt::sScreenFonts.clear();
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    EXPECT_EQ(activeSlot(), 0);
    EXPECT_FALSE(qt::sScreenFonts.empty());
    EXPECT_EQ(prompt_.unanswered(), 0);
}

TEST_F(StartUp, TheFrameTakesFourFifthsOfTheScreenCentred)
{
    // Four fifths of 12000 by 9000 is 9600 by 7200; half of what remains, 1200 and 900, becomes
    // the left and top margin.
    EXPECT_EQ(frame::StartupFrameGeometry(QRect(0, 0, 12000, 9000)), QRect(1200, 900, 9600, 7200));
    // A screen that does not start at 0, 0 shifts the result: 10 + (1000 - 800) / 2 = 110 and 20 +
    // (800 - 640) / 2 = 100.
    EXPECT_EQ(frame::StartupFrameGeometry(QRect(10, 20, 1000, 800)), QRect(110, 100, 800, 640));
}

TEST_F(StartUp, TheRecentFilesShowInTheFileMenuAndUnusedEntriesStayHidden)
{
    settings::ClearRecentFiles();
    settings::BuildRecentFilesMenu();
    for (const char* id : {"ToolLast1", "ToolLast2", "ToolLast3", "ToolLast4", "ToolLast5"})
        EXPECT_FALSE(tool(id).Visible()) << id;
    // The file added last takes the first place, so this one ends up second. Its caption keeps the
    // root and the file name and drops the folders between; the ampersand makes the digit the
    // menu's shortcut key.
    settings::UpdateRecentFiles("/home/someone/charts/a rose in bloom.gmx");
    settings::UpdateRecentFiles("/b.gmx");
    EXPECT_TRUE(tool("ToolLast1").Visible());
    EXPECT_EQ(tool("ToolLast1").ToolCaption(), QStringLiteral("&1:/b.gmx"));
    EXPECT_EQ(tool("ToolLast2").ToolCaption(), QStringLiteral("&2:/a rose in bloom.gmx"));
    EXPECT_FALSE(tool("ToolLast3").Visible());
    settings::ClearRecentFiles();
}

TEST_F(StartUp, TheOptionsWindowStateReachesTheFrame)
{
    const struct {
        int32_t state;
        Qt::WindowState flag;
    } cases[] = {{2, Qt::WindowMaximized}, {1, Qt::WindowMinimized}, {0, Qt::WindowNoState}};
    for (const auto& c : cases) {
        settings::FrameWindowState* state = Installed<settings::FrameWindowState>::get();
        ASSERT_NE(state, nullptr);
        state->setWindowState(c.state);
        EXPECT_EQ(state->windowState(), c.state);
        // Qt::WindowNoState is zero, not a bit that can be set among others, so for state 0 the
        // test relies on the value read back.
        if (c.flag != Qt::WindowNoState) {
            EXPECT_TRUE(frame_->windowState().testFlag(c.flag));
        }
    }
}

// The chart named on the command line opens in the first window; a name that is no chart file,
// or a chart file that is not there, leaves that window untitled with a word.
struct CommandLineCase {
    const char* argument;
    // Compared with the beginning of the last message, so the text may go on after it.
    const char* message; // nullptr: none
    const char* chartName;
};

class CommandLineChart : public StartUp, public ::testing::WithParamInterface<CommandLineCase> {
protected:
    // Takes out a name that is still waiting, so a case that stopped before the load cannot pass
    // its chart on to the next test.
    void TearDown() override
    {
        chartwindow::TakeCommandLineChart();
        StartUp::TearDown();
    }
};

TEST_P(CommandLineChart, OpensInTheFirstWindowOrSaysWhy)
{
    const CommandLineCase& c = GetParam();
    TempDir dir;
    FxChart chart;
    chart.name = "Daisy";
    chart.symbols = {FxSymbol{}};
    chart.cells = {FxCell{2, 3, 1, 1}};
    const std::vector<uint8_t> bytes = BuildChartFile(5050, chart);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the load reads it. Binary mode keeps the bytes as built.
    std::ofstream(dir / "Daisy.GMX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "notes.txt") << "not a chart";

    chartwindow::SetCommandLineChart((dir / c.argument).string());
    const size_t askedBefore = prompt_.asked().size();
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    ASSERT_EQ(activeSlot(), 0);
    EXPECT_EQ(openWindows(), 1);
    if (c.message) {
        ASSERT_GT(prompt_.asked().size(), askedBefore);
        EXPECT_EQ(prompt_.lastText().rfind(c.message, 0), 0u) << prompt_.lastText();
    }
    EXPECT_EQ(Trim(FixedBytesToString(ChartHeaders[0].sChartName)), c.chartName);
    SymbolCell cell;
    // Reads the place where the chart file put its one stitch, column and row 2, 3 of slot 0.
    // Shape 1 there shows that the cells were loaded and not just the name; an untitled chart
    // gives 0.
    pbGetSymbolArray(0, 2, 3, cell);
    EXPECT_EQ(cell.shape, std::string(c.chartName) == "Daisy" ? 1 : 0);
    // The one word said, answered with its OK; nothing else is asked.
    EXPECT_EQ(prompt_.unanswered(), c.message ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineChart,
    ::testing::Values(CommandLineCase{"Daisy.GMX", nullptr, "Daisy"},
                      CommandLineCase{"notes.txt", "File chosen is not a Gridmoor Home file", "untitled"},
                      CommandLineCase{"Missing.gmx", "", "untitled"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) {
        // Names go by position, so they must be kept in step with the order of the values above.
        // GoogleTest accepts only letters, digits and underscores here, which rules out using the
        // file names.
        return std::string(info.index == 0 ? "AChartFile" : info.index == 1 ? "NotAChartName" : "AMissingFile");
    });

} // namespace
} // namespace gmh::test
