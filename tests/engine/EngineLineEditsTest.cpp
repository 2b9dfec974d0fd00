#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/Engine.h"

using namespace gmh;
using namespace gmh::test;

using EngineLineEdits = RegisteredChart;

namespace {
PixelPoint px(int32_t x, int32_t y) { return PixelPoint{x, y}; }
const PixelPoint kWholeChart{-1, 0};
} // namespace

TEST_F(EngineLineEdits, ChangeTypeInsideTheRectangle)
{
    const int32_t n = setLines({
        line(2, 2, 4, 4, 1),         // inside
        line(2, 2, 8, 2, 1),         // one end outside
        line(3, 3, 4, 3, 2),         // other entry
        line(5, 5, 5, 5, 1, 3, 3),   // centre of cell (5,5) = (55,55): outside
        line(1, 1, 5, 5, 1),         // on the edges: inside
    });
    pbChangeLineTypeArray(kHandle, n, 1, 4, px(10, 10), px(50, 50), 10, 10);
    EXPECT_EQ(getLine(0).keyLine, 4);
    EXPECT_EQ(getLine(1).keyLine, 1);
    EXPECT_EQ(getLine(2).keyLine, 2);
    EXPECT_EQ(getLine(3).keyLine, 1);
    EXPECT_EQ(getLine(4).keyLine, 4);

    // Whole chart: corner 1 with a negative x (the program passes -1 × the cell width).
    pbChangeLineTypeArray(kHandle, n, 1, 0, px(-10, 0), px(0, 0), 10, 10);
    EXPECT_EQ(getLine(1).keyLine, 0);
    EXPECT_EQ(getLine(3).keyLine, 0);
    // Lines beyond n are not touched.
    pbChangeLineTypeArray(kHandle, 1, 2, 3, kWholeChart, px(0, 0), 10, 10);
    EXPECT_EQ(getLine(2).keyLine, 2);
}

TEST_F(EngineLineEdits, OneEndSufficesWhenTheViewSaysSo)
{
    const int32_t n = setLines({line(2, 2, 8, 2, 1)});
    view.iBlockOneEndIn = -1;
    pbInitSymbolArray(kHandle, view); // any call with the view brings its option in
    pbChangeLineTypeArray(kHandle, n, 1, 3, px(10, 10), px(50, 50), 10, 10);
    EXPECT_EQ(getLine(0).keyLine, 3);
}

TEST_F(EngineLineEdits, DeleteInRectangleKeepsOrderAndReturnsTheUpperIndex)
{
    int32_t n = setLines({
        line(2, 2, 3, 3, 0), // in, deleted with any entry
        line(9, 9, 9, 8, 1), // out
        line(3, 3, 4, 4, 1), // in
        line(0, 0, 1, 0, 2), // out (left of the box)
        line(4, 2, 4, 3, 2), // in
    });
    pbDeleteLineTypeArray(kHandle, n, -1, px(20, 20), px(50, 50), 10, 10);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(getLine(0), line(9, 9, 9, 8, 1));
    EXPECT_EQ(getLine(1), line(0, 0, 1, 0, 2));
    EXPECT_EQ(getLine(2), LineRecord{});
}

TEST_F(EngineLineEdits, DeleteOneEntryOverTheWholeChartRenumbersHigherEntries)
{
    int32_t n = setLines({line(1, 1, 2, 2, 0), line(1, 1, 2, 2, 1), line(1, 1, 2, 2, 2), line(1, 1, 2, 2, 1),
                          line(1, 1, 2, 2, 4)});
    pbDeleteLineTypeArray(kHandle, n, 1, kWholeChart, px(0, 0), 10, 10);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(getLine(0).keyLine, 0);
    EXPECT_EQ(getLine(1).keyLine, 1);
    EXPECT_EQ(getLine(2).keyLine, 3);
    EXPECT_EQ(getLine(3), LineRecord{});

    // In a rectangle nothing is renumbered.
    pbDeleteLineTypeArray(kHandle, n, 0, px(0, 0), px(100, 100), 10, 10);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(getLine(0).keyLine, 1);
    EXPECT_EQ(getLine(1).keyLine, 3);
}

TEST_F(EngineLineEdits, DeleteWithNoLinesOrAnUpperIndexBeyondTheArray)
{
    int32_t n = -1;
    pbDeleteLineTypeArray(kHandle, n, -1, kWholeChart, px(0, 0), 10, 10);
    EXPECT_EQ(n, -1);
    pbSetLineArray(kHandle, 0, line(1, 1, 2, 2, 0));
    n = 100000;
    pbDeleteLineTypeArray(kHandle, n, 3, kWholeChart, px(0, 0), 10, 10);
    EXPECT_EQ(n, 99); // held to the array: the capacity is 99
}

TEST_F(EngineLineEdits, FindCloseLineGivesTheNearestNearLineAfterTheStartIndex)
{
    // Cells of 10 pixels: near is within 5 pixels of the segment.
    const int32_t n = setLines({
        line(0, 0, 10, 0, 0), // along y = 0
        line(2, 0, 2, 9, 0),  // along x = 20
        line(0, 5, 10, 5, 0), // along y = 50
        line(1, 0, 3, 0, 0),  // along y = 0 again, from 10 to 30
    });
    const struct { float x, y; int32_t skip, found; } cases[] = {
        // Lines 0 and 3 lie 3 pixels off, line 1 5 pixels: the nearest after the start index,
        // the lowest index of equally near ones, and with none after it the nearest before it.
        {25.0f, 3.0f, -1, 0}, {25.0f, 3.0f, 0, 3}, {25.0f, 3.0f, 1, 3}, {25.0f, 3.0f, 3, 0},
        {21.0f, 3.0f, -1, 1}, {21.0f, 3.0f, 1, 3}, {21.0f, 3.0f, 3, 1},
        {24.0f, 30.0f, -1, 1}, {26.0f, 30.0f, -1, -1}, {105.0f, 50.0f, -1, 2}, {106.0f, 50.0f, -1, -1},
        {25.0f, 3.0f, -9, 0},
    };
    for (const auto& c : cases) {
        int32_t index = 77;
        pbFindCloseLine(kHandle, n, view, c.skip, c.x, c.y, index);
        EXPECT_EQ(index, c.found) << c.x << "," << c.y << " after " << c.skip;
    }
    // Lines past n are not searched, and an empty chart finds nothing.
    int32_t index = 0;
    pbFindCloseLine(kHandle, 0, view, -1, 24.0f, 30.0f, index);
    EXPECT_EQ(index, -1);
    pbFindCloseLine(kHandle, -1, view, -1, 25.0f, 3.0f, index);
    EXPECT_EQ(index, -1);
}

// The point is in view pixels: the view's origin moves the chart under it. Of two lines under
// the point the nearer is found, whichever comes first.
TEST_F(EngineLineEdits, FindCloseLineFindsTheNearerLineUnderAViewPoint)
{
    struct Case {
        const char* what;
        std::vector<LineRecord> lines;
        int32_t firstCol, firstRow;
        float x, y;
        int32_t found;
    };
    const std::vector<LineRecord> scrolled{line(12, 6, 14, 6, 0)}; // chart pixels (120..140, 60)
    const std::vector<LineRecord> crossing{line(0, 0, 10, 0, 0), line(2, 0, 2, 9, 1)};
    const Case cases[] = {
        {"on the line in view pixels", scrolled, 10, 5, 25.0f, 12.0f, 0},
        {"on the line in chart pixels", scrolled, 10, 5, 125.0f, 60.0f, -1},
        {"the later line passes nearer", crossing, 0, 0, 21.0f, 4.0f, 1},
        {"the earlier line passes nearer", crossing, 0, 0, 24.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t n = setLines(c.lines);
        view.iFirstCol = c.firstCol;
        view.iFirstRow = c.firstRow;
        int32_t index = 77;
        pbFindCloseLine(kHandle, n, view, -1, c.x, c.y, index);
        EXPECT_EQ(index, c.found);
    }
}

// The erase tool's loop: find, remove, search again from the found index - 1. It meets every
// line near the point, also those before the nearest, and leaves the others.
TEST_F(EngineLineEdits, DeletingWhatIsFoundAndSearchingOnMeetsEveryNearLine)
{
    struct Case {
        const char* what;
        std::vector<LineRecord> lines;
        float x;
        std::vector<int32_t> erased; // their entries, in the order erased
        int32_t left;                // the entry of the one line left
    };
    const Case cases[] = {
        {"near lines before the nearest",
         {line(0, 4, 19, 4, 0), line(0, 0, 9, 9, 1), line(5, 0, 5, 9, 2), line(15, 0, 15, 9, 3)},
         50.0f,
         {2, 0, 1},
         3},
        {"the nearest line first",
         {line(5, 0, 5, 9, 0), line(0, 4, 19, 4, 1), line(15, 0, 15, 9, 2), line(0, 0, 9, 9, 3)},
         51.0f,
         {0, 1, 3},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t n = setLines(c.lines);
        int32_t index = -1;
        std::vector<int32_t> erased;
        pbFindCloseLine(kHandle, n, view, -1, c.x, 44.0f, index);
        while (index >= 0 && n >= 0) {
            erased.push_back(getLine(index).keyLine);
            pbRemoveLineFromArray(kHandle, n, index);
            --n;
            pbFindCloseLine(kHandle, n, view, index - 1, c.x, 44.0f, index);
        }
        EXPECT_EQ(erased, c.erased);
        ASSERT_EQ(n, 0);
        EXPECT_EQ(getLine(0).keyLine, c.left);
    }
}

