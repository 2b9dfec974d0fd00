/*
 * Checks recovery of charts from snapshot files, from judging bare file names up to a new chart
 * window appearing. The first two tests feed name lists to the functions that find complete sets
 * and another run's marker. The others put files into a temporary data folder and then either
 * press OK on a recovery dialog they built themselves or run the program's load step, which may
 * ask and show that dialog modally. Answers and dialog steps have to be queued before the load
 * step, because it does not return until the prompt and the dialog are done.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "document/ChartObject.h"
#include "frame/FrameStartup.h"
#include "frame/RecoverSnapshot.h"
#include "frame/SnapshotFiles.h"
#include "document/Snapshots.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

using Names = std::set<std::string>;
using Sets = std::vector<std::string>;

// A set is named by its A file, so `sets` holds one entry for four files that share a number and
// an extension.
struct SetsCase {
    Names names;
    Sets sets;
};

TEST(RecoverSnapshotSets, OnlyCompleteSetsAreListed)
{
    // A set needs its A, B, C and D files: without SNAP00C.000 the other three count for nothing.
    // Sets with different numbers and extensions stand side by side, and a .REG marker neither
    // adds a set nor spoils one.
    const SetsCase cases[] = {
        {{"SNAP00A.000", "SNAP00B.000", "SNAP00C.000", "SNAP00D.000"}, {"SNAP00A.000"}},
        {{"SNAP00A.000", "SNAP00B.000", "SNAP00D.000"}, {}},
        {{"SNAP00AA.REG", "SNAP00A.001", "SNAP00B.001", "SNAP00C.001", "SNAP00D.001"}, {"SNAP00A.001"}},
        {{"SNAP00A.000", "SNAP00B.000", "SNAP00C.000", "SNAP00D.000", "SNAP03A.007", "SNAP03B.007", "SNAP03C.007",
          "SNAP03D.007"},
         {"SNAP00A.000", "SNAP03A.007"}},
        {{"SNAP00AA.REG", "SNAP01AA.REG"}, {}},
    };
    for (const SetsCase& c : cases)
        EXPECT_EQ(frame::CompleteSnapshotSets(c.names), c.sets) << "first name " << (c.names.empty() ? "" : *c.names.begin());
}

struct MarkerCase {
    Names names;
    bool other;
};

TEST(AbnormalEndMarkers, OnlyAnotherRunsMarkerCounts)
{
    // The run's own marker is SNAP01AA.REG, matched without regard to case, so snap01aa.reg is
    // still its own while snap07aa.reg belongs to another run. Snapshot data such as SNAP00A.000
    // is no marker, and an empty folder holds none.
    const MarkerCase cases[] = {
        {{"SNAP01AA.REG"}, false},
        {{"snap01aa.reg"}, false},
        {{"SNAP01AA.REG", "SNAP00AA.REG"}, true},
        {{"snap07aa.reg"}, true},
        {{"SNAP00A.000", "SNAP01AA.REG"}, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(frame::HoldsOtherMarker(cases[i].names, "SNAP01AA.REG"), cases[i].other) << "case " << i;
}

// A frame over a snapshot folder of its own.
class RecoverSnapshot : public FrameFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that whatever it starts already finds the temporary
        // folder; the 1 replaces a value inherited from the environment.
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        FrameFixture::SetUp();
    }
    static void touch(const fs::path& file, const std::string& text = "x") { std::ofstream(file) << text; }

    // Runs `step` on the recovery dialog once it is shown modal.
    static void whenShown(std::function<void(frame::RecoverSnapshot&)> step)
    {
        // The zero timer fires once an event loop runs, which is inside the modal dialog. `step`
        // is copied because this function has returned by then. If no recovery dialog is visible
        // nothing runs and nothing fails, so a caller must record for itself that its step was
        // reached.
        QTimer::singleShot(0, [step] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<frame::RecoverSnapshot*>(w); d && d->isVisible())
                    step(*d);
        });
    }

    TempDir user_;
};

TEST_F(RecoverSnapshot, TheDialogHasItsTextsAndListsTheSetWithItsTime)
{
    const fs::path folder = CGMGraph::SnapshotFolder();
    for (const char* name : {"SNAP00A.000", "SNAP00B.000", "SNAP00C.000", "SNAP00D.000", "SNAP00AA.REG"})
        touch(folder / name);
    frame::RecoverSnapshot dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Recover From Snapshot"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("OK"))->text(), QStringLiteral("Recover"));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("Description2"))->text().startsWith("Several sets"));
    ASSERT_EQ(dialog.list()->count(), 1);
    EXPECT_TRUE(dialog.list()->item(0)->text().startsWith(QStringLiteral("SNAP00A.000 ")));
    // The name and its space take 12 characters, so a length above 14 means that at least three
    // more follow, the time.
    EXPECT_GT(dialog.list()->item(0)->text().size(), 14);
}

TEST_F(RecoverSnapshot, RecoverRebuildsTheChartInANewModifiedWindowAndLeavesTheOtherAlone)
{
    chartwindow::ChartWindow* first = open();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GMGraph().TakeSnapshot());
    const std::string firstName = first->GMGraph().ChartName();
    // Kept for comparison after the recovery: the rebuilt chart must be marked modified without
    // touching the flag of the window it was taken from.
    const int modifiedBefore = first->view().iModified;

    frame::RecoverSnapshot dialog;
    ASSERT_GE(dialog.list()->count(), 1);
    dialog.list()->setCurrentRow(0);
    dialog.OK_Click();

    EXPECT_EQ(openWindows(), 2);
    ASSERT_NE(chartwindow::ActiveChartWindow(), first);
    EXPECT_NE(chartwindow::ActiveChartWindow()->view().iModified, 0);
    EXPECT_EQ(first->GMGraph().ChartName(), firstName);
    EXPECT_EQ(first->view().iModified, modifiedBefore);
}

TEST_F(RecoverSnapshot, ARefusedSetOrAFullWindowTableLeavesTheWindowsAsTheyWere)
{
    const fs::path folder = CGMGraph::SnapshotFolder();
    // The names alone make the set complete, so the dialog lists it; its content is what the
    // recovery then refuses.
    for (const char* name : {"SNAP40A.000", "SNAP40B.000", "SNAP40C.000", "SNAP40D.000"})
        touch(folder / name, "damaged");
    ASSERT_NE(open(), nullptr);
    {
        frame::RecoverSnapshot dialog;
        ASSERT_EQ(dialog.list()->count(), 1);
        dialog.list()->setCurrentRow(0);
        dialog.OK_Click();
    }
    EXPECT_EQ(openWindows(), 1) << "no empty window is left behind";
    EXPECT_GE(prompt_.asked().size(), 1u);

    while (openWindows() < 10)
        ASSERT_NE(open(), nullptr);
    // The damaged set has already caused at least one prompt, so the full table is checked by the
    // increase. Exactly one more prompt means the same damaged set brings no second complaint.
    const size_t asked = prompt_.asked().size();
    frame::RecoverSnapshot dialog;
    dialog.list()->setCurrentRow(0);
    dialog.OK_Click();
    EXPECT_EQ(openWindows(), 10);
    ASSERT_EQ(prompt_.asked().size(), asked + 1);
    EXPECT_EQ(prompt_.lastText(), "No more windows can be opened");
}

TEST_F(RecoverSnapshot, NothingSelectedRecoversNothing)
{
    ASSERT_NE(open(), nullptr);
    frame::RecoverSnapshot dialog;
    // No row was made current, so OK has no set to work on and the window count stays at one.
    dialog.OK_Click();
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(RecoverSnapshot, AnotherRunsMarkerAsksAndNoKeepsTheFiles)
{
    const fs::path folder = CGMGraph::SnapshotFolder();
    touch(folder / "SNAP00AA.REG");
    for (const char* name : {"SNAP00A.000", "SNAP00B.000", "SNAP00C.000", "SNAP00D.000"})
        touch(folder / name);
    // Queued ahead of the load step, which asks while it runs. A complete set beside the foreign
    // marker is what makes it ask.
    prompt_.answer(MsgResult::No);
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    ASSERT_FALSE(prompt_.asked().empty());
    // The first 66 characters are the opening sentence with its line break; the rest of the prompt
    // is left unchecked.
    EXPECT_EQ(prompt_.lastText().substr(0, 66), "The program has detected that previously it did not end normally.\n");
    EXPECT_TRUE(fs::exists(folder / "SNAP00AA.REG"));
}

TEST_F(RecoverSnapshot, YesShowsTheDialogAndEscClosesIt)
{
    for (const char* name : {"SNAP00AA.REG", "SNAP00A.000", "SNAP00B.000", "SNAP00C.000", "SNAP00D.000"})
        touch(CGMGraph::SnapshotFolder() / name);
    prompt_.answer(MsgResult::Yes);
    bool shown = false;
    // Must be queued before the load step, which blocks in the dialog until Esc closes it.
    // Capturing `shown` by reference works because the step runs before that call returns.
    whenShown([&](frame::RecoverSnapshot& d) {
        shown = true;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    EXPECT_TRUE(shown);
    EXPECT_EQ(openWindows(), 1);
}

// A run killed with only strokes drawn leaves its marker and at most part of a set: there is
// nothing to offer, so nothing is asked, and the marker goes as a normal end would remove it.
TEST_F(RecoverSnapshot, AnotherRunsMarkerWithoutACompleteSetAsksNothingAndGoes)
{
    const fs::path folder = CGMGraph::SnapshotFolder();
    // Two foreign markers, one in lower case, and a set lacking its D file.
    for (const char* name : {"SNAP00AA.REG", "snap03aa.reg", "SNAP00A.000", "SNAP00B.000", "SNAP00C.000"})
        touch(folder / name);
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    EXPECT_FALSE(fs::exists(folder / "SNAP00AA.REG"));
    EXPECT_FALSE(fs::exists(folder / "snap03aa.reg"));
    EXPECT_TRUE(fs::exists(folder / "SNAP00A.000")) << "left for the normal end";
    // Both foreign markers are known to be gone here, so a marker name still in the folder is this
    // run's.
    bool ownMarker = false;
    for (const std::string& name : frame::SnapshotFileNames(folder))
        ownMarker = ownMarker || IsMarkerFileName(name);
    EXPECT_TRUE(ownMarker) << "this run's own marker stays";
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(RecoverSnapshot, OwnMarkerOnlyAsksNothing)
{
    // Compares counts, so a prompt raised during set-up would not be blamed on the load step.
    const size_t asked = prompt_.asked().size();
    ASSERT_TRUE(frame::MDIForm_Load(*frame_));
    EXPECT_EQ(prompt_.asked().size(), asked);
}

} // namespace
} // namespace gmh::test
