#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "document/ChartHeader.h"
#include "document/UsedSize.h"

using namespace gmh;

TEST(UsedSize, TheKeyPictureWidensTheUsedBoxByItsPartOnTheBoard)
{
    const struct { UsedBox box; int left, top, width, height; UsedBox want; } cases[] = {
        // Columns 10..20, rows 4..9; the picture lowers left and top, stays inside right and bottom.
        {{10, 4, 20, 9}, 550, 300, 1000, 250, {5, 3, 20, 9}},
        // A picture reaching past the box widens right and bottom to the last cell it reaches into.
        {{10, 4, 20, 9}, 1500, 500, 1001, 600, {10, 4, 25, 10}},
        // An empty chart: left and top stay -1, right and bottom grow.
        {{-1, -1, -1, -1}, 200, 100, 300, 300, {-1, -1, 4, 3}},
        // Above row 0 and left of column 0 only the part on the 40 x 30 board counts.
        {{10, 4, 20, 9}, -250, -500, 1000, 700, {0, 0, 20, 9}},
        // Past the board's last column and row: widened to the board's edge.
        {{10, 4, 20, 9}, 3500, 2500, 1500000000, 900, {10, 4, 39, 29}},
        // Wholly off the board: nothing widens.
        {{10, 4, 20, 9}, 150000000, 300, 1000, 250, {10, 4, 20, 9}},
        {{10, 4, 20, 9}, 300, -2000, 1000, 1000, {10, 4, 20, 9}},
    };
    for (const auto& c : cases) {
        const UsedBox got = WidenByKeyPicture(c.box, c.left, c.top, c.width, c.height, 40, 30);
        EXPECT_EQ(got.left, c.want.left) << c.left << "," << c.top;
        EXPECT_EQ(got.top, c.want.top) << c.left << "," << c.top;
        EXPECT_EQ(got.right, c.want.right) << c.left << "," << c.top;
        EXPECT_EQ(got.bottom, c.want.bottom) << c.left << "," << c.top;
    }
}

TEST(UsedSize, AShownKeyPictureIsHeldOnTheBoard)
{
    const struct { LongPoint pos; LongSize size; int32_t shown; LongPoint wantPos; LongSize wantSize; } cases[] = {
        {{550, 300}, {1000, 250}, -1, {550, 300}, {1000, 250}},
        {{-500, -2000000000}, {1000, 250}, -1, {0, 0}, {1000, 250}},
        {{150000000, 2900}, {1000, 250}, -1, {3000, 2750}, {1000, 250}},
        {{100, 100}, {2000000000, -7}, -1, {0, 100}, {4000, 0}},
        // A picture that is not shown is neither drawn nor saved in the area: left as it is.
        {{-500, 100}, {1000, 250}, 0, {-500, 100}, {1000, 250}},
    };
    for (const auto& c : cases) {
        ChartHeader h;
        h.iKeyPictureShown = c.shown;
        h.KeyPicturePos = c.pos;
        h.KeyPictureSize = c.size;
        HoldKeyPictureOnBoard(h, 40, 30);
        EXPECT_EQ(h.KeyPicturePos.x, c.wantPos.x) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(h.KeyPicturePos.y, c.wantPos.y) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(h.KeyPictureSize.width, c.wantSize.width) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(h.KeyPictureSize.height, c.wantSize.height) << c.pos.x << "," << c.pos.y;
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
