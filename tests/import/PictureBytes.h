#pragma once
// Picture files laid out byte by byte, apart from any writer, with the pixel bytes exactly as given.
// BMP: the 14-byte file header, then either the old 12-byte header (16-bit sizes) under whatever
// size field a test gives it, or an info header of 40 bytes or a later version's size (32-bit
// sizes, a negative height for rows stored top row first), then the palette and the pixels. TGA: uncompressed true color,
// bottom row first, with the footer of the format's second version. JPEG: a grayscale baseline
// header of any declared size over a few bytes of blocks.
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

// A JPEG segment: its marker, then its length (which counts itself) and its body, big-endian.
inline std::string JpegSegment(uint8_t marker, const std::string& body)
{
    const auto length = uint16_t(body.size() + 2);
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + body;
}

// A grayscale baseline JPEG of `width` × `height` whose Huffman tables have one code each (a zero
// difference, the end of a block), so that its 16 zero data bytes are 64 blocks of mid grey, with
// a restart due after those 64. A larger picture meets the end of the data where its first
// restart marker should be: the JPEG reader warns of a damaged restart, not of an early end, and
// decodes every block after as mid grey.
inline std::string GrayJpeg(uint16_t width, uint16_t height)
{
    const std::string oneCode = std::string(1, '\1') + std::string(16, '\0');  // one code of 1 bit, symbol 0
    std::string frame{'\x08', char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)};
    frame += {'\1', '\1', '\x11', '\0'};  // one component, not subsampled, quantization table 0
    return std::string("\xFF\xD8") + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1')) +
           JpegSegment(0xC0, frame) + JpegSegment(0xC4, std::string(1, '\x00') + oneCode) +
           JpegSegment(0xC4, std::string(1, '\x10') + oneCode) + JpegSegment(0xDD, std::string{'\0', '\x40'}) +
           JpegSegment(0xDA, std::string{'\1', '\1', '\0', '\0', '\x3F', '\0'}) + std::string(16, '\0') + "\xFF\xD9";
}

} // namespace gmh::test
