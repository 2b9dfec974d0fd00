/*
 * Carries a band's edges through flips and turns of its picture by measuring them from the
 * opposite side or exchanging the axes.
 */
#include "import/TrimBand.h"

#include <utility>

namespace gmh::imports {

TrimBand MirrorBand(const TrimBand& band, int32_t width)
{
    // In a width of 100, edges 10 and 30 become 70 and 90; exchanging the two keeps left below
    // right.
    TrimBand b = band;
    b.left = width - band.right;
    b.right = width - band.left;
    return b;
}

TrimBand FlipBand(const TrimBand& band, int32_t height)
{
    TrimBand b = band;
    b.top = height - band.bottom;
    b.bottom = height - band.top;
    return b;
}

TrimBand TurnBand(const TrimBand& band, int32_t degrees, int32_t width, int32_t height)
{
    const int32_t l = band.left, t = band.top, r = band.right, bm = band.bottom;
    TrimBand b = band;
    switch (degrees) {
    case 90:
        b = {height - bm, l, height - t, r};
        break;
    case 180:
        b = {width - r, height - bm, width - l, height - t};
        break;
    case 270:
        b = {t, width - r, bm, width - l};
        break;
    default:
        return band;
    }
    // Swaps only where the band came in with reversed edges.
    if (b.right < b.left)
        std::swap(b.left, b.right);
    if (b.bottom < b.top)
        std::swap(b.top, b.bottom);
    return b;
}

} // namespace gmh::imports
