#include "import/StbTga.h"

#include <limits>

// Only the TGA decoder, reading from memory: the other formats are Qt's. stb_image's own warnings
// stay quiet: its folder is a system include folder (gmh_stb in CMakeLists.txt).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace gmh::imports {

void FreeStbPixels::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

StbPixels DecodeTgaRgba(std::span<const uint8_t> file, int32_t& width, int32_t& height)
{
    if (file.size() > size_t(std::numeric_limits<int>::max()))
        return nullptr;
    int w = 0, h = 0, channels = 0;
    StbPixels pixels(stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, STBI_rgb_alpha));
    if (pixels) {
        width = w;
        height = h;
    }
    return pixels;
}

} // namespace gmh::imports
