/*
 * Lays out a real status line for a given set of shown segments and checks where each one begins
 * and how wide segment 0 becomes. The layout runs from the right edge to the left, so hiding a
 * segment moves only those to its left, and segment 0 takes up the change. A last test covers the
 * selected segment and indexes outside the table.
 */
#include <gtest/gtest.h>

#include "chartwindow/StatusLayout.h"
#include "controls/StatusLine.h"

using namespace gmh;
using gmh::chartwindow::StatusShown;

namespace {
struct Laid {
    int width0;
    std::array<int, 7> left;
};

// InitialStatusResize is told which segments are shown and StatusResize is not, so the first must
// run before the second.
Laid layOut(const StatusShown& shown, int width = 800)
{
    controls::StatusLine status;
    status.resize(width, 28);
    chartwindow::InitialStatusResize(status, shown);
    chartwindow::StatusResize(status);
    Laid l{status.width(0), {}};
    for (int s = 0; s < 7; ++s)
        l.left[static_cast<size_t>(s)] = status.left(s);
    return l;
}
} // namespace

TEST(StatusLayout, ShownSegmentsStandAtTheRightAndSegmentZeroTakesTheRest)
{
    const Laid all = layOut({true, true, true, true, true, true, true});
    // Bevel 1: each shown segment takes its width plus 2.
    EXPECT_EQ(all.left[6], 799 - 172);
    EXPECT_EQ(all.left[5], all.left[6] - 68);
    // The widths add up to 583, so segment 1 begins at 216 and segment 0 is 212 wide.
    EXPECT_EQ(all.left[1], 799 - (172 + 68 + 17 + 152 + 82 + 92));
    EXPECT_EQ(all.width0, all.left[1] - 4);

    const Laid none = layOut({true, false, false, false, false, false, false});
    EXPECT_EQ(none.width0, 799 - 4);
    // A hidden segment takes no width, so with all the others hidden segment 3 stands at the right
    // edge.
    EXPECT_EQ(none.left[3], 799);
}

TEST(StatusLayout, HidingTheFabricSegmentMovesTheLeftOnesRight)
{
    const Laid all = layOut({true, true, true, true, true, true, true});
    const Laid noFabric = layOut({true, true, true, false, true, true, true});
    // The 152 pixels are segment 3 with its bevel. Segments 1 and 2 move right by that much, and
    // segment 4, to its right, stays.
    EXPECT_EQ(noFabric.left[1] - all.left[1], 152);
    EXPECT_EQ(noFabric.left[2] - all.left[2], 152);
    EXPECT_EQ(noFabric.left[4], all.left[4]);
    EXPECT_EQ(noFabric.width0 - all.width0, 152);
}

TEST(StatusLine, SelectedSegmentProperties)
{
    controls::StatusLine status;
    status.setSegment(4);
    status.setSegCaption(QStringLiteral("6"));
    status.setSegment(99); // clamps to the last segment, never beside the table
    status.setSegCaption(QStringLiteral("x"));
    EXPECT_EQ(status.caption(4), QStringLiteral("6"));
    EXPECT_EQ(status.caption(6), QStringLiteral("x"));
    EXPECT_EQ(status.caption(-1), QString());
}
