/*
 * Checks how the engine keeps a chart under a numbered slot: registration, the cell grid and the
 * line array. Arguments out of range are absorbed: writes vanish, reads hand back an empty record,
 * and a refused registration reports -1 through its slot argument. The registration tests pick
 * their slots by hand, while the fixture tests work on kHandle, a chart of 20 columns by 10 rows
 * with line capacity 99. A capacity or an n is an upper index, so 99 means 100 slots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/Engine.h"

using namespace gmh;
using namespace gmh::test;

TEST(EngineRegistration, RefusesSlotsAndCapacitiesOutOfRange)
{
    const ChartView v = makeView(5, 5);
    // The cases sit on the edges: slot 11 is taken and 12 refused, capacity 0 is taken and -1
    // refused, and 1'000'001 is too large.
    const struct { int32_t slot, capacity, after; } cases[] = {
        {-1, 10, -1}, {12, 10, -1}, {0, -1, -1}, {0, 1'000'001, -1}, {11, 0, 11}, {0, 1999, 0},
    };
    for (const auto& c : cases) {
        int32_t slot = c.slot;
        // The verdict is written into the first argument, so the call gets a copy and c.slot stays
        // readable for the message.
        pbRegister(slot, c.capacity, v);
        EXPECT_EQ(slot, c.after) << c.slot << " " << c.capacity;
        if (slot >= 0) {
            EXPECT_EQ(pbUnRegisterInstance(slot), 0);
        }
    }
}

TEST(EngineRegistration, UnregisteredSlotsAreNeverTouched)
{
    EXPECT_EQ(pbUnRegisterInstance(4), -1);
    EXPECT_EQ(pbUnRegisterInstance(-7), -1);
    EXPECT_EQ(pbUnRegisterInstance(12), -1);
    pbSetSymbolArray(4, 0, 0, cell(1, 1));
    pbSetLineArray(4, 0, line(1, 1, 2, 2));
    // Starts non-empty, so an empty result proves that the getter overwrote it instead of just
    // returning.
    SymbolCell c = cell(1, 1);
    pbGetSymbolArray(4, 0, 0, c);
    EXPECT_TRUE(c.isEmpty());
    LineRecord l = line(1, 1, 2, 2, 3);
    pbGetLineArray(99, 0, l);
    EXPECT_EQ(l, LineRecord{});

    int32_t slot = 4;
    pbRegister(slot, 5, makeView(3, 3));
    EXPECT_EQ(pbUnRegisterInstance(4), 0);
    EXPECT_EQ(pbUnRegisterInstance(4), -1);
}

TEST(EngineRegistration, RegisteringAgainStartsAfresh)
{
    int32_t slot = 10;
    pbRegister(slot, 999, makeView(4, 4));
    pbSetSymbolArray(10, 1, 1, cell(1, 5));
    pbSetLineArray(10, 0, line(1, 1, 2, 2));
    // There is no unregister in between: registering a live slot drops its cells and lines and
    // keeps the slot number.
    pbRegister(slot, 999, makeView(4, 4));
    ASSERT_EQ(slot, 10);
    SymbolCell c;
    pbGetSymbolArray(10, 1, 1, c);
    EXPECT_TRUE(c.isEmpty());
    LineRecord l;
    pbGetLineArray(10, 0, l);
    EXPECT_EQ(l, LineRecord{});
    pbUnRegisterInstance(10);
}

using EngineGrid = RegisteredChart;

TEST_F(EngineGrid, CellsRoundTripInsideAndReadEmptyOutside)
{
    set(0, 0, cell(1, 1));
    set(19, 9, cell(7, 1, 2, 3, 4));
    EXPECT_EQ(get(0, 0), cell(1, 1));
    EXPECT_EQ(get(19, 9), cell(7, 1, 2, 3, 4));
    // The first four points lie one step past an edge; the extremes of the last would overflow a
    // cell index computed before the bounds check.
    const struct { int32_t c, r; } outside[] = {{-1, 0}, {0, -1}, {20, 0}, {0, 10}, {INT32_MIN, INT32_MAX}};
    for (const auto& o : outside) {
        set(o.c, o.r, cell(1, 9));
        EXPECT_TRUE(get(o.c, o.r).isEmpty()) << o.c << "," << o.r;
    }
    // A write off the right edge must not wrap into the next row.
    EXPECT_TRUE(get(0, 1).isEmpty());
}

TEST_F(EngineGrid, RowRunsReadEmptyAndDropWritesWhereTheyLeaveTheGrid)
{
    const std::vector<SymbolCell> run{cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4)};
    pbSetSymbolRow(kHandle, -2, 0, run);  // the first two off the left edge
    pbSetSymbolRow(kHandle, 18, 1, run);  // the last two off the right edge
    pbSetSymbolRow(kHandle, 0, 10, run);  // below the grid: nothing
    // Column plus position in the run passes INT32_MAX at the second cell, and a wrapped sum must
    // not reach the grid.
    pbSetSymbolRow(kHandle, INT32_MAX, 2, run);
    // The run is clipped, not shifted: from column -2, run[2] lands at -2 + 2 = 0 and run[3] at 1.
    EXPECT_EQ(get(0, 0), cell(1, 3));
    EXPECT_EQ(get(1, 0), cell(1, 4));
    EXPECT_EQ(get(18, 1), cell(1, 1));
    EXPECT_EQ(get(19, 1), cell(1, 2));
    // Had the run at column 18 of row 1 wrapped, its third cell would be here.
    EXPECT_TRUE(get(0, 2).isEmpty());
    EXPECT_TRUE(get(2, 0).isEmpty());

    // Filled with a marker, so the cells outside the grid have to be emptied by the read itself.
    std::vector<SymbolCell> read(4, cell(9, 9));
    pbGetSymbolRow(kHandle, 18, 1, read);
    EXPECT_EQ(read, (std::vector<SymbolCell>{cell(1, 1), cell(1, 2), {}, {}}));
    pbGetSymbolRow(kHandle, -1, 0, read);
    EXPECT_EQ(read, (std::vector<SymbolCell>{{}, cell(1, 3), cell(1, 4), {}}));
    read.assign(4, cell(9, 9));
    pbGetSymbolRow(kHandle, 0, -1, read);
    EXPECT_EQ(read, std::vector<SymbolCell>(4));
    read.assign(4, cell(9, 9));
    pbGetSymbolRow(-1, 0, 0, read); // no such chart
    EXPECT_EQ(read, std::vector<SymbolCell>(4));
}

TEST_F(EngineGrid, InitEmptiesAtTheViewSizeAndResizeKeepsWhatFits)
{
    set(2, 3, cell(1, 4));
    set(15, 8, cell(1, 5));
    set(4, 1, cell(5, 1, 2));

    // Ten columns by five rows keep (2, 3) and (4, 1), while (15, 8) is outside in both
    // directions.
    ChartView smaller = makeView(10, 5);
    pbResizeSymbolArray(kHandle, smaller);
    EXPECT_EQ(get(2, 3), cell(1, 4));
    EXPECT_EQ(get(4, 1), cell(5, 1, 2));
    EXPECT_TRUE(get(15, 8).isEmpty());

    ChartView larger = makeView(30, 12);
    pbResizeSymbolArray(kHandle, larger);
    EXPECT_EQ(get(2, 3), cell(1, 4));
    EXPECT_TRUE(get(15, 8).isEmpty()); // dropped by the shrink, not brought back
    set(29, 11, cell(1, 7));
    EXPECT_EQ(get(29, 11), cell(1, 7));

    // Unlike the resize, init drops the cells that would fit. Column 5 is now the last, so the
    // write to (6, 0) is lost.
    pbInitSymbolArray(kHandle, makeView(6, 6));
    EXPECT_TRUE(get(2, 3).isEmpty());
    set(6, 0, cell(1, 1));
    EXPECT_TRUE(get(6, 0).isEmpty());
    set(5, 5, cell(1, 1));
    EXPECT_EQ(get(5, 5), cell(1, 1));
}

TEST_F(EngineGrid, BlackboardSidesAreHeldToTheLimit)
{
    pbInitSymbolArray(kHandle, makeView(-5, 1500));
    set(0, 0, cell(1, 1));
    EXPECT_TRUE(get(0, 0).isEmpty()); // no columns at all
    // The 1500 rows are cut to 1000, which makes row 999 the last one.
    pbInitSymbolArray(kHandle, makeView(1000, 1500));
    set(999, 999, cell(1, 1));
    set(0, 1000, cell(1, 1));
    EXPECT_EQ(get(999, 999), cell(1, 1));
    EXPECT_TRUE(get(0, 1000).isEmpty());
}

using EngineLines = RegisteredChart;

TEST_F(EngineLines, LinesRoundTripWithinTheCapacity)
{
    const LineRecord a = line(1, 2, 3, 4, 2, 1, 3);
    pbSetLineArray(kHandle, 0, a);
    // Index 99 equals the capacity and is the last slot; 100 is the first one refused.
    pbSetLineArray(kHandle, 99, line(5, 5, 6, 6, 4));
    pbSetLineArray(kHandle, 100, line(9, 9, 9, 9, 1));
    pbSetLineArray(kHandle, -1, line(9, 9, 9, 9, 1));
    EXPECT_EQ(getLine(0), a);
    EXPECT_EQ(getLine(99), line(5, 5, 6, 6, 4));
    EXPECT_EQ(getLine(100), LineRecord{});
    EXPECT_EQ(getLine(-1), LineRecord{});
}

TEST_F(EngineLines, StoredLinesHaveZeroPadding)
{
    LineRecord l = line(1, 1, 2, 2);
    // The padding is dirtied before the store, so the zeros read back show that the engine cleared
    // it.
    l.start.pad[0] = 0xAA;
    l.end.pad[2] = 0x55;
    pbSetLineArray(kHandle, 0, l);
    const LineRecord back = getLine(0);
    EXPECT_EQ(back.start.pad[0], 0);
    EXPECT_EQ(back.end.pad[2], 0);
}

TEST_F(EngineLines, InitKeepsOrClearsAndResizes)
{
    const int32_t n = setLines({line(0, 0, 1, 1, 0), line(1, 1, 2, 2, 1), line(2, 2, 3, 3, 2)});
    pbInitLineArray(kHandle, 1, -1); // keep, two slots
    EXPECT_EQ(getLine(0), line(0, 0, 1, 1, 0));
    EXPECT_EQ(getLine(1), line(1, 1, 2, 2, 1));
    EXPECT_EQ(getLine(n), LineRecord{}); // index 2 no longer exists
    // Growing again must show index 2 empty, not the record cut off by the shrink.
    pbInitLineArray(kHandle, 199, -1);
    EXPECT_EQ(getLine(1), line(1, 1, 2, 2, 1));
    EXPECT_EQ(getLine(2), LineRecord{});
    pbSetLineArray(kHandle, 199, line(4, 4, 5, 5));
    EXPECT_EQ(getLine(199), line(4, 4, 5, 5));
    // A last argument of 0 clears the lines even though the size stays the same.
    pbInitLineArray(kHandle, 199, 0);
    EXPECT_EQ(getLine(0), LineRecord{});
    EXPECT_EQ(getLine(199), LineRecord{});

    // A negative capacity leaves no slot at all.
    pbInitLineArray(kHandle, -5, 0);
    pbSetLineArray(kHandle, 0, line(4, 4, 5, 5));
    EXPECT_EQ(getLine(0), LineRecord{});
}

TEST_F(EngineLines, RemoveClosesTheGapKeepingOrder)
{
    const int32_t n = setLines({line(0, 0, 1, 1, 0), line(1, 1, 2, 2, 1), line(2, 2, 3, 3, 2), line(3, 3, 4, 4, 3)});
    pbRemoveLineFromArray(kHandle, n, 1);
    EXPECT_EQ(getLine(0), line(0, 0, 1, 1, 0));
    EXPECT_EQ(getLine(1), line(2, 2, 3, 3, 2));
    EXPECT_EQ(getLine(2), line(3, 3, 4, 4, 3));
    EXPECT_EQ(getLine(3), LineRecord{});

    // Outside 0..n nothing moves.
    pbRemoveLineFromArray(kHandle, n - 1, 3);
    pbRemoveLineFromArray(kHandle, n - 1, -1);
    EXPECT_EQ(getLine(2), line(3, 3, 4, 4, 3));

    // The last one, and an n beyond the array held to it.
    pbRemoveLineFromArray(kHandle, n - 1, 2);
    EXPECT_EQ(getLine(2), LineRecord{});
    // The 5000 is held to the last slot, 99; removing slot 0 then brings the record of slot 1
    // down.
    pbRemoveLineFromArray(kHandle, 5000, 0);
    EXPECT_EQ(getLine(0), line(2, 2, 3, 3, 2));
}
