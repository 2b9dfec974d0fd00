#pragma once
// Picture files laid out byte by byte, apart from any writer, with the pixel bytes exactly as given.
// BMP: the 14-byte file header, then either the old 12-byte header (16-bit sizes) under whatever
// size field a test gives it, or an info header of 40 bytes or a later version's size (32-bit
// sizes, a negative height for rows stored top row first), then the palette and the pixels. TGA:
// any image type, stored from any corner, with or without a name, a color map and the footer of
// the format's second version, run-length packets made here. JPEG: a grayscale baseline or
// progressive header of any declared size over a few bytes of blocks, with whatever bytes a test
// puts between its segments. GIF: a picture of four colors anywhere on its screen, with or without
// a table of its own, transparency and interlacing, its data whole or ended early.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace gmh::test {

// A file of `bytes` named `name` in `dir`; its path.
inline std::string Write(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
}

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

// How a TGA lays out its pixels, beyond their size and bytes.
struct TgaLayout {
    uint8_t imageType = 2;  // 1, 2, 3 color-mapped, true color, grayscale; + 8 for run-length packets
    uint8_t bits = 24;      // per pixel: a color-mapped picture's index
    uint8_t alphaBits = 0;
    bool topRowFirst = false;
    bool rightToLeft = false;
    bool footer = true;        // the format's second version's
    std::string name{};        // the ID field after the header
    uint8_t mapEntryBits = 0;  // with `map`: the color map's entries, laid out, from index `mapFirst`
    std::string map{};
    uint16_t mapFirst = 0;
};

// A TGA of `data`, its pixels' bytes as stored (run-length packets already made, for those types).
inline std::string Tga(const TgaLayout& l, uint16_t width, uint16_t height, const std::string& data)
{
    const size_t entryBytes = (l.mapEntryBits + 7u) / 8u;
    std::string file{char(l.name.size()), char(l.map.empty() ? 0 : 1), char(l.imageType)};
    PutLe(file, l.mapFirst, 2);
    PutLe(file, entryBytes ? uint32_t(l.map.size() / entryBytes) : 0u, 2);
    file += char(l.mapEntryBits);
    PutLe(file, 0, 4);  // where the picture goes on a screen
    PutLe(file, width, 2);
    PutLe(file, height, 2);
    file += {char(l.bits), char(l.alphaBits | (l.rightToLeft ? 0x10 : 0) | (l.topRowFirst ? 0x20 : 0))};
    file += l.name + l.map + data;
    if (!l.footer)
        return file;
    PutLe(file, 0, 4);  // no extension area
    PutLe(file, 0, 4);  // no developer area
    return file + "TRUEVISION-XFILE." + '\0';
}

// Pixels as run-length packets, row by row: a run of equal pixels as one repeated pixel, the
// pixels between runs as they are, at most 128 to a packet.
inline std::string TgaRunLength(const std::string& pixels, size_t width, size_t bytesPerPixel)
{
    const auto pixel = [&](size_t i) { return pixels.substr(i * bytesPerPixel, bytesPerPixel); };
    std::string out;
    const size_t count = pixels.size() / bytesPerPixel;
    for (size_t rowStart = 0; rowStart < count; rowStart += width) {
        const size_t rowEnd = rowStart + width;
        for (size_t i = rowStart; i < rowEnd;) {
            size_t run = 1;
            while (i + run < rowEnd && run < 128 && pixel(i + run) == pixel(i))
                ++run;
            if (run > 1) {
                out += char(0x80 | (run - 1));
                out += pixel(i);
                i += run;
                continue;
            }
            size_t raw = 1;
            while (i + raw < rowEnd && raw < 128 && (i + raw + 1 == rowEnd || pixel(i + raw) != pixel(i + raw + 1)))
                ++raw;
            out += char(raw - 1);
            out += pixels.substr(i * bytesPerPixel, raw * bytesPerPixel);
            i += raw;
        }
    }
    return out;
}

// Uncompressed true color, bottom row first, with the footer.
inline std::string TgaFile(uint16_t width, uint16_t height, uint8_t bits, const std::string& pixels,
                           uint8_t alphaBits = 0)
{
    return Tga({.bits = bits, .alphaBits = alphaBits}, width, height, pixels);
}

// A JPEG segment: its marker, then its length (which counts itself) and its body, big-endian.
inline std::string JpegSegment(uint8_t marker, const std::string& body)
{
    const auto length = uint16_t(body.size() + 2);
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + body;
}

// A JPEG frame header's body: 8-bit samples, `width` × `height`, one component, not subsampled,
// quantization table 0.
inline std::string GrayFrame(uint16_t width, uint16_t height)
{
    return {'\x08', char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF), '\1', '\1', '\x11',
            '\0'};
}

// A Huffman table (class 0 DC, 1 AC, in the top half of `classAndId`) of one code of 1 bit: symbol
// 0, a zero DC difference or the end of a block.
inline std::string OneCodeTable(uint8_t classAndId)
{
    return JpegSegment(0xC4, std::string{char(classAndId), '\1'} + std::string(15, '\0') + std::string(1, '\0'));
}

// A grayscale baseline JPEG of `width` × `height` whose Huffman tables have one code each (a zero
// difference, the end of a block), so that its 16 zero data bytes are 64 blocks of mid grey, with
// a restart due after those 64. A larger picture meets the end of the data where its first
// restart marker should be: the JPEG reader warns of a damaged restart, not of an early end, and
// decodes every block after as mid grey.
inline std::string GrayJpeg(uint16_t width, uint16_t height)
{
    return std::string("\xFF\xD8") + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1')) +
           JpegSegment(0xC0, GrayFrame(width, height)) + OneCodeTable(0x00) + OneCodeTable(0x10) +
           JpegSegment(0xDD, std::string{'\0', '\x40'}) +
           JpegSegment(0xDA, std::string{'\1', '\1', '\0', '\0', '\x3F', '\0'}) + std::string(16, '\0') + "\xFF\xD9";
}

// The same as a progressive JPEG of one scan: the DC values of its blocks (or, with `acFirst`,
// their AC values, each block an end of block), each block in a code of 1 bit, as many blocks as
// the picture has up to 64, with a restart due after 64. A larger picture meets the end of the
// data where it should restart, as above.
inline std::string ProgressiveGrayJpeg(uint16_t width, uint16_t height, bool acFirst = false)
{
    const size_t blocks = std::min<size_t>(64, size_t((width + 7) / 8) * ((height + 7) / 8));
    const std::string scan = acFirst ? std::string{'\1', '\1', '\0', '\1', '\x3F', '\0'}
                                     : std::string{'\1', '\1', '\0', '\0', '\0', '\0'};
    return std::string("\xFF\xD8") + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1')) +
           JpegSegment(0xC2, GrayFrame(width, height)) + OneCodeTable(acFirst ? 0x10 : 0x00) +
           JpegSegment(0xDD, std::string{'\0', '\x40'}) + JpegSegment(0xDA, scan) +
           std::string((blocks + 7) / 8, '\0') + "\xFF\xD9";
}

// `jpeg` with `inserted` before the first `marker` after its start of image: bytes between its
// segments, which JPEG readers skip (fill bytes, markers that carry no length) or discard with a
// warning (any other bytes).
inline std::string JpegWithBefore(std::string jpeg, uint8_t marker, const std::string& inserted)
{
    jpeg.insert(jpeg.find(std::string{'\xFF', char(marker)}, 2), inserted);
    return jpeg;
}

// How a four-color GIF lays its first picture out on its screen.
struct GifLayout {
    uint16_t screenWidth = 0, screenHeight = 0;
    uint16_t left = 0, top = 0, width = 0, height = 0;  // a width of 0: the whole screen
    bool localTable = false;  // the picture's colors in a table of its own, the global table other ones
    int transparent = -1;     // the transparent index a graphic control extension gives, if any
    uint8_t background = 0;   // the screen's background index
    bool interlaced = false;  // rows stored in the four passes
};

// The colors of the global table where the picture brings a table of its own: none of a picture's.
inline constexpr std::array<uint32_t, 4> kGifOtherColors{0x102030, 0x405060, 0x708090, 0xA0B0C0};

// The rows of a picture `height` rows high in the order an interlaced GIF stores them.
inline std::vector<int> InterlacedRows(int height)
{
    std::vector<int> rows;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = first; row < height; row += step)
            rows.push_back(row);
    return rows;
}

// A GIF laid out as `layout` says, its first picture in four colors (0xRRGGBB), each pixel an
// index 0 to 3, rows top to bottom (stored as the layout says); its data ends after the first
// `given` pixels it stores. Its codes are 3 bits: a clear code before every pixel keeps the table
// from growing.
inline std::string FourColorGif(GifLayout layout, const std::array<uint32_t, 4>& colors,
                                const std::vector<uint8_t>& indexes, size_t given = SIZE_MAX)
{
    if (layout.width == 0)
        layout = {layout.screenWidth, layout.screenHeight, 0, 0, layout.screenWidth, layout.screenHeight,
                  layout.localTable, layout.transparent, layout.background, layout.interlaced};
    const auto table = [](const std::array<uint32_t, 4>& entries) {
        std::string bytes;
        for (uint32_t c : entries)
            bytes += {char((c >> 16) & 0xFF), char((c >> 8) & 0xFF), char(c & 0xFF)};
        return bytes;
    };
    std::string gif = "GIF89a";
    PutLe(gif, layout.screenWidth, 2);
    PutLe(gif, layout.screenHeight, 2);
    gif += {'\x81', char(layout.background), '\0'};  // a global table of four entries
    gif += table(layout.localTable ? kGifOtherColors : colors);
    if (layout.transparent >= 0)
        gif += {'\x21', '\xF9', '\x04', '\x01', '\0', '\0', char(layout.transparent), '\0'};
    gif += ',';
    for (uint16_t field : {layout.left, layout.top, layout.width, layout.height})
        PutLe(gif, field, 2);
    gif += char((layout.localTable ? 0x81 : 0) | (layout.interlaced ? 0x40 : 0));
    if (layout.localTable)
        gif += table(colors);
    gif += '\x02';  // codes of 2 bits' values
    std::vector<size_t> order;
    const std::vector<int> rows = InterlacedRows(layout.height);
    for (int r = 0; r < layout.height; ++r)
        for (int x = 0; x < layout.width; ++x)
            order.push_back(size_t(layout.interlaced ? rows[size_t(r)] : r) * layout.width + x);
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    const auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        for (; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    for (size_t at = 0; at < std::min(given, order.size()); ++at) {
        put(4);  // clear
        put(indexes[order[at]]);
    }
    put(5);  // end
    if (count > 0)
        data += char(bits & 0xFF);
    for (size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += char(block.size());
        gif += block;
    }
    return gif + std::string(1, '\0') + ";";
}

// A GIF of `width` × `height` in four colors, its one picture the whole screen (as above).
inline std::string FourColorGif(uint16_t width, uint16_t height, const std::array<uint32_t, 4>& colors,
                                const std::vector<uint8_t>& indexes)
{
    return FourColorGif(GifLayout{width, height}, colors, indexes);
}

} // namespace gmh::test
