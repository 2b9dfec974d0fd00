#pragma once
// The chart header: the chart's name and descriptive texts, the figures of the saved chart
// (counts, saved area, zoom, fabric, thread count, aspect), the font and pattern library
// settings, the position of the color-key picture and the chart's print and key-print options.
// It is the header of the chart file as well: in memory 1528 bytes, in the file 1527, because
// the one alignment byte (after sRemarks, at 1095) is not written. A field at memory offset m
// below 1095 lies at file byte m, one at 1096 or more at file byte m - 1.
//
// One header per slot in `ChartHeaders` (0 to 11, slot 10 the chart-text font library), and
// one 36-Long extras record per slot in `ChartPrintExtras` that travels with the header's print
// section. Both tables are zero at program start. Counts are upper indexes (-1 = none). Text
// fields are Windows-1252, space padded, no terminator.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "platform/BinaryIO.h"

namespace gmh {

struct LongPoint {
    int32_t x = 0;
    int32_t y = 0;
};
struct LongSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The 36 Longs the chart file keeps beside the print options. Their meaning is not settled;
// the color-key print passes the third as the mode of the line painter.
using PrintExtrasRecord = std::array<int32_t, 36>;

struct ChartHeader {
    uint8_t sChartName[256] = {};   // "untitled" for a new chart
    uint8_t sSpare1[52] = {};
    uint8_t sReportTitle[60] = {};  // printed on the chart and the key
    uint8_t sSpare2[4] = {};
    uint8_t sSpare3[60] = {};
    uint8_t sSpare4[60] = {};
    uint8_t sSpare5[60] = {};
    uint8_t sSpare6[60] = {};
    uint8_t sSpare7[20] = {};
    uint8_t sSpare8[60] = {};
    uint8_t sFabricName[16] = {};   // the fabric's 15-byte short name, padded to 16
    int32_t lFabricColor = 0;
    int32_t iKeySymbolCount = 0;
    int32_t iLineCount = 0;
    int32_t iSpecialCount = 0;
    int32_t iStitchCount = 0;       // -1 in written files
    int32_t iKeyFlossCount = 0;     // written equal to iKeySymbolCount
    int32_t iThreadCount = 0;
    int32_t iAspectHeight = 0;
    int32_t iAspectWidth = 0;
    int32_t iSavedWidth = 0;        // also kept current as the used width
    int32_t iSavedHeight = 0;
    int32_t iKeyLineCount = 0;
    int32_t iSavedLeft = 0;
    int32_t iSavedTop = 0;
    int32_t iZoomCode = 0;          // zoom level 1 to 9 at save time
    int32_t iPatternCount = 0;
    int32_t iDelGridCount = 0;      // -1 in written files
    int32_t iAnnotateCount = 0;     // -1 in written files
    int32_t iLibraryKind = 0;       // 0 ordinary chart, 1 font library, 2 pattern library
    int32_t iGlyphWidth = 0;        // font library: glyph cell size in cells
    int32_t iGlyphHeight = 0;
    int32_t iLibraryParam = 0;
    int32_t iLineSpacing = 0;       // font library: rows between text lines
    int32_t iCharSpacing = 0;       // font library: columns between glyphs
    int32_t iFirstChar = 0;
    int32_t iLastChar = 0;
    int32_t iGridStyle = 0;         // of the view at save time
    int32_t iCountEvery = 0;        // heavy grid line step of the view at save time
    int32_t iHeaderSpare1 = 0;
    int32_t OverlapSquares[4] = {};
    uint8_t sRemarks[255] = {};
    uint8_t pad0 = 0;               // memory only
    // The print section, 1096 to 1519.
    int32_t SymbolStyle = 0;
    int32_t LineStyle = 0;
    int32_t LineWidth = 0;
    int32_t GridStyle = 0;
    uint8_t FontName[48] = {};
    int32_t SpecialStyle = 0;
    int32_t ShowCenter = 0;
    int32_t PageNumbers = 0;
    int32_t Overlap = 0;
    int32_t Spare1 = 0;
    int32_t BorderSquares = 0;
    int32_t SideBorders[4] = {};
    int32_t Spare2 = 0;
    int32_t Spare3 = 0;
    int32_t iHeaderSpare2 = 0;      // not exchanged with the print settings
    int32_t Spare4 = 0;
    int32_t Spare5 = 0;
    float GridCount = 0.0f;
    float Margins[4] = {};
    int32_t GridWidth = 0;
    int32_t iKeyPictureShown = 0;   // the color-key picture is shown on the chart window
    LongPoint KeyPicturePos;        // in 1/100 cell
    LongSize KeyPictureSize;        // in 1/100 cell
    int32_t NoTitle = 0;
    int32_t Spare8 = 0;
    int32_t KeyPrintSymbol = 0;
    int32_t KeyPrintCompanyID = 0;
    int32_t KeyPrintDMC = 0;
    int32_t KeyPrintNumber = 0;
    int32_t KeyPrintShort = 0;
    int32_t KeyPrintLong = 0;
    int32_t KeyPrintFreq = 0;
    int32_t KeyPrintRGB = 0;
    int32_t Spare9 = 0;
    int32_t KeySymbolStyle = 0;
    int32_t KeyLineStyle = 0;
    int32_t KeySortType = 0;
    int32_t KeyColumns = 0;
    int32_t KeyCenterTitle = 0;
    int32_t KeyRemarks = 0;
    int32_t Spare11 = 0;
    int32_t FUFabric = 0;
    int32_t Spare12 = 0;
    int32_t FUStrands[2] = {};
    float FontSize = 0.0f;
    int16_t FontBold = 0;
    int16_t FontItalic = 0;
    int32_t Spare6 = 0;
    int32_t Spare7 = 0;
    int32_t Spare10 = 0;
    PrintExtrasRecord PrintExtras{};
    int32_t KeyPrintStrands = 0;
    int32_t iHeaderSpare3 = 0;
    int32_t iHeaderSpare4 = 0;
};

static_assert(sizeof(ChartHeader) == 1528);
static_assert(offsetof(ChartHeader, sSpare1) == 256);
static_assert(offsetof(ChartHeader, sReportTitle) == 308);
static_assert(offsetof(ChartHeader, sSpare2) == 368);
static_assert(offsetof(ChartHeader, sSpare3) == 372);
static_assert(offsetof(ChartHeader, sSpare4) == 432);
static_assert(offsetof(ChartHeader, sSpare5) == 492);
static_assert(offsetof(ChartHeader, sSpare6) == 552);
static_assert(offsetof(ChartHeader, sSpare7) == 612);
static_assert(offsetof(ChartHeader, sSpare8) == 632);
static_assert(offsetof(ChartHeader, sFabricName) == 692);
static_assert(offsetof(ChartHeader, lFabricColor) == 708);
static_assert(offsetof(ChartHeader, iKeySymbolCount) == 712);
static_assert(offsetof(ChartHeader, iLineCount) == 716);
static_assert(offsetof(ChartHeader, iSpecialCount) == 720);
static_assert(offsetof(ChartHeader, iStitchCount) == 724);
static_assert(offsetof(ChartHeader, iKeyFlossCount) == 728);
static_assert(offsetof(ChartHeader, iThreadCount) == 732);
static_assert(offsetof(ChartHeader, iAspectHeight) == 736);
static_assert(offsetof(ChartHeader, iAspectWidth) == 740);
static_assert(offsetof(ChartHeader, iSavedWidth) == 744);
static_assert(offsetof(ChartHeader, iSavedHeight) == 748);
static_assert(offsetof(ChartHeader, iKeyLineCount) == 752);
static_assert(offsetof(ChartHeader, iSavedLeft) == 756);
static_assert(offsetof(ChartHeader, iSavedTop) == 760);
static_assert(offsetof(ChartHeader, iZoomCode) == 764);
static_assert(offsetof(ChartHeader, iPatternCount) == 768);
static_assert(offsetof(ChartHeader, iDelGridCount) == 772);
static_assert(offsetof(ChartHeader, iAnnotateCount) == 776);
static_assert(offsetof(ChartHeader, iLibraryKind) == 780);
static_assert(offsetof(ChartHeader, iGlyphWidth) == 784);
static_assert(offsetof(ChartHeader, iGlyphHeight) == 788);
static_assert(offsetof(ChartHeader, iLibraryParam) == 792);
static_assert(offsetof(ChartHeader, iLineSpacing) == 796);
static_assert(offsetof(ChartHeader, iCharSpacing) == 800);
static_assert(offsetof(ChartHeader, iFirstChar) == 804);
static_assert(offsetof(ChartHeader, iLastChar) == 808);
static_assert(offsetof(ChartHeader, iGridStyle) == 812);
static_assert(offsetof(ChartHeader, iCountEvery) == 816);
static_assert(offsetof(ChartHeader, iHeaderSpare1) == 820);
static_assert(offsetof(ChartHeader, OverlapSquares) == 824);
static_assert(offsetof(ChartHeader, sRemarks) == 840);
static_assert(offsetof(ChartHeader, pad0) == 1095);
static_assert(offsetof(ChartHeader, SymbolStyle) == 1096);
static_assert(offsetof(ChartHeader, LineStyle) == 1100);
static_assert(offsetof(ChartHeader, LineWidth) == 1104);
static_assert(offsetof(ChartHeader, GridStyle) == 1108);
static_assert(offsetof(ChartHeader, FontName) == 1112);
static_assert(offsetof(ChartHeader, SpecialStyle) == 1160);
static_assert(offsetof(ChartHeader, ShowCenter) == 1164);
static_assert(offsetof(ChartHeader, PageNumbers) == 1168);
static_assert(offsetof(ChartHeader, Overlap) == 1172);
static_assert(offsetof(ChartHeader, Spare1) == 1176);
static_assert(offsetof(ChartHeader, BorderSquares) == 1180);
static_assert(offsetof(ChartHeader, SideBorders) == 1184);
static_assert(offsetof(ChartHeader, Spare2) == 1200);
static_assert(offsetof(ChartHeader, Spare3) == 1204);
static_assert(offsetof(ChartHeader, iHeaderSpare2) == 1208);
static_assert(offsetof(ChartHeader, Spare4) == 1212);
static_assert(offsetof(ChartHeader, Spare5) == 1216);
static_assert(offsetof(ChartHeader, GridCount) == 1220);
static_assert(offsetof(ChartHeader, Margins) == 1224);
static_assert(offsetof(ChartHeader, GridWidth) == 1240);
static_assert(offsetof(ChartHeader, iKeyPictureShown) == 1244);
static_assert(offsetof(ChartHeader, KeyPicturePos) == 1248);
static_assert(offsetof(ChartHeader, KeyPictureSize) == 1256);
static_assert(offsetof(ChartHeader, NoTitle) == 1264);
static_assert(offsetof(ChartHeader, Spare8) == 1268);
static_assert(offsetof(ChartHeader, KeyPrintSymbol) == 1272);
static_assert(offsetof(ChartHeader, KeyPrintCompanyID) == 1276);
static_assert(offsetof(ChartHeader, KeyPrintDMC) == 1280);
static_assert(offsetof(ChartHeader, KeyPrintNumber) == 1284);
static_assert(offsetof(ChartHeader, KeyPrintShort) == 1288);
static_assert(offsetof(ChartHeader, KeyPrintLong) == 1292);
static_assert(offsetof(ChartHeader, KeyPrintFreq) == 1296);
static_assert(offsetof(ChartHeader, KeyPrintRGB) == 1300);
static_assert(offsetof(ChartHeader, Spare9) == 1304);
static_assert(offsetof(ChartHeader, KeySymbolStyle) == 1308);
static_assert(offsetof(ChartHeader, KeyLineStyle) == 1312);
static_assert(offsetof(ChartHeader, KeySortType) == 1316);
static_assert(offsetof(ChartHeader, KeyColumns) == 1320);
static_assert(offsetof(ChartHeader, KeyCenterTitle) == 1324);
static_assert(offsetof(ChartHeader, KeyRemarks) == 1328);
static_assert(offsetof(ChartHeader, Spare11) == 1332);
static_assert(offsetof(ChartHeader, FUFabric) == 1336);
static_assert(offsetof(ChartHeader, Spare12) == 1340);
static_assert(offsetof(ChartHeader, FUStrands) == 1344);
static_assert(offsetof(ChartHeader, FontSize) == 1352);
static_assert(offsetof(ChartHeader, FontBold) == 1356);
static_assert(offsetof(ChartHeader, FontItalic) == 1358);
static_assert(offsetof(ChartHeader, Spare6) == 1360);
static_assert(offsetof(ChartHeader, Spare7) == 1364);
static_assert(offsetof(ChartHeader, Spare10) == 1368);
static_assert(offsetof(ChartHeader, PrintExtras) == 1372);
static_assert(offsetof(ChartHeader, KeyPrintStrands) == 1516);
static_assert(offsetof(ChartHeader, iHeaderSpare3) == 1520);
static_assert(offsetof(ChartHeader, iHeaderSpare4) == 1524);

inline constexpr size_t kChartHeaderFileBytes = 1527;

extern std::array<ChartHeader, kSlotCount> ChartHeaders;
extern std::array<PrintExtrasRecord, kSlotCount> ChartPrintExtras;

// The header as the chart file stores it: 1527 bytes, little-endian, packed.
void WriteChartHeader(ByteWriter& out, const ChartHeader& header);
// The next 1527 bytes as a header. A short read throws (error 62) before anything is returned.
ChartHeader ReadChartHeader(ByteReader& in);

// Fills the print section, the overlap squares and the library fields with their defaults;
// every other field stays. `textFont` is the program's default text font (Windows-1252).
// GridWidth, Spare8 and iHeaderSpare2 to 4 keep what the record held.
void InitHeaderDefaults(ChartHeader& header, std::string_view textFont);

// The header's print section into PrintSettings[slot] (Overlap as its absolute value) and its
// extras into ChartPrintExtras[slot]. The print font (size, bold, italic) is taken only when
// the header's size lies strictly between 4 and 20; otherwise it becomes 10, not bold, not
// italic. A slot outside 0 to 11 throws std::out_of_range.
void HeaderToPrintSettings(int32_t slot, const ChartHeader& header);

// The other direction, done when a chart is saved: PrintSettings[slot] and
// ChartPrintExtras[slot] into the header's print section, every field as it stands.
// iHeaderSpare2 and the key picture fields are not touched.
void PrintSettingsToHeader(int32_t slot, ChartHeader& header);

} // namespace gmh
