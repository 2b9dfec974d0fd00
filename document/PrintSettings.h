#pragma once
// The print options of each chart slot: how its chart and its color key are printed. The
// record is filled when a chart window loads (fixed values, then the options file), replaced
// from the chart header when a chart is read, edited by the print dialogs, copied back into the
// header when the chart is saved and written to the options file when the window unloads.
// It is never stored byte for byte; its layout only follows the field order.
#include <array>
#include <cstddef>
#include <cstdint>

#include "document/ViewRecords.h"

namespace gmh {

struct PrintSettingsRecord {
    int32_t SymbolStyle = 0;   // 0 "Symbol", 1 "Color Symbol", 2 "Background Color-Symbol White",
                               // 3 "Background Color-Symbol Black", 4 "Colored block", 5 "Stitches"
    int32_t LineStyle = 0;     // 0 "Line styles", 1 "Solid black", 2 "Solid white", 3 "Colored lines",
                               // 4 "Do not print"
    int32_t LineWidth = 0;     // printed line width times 100
    int32_t GridStyle = 0;     // 0 "Full grid", 1 "Thin grid only", 2 "Thick grid only",
                               // 3 "Dotted grid", 4 "No grid"
    uint8_t FontName[48] = {}; // print text font, Windows-1252, space padded
    int32_t SpecialStyle = 0;  // 0 "Symbols", 1 "Colored circles", 2 "Stitches"
    int32_t ShowCenter = 0;    // print the centre marks
    int32_t PageNumbers = 0;   // print the page header line
    int32_t Overlap = 0;       // 0 none, 1 normal, 2 shaded
    int32_t Spare1 = 0;
    int32_t BorderSquares = 0; // border squares per page side
    int32_t SideBorders[4] = {}; // per-side borders kept with the chart
    int32_t Spare2 = 0;
    int32_t Spare3 = 0;
    int32_t Spare4 = 0;
    float GridCount = 0.0f;    // printed squares per inch
    float Margins[4] = {};     // page margins in inches, kept with the chart
    int32_t Spare5 = 0;
    int32_t Spare6 = 0;
    int32_t Spare7 = 0;
    int32_t NoTitle = 0;       // do not print the title
    int32_t Spare8 = 0;
    int32_t OverlapSquares[4] = {}; // overlap squares per page side: 0,0,0,0 or 0,1,0,1
    int32_t GridWidth = 0;     // printed grid line width times 100
    int32_t KeyPrintSymbol = 0;    // color-key columns to print
    int32_t KeyPrintCompanyID = 0;
    int32_t KeyPrintDMC = 0;
    int32_t KeyPrintNumber = 0;
    int32_t KeyPrintShort = 0;
    int32_t KeyPrintLong = 0;
    int32_t KeyPrintFreq = 0;
    int32_t KeyPrintRGB = 0;
    int32_t Spare9 = 0;
    int32_t KeySymbolStyle = 0; // 0 "B/W Symbol only" ... 7 "Do Not Print"
    int32_t KeyLineStyle = 0;   // as LineStyle
    int32_t KeySortType = 0;    // 0 "No Sort", 1 "Sort by Number", 2 "Sort by Short Name",
                                // 3 "Sort by Long Name", 4 "Sort by Family/Item"
    int32_t KeyColumns = 0;     // 0 one column, 1 two columns
    int32_t KeyCenterTitle = 0;
    int32_t KeyRemarks = 0;     // print the chart remarks with the key
    int32_t Spare10 = 0;
    int32_t KeyPrintStrands = 0;
    int32_t Spare11 = 0;
    int32_t FUFabric = 0;       // floss-use fabric; stored and carried only
    int32_t Spare12 = 0;
    int32_t FUStrands[2] = {};  // strands for symbol colors and for line colors
    float FontSize = 0.0f;      // print text font size in points
    int16_t FontBold = 0;
    int16_t FontItalic = 0;
};

static_assert(sizeof(PrintSettingsRecord) == 272);
static_assert(offsetof(PrintSettingsRecord, FontName) == 16);
static_assert(offsetof(PrintSettingsRecord, SpecialStyle) == 64);
static_assert(offsetof(PrintSettingsRecord, SideBorders) == 88);
static_assert(offsetof(PrintSettingsRecord, GridCount) == 116);
static_assert(offsetof(PrintSettingsRecord, Margins) == 120);
static_assert(offsetof(PrintSettingsRecord, OverlapSquares) == 156);
static_assert(offsetof(PrintSettingsRecord, GridWidth) == 172);
static_assert(offsetof(PrintSettingsRecord, KeyPrintSymbol) == 176);
static_assert(offsetof(PrintSettingsRecord, KeySymbolStyle) == 212);
static_assert(offsetof(PrintSettingsRecord, KeyPrintStrands) == 240);
static_assert(offsetof(PrintSettingsRecord, FUStrands) == 256);
static_assert(offsetof(PrintSettingsRecord, FontSize) == 264);
static_assert(offsetof(PrintSettingsRecord, FontBold) == 268);
static_assert(offsetof(PrintSettingsRecord, FontItalic) == 270);

// One record per slot (0 to 11, indexed by the chart window's iInstance). Zero at program start
// and never cleared: fields a window's load does not set keep what the slot's previous window
// left until a chart file is read into the slot.
extern std::array<PrintSettingsRecord, kSlotCount> PrintSettings;

// What a chart window's load sets before it reads its options: the styles, centre marks, page
// numbers, overlap, borders, margins, Spare1, Spare4 and Spare8 to 0, GridCount and FontSize to
// 10, FontName to "Arial". Everything else is left as it was.
void SetPrintSettingsAtLoad(PrintSettingsRecord& settings);

// The print defaults that the window's options reading applies before it reads the print keys:
// 0 in every field that has an options key and in Spare1 to Spare5, Spare9 to Spare11, the side
// borders and the margins, except LineWidth and GridWidth 100, GridCount 10, Spare12 10 and
// FUStrands 3 and 2. The font fields, NoTitle, OverlapSquares and Spare6 to Spare8 are left.
void SetPrintDefaults(PrintSettingsRecord& settings);

} // namespace gmh
