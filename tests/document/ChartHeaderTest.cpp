/*
 * Checks how a chart header moves between its memory record, its packed file bytes and the tables
 * that hold print settings by slot. Most tests start from a record with every word filled, send it
 * through one or more of the conversions and compare whole byte images, so that a field left out
 * of a conversion shows without being named. The slot tests work on two global tables, which their
 * fixture clears before each test. HeaderToPrintSettings fills a slot from a header and
 * PrintSettingsToHeader writes it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "document/ChartHeader.h"
#include "platform/FixedText.h"

using namespace gmh;

namespace {

// Every 4-byte word of a record set to a different non-zero value (texts then hold odd bytes),
// the floats given plain values, the texts filled: one full, the others padded.
template <class R>
void fillWords(R& r, uint32_t seed)
{
    // The loop writes whole words, so a size that is no multiple of four would leave the last
    // bytes unset. Word 0 gets the seed and each further word 0x01010101 more: 0x01020304, then
    // 0x02030405. Writing through memcpy fills alignment bytes as well.
    static_assert(sizeof(R) % 4 == 0);
    for (size_t i = 0; i < sizeof(R) / 4; ++i) {
        const uint32_t v = seed + static_cast<uint32_t>(i) * 0x01010101u;
        std::memcpy(reinterpret_cast<unsigned char*>(&r) + 4 * i, &v, 4);
    }
}

ChartHeader everyFieldSet()
{
    ChartHeader h;
    // Has to come first, since it overwrites the complete record. The texts and floats set
    // afterwards replace bit patterns that need not be usable numbers; a NaN would not even equal
    // itself in the later checks.
    fillWords(h, 0x01020304u);
    // The alignment byte is not written to the file, so a record read back cannot recover it. It
    // must be zero here for the memory images to match after a round trip.
    h.pad0 = 0;
    StringToFixedBytes(h.sChartName, std::string(256, 'N')); // full, no padding
    StringToFixedBytes(h.sReportTitle, "Title");
    // 254 letters and one different byte fill the 255 bytes, which lets the packing test recognise
    // the last byte before the gap.
    StringToFixedBytes(h.sRemarks, std::string(254, 'r') + "\xE9");
    StringToFixedBytes(h.FontName, "Liberation Sans");
    h.GridCount = 12.5f;
    h.Margins[0] = 0.25f;
    h.Margins[1] = 0.5f;
    h.Margins[2] = 0.75f;
    h.Margins[3] = 1.0f;
    h.FontSize = 11.5f;
    h.FontBold = -1;
    h.FontItalic = -1;
    return h;
}

std::vector<uint8_t> pack(const ChartHeader& h)
{
    ByteWriter w;
    WriteChartHeader(w, h);
    return w.take();
}

std::vector<uint8_t> memoryImage(const ChartHeader& h)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&h);
    return std::vector<uint8_t>(p, p + sizeof h);
}

// The tables outlive a single test, so values left by one would otherwise reach the next. Tests
// that use a slot must be TEST_F on this fixture.
struct SlotTables : ::testing::Test {
    void SetUp() override
    {
        PrintSettings.fill(PrintSettingsRecord{});
        ChartPrintExtras.fill(PrintExtrasRecord{});
    }
};

} // namespace

TEST(ChartHeader, PacksTo1527BytesWithoutTheAlignmentByte)
{
    const ChartHeader h = everyFieldSet();
    const std::vector<uint8_t> file = pack(h);
    // An assertion that ends the test, because the lines below read at fixed positions in the file
    // bytes.
    ASSERT_EQ(file.size(), kChartHeaderFileBytes);

    // The file is the memory image without byte 1095: fields below it at their memory offset,
    // the rest one byte earlier.
    std::vector<uint8_t> expected = memoryImage(h);
    expected.erase(expected.begin() + 1095);
    EXPECT_EQ(file, expected);

    int32_t symbolStyle = 0;
    // SymbolStyle lies at 1096 in memory and at 1095 in the file. That is not a multiple of four,
    // so the value is copied out and not read through an int pointer.
    std::memcpy(&symbolStyle, &file[1095], 4);
    EXPECT_EQ(symbolStyle, h.SymbolStyle);
    EXPECT_EQ(file[1094], 0xE9); // last byte of the remarks
}

TEST(ChartHeader, RoundTripKeepsEveryField)
{
    const ChartHeader h = everyFieldSet();
    const std::vector<uint8_t> file = pack(h);
    ByteReader r(file);
    const ChartHeader back = ReadChartHeader(r);
    EXPECT_TRUE(r.atEnd());
    // Needs the zeroed pad0 of everyFieldSet. Comparing complete images also covers the fields
    // that the lines below do not name.
    EXPECT_EQ(memoryImage(back), memoryImage(h));
    EXPECT_EQ(FixedBytesToString(back.sReportTitle), "Title" + std::string(55, ' '));
    EXPECT_EQ(back.FontSize, 11.5f);
    EXPECT_EQ(back.PrintExtras[35], h.PrintExtras[35]);
}

TEST(ChartHeader, AShortHeaderIsRefused)
{
    std::vector<uint8_t> file = pack(everyFieldSet());
    // One missing byte is enough: the reader must throw and not return a header whose last field
    // is incomplete.
    file.pop_back();
    ByteReader r(file);
    EXPECT_THROW(ReadChartHeader(r), RuntimeError);
}

TEST(ChartHeader, InitHeaderDefaultsSetsOnlyItsFields)
{
    // Starting from a filled record and not an empty one separates the fields set to 0 from those
    // InitHeaderDefaults does not touch.
    ChartHeader h = everyFieldSet();
    const ChartHeader before = h;
    InitHeaderDefaults(h, "Courier New");

    EXPECT_EQ(FixedBytesToTrimmed(h.FontName), "Courier New");
    EXPECT_EQ(h.LineWidth, 100);
    EXPECT_EQ(h.GridCount, 10.0f);
    EXPECT_EQ(h.FontSize, 10.0f);
    EXPECT_EQ(h.FUStrands[0], 3);
    EXPECT_EQ(h.FUStrands[1], 2);
    for (int32_t v : {h.iGlyphWidth, h.iGlyphHeight, h.iLibraryParam, h.iLineSpacing, h.iCharSpacing, h.iFirstChar,
                      h.iLastChar, h.KeyPrintSymbol, h.KeyPrintNumber, h.KeyPrintShort})
        EXPECT_EQ(v, -1);
    for (int32_t v : {h.SymbolStyle, h.LineStyle, h.GridStyle, h.SpecialStyle, h.ShowCenter, h.PageNumbers,
                      h.Overlap, h.Spare1, h.BorderSquares, h.SideBorders[0], h.SideBorders[3], h.Spare2, h.Spare3,
                      h.Spare4, h.Spare5, h.iKeyPictureShown, h.KeyPicturePos.x, h.KeyPicturePos.y,
                      h.KeyPictureSize.width, h.KeyPictureSize.height, h.NoTitle, h.OverlapSquares[0],
                      h.OverlapSquares[3], h.iLibraryKind, h.KeyPrintCompanyID, h.KeyPrintDMC, h.KeyPrintLong,
                      h.KeyPrintFreq, h.KeyPrintRGB, h.Spare9, h.KeySymbolStyle, h.KeyLineStyle, h.KeySortType,
                      h.KeyColumns, h.KeyCenterTitle, h.KeyRemarks, h.Spare11, h.FUFabric, h.Spare12, h.Spare6,
                      h.Spare7, h.Spare10, h.KeyPrintStrands})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(h.Margins[2], 0.0f);
    EXPECT_EQ(h.FontBold, 0);
    EXPECT_EQ(h.FontItalic, 0);
    for (size_t i = 0; i < h.PrintExtras.size(); ++i)
        EXPECT_EQ(h.PrintExtras[i], i == 3 || i == 9 ? 100 : i == 10 ? 50 : 0) << i;

    // Everything before the overlap squares but the library fields, the remarks and the fields
    // the defaults leave alone keep what the record held.
    ChartHeader kept = h;
    std::copy(std::begin(before.OverlapSquares), std::end(before.OverlapSquares), kept.OverlapSquares);
    kept.iLibraryKind = before.iLibraryKind;
    for (auto [to, from] : {std::pair{&kept.iGlyphWidth, &before.iGlyphWidth}, {&kept.iGlyphHeight, &before.iGlyphHeight},
                            {&kept.iLibraryParam, &before.iLibraryParam}, {&kept.iLineSpacing, &before.iLineSpacing},
                            {&kept.iCharSpacing, &before.iCharSpacing}, {&kept.iFirstChar, &before.iFirstChar},
                            {&kept.iLastChar, &before.iLastChar}})
        *to = *from;
    EXPECT_EQ(std::memcmp(&kept, &before, offsetof(ChartHeader, SymbolStyle)), 0);
    // These lie behind SymbolStyle, outside the byte comparison, so each is checked by itself.
    EXPECT_EQ(h.GridWidth, before.GridWidth);
    EXPECT_EQ(h.Spare8, before.Spare8);
    EXPECT_EQ(h.iHeaderSpare2, before.iHeaderSpare2);
    EXPECT_EQ(h.iHeaderSpare3, before.iHeaderSpare3);
    EXPECT_EQ(h.iHeaderSpare4, before.iHeaderSpare4);
}

TEST_F(SlotTables, FontIsTakenOnlyStrictlyBetween4And20)
{
    // Both limits are refused: 4.0 and 20.0 give size 10, while 4.5 and 19.5 are taken. NaN fails
    // every ordered comparison, so it must end at the default too. When the size is refused, bold
    // and italic go to 0 with it, although the header holds -1 for both.
    const struct {
        float size;
        float expectSize;
        int16_t expectBold;
    } cases[] = {
        {4.0f, 10.0f, 0}, {20.0f, 10.0f, 0}, {4.5f, 4.5f, -1}, {19.5f, 19.5f, -1},
        {0.0f, 10.0f, 0}, {-8.0f, 10.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 10.0f, 0},
    };
    for (const auto& c : cases) {
        ChartHeader h = everyFieldSet();
        h.FontSize = c.size;
        h.FontBold = -1;
        h.FontItalic = -1;
        // A leftover value in the slot, so that the expected 0 proves the flag was written and not
        // merely left alone.
        PrintSettings[3].FontBold = 7;
        HeaderToPrintSettings(3, h);
        EXPECT_EQ(PrintSettings[3].FontSize, c.expectSize) << c.size;
        EXPECT_EQ(PrintSettings[3].FontBold, c.expectBold) << c.size;
        EXPECT_EQ(PrintSettings[3].FontItalic, c.expectBold) << c.size;
    }
}

TEST_F(SlotTables, OverlapIsTakenAsItsAbsoluteValueAndSavedBack)
{
    ChartHeader h = everyFieldSet();
    h.Overlap = -2;
    HeaderToPrintSettings(0, h);
    EXPECT_EQ(PrintSettings[0].Overlap, 2);
    PrintSettingsToHeader(0, h);
    EXPECT_EQ(h.Overlap, 2);
    // The smallest int has no positive counterpart, as negating it overflows, so the largest int
    // is expected instead.
    h.Overlap = std::numeric_limits<int32_t>::min();
    HeaderToPrintSettings(0, h);
    EXPECT_EQ(PrintSettings[0].Overlap, std::numeric_limits<int32_t>::max());
}

TEST_F(SlotTables, PrintSettingsSurviveASaveAndARead)
{
    // Every field of the settings and the extras, distinct, through a header and its file form.
    PrintSettingsRecord s{};
    // Overlap must end up positive here, since a sign would be lost on the way into the slot. For
    // the same reason the font size set below is 9, inside the accepted range; outside it the size
    // and both flags would come back as defaults.
    fillWords(s, 0x00010203u);
    s.GridCount = 8.0f;
    std::fill(std::begin(s.Margins), std::end(s.Margins), 0.5f);
    s.FontSize = 9.0f;
    s.FontBold = -1;
    s.FontItalic = 0;
    PrintSettings[5] = s;
    for (size_t i = 0; i < ChartPrintExtras[5].size(); ++i)
        ChartPrintExtras[5][i] = static_cast<int32_t>(1000 + i);
    const PrintExtrasRecord extras = ChartPrintExtras[5];

    ChartHeader h = everyFieldSet();
    const ChartHeader before = h;
    PrintSettingsToHeader(5, h);
    // The settings table does not supply these fields, so saving a slot must leave them as the
    // header had them.
    EXPECT_EQ(h.iHeaderSpare2, before.iHeaderSpare2);
    EXPECT_EQ(h.iKeyPictureShown, before.iKeyPictureShown);
    EXPECT_EQ(h.KeyPicturePos.y, before.KeyPicturePos.y);
    EXPECT_EQ(h.KeyPictureSize.height, before.KeyPictureSize.height);
    EXPECT_EQ(h.GridStyle, s.GridStyle);

    const std::vector<uint8_t> file = pack(h);
    ByteReader r(file);
    const ChartHeader read = ReadChartHeader(r);
    // Clears the slot before reading, or the comparison would succeed on the values still there
    // from the save.
    PrintSettings[5] = PrintSettingsRecord{};
    ChartPrintExtras[5] = PrintExtrasRecord{};
    HeaderToPrintSettings(5, read);
    EXPECT_EQ(std::memcmp(&PrintSettings[5], &s, sizeof s), 0);
    EXPECT_EQ(ChartPrintExtras[5], extras);
    EXPECT_EQ(PrintSettings[4].GridStyle, 0); // other slots untouched
}

TEST_F(SlotTables, ASlotOutsideTheTableIsAnError)
{
    // Slots run from 0 to 11, so 12 is the first one past the end and -1 the last one before the
    // start. Both directions of the copy must throw.
    ChartHeader h;
    EXPECT_THROW(HeaderToPrintSettings(12, h), std::out_of_range);
    EXPECT_THROW(HeaderToPrintSettings(-1, h), std::out_of_range);
    EXPECT_THROW(PrintSettingsToHeader(12, h), std::out_of_range);
    EXPECT_EQ(ChartHeaders.size(), 12u);
    EXPECT_EQ(ChartPrintExtras.size(), 12u);
}
