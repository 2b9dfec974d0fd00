#pragma once
// The largest picture the import takes, from any source (a file, the clipboard, a scan). It works
// on a picture as 32-bit pixels (the reduction, the effects, the views), and those must fit the
// allocation limit below: at most 64 Mi pixels (67 megapixels), so a 50-megapixel photograph
// fits. Every source holds its pictures to it before it decodes or assembles them, and so do the
// checks of what a picture's bytes declare (DeclaredPixels.h). Qt-free.
#include <cstdint>

namespace gmh::imports {

// The largest decoded picture of 32-bit pixels, in megabytes (Qt's readers allocate no more).
inline constexpr int kPictureAllocationLimitMb = 256;
// The most pixels of a picture the import takes (PictureFitsImport), and so the longest side.
inline constexpr int64_t kLargestPicturePixels = int64_t{kPictureAllocationLimitMb} * 1024 * 1024 / 4;

// Whether the import can take a picture of `width` × `height` pixels.
inline bool PictureFitsImport(int64_t width, int64_t height)
{
    return width <= kLargestPicturePixels && height <= kLargestPicturePixels && width * height <= kLargestPicturePixels;
}

} // namespace gmh::imports
