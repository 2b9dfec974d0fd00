#pragma once
// The trim band of the import window: a rectangle in screen pixels of the display view, left = -1
// meaning no band. A flip or a turn of the display picture carries the band with it, so that it
// keeps covering the same part of the picture.
#include <cstdint>

namespace gmh::imports {

struct TrimBand {
    int32_t left = -1, top = 0, right = 0, bottom = 0;
    bool exists() const { return left >= 0; }
};

// Left to right across a picture `width` wide.
TrimBand MirrorBand(const TrimBand& band, int32_t width);
// Top to bottom across a picture `height` high.
TrimBand FlipBand(const TrimBand& band, int32_t height);
// Clockwise by 90, 180 or 270 degrees with a picture width × height (before the turn); the edges
// are put in order afterwards. Any other angle leaves the band as it is.
TrimBand TurnBand(const TrimBand& band, int32_t degrees, int32_t width, int32_t height);

} // namespace gmh::imports
