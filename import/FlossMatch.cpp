/*
 * Finds the table entry nearest to a color by a linear search over brightness-weighted channel
 * distances, and copies that entry into a color key record. MatchFlossColor leaves the choice to
 * NearestFloss and only does the copying.
 */
#include "import/FlossMatch.h"

#include <cstdlib>
#include <cstring>

#include "import/PaletteTables.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh::imports {

namespace {

int64_t Weighted(int32_t floss, int32_t channel)
{
    // From 100 to 200 this gives 75 × 100 = 7500, but from 0 to 100 only 25 × 100 = 2500.
    return int64_t(IntDiv(floss + channel, 4)) * std::abs(floss - channel);
}

} // namespace

int32_t NearestFloss(int32_t red, int32_t green, int32_t blue, std::span<const FlossEntry> table,
                     int32_t comparisonMethod)
{
    int32_t winner = -1;
    int64_t best = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const FlossEntry& f = table[i];
        const int64_t tr = Weighted(f.Red, red), tg = Weighted(f.Green, green), tb = Weighted(f.Blue, blue);
        // Squaring punishes one large miss: channel terms 30, 0, 0 beat 12, 12, 12 as a sum (30 to
        // 36) but lose as squares (900 to 432).
        const int64_t d = comparisonMethod == kVariance ? tr * tr + tg * tg + tb * tb : tr + tg + tb;
        // The test on winner lets the first entry in, since best starts at 0 and no distance is
        // below that.
        if (winner < 0 || d < best) {
            best = d;
            winner = static_cast<int32_t>(i);
        }
    }
    return winner;
}

bool MatchFlossColor(int32_t red, int32_t green, int32_t blue, ColorKeyColor& color,
                     std::span<const FlossEntry> table, int32_t comparisonMethod)
{
    const int32_t i = NearestFloss(red, green, blue, table, comparisonMethod);
    if (i < 0)
        return false;
    const FlossEntry& f = table[static_cast<size_t>(i)];
    CopyFixedBytes(color.company, f.Company);
    CopyFixedBytes(color.number, f.Number);
    CopyFixedBytes(color.longName, f.LongName);
    CopyFixedBytes(color.shortName, f.ShortName);
    color.red = f.Red;
    color.green = f.Green;
    color.blue = f.Blue;
    color.rgb = f.Red + 256 * f.Green + 65536 * f.Blue;
    CopyFixedBytes(color.equivalent, f.DMCEquiv);
    color.family = f.Family;
    color.item = f.Item;
    return true;
}

} // namespace gmh::imports
