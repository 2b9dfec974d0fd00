#pragma once
// The blocks of a GIF up to its first picture's data, walked before Qt's reader sees them.
//
// Qt's GIF reader makes its picture at the size of the GIF's screen, before it has read a byte
// of the pixels, draws the first picture where the file places it on that screen and leaves the
// rest as the background: 35 bytes that declare 8192 × 8192 open as a quarter of a gigabyte of
// background after seconds. (The size it declares beforehand is the first picture's where the
// screen is more than ten times larger, so that size says nothing of the memory; GifPictureSize
// gives the picture's.) Each block's length is held to the bytes that are there, and the pixels
// to what the bytes could give:
// - The first picture to what its compressed data could fill. A GIF code is at least 3 bits and
//   stands for at most 4096 pixels (a code table holds 4096 strings), so no GIF gives more than
//   4096 × 8 / 3 pixels a byte of its first picture's data.
// - The screen to the first picture, with an allowance for the part of it the picture leaves to
//   the background. Writers that optimise animations crop each frame, the first too, to what it
//   draws: ImageMagick writes a 10 × 10 first picture at +100+100 of an 800 × 600 screen in 49
//   bytes, and a single pixel on any screen in 43. The allowance is 16 Mi pixels, a 4096 × 4096
//   screen, beyond a 4K or 5K desktop's: such a screen of background costs the import 100 MB and
//   a third of a second (measured), as a picture of that size does, while an 8192 × 8192 one cost
//   345 MB. A larger screen needs a first picture that covers all of it but the allowance.
#include <QIODevice>
#include <QSize>
#include <optional>

namespace gmh::imports {

// The most pixels a byte of a GIF's compressed data can give (see above).
inline constexpr qint64 kGifMostPixelsPerByte = 4096 * 8 / 3;
// The most pixels of a GIF's screen its first picture may leave uncovered (see above).
inline constexpr qint64 kGifUncoveredPixels = qint64{4096} * 4096;

// Whether the GIF in `bytes` (open, allowing seeking; its place is left wherever the walk ends)
// has a color table or a data block that runs beyond the end of the bytes before its first
// picture's data is whole, or whose first picture's data is too short to fill it
// (kGifMostPixelsPerByte), or whose screen that picture leaves more than kGifUncoveredPixels of.
// The screen is Qt's picture: a side the header gives as 0 reaches to the first picture's far
// edge. A file that stops between blocks is left to the reader, held to the same bounds over the
// data it holds, as is a file with no picture before its trailer.
bool GifDeclaresMoreThanItHolds(QIODevice& bytes);

// The size of the picture Qt's reader makes of the GIF in `bytes` (as above): its screen, a side
// the header gives as 0 reaching to the first picture's far edge. Nothing where no first picture
// is found whole before the end of the bytes.
std::optional<QSize> GifPictureSize(QIODevice& bytes);

} // namespace gmh::imports
