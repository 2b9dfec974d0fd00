#include <gtest/gtest.h>

#include "chartwindow/ZoomAndSize.h"

using namespace gmh::chartwindow;

TEST(UsedSize, TheKeyPictureWidensTheUsedBox)
{
    const struct { UsedBox box; int left, top, width, height; UsedBox want; } cases[] = {
        // Columns 10..20, rows 4..9; the picture lowers left and top, stays inside right and bottom.
        {{10, 4, 20, 9}, 550, 300, 1000, 250, {5, 3, 20, 9}},
        // A picture reaching past the box widens right and bottom to the last cell it reaches into.
        {{10, 4, 20, 9}, 1500, 500, 1001, 600, {10, 4, 25, 10}},
        // An empty chart: left and top stay -1, right and bottom grow.
        {{-1, -1, -1, -1}, 200, 100, 300, 300, {-1, -1, 4, 3}},
    };
    for (const auto& c : cases) {
        const UsedBox got = WidenByKeyPicture(c.box, c.left, c.top, c.width, c.height);
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.top, c.want.top);
        EXPECT_EQ(got.right, c.want.right);
        EXPECT_EQ(got.bottom, c.want.bottom);
    }
}
