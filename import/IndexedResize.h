#pragma once
// Resizing an indexed picture within its own palette.
//
// Along each axis a new pixel covers a run of source pixels: when the axis shrinks, the source
// pixels from ⌊i × s / t⌋ up to ⌊(i + 1) × s / t⌋ (the runs tile the source, none is empty); when
// it grows, the one source pixel under the new pixel's centre. The new pixel takes the palette
// entry nearest to the average color of the source pixels its runs cover, the first entry on a
// tie; a run of one color therefore keeps its own entry, and the result stays in the palette.
#include <cstddef>
#include <cstdint>

#include "import/IndexedView.h"

namespace gmh::imports {

// Writes the w × h picture into `out` (rows `outStride` bytes apart). w, h and the source must
// be at least 1 × 1.
void ResizeIndexed(const IndexedView& source, int32_t w, int32_t h, uint8_t* out, std::ptrdiff_t outStride);

} // namespace gmh::imports
