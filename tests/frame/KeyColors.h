#pragma once
// Key colors for the frame tests' small charts.
#include "engine/ColorKeyColor.h"

namespace gmh::test {

// A key color known only by its RGB (and a long name, so the key counts it as a color).
inline ColorKeyColor PlainFloss(int r, int g, int b)
{
    ColorKeyColor c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.rgb = r + 256 * g + 65536 * b;
    c.longName[0] = 'x';
    return c;
}

} // namespace gmh::test
