/*
 * Finds a color's palette index, appending to the caller's list only when no entry matches and
 * fewer than 256 exist.
 */
#include "import/PaletteEntries.h"

#include <vector>

#include "import/AdaptivePalette.h"
#include "import/IndexedView.h"

namespace gmh::imports {

uint8_t EntryFor(QList<QRgb>& colors, uint32_t color)
{
    // Both sides get full alpha, so 0x00102030 matches a stored 0xFF102030.
    color |= 0xFF000000u;
    for (qsizetype k = 0; k < colors.size(); ++k)
        if ((colors[k] | 0xFF000000u) == color)
            return static_cast<uint8_t>(k);
    if (colors.size() < 256) {
        colors.append(color);
        return static_cast<uint8_t>(colors.size() - 1);
    }
    const std::vector<uint32_t> palette(colors.begin(), colors.end());
    return NearestEntry(palette, RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace gmh::imports
