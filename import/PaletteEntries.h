#pragma once
// Finding or making the palette entry of a color, for the operations that bring in a color of
// their own (rotation's fill).
#include <QList>
#include <QRgb>
#include <cstdint>

namespace gmh::imports {

// The first entry equal to `color`; else a new entry when the palette has room (fewer than 256);
// else the nearest entry in squared RGB distance.
uint8_t EntryFor(QList<QRgb>& colors, uint32_t color);

} // namespace gmh::imports
