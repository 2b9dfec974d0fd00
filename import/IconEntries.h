#pragma once
// The entries of icon files (ICO, cursor, ICNS), walked as Qt's readers walk them, before they
// see the bytes.
//
// An icon holds one image in several sizes and depths of color, each an entry; Qt's readers index
// the entries and decode the one they are asked for, the first unless told otherwise. Here every
// entry Qt's reader indexes is held to the bytes where that reader finds it, and described as the
// reader will decode it, so that the richest can be asked for by its index (RichestEntry), as
// desktop viewers and Pillow show an icon. The PNGs inside an icon are checked wherever their
// signatures are, whatever walk finds them (AnyPngRunsBeyond in PngChunks.h).
//
// Qt's ICO reader reads the entry its directory's record describes: a PNG where the entry's data
// starts with PNG's signature, else a bitmap from its 40-byte header, its palette, its rows and
// the mask's rows, each of which it reads whole or fails. Its palette may hold at most 256 colors,
// but Qt takes a color count of 2^31 or more as negative, makes a 32-bit picture and fills a
// quarter of each row of it, the rest memory never written: such an entry is never read.
//
// Qt's ICNS reader indexes each entry once: by the table of contents where the file has one, each
// entry's data where the lengths before it put it, every length believed (one shorter than the
// 8-byte header it counts moves the next entry back into this one, and leaves this one a length
// of nearly 4 GB), then block by block after the table, and inside the blocks that hold variants
// of the icon. The walk here is the same, and every entry it meets must lie within the bytes by
// the length Qt's reader gives it. An entry is a PNG or a JPEG 2000 stream where its data starts
// with their signatures, else pixels of its own, whose depth Qt's reader takes from the entry's
// type and whose size from its length (1-bit pixels of 2 KB make a 128 × 128 picture).
#include <QIODevice>
#include <cstdint>
#include <optional>
#include <vector>

namespace gmh::imports {

// An entry of an icon as Qt's reader takes it: its data, and the picture it decodes from it.
struct IconEntry {
    qint64 at = 0;
    qint64 length = 0;
    int64_t width = 0;  // 0 where Qt's reader gives no picture of this entry
    int64_t height = 0;
    int32_t bits = 0;   // a pixel's, as the entry stores it (a 16-color bitmap's: 4)
};

// Every entry of an ICO's or a cursor's directory, in its order, which is the reader's. Nothing
// where the directory, or an entry's header, or a bitmap's palette or rows run beyond the end of
// the bytes. `bytes` must be open and allow seeking; its place is left wherever the walk ends.
std::optional<std::vector<IconEntry>> IcoEntries(QIODevice& bytes);

// The pictures Qt's reader indexes among an ICNS's entries, in its order. Nothing where that
// reader fails to index the file, or where any entry it meets runs beyond the end of the bytes.
// `bytes` as above.
std::optional<std::vector<IconEntry>> IcnsEntries(QIODevice& bytes);

// The index of the largest picture among `entries`, and among those of one size the one of most
// bits a pixel: the first of equals. Nothing where Qt's reader decodes none of them.
std::optional<size_t> RichestEntry(const std::vector<IconEntry>& entries);

} // namespace gmh::imports
