#pragma once
// Walks a color key's rows in its sort order for the printed keys: one row for each entry's
// first floss (the no-color substitute when it has no color), and one more for its second
// floss when that has a color.
#include <cstdint>

#include "document/ColorKey.h"

namespace gmh::printing {

class KeyRowCursor {
public:
    // Starts before the first symbol entry (or line-style entry) in sort order.
    KeyRowCursor(CColorKey& key, bool symbols);

    // Moves to the next row; false when the entries ran out. `secondFloss` is 1 while the row
    // to print is the current entry's second floss; the caller advances it after each row.
    bool Next(int32_t& secondFloss);

    int32_t entry() const { return entry_; }
    const ColorKeyColor& floss() const { return current_; }
    const KeySymbol& symbol() const { return symbol_; }

private:
    CColorKey& key_;
    bool symbols_;
    int32_t entry_ = -1;
    ColorKeyColor current_;
    ColorKeyColor second_;
    KeySymbol symbol_;
};

// The row after `flag`: 0 first floss, 1 second floss, then 0 again.
inline int32_t NextFlag(int32_t flag) { return flag + 1 > 1 ? 0 : flag + 1; }

} // namespace gmh::printing
