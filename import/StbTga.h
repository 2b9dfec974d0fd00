#pragma once
// stb_image's TGA decoder, and nothing else of it: the one place that includes its implementation.
// Qt-free.
#include <cstdint>
#include <memory>
#include <span>

namespace gmh::imports {

// Gives decoded pixels back to stb_image, which allocated them.
struct FreeStbPixels {
    void operator()(uint8_t* pixels) const;
};
using StbPixels = std::unique_ptr<uint8_t[], FreeStbPixels>;

// A TGA held whole in memory (at most 2 GiB, the most stb_image takes), decoded to 4 bytes a
// pixel (red, green, blue, alpha), top row first. Null (width and height untouched) where stb_image
// refuses the file. It reads bytes past the end of `file` as zeros, except an uncompressed
// picture's rows, which it leaves unset: the caller checks that the pixels are in `file` first.
StbPixels DecodeTgaRgba(std::span<const uint8_t> file, int32_t& width, int32_t& height);

} // namespace gmh::imports
