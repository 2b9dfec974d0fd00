// The undo ring: its arithmetic at sizes -1, 0 and 2, overwriting after an undo, and the
// reversal of cells, lines and knots, including entries that no longer fit the chart.
#include "ChartTestSupport.h"

namespace gmh::test {
namespace {

// One cell pushed per step, marked by its column so that each undo can be told apart.
template <int Size>
class RingOf : public ChartTest {
protected:
    // The highest slot index, not the number of slots: 2 gives slots 0 to 2, 0 gives a single
    // slot, and a negative size turns recording off.
    int32_t UndoSize() const override { return Size; }

    // Paints cell (column, 0) as a drawing tool does: push the old cell, then write the new one.
    void paint(int32_t column)
    {
        // The old cell must be read before the write below; an entry pushed afterwards would hold
        // the new cell, and its undo would change nothing.
        graph->PushUndoSymbol(kUndoSymbol, column, 0, cellAt(column, 0));
        setCell(column, 0, cell(1, 1));
    }
    bool painted(int32_t column) const { return cellAt(column, 0) == cell(1, 1); }
};

using RingOfTwo = RingOf<2>;
using RingOfOne = RingOf<0>;
using RingOff = RingOf<-1>;

TEST_F(RingOfTwo, FourPushesWrapAndThreeUndosReachTheBarrier)
{
    std::vector<int32_t> slots;
    for (int32_t column = 1; column <= 4; ++column) {
        paint(column);
        slots.push_back(graph->UndoSlot());
    }
    // The first push goes to slot 1, the third wraps to slot 0, and the fourth overwrites column
    // 1's entry in slot 1.
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 0, 1}));

    std::vector<int32_t> undone;
    for (int i = 0; i < 3; ++i) {
        // Read before the undo, because the undo moves the position back one slot.
        const int32_t slot = graph->UndoSlot();
        undo();
        undone.push_back(slot);
    }
    EXPECT_EQ(undone, (std::vector<int32_t>{1, 0, 2}));
    // Three slots allow three steps at most. Column 1's entry was overwritten, so its paint stays.
    EXPECT_TRUE(painted(1));
    EXPECT_FALSE(painted(2) || painted(3) || painted(4));
    EXPECT_TRUE(prompt.asked().empty());

    undo();
    EXPECT_TRUE(saidNothingToUndo());
    // Stepping back through 1, 0 and 2 ends at slot 1 again, whose entry is already used up. The
    // refused undo does not move the position.
    EXPECT_EQ(graph->UndoSlot(), 1);
    EXPECT_TRUE(painted(1));
}

TEST_F(RingOfOne, OneSlotGivesOneStepOfUndo)
{
    paint(1);
    // Overwrites the entry for column 1 in the only slot, so just this second paint can be undone.
    paint(2);
    EXPECT_EQ(graph->UndoSlot(), 0);
    undo();
    EXPECT_FALSE(painted(2));
    EXPECT_TRUE(painted(1));
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(RingOff, ANegativeSizePushesNothing)
{
    paint(1);
    graph->AddLine(true, line(0, 0, 1, 1));
    // One entry remains even with recording off, so slot 0 is still a valid index.
    EXPECT_EQ(graph->UndoRing().size(), 1u);
    undo();
    EXPECT_TRUE(saidNothingToUndo());
    EXPECT_TRUE(painted(1));
    // iCountLines gives the highest index, so 0 means one line and -1 would mean none.
    EXPECT_EQ(graph->iCountLines(), 0);
}

TEST_F(RingOff, UndoBeforeAnyResetNeverLeavesTheRing)
{
    // Replaces the fixture's chart, so that the ring is as construction and InitVariables leave
    // it.
    graph = std::make_unique<CGMGraph>();
    graph->InitVariables(kSlot, -1);
    undo();  // the empty entry: a step that changes nothing
    EXPECT_EQ(graph->UndoSlot(), 0);
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

using UndoTest = ChartTest;

TEST_F(UndoTest, ANewPushAfterUndoOverwritesTheUndoneSlot)
{
    for (int32_t column : {1, 2, 3}) {
        graph->PushUndoSymbol(kUndoSymbol, column, 0, cellAt(column, 0));
        setCell(column, 0, cell(1, 1));
    }
    undo();
    undo();
    // The pushes filled slots 1 to 3; two undos step back from 3 to 1.
    ASSERT_EQ(graph->UndoSlot(), 1);

    graph->PushUndoSymbol(kUndoSymbol, 7, 0, cellAt(7, 0));
    setCell(7, 0, cell(1, 1));
    // The new push takes slot 2, where column 2's undone entry was. The undos below therefore
    // reach column 7, then column 1, then the start of the history.
    EXPECT_EQ(graph->UndoSlot(), 2);
    undo();
    EXPECT_EQ(cellAt(7, 0), SymbolCell{});
    undo();
    EXPECT_EQ(cellAt(1, 0), SymbolCell{});
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(UndoTest, TenPaintedCellsAreUndoneOneByOneLastFirst)
{
    for (int32_t column = 0; column < 10; ++column) {
        graph->PushUndoSymbol(kUndoSymbol, column, 3, cellAt(column, 3));
        setCell(column, 3, cell(1, 4));
    }
    for (int32_t column = 9; column >= 0; --column) {
        undo();
        EXPECT_EQ(cellAt(column, 3), SymbolCell{}) << column;
        if (column > 0) {
            EXPECT_EQ(cellAt(column - 1, 3), cell(1, 4)) << column;
        }
    }
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(UndoTest, ACellIsDrawnOnlyWhenItIsVisible)
{
    // The view starts at column 2 and shows five columns, so column 4 is in it and column 12 is
    // not.
    view().iVisibleCols = 5;
    view().iFirstCol = 2;
    // Nothing was painted here: the pushed cells differ from what the chart holds, so each undo
    // has something to write.
    graph->PushUndoSymbol(kUndoSymbol, 12, 1, cell(1, 3));
    graph->PushUndoSymbol(kUndoSymbol, 4, 1, cell(1, 2));
    undo();
    undo();
    EXPECT_EQ(cellAt(12, 1), cell(1, 3));
    EXPECT_EQ(cellAt(4, 1), cell(1, 2));
    // Column 4 was pushed last and is undone first. Column 12 is restored in the chart too, but
    // only the closing undoDrawn is heard for it.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"cell 4,1", "undoDrawn", "undoDrawn"}));
}

TEST_F(UndoTest, ALineDeletedFromTheMiddleGoesBackToItsOldIndex)
{
    for (int i = 0; i < 5; ++i)
        graph->AddLine(false, line(i, 0, i, 9));
    const auto before = lines();
    // Passing true records the deletion. Four of the five lines are left, so the highest index is
    // 3.
    graph->DeleteLine(2, true);
    ASSERT_EQ(graph->iCountLines(), 3);
    undo();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"drawLine 2,0", "undoDrawn"}));
}

TEST_F(UndoTest, LineAddedAndChangedAreReversed)
{
    graph->AddLine(false, line(0, 0, 1, 1));
    graph->AddLine(true, line(2, 2, 3, 3));
    // pbSetLineArray below takes no undo flag, so the old line is pushed by hand, before it is
    // overwritten.
    graph->PushUndoLine(kUndoLineChanged, 0, lineAt(0));
    pbSetLineArray(kSlot, 0, line(5, 5, 6, 6));

    undo();
    EXPECT_EQ(lineAt(0), line(0, 0, 1, 1));
    undo();
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1)}));
    // Undoing a change erases the newer line before drawing the older one; undoing an addition
    // only erases.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"eraseLine 5,5", "drawLine 0,0", "undoDrawn", "eraseLine 2,2",
                                                     "undoDrawn"}));
}

TEST_F(UndoTest, KnotsChangedDeletedAndAddedAreReversedInPlace)
{
    for (int i = 0; i < 3; ++i)
        graph->AddSpecial(false, knot(i, 0, 1));
    const auto before = specials();

    // Here the true flag makes SetSpecial record the old knot itself, so no separate push is
    // needed.
    graph->SetSpecial(1, true, knot(9, 9, 2));
    graph->DeleteSpecial(0, true);  // knot 2 moves into index 0
    graph->AddSpecial(true, knot(4, 4, 3));
    ASSERT_EQ(specials(), (std::vector{knot(2, 0, 1), knot(9, 9, 2), knot(4, 4, 3)}));

    undo();
    EXPECT_EQ(specials(), (std::vector{knot(2, 0, 1), knot(9, 9, 2)}));
    undo();
    // The deleted knot is back at its index and the one moved into the gap back at the end,
    // so the older entry's index names the changed knot again.
    EXPECT_EQ(specials(), (std::vector{knot(0, 0, 1), knot(9, 9, 2), knot(2, 0, 1)}));
    undo();
    EXPECT_EQ(specials(), before);
    // Only the restored knot is drawn when the deletion is undone. The knot that goes back to the
    // end changes its index, not its place on the chart, and gets no call.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"eraseSpecial 4,4", "undoDrawn", "drawSpecial 0,0", "undoDrawn",
                                                     "eraseSpecial 9,9", "drawSpecial 1,0", "undoDrawn"}));
}

TEST_F(UndoTest, EntriesThatNoLongerFitTheChartArePassedOver)
{
    graph->AddLine(false, line(0, 0, 1, 1));
    graph->PushUndoSymbol(kUndoSymbol, 15, 8, cell(1, 1));    // off the grid once it shrinks
    graph->PushUndoLine(kUndoLineChanged, 6, line(1, 1, 2, 2)); // no line 6
    graph->PushUndoSpecial(kUndoSpecialChanged, 3, knot(1, 1, 1)); // no knot 3
    graph->PushUndoSpecial(kUndoSpecialAdded, 0, knot(1, 1, 1));   // no knot 0
    view().iBlackboardWidth = 10;
    view().iBlackboardHeight = 5;
    graph->ResizeBlackboard(true);
    // Forgets the calls made by the resize, so that the list below holds those of the undos alone.
    hooks.calls.clear();

    for (int i = 0; i < 4; ++i)
        undo();
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(graph->iCountSpecials(), -1);
    EXPECT_EQ(cellAt(15, 8), SymbolCell{});
    // Each unusable entry still uses up one undo and ends with undoDrawn, but nothing is drawn or
    // erased and no message appears.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>(4, "undoDrawn")));
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(UndoTest, ALineGoesBackEvenWhenTheListIsFull)
{
    graph->setMaxLines(1);
    graph->AddLine(false, line(0, 0, 1, 1));
    graph->AddLine(false, line(1, 1, 2, 2));
    // Sets the limit again after the two additions, so that the steps under test start from a
    // limit of 1.
    graph->setMaxLines(1);
    graph->DeleteLine(0, true);
    graph->AddLine(false, line(3, 3, 4, 4));
    ASSERT_EQ(graph->iCountLines(), 1);
    undo();
    // The deleted line goes in at index 0 and the other two move up by one; neither is dropped to
    // make room.
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1), line(1, 1, 2, 2), line(3, 3, 4, 4)}));
}

} // namespace
} // namespace gmh::test
