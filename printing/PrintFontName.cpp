/*
 * Falls through three sources for a font name, trimming the stored one first so that blanks count
 * as none.
 */
#include "printing/PrintFontName.h"

#include "platform/FixedText.h"
#include "settings/Options.h"

namespace gmh::printing {

std::string sPrintFont;

std::string PrintFontOf(const PrintSettingsRecord& settings)
{
    std::string name = Trim(FixedBytesToString(settings.FontName));
    if (name.empty())
        name = settings::sTextFont;
    if (name.empty())
        name = "Arial";
    return name;
}

} // namespace gmh::printing
