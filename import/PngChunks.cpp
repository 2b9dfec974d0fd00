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

// Walks the chunks from `at`, the first after the signature.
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
        if (length > kLongestChunk || qint64{length} + kHeaderBytes + kCheckBytes > size - at)
            return true;
        if (header.mid(4) == "IEND")
            return false;
        at += qint64{length} + kHeaderBytes + kCheckBytes;
    }
    return false;
}

// The pixels an MNG's header declares, its width times its height; nothing without the header.
std::optional<qint64> MngPixels(QIODevice& bytes)
{
    if (!bytes.seek(kSignatureBytes))
        return std::nullopt;
    const QByteArray header = bytes.read(kHeaderBytes + 8);
    if (header.size() != kHeaderBytes + 8 || BigEndian(header) != 28 || header.mid(4, 4) != "MHDR")
        return std::nullopt;
    return qint64{BigEndian(header, 8)} * BigEndian(header, 12);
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
    const std::optional<qint64> pixels = MngPixels(bytes);
    return !pixels || *pixels > bytes.size() * kMngMostPixelsPerByte;
}

} // namespace gmh::imports
