/*
 * Follows floss entries from their packed file form into the color-key record of a chart, and
 * checks the display type derived from view and cell size. entry() builds the input that is
 * packed, read back and converted. The conversion takes its strand counts from the global
 * DefaultView, so those tests run in a fixture that sets known counts and restores the global
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/FlossConversion.h"
#include "document/FlossEntry.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "support/RestoreOnExit.h"

using namespace gmh;

namespace {

// The reserved values and Item are chosen so that sign and byte order show up in the packed form:
// -8 and -3 need both bytes, and 0x1234 has two different ones.
FlossEntry entry(const std::string& number, int16_t red, int16_t green = 0, int16_t blue = 0)
{
    FlossEntry e;
    StringToFixedBytes(e.Company, "DMC");
    StringToFixedBytes(e.Number, number);
    StringToFixedBytes(e.LongName, "Very Dark Brown Grey");
    StringToFixedBytes(e.ShortName, "Brown Grey");
    e.Reserved[0] = 7;
    e.Reserved[1] = -8;
    e.Reserved[2] = 0x1234;
    e.Red = red;
    e.Green = green;
    e.Blue = blue;
    StringToFixedBytes(e.DMCEquiv, "3371");
    e.Family = 12;
    e.Item = -3;
    return e;
}

// Keeps blanks and NULs, so the comparisons also cover the padding of a field.
std::string text(const uint8_t* p, size_t n) { return std::string(p, p + n); }

struct StrandsDefaults : ::testing::Test {
    // Built before SetUp runs, so it captures DefaultView before the test changes it.
    test::RestoreOnExit<ChartView> defaultView{DefaultView};
    void SetUp() override
    {
        // Two different counts, so that a result shows which default was taken.
        DefaultView.iStrandsSymbols = 3;
        DefaultView.iStrandsLines = 2;
    }
};

} // namespace

TEST(FlossEntry, PackedFormIs88BytesAtTheFileOffsets)
{
    const FlossEntry e = entry("310", 255, 1, 2);
    ByteWriter w;
    WriteFlossEntry(w, e);
    const std::vector<uint8_t>& b = w.data();
    ASSERT_EQ(b.size(), kFlossEntryFileSize);
    EXPECT_EQ(text(&b[0], 3), "DMC");
    EXPECT_EQ(text(&b[3], 7), "310    ");
    // The fields lie end to end: 3 bytes of company and 7 of number put the long name at 10, its
    // 40 bytes put the short name at 50, and 15 more lead to 65.
    EXPECT_EQ(b[10], 'V');
    EXPECT_EQ(b[50], 'B');
    EXPECT_EQ(b[65], 7); // the reserved values follow the short name with no gap
    // Values are 16 bits with the low byte first: -8 is stored as F8 FF, and Item -3 at the end as
    // FD FF.
    EXPECT_EQ(b[67], 0xF8);
    EXPECT_EQ(b[69], 0x34);
    EXPECT_EQ(b[71], 255);
    EXPECT_EQ(b[73], 1);
    EXPECT_EQ(b[75], 2);
    EXPECT_EQ(text(&b[77], 7), "3371   ");
    EXPECT_EQ(b[84], 12);
    EXPECT_EQ(b[86], 0xFD);
    EXPECT_EQ(b[87], 0xFF);

    ByteReader r(b);
    const FlossEntry back = ReadFlossEntry(r);
    EXPECT_TRUE(r.atEnd());
    // Writing the entry again compares all 88 bytes, including those not checked one by one above.
    ByteWriter again;
    WriteFlossEntry(again, back);
    EXPECT_EQ(again.data(), b);
    EXPECT_EQ(back.Item, -3);
    EXPECT_EQ(back.Reserved[1], -8);

    // One byte short must throw instead of giving a half-filled entry.
    ByteReader shortRead(std::span<const uint8_t>(b.data(), 87));
    EXPECT_THROW(ReadFlossEntry(shortRead), RuntimeError);
}

TEST_F(StrandsDefaults, ConvertFlossRecordFillsEveryField)
{
    ColorKeyColor c;
    c.pad0 = 0x11; // padding is left alone
    ConvertFlossRecord(c, entry("310", 0x12, 0x34, 0x56), -1);
    EXPECT_EQ(text(c.company, 3), "DMC");
    EXPECT_EQ(text(c.number, 7), "310    ");
    EXPECT_EQ(FixedBytesToTrimmed(c.longName), "Very Dark Brown Grey");
    EXPECT_EQ(FixedBytesToTrimmed(c.shortName), "Brown Grey");
    EXPECT_EQ(c.red, 0x12);
    EXPECT_EQ(c.green, 0x34);
    EXPECT_EQ(c.blue, 0x56);
    // Red is the lowest byte: 0x12 + 0x34 * 256 + 0x56 * 65536.
    EXPECT_EQ(c.rgb, 0x563412);
    EXPECT_EQ(text(c.equivalent, 7), "3371   ");
    EXPECT_EQ(c.family, 12);
    EXPECT_EQ(c.item, -3);
    EXPECT_EQ(c.strands, 3);
    EXPECT_EQ(c.pad0, 0x11);
}

TEST_F(StrandsDefaults, ConvertFlossRecordCases)
{
    // Of the flags tried, -1 takes the symbol strands (3), while 0 and 1 take the line strands
    // (2). Limiting affects rgb alone: 300, -4, 255 become FF, 00, FF there, but the red field
    // still holds 300, and -1 for the entry without a color.
    const struct {
        std::string number;
        int16_t red, green, blue;
        int32_t flag;
        std::string expectNumber;
        int32_t expectRgb;
        int32_t expectStrands;
    } cases[] = {
        {"-310", 1, 2, 3, -1, "310    ", 0x030201, 3},
        {"--5", 0, 0, 0, 0, "-5     ", 0, 2},            // only the first dash goes
        {" -42", 0, 0, 0, 1, " -42   ", 0, 2},           // a dash after a blank stays
        {"310", -1, 9, 9, -1, "310    ", 0xFFFFFF, 3},   // no color: white
        {"B5200", 300, -4, 255, -1, "B5200  ", 0xFF00FF, 3}, // components limited to a byte
    };
    for (const auto& t : cases) {
        ColorKeyColor c;
        ConvertFlossRecord(c, entry(t.number, t.red, t.green, t.blue), t.flag);
        EXPECT_EQ(text(c.number, 7), t.expectNumber) << t.number;
        EXPECT_EQ(c.rgb, t.expectRgb) << t.number;
        EXPECT_EQ(c.red, t.red) << t.number;
        EXPECT_EQ(c.strands, t.expectStrands) << t.number;
    }

    // A NUL in the number ends its text; the rest becomes blanks.
    FlossEntry e = entry("-3", 1);
    // The X behind the NUL would show up in the result if the seven bytes were copied as they are.
    e.Number[2] = 0;
    e.Number[3] = 'X';
    ColorKeyColor c;
    ConvertFlossRecord(c, e, -1);
    EXPECT_EQ(text(c.number, 7), "3      ");
}

TEST(ViewRecords, SetDisplayTypeByViewAndCellSize)
{
    // Views 0 and 1 keep their own type from cell size 10 and fall back to 3 at 9 and below. View
    // 2 does so from size 2. Views 3 and 4 give the same type at both sizes tried.
    const struct {
        int32_t view, cellSize, expected;
    } cases[] = {
        {0, 7, 3}, {1, 7, 3}, {0, 10, 0}, {1, 10, 1}, {0, 9, 3}, {1, 1, 3},
        {2, 1, 3}, {2, 3, 2}, {2, 2, 2}, {2, 30, 2},
        {3, 1, 3}, {3, 30, 3}, {4, 1, 4}, {4, 15, 4},
    };
    for (const auto& t : cases) {
        ChartView v;
        v.iSymbolView = t.view;
        v.iCellSize = t.cellSize;
        // 99 is no expected type, so a call that sets nothing fails.
        v.iDisplayType = 99;
        SetDisplayType(v);
        EXPECT_EQ(v.iDisplayType, t.expected) << t.view << " at " << t.cellSize;
        EXPECT_EQ(v.iSymbolView, t.view);
    }
}

