/*
 * Computes a picture's byte count with overflow held at the maximum, then either lets QImage
 * allocate it or, from kHugePageBytes up, wraps memory from AcquireLargeMemory that Release gives
 * back.
 */
#include "platform/qt/LargeImage.h"

#include <limits>
#include <new>

#include "platform/LargeBuffer.h"

namespace gmh::qt {

namespace {

qsizetype BytesPerLine(int width, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
    // bytes.
    return (qsizetype(width) * depth + 31) / 32 * 4;
}

void Release(void* memory) { ReleaseLargeMemory(memory); }

} // namespace

qsizetype LargeImageBytes(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid || QImage::toPixelFormat(format).bitsPerPixel() == 0)
        return 0;
    const qsizetype line = BytesPerLine(size.width(), format);
    // Dividing first detects an overflow without causing one; the height is above zero here.
    if (line > std::numeric_limits<qsizetype>::max() / size.height())
        return std::numeric_limits<qsizetype>::max();
    return line * size.height();
}

QImage MakeLargeImage(QSize size, QImage::Format format)
{
    const qsizetype bytes = LargeImageBytes(size, format);
    if (bytes <= 0 || bytes == std::numeric_limits<qsizetype>::max())
        return {};
    if (size_t(bytes) < kHugePageBytes)
        return QImage(size, format);
    void* memory = nullptr;
    try {
        memory = AcquireLargeMemory(size_t(bytes));
    } catch (const std::bad_alloc&) {
        return {};
    }
    QImage image(static_cast<uchar*>(memory), size.width(), size.height(), BytesPerLine(size.width(), format), format,
                 &Release, memory);
    // A null picture has not taken the memory over and will not call Release itself.
    if (image.isNull())
        Release(memory);
    return image;
}

} // namespace gmh::qt
