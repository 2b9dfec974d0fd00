// Use counts of the color key's symbol entries: stitches by kind from the grid, special
// stitches on top.
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "document/KeyHousekeeping.h"

namespace gmh::test {
namespace {

class KeyHousekeeping : public ChartTest {};

TEST_F(KeyHousekeeping, CountSymbolUseCountsStitchKindsAndSpecialStitches)
{
    addKeyEntries(3);
    setCell(0, 0, cell(1, 1));          // entry 0 full
    setCell(1, 0, cell(1, 1));          // entry 0 full
    setCell(2, 0, cell(2, 1, 2));       // entry 0 half, entry 1 half
    setCell(3, 0, cell(7, 2, 2, 0, 1)); // entry 1 two quarters, entry 0 a quarter
    graph->AddSpecial(false, knot(5, 5, 2));  // entry 1
    graph->AddSpecial(false, knot(6, 5, 0));  // no entry
    graph->AddSpecial(false, knot(7, 5, 9));  // beyond the table
    SymbolUseTable counts(3);
    CountSymbolUse(*graph, counts);
    const SymbolUseTable expected = {{4, 2, 1, 1, 0}, {4, 0, 1, 2, 1}, {0, 0, 0, 0, 0}};
    EXPECT_EQ(counts, expected);
}

TEST_F(KeyHousekeeping, CountSymbolUseOnAnEmptyKeyCountsNothing)
{
    graph->AddSpecial(false, knot(1, 1, 1));
    SymbolUseTable counts;
    CountSymbolUse(*graph, counts);
    EXPECT_TRUE(counts.empty());
}

} // namespace
} // namespace gmh::test
