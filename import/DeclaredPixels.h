#pragma once
// What a picture's own bytes declare of it, asked before it is decoded: whether they declare more
// than they hold (more pixels, a longer chunk), and what its pixels are where Qt's reader hands
// them over otherwise. Every question is asked of the bytes the reader is about to read, through
// its device: a file's and the clipboard's bytes get the same answer from the same check.
//
// Qt's BMP reader decodes a short file at the size its header declares, leaves the pixels it
// lacks as the memory under them happened to be (black, in a large picture) and warns of
// nothing, so a file of a hundred bytes may declare 8000 × 8000 pixels and be decoded, and then
// reduced, at that size. The bound follows the header as Qt's reader takes it, which is not
// always the header the file names, and the pixels from where Qt's reader starts to read them.
// PNG, MNG, GIF, XBM, JPEG and compressed SVG files are held to the same, each by what its own
// format says of its lengths, and so are icons (ICO, cursor, ICNS) and the PNGs inside them, which
// Qt's icon readers hand to its PNG reader unchecked. TGA files are held to it by their own reader
// (TgaFile.h).
#include <QByteArray>
#include <QImageReader>
#include <QSize>
#include <cstdint>
#include <optional>

#include "import/GifBlocks.h"

namespace gmh::imports {

// True when `reader`, about to read the bytes of its device (a file, the clipboard's bytes: open,
// allowing seeking; its place stays as it was), would take more than they hold: an uncompressed
// BMP (or a DIB, the same without its file header) whose rows run beyond the end of the bytes, or
// whose header's size field names no header Qt reads as named (Qt then takes the pixels from
// elsewhere than the file puts them); a PNG or an MNG with a chunk longer than the bytes after its
// header, an MNG or a GIF that declares more pixels than its bytes could give (PngChunks.h,
// GifBlocks.h: a GIF's first picture, not its screen); an XBM whose rows need more
// characters than its bytes hold; a compressed SVG that inflates to more text than the import
// takes (SvgzText.h); a Huffman-coded JPEG the import could take whose data is too short for the
// blocks it declares (JpegScan.h); an icon with an entry that runs beyond its bytes, or with no
// entry its reader reads as its bytes say, or with a PNG anywhere in its bytes that declares more
// than it holds by the checks above (IconEntries.h).
// True as well where the device cannot be read so (none, closed, or a stream). False for pictures
// of other kinds and for run-length rows, whose length the header does not fix: their decoded
// size is held by the import's bound (PictureFitsImport) and the reader's allocation limit.
bool DeclaresMoreThanItHolds(QImageReader& reader);

// The size of the picture `reader` will decode, as far as its bytes say before decoding (its
// device as above): the size Qt's reader declares, but for a GIF its screen's (GifBlocks.h), which
// Qt declares as its first picture's where the screen is far larger (invalid where no picture
// comes first).
QSize PictureSize(QImageReader& reader);

// Which of its pictures `reader` (its device as above) is to read: an icon's richest entry, the
// largest and among those of one size the one of most bits a pixel (IconEntries.h), where Qt's
// readers read the first; 0 for every other picture. An icon opens as Pillow and desktop viewers
// show it: Python's own idle.icns as its 128 × 128 picture in color, not its first entry, a black
// 16 × 16 silhouette of 1 bit.
int RichestImage(QImageReader& reader);

// Of the screen Qt's reader makes of a GIF, the pixels it draws from the first picture's data
// (GifBlocks.h), asked of `reader`'s device as above; nothing for pictures of other kinds, and
// where no first picture is found whole.
std::optional<GifDrawn> GifPictureDrawn(QImageReader& reader);

// The bits per pixel that a BMP's (or a DIB's) header names, where Qt's reader takes the header
// the file names: Qt hands 4-bit pixels over as 8-bit ones and 16-bit ones as 24-bit ones, so only
// the file says what its pixels allow. An icon's, those of the entry RichestImage names as that
// entry stores them: Qt hands a bitmap's over with its mask as 32-bit ones. 0 for pictures of other
// kinds and headers Qt reads otherwise.
int32_t DeclaredBits(QImageReader& reader);

// The bytes `reader` is to decode in place of its device's (which must allow seeking; its place
// stays as it was): those of a JPEG whose reader would discard bytes between its segments before
// its first scan, without them (JpegScan.h), so that the reader's first warning, the one Qt
// passes on, is of data that ends early where it does. Nothing for any other picture.
std::optional<QByteArray> BytesToDecode(QImageReader& reader);

// Where Qt's reader starts to read the pixels of a BMP (or a DIB) of run-length rows, in the bytes
// of the device `reader` reads (which must allow seeking; the reader's place in it stays as it
// was). Nothing for pictures of other kinds and for BMPs of uncompressed rows.
std::optional<int64_t> RunLengthPixelsAt(QImageReader& reader);

} // namespace gmh::imports
