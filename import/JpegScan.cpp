#include "import/JpegScan.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace gmh::imports {

namespace {

// A frame's component: the id its scans name it by, and the blocks it holds (rows and columns of
// blocks over its part of the picture).
struct Component {
    uint8_t id = 0;
    qint64 blocks = 0;
};

// The components of a frame header; nothing for a frame without a height or components.
std::optional<std::vector<Component>> FrameComponents(const QByteArray& frame)
{
    if (frame.size() < 6)
        return std::nullopt;
    const qint64 height = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
    const qint64 width = uint8_t(frame[3]) << 8 | uint8_t(frame[4]);
    const int count = uint8_t(frame[5]);
    if (height == 0 || width == 0 || count == 0 || frame.size() < 6 + 3 * count)
        return std::nullopt;
    int hMax = 1, vMax = 1;
    for (int c = 0; c < count; ++c) {
        hMax = std::max(hMax, uint8_t(frame[7 + 3 * c]) >> 4);
        vMax = std::max(vMax, uint8_t(frame[7 + 3 * c]) & 0xF);
    }
    std::vector<Component> components;
    for (int c = 0; c < count; ++c) {
        const int h = std::max(1, uint8_t(frame[7 + 3 * c]) >> 4), v = std::max(1, uint8_t(frame[7 + 3 * c]) & 0xF);
        const qint64 columns = (width * h + hMax - 1) / hMax, rows = (height * v + vMax - 1) / vMax;
        components.push_back({uint8_t(frame[6 + 3 * c]), (columns + 7) / 8 * ((rows + 7) / 8)});
    }
    return components;
}

// The blocks of the components a scan header names (components it names twice, or that the frame
// lacks, count once and not at all); nothing for a header too short for its components.
std::optional<qint64> ScanBlocks(const QByteArray& scan, const std::vector<Component>& components)
{
    if (scan.isEmpty() || scan.size() < 1 + 2 * uint8_t(scan[0]))
        return std::nullopt;
    const QByteArray named = scan.mid(1, 2 * uint8_t(scan[0]));
    qint64 blocks = 0;
    for (const Component& c : components)
        for (int i = 0; i < named.size(); i += 2)
            if (uint8_t(named[i]) == c.id) {
                blocks += c.blocks;
                break;
            }
    return blocks;
}

// Where the first scan's data starts, and the least bits it and the rest of the file hold for
// the blocks the frame declares.
struct FirstScan {
    qint64 dataAt = 0;
    qint64 leastBits = 0;
    bool acBeforeDc = false;  // a progressive frame's first scan codes AC values
};

// Walks the segments from the start of the image to the first scan's data. Nothing for a frame of
// another kind, or where the walk cannot reach a scan.
std::optional<FirstScan> FindFirstScan(QIODevice& bytes)
{
    std::optional<std::vector<Component>> components;
    bool progressive = false;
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
        if (type == 0xC0 || type == 0xC1 || type == 0xC2) {
            components = FrameComponents(bytes.read(length - 2));
            progressive = type == 0xC2;
        } else if (type >= 0xC3 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
            return std::nullopt;  // lossless, hierarchical or arithmetic-coded
        }
        at += 2 + length;
        if (type != 0xDA)
            continue;
        if (!components)
            return std::nullopt;
        if (!progressive) {  // every block of every component, a DC code and an AC code each
            qint64 blocks = 0;
            for (const Component& c : *components)
                blocks += c.blocks;
            return FirstScan{at, 2 * blocks, false};
        }
        const QByteArray scan = bytes.read(length - 2);
        const std::optional<qint64> blocks = ScanBlocks(scan, *components);
        if (!blocks)
            return std::nullopt;
        // The spectral selection's start follows the components: 0 where the scan codes DC values.
        const bool dc = scan.size() > 1 + 2 * uint8_t(scan[0]) && scan[1 + 2 * uint8_t(scan[0])] == 0;
        return FirstScan{at, *blocks, !dc};
    }
    return std::nullopt;
}

} // namespace

bool JpegBlocksBeyond(QIODevice& bytes)
{
    const std::optional<FirstScan> scan = FindFirstScan(bytes);
    return scan && (scan->acBeforeDc || (bytes.size() - scan->dataAt) * 8 < scan->leastBits);
}

} // namespace gmh::imports
