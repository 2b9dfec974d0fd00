// Every field an old header stores, each with a value of its own, followed into the current
// header by name: a field read from the wrong offset, two fields swapped or a field the
// converter forgot shows as a wrong value here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/ChartFileFixture.h"
#include "document/ChartFileOldVersions.h"
#include "document/ChartHeader.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

// Marks start from this value and go up by one and two for the neighbouring fields, so a mark that
// moved to the next field shows as well as one that was overwritten.
constexpr int32_t kSentinel = 0x5A5A;
// Grid count and the four margins.
constexpr float kSingles[] = {11.5f, 1.25f, 2.25f, 3.25f, 4.25f};

// Defaults as the reader sets them, plus marks on the fields no old header stores, so that a
// converter that writes them shows.
ChartHeader defaults()
{
    // The spare text and the fabric name get recognisable contents first. Neither is changed by
    // InitHeaderDefaults, so what a test finds there later came from here or from the converter.
    ChartHeader h;
    StringToFixedBytes(h.sSpare1, "spare one");
    StringToFixedBytes(h.sFabricName, "Default fabric");
    InitHeaderDefaults(h, "Liberation Serif");
    // The marks have to be set after InitHeaderDefaults, which zeroes the overlap squares, the
    // last print extras and KeyPrintStrands. Set earlier, they would be wiped and expectUntouched
    // would fail for every version.
    for (int32_t& o : h.OverlapSquares)
        o = kSentinel;
    h.iHeaderSpare2 = kSentinel;
    // The converters fill extras 0 to 33 from the old header, so 34 and 35 are the two entries
    // that must keep what the reader put there.
    h.PrintExtras[34] = kSentinel;
    h.PrintExtras[35] = kSentinel + 1;
    h.KeyPrintStrands = kSentinel + 2;
    return h;
}

// Values that come from the program and not from the stored header. They differ from what
// chart5040 stores in the same places (99 for the grid style, 98 for the count step, "Stored font"
// for the font), so a converter that reads the file instead shows at once.
HeaderConversionContext context()
{
    HeaderConversionContext c;
    c.gridStyle = 3;
    c.countEvery = 7;
    c.textFont = "Liberation Serif";
    return c;
}

// Builds the stored bytes of one version and converts them over a header already holding
// defaults(), so a field the converter skips keeps its default or its mark. A number without its
// own case ends in the 5041 converter, so a further version needs a case here before its test
// means anything.
ChartHeader convert(int version, const FxChart& c)
{
    ChartHeader h = defaults();
    const auto old = BuildStoredHeader(version, c);
    switch (version) {
    case 5000: ConvertHeader5000(h, old, context()); break;
    case 5010: ConvertHeader5010(h, old, context()); break;
    case 5020: ConvertHeader5020(h, old, context()); break;
    case 5030: ConvertHeader5030(h, old, context()); break;
    case 5040: ConvertHeader5040(h, old, context()); break;
    default: ConvertHeader5041(h, old, context()); break;
    }
    return h;
}

// Takes the field by reference to deduce its width and returns the full width, trailing blanks
// included. Expected texts must therefore be padded too, which also checks what the converter put
// behind a short text.
template <size_t N>
std::string text(const uint8_t (&field)[N])
{
    return FixedBytesToString(field);
}

// Fills up with blanks to the field width: padded("Name5000", 256) adds 248 of them. The text must
// not be longer than the width, because the unsigned subtraction would wrap round and the string
// constructor would throw.
std::string padded(const std::string& t, size_t width)
{
    return t + std::string(width - t.size(), ' ');
}

// The thirteen figures every header keeps in the same order, as they come out.
void expectThirteen(const ChartHeader& h, int first)
{
    // The array follows the stored order, which has height before width for the aspect but width
    // before height for the saved size. With first = 100 the stitch count, at index 3, must be 103
    // and iSavedTop 112, so two swapped figures both fail.
    const int32_t got[] = {h.iKeySymbolCount, h.iLineCount,    h.iSpecialCount, h.iStitchCount, h.iKeyFlossCount,
                           h.iThreadCount,    h.iAspectHeight, h.iAspectWidth,  h.iSavedWidth,  h.iSavedHeight,
                           h.iKeyLineCount,   h.iSavedLeft,    h.iSavedTop};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(got[i], first + i) << "figure " << i;
}

// Used for versions 5000 to 5030, whose headers give no library fields. Grid style and count step
// must be those of context(); the library kind of 0 and the seven values of -1 are what
// InitHeaderDefaults sets. The 5040 and 5041 test checks stored library values instead and does
// not call this.
void expectFromView(const ChartHeader& h)
{
    EXPECT_EQ(h.iGridStyle, 3);
    EXPECT_EQ(h.iCountEvery, 7);
    EXPECT_EQ(h.iLibraryKind, 0);
    const int32_t library[] = {h.iGlyphWidth, h.iGlyphHeight, h.iLibraryParam, h.iLineSpacing,
                               h.iCharSpacing, h.iFirstChar, h.iLastChar};
    for (int32_t v : library)
        EXPECT_EQ(v, -1);
}

// Counterpart of the marks in defaults(): the two must be changed together. The blanks behind
// "spare one" count as well, up to the field's 52 bytes.
void expectUntouched(const ChartHeader& h)
{
    EXPECT_EQ(text(h.sSpare1), padded("spare one", 52));
    for (int32_t o : h.OverlapSquares)
        EXPECT_EQ(o, kSentinel);
    EXPECT_EQ(h.iHeaderSpare2, kSentinel);
    EXPECT_EQ(h.PrintExtras[34], kSentinel);
    EXPECT_EQ(h.PrintExtras[35], kSentinel + 1);
    EXPECT_EQ(h.KeyPrintStrands, kSentinel + 2);
}

// The print section as InitHeaderDefaults leaves it.
void expectDefaultPrintSection(const ChartHeader& h)
{
    // A fresh defaults() carries the same marks in the last two extras, so the whole run from
    // SymbolStyle up to iHeaderSpare3 can be compared as bytes. That includes fields no test
    // names. The two spares from iHeaderSpare3 on lie outside the comparison.
    const ChartHeader d = defaults();
    EXPECT_EQ(std::memcmp(&h.SymbolStyle, &d.SymbolStyle, offsetof(ChartHeader, iHeaderSpare3) - offsetof(ChartHeader, SymbolStyle)), 0);
}

// The print fields that 5030, 5040 and 5041 headers store alike, each stored with the value
// of its place in the run (key print fields from 201, print extras from 401).
void expectSharedPrintFields(const ChartHeader& h)
{
    EXPECT_EQ(h.SymbolStyle, 11);
    EXPECT_EQ(h.LineStyle, 12);
    // A width code becomes (code + 1) * 100, so the stored 2 gives 300. Code 0 would give 100,
    // which is also the width InitHeaderDefaults sets.
    EXPECT_EQ(h.LineWidth, 300); // width code 2
    EXPECT_EQ(h.GridStyle, 13);
    EXPECT_EQ(text(h.FontName), padded("Liberation Serif", 48)); // the option, not the file's
    // From the special style to the spare at 1216, the overlap stored as -24.
    const int32_t print[] = {h.SpecialStyle, h.ShowCenter, h.PageNumbers, h.Overlap, h.Spare1, h.BorderSquares,
                             h.SideBorders[0], h.SideBorders[1], h.SideBorders[2], h.SideBorders[3],
                             h.Spare2, h.Spare3, h.Spare4, h.Spare5};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(print[i], 21 + i) << "print field " << i;
    EXPECT_EQ(h.GridCount, kSingles[0]);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(h.Margins[i], kSingles[i + 1]);
    // The tests store no value of their own for the key picture, NoTitle and Spare8, so these must
    // come out as zero. They lie between the grid width and the key print run, and a run read a
    // few places too early would put numbers here.
    EXPECT_EQ(h.iKeyPictureShown, 0);
    EXPECT_EQ(h.KeyPicturePos.x, 0);
    EXPECT_EQ(h.KeyPicturePos.y, 0);
    EXPECT_EQ(h.KeyPictureSize.width, 0);
    EXPECT_EQ(h.KeyPictureSize.height, 0);
    EXPECT_EQ(h.NoTitle, 0);
    EXPECT_EQ(h.Spare8, 0);
    const int32_t keyPrint[] = {h.KeyPrintSymbol, h.KeyPrintCompanyID, h.KeyPrintDMC, h.KeyPrintNumber,
                                h.KeyPrintShort, h.KeyPrintLong, h.KeyPrintFreq, h.KeyPrintRGB, h.Spare9,
                                h.KeySymbolStyle, h.KeyLineStyle, h.KeySortType, h.KeyColumns, h.KeyCenterTitle,
                                h.KeyRemarks, h.Spare11, h.FUFabric, h.Spare12, h.FUStrands[0], h.FUStrands[1]};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(keyPrint[i], 201 + i) << "key print field " << i;
    EXPECT_EQ(h.Spare6, 0);
    EXPECT_EQ(h.Spare7, 0);
    EXPECT_EQ(h.Spare10, 0);
    // Extra 4 is a width code, extra 10 was kept in hundreds.
    for (int i = 0; i < 34; ++i) {
        // Index 3 holds 404 in the file and comes out as (404 + 1) * 100 = 40500; index 9 holds
        // 410 and comes out as 41000. The others pass unchanged, so index 10 gives 411 in place of
        // its default of 50.
        const int32_t expected = i == 3 ? (404 + 1) * 100 : i == 9 ? 410 * 100 : 401 + i;
        EXPECT_EQ(h.PrintExtras[static_cast<size_t>(i)], expected) << "print extra " << i + 1;
    }
    // These two are stored with 32 bits even in the 5030 header, where the numbers around them
    // have 16. The negative one checks that the sign survives.
    EXPECT_EQ(h.iHeaderSpare3, 4001);
    EXPECT_EQ(h.iHeaderSpare4, -4002);
}

// The shortest header. What it does not supply must come out as blanks for texts and -1 for the
// zoom code and the three counts, while the print section stays at its defaults.
TEST(ChartHeaderConversion, Version5000)
{
    // Longer than the eight characters that survive, so the expected "Name5000" shows that the
    // name is cut at its field and that the text behind it does not run in.
    FxChart c;
    c.name = "Name5000 and more";
    // Thirteen 16-bit values fill 178 to 203, which puts the 32-bit fabric colour directly behind
    // them at 204.
    for (int i = 0; i < 13; ++i)
        c.poke16(178 + 2 * static_cast<size_t>(i), 100 + i);
    c.poke32(204, 0x123456);
    // A negative 16-bit value has to be widened with its sign: read as unsigned it would arrive as
    // 65459 instead of -77.
    c.poke16(210, -77);
    const ChartHeader h = convert(5000, c);
    EXPECT_EQ(text(h.sChartName), padded("Name5000", 256));
    // Each text is compared with blanks of its own length, so one loop serves fields of different
    // widths. Zero bytes would fail here. sSpare1 is not in the list because it must keep its
    // earlier text.
    for (const std::string& t : {text(h.sReportTitle), text(h.sSpare2), text(h.sSpare3), text(h.sSpare4),
                                 text(h.sSpare5), text(h.sSpare6), text(h.sSpare7), text(h.sSpare8), text(h.sRemarks)})
        EXPECT_EQ(t, std::string(t.size(), ' '));
    EXPECT_EQ(text(h.sFabricName), padded("Default fabric", 16));
    expectThirteen(h, 100);
    EXPECT_EQ(h.lFabricColor, 0x123456);
    EXPECT_EQ(h.iZoomCode, -1);
    EXPECT_EQ(h.iPatternCount, -1);
    EXPECT_EQ(h.iDelGridCount, -1);
    EXPECT_EQ(h.iAnnotateCount, -1);
    EXPECT_EQ(h.iHeaderSpare1, -77);
    expectFromView(h);
    expectUntouched(h);
    expectDefaultPrintSection(h);
}

// 5010 and 5020 share their header; only the stitch count differs.
void texts5010(FxChart& c)
{
    // The title has exactly 30 characters, which fills the stored field without padding and must
    // then be widened to 60. The remarks run to the full 255, and their different last five
    // characters show a cut or shifted ending that a run of one letter would hide.
    c.name = "Name5010";
    c.reportTitle = "Title of thirty characters ...";
    c.remarks = std::string(250, 'r') + "12345";
}

TEST(ChartHeaderConversion, Versions5010And5020)
{
    FxChart c;
    texts5010(c);
    // The fixture lays the spare texts alike; give each its own.
    const std::pair<size_t, size_t> spares[] = {{38, 4}, {42, 30}, {72, 30}, {102, 30}, {132, 30}, {162, 20}, {182, 50}};
    for (size_t i = 0; i < std::size(spares); ++i)
        c.pokeText(spares[i].first, spares[i].second, std::string(spares[i].second, static_cast<char>('a' + i)));
    for (int i = 0; i < 13; ++i)
        c.poke16(232 + 2 * static_cast<size_t>(i), 200 + i);
    c.poke32(258, 0x654321);
    c.poke16(262, 8);
    c.poke16(264, 2);
    c.poke16(266, 3);
    for (int version : {5010, 5020}) {
        // Names the version in each failure message, since both runs go through the same checks.
        SCOPED_TRACE(version);
        const ChartHeader h = convert(version, c);
        EXPECT_EQ(text(h.sChartName), padded("Name5010", 256));
        EXPECT_EQ(text(h.sReportTitle), padded(c.reportTitle, 60));
        EXPECT_EQ(text(h.sSpare2), "aaaa");
        EXPECT_EQ(text(h.sSpare3), padded(std::string(30, 'b'), 60));
        EXPECT_EQ(text(h.sSpare4), padded(std::string(30, 'c'), 60));
        EXPECT_EQ(text(h.sSpare5), padded(std::string(30, 'd'), 60));
        EXPECT_EQ(text(h.sSpare6), padded(std::string(30, 'e'), 60));
        EXPECT_EQ(text(h.sSpare7), std::string(20, 'f'));
        EXPECT_EQ(text(h.sSpare8), padded(std::string(50, 'g'), 60));
        EXPECT_EQ(text(h.sRemarks), c.remarks);
        EXPECT_EQ(text(h.sFabricName), padded("Default fabric", 16));
        // The same bytes hold 203 at offset 238 for both versions, but a 5010 header must give -1
        // in place of the stored number.
        EXPECT_EQ(h.iStitchCount, version == 5010 ? -1 : 203);
        // The copy gets the regular stitch count so that expectThirteen can check the other twelve
        // figures for 5010 too. This hides the real stitch count, which is why it is checked on h
        // beforehand.
        ChartHeader withStitches = h;
        withStitches.iStitchCount = 203;
        expectThirteen(withStitches, 200);
        EXPECT_EQ(h.lFabricColor, 0x654321);
        EXPECT_EQ(h.iZoomCode, 8);
        EXPECT_EQ(h.iPatternCount, 2);
        EXPECT_EQ(h.iDelGridCount, 3);
        EXPECT_EQ(h.iAnnotateCount, -1);
        EXPECT_EQ(h.iHeaderSpare1, 0);
        expectFromView(h);
        expectUntouched(h);
        expectDefaultPrintSection(h);
    }
}

// Here the print section is stored for the first time among the versions tested, mostly as 16-bit
// numbers, so its fields are checked against stored values and not against the defaults.
TEST(ChartHeaderConversion, Version5030)
{
    FxChart c;
    c.name = "Name5030 long";
    c.reportTitle = std::string(60, 't');
    // Each field ends where the next begins: 120 + 4 = 124, and so on to 384 + 60 = 444, the place
    // of the first figure. The spare texts already have their current widths, so they come out
    // without padding.
    const size_t spareAt[] = {120, 124, 184, 244, 304, 364, 384};
    const size_t spareWidth[] = {4, 60, 60, 60, 60, 20, 60};
    for (size_t i = 0; i < 7; ++i)
        c.pokeText(spareAt[i], spareWidth[i], std::string(spareWidth[i], static_cast<char>('a' + i)));
    c.remarks = std::string(255, 'r');
    for (int i = 0; i < 13; ++i)
        c.poke16(444 + 2 * static_cast<size_t>(i), 300 + i);
    c.poke32(470, 0x0A0B0C);
    c.poke16(474, 9), c.poke16(476, 4), c.poke16(478, 5), c.poke16(480, 6);
    c.poke16(741, 11), c.poke16(743, 12), c.poke16(745, 2), c.poke16(747, 13);
    for (int i = 0; i < 14; ++i)
        c.poke16(751 + 2 * static_cast<size_t>(i), 21 + i);
    // Must follow the loop, which has just put 24 (21 + 3) at 757. Overwriting it with -24 keeps
    // the expected value in the run at 24.
    c.poke16(757, -24); // the overlap arrives as its absolute value
    for (size_t i = 0; i < 5; ++i)
        c.pokeF32(779 + 4 * i, kSingles[i]);
    c.poke16(799, 5);
    for (int i = 0; i < 20; ++i)
        c.poke16(815 + 2 * static_cast<size_t>(i), 201 + i);
    for (int i = 0; i < 34; ++i)
        c.poke16(865 + 2 * static_cast<size_t>(i), 401 + i);
    c.poke32(941, 4001), c.poke32(945, -4002);

    const ChartHeader h = convert(5030, c);
    EXPECT_EQ(text(h.sChartName), padded("Name5030", 256));
    EXPECT_EQ(text(h.sReportTitle), c.reportTitle);
    EXPECT_EQ(text(h.sSpare2), "aaaa");
    EXPECT_EQ(text(h.sSpare3), std::string(60, 'b'));
    EXPECT_EQ(text(h.sSpare6), std::string(60, 'e'));
    EXPECT_EQ(text(h.sSpare7), std::string(20, 'f'));
    EXPECT_EQ(text(h.sSpare8), std::string(60, 'g'));
    EXPECT_EQ(text(h.sRemarks), c.remarks);
    EXPECT_EQ(text(h.sFabricName), padded("Default fabric", 16));
    expectThirteen(h, 300);
    EXPECT_EQ(h.lFabricColor, 0x0A0B0C);
    EXPECT_EQ(h.iZoomCode, 9);
    EXPECT_EQ(h.iPatternCount, 4);
    EXPECT_EQ(h.iDelGridCount, 5);
    EXPECT_EQ(h.iAnnotateCount, 6);
    EXPECT_EQ(h.iHeaderSpare1, 0);
    expectFromView(h);
    expectUntouched(h);

    // The grid width is taken as stored. Font size and the two style flags keep the defaults, as
    // they do for 5040.
    EXPECT_EQ(h.GridWidth, 5);
    EXPECT_EQ(h.FontSize, 10.0f);
    EXPECT_EQ(h.FontBold, 0);
    EXPECT_EQ(h.FontItalic, 0);
    expectSharedPrintFields(h);
}

// 5040 and 5041 keep the current layout up to the remarks; their print section's first part
// lies one byte earlier than in memory (as in the current file), the rest at its own places.
FxChart chart5040()
{
    // One set of bytes serves both versions, so every difference between the two results comes
    // from the converters. Name, title, fabric name and remarks fill their fields completely and
    // leave no blanks that could hide a wrong width.
    FxChart c;
    c.name = std::string(256, 'n');
    c.reportTitle = std::string(60, 't');
    const size_t spareAt[] = {368, 372, 432, 492, 552, 612, 632};
    const size_t spareWidth[] = {4, 60, 60, 60, 60, 20, 60};
    for (size_t i = 0; i < 7; ++i)
        c.pokeText(spareAt[i], spareWidth[i], std::string(spareWidth[i], static_cast<char>('a' + i)));
    c.fabricName = "Stored fabric 16";
    c.remarks = std::string(255, 'r');
    c.poke32(708, 0x0D0E0F);
    for (int i = 0; i < 17; ++i) // the thirteen figures, zoom, patterns, deleted grid, annotations
        c.poke32(712 + 4 * static_cast<size_t>(i), 500 + i);
    for (int i = 0; i < 8; ++i) // library kind and fields
        c.poke32(780 + 4 * static_cast<size_t>(i), 600 + i);
    c.poke32(812, 99), c.poke32(816, 98), c.poke32(820, 97); // grid style, count step, spare: not taken
    for (int i = 0; i < 4; ++i)
        c.poke32(824 + 4 * static_cast<size_t>(i), 90 + i); // overlap squares: not taken
    // The remarks end at 1095, so these 32-bit numbers start on an odd offset, one less than
    // SymbolStyle has in memory.
    c.poke32(1095, 11), c.poke32(1099, 12), c.poke32(1103, 2), c.poke32(1107, 13);
    c.pokeText(1111, 48, "Stored font");
    for (int i = 0; i < 12; ++i) // 1160 to 1204
        c.poke32(1159 + 4 * static_cast<size_t>(i), 21 + i);
    // Overwrites the fourth value of the run, at 1159 + 12, after the loop has written 24 there.
    c.poke32(1171, -24);
    c.poke32(1207, 1); // the spare at 1208: doubles a 5041 grid width
    // The run of print values goes on with 33 and 34 behind the four bytes at 1207, which are not
    // part of it.
    c.poke32(1211, 33), c.poke32(1215, 34);
    for (size_t i = 0; i < 5; ++i)
        c.pokeF32(1219 + 4 * i, kSingles[i]);
    c.poke32(1239, 5);
    for (int i = 0; i < 20; ++i)
        c.poke32(1259 + 4 * static_cast<size_t>(i), 201 + i);
    c.pokeF32(1339, 12.5f);
    // Bold and italic get different non-zero values so that exchanging them shows.
    c.poke16(1343, -1), c.poke16(1345, 1);
    // Stops at 1495. The bytes from there to 1503 would be extras 34 and 35 and are left out,
    // since those two must keep their marks.
    for (int i = 0; i < 34; ++i)
        c.poke32(1359 + 4 * static_cast<size_t>(i), 401 + i);
    c.poke32(1503, 4001), c.poke32(1507, -4002);
    return c;
}

TEST(ChartHeaderConversion, Versions5040And5041)
{
    const FxChart c = chart5040();
    for (int version : {5040, 5041}) {
        SCOPED_TRACE(version);
        const bool v5041 = version == 5041;
        const ChartHeader h = convert(version, c);
        EXPECT_EQ(text(h.sChartName), c.name);
        EXPECT_EQ(text(h.sReportTitle), c.reportTitle);
        EXPECT_EQ(text(h.sSpare2), "aaaa");
        EXPECT_EQ(text(h.sSpare5), std::string(60, 'd'));
        EXPECT_EQ(text(h.sSpare7), std::string(20, 'f'));
        EXPECT_EQ(text(h.sSpare8), std::string(60, 'g'));
        // The stored fabric name is taken for 5041 alone; a 5040 header keeps the default although
        // the same bytes are present.
        EXPECT_EQ(text(h.sFabricName), v5041 ? c.fabricName : padded("Default fabric", 16));
        EXPECT_EQ(text(h.sRemarks), c.remarks);
        EXPECT_EQ(h.lFabricColor, 0x0D0E0F);
        expectThirteen(h, 500);
        EXPECT_EQ(h.iZoomCode, 513);
        EXPECT_EQ(h.iPatternCount, 514);
        EXPECT_EQ(h.iDelGridCount, 515);
        EXPECT_EQ(h.iAnnotateCount, 516);
        // The library kind leads the run here, so the values 600 to 607 must replace the defaults
        // of 0 and -1 that expectFromView looks for in older versions.
        const int32_t library[] = {h.iLibraryKind, h.iGlyphWidth, h.iGlyphHeight, h.iLibraryParam,
                                   h.iLineSpacing, h.iCharSpacing, h.iFirstChar, h.iLastChar};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(library[i], 600 + i);
        EXPECT_EQ(h.iGridStyle, 3);
        EXPECT_EQ(h.iCountEvery, 7);
        EXPECT_EQ(h.iHeaderSpare1, 0);
        expectUntouched(h);

        // The stored width of 5 is doubled to 10 because the spare before the grid count holds 1.
        // Version 5040 ignores that spare and keeps 5.
        EXPECT_EQ(h.GridWidth, v5041 ? 10 : 5);
        EXPECT_EQ(h.FontSize, v5041 ? 12.5f : 10.0f);
        EXPECT_EQ(h.FontBold, v5041 ? -1 : 0);
        EXPECT_EQ(h.FontItalic, v5041 ? 1 : 0);
        expectSharedPrintFields(h);
    }
}

} // namespace
} // namespace gmh::test
