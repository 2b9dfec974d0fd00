#pragma once
// TGA files read by their own header and decoded here: color-mapped, true color and grayscale
// pictures (image types 1, 2 and 3), uncompressed or in run-length packets (9, 10 and 11), at 8,
// 15, 16, 24 and 32 bits, stored from any corner (top or bottom row first, left to right or right
// to left), with or without the footer of the format's second version. Qt's own reader is never
// used for them: it takes only some of them, ignores the color map's type and decodes a short
// file at the size its header declares. Qt-free.
//
// The format has no mark of its own: bytes are taken as a TGA when their header's fields agree
// with each other as a TGA's do, so the caller asks the readers of marked formats first. Before
// anything is decoded, the bytes must hold every pixel their header declares (before the footer,
// where they end in one), as the other formats' readers are held to (DeclaredPixels.h). A file and
// the clipboard's bytes are read by the same code: a file is read once, through the shared bounded
// reader (platform/FileIO.h), as far as its last pixel and no further.
//
// The pixels are decoded straight into the caller's picture, 32 bits each: no second full-size
// copy is made on the way. The colors are those the format defines: a 5-bit channel widened to
// 0 to 255 as c * 255 / 31 (rounded down), gray levels to equal red, green and blue.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gmh::imports {

// The 18-byte header's fields, little-endian in the file.
struct TgaHeader {
    uint8_t idLength = 0;      // bytes of the picture's name after the header
    uint8_t colorMapType = 0;  // 1: a color map follows the name
    uint8_t imageType = 0;     // 1, 2, 3 (+ 8 for run-length packets): color-mapped, true color, grayscale
    uint16_t mapFirst = 0;     // the index of the map's first entry
    uint16_t mapLength = 0;    // entries in the map
    uint8_t mapEntryBits = 0;
    uint16_t width = 0, height = 0;
    uint8_t bits = 0;  // per pixel: a color-mapped picture's index, or its color
    // Alpha bits per pixel (low four bits), right to left (bit 4), top row first (bit 5).
    uint8_t descriptor = 0;

    bool colorMapped() const { return imageType == 1 || imageType == 9; }
    bool runLength() const { return imageType >= 9; }
    bool topRowFirst() const { return (descriptor & 0x20) != 0; }
    bool rightToLeft() const { return (descriptor & 0x10) != 0; }
    int32_t alphaBits() const { return descriptor & 0x0F; }
    // The bits that say what a pixel's color may be: a color-mapped picture's index (8 bits, 256
    // colors), otherwise the pixel's own; a 15-bit pixel takes 16.
    int32_t colorBits() const { return bits == 15 ? 16 : bits; }
};

inline constexpr size_t kTgaHeaderBytes = 18;

// The header at the start of `bytes` (a file's first 18 bytes, or more), where it reads as a TGA
// of the kinds above: a color map only for color-mapped pictures (whose indexes take 8 or 16 bits
// and whose entries 8, 15, 16, 24 or 32) or skipped, pixels of 8, 15, 16, 24 or 32 bits, at least
// one in each direction, and a color map type of 0 or 1. Nothing for any other bytes.
std::optional<TgaHeader> ReadTgaHeader(std::span<const uint8_t> bytes);

// The same for the file at `path`, from its first bytes; nothing for a file that cannot be read.
std::optional<TgaHeader> ReadTgaHeader(const std::string& path);

// The bytes of a TGA held whole in memory (the clipboard's) from its start through its last
// pixel, whose header `ReadTgaHeader` gave; nothing where they lack any of the pixels, or the map,
// the header declares.
std::optional<std::span<const uint8_t>> TgaThroughLastPixel(std::span<const uint8_t> file, const TgaHeader& header);

// The same for the file at `path`, read once through the bounded reader and no further than its
// last pixel; nothing where it lacks any of them or cannot be read. The caller holds the size to
// the import's bound first (PictureFitsImport): the file is read up to its last pixel.
std::optional<std::vector<uint8_t>> ReadTgaFile(const std::string& path, const TgaHeader& header);

// Whether the decoded pixels carry alpha: where the header gives them alpha bits, and wherever
// their colors take 32 bits (the pixels' own, or a color-mapped picture's entries), whatever the
// header says. Other readers (ImageMagick, Pillow, netpbm) take a 32-bit color's fourth byte as
// alpha, and netpbm's pamtotga writes transparent pictures so with no alpha bits in the header.
// A picture whose fourth bytes are all 0 then has nothing that shows, and keeps its colors
// (IndexedImage.h). Otherwise every pixel is opaque, whatever its bytes hold: a 16-bit pixel's top
// bit is alpha only where the header gives it alpha bits.
inline bool TgaHasAlpha(const TgaHeader& header)
{
    return header.alphaBits() > 0 || (header.colorMapped() ? header.mapEntryBits : header.bits) == 32;
}

// Decodes the pixels of `throughLastPixel` (as TgaThroughLastPixel or ReadTgaFile gave them for
// `header`) into `width` × `height` 32-bit words 0xAARRGGBB, each row `stride` words after the
// one above it, from `argb`, top left first, as the header means them. Alpha only where
// TgaHasAlpha says (255 elsewhere): a 32-bit pixel's fourth byte, a 32-bit map entry's fourth
// byte, and where the header gives them alpha bits a 16-bit gray pixel's second byte and a 16-bit
// true color pixel's top bit (opaque where set); other pixels are opaque. A color map's index with
// no entry in the file reads as a defined color: that of zero bytes below the map's first index
// (black), and beyond its last the color of index 0.
// Every pixel is written. False, with nothing written, where the bytes lack any pixel.
bool DecodeTga(std::span<const uint8_t> throughLastPixel, const TgaHeader& header, uint32_t* argb, size_t stride);

} // namespace gmh::imports
