/*
 * Checks the rules that the cell and line records carry themselves, without a chart or view. A
 * cell knows whether it is stitched and returns mirrored copies of itself, and a line tells
 * whether its ends may be stored.
 */
#include <gtest/gtest.h>

#include "engine/ElementRecords.h"

using namespace gmh;

namespace {
SymbolCell cell(uint8_t shape, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0)
{
    return SymbolCell{shape, {p1, p2, p3, p4}};
}
} // namespace

TEST(SymbolCell, StitchedRule)
{
    // Only the parts a shape uses count: shape 1 with a first part of 0 is unstitched whatever the
    // others hold, while shape 7 is stitched by its fourth part alone.
    const struct { SymbolCell c; bool stitched; } cases[] = {
        {cell(0, 0), false},          {cell(1, 0, 5, 5, 5), false}, {cell(1, 3), true},
        {cell(2, 0, 0, 0, 0), false}, {cell(2, 0, 4), true},        {cell(7, 0, 0, 0, 9), true},
        {cell(4, 0, 0, 1, 0), true},  {cell(8, 1, 1, 1, 1), false}, {cell(0, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.c.isStitched(), c.stitched) << int(c.c.shape);
}

TEST(SymbolCell, MirroringMovesThePartsWithTheShape)
{
    const struct { SymbolCell in, leftRight, topBottom; } cases[] = {
        {cell(2, 1, 2), cell(3, 2, 1), cell(3, 1, 2)},
        {cell(3, 1, 2), cell(2, 2, 1), cell(2, 1, 2)},
        {cell(4, 1, 2, 3, 4), cell(4, 1, 3, 2, 4), cell(4, 4, 2, 3, 1)},
        {cell(5, 1, 2), cell(5, 2, 1), cell(5, 1, 2)},
        {cell(6, 1, 2), cell(6, 1, 2), cell(6, 2, 1)},
        {cell(7, 1, 2, 3, 4), cell(7, 2, 1, 4, 3), cell(7, 3, 4, 1, 2)},
        {cell(1, 9), cell(1, 9), cell(1, 9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.in.mirroredLeftRight(), c.leftRight) << int(c.in.shape);
        EXPECT_EQ(c.in.mirroredTopBottom(), c.topBottom) << int(c.in.shape);
        // Mirroring twice must undo itself: shape 2 with 1, 2 becomes 3 with 2, 1 and then 2 with
        // 1, 2 again.
        EXPECT_EQ(c.in.mirroredLeftRight().mirroredLeftRight(), c.in);
        EXPECT_EQ(c.in.mirroredTopBottom().mirroredTopBottom(), c.in);
    }
}

TEST(LineRecord, StoredOnlyWithNonNegativeEnds)
{
    LineRecord l;
    EXPECT_TRUE(l.hasValidEnds()); // all zero is a real line at the corner
    l.end.row = -1;
    EXPECT_FALSE(l.hasValidEnds());
    l.end.row = 0;
    l.start.column = -3;
    EXPECT_FALSE(l.hasValidEnds());
}
