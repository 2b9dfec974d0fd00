#pragma once
// Which entry of a chart's color key stands for a key entry of a pasted block: an equal entry
// where the key has one, else a new entry with the block entry's data, else (the key full) an
// entry of the same glyph or style code, or the first entry.
//
// Decision: a block carries a line style's two widths as whole numbers, so the chart's widths
// are compared as they would be written; a style of width 0.9 is then found again instead of
// being added anew at every paste.
#include <cstdint>

#include "document/ColorKey.h"
#include "editing/ClipboardBlock.h"

namespace gmh {

// Two colors are the same when every field but the RGB value is equal, text fields byte for
// byte over their whole width.
bool SameColor(const ColorKeyColor& a, const ColorKeyColor& b);

// The chart entry for a block symbol entry; `keyAdded` becomes true when an entry is added.
int32_t MergePastedSymbol(CColorKey& key, const BlockKeySymbol& entry, bool& keyAdded);
// The chart entry for a block line-style entry. An added style takes the code and widths of
// the first style slot the chart does not use.
int32_t MergePastedLineStyle(CColorKey& key, const BlockKeyLine& entry, bool& keyAdded);

} // namespace gmh
