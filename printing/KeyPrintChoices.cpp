/*
 * Carries the color-key choices between a chart slot's stored print settings and the form the key
 * print uses, and translates sort buttons into sort orders. Loading repairs unusable values;
 * storing writes what it is given.
 */
#include "printing/KeyPrintChoices.h"

#include "platform/BasicNumerics.h"
#include "platform/qt/Fonts.h"

namespace gmh::printing {

namespace {

// The limit is inclusive: with last = 7, code 7 stays and 8 or -1 becomes 0.
int32_t InList(int32_t code, int32_t last) { return code >= 0 && code <= last ? code : 0; }

} // namespace

KeyPrintChoices KeyChoicesFromSettings(int32_t slot)
{
    const PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(slot));
    KeyPrintChoices c;
    c.slot = slot;
    c.SymbolFontName = qt::kPrintSymbolFont;
    c.KeyFontSize = s.FontSize == 0.0f ? 8.0f : s.FontSize;
    c.KeyFontBold = s.FontBold != 0;
    c.KeyFontItalic = s.FontItalic != 0;
    c.SymbolFontSize = c.KeyFontSize;
    c.symbolStyle = InList(s.KeySymbolStyle, 7);
    c.lineStyle = InList(s.KeyLineStyle, 4);
    c.sortButton = InList(s.KeySortType, 4);
    // Stored 1 means two columns; anything else means one.
    c.twoColumns = InList(s.KeyColumns, 1) == 1;
    c.centerTitle = s.KeyCenterTitle != 0;
    c.remarks = s.KeyRemarks != 0;
    c.printSymbol = s.KeyPrintSymbol != 0;
    c.companyID = s.KeyPrintCompanyID != 0;
    c.number = s.KeyPrintNumber != 0;
    c.dmc = s.KeyPrintDMC != 0;
    c.shortName = s.KeyPrintShort != 0;
    c.longName = s.KeyPrintLong != 0;
    c.freq = s.KeyPrintFreq != 0;
    c.strands = s.KeyPrintStrands != 0;
    c.rgb = s.KeyPrintRGB != 0;
    return c;
}

// The font fields and symCount are not written; the dialog stores a newly selected font itself.
void StoreKeyChoices(const KeyPrintChoices& c, PrintSettingsRecord& s)
{
    s.KeyPrintSymbol = Bool32(c.printSymbol);
    s.KeyPrintCompanyID = Bool32(c.companyID);
    s.KeyPrintNumber = Bool32(c.number);
    s.KeyPrintDMC = Bool32(c.dmc);
    s.KeyPrintShort = Bool32(c.shortName);
    s.KeyPrintLong = Bool32(c.longName);
    s.KeyPrintFreq = Bool32(c.freq);
    s.KeyPrintStrands = Bool32(c.strands);
    s.KeyPrintRGB = Bool32(c.rgb);
    s.KeySymbolStyle = c.symbolStyle;
    s.KeyLineStyle = c.lineStyle;
    if (c.sortButton >= 0)
        s.KeySortType = c.sortButton;
    s.KeyColumns = c.twoColumns ? 1 : 0;
    s.KeyCenterTitle = Bool32(c.centerTitle);
    s.KeyRemarks = Bool32(c.remarks);
}

int32_t KeySortOrder(int32_t sortButton)
{
    // Indexed by button: button 2 (short name) gives order 4 and button 4 gives order 2. "No Sort"
    // gives order 0, which is a real order and not the -1 of no button.
    static constexpr int32_t kOrders[] = {0, 1, 4, 3, 2};
    return sortButton >= 0 && sortButton <= 4 ? kOrders[sortButton] : -1;
}

} // namespace gmh::printing
