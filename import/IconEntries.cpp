#include "import/IconEntries.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace gmh::imports {

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);

// Up to `count` bytes from `at`; fewer where the bytes end sooner.
QByteArray ReadAt(QIODevice& bytes, qint64 at, qint64 count)
{
    if (at < 0 || at > bytes.size() || !bytes.seek(at))
        return {};
    return bytes.read(std::min(count, bytes.size() - at));
}

uint32_t Le(const QByteArray& b, int at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | uint8_t(b[at + i]);
    return value;
}

uint32_t Be32(const QByteArray& b, int at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | uint8_t(b[at + i]);
    return value;
}

// The bytes of a row of `width` pixels in a picture of Qt's: 1, 8 or 32 bits a pixel, each row
// a whole number of 32-bit words.
qint64 QtRowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

// The bytes Qt's ICO reader reads for a bitmap entry, from its 40-byte header on, as it reads
// them; nothing for an entry it refuses before reading pixels (a depth it does not read, a
// palette of more than 256 colors, a picture larger than 256 pixels, 16-bit pixels).
// `entry` is the entry's 16 bytes in the directory, `header` the bitmap's header.
std::optional<qint64> BitmapBytes(const QByteArray& entry, const QByteArray& header)
{
    const uint32_t headerBits = Le(header, 14, 2);
    const int bits = int(headerBits ? headerBits : Le(entry, 6, 2));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    const bool trueColor = bits >= 24;
    const uint32_t colorsUsed = Le(header, 32, 4);
    const int64_t colors = trueColor ? 0 : colorsUsed ? int64_t{colorsUsed} : int64_t{1} << bits;
    if (colors > 256)
        return std::nullopt;
    // A width or height of 0 in the directory stands for the header's (half its height: the mask's
    // rows follow the picture's).
    const int64_t width = uint8_t(entry[0]) ? uint8_t(entry[0]) : int32_t(Le(header, 4, 4));
    const int64_t height = uint8_t(entry[1]) ? uint8_t(entry[1]) : int32_t(Le(header, 8, 4) / 2);
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        return std::nullopt;
    // 1- and 8-bit rows are read a row of Qt's picture at a time: 1-bit only for two colors.
    const int qtBits = bits == 24 ? 32 : bits == 1 && colors == 2 ? 1 : colors > 0 ? 8 : 32;
    const qint64 row = bits == 1 || bits == 8 ? QtRowBytes(width, qtBits)
                       : bits == 4            ? (width + 7) / 8 * 4
                                              : QtRowBytes(width, bits);
    const qint64 maskRow = trueColor ? 0 : QtRowBytes(width, 1);
    return 40 + 4 * colors + height * (row + maskRow);
}

// The bytes of an ICNS entry whose data lies at `at`, `length` of them: a PNG is handed on.
void AddIfPng(QIODevice& bytes, qint64 at, qint64 length, std::vector<EmbeddedPicture>& pictures)
{
    if (ReadAt(bytes, at, kPngSignature.size()) == kPngSignature)
        pictures.push_back({at, length});
}

constexpr qint64 kIcnsHeaderBytes = 8;

// Whether `type` names a block that holds the entries of one variant of the icon.
bool VariantBlock(const QByteArray& type)
{
    return type == "tile" || type == "over" || type == "open" || type == "drop" || type == "odrp";
}

} // namespace

std::optional<std::vector<EmbeddedPicture>> IcoPictures(QIODevice& bytes)
{
    const QByteArray directory = ReadAt(bytes, 0, 6 + 16);
    if (directory.size() < 6 + 16 || Le(directory, 4, 2) == 0)
        return std::nullopt;
    const QByteArray entry = directory.mid(6);
    const qint64 at = Le(entry, 12, 4);
    const qint64 rest = bytes.size() - at;
    const QByteArray header = ReadAt(bytes, at, 40);
    if (header.startsWith(kPngSignature))
        return std::vector<EmbeddedPicture>{{at, std::min<qint64>(Le(entry, 8, 4), rest)}};
    if (header.size() < 40)
        return std::nullopt;
    const std::optional<qint64> needed = BitmapBytes(entry, header);
    if (!needed || *needed > rest)
        return std::nullopt;
    return std::vector<EmbeddedPicture>{};
}

std::optional<std::vector<EmbeddedPicture>> IcnsPictures(QIODevice& bytes)
{
    const qint64 size = bytes.size();
    std::vector<EmbeddedPicture> pictures;
    for (qint64 at = kIcnsHeaderBytes; at < size;) {
        const QByteArray block = ReadAt(bytes, at, kIcnsHeaderBytes);
        const qint64 length = block.size() == kIcnsHeaderBytes ? Be32(block, 4) : 0;
        if (length < kIcnsHeaderBytes || length > size - at || Be32(block, 0) == 0)
            return std::nullopt;
        const QByteArray type = block.left(4);
        const qint64 data = at + kIcnsHeaderBytes, end = at + length;
        if (type == "TOC ") {
            // The table lists the blocks that follow it, each by its type and length: Qt reads
            // each entry's data from where the lengths before it put it.
            const QByteArray table = ReadAt(bytes, data, length - kIcnsHeaderBytes);
            qint64 entryData = end + kIcnsHeaderBytes;
            for (int i = 0; i + kIcnsHeaderBytes <= table.size(); i += kIcnsHeaderBytes) {
                const qint64 entryLength = Be32(table, i + 4);
                if (Be32(table, i) == 0 || entryLength < kIcnsHeaderBytes)
                    break;  // Qt distrusts the table and walks the blocks instead
                if (entryLength - kIcnsHeaderBytes > size - entryData)
                    return std::nullopt;
                AddIfPng(bytes, entryData, entryLength - kIcnsHeaderBytes, pictures);
                entryData += entryLength;
            }
        } else if (VariantBlock(type)) {
            // Qt stops at the first entry that does not fit the block.
            for (qint64 inner = data; end - inner >= kIcnsHeaderBytes;) {
                const QByteArray entry = ReadAt(bytes, inner, kIcnsHeaderBytes);
                const qint64 entryLength = Be32(entry, 4);
                if (Be32(entry, 0) == 0 || entryLength < kIcnsHeaderBytes || entryLength > end - inner)
                    break;
                AddIfPng(bytes, inner + kIcnsHeaderBytes, entryLength - kIcnsHeaderBytes, pictures);
                inner += entryLength;
            }
        } else if (type != "icnV" && type != "clut") {
            AddIfPng(bytes, data, length - kIcnsHeaderBytes, pictures);
        }
        at = end;
    }
    return pictures;
}

} // namespace gmh::imports
