#pragma once
// The values a color-key entry takes when a chart file is read into a key: the symbol entry's
// fixed Longs, the five line-style slots (codes 0, 3, 7, 12, 16) and their drawing factors, and
// the line styles of older files, which were numbered 0 to 21.
#include <array>
#include <cstdint>

#include "document/ColorKey.h"

namespace gmh {

// The five Longs after the glyph code become 0, 0, -1, 0, 0; the glyph and the reserved bytes stay.
void InitKeySymbol(KeySymbol& entry);

// Code 0 gets the factors 1.0 and 0.9, codes 3, 7, 12 and 16 get 1.0 and 1.0; others keep theirs.
void LineStyleDefaults(KeyLine& entry);

// The line-style slots one read has given out so far (-1 = taken), slot s standing for the code
// LineCodeFromIndex(s).
using LineStyleSlots = std::array<int32_t, 5>;

// Gives the entry a slot code no earlier entry of this read took: its own when that is a slot
// code still free, else the first free slot's (the code stays when all five are taken). Then
// LineStyleDefaults.
void AssignLineStyleCode(KeyLine& entry, LineStyleSlots& used);

// Code and factors of an old line style number 0 to 21; other numbers leave the entry as it is.
void ConvertOldLineStyle(int32_t oldStyle, KeyLine& entry);

} // namespace gmh
