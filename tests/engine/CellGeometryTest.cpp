/*
 * Checks that pixel positions of extreme cell points stop at the ends of the 32-bit range instead
 * of wrapping.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/CellGeometry.h"

using namespace gmh;

TEST(CellGeometry, FarPointsAreHeldToTheLongRange)
{
    const ChartView v = test::makeView(20, 20, 30, 30);
    CellPoint p;
    p.column = INT32_MAX;
    p.row = INT32_MIN;
    int32_t x = 0, y = 0;
    CellPointToPixel(p, x, y, v);
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, INT32_MIN);
}
