/*
 * Closes the main frame and checks what remains on disk and on screen after a plain exit, after an
 * exit cancelled at a question, and in a run begun with Shift held. Each fixture points an XDG
 * variable at a temporary folder before the base set-up runs, so that paths looked up through it
 * fall there. ShiftRunShutDown builds on ShutDown and therefore redirects both the data and the
 * configuration folder.
 */
#include <QCloseEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameFixture.h"
#include "controls/LayoutStartup.h"
#include "document/ChartObject.h"
#include "frame/FrameStartup.h"
#include "platform/Paths.h"
#include "platform/ShiftKey.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

class ShutDown : public FrameFixture {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        FrameFixture::SetUp();
    }
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }

    TempDir user_;
};

TEST_F(ShutDown, OnlySnapshotNamesAreDeletedAndTheLayoutHoldsNoRunTimeTool)
{
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    ASSERT_NE(bars().Tools().Find(QStringLiteral("TT02")), nullptr);
    const fs::path folder = CGMGraph::SnapshotFolder();
    // Letter case does not matter, but the length does: SNAP00A and SNAP00AA have three and four
    // characters after SNAP and go, while SNAP0A has two and stays.
    const char* removed[] = {"SNAP00A.000", "SNAP00AA.REG", "snap07b.123"};
    const char* kept[] = {"snapshot notes.txt", "Snapdragon.gmx", "SNAP0A.000"};
    for (const char* name : removed)
        touch(folder / name);
    for (const char* name : kept)
        touch(folder / name);

    EXPECT_TRUE(frame_->close());
    for (const char* name : removed)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(openWindows(), 0);

    std::stringstream layout;
    layout << std::ifstream(controls::layoutFilePath()).rdbuf();
    // The space ending each id closes the name, so a longer id that begins the same way cannot
    // match.
    for (const char* id : {"tool TT00 ", "tool TT01 ", "tool ToolPaste00 "})
        EXPECT_NE(layout.str().find(id), std::string::npos) << id;
    for (const char* id : {"tool TT02 ", "tool TT03 "})
        EXPECT_EQ(layout.str().find(id), std::string::npos) << id;
    EXPECT_EQ(prompt_.unanswered(), 0);
}

TEST_F(ShutDown, ACancelledQuestionKeepsEveryWindowOpen)
{
    chartwindow::ChartWindow* first = open();
    ASSERT_NE(first, nullptr);
    chartwindow::ChartWindow* second = open();
    ASSERT_NE(second, nullptr);
    first->view().iModified = -1;
    second->view().iModified = -1;
    // The answers are used in order. The window that got No must also stay open with iClosing at
    // 0, because the Cancel that follows calls off the whole exit.
    prompt_.answer(MsgResult::No).answer(MsgResult::Cancel);

    EXPECT_FALSE(frame_->close());
    EXPECT_EQ(openWindows(), 2);
    EXPECT_EQ(first->iClosing, 0);
    EXPECT_EQ(second->iClosing, 0);
    EXPECT_EQ(prompt_.asked().size(), 2u);
    first->view().iModified = 0;
    second->view().iModified = 0;
}

// A run started with Shift held: the options file of an earlier run is left exactly as it was,
// the chart window's own keys included, however the windows and the frame end.
class ShiftRunShutDown : public ShutDown {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        std::ofstream(paths::optionsFile()) << kOptions;
        ShutDown::SetUp();
    }
    void TearDown() override
    {
        // The base tear-down goes first, while the configuration folder is still the temporary
        // one, so nothing it does can reach the user's own options.
        ShutDown::TearDown();
        setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    }
    static std::string optionsText()
    {
        std::stringstream text;
        text << std::ifstream(paths::optionsFile()).rdbuf();
        return text.str();
    }

    static constexpr const char* kOptions = "[GMHome]\r\nFabric Color=255\r\nPrint Line Width=300\r\n";
    // Must stay above held_, which takes it in its constructor. As members, both exist before
    // SetUp, so Shift already counts as held when the frame is set up.
    FixedShiftKey shift_{true};
    ShiftKeyScope held_{shift_};
    TempDir config_;
    std::string oldConfig_;
};

TEST_F(ShiftRunShutDown, NeitherAClosedWindowNorTheExitWritesTheOptions)
{
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    chartwindow::ChartWindow* second = open();
    ASSERT_NE(second, nullptr);
    // Differs from the 255 in kOptions, so saving this window's colour would change the text
    // compared below.
    second->view().lFabricColor = 0x00FF00;
    second->parentWidget()->close();
    EXPECT_EQ(optionsText(), kOptions);

    EXPECT_TRUE(frame_->close());
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(optionsText(), kOptions);
}

} // namespace
} // namespace gmh::test
