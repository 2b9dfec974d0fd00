#pragma once
// What a color-key print reads of the color-key print dialog while it runs: the chart slot,
// the title, the sample styles, the sort, one or two columns, the columns each row shows and
// the fonts. The dialog fills it from its controls; the key on chart pages takes what the
// dialog would load from the chart slot's print settings.
#include <cstdint>
#include <string>

#include "document/PrintSettings.h"

namespace gmh::printing {

struct KeyPrintChoices {
    int32_t slot = 0;
    std::string title;          // the key title of this print
    int32_t symbolStyle = 0;    // 0 "B/W Symbol only" ... 7 "Do Not Print"
    int32_t lineStyle = 0;      // 0 "Line styles" ... 4 "Do not print"
    int32_t sortButton = -1;    // the sort button chosen (0 "No Sort" ... 4), -1 none
    bool twoColumns = false;
    bool centerTitle = false;
    bool remarks = false;       // "Print Chart Remarks"
    bool printSymbol = false;   // the columns of a row
    bool companyID = false;
    bool number = false;
    bool dmc = false;
    bool shortName = false;
    bool longName = false;
    bool freq = false;
    bool symCount = false;
    bool strands = false;
    bool rgb = false;
    std::string textFont = "Arial";
    std::string SymbolFontName = "Gridmoor Symbols";
    float SymbolFontSize = 8.0f;
    float KeyFontSize = 8.0f;
    bool KeyFontBold = false;
    bool KeyFontItalic = false;
};

inline constexpr int32_t kKeySymbolDoNotPrint = 7;
inline constexpr int32_t kKeyLineDoNotPrint = 4;

// The choices as the dialog loads them from a slot's print settings: a stored code outside its
// list takes the list's first entry; a text size of 0 is 8 points. Title and text font are left
// to the caller.
KeyPrintChoices KeyChoicesFromSettings(int32_t slot);

// Stores the choices into the slot's print settings, as the dialog's Print does: check boxes
// as 0 or -1, the lists' and buttons' positions (no sort button keeps the stored sort).
void StoreKeyChoices(const KeyPrintChoices& choices, PrintSettingsRecord& settings);

// The key's sort order that a sort button selects: number, short name, long name or family and
// item; -1 for no button.
int32_t KeySortOrder(int32_t sortButton);

} // namespace gmh::printing
