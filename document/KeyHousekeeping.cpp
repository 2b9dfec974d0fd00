#include "document/KeyHousekeeping.h"

#include "engine/Engine.h"

namespace gmh {

void CountSymbolUse(const CGMGraph& graph, SymbolUseTable& counts)
{
    for (size_t i = 0; i < counts.size(); ++i) {
        SymbolUseRow& row = counts[i];
        pbGetSymCount(graph.GraphHandle(), static_cast<int32_t>(i), row[1], row[2], row[3]);
        row[0] = row[1] + row[2] + row[3];
    }
    for (int32_t s = 0; s <= graph.iCountSpecials(); ++s) {
        const uint8_t symbol = graph.GetSpecial(s).symbol;
        if (symbol == 0 || symbol > counts.size())
            continue;
        SymbolUseRow& row = counts[symbol - 1u];
        ++row[4];
        ++row[0];
    }
}

} // namespace gmh
