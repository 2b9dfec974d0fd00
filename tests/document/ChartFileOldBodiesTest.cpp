// Older chart files read end to end: what only their versions carry (print sections or none,
// shapes stored as digits, knots on the old centre anchor).
#include <gtest/gtest.h>

#include "support/ChartFileFixture.h"
#include "ChartFileTestSupport.h"
#include "document/ChartFileFormat.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"

namespace gmh::test {
namespace {

constexpr int kOldVersions[] = {5000, 5010, 5020, 5030, 5040, 5041};

TEST_F(ChartFileTest, OnlyVersionsWithAPrintSectionChangeThePrintSettings)
{
    for (int v : kOldVersions) {
        SCOPED_TRACE(v);
        PrintSettings[kSlot].LineWidth = 777;
        PrintSettings[kSlot].GridWidth = 888;
        ChartPrintExtras[kSlot][9] = 999;
        FxChart c;
        if (v == 5030) {
            c.poke16(745, -2);  // line width code
            c.poke16(799, 0);   // grid width 0 reads as 1
            c.poke16(883, 0);   // print extra 10, in hundreds
        } else if (v >= 5040) {
            c.poke32(1103, -2);
            c.poke32(1239, 0);
            c.poke32(1359 + 9 * 4, 0);
        }
        writeFile("Print.GMX", BuildChartFile(v, c));
        ASSERT_TRUE(read("Print.GMX")) << prompt.lastText();
        if (v < 5030) {
            EXPECT_EQ(PrintSettings[kSlot].LineWidth, 777);
            EXPECT_EQ(PrintSettings[kSlot].GridWidth, 888);
            EXPECT_EQ(ChartPrintExtras[kSlot][9], 999);
        } else {
            EXPECT_EQ(PrintSettings[kSlot].LineWidth, 25);
            EXPECT_EQ(PrintSettings[kSlot].GridWidth, 1);
            EXPECT_EQ(ChartPrintExtras[kSlot][9], 100); // a stored 0 is read as 100
        }
        reopen();
    }
}

// Old cells keep the shape as the character "0" to "6"; the fixture stores shapes that way, and
// raw records after its cells carry the byte before "0" and bytes above the last shape.
TEST_F(ChartFileTest, OldShapeDigitsBecomeShapesAndBytesAboveThemAreSkipped)
{
    FxChart c;
    c.symbols = {fxSymbol(10), fxSymbol(11), fxSymbol(12), fxSymbol(13)};
    for (int shape = 1; shape <= 7; ++shape)
        c.cells.push_back({shape - 1, 0, shape, 1, 2, 3, 4});
    // column 0, row 1 with the byte before "0" (empty); column 1 with "8"; column 2 with "7";
    // then one more whole cell of shape 1 behind them.
    for (uint8_t shapeByte : {uint8_t{47}, uint8_t{'8'}, uint8_t{'7'}, uint8_t{'0'}}) {
        const uint8_t column = static_cast<uint8_t>(c.trailing.size() / chartfile::kOldCellBytes);
        const uint8_t record[] = {column, 0, 1, 0, 0, shapeByte, 1, 0, 0, 0};
        c.trailing.insert(c.trailing.end(), std::begin(record), std::end(record));
    }
    writeFile("Shapes.GMX", BuildChartFile(5030, c));
    ASSERT_TRUE(read("Shapes.GMX")) << prompt.lastText();
    for (int shape = 1; shape <= 7; ++shape)
        EXPECT_EQ(cellAt(shape - 1, 0), cell(static_cast<uint8_t>(shape), 1, 2, 3, 4)) << shape;
    EXPECT_EQ(cellAt(0, 1).shape, 0); // no stitch
    EXPECT_TRUE(cellAt(1, 1).isEmpty());
    EXPECT_TRUE(cellAt(2, 1).isEmpty());
    EXPECT_EQ(cellAt(3, 1), cell(1, 1));
}

TEST_F(ChartFileTest, OldKnotsOnTheCentreMoveToTheLeftEdgeMiddle)
{
    for (int v : {5000, 5030, 5041}) {
        SCOPED_TRACE(v);
        FxChart c;
        c.symbols = {fxSymbol(10), fxSymbol(11)};
        c.specials = {{2, 3, 3, 2}, {4, 5, 5, 1}};
        writeFile("Knots.GMX", BuildChartFile(v, c));
        ASSERT_TRUE(read("Knots.GMX")) << prompt.lastText();
        EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(2, 3, 2, 2), knot(4, 5, 1, 5)}));
        reopen();
    }
}

} // namespace
} // namespace gmh::test
