#pragma once
// Pictures of megabytes over memory of huge pages (platform/LargeBuffer.h). A photograph of 24
// megapixels is 96 MB of 32-bit pixels; made by Qt, every 4 KB page of it costs a fault when it
// is first written, and in a fresh picture those faults took as long as decoding the photograph.
// Pictures under 2 MB are Qt's own: they gain nothing.
//
// The picture owns its memory and frees it with its last copy. Its pixels start undefined, as
// those of QImage(size, format) do: the caller writes every one.
#include <QImage>
#include <QSize>

namespace gmh::qt {

// A picture of `size` and `format`, with the bytes per line Qt itself gives it; null when the
// size is empty or the memory cannot be had.
QImage MakeLargeImage(QSize size, QImage::Format format);

// The bytes of pixels such a picture holds (Qt's own rows, 32-bit aligned); 0 for an empty size or
// an unusable format, and no more than the largest qsizetype.
qsizetype LargeImageBytes(QSize size, QImage::Format format);

} // namespace gmh::qt
