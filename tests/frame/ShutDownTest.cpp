#include <QCloseEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameFixture.h"
#include "controls/LayoutStartup.h"
#include "document/ChartObject.h"
#include "frame/FrameStartup.h"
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
    prompt_.answer(MsgResult::No).answer(MsgResult::Cancel);

    EXPECT_FALSE(frame_->close());
    EXPECT_EQ(openWindows(), 2);
    EXPECT_EQ(first->iClosing, 0);
    EXPECT_EQ(second->iClosing, 0);
    EXPECT_EQ(prompt_.asked().size(), 2u);
    first->view().iModified = 0;
    second->view().iModified = 0;
}

} // namespace
} // namespace gmh::test
