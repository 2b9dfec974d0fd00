/*
 * Checks the texts of the status line and the lookups behind them as plain functions, without a
 * window: colour, used size, fabric name, pointer position and the symbol under the pointer. The
 * tests fill a ChartView by hand and compare the result. Cell positions count from 0 inside the
 * code, and the tests add 1 for the text shown.
 */
#include <gtest/gtest.h>

#include "chartwindow/StatusTexts.h"
#include "platform/FixedText.h"

using namespace gmh;
using namespace gmh::chartwindow;

namespace {
// Half of an odd cell is cut down, so 15 gives 7. The chart of 400 by 240 cells sets the limit for
// the onChart checks.
ChartView squareView(int32_t cell)
{
    ChartView v;
    v.iCellWidth = v.iCellHeight = cell;
    v.iHalfCellWidth = v.iHalfCellHeight = cell / 2;
    v.iBlackboardWidth = 400;
    v.iBlackboardHeight = 240;
    return v;
}
} // namespace

TEST(StatusTexts, ColorTextKeepsItsBlanks)
{
    ColorKeyColor c;
    c.red = 0;
    StringToFixedBytes(c.number, "310");
    StringToFixedBytes(c.shortName, "Black");
    EXPECT_EQ(ColorText(c), QStringLiteral("310    Black          "));
    EXPECT_EQ(ColorText(ColorKeyColor::empty()), QStringLiteral("no color assigned"));
}

TEST(StatusTexts, GraphSize)
{
    ChartView v;
    v.iUsedLeft = 3;
    v.iUsedRight = 12;
    v.iUsedTop = 5;
    v.iUsedBottom = 9;
    // Both edges count as used: 12 - 3 + 1 = 10 wide and 9 - 5 + 1 = 5 high.
    EXPECT_EQ(GraphSizeText(v), QStringLiteral("sz:10wX5h"));
    // A left edge of -1 alone means an empty chart, whatever the other three edges still hold.
    v.iUsedLeft = -1;
    EXPECT_EQ(GraphSizeText(v), QStringLiteral("sz:0wX0h"));
}

TEST(StatusTexts, FabricNameEmptyWhenItStartsWithNul)
{
    ChartView v;
    EXPECT_EQ(FabricText(v), QString(15, QLatin1Char(' ')));
    v.FabricEntry.shortName[0] = 0;
    EXPECT_EQ(FabricText(v), QString());
}

TEST(StatusTexts, PointerPositionRoundsHalfToEven)
{
    ChartView v = squareView(15);
    v.iFirstCol = 20;
    v.iFirstRow = 100;
    // 47.5 rounds to 48, and 48 / 15 is column 3; 31 / 15 is row 2. The first column 20 and first
    // row 100 are added for the chart position.
    PointerPosition p = PointerAt(47.5f, 31.0f, v);
    EXPECT_EQ(PositionText(p.row + 1, p.column + 1), QStringLiteral("R:3 C:4"));
    EXPECT_EQ(PositionText(p.chartRow + 1, p.chartColumn + 1), QStringLiteral("R:103 C:24"));
    EXPECT_TRUE(p.onChart);

    // Division cuts towards zero, so -5 still falls in column 0, and only a whole cell outside, at
    // -15, is off the surface.
    EXPECT_EQ(PointerAt(-5.0f, 0.0f, v).column, 0);
    EXPECT_FALSE(PointerAt(-15.0f, 0.0f, v).onSurface);
    v.iFirstCol = 395;
    // 100 / 15 is column 6 of the view and 395 + 6 = 401 on the chart, past the last column 399:
    // on the surface but not on the chart.
    p = PointerAt(100.0f, 0.0f, v);
    EXPECT_TRUE(p.onSurface);
    EXPECT_FALSE(p.onChart);
}

TEST(StatusTexts, SymbolUnderPointerByShape)
{
    const ChartView v = squareView(20);
    // Parts mostly hold their own number, so the result names the part hit. Shapes 2 and 3 split
    // along the two diagonals, 4 into triangles in the order top, left, right, bottom, 5 into left
    // and right, 6 into top and bottom, 7 into four squares. On the middle line of shape 5, pixel
    // 10 of 20, the first half wins. An empty part or cell gives 0.
    const struct { SymbolCell cell; int px, py; uint8_t want; } cases[] = {
        {{1, {5, 0, 0, 0}}, 3, 3, 5},
        {{2, {1, 2, 0, 0}}, 15, 2, 2}, {{2, {1, 2, 0, 0}}, 2, 15, 1},
        {{3, {1, 2, 0, 0}}, 15, 15, 2}, {{3, {1, 2, 0, 0}}, 2, 2, 1},
        {{4, {1, 2, 3, 4}}, 10, 2, 1}, {{4, {1, 2, 3, 4}}, 2, 10, 2},
        {{4, {1, 2, 3, 4}}, 18, 10, 3}, {{4, {1, 2, 3, 4}}, 10, 18, 4},
        {{5, {1, 2, 0, 0}}, 11, 0, 2}, {{5, {1, 2, 0, 0}}, 10, 0, 1},
        {{6, {1, 2, 0, 0}}, 0, 11, 2},
        {{7, {1, 0, 0, 4}}, 15, 2, 0}, {{7, {1, 0, 0, 4}}, 2, 15, 0},
        {{7, {1, 0, 0, 4}}, 2, 2, 1}, {{7, {1, 0, 0, 4}}, 15, 15, 4},
        {{0, {0, 0, 0, 0}}, 5, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolUnderPointer(c.cell, c.px, c.py, v), c.want)
            << "shape " << int(c.cell.shape) << " at " << c.px << "," << c.py;
}
