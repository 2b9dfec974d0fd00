// The used area widened by a cell and by a line, and a line moved by a cell offset.
#include <gtest/gtest.h>

#include "editing/UsedArea.h"

namespace gmh::test {
namespace {

struct Area {
    int32_t left, top, right, bottom;
    friend bool operator==(const Area&, const Area&) = default;
};

ChartView viewWith(Area a)
{
    ChartView v;
    v.iUsedLeft = a.left;
    v.iUsedTop = a.top;
    v.iUsedRight = a.right;
    v.iUsedBottom = a.bottom;
    return v;
}

Area areaOf(const ChartView& v) { return {v.iUsedLeft, v.iUsedTop, v.iUsedRight, v.iUsedBottom}; }

LineRecord lineOf(CellPoint a, CellPoint b)
{
    LineRecord l;
    l.start = a;
    l.end = b;
    return l;
}

TEST(UsedArea, ACellOnAnEmptyChartBecomesTheWholeAreaAndLaterCellsWidenIt)
{
    ChartView v = viewWith({-1, -1, -1, -1});
    ExtendUsedArea(v, 5, 7);
    EXPECT_EQ(areaOf(v), (Area{5, 7, 5, 7}));
    ExtendUsedArea(v, 2, 9);
    ExtendUsedArea(v, 8, 1);
    EXPECT_EQ(areaOf(v), (Area{2, 1, 8, 9}));
}

struct ByLineCase {
    const char* name;
    Area before;
    LineRecord line;
    Area after;
};

class UsedAreaByLine : public ::testing::TestWithParam<ByLineCase> {};

TEST_P(UsedAreaByLine, TakesInTheCellNextToEachEnd)
{
    ChartView v = viewWith(GetParam().before);
    ExtendUsedAreaByLine(v, GetParam().line);
    EXPECT_EQ(areaOf(v), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UsedAreaByLine,
    ::testing::Values(
        // Along a grid line under a used area reaching above it: the row above, last column x2 - 1.
        ByLineCase{"RowAbove", {0, 0, 10, 10}, lineOf({2, 3, 0}, {6, 3, 0}), {0, 0, 10, 10}},
        ByLineCase{"RowAboveWidens", {8, 0, 8, 10}, lineOf({2, 3, 0}, {6, 3, 0}), {2, 0, 8, 10}},
        // With nothing used, the row below: cells (2, 3) and (5, 3).
        ByLineCase{"RowBelowOnEmpty", {-1, -1, -1, -1}, lineOf({2, 3, 0}, {6, 3, 0}), {2, 3, 5, 3}},
        // From a cell's centre to a grid point up and left: cells (4, 4) and (1, 1).
        ByLineCase{"CentreToCorner", {-1, -1, -1, -1}, lineOf({4, 4, 3}, {1, 1, 0}), {1, 1, 4, 4}},
        // A vertical line on a grid line: the column to the left once the area reaches left of it.
        ByLineCase{"ColumnLeft", {3, 3, 3, 3}, lineOf({5, 2, 0}, {5, 6, 0}), {3, 2, 4, 5}},
        ByLineCase{"ColumnLeftWidens", {5, 4, 5, 4}, lineOf({5, 2, 0}, {5, 6, 0}), {5, 2, 5, 5}},
        ByLineCase{"ColumnRightOnEmpty", {-1, -1, -1, -1}, lineOf({5, 2, 0}, {5, 6, 0}), {5, 2, 5, 5}},
        // A zero-length line at a grid point: that point's cell alone on an empty chart.
        ByLineCase{"ZeroLength", {-1, -1, -1, -1}, lineOf({3, 3, 0}, {3, 3, 0}), {3, 3, 3, 3}},
        // Quarter anchors count as their own cell.
        ByLineCase{"QuarterAnchors", {-1, -1, -1, -1}, lineOf({2, 2, 4}, {7, 5, 12}), {2, 2, 7, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UsedArea, OffsetLineRecordMovesBothEndsAndNothingElse)
{
    LineRecord l = lineOf({4, 5, 3}, {6, 7, 1});
    l.keyLine = 2;
    OffsetLineRecord(l, l, -1, 3, 4);
    EXPECT_EQ(l, (LineRecord{{1, 1, 3}, {3, 3, 1}, 2}));
    LineRecord target = lineOf({0, 0, 9}, {0, 0, 9});
    OffsetLineRecord(l, target, 1, 10, 20);
    EXPECT_EQ(target, (LineRecord{{11, 21, 9}, {13, 23, 9}, 0}));
}

} // namespace
} // namespace gmh::test
