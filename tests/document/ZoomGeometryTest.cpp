/*
 * Checks the arithmetic that turns a zoom level, an aspect and a surface size into cell sizes,
 * visible cell counts and scroll steps. One ChartView carries the state through the three calls in
 * ApplyZoom, and the cell sides one run leaves there decide which side the next run keeps. The
 * font size and the geometry from the stored aspect are checked without that sequence.
 */
#include <gtest/gtest.h>

#include "document/ZoomGeometry.h"

using namespace gmh;

namespace {
// The zoom of a chart shown on a surface of this inner size.
ZoomSteps ApplyZoom(ChartView& v, double width, double height)
{
    SetZoomGeometry(v);
    VisibleCellCount(v, width, height);
    return ZoomStepsFor(v, width, height);
}

ChartView chart(float aspect, int32_t zoom, int32_t w = 200, int32_t h = 200)
{
    ChartView v;
    v.fAspect = aspect;
    v.iZoom = zoom;
    v.iCellWidth = v.iCellHeight = 15;
    v.iBlackboardWidth = w;
    v.iBlackboardHeight = h;
    return v;
}
} // namespace

TEST(ZoomGeometry, LevelsAreClampedAndSmallCellsPaintBlocks)
{
    ChartView v = chart(1.0f, -3);
    v.iSymbolView = 0;
    ApplyZoom(v, 600, 400);
    EXPECT_EQ(v.iZoom, 0);
    EXPECT_EQ(v.iCellWidth, 1);
    EXPECT_EQ(v.iCellHeight, 1);
    EXPECT_EQ(v.iDisplayType, 3);

    v.iZoom = 12;
    ApplyZoom(v, 600, 400);
    EXPECT_EQ(v.iZoom, 8);
    EXPECT_EQ(v.iCellSize, 30);
    EXPECT_EQ(v.iDisplayType, 0);
}

TEST(ZoomGeometry, AspectKeepsTheSideLastZoomedOn)
{
    ChartView v = chart(1.2f, 5);
    ApplyZoom(v, 600, 400);
    EXPECT_EQ(v.iCellHeight, 15);
    EXPECT_EQ(v.iCellWidth, 12); // 12.5 to the even neighbour
    // The width, now 12, is the smaller side and becomes the base: 15 wide, and 15 * 1.2 = 18
    // high.
    ApplyZoom(v, 600, 400);
    EXPECT_EQ(v.iCellWidth, 15);
    EXPECT_EQ(v.iCellHeight, 18);

    // At level 0 the width is 1, and 1 * 0.4 would round to 0; the height is held at 1.
    const struct { float aspect; int32_t zoom; int32_t height; } widthBase[] = {
        {1.5f, 1, 4}, {1.5f, 2, 8}, {0.4f, 0, 1},
    };
    for (const auto& c : widthBase) {
        ChartView w = chart(c.aspect, c.zoom);
        w.iCellWidth = 1;
        w.iCellHeight = 2; // width is the smaller side: it is the base
        ApplyZoom(w, 600, 400);
        EXPECT_EQ(w.iCellHeight, c.height) << c.aspect << " level " << c.zoom;
        EXPECT_GE(w.iHalfCellHeight, 1);
    }
}

TEST(ZoomGeometry, VisibleCellsAndScrollSteps)
{
    ChartView v = chart(1.0f, 5);
    ZoomSteps s = ApplyZoom(v, 613, 400);
    // 613 / 15 is about 40.9 and the partly shown column counts, so 41; the large step is one
    // less, and 200 - 40 = 160.
    EXPECT_EQ(v.iVisibleCols, 41);
    EXPECT_EQ(s.largeChangeH, 40);
    EXPECT_EQ(s.maxH, 160);

    // Only columns 190 to 199 remain, fewer than the 41 that would fit.
    v.iFirstCol = 190;
    VisibleCellCount(v, 613, 400);
    EXPECT_EQ(v.iVisibleCols, 10);

    // One partly shown cell less one would give a step of 0, which could not scroll; the step
    // stays at least 1.
    s = ApplyZoom(v, 10, 10);
    EXPECT_EQ(s.largeChangeH, 1);
    EXPECT_EQ(s.largeChangeV, 1);
}

TEST(ZoomGeometry, SymbolFontFollowsTheCellSize)
{
    const struct { int32_t cell; float points; } cases[] = {
        {1, 0}, {7, 0}, {10, 5.25f}, {15, 8.25f}, {20, 10.5f}, {25, 14.25f}, {30, 18.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolFontSizeFor(c.cell), c.points) << c.cell;
}

TEST(ZoomGeometry, LoadGeometryFromTheAspect)
{
    ChartView v;
    v.iCellSize = 15;
    v.iAspectHeight = 12;
    v.iAspectWidth = 10;
    // The cell size goes to the smaller side and the other grows: 15 * 12 / 10 = 18. Half of 15 is
    // cut to 7.
    CellGeometryFromAspect(v);
    EXPECT_EQ(v.iCellWidth, 15);
    EXPECT_EQ(v.iCellHeight, 18);
    EXPECT_EQ(v.iHalfCellWidth, 7);
    EXPECT_EQ(v.iHalfCellHeight, 9);
    v.iAspectHeight = 10;
    v.iAspectWidth = 12;
    CellGeometryFromAspect(v);
    EXPECT_EQ(v.iCellHeight, 15);
    EXPECT_EQ(v.iCellWidth, 18);
}
