#include "import/GifBlocks.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace gmh::imports {

namespace {

// The bytes of a GIF, read forward from a place, each read held to the bytes that are there.
class GifCursor {
public:
    GifCursor(QIODevice& bytes, qint64 at) : bytes_(bytes), at_(at) {}
    // The next `count` bytes; nothing when fewer are there.
    std::optional<QByteArray> take(qint64 count)
    {
        if (count > bytes_.size() - at_ || !bytes_.seek(at_))
            return std::nullopt;
        QByteArray read = bytes_.read(count);
        if (read.size() != count)
            return std::nullopt;
        at_ += count;
        return read;
    }
    bool atEnd() const { return at_ >= bytes_.size(); }

private:
    QIODevice& bytes_;
    qint64 at_;
};

// The size of the color table a GIF's flags byte announces (none without its top bit).
qint64 ColorTableBytes(uint8_t flags) { return flags & 0x80 ? 3 * (qint64{2} << (flags & 7)) : 0; }

// A chain of data blocks, each a length byte and as many bytes, to the block of length 0: the
// data bytes it holds, or nothing where a block runs beyond the end of the bytes. A chain that
// stops at the end of the bytes between blocks counts what it holds.
std::optional<qint64> DataBlocks(GifCursor& gif)
{
    qint64 data = 0;
    while (!gif.atEnd()) {
        const std::optional<QByteArray> length = gif.take(1);
        const qint64 count = uint8_t(length->at(0));
        if (count == 0)
            return data;
        if (!gif.take(count))
            return std::nullopt;
        data += count;
    }
    return data;
}

// The data bytes of the first picture, after the header and the blocks before it; nothing where
// any of them runs beyond the end of the bytes. 0 where no picture comes first (the file stops,
// or its trailer or a byte that starts no block comes first): the reader has none to read.
std::optional<qint64> FirstPictureData(GifCursor& gif)
{
    const std::optional<QByteArray> header = gif.take(13);  // signature, screen size, flags
    if (!header || !gif.take(ColorTableBytes(uint8_t(header->at(10)))))
        return std::nullopt;
    while (!gif.atEnd()) {
        const uint8_t introducer = uint8_t(gif.take(1)->at(0));
        if (introducer == 0x21) {  // an extension: its label, then its data blocks
            if (!gif.take(1) || !DataBlocks(gif))
                return std::nullopt;
        } else if (introducer == 0x2C) {  // a picture: where it goes, its size, flags; the code size
            const std::optional<QByteArray> descriptor = gif.take(9);
            if (!descriptor || !gif.take(ColorTableBytes(uint8_t(descriptor->at(8)))) || !gif.take(1))
                return std::nullopt;
            return DataBlocks(gif);
        } else {
            return 0;
        }
    }
    return 0;
}

} // namespace

bool GifDeclaresMoreThanItHolds(QIODevice& bytes, QSize declared)
{
    GifCursor gif(bytes, 0);
    const std::optional<qint64> data = FirstPictureData(gif);
    if (!data)
        return true;
    const qint64 pixels = declared.isValid() ? qint64{declared.width()} * declared.height() : 0;
    return pixels > *data * kGifMostPixelsPerByte;
}

} // namespace gmh::imports
