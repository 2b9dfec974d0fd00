/*
 * Checks the two functions that fill a PrintSettingsRecord, SetPrintSettingsAtLoad and
 * SetPrintDefaults. The first two tests run one function each on a record whose bytes are all
 * 0x5A, so that a field the function writes can be told from one it leaves alone. The last test
 * runs both on a zeroed record, load first, and checks the combined result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "document/PrintSettings.h"
#include "platform/FixedText.h"

using namespace gmh;

namespace {

// A record with every byte set, so that a field left alone shows as untouched.
PrintSettingsRecord filled()
{
    PrintSettingsRecord s;
    std::memset(static_cast<void*>(&s), 0x5A, sizeof s);
    return s;
}

// What a field reads as while all its bytes are still 0x5A, whatever the byte order.
constexpr int32_t kFill32 = 0x5A5A5A5A;
constexpr int16_t kFill16 = 0x5A5A;

} // namespace

TEST(PrintSettings, LoadSetsItsFieldsAndLeavesTheRest)
{
    PrintSettingsRecord s = filled();
    SetPrintSettingsAtLoad(s);
    for (int32_t v : {s.SymbolStyle, s.LineStyle, s.GridStyle, s.ShowCenter, s.PageNumbers, s.Overlap, s.Spare1,
                      s.BorderSquares, s.SideBorders[0], s.SideBorders[3], s.Spare4, s.Spare8})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(s.Margins[0], 0.0f);
    EXPECT_EQ(s.Margins[3], 0.0f);
    EXPECT_EQ(s.GridCount, 10.0f);
    EXPECT_EQ(s.FontSize, 10.0f);
    // The name is padded with blanks, not zero bytes: 5 letters and 43 spaces, 48 characters in
    // all.
    EXPECT_EQ(FixedBytesToString(s.FontName), "Arial" + std::string(43, ' '));
    // A reused slot keeps what the previous window left in the others.
    for (int32_t v : {s.LineWidth, s.GridWidth, s.NoTitle, s.OverlapSquares[1], s.Spare6, s.Spare7, s.KeyPrintSymbol})
        EXPECT_EQ(v, kFill32);
    EXPECT_EQ(s.FontBold, kFill16);
    EXPECT_EQ(s.FontItalic, kFill16);
}

TEST(PrintSettings, DefaultsBeforeTheOptionsAreRead)
{
    PrintSettingsRecord s = filled();
    SetPrintDefaults(s);
    EXPECT_EQ(s.LineWidth, 100);
    EXPECT_EQ(s.GridWidth, 100);
    EXPECT_EQ(s.GridCount, 10.0f);
    EXPECT_EQ(s.Spare12, 10);
    EXPECT_EQ(s.FUStrands[0], 3);
    EXPECT_EQ(s.FUStrands[1], 2);
    for (int32_t v : {s.SymbolStyle, s.LineStyle, s.GridStyle, s.SpecialStyle, s.ShowCenter, s.PageNumbers, s.Overlap,
                      s.BorderSquares, s.KeyPrintSymbol, s.KeyPrintCompanyID, s.KeyPrintDMC, s.KeyPrintNumber,
                      s.KeyPrintShort, s.KeyPrintLong, s.KeyPrintFreq, s.KeyPrintRGB, s.KeySymbolStyle,
                      s.KeyLineStyle, s.KeySortType, s.KeyColumns, s.KeyCenterTitle, s.KeyRemarks,
                      s.KeyPrintStrands, s.FUFabric, s.Spare1, s.Spare2, s.Spare3, s.Spare4, s.Spare5, s.Spare9,
                      s.Spare10, s.Spare11, s.SideBorders[0], s.SideBorders[2]})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(s.Margins[1], 0.0f);
    // Spare8 is cleared at load but left alone here, while LineWidth is the other way round, so
    // neither function can stand in for the other.
    for (int32_t v : {s.NoTitle, s.OverlapSquares[0], s.OverlapSquares[3], s.Spare6, s.Spare7, s.Spare8})
        EXPECT_EQ(v, kFill32);
    EXPECT_EQ(s.FontBold, kFill16);
    EXPECT_EQ(s.FontName[0], 0x5A);
}

TEST(PrintSettings, LoadThenDefaultsGiveAFreshWindowsValues)
{
    PrintSettingsRecord s{};
    SetPrintSettingsAtLoad(s);
    // The widths come only from this second call and the font name only from the first; both set
    // GridCount to 10.
    SetPrintDefaults(s);
    EXPECT_EQ(s.LineWidth, 100);
    EXPECT_EQ(s.GridWidth, 100);
    EXPECT_EQ(s.GridCount, 10.0f);
    EXPECT_EQ(s.FUStrands[0], 3);
    EXPECT_EQ(s.FUStrands[1], 2);
    EXPECT_EQ(s.FontSize, 10.0f);
    EXPECT_EQ(FixedBytesToTrimmed(s.FontName), "Arial");
}
