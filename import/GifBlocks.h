#pragma once
// The blocks of a GIF up to its first picture's data, walked before Qt's reader sees them.
//
// Qt's GIF reader makes its picture at the size of the GIF's screen, before it has read a byte
// of the pixels, draws the first picture where the file places it on that screen and leaves the
// rest to the background. (The size it declares beforehand is the first picture's where the
// screen is more than ten times larger, so that size says nothing of the memory; GifPictureSize
// gives the picture's.) The picture is that screen, as browsers, ImageMagick and Pillow show it,
// whatever part of it the first picture covers: writers that optimise animations crop each frame,
// the first too, to what it draws (ImageMagick writes a 10 × 10 first picture at +100+100 of an
// 800 × 600 screen in 49 bytes), and a screen's size costs four bytes in any GIF, so no count of
// bytes bounds it; the import's bound (PictureBound.h) does, as for every picture. The first
// picture's own pixels are held to what its bytes can give: a GIF code is at least 3 bits and
// stands for at most 4096 pixels (a code table holds 4096 strings), so no GIF gives more than
// 4096 × 8 / 3 pixels a byte of its first picture's data. Each block's length is held to the
// bytes that are there.
//
// The part of the screen the first picture's data does not draw is transparent, laid on white
// like any transparent pixel the import takes, as ImageMagick reads it and browsers show it on a
// white page: Qt's reader would give it the background color where that can be read, but looks
// it up in the picture's own color table, before reading it, where the picture brings one
// (GifCodes.h). GifFirstPictureDrawn says which pixels are the picture's.
#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

namespace gmh::imports {

// The most pixels a byte of a GIF's compressed data can give (see above).
inline constexpr qint64 kGifMostPixelsPerByte = 4096 * 8 / 3;

// Whether the GIF in `bytes` (open, allowing seeking; its place is left wherever the walk ends)
// has a color table or a data block that runs beyond the end of the bytes before its first
// picture's data is whole, or whose first picture's data is too short to fill it
// (kGifMostPixelsPerByte). A file that stops between blocks is left to the reader, held to the
// same bound over the data it holds, as is a file with no picture before its trailer.
bool GifDeclaresMoreThanItHolds(QIODevice& bytes);

// The size of the picture Qt's reader makes of the GIF in `bytes` (as above): its screen, a side
// the header gives as 0 reaching to the first picture's far edge. Nothing where no first picture
// is found whole before the end of the bytes.
std::optional<QSize> GifPictureSize(QIODevice& bytes);

// Of the screen Qt's reader makes of a GIF, the pixels its first picture's data draws: in each
// row (`rows`, one a row of the screen), so many from column `left` on.
struct GifDrawn {
    QSize screen;
    int left = 0;
    std::vector<int64_t> rows;
};

// The pixels of its screen that the first picture of the GIF in `bytes` (as above) draws as Qt's
// reader draws them (GifCodes.h): its pixels within its own rectangle on the screen that its data
// gives, counted as the reader decodes them. Nothing where no first picture is found whole.
std::optional<GifDrawn> GifFirstPictureDrawn(QIODevice& bytes);

} // namespace gmh::imports
