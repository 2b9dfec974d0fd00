// The snapshot step and the edit scope that every editing command goes through: the question
// when a snapshot fails and what each answer does to the undo history; the modified flag, the
// repaint and the hourglass around a command, also when it fails half-way.
#include <stdexcept>

#include "support/RecordingEditingHooks.h"
#include "document/ChartTestSupport.h"
#include "editing/EditTransaction.h"
#include "editing/SnapshotStep.h"

namespace gmh::test {
namespace {

// Drives SnapshotStep alone, then inside an EditTransaction, against a real chart with a scripted
// prompt and recording hooks. A snapshot that succeeds becomes the undo step; one that fails leads
// to a question whose answer decides both whether the command goes on and whether older undo
// entries survive. The transaction tests mark changes while the object is alive and look at the
// recorded hook calls after its scope has closed, because painting and the end of the hourglass
// happen on destruction.
class SnapshotStepTest : public ChartTest {
protected:
    // An undoable change, so that a test can tell whether the history survived.
    void addUndoableLine() { graph->AddLine(true, line(1, 1, 2, 1)); }
    void breakSnapshots() { graph->setSnapPrefix(""); }
};

TEST_F(SnapshotStepTest, ATakenSnapshotAsksNothingAndBecomesTheUndoStep)
{
    // The cell set below names symbol 1, and an undo snapshot is restored only when the key holds
    // the symbols its cells name.
    addKeyEntries(1);
    setCell(3, 3, cell(1, 1));
    ASSERT_TRUE(SnapshotStep(*graph, "Auto Backstitch"));
    // Changes the cell after the snapshot; without this the last check would pass even if undo did
    // nothing.
    setCell(3, 3, cell(0, 0));
    EXPECT_TRUE(prompt.asked().empty());
    undo();
    EXPECT_EQ(cellAt(3, 3), cell(1, 1));
}

// The answer given to the question, with the expected return value and whether the line added
// beforehand can still be undone. Yes trades the history for going on; No stops the command and
// keeps it.
struct FailedSnapshotCase {
    MsgResult answer;
    bool goesOn;
    bool historyKept;
};

class SnapshotStepFailure : public SnapshotStepTest, public ::testing::WithParamInterface<FailedSnapshotCase> {};

TEST_P(SnapshotStepFailure, AsksUnderTheCommandsTitleAndYesForgetsTheHistory)
{
    const FailedSnapshotCase c = GetParam();
    addUndoableLine();
    breakSnapshots();
    prompt.answer(c.answer);
    EXPECT_EQ(SnapshotStep(*graph, "Scale"), c.goesOn);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "Could not take snapshot - continue without undo?");
    EXPECT_EQ(prompt.asked()[0].title, "Scale");
    EXPECT_EQ(prompt.asked()[0].buttons, MsgButtons::YesNo);
    undo();
    // iCountLines gives the index of the last line, so -1 means that undo took the line away and 0
    // that it is still there.
    EXPECT_EQ(graph->iCountLines(), c.historyKept ? -1 : 0);
    EXPECT_EQ(saidNothingToUndo(), !c.historyKept);
}

INSTANTIATE_TEST_SUITE_P(Answers, SnapshotStepFailure,
                         ::testing::Values(FailedSnapshotCase{MsgResult::Yes, true, false},
                                           FailedSnapshotCase{MsgResult::No, false, true}));

class EditTransactionTest : public ChartTest {
protected:
    RecordingEditingHooks editHooks;
    // Declared after the hooks it refers to: members are destroyed in reverse order, so the scope
    // ends while the hooks still exist.
    EditingHooksScope editScope{editHooks};
    using Options = EditTransaction::Options;
    using Repaint = EditTransaction::Repaint;
};

TEST_F(EditTransactionTest, AnUnchangedChartIsNeitherMarkedNorRepainted)
{
    view().iModified = 0;
    {
        // The inner block ends the transaction before the checks. A repaint is requested here, but
        // without MarkChanged just the hourglass calls are recorded.
        EditTransaction edit(*graph, view(), "Fill", Options{Repaint::ChartAndSilhouette, true});
        EXPECT_TRUE(edit.TakeSnapshot());
    }
    EXPECT_EQ(view().iModified, 0);
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(EditTransactionTest, AChangeMarksTheChartAtOnceAndRepaintsAsAskedAtTheEnd)
{
    // A key change turns GraphPaint into RepaintChart, with the silhouette still drawn after it.
    // Repaint::None paints nothing, even when the key changed.
    const struct {
        Repaint repaint;
        bool keyChanged;
        std::vector<std::string> calls;
    } cases[] = {
        {Repaint::None, false, {}},
        {Repaint::Chart, false, {"GraphPaint"}},
        {Repaint::ChartAndSilhouette, false, {"GraphPaint", "DrawSilhouette"}},
        {Repaint::None, true, {}},
        {Repaint::Chart, true, {"RepaintChart"}},
        {Repaint::ChartAndSilhouette, true, {"RepaintChart", "DrawSilhouette"}},
    };
    for (const auto& c : cases) {
        editHooks.calls.clear();
        view().iModified = 0;
        {
            EditTransaction edit(*graph, view(), "Rotate", Options{c.repaint, false});
            edit.MarkChanged();
            if (c.keyChanged)
                edit.MarkKeyChanged();
            // Checked while the transaction is still open: the modified flag is already set, but
            // the painting waits for the closing brace.
            EXPECT_EQ(view().iModified, -1);
            EXPECT_TRUE(editHooks.calls.empty());
        }
        EXPECT_EQ(editHooks.calls, c.calls);
    }
}

TEST_F(EditTransactionTest, AFailureHalfWayStillRepaintsWhatChangedAndEndsTheHourglass)
{
    // The exception destroys the transaction on its way out, so the repaint comes first and the
    // hourglass ends last, as in a command that succeeds.
    EXPECT_THROW(
        {
            EditTransaction edit(*graph, view(), "Flip", Options{Repaint::Chart, true});
            edit.MarkChanged();
            throw std::runtime_error("disk full");
        },
        std::runtime_error);
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"busy", "GraphPaint", "idle"}));
}

TEST_F(EditTransactionTest, ADeclinedSnapshotStopsTheCommandUnderItsTitle)
{
    graph->setSnapPrefix("");
    prompt.answer(MsgResult::No);
    EditTransaction edit(*graph, view(), "Auto Backstitch");
    EXPECT_FALSE(edit.TakeSnapshot());
    EXPECT_EQ(prompt.asked().at(0).title, "Auto Backstitch");
}

} // namespace
} // namespace gmh::test
