#include "import/GifBlocks.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "import/GifCodes.h"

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
// stops at the end of the bytes between blocks counts what it holds. `codes`, where given, takes
// the data bytes as they come.
std::optional<qint64> DataBlocks(GifCursor& gif, GifCodePixels* codes = nullptr)
{
    qint64 data = 0;
    while (!gif.atEnd()) {
        const std::optional<QByteArray> length = gif.take(1);
        const qint64 count = uint8_t(length->at(0));
        if (count == 0)
            return data;
        const std::optional<QByteArray> block = gif.take(count);
        if (!block)
            return std::nullopt;
        if (codes)
            for (const char byte : *block)
                codes->add(uint8_t(byte));
        data += count;
    }
    return data;
}

// The first picture of a GIF as Qt's reader takes it: the screen it is drawn on, where it goes on
// that screen, the bytes of its compressed data and, where asked for, the pixels they give.
// `found` is false where no picture comes first (the file stops, or its trailer or a byte that
// starts no block comes first): the reader has none to read.
struct FirstPicture {
    qint64 screenWidth = 0, screenHeight = 0;
    qint64 left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    qint64 data = 0;
    qint64 pixels = 0;
    bool found = false;
};

uint32_t Le16(const QByteArray& bytes, int at) { return uint8_t(bytes[at]) | uint32_t(uint8_t(bytes[at + 1])) << 8; }

// The first picture, after the header and the blocks before it; nothing where any of them runs
// beyond the end of the bytes. The pixels its data gives are counted where `countPixels` asks.
std::optional<FirstPicture> FindFirstPicture(GifCursor& gif, bool countPixels = false)
{
    const std::optional<QByteArray> header = gif.take(13);  // signature, screen size, flags
    if (!header || !gif.take(ColorTableBytes(uint8_t(header->at(10)))))
        return std::nullopt;
    FirstPicture first;
    first.screenWidth = Le16(*header, 6);
    first.screenHeight = Le16(*header, 8);
    while (!gif.atEnd()) {
        const uint8_t introducer = uint8_t(gif.take(1)->at(0));
        if (introducer == 0x21) {  // an extension: its label, then its data blocks
            if (!gif.take(1) || !DataBlocks(gif))
                return std::nullopt;
        } else if (introducer == 0x2C) {  // a picture: where it goes, its size, flags; the code size
            const std::optional<QByteArray> descriptor = gif.take(9);
            if (!descriptor || !gif.take(ColorTableBytes(uint8_t(descriptor->at(8)))))
                return std::nullopt;
            const std::optional<QByteArray> codeBits = gif.take(1);
            if (!codeBits)
                return std::nullopt;
            GifCodePixels codes(uint8_t(codeBits->at(0)));
            const std::optional<qint64> data = DataBlocks(gif, countPixels ? &codes : nullptr);
            if (!data)
                return std::nullopt;
            first.left = Le16(*descriptor, 0);
            first.top = Le16(*descriptor, 2);
            first.width = Le16(*descriptor, 4);
            first.height = Le16(*descriptor, 6);
            first.interlaced = (uint8_t(descriptor->at(8)) & 0x40) != 0;
            first.data = *data;
            first.pixels = codes.pixels();
            first.found = true;
            return first;
        } else {
            return first;
        }
    }
    return first;
}

// The picture Qt's reader makes: the screen, a side the screen gives as 0 reaching to the first
// picture's far edge.
QSize Screen(const FirstPicture& first)
{
    return QSize(int(first.screenWidth ? first.screenWidth : first.left + first.width),
                 int(first.screenHeight ? first.screenHeight : first.top + first.height));
}

} // namespace

bool GifDeclaresMoreThanItHolds(QIODevice& bytes)
{
    GifCursor gif(bytes, 0);
    const std::optional<FirstPicture> first = FindFirstPicture(gif);
    if (!first)
        return true;
    if (!first->found)
        return false;
    return first->width * first->height > first->data * kGifMostPixelsPerByte;
}

std::optional<QSize> GifPictureSize(QIODevice& bytes)
{
    GifCursor gif(bytes, 0);
    const std::optional<FirstPicture> first = FindFirstPicture(gif);
    if (!first || !first->found)
        return std::nullopt;
    return Screen(*first);
}

std::optional<GifDrawn> GifFirstPictureDrawn(QIODevice& bytes)
{
    GifCursor gif(bytes, 0);
    const std::optional<FirstPicture> first = FindFirstPicture(gif, true);
    if (!first || !first->found)
        return std::nullopt;
    const QSize screen = Screen(*first);
    const GifPlace place{screen.width(), screen.height(), first->left,       first->top,
                         first->width,   first->height,   first->interlaced};
    return GifDrawn{screen, int(std::min<qint64>(first->left, screen.width())), GifDrawnRows(place, first->pixels)};
}

} // namespace gmh::imports
