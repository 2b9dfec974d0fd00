#pragma once
// Keeping a chart's color key and the chart consistent with each other: how often each key
// entry is used.
#include <array>
#include <cstdint>
#include <vector>

#include "document/ChartObject.h"

namespace gmh {

// Uses of the key's symbol entries, one row per entry: 0 the total of the other columns, 1 full
// stitches, 2 half stitches, 3 quarter stitches (counted in the chart's grid), 4 special
// stitches. Five columns by type, so a table of another shape cannot be handed in.
using SymbolUseRow = std::array<int32_t, 5>;
using SymbolUseTable = std::vector<SymbolUseRow>;

// Fills a zeroed table, sized by the caller (normally one row per symbol entry), for the chart.
// Special stitches that name no entry, or a row outside the table, are not counted.
void CountSymbolUse(const CGMGraph& graph, SymbolUseTable& counts);

} // namespace gmh
