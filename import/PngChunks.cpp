#include "import/PngChunks.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace gmh::imports {

namespace {

constexpr qint64 kSignatureBytes = 8;
const QByteArray kSignature("\x89PNG\r\n\x1A\n", kSignatureBytes);
// A chunk's length and type before its data, its check value after it.
constexpr qint64 kHeaderBytes = 8;
constexpr qint64 kCheckBytes = 4;
constexpr uint32_t kLongestChunk = 0x7FFFFFFF;

uint32_t BigEndian(const QByteArray& bytes, int at = 0)
{
    uint32_t value = 0;
    for (int i = at; i < at + 4; ++i)
        value = value << 8 | uint8_t(bytes[i]);
    return value;
}

// Walks the chunks from `at`, the first after the signature. The end chunk's check value may be
// missing: Qt's reader (and Pillow's) read the picture whole without it. Where `walked` is given
// (a flag for each byte), a chunk that starts where an earlier walk found one ends the walk: all
// that follows it was found sound then, and many signatures inside one PNG cost one walk.
bool ChunksRunBeyond(QIODevice& bytes, qint64 at, std::vector<bool>* walked = nullptr)
{
    const qint64 size = bytes.size();
    while (size - at >= kHeaderBytes) {
        if (walked) {
            if ((*walked)[size_t(at)])
                return false;
            (*walked)[size_t(at)] = true;
        }
        if (!bytes.seek(at))
            return true;
        const QByteArray header = bytes.read(kHeaderBytes);
        if (header.size() != kHeaderBytes)
            return true;
        const uint32_t length = BigEndian(header);
        const bool end = header.mid(4) == "IEND";
        if (length > kLongestChunk || qint64{length} + kHeaderBytes + (end ? 0 : kCheckBytes) > size - at)
            return true;
        if (end)
            return false;
        at += qint64{length} + kHeaderBytes + kCheckBytes;
    }
    return false;
}

// The bits a pixel of `colorType` (a PNG's) takes in `depth` bits a channel; 0 for a color type
// PNG does not have.
int32_t PixelBits(int colorType, int depth)
{
    switch (colorType) {
    case 0: // gray
    case 3: return depth;  // palette indices
    case 2: return 3 * depth;
    case 4: return 2 * depth;  // gray and alpha
    case 6: return 4 * depth;
    default: return 0;
    }
}

// The pixels an MNG's header declares, its width times its height (each up to 2^32 - 1, so the
// product needs all 64 bits unsigned); nothing without the header.
std::optional<uint64_t> MngPixels(QIODevice& bytes)
{
    if (!bytes.seek(kSignatureBytes))
        return std::nullopt;
    const QByteArray header = bytes.read(kHeaderBytes + 8);
    if (header.size() != kHeaderBytes + 8 || BigEndian(header) != 28 || header.mid(4, 4) != "MHDR")
        return std::nullopt;
    return uint64_t{BigEndian(header, 8)} * BigEndian(header, 12);
}

} // namespace

bool PngChunksRunBeyond(QIODevice& bytes, qint64 at)
{
    return ChunksRunBeyond(bytes, at + kSignatureBytes);
}

bool AnyPngRunsBeyond(QIODevice& bytes)
{
    // The bytes are searched a block at a time, each block overlapping the next by a signature's
    // length less one, so that a signature across two blocks is found in the first.
    constexpr qint64 kBlock = qint64{1} << 16;
    const qint64 size = bytes.size();
    std::vector<bool> walked(size_t(std::max<qint64>(size, 0)));
    for (qint64 start = 0; start < size; start += kBlock) {
        if (!bytes.seek(start))
            return true;
        const QByteArray block = bytes.read(kBlock + kSignatureBytes - 1);
        for (qsizetype at = block.indexOf(kSignature); at >= 0 && at < kBlock; at = block.indexOf(kSignature, at + 1)) {
            if (ChunksRunBeyond(bytes, start + at + kSignatureBytes, &walked))
                return true;
        }
    }
    return false;
}

std::optional<PngHeader> ReadPngHeader(QIODevice& bytes, qint64 at)
{
    // The header chunk's data: width, height, bits a channel, color type, and three more bytes.
    constexpr qint64 kFieldsAt = kSignatureBytes + kHeaderBytes, kFieldBytes = 13;
    if (!bytes.seek(at))
        return std::nullopt;
    const QByteArray start = bytes.read(kFieldsAt + kFieldBytes);
    if (start.size() != kFieldsAt + kFieldBytes || !start.startsWith(kSignature) ||
        BigEndian(start, kSignatureBytes) != kFieldBytes || start.mid(kSignatureBytes + 4, 4) != "IHDR")
        return std::nullopt;
    return PngHeader{BigEndian(start, kFieldsAt), BigEndian(start, kFieldsAt + 4),
                     PixelBits(uint8_t(start[kFieldsAt + 9]), uint8_t(start[kFieldsAt + 8]))};
}

bool MngDeclaresMoreThanItHolds(QIODevice& bytes)
{
    if (PngChunksRunBeyond(bytes))
        return true;
    const std::optional<uint64_t> pixels = MngPixels(bytes);
    // The bytes the pixels need, rounded up: more than the file holds where they are more than it
    // could give.
    constexpr uint64_t perByte = kMngMostPixelsPerByte;
    return !pixels || (*pixels + perByte - 1) / perByte > uint64_t(bytes.size());
}

} // namespace gmh::imports
