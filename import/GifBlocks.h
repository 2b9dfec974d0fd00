#pragma once
// The blocks of a GIF up to its first picture's data, walked before Qt's reader sees them.
//
// Qt's GIF reader makes its picture at the size the header declares, before it has read a byte
// of the pixels, and hands over whatever the data then fills, the rest left as the background: 35
// bytes that declare 8192 × 8192 open as a quarter of a gigabyte of background after seconds.
// Each block's length is held to the bytes that are there, and the picture to what its
// compressed data could fill. A GIF code is at least 3 bits and stands for at most 4096 pixels
// (a code table holds 4096 strings), so no GIF gives more than 4096 × 8 / 3 pixels a byte of its
// first picture's data: one that declares more is refused, whatever it holds after. That also
// refuses a first picture that covers a sliver of a far larger screen, which Qt's reader would
// fill out with the background; no such file comes from a program that paints pictures.
#include <QIODevice>
#include <QSize>

namespace gmh::imports {

// The most pixels a byte of a GIF's compressed data can give (see above).
inline constexpr qint64 kGifMostPixelsPerByte = 4096 * 8 / 3;

// Whether the GIF in `bytes` (open, allowing seeking; its place is left wherever the walk ends), read by Qt as a
// picture of `declared` pixels, has a color table or a data block that runs beyond the end of
// the bytes before its first picture's data is whole, or whose first picture's data is too short
// to fill `declared` pixels (kGifMostPixelsPerByte). A file that stops between blocks is left to
// the reader, held to the same bound over the data it holds.
bool GifDeclaresMoreThanItHolds(QIODevice& bytes, QSize declared);

} // namespace gmh::imports
