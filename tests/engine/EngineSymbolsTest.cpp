/*
 * Exercises symbol deletion, replacement, counting and used-size calculation on a 20 by 10 grid.
 * The tests fill cells through the fixture, call the engine under the same handle, then read back
 * cells, output arguments or the view's used bounds. The fixture registers a chart anew for each
 * test. A part holds a symbol number from 1, or 0 when empty, while counting takes a key entry,
 * which is one lower.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Engine.h"

using namespace gmh;
using namespace gmh::test;

using EngineSymbols = RegisteredChart;

TEST_F(EngineSymbols, DeletingASymbolClearsItAndRenumbersHigherOnes)
{
    set(0, 0, cell(1, 2));
    set(1, 0, cell(7, 1, 2, 3, 5));
    set(2, 0, cell(2, 4, 2));
    set(3, 0, cell(1, 1));
    pbDeleteSymbolFromArray(kHandle, 2);
    EXPECT_EQ(get(0, 0), cell(1, 0)); // shape kept
    EXPECT_EQ(get(1, 0), cell(7, 1, 0, 2, 4));
    EXPECT_EQ(get(2, 0), cell(2, 3, 0));
    EXPECT_EQ(get(3, 0), cell(1, 1));

    // None of these may touch the grid: 0 marks an empty part, and 256 would turn into 0 if it
    // were narrowed to a part's single byte.
    for (int32_t bad : {0, -1, 256}) {
        pbDeleteSymbolFromArray(kHandle, bad);
        EXPECT_EQ(get(1, 0), cell(7, 1, 0, 2, 4)) << bad;
    }
}

TEST_F(EngineSymbols, ChangeWorksInsideTheInclusiveRectangleOnly)
{
    for (int32_t c = 0; c < 20; ++c)
        for (int32_t r = 0; r < 10; ++r)
            set(c, r, cell(5, 3, 4));
    CellPoint topLeft, bottomRight;
    topLeft.column = 2;
    topLeft.row = 1;
    bottomRight.column = 4;
    bottomRight.row = 3;
    pbChangeSymbolInGraph(kHandle, topLeft, bottomRight, 3, 9);
    EXPECT_EQ(get(2, 1), cell(5, 9, 4));
    EXPECT_EQ(get(4, 3), cell(5, 9, 4));
    EXPECT_EQ(get(5, 3), cell(5, 3, 4));
    EXPECT_EQ(get(4, 4), cell(5, 3, 4));
    EXPECT_EQ(get(1, 1), cell(5, 3, 4));

    // Corners reaching off the grid are clipped; from 0 would fill empty parts and is refused.
    topLeft.column = -50;
    topLeft.row = -50;
    bottomRight.column = 5000;
    bottomRight.row = 5000;
    pbChangeSymbolInGraph(kHandle, topLeft, bottomRight, 4, 1);
    EXPECT_EQ(get(0, 0), cell(5, 3, 1));
    EXPECT_EQ(get(19, 9), cell(5, 3, 1));
    pbChangeSymbolInGraph(kHandle, topLeft, bottomRight, 0, 7);
    EXPECT_EQ(get(0, 0), cell(5, 3, 1));

    // A rectangle wholly off the grid changes nothing.
    topLeft.column = 40;
    bottomRight.column = 60;
    // The rows still run from -50 to 5000, so columns 40 to 60 alone put the rectangle outside the
    // 20 columns.
    pbChangeSymbolInGraph(kHandle, topLeft, bottomRight, 3, 8);
    EXPECT_EQ(get(19, 9), cell(5, 3, 1));
}

TEST_F(EngineSymbols, CountsSeparateFullHalfAndQuarterStitches)
{
    set(0, 0, cell(1, 3));
    set(1, 0, cell(1, 3, 3, 3, 3)); // a full stitch uses part 1 only
    set(2, 0, cell(2, 3, 3));
    set(3, 0, cell(6, 1, 3));
    set(4, 0, cell(4, 3, 1, 3, 3));
    set(5, 0, cell(7, 3, 2, 2, 2));
    set(6, 0, cell(0, 3));           // empty shape: not a stitch
    set(19, 9, cell(5, 3, 0));
    int32_t full = -1, half = -1, quarter = -1;
    pbGetSymCount(kHandle, 2, full, half, quarter); // entry 2 = symbol 3
    EXPECT_EQ(full, 2);
    // Two parts of the shape 2 cell, part 2 of the shape 6 cell and part 1 of the shape 5 cell at
    // the far corner make 4.
    EXPECT_EQ(half, 4);
    EXPECT_EQ(quarter, 4);
    pbGetSymCount(kHandle, 1, full, half, quarter);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(half, 0);
    EXPECT_EQ(quarter, 3);
    // The quarter count still holds 3 from the call before, so a zero sum shows that a refused
    // entry resets the outputs.
    pbGetSymCount(kHandle, -1, full, half, quarter);
    EXPECT_EQ(full + half + quarter, 0);
}

TEST_F(EngineSymbols, UsedSizeTakesInCellsLineEndsAndSpecials)
{
    const SpecialRecord none{};
    pbCalcGraphSize(kHandle, view, std::span(&none, 1), -1, -1, -1);
    EXPECT_EQ(view.iUsedLeft, -1);
    EXPECT_EQ(view.iUsedTop, -1);
    EXPECT_EQ(view.iUsedRight, -1);
    EXPECT_EQ(view.iUsedBottom, -1);

    set(5, 4, cell(1, 1));
    set(7, 2, cell(3, 0, 2));
    set(0, 0, cell(1, 0)); // not stitched
    pbCalcGraphSize(kHandle, view, std::span(&none, 1), 1, -1, -1);
    // The shape at (0, 0) has no symbol, so it does not pull the left edge to 0.
    EXPECT_EQ(view.iUsedLeft, 5);
    EXPECT_EQ(view.iUsedTop, 2);
    EXPECT_EQ(view.iUsedRight, 7);
    EXPECT_EQ(view.iUsedBottom, 4);

    const int32_t n = setLines({line(9, 3, 12, 3), line(6, 1, 6, 2)});
    SpecialRecord specials[2];
    specials[0].position.column = 3;
    specials[0].position.row = 8;
    specials[1].position.column = 19;
    specials[1].position.row = 9;
    pbCalcGraphSize(kHandle, view, specials, 1, n, 0); // only the first special is in use
    // The special at (3, 8) sets left and bottom, the lines set top 1 and right 12. Counting the
    // second special would give 19 and 9.
    EXPECT_EQ(view.iUsedLeft, 3);
    EXPECT_EQ(view.iUsedTop, 1);
    EXPECT_EQ(view.iUsedRight, 12);
    EXPECT_EQ(view.iUsedBottom, 8);

    // A special upper index beyond the array handed over reads no further than the array.
    pbCalcGraphSize(kHandle, view, std::span(specials, 1), 1, n, 50);
    EXPECT_EQ(view.iUsedRight, 12);
}
