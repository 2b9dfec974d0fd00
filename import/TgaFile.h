#pragma once
// TGA files read by their own header, decoded by stb_image (StbTga.h): color-mapped, true color
// and grayscale pictures (image types 1, 2 and 3), uncompressed or in run-length packets (9, 10
// and 11), at 8, 15, 16, 24 and 32 bits, top or bottom row first, with or without the footer of
// the format's second version. Qt's own reader takes only the uncompressed true color ones that
// end in that footer, which few writers add. Qt-free.
//
// The format has no mark of its own: a file is taken as a TGA when its header's fields agree
// with each other as a TGA's do (as stb_image tests them), so the caller asks the readers of marked
// formats first. Before anything is decoded, the file must hold every pixel its header declares
// (before the footer, where it has one), as the other formats' readers are held to
// (DeclaredPixels.h): stb_image reads a missing byte of run-length data as 0 and leaves missing
// uncompressed rows as the memory under them was.
#include <cstdint>
#include <optional>
#include <string>

#include "import/StbTga.h"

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
    uint8_t bits = 0;        // per pixel: a color-mapped picture's index, or its color
    uint8_t descriptor = 0;  // alpha bits per pixel (low four bits), top row first (bit 5)

    bool colorMapped() const { return imageType == 1 || imageType == 9; }
    bool runLength() const { return imageType >= 9; }
    bool topRowFirst() const { return (descriptor & 0x20) != 0; }
    int32_t alphaBits() const { return descriptor & 0x0F; }
    // The bits that say what a pixel's color may be: a color-mapped picture's index (8 bits, 256
    // colors), otherwise the pixel's own; a 15-bit pixel takes 16.
    int32_t colorBits() const { return bits == 15 ? 16 : bits; }
};

// The header of the file at `path`, where it reads as a TGA of the kinds above: a color map only
// for color-mapped pictures (whose indexes take 8 or 16 bits and whose entries 8, 15, 16, 24
// or 32) or skipped, pixels of 8, 15, 16, 24 or 32 bits, at least one in each direction. Nothing
// for any other file.
std::optional<TgaHeader> ReadTgaHeader(const std::string& path);

// A TGA's pixels, 4 bytes each (red, green, blue, alpha), top row first.
struct TgaPixels {
    int32_t width = 0, height = 0;
    bool alpha = false;  // false: every pixel's alpha byte is 255
    StbPixels rgba;
};

// The pixels of the TGA at `path`, whose header `ReadTgaHeader` gave, as the header means them:
// opaque where it gives them no alpha bits, whatever their bytes hold; a 16-bit true color pixel
// (5 bits a channel, which stb_image widens to 0 to 255) transparent where its top bit is clear
// when the header gives it an alpha bit (stb_image takes no alpha from it). A color map's index
// with no entry in the file reads as a defined color: black below the map's first index, and
// beyond its last the color of index 0 (black too where the map starts later). Nothing where the
// file lacks any of the pixels, or the map, its header declares. The caller holds the size to the
// import's bound first (PictureFitsImport): the file is read whole up to its last pixel.
std::optional<TgaPixels> DecodeTga(const std::string& path, const TgaHeader& header);

} // namespace gmh::imports
