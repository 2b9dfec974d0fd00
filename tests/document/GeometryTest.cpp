/*
 * Checks the conversions between pixels and cell points, along with line maths, colour parts and
 * some text helpers. A cell point is a column, a row and an anchor number that names a spot inside
 * the cell. The snapping functions return the cell point together with its pixel position, and the
 * tests compare both so that the two cannot drift apart. viewOf() supplies the cell size on which
 * all of the view-based conversions depend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/Geometry.h"

using namespace gmh;

namespace {

// Fills in just the cell size and its halves. A half is at least 1, so a cell one pixel wide does
// not get a half of 0.
ChartView viewOf(int32_t w, int32_t h)
{
    ChartView v;
    v.iCellWidth = w;
    v.iCellHeight = h;
    v.iHalfCellWidth = std::max(1, w / 2);
    v.iHalfCellHeight = std::max(1, h / 2);
    return v;
}

CellPoint at(int32_t col, int32_t row, uint8_t anchor)
{
    CellPoint p;
    p.column = col;
    p.row = row;
    p.anchor = anchor;
    return p;
}

} // namespace

TEST(Geometry, AnchorPointsInPixels)
{
    // Cell (2, 3) starts at pixel (20, 30). Anchors 0 to 3 combine the corner with the half steps,
    // and 4 to 12 form a three by three grid at offsets 2, 5 and 8. Anchors 8 and 13 have no spot
    // of their own and give the corner.
    const ChartView v = viewOf(10, 10);
    const struct { uint8_t anchor; int32_t x, y; } cases[] = {
        {0, 20, 30}, {1, 25, 30}, {2, 20, 35}, {3, 25, 35}, {4, 22, 32}, {5, 25, 32}, {6, 28, 32},
        {7, 22, 35}, {8, 20, 30}, {9, 28, 35}, {10, 22, 38}, {11, 25, 38}, {12, 28, 38}, {13, 20, 30},
    };
    for (const auto& c : cases) {
        int32_t x, y;
        CellPointToPixel(at(2, 3, c.anchor), x, y, v);
        EXPECT_EQ(x, c.x) << int(c.anchor);
        EXPECT_EQ(y, c.y) << int(c.anchor);
    }
    int32_t x, y;
    // This form takes no view and uses cells of 20 pixels: column 1 starts at 20, and anchor 12
    // adds 15 in both directions.
    CellPointToPixel20(at(1, 0, 12), x, y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 15);
}

TEST(Geometry, EdgeSnappingPicksGridLineOrMiddle)
{
    const ChartView v = viewOf(10, 10);
    // In a 10 pixel cell, offsets 2 to 7 snap to the middle and the others to the nearer grid
    // line. So 18 lies in cell 1 but belongs to column 2.
    const struct { float x; int32_t col, px; bool middle; } cases[] = {
        {18, 2, 20, false}, {19, 2, 20, false}, {21, 2, 20, false}, {22, 2, 25, true},
        {27, 2, 25, true},  {28, 3, 30, false},
    };
    for (const auto& c : cases) {
        const SnappedPoint s = PixelToCellPoint(c.x, 0, 0, v);
        EXPECT_EQ(s.point.column, c.col) << c.x;
        EXPECT_EQ(s.px, c.px) << c.x;
        EXPECT_EQ(s.point.anchor, c.middle ? 1 : 0) << c.x;
    }
}

TEST(Geometry, QuarterSnappingPicksThirdsAndNeverGivesEight)
{
    const ChartView v = viewOf(10, 10);
    // Offsets 1, 4 and 7 fall into the three thirds of a cell and snap to 2, 5 and 8. The centre
    // gives anchor 3, because 8 would convert back to the corner.
    const struct { float x, y; uint8_t anchor; int32_t px, py; } cases[] = {
        {21, 31, 4, 22, 32}, {24, 31, 5, 25, 32}, {27, 31, 6, 28, 32},
        {21, 34, 7, 22, 35}, {24, 34, 3, 25, 35}, {27, 34, 9, 28, 35},
        {21, 37, 10, 22, 38}, {24, 37, 11, 25, 38}, {27, 37, 12, 28, 38},
    };
    for (const auto& c : cases) {
        const SnappedPoint s = PixelToCellPoint(c.x, c.y, 4, v);
        EXPECT_EQ(s.point.anchor, c.anchor) << c.x << "," << c.y;
        EXPECT_EQ(s.px, c.px) << c.x << "," << c.y;
        EXPECT_EQ(s.py, c.py) << c.x << "," << c.y;
        EXPECT_EQ(s.point.column, 2);
        EXPECT_EQ(s.point.row, 3);
    }
}

TEST(Geometry, NegativePositionsClampOrStayDependingOnTheRule)
{
    const ChartView v = viewOf(10, 10);
    EXPECT_EQ(PixelToCellPoint(-25, -25, 0, v).point.column, 0);
    EXPECT_EQ(PixelToCellQuadrantClamped(-25, -25, v).point.row, 0);
    // Without the clamp a position left of the chart keeps a negative column, so callers have to
    // check for it.
    const SnappedPoint q = PixelToCellQuadrant(-25, 5, v);
    EXPECT_LT(q.point.column, 0);
    EXPECT_EQ(q.point.row, 0);
}

TEST(Geometry, LinePointsAvoidTheOuterLeftAndTopBorder)
{
    const ChartView v = viewOf(10, 10);
    // Near the outer corner both coordinates move to the cell's middle. At (31, 1) just the top
    // border is close, so x stays on the grid line at 30 and y moves to 5.
    SnappedPoint s = PixelToLinePoint(1, 1, v);
    EXPECT_EQ(s.point, at(0, 0, 3));
    EXPECT_EQ(s.px, 5);
    EXPECT_EQ(s.py, 5);
    s = PixelToLinePoint(31, 1, v);
    EXPECT_EQ(s.point, at(3, 0, 2));
    EXPECT_EQ(s.px, 30);
    EXPECT_EQ(s.py, 5);
    EXPECT_EQ(PixelToLinePoint(31, 41, v).point, at(3, 4, 0));
}

TEST(Geometry, LineSlopeOfVerticalAndDegenerateLines)
{
    float angle, slope;
    // Both directions of a vertical line are covered, and the sign of the angle tells them apart.
    // Two equal points have no direction and give angle 0.
    LineSlope(5, 1, 5, 9, angle, slope);
    EXPECT_EQ(slope, kVerticalSlope);
    EXPECT_NEAR(angle, M_PI / 2, 1e-6);
    LineSlope(5, 9, 5, 1, angle, slope);
    EXPECT_NEAR(angle, -M_PI / 2, 1e-6);
    LineSlope(5, 5, 5, 5, angle, slope);
    EXPECT_EQ(angle, 0.0f);
    LineSlope(0, 0, 4, 2, angle, slope);
    EXPECT_FLOAT_EQ(slope, 0.5f);
}

TEST(Geometry, LineIntersectionCases)
{
    // Each line is a slope and an intercept, but for a vertical line the second value is its x: x
    // = 4 on y = 2x + 1 gives (4, 9). Parallel lines, vertical ones included, give (-1, -1).
    EXPECT_EQ(LineIntersection(0.5f, 1, 0.5f, 3), (IntPoint{-1, -1}));
    EXPECT_EQ(LineIntersection(kVerticalSlope, 4, kVerticalSlope, 9), (IntPoint{-1, -1}));
    EXPECT_EQ(LineIntersection(kVerticalSlope, 4, 2, 1), (IntPoint{4, 9}));
    EXPECT_EQ(LineIntersection(1, 0, kVerticalSlope, 3), (IntPoint{3, 3}));
    EXPECT_EQ(LineIntersection(1, 0, -1, 10), (IntPoint{5, 5}));
    // Meeting far to the right: x is limited, and so is y.
    const IntPoint far = LineIntersection(0.001f, 0, 0.0f, 40.001f);
    // The lines meet where 0.001x = 40.001, at x = 40001, which is beyond the limit.
    EXPECT_EQ(far.x, 32767);
    // Here x is -50000 and y would be -500000, so the lower limit applies.
    EXPECT_EQ(LineIntersection(10, 0, 9, -50000).y, -32767);
}

TEST(Geometry, LuminanceAndColourParts)
{
    EXPECT_NEAR(Luminance(255, 255, 255), 255.0, 0.01);
    EXPECT_NEAR(Luminance(0, 0, 255), 18.4, 0.01);
    int32_t r, g, b;
    // Red is the lowest byte of a colour value, and RGBValue must put the parts back in the same
    // order.
    ColourToRGB(0x123456, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(RGBValue(r, g, b), 0x123456);
}

TEST(Geometry, FormatEighths)
{
    // Sizes go up to the next eighth unless the excess is tiny: 3.3 is 26.4 eighths and becomes
    // 27, but 1.13 is 9.04 and stays at 9. Whole numbers get four blanks in place of the fraction,
    // which keeps the columns aligned.
    const struct { float inches; const char* text; } cases[] = {
        {3.3f, "  3-3/8"}, {12.0f, " 12    "}, {2.9f, "  3    "}, {0.0f, "  0    "},
        {0.1f, "  0-1/8"}, {9.99f, " 10    "}, {1.5f, "  1-1/2"}, {1.13f, "  1-1/8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatEighths(c.inches), c.text) << c.inches;
    // A size divided by a thread count of 0 comes out infinite or not a number: no size.
    EXPECT_EQ(FormatEighths(std::numeric_limits<float>::infinity()), "  0    ");
    EXPECT_EQ(FormatEighths(std::numeric_limits<float>::quiet_NaN()), "  0    ");
    // A size this large takes exponent form and is wider than the usual seven characters.
    EXPECT_EQ(FormatEighths(3.0e20f), " 3e+20    ");
}

TEST(Geometry, LineStyleCodes)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LineIndexFromCode(LineCodeFromIndex(i)), i);
    // Values outside the five known styles fall back to 0 in both directions.
    EXPECT_EQ(LineCodeFromIndex(7), 0);
    EXPECT_EQ(LineIndexFromCode(5), 0);
}

TEST(Geometry, SplitLines)
{
    // A carriage return with a line feed counts as one break. A break at the end starts no further
    // line, so two breaks give two empty lines.
    EXPECT_EQ(SplitLines("abc\r\nde"), (std::vector<std::string>{"abc", "de"}));
    EXPECT_EQ(SplitLines("\r\r"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}
