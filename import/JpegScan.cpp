#include "import/JpegScan.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace gmh::imports {

namespace {

// The blocks a frame header's components hold, each component's own count (rows and columns of
// blocks over its part of the picture); nothing for a frame without a height or components.
std::optional<qint64> FrameBlocks(const QByteArray& frame)
{
    if (frame.size() < 6)
        return std::nullopt;
    const qint64 height = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
    const qint64 width = uint8_t(frame[3]) << 8 | uint8_t(frame[4]);
    const int components = uint8_t(frame[5]);
    if (height == 0 || width == 0 || components == 0 || frame.size() < 6 + 3 * components)
        return std::nullopt;
    int hMax = 1, vMax = 1;
    for (int c = 0; c < components; ++c) {
        hMax = std::max(hMax, uint8_t(frame[7 + 3 * c]) >> 4);
        vMax = std::max(vMax, uint8_t(frame[7 + 3 * c]) & 0xF);
    }
    qint64 blocks = 0;
    for (int c = 0; c < components; ++c) {
        const int h = std::max(1, uint8_t(frame[7 + 3 * c]) >> 4), v = std::max(1, uint8_t(frame[7 + 3 * c]) & 0xF);
        const qint64 columns = (width * h + hMax - 1) / hMax, rows = (height * v + vMax - 1) / vMax;
        blocks += (columns + 7) / 8 * ((rows + 7) / 8);
    }
    return blocks;
}

// Walks the segments from the start of the image to the first scan's data: the blocks of a
// sequential Huffman frame and where that data starts; nothing for any other frame, or where
// the walk cannot reach a scan.
struct FirstScan {
    qint64 blocks = 0;
    qint64 dataAt = 0;
};

std::optional<FirstScan> FindFirstScan(QIODevice& bytes)
{
    std::optional<qint64> blocks;
    qint64 at = 2;  // after the start-of-image marker
    while (at < bytes.size() && bytes.seek(at)) {
        const QByteArray marker = bytes.read(4);
        if (marker.size() < 4 || uint8_t(marker[0]) != 0xFF)
            return std::nullopt;
        const uint8_t type = uint8_t(marker[1]);
        if (type == 0xFF) {  // a fill byte before a marker
            ++at;
            continue;
        }
        const qint64 length = uint8_t(marker[2]) << 8 | uint8_t(marker[3]);
        if (length < 2)
            return std::nullopt;
        if (type == 0xC0 || type == 0xC1)
            blocks = FrameBlocks(bytes.read(length - 2));
        else if (type >= 0xC2 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC)
            return std::nullopt;  // progressive, lossless or arithmetic-coded
        at += 2 + length;
        if (type == 0xDA)
            return blocks ? std::optional<FirstScan>(FirstScan{*blocks, at}) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool JpegBlocksBeyond(QIODevice& bytes)
{
    const std::optional<FirstScan> scan = FindFirstScan(bytes);
    return scan && (bytes.size() - scan->dataAt) * 8 < scan->blocks * 2;
}

} // namespace gmh::imports
