#pragma once
// Where pictures come from: a file's first picture (an icon's richest, DeclaredPixels.h), and the
// clipboard's picture. Both read into a temporary and hand it over only when it was read whole, so
// a bad source never replaces the picture the caller holds.
#include <cstdint>
#include <span>
#include <string>

#include "import/IndexedImage.h"
#include "import/PictureBound.h"

namespace gmh::imports {

// What a source says of its picture before any reduction.
struct PictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;  // 1, 4, 8, 16, 24 or 32 (a 24-bit photograph reads 24)
};

// The colors a picture's bits allow: 2, 4, 16 and 256 for 1, 2, 4 and 8 bits, 65536 above 8.
// Any other count leaves `current` as it was.
float ColorsPossibleFromBits(int32_t bits, float current);

// Width, height and bits per pixel of the file's first picture, as OpenPictureFile reads it: the
// same checks and limits before decoding, and the same decoding, so that the two refuse the same
// files and give the same size. The bits are those of the file's pixels where its header says fewer
// than Qt's picture holds (DeclaredPixels.h), a TGA's from its header (TgaFile.h: a color-mapped
// one's index bits). False (info untouched, nothing shown) for any file OpenPictureFile refuses.
bool ReadPictureInfo(const std::string& path, PictureInfo& info);

// The file's first picture, reduced to at most 256 colors (toward `threads` as FromImage does); a
// TGA's pixels as its header means them (TgaFile.h): from whichever corner they are stored, 16-bit
// ones in their full colors, and opaque, their colors as they are, where the header gives them no
// alpha bits and their colors take fewer than 32 bits (TgaHasAlpha). A file that cannot be read
// whole (an unknown or damaged format, a truncated file, a file that declares more pixels than its
// bytes hold (DeclaredPixels.h, TgaFile.h), a picture decoded beyond the allocation limit
// (PictureBound.h; twice that for a PNG's or a TIFF's 16-bit channels, so that any such picture of
// a size the import takes opens)) shows
// "Open error; type of requested file may not be a supported file type" (title "Import") and
// leaves `picture` as it was. A picture whose declared size the import cannot take
// (PictureFitsImport) is refused before it is decoded with "The picture is too large to import:
// 4112 x 63760 pixels" (its own size; title "Import"). Pixels a file leaves unset (run-length rows
// whose data ends early, at the end of a record or inside one) are the palette's first entry. A
// GIF opens as its screen, whatever part of it the first picture covers; the rest is white
// (GifBlocks.h).
bool OpenPictureFile(const std::string& path, IndexedImage& picture, std::span<const uint32_t> threads = {});
// The same, with the picture's information as ReadPictureInfo gives it, from the one reading.
bool OpenPictureFile(const std::string& path, IndexedImage& picture, PictureInfo& info,
                     std::span<const uint32_t> threads = {});

// The clipboard's picture, reduced (toward `threads`), with what it was before the reduction.
// Another program's picture is decoded from the bytes it offers under an image type, as a file's
// is (a TGA's by the same reader, and refused as it is), its pixels as defined, held to the same
// check of what its bytes declare (DeclaredPixels.h). Without a picture on the clipboard, or with
// one that cannot be read whole, "There is no image on the clipboard to paste" (title "Import"),
// and for one the import cannot take the size refusal of OpenPictureFile; either way `picture` and
// `info` stay as they were.
bool PasteClipboardPicture(IndexedImage& picture, PictureInfo& info, std::span<const uint32_t> threads = {});

} // namespace gmh::imports
