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

struct Frame {
    std::vector<Component> components;
    bool progressive = false;
};

// The components of a frame header's body; nothing for a frame without a height or components,
// or whose length is not that of its components (libjpeg refuses those).
std::optional<std::vector<Component>> FrameComponents(const QByteArray& frame)
{
    if (frame.size() < 6)
        return std::nullopt;
    const qint64 height = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
    const qint64 width = uint8_t(frame[3]) << 8 | uint8_t(frame[4]);
    const int count = uint8_t(frame[5]);
    if (height == 0 || width == 0 || count == 0 || frame.size() != 6 + 3 * count)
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

// The fewest blocks the components a scan header's body names can hold: each id it names counted
// once, as the frame's component of that id with the fewest blocks (a frame may repeat an id, and
// libjpeg's versions differ in which component they take for it). Nothing where it names an id
// the frame lacks: libjpeg refuses that scan.
std::optional<qint64> ScanBlocks(const QByteArray& scan, const std::vector<Component>& components)
{
    std::vector<uint8_t> named;
    qint64 blocks = 0;
    for (int i = 0; i < uint8_t(scan[0]); ++i) {
        const uint8_t id = uint8_t(scan[1 + 2 * i]);
        if (std::find(named.begin(), named.end(), id) != named.end())
            continue;
        named.push_back(id);
        std::optional<qint64> fewest;
        for (const Component& c : components)
            if (c.id == id)
                fewest = std::min(fewest.value_or(c.blocks), c.blocks);
        if (!fewest)
            return std::nullopt;
        blocks += *fewest;
    }
    return blocks;
}

// A device's bytes from a place on, read forward a byte at a time or skipped, as libjpeg's source
// hands them to its marker reader; read in chunks, so that a long run of junk costs no call a byte.
class ByteWalk {
public:
    ByteWalk(QIODevice& bytes, qint64 at) : bytes_(bytes), chunkAt_(at) {}

    // The next byte; nothing at the end of the bytes.
    std::optional<uint8_t> next()
    {
        if (i_ == chunk_.size() && !refill())
            return std::nullopt;
        return uint8_t(chunk_[i_++]);
    }

    // The next `count` bytes (none for a count below 1); nothing where the bytes end first.
    std::optional<QByteArray> take(qint64 count)
    {
        QByteArray taken;
        for (; count > 0; --count) {
            const std::optional<uint8_t> byte = next();
            if (!byte)
                return std::nullopt;
            taken += char(*byte);
        }
        return taken;
    }

    // Past the next `count` bytes; within the chunk read, without reading it again.
    void skip(qint64 count)
    {
        if (count <= qint64(chunk_.size() - i_))
            i_ += qsizetype(count);
        else
            moveTo(at() + count);
    }
    qint64 at() const { return chunkAt_ + i_; }

private:
    static constexpr qint64 kChunk = 4096;

    void moveTo(qint64 place)
    {
        chunkAt_ = place;
        chunk_.clear();
        i_ = 0;
    }

    bool refill()
    {
        moveTo(at());
        if (chunkAt_ >= bytes_.size() || !bytes_.seek(chunkAt_))
            return false;
        chunk_ = bytes_.read(kChunk);
        return !chunk_.isEmpty();
    }

    QIODevice& bytes_;
    qint64 chunkAt_;
    QByteArray chunk_;
    qsizetype i_ = 0;
};

// A marker, and whether libjpeg discarded bytes before it.
struct Marker {
    uint8_t type = 0;
    bool afterDiscarded = false;
};

// The next marker, found as libjpeg's marker reader finds it: it discards any bytes other than
// 0xFF before a marker and a 0xFF 0x00 pair (a stuffed zero outside the data it belongs to),
// warning of them once, as corrupt data, and reading on; and it passes over runs of 0xFF fill
// bytes. Nothing where the bytes end first: libjpeg's source then hands it an end of image.
std::optional<Marker> NextMarker(ByteWalk& walk)
{
    bool discarded = false;
    for (;;) {
        std::optional<uint8_t> byte = walk.next();
        for (; byte && *byte != 0xFF; byte = walk.next())
            discarded = true;
        while (byte && *byte == 0xFF)
            byte = walk.next();
        if (!byte)
            return std::nullopt;
        if (*byte != 0)
            return Marker{*byte, discarded};
        discarded = true;
    }
}

// What libjpeg does at a marker before its first scan.
enum class Kind {
    Bare,          // reads on: a marker that carries no length (TEM, RST0 to RST7)
    Frame,         // a Huffman-coded frame header, sequential or progressive
    Scan,          // the first scan's header
    Tables,        // a segment of tables, read to its length; a length below its own 2 bytes is refused
    Skipped,       // an application segment, a comment or a DNL: skipped by its length, if above 2
    LeftToReader,  // another start of image, the end of image, a frame of another kind, a reserved
                   // marker: libjpeg refuses them, or (an arithmetic-coded frame) has no bound here
};

Kind KindOf(uint8_t marker)
{
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        return Kind::Bare;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
        return Kind::Frame;
    if (marker == 0xDA)
        return Kind::Scan;
    if (marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDD)
        return Kind::Tables;
    if (marker == 0xDC || marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF))
        return Kind::Skipped;
    return Kind::LeftToReader;
}

// A segment's length, which counts its own two bytes.
std::optional<qint64> SegmentLength(ByteWalk& walk)
{
    const std::optional<uint8_t> high = walk.next(), low = walk.next();
    if (!high || !low)
        return std::nullopt;
    return qint64{*high} << 8 | *low;
}

// Where the first scan's data starts, and the least bits it and the rest of the file hold for
// the blocks the frame declares. A scan header cut short by the end of the bytes starts its data
// beyond them: there is no data at all.
struct FirstScan {
    qint64 dataAt = 0;
    qint64 leastBits = 0;
    bool acBeforeDc = false;  // a progressive frame's first scan codes AC values
};

// The first scan, from its header's length on. Nothing for a header libjpeg refuses.
std::optional<FirstScan> ReadFirstScan(ByteWalk& walk, qint64 length, const Frame& frame)
{
    const qint64 dataAt = walk.at() + length - 2;
    const std::optional<QByteArray> scan = walk.take(length - 2);
    if (!scan)
        return FirstScan{dataAt, 0, false};
    const int count = scan->isEmpty() ? 0 : uint8_t((*scan)[0]);
    if (count < 1 || count > 4 || length != 2 * count + 6)
        return std::nullopt;
    if (!frame.progressive) {  // every block of every component, a DC code and an AC code each
        qint64 blocks = 0;
        for (const Component& c : frame.components)
            blocks += c.blocks;
        return FirstScan{dataAt, 2 * blocks, false};
    }
    const std::optional<qint64> blocks = ScanBlocks(*scan, frame.components);
    if (!blocks)
        return std::nullopt;
    // The spectral selection's start follows the components: 0 where the scan codes DC values.
    return FirstScan{dataAt, *blocks, (*scan)[1 + 2 * count] != 0};
}

// A stretch of the bytes, from its first byte up to the next stretch's.
struct Stretch {
    qint64 from = 0, to = 0;
};

// What the walk to the first scan met.
struct Walked {
    std::optional<FirstScan> scan;
    // The segments libjpeg reads, each from its marker; the last, the first scan's, runs on to the
    // end of the bytes.
    std::vector<Stretch> segments;
    bool discards = false;  // libjpeg discards bytes before one of the markers
};

// Walks the markers from the start of the image to the first scan's data, as libjpeg reads them.
// No scan for a frame of another kind, or where libjpeg would refuse the bytes before a scan.
Walked WalkToFirstScan(QIODevice& bytes)
{
    Walked walked;
    ByteWalk walk(bytes, 2);  // after the start-of-image marker, which starts every JPEG
    std::optional<Frame> frame;
    for (;;) {
        const std::optional<Marker> marker = NextMarker(walk);
        const Kind kind = marker ? KindOf(marker->type) : Kind::LeftToReader;
        walked.discards = walked.discards || (marker && marker->afterDiscarded);
        if (kind == Kind::Bare)
            continue;
        const qint64 markerAt = walk.at() - 2;
        const std::optional<qint64> length = kind == Kind::LeftToReader ? std::nullopt : SegmentLength(walk);
        if (!length)
            return walked;
        switch (kind) {
        case Kind::Frame: {
            const std::optional<QByteArray> body = walk.take(*length - 2);
            const auto components = body && !frame ? FrameComponents(*body) : std::nullopt;
            if (!components)
                return walked;  // cut short, declares nothing, or a second frame
            frame = Frame{*components, marker->type == 0xC2};
            break;
        }
        case Kind::Scan:
            walked.segments.push_back({markerAt, bytes.size()});
            walked.scan = frame ? ReadFirstScan(walk, *length, *frame) : std::nullopt;
            return walked;
        case Kind::Tables:
            if (*length < 2)
                return walked;
            walk.skip(*length - 2);
            break;
        default:
            walk.skip(std::max<qint64>(*length - 2, 0));
            break;
        }
        walked.segments.push_back({markerAt, walk.at()});
    }
}

} // namespace

bool JpegBlocksBeyond(QIODevice& bytes)
{
    const std::optional<FirstScan> scan = WalkToFirstScan(bytes).scan;
    return scan && (scan->acBeforeDc || (bytes.size() - scan->dataAt) * 8 < scan->leastBits);
}

bool JpegKeepsTooManySegments(QIODevice& bytes)
{
    if (!bytes.seek(0))
        return false;
    int places = 0;
    bool afterFf = false;
    for (QByteArray chunk = bytes.read(1 << 16); !chunk.isEmpty(); chunk = bytes.read(1 << 16)) {
        for (const char c : chunk) {
            const auto byte = uint8_t(c);
            if (afterFf && (byte == 0xFE || byte == 0xE1 || byte == 0xE2) && ++places > kMostKeptJpegSegments)
                return true;
            afterFf = byte == 0xFF;
        }
    }
    return false;
}

std::optional<QByteArray> JpegWithoutDiscardedBytes(QIODevice& bytes)
{
    const Walked walked = WalkToFirstScan(bytes);
    if (!walked.scan || !walked.discards || !bytes.seek(0))
        return std::nullopt;
    QByteArray kept = bytes.read(2);
    for (const Stretch& segment : walked.segments) {
        if (!bytes.seek(segment.from))
            return std::nullopt;
        kept += bytes.read(segment.to - segment.from);
    }
    return kept;
}

} // namespace gmh::imports
