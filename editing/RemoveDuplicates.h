#pragma once
// "Remove Duplicate Colors": color-key symbol entries that name the same floss are merged into
// the lowest-numbered entry of their group. The copies leave the key, and every cell part and
// knot that used a copy, or an entry above one, is renumbered to match.
#include "document/ChartObject.h"

namespace gmh {

// Two entries are duplicates when their first colors are both present and agree in company,
// color number, long and short name (as stored: fixed width, letter case counted) and red, green
// and blue. The stored RGB value, the blend color and the symbol play no part.
bool SameFirstColor(const CColorKey& key, int32_t a, int32_t b);

// The command on the chart and its window's view: the undo snapshot ("Remove Duplicates"; No
// to the question changes nothing), the used area recomputed, the copies deleted through the
// key housekeeping (which marks the chart modified and makes entry 0 the drawing color), the
// used area and every knot renumbered. The chart and its color strip are repainted only when a
// duplicate was found.
void RemoveDuplicateKeyEntries(CGMGraph& graph, ChartView& view);

} // namespace gmh
