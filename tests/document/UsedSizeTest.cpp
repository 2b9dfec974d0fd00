#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "document/ChartHeader.h"
#include "document/UsedSize.h"

using namespace gmh;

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

namespace gmh::test {
namespace {

class UsedSizeOfAChart : public ChartTest {
protected:
    void SetUp() override
    {
        open(40, 20);
        addKeyEntries(1);
    }
    ChartHeader& header() { return ChartHeaders[kSlot]; }
};

TEST_F(UsedSizeOfAChart, TheEngineBoxWidenedByTheKeyPictureGoesToViewAndHeader)
{
    setCell(10, 4, cell(1, 1));
    setCell(20, 9, cell(1, 1));
    header().iKeyPictureShown = -1;
    header().KeyPicturePos = {550, 300};
    header().KeyPictureSize = {1000, 250};
    RecalcUsedSize(*graph, view(), header());
    EXPECT_EQ(view().iUsedLeft, 5);
    EXPECT_EQ(view().iUsedTop, 3);
    EXPECT_EQ(view().iUsedRight, 20);
    EXPECT_EQ(view().iUsedBottom, 9);
    EXPECT_EQ(header().iSavedWidth, 16);
    EXPECT_EQ(header().iSavedHeight, 7);

    header().iKeyPictureShown = 0;
    RecalcUsedSize(*graph, view(), header());
    EXPECT_EQ(view().iUsedLeft, 10);
    EXPECT_EQ(header().iSavedWidth, 11);
    EXPECT_EQ(header().iSavedHeight, 6);
}

TEST_F(UsedSizeOfAChart, AnEmptyChartHasNoSize)
{
    header().iSavedWidth = header().iSavedHeight = 9;
    RecalcUsedSize(*graph, view(), header());
    EXPECT_EQ(view().iUsedLeft, -1);
    EXPECT_EQ(header().iSavedWidth, 0);
    EXPECT_EQ(header().iSavedHeight, 0);
}

} // namespace
} // namespace gmh::test
