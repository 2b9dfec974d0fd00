#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Engine.h"

using namespace gmh;
using namespace gmh::test;

namespace {

PixelPoint px(int32_t x, int32_t y) { return PixelPoint{x, y}; }

// Cells 10 × 10; the block of cells (2,2)..(4,3) holds distinct cells.
class EngineBlocks : public RegisteredChart {
protected:
    void SetUp() override
    {
        RegisteredChart::SetUp();
        for (int32_t c = 2; c <= 4; ++c)
            for (int32_t r = 2; r <= 3; ++r)
                set(c, r, cell(1, static_cast<uint8_t>(10 * c + r)));
    }
    static SymbolCell original(int32_t c, int32_t r) { return cell(1, static_cast<uint8_t>(10 * c + r)); }
    // The block in view pixels, dropped with its top-left corner at cell (c, r).
    void shift(int32_t c, int32_t r, int32_t n = -1)
    {
        pbBlockShift(kHandle, n, view, px(20, 20), px(50, 40), px(c * 10 + 3, r * 10 + 7), px(0, 0));
    }
};

} // namespace

TEST_F(EngineBlocks, ShiftMovesTheCellsAndEmptiesWhatTheyLeave)
{
    shift(3, 3); // overlapping move, one right and one down
    for (int32_t c = 2; c <= 4; ++c)
        for (int32_t r = 2; r <= 3; ++r)
            EXPECT_EQ(get(c + 1, r + 1), original(c, r)) << c << "," << r;
    EXPECT_TRUE(get(2, 2).isEmpty());
    EXPECT_TRUE(get(4, 2).isEmpty());
    EXPECT_TRUE(get(2, 3).isEmpty());
}

TEST_F(EngineBlocks, ShiftDropsWhatLandsOffTheGrid)
{
    set(19, 9, cell(1, 99));
    shift(18, 9); // only column 18..19 and row 9 lie on the 20 × 10 grid
    EXPECT_EQ(get(18, 9), original(2, 2));
    EXPECT_EQ(get(19, 9), original(3, 2));
    for (int32_t c = 2; c <= 4; ++c)
        EXPECT_TRUE(get(c, 2).isEmpty());

    // Up and left off the grid.
    set(5, 5, cell(1, 55));
    pbBlockShift(kHandle, -1, view, px(50, 50), px(60, 60), px(-30, -30), px(0, 0));
    // -30 \ 10 = -3: the cell lands at (-3, -3) and is dropped.
    EXPECT_TRUE(get(5, 5).isEmpty());
    EXPECT_TRUE(get(0, 0).isEmpty());
}

TEST_F(EngineBlocks, ShiftOfZeroOffsetOrAnEmptyBlockChangesNothing)
{
    shift(2, 2);
    EXPECT_EQ(get(2, 2), original(2, 2));
    pbBlockShift(kHandle, -1, view, px(40, 40), px(20, 20), px(100, 0), px(0, 0)); // corners reversed
    EXPECT_EQ(get(4, 3), original(4, 3));
}

TEST_F(EngineBlocks, ShiftCarriesTheLinesOfTheBlockInTheViewsOrigin)
{
    view.iFirstCol = 1;
    view.iFirstRow = 1;
    // The view shows from cell (1,1): the block's view pixels are 10..40 × 10..30.
    int32_t n = setLines({
        line(2, 2, 5, 4, 0),       // both ends on the block's edges
        line(3, 3, 9, 9, 1),       // one end inside
        line(8, 8, 9, 9, 2),       // outside
        line(2, 2, 3, 3, 3, 3, 3), // centres inside
    });
    pbBlockShift(kHandle, n, view, px(10, 10), px(40, 30), px(60, 10), px(0, 0)); // 5 right
    EXPECT_EQ(getLine(0), line(7, 2, 10, 4, 0));
    EXPECT_EQ(getLine(1), line(3, 3, 9, 9, 1));
    EXPECT_EQ(getLine(2), line(8, 8, 9, 9, 2));
    EXPECT_EQ(getLine(3), line(7, 2, 8, 3, 3, 3, 3));
    EXPECT_EQ(get(7, 2), original(2, 2));

    // With one end enough, the second line moves too: 1 column left, 1 row down.
    view.iBlockOneEndIn = -1;
    pbBlockShift(kHandle, n, view, px(10, 10), px(40, 30), px(0, 20), px(0, 0));
    EXPECT_EQ(getLine(1), line(2, 4, 8, 10, 1));
    EXPECT_EQ(getLine(2), line(8, 8, 9, 9, 2));
}

TEST_F(EngineBlocks, ALineWhoseMovedEndsWouldLeaveTheGridStays)
{
    const int32_t n = setLines({line(2, 2, 4, 3, 0), line(3, 2, 3, 3, 1)});
    // 16 columns right: the first line would end in column 20 (the right border, on the grid),
    // the second in column 19.
    shift(18, 2, n);
    EXPECT_EQ(getLine(0), line(18, 2, 20, 3, 0));
    EXPECT_EQ(getLine(1), line(19, 2, 19, 3, 1));
    const int32_t m = setLines({line(18, 2, 20, 3, 0)});
    pbBlockShift(kHandle, m, view, px(180, 20), px(200, 40), px(190, 20), px(0, 0));
    EXPECT_EQ(getLine(0), line(18, 2, 20, 3, 0)); // column 21 would be off the grid
}

TEST_F(EngineBlocks, CopyKeepsTheSourceAndCarriesEmptyCells)
{
    set(9, 5, cell(1, 77));
    // Block of cells (2..4, 2..3) plus the empty column 5 onto (6..9, 4..5).
    pbBlockCopy(kHandle, view, px(20, 20), px(60, 40), px(60, 40), px(100, 60));
    EXPECT_EQ(get(2, 2), original(2, 2));
    EXPECT_EQ(get(6, 4), original(2, 2));
    EXPECT_EQ(get(8, 5), original(4, 3));
    EXPECT_TRUE(get(9, 5).isEmpty());

    // An overlapping copy reads the block before it writes.
    pbBlockCopy(kHandle, view, px(20, 20), px(50, 40), px(30, 20), px(60, 40));
    EXPECT_EQ(get(2, 2), original(2, 2));
    EXPECT_EQ(get(3, 2), original(2, 2));
    EXPECT_EQ(get(4, 2), original(3, 2));
    EXPECT_EQ(get(5, 2), original(4, 2));
}

TEST_F(EngineBlocks, CopyPartlyOffTheGridWritesOnlyWhatLandsOnIt)
{
    pbBlockCopy(kHandle, view, px(20, 20), px(50, 40), px(180, 90), px(0, 0));
    EXPECT_EQ(get(18, 9), original(2, 2));
    EXPECT_EQ(get(19, 9), original(3, 2));
    EXPECT_EQ(get(2, 2), original(2, 2));
    // Nothing wrapped into the next row or the row above.
    EXPECT_TRUE(get(0, 0).isEmpty());
    EXPECT_TRUE(get(18, 8).isEmpty());
}
