// The chart object's element stores: counts as upper indexes, growth by 100, deletion by moving
// the last element into the gap, lines kept in order through the engine, and the getters'
// bounds.
#include <cstring>

#include "ChartTestSupport.h"

namespace gmh::test {
namespace {

// Counts are upper indexes, so -1 means empty and a capacity of 99 means room for 100 elements.
// The object is built without the ChartTest fixture, which would set a capacity or register an
// engine slot first.
TEST(ChartObjectFresh, StartsEmptyWithStartCapacities)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    CGMGraph g;
    EXPECT_EQ(g.MaxLines(), 1999);
    for (int32_t capacity : {g.MaxSpecials(), g.MaxStitches(), g.MaxDelGrid(), g.MaxAnnotate(), g.MaxPatterns()})
        EXPECT_EQ(capacity, 99);
    for (int32_t count : {g.iCountLines(), g.iCountSpecials(), g.iCountStitches(), g.iCountDelGrid(),
                          g.iCountAnnotate(), g.iCountPatterns()})
        EXPECT_EQ(count, -1);
}

using ChartObjectTest = ChartTest;

TEST_F(ChartObjectTest, AddingToAFullStoreGrowsItBy100First)
{
    // The knots fill rows 0 to 4 of 20 columns, indexes 0 to 99, so the count reaches the capacity
    // without growth.
    for (int i = 0; i < 100; ++i)
        graph->AddSpecial(false, knot(i % 20, i / 20, 1));
    ASSERT_EQ(graph->iCountSpecials(), 99);
    ASSERT_EQ(graph->MaxSpecials(), 99);

    // The next index, 100, is above 99, so the capacity becomes 99 + 100 = 199 and the earlier
    // knots must survive the move.
    graph->AddSpecial(false, knot(5, 9, 7));
    EXPECT_EQ(graph->MaxSpecials(), 199);
    EXPECT_EQ(graph->iCountSpecials(), 100);
    EXPECT_EQ(graph->GetSpecial(100), knot(5, 9, 7));
    EXPECT_EQ(graph->GetSpecial(0), knot(0, 0, 1));
}

TEST_F(ChartObjectTest, DeleteMovesTheLastElementIntoTheGap)
{
    for (int i = 0; i < 3; ++i)
        graph->AddSpecial(false, knot(i, 0, 1));
    // Of columns 0, 1, 2 the last moves into index 0, leaving 2, 1. The next delete hits the last
    // element itself, so nothing moves.
    graph->DeleteSpecial(0, false);
    EXPECT_EQ(specials(), (std::vector{knot(2, 0, 1), knot(1, 0, 1)}));
    graph->DeleteSpecial(1, false);
    EXPECT_EQ(specials(), (std::vector{knot(2, 0, 1)}));

    for (int i = 0; i < 3; ++i)
        graph->AddPattern(false, PatternRecord{});
    graph->DeletePattern(2, false);
    EXPECT_EQ(graph->iCountPatterns(), 1);
}

TEST_F(ChartObjectTest, DeleteOutsideTheCountChangesNothingAndPushesNothing)
{
    graph->AddSpecial(false, knot(1, 1, 1));
    graph->AddLine(false, line(0, 0, 1, 1));
    const int32_t slot = graph->UndoSlot();
    // With one element stored the upper index is 0, so 1 is the first index outside. Each call
    // passes true, yet the undo slot must stay where it was.
    for (int32_t index : {-1, 1, 5}) {
        graph->DeleteSpecial(index, true);
        graph->DeleteLine(index, true);
        graph->SetSpecial(index, true, knot(9, 9, 9));
    }
    EXPECT_EQ(graph->iCountSpecials(), 0);
    EXPECT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(graph->UndoSlot(), slot);
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

TEST_F(ChartObjectTest, GettersAreBoundedByTheCapacityNotTheCount)
{
    PatternRecord p;
    std::memcpy(p.name, "Rose", 4);
    p.right = 4;
    graph->AddPattern(false, p);
    graph->AddPattern(false, p);
    // Deleting the last pattern only lowers the count to 0. The bytes at index 1 stay, and the
    // read below finds them.
    graph->DeletePattern(1, false);

    // Between the count and the capacity: whatever the element holds.
    EXPECT_EQ(graph->GetPattern(1), p);
    // Beyond the capacity: all zero, the name included.
    const PatternRecord outside = graph->GetPattern(100);
    // Zeroed by hand, so the comparison does not depend on what a default PatternRecord puts in
    // its fields.
    PatternRecord zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    EXPECT_EQ(outside, zero);
    EXPECT_EQ(graph->GetSpecial(-1), SpecialRecord{});
}

TEST_F(ChartObjectTest, LinesAreStoredOnlyWithNonNegativeEnds)
{
    // Zero is the lowest end accepted, and both ends may be the same point.
    graph->AddLine(true, line(0, 0, 0, 0));
    EXPECT_EQ(graph->iCountLines(), 0);
    const int32_t slot = graph->UndoSlot();

    // Each record has just one negative coordinate, so dropping the check on any single one would
    // show.
    for (const LineRecord& bad : {line(-1, 0, 3, 3), line(0, -1, 3, 3), line(0, 0, -1, 3), line(0, 0, 3, -1)})
        graph->AddLine(true, bad);
    EXPECT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(graph->UndoSlot(), slot);
    EXPECT_EQ(lineAt(1), LineRecord{});
}

TEST_F(ChartObjectTest, DeletingALineKeepsTheOrderOfTheOthers)
{
    for (int i = 0; i < 4; ++i)
        graph->AddLine(false, line(i, 0, i, 5));
    // Unlike the specials, later lines each move down one place. Filling the gap with the last
    // line would give columns 0, 3, 2.
    graph->DeleteLine(1, false);
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 0, 5), line(2, 0, 2, 5), line(3, 0, 3, 5)}));
}

TEST_F(ChartObjectTest, LineCapacityGrowsThroughTheEngineKeepingTheLines)
{
    // Capacity 1 holds two lines, at indexes 0 and 1. The third makes it 1 + 100 = 101.
    graph->setMaxLines(1);
    graph->AddLine(false, line(0, 0, 1, 1));
    graph->AddLine(false, line(1, 1, 2, 2));
    graph->AddLine(false, line(2, 2, 3, 3));
    EXPECT_EQ(graph->MaxLines(), 101);
    EXPECT_EQ(lines(), (std::vector{line(0, 0, 1, 1), line(1, 1, 2, 2), line(2, 2, 3, 3)}));
}

TEST_F(ChartObjectTest, ANegativeCapacityLeavesTheArrayAndReadsBack)
{
    graph->AddSpecial(false, knot(3, 3, 2));
    // The number is kept as given but the storage is not resized, so index 0 still reads back.
    graph->setMaxSpecials(-5);
    EXPECT_EQ(graph->MaxSpecials(), -5);
    EXPECT_EQ(graph->GetSpecial(0), knot(3, 3, 2));
    EXPECT_EQ(graph->GetSpecial(99), SpecialRecord{});
}

TEST_F(ChartObjectTest, CountsSetDirectlyNeverReachOutsideTheStorage)
{
    // The count is taken unchecked. Index 4000 lies within it, so the delete lowers it to 4999
    // although no such element is stored.
    graph->setiCountSpecials(5000);
    graph->DeleteSpecial(4000, false);
    graph->SetSpecial(4500, false, knot(1, 1, 1));
    EXPECT_EQ(graph->iCountSpecials(), 4999);
    EXPECT_EQ(graph->GetSpecial(4500), SpecialRecord{});
    graph->AddSpecial(false, knot(1, 1, 1));  // count above the grown capacity: not stored
    EXPECT_EQ(graph->iCountSpecials(), 4999);

    // A count below -1 names no place to append at: nothing is stored and no undo entry pushed.
    graph->setiCountSpecials(-5);
    const int32_t slot = graph->UndoSlot();
    graph->AddSpecial(true, knot(2, 2, 2));
    EXPECT_EQ(graph->iCountSpecials(), -5);
    EXPECT_EQ(graph->UndoSlot(), slot);
    for (int32_t i = 0; i <= 99; ++i)
        EXPECT_EQ(graph->GetSpecial(i), SpecialRecord{}) << i;
}

TEST_F(ChartObjectTest, TheChartObjectClearsActiveGraphWhenItEnds)
{
    // The fixture never sets ActiveGraph, so the test does. TearDown later resets the graph again,
    // which does nothing on an empty pointer.
    ActiveGraph = graph.get();
    pbUnRegisterInstance(kSlot);
    graph.reset();
    EXPECT_EQ(ActiveGraph, nullptr);
}

} // namespace
} // namespace gmh::test
