#pragma once
// The print text font that both print dialogs show and the print jobs apply, shared by name.
#include <string>

#include "document/PrintSettings.h"

namespace gmh::printing {

// The print text font name, set by each print dialog when it opens.
extern std::string sPrintFont;

// A chart's print text font as the print dialogs open it: the stored name, or, when that is
// blank, the "Text Font" option, or, when that is empty too, "Arial".
std::string PrintFontOf(const PrintSettingsRecord& settings);

} // namespace gmh::printing
