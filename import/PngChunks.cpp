#include "import/PngChunks.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace gmh::imports {

namespace {

constexpr qint64 kSignatureBytes = 8;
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
// missing: Qt's reader (and Pillow's) read the picture whole without it.
bool ChunksRunBeyond(QIODevice& bytes, qint64 at)
{
    const qint64 size = bytes.size();
    while (size - at >= kHeaderBytes) {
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
