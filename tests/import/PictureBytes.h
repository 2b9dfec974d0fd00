#pragma once
// Picture files laid out byte by byte, apart from any writer, with the pixel bytes exactly as given.
// BMP: the 14-byte file header, then either the old 12-byte header (16-bit sizes) under whatever
// size field a test gives it, or an info header of 40 bytes or a later version's size (32-bit
// sizes, a negative height for rows stored top row first), then the palette and the pixels. TGA: uncompressed true color,
// bottom row first, with the footer of the format's second version.
#include <cstdint>
#include <string>

namespace gmh::test {

inline void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

inline std::string BmpFile(const std::string& header, const std::string& palette, const std::string& pixels)
{
    std::string file = "BM";
    const auto dataAt = uint32_t(14 + header.size() + palette.size());
    PutLe(file, uint32_t(dataAt + pixels.size()), 4);
    PutLe(file, 0, 4);
    PutLe(file, dataAt, 4);
    return file + header + palette + pixels;
}

inline std::string OldHeaderBmp(uint32_t sizeField, uint16_t width, uint16_t height, uint16_t bits,
                                const std::string& pixels)
{
    std::string header;
    PutLe(header, sizeField, 4);
    PutLe(header, width, 2);
    PutLe(header, height, 2);
    PutLe(header, 1, 2);
    PutLe(header, bits, 2);
    return BmpFile(header, "", pixels);
}

inline std::string InfoHeaderBmp(int32_t width, int32_t height, uint16_t bits, const std::string& palette,
                                 const std::string& pixels, uint32_t sizeField = 40, uint32_t compression = 0)
{
    std::string header;
    PutLe(header, sizeField, 4);
    PutLe(header, uint32_t(width), 4);
    PutLe(header, uint32_t(height), 4);
    PutLe(header, 1, 2);
    PutLe(header, bits, 2);
    PutLe(header, compression, 4);  // 0 uncompressed, 1 and 2 run-length rows of 8 and 4 bits
    PutLe(header, uint32_t(pixels.size()), 4);
    PutLe(header, 2835, 4);
    PutLe(header, 2835, 4);
    PutLe(header, uint32_t(palette.size() / 4), 4);
    PutLe(header, 0, 4);
    header.resize(sizeField, '\0');  // the later versions' masks, color space and profile: none
    return BmpFile(header, palette, pixels);
}

// One row of 24-bit pixels of one color (blue, green, red per pixel), padded to 4 bytes.
inline std::string Row24(int width, uint8_t r, uint8_t g, uint8_t b)
{
    std::string row;
    for (int x = 0; x < width; ++x)
        row += {char(b), char(g), char(r)};
    row.resize((row.size() + 3) / 4 * 4, '\0');
    return row;
}

inline std::string TgaFile(uint16_t width, uint16_t height, uint8_t bits, const std::string& pixels,
                           uint8_t alphaBits = 0)
{
    std::string file{'\0', '\0', '\2'};  // no name, no color map, true color
    file += std::string(5, '\0');          // the color map's place
    PutLe(file, 0, 4);                     // origin
    PutLe(file, width, 2);
    PutLe(file, height, 2);
    file += {char(bits), char(alphaBits)};  // the descriptor: alpha bits per pixel, bottom row first
    file += pixels;
    PutLe(file, 0, 4);  // no extension area
    PutLe(file, 0, 4);  // no developer area
    return file + "TRUEVISION-XFILE." + '\0';
}

} // namespace gmh::test
