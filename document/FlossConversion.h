#pragma once
// Turning a floss-table entry into a color-key color.
#include <cstdint>

#include "document/FlossEntry.h"
#include "engine/ColorKeyColor.h"

namespace gmh {

// Fills `color` from a floss-table entry: company code, color number (a leading "-" dropped,
// the rest moved left and padded with a blank), long and short names, red, green and blue,
// the RGB value (white, 0xFFFFFF, for an entry without color, red below 0), equivalent
// number, family and item. Strands come from DefaultView: iStrandsSymbols when `symbolFlag`
// is -1, else iStrandsLines. The color's padding bytes are left as they were.
//
// Components outside 0 to 255 count as 0 or 255 in the RGB value, so that it never spills
// into a neighbouring byte.
void ConvertFlossRecord(ColorKeyColor& color, const FlossEntry& entry, int32_t symbolFlag);

} // namespace gmh
