/*
 * Holds the print options of all chart slots and the two routines that put fixed starting values
 * into one slot's record. Both write field by field and skip some fields, so what a skipped field
 * held before the call is still there afterwards.
 */
#include "document/PrintSettings.h"

#include <algorithm>
#include <iterator>

#include "platform/FixedText.h"

namespace gmh {

std::array<PrintSettingsRecord, kSlotCount> PrintSettings{};

void SetPrintSettingsAtLoad(PrintSettingsRecord& s)
{
    s.SymbolStyle = 0;
    s.LineStyle = 0;
    s.GridStyle = 0;
    s.ShowCenter = 0;
    s.PageNumbers = 0;
    s.Overlap = 0;
    s.Spare1 = 0;
    s.BorderSquares = 0;
    std::fill(std::begin(s.SideBorders), std::end(s.SideBorders), 0);
    std::fill(std::begin(s.Margins), std::end(s.Margins), 0.0f);
    s.Spare4 = 0;
    s.Spare8 = 0;
    s.GridCount = 10.0f;
    s.FontSize = 10.0f;
    StringToFixedBytes(s.FontName, "Arial");
}

// Leaves FontName and FontSize alone, so after SetPrintSettingsAtLoad the font is still Arial at
// 10 points.
void SetPrintDefaults(PrintSettingsRecord& s)
{
    s.SymbolStyle = 0;
    s.LineStyle = 0;
    // Widths are stored times 100, so 100 here and in GridWidth prints as a width of 1.
    s.LineWidth = 100;
    s.GridStyle = 0;
    s.GridWidth = 100;
    s.SpecialStyle = 0;
    s.ShowCenter = 0;
    s.PageNumbers = 0;
    s.Overlap = 0;
    s.BorderSquares = 0;
    s.GridCount = 10.0f;
    s.KeyPrintSymbol = 0;
    s.KeyPrintCompanyID = 0;
    s.KeyPrintDMC = 0;
    s.KeyPrintNumber = 0;
    s.KeyPrintShort = 0;
    s.KeyPrintLong = 0;
    s.KeyPrintFreq = 0;
    s.KeyPrintRGB = 0;
    s.KeySymbolStyle = 0;
    s.KeyLineStyle = 0;
    s.KeySortType = 0;
    s.KeyColumns = 0;
    s.KeyCenterTitle = 0;
    s.KeyRemarks = 0;
    s.KeyPrintStrands = 0;
    s.FUFabric = 0;
    // Three strands for symbol colors, two for line colors.
    s.FUStrands[0] = 3;
    s.FUStrands[1] = 2;
    s.Spare1 = 0;
    s.Spare2 = 0;
    s.Spare3 = 0;
    s.Spare4 = 0;
    s.Spare5 = 0;
    s.Spare9 = 0;
    s.Spare10 = 0;
    s.Spare11 = 0;
    s.Spare12 = 10;
    std::fill(std::begin(s.SideBorders), std::end(s.SideBorders), 0);
    std::fill(std::begin(s.Margins), std::end(s.Margins), 0.0f);
}

} // namespace gmh
