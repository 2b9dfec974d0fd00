/*
 * Pins the byte layout of chart file records. One test writes current records through a ByteWriter
 * and reads them back through a ByteReader in the same order, since each read continues where the
 * last one stopped. Another walks the table that maps a version number to block forms and sizes,
 * and the last feeds hand-built bytes to the reader of old colours.
 */
#include "document/ChartFileFormat.h"

#include <gtest/gtest.h>

#include "platform/FixedText.h"

namespace gmh {
namespace {

using namespace chartfile;

TEST(ChartFileFormat, CurrentRecordsArePackedToTheirFileSizesAndReadBack)
{
    PatternRecord pattern;
    StringToFixedBytes(pattern.name, "Heart");
    // 70000 here and 400000 in the line need more than 16 bits, so a coordinate stored in a
    // narrower field would come back changed.
    pattern.left = 3, pattern.top = -4, pattern.right = 70000, pattern.bottom = 9;
    // 400000 is 0x061A80, and with the low byte first its end column begins with 0x80, the byte
    // looked for below.
    LineRecord line{{1, 2, 3}, {400000, 5, 12}, 4};
    SpecialRecord special{{7, 8, 2}, 108};
    CellFileRecord cell{{999, 998, 0}, {7, {1, 2, 3, 108}}};
    ColorKeyColor color;
    StringToFixedBytes(color.number, "3865");
    color.red = 250, color.rgb = 0x102030, color.strands = 3;

    ByteWriter out;
    WritePattern(out, pattern);
    EXPECT_EQ(out.size(), kPatternBytes);
    WriteLine(out, line);
    EXPECT_EQ(out.size(), kPatternBytes + kLineBytes);
    WriteSpecial(out, special);
    WriteCell(out, cell);
    WriteColor(out, color);
    EXPECT_EQ(out.size(), kPatternBytes + kLineBytes + kSpecialBytes + kCellBytes + kColorBytes);
    // The line's end column lies right after the start anchor byte: no padding.
    EXPECT_EQ(out.data()[kPatternBytes + 9], 0x80);

    const Forms current = FormsForVersion(5050);
    ByteReader in(out.data());
    EXPECT_EQ(ReadPattern(in, current), pattern);
    EXPECT_EQ(ReadLine(in, current), line);
    EXPECT_EQ(ReadSpecial(in, current), special);
    EXPECT_EQ(ReadCell(in, current), cell);
    const ColorKeyColor back = ReadColor(in);
    // Compared byte by byte, so fields this test does not set must survive the trip too.
    EXPECT_EQ(std::memcmp(&back, &color, sizeof color), 0);
    EXPECT_TRUE(in.atEnd());
}

TEST(ChartFileFormat, VersionTableGivesEachBlockItsForm)
{
    struct Case {
        int16_t version;
        HeaderForm header;
        size_t headerBytes, patternBytes;
        int colors;
        LineStyleForm lineStyles;
        size_t cellBytes;
    };
    // The forms do not simply grow with the version: 5031 already has the current 1527-byte
    // header, 5040 and 5041 go back to 1511 bytes, and 5042 returns to 1527. A plain "from this
    // version on" test would pick the wrong header.
    const Case cases[] = {
        {5000, HeaderForm::V5000, 220, 16, 0, LineStyleForm::Color70, 10},
        {5010, HeaderForm::V5010, 529, 16, 0, LineStyleForm::Floss88, 10},
        {5020, HeaderForm::V5020, 529, 16, 0, LineStyleForm::Floss88, 10},
        {5030, HeaderForm::V5030, 949, 16, 0, LineStyleForm::Floss88, 10},
        {5031, HeaderForm::Current, 1527, 24, 1, LineStyleForm::Color104, 14},
        {5040, HeaderForm::V5040, 1511, 24, 1, LineStyleForm::Color104, 14},
        {5041, HeaderForm::V5041, 1511, 24, 1, LineStyleForm::Color104, 14},
        {5042, HeaderForm::Current, 1527, 116, 1, LineStyleForm::None, 14},
        {5049, HeaderForm::Current, 1527, 116, 1, LineStyleForm::None, 14},
        {5050, HeaderForm::Current, 1527, 116, 2, LineStyleForm::KeyLines, 14},
    };
    for (const auto& c : cases) {
        const Forms f = FormsForVersion(c.version);
        EXPECT_EQ(f.header, c.header) << c.version;
        EXPECT_EQ(f.headerBytes, c.headerBytes) << c.version;
        EXPECT_EQ(f.patternBytes, c.patternBytes) << c.version;
        EXPECT_EQ(f.symbolColorsPerEntry, c.colors) << c.version;
        EXPECT_EQ(f.lineStyles, c.lineStyles) << c.version;
        EXPECT_EQ(f.cellBytes, c.cellBytes) << c.version;
        EXPECT_EQ(f.symbolOrderTable, c.version == 5030) << c.version;
    }
    EXPECT_EQ(FormsForVersion(5030).annotateBytes, kAnnotate5030Bytes);
    EXPECT_EQ(FormsForVersion(5041).annotateBytes, kAnnotate5040Bytes);
    EXPECT_EQ(FormsForVersion(5042).annotateBytes, kAnnotateBytes);
}

TEST(ChartFileFormat, OldColorRecordDropsTheNumbersMinusAndMarksNoColorWhite)
{
    std::vector<uint8_t> bytes;
    auto text = [&](const std::string& t, size_t w) {
        for (size_t i = 0; i < w; ++i)
            bytes.push_back(i < t.size() ? t[i] : ' ');
    };
    auto i16 = [&](int v) { bytes.push_back(uint8_t(v)), bytes.push_back(uint8_t(v >> 8)); };
    // Each record is 70 bytes: 7 + 40 + 15 of text, then four 16-bit numbers, low byte first.
    text("-310", 7), text("Black", 40), text("Blk", 15), i16(1), i16(2), i16(3), i16(0);
    text("666", 7), text("Red", 40), text("R", 15), i16(-1), i16(0), i16(0), i16(0);
    ByteReader in(bytes);
    const ColorKeyColor a = ReadOldColor(in, 3);
    EXPECT_EQ(FixedBytesToString(a.number), "310    ");
    EXPECT_EQ(FixedBytesToString(a.company), "   ");
    EXPECT_EQ(FixedBytesToString(a.equivalent), "       ");
    // Red sits in the low byte: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(a.rgb, 1 + 2 * 256 + 3 * 65536);
    // The strand count is the caller's argument, not something taken from the record.
    EXPECT_EQ(a.strands, 3);
    const ColorKeyColor b = ReadOldColor(in, 2);
    // A red of -1 is kept as the mark for no colour, while rgb turns white although green and blue
    // are stored as 0.
    EXPECT_EQ(b.red, -1);
    EXPECT_EQ(b.rgb, 0xFFFFFF);
    EXPECT_TRUE(in.atEnd());
}

} // namespace
} // namespace gmh
