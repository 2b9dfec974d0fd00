#include "import/IconEntries.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "import/PngChunks.h"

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

// The entry of a PNG whose signature starts at `at`, `length` bytes of it handed on: its picture
// as its header declares it.
IconEntry PngEntry(QIODevice& bytes, qint64 at, qint64 length)
{
    IconEntry entry{at, length};
    const std::optional<PngHeader> header = ReadPngHeader(bytes, at);
    // PNG's sides are at most 2^31 - 1: any other is no picture.
    constexpr uint32_t kLongestSide = 0x7FFFFFFF;
    if (header && header->width <= kLongestSide && header->height <= kLongestSide) {
        entry.width = header->width;
        entry.height = header->height;
        entry.bits = header->bits;
    }
    return entry;
}

// ---- ICO ----

constexpr qint64 kIcoHeaderBytes = 6, kIcoRecordBytes = 16, kBitmapHeaderBytes = 40;

// The bytes of a row of `width` pixels in a picture of Qt's: 1, 8 or 32 bits a pixel, each row
// a whole number of 32-bit words.
qint64 QtRowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

// A bitmap entry as Qt's ICO reader reads it, from its 40-byte header on: its picture and the bytes
// it reads for it. Nothing for an entry it refuses before reading pixels (a depth it does not read,
// 16-bit pixels, a picture larger than 256 pixels) and for one whose palette it reads wrongly (more
// than 256 colors, or 2^31 and more, which it takes as negative). `record` is the entry's 16 bytes
// in the directory, `header` the bitmap's header.
std::optional<IconEntry> BitmapEntry(qint64 at, const QByteArray& record, const QByteArray& header)
{
    const uint32_t headerBits = Le(header, 14, 2);
    const int bits = int(headerBits ? headerBits : Le(record, 6, 2));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    const bool trueColor = bits >= 24;
    const uint32_t colorsUsed = Le(header, 32, 4);
    const int64_t colors = trueColor ? 0 : colorsUsed ? int64_t{colorsUsed} : int64_t{1} << bits;
    if (colors > 256)
        return std::nullopt;
    // A width or height of 0 in the directory stands for the header's (half its height: the mask's
    // rows follow the picture's).
    const int64_t width = uint8_t(record[0]) ? uint8_t(record[0]) : int32_t(Le(header, 4, 4));
    const int64_t height = uint8_t(record[1]) ? uint8_t(record[1]) : int32_t(Le(header, 8, 4) / 2);
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        return std::nullopt;
    // 1- and 8-bit rows are read a row of Qt's picture at a time: 1-bit only for two colors.
    const int qtBits = bits == 24 ? 32 : bits == 1 && colors == 2 ? 1 : colors > 0 ? 8 : 32;
    const qint64 row = bits == 1 || bits == 8 ? QtRowBytes(width, qtBits)
                       : bits == 4            ? (width + 7) / 8 * 4
                                              : QtRowBytes(width, bits);
    const qint64 maskRow = trueColor ? 0 : QtRowBytes(width, 1);
    return IconEntry{at, kBitmapHeaderBytes + 4 * colors + height * (row + maskRow), width, height, bits};
}

// The entry a directory's record describes; nothing where it runs beyond the end of the bytes.
std::optional<IconEntry> IcoEntry(QIODevice& bytes, const QByteArray& record)
{
    const qint64 at = Le(record, 12, 4);
    const qint64 rest = bytes.size() - at;
    const QByteArray header = ReadAt(bytes, at, kBitmapHeaderBytes);
    if (header.startsWith(kPngSignature))
        return PngEntry(bytes, at, std::min<qint64>(Le(record, 8, 4), rest));
    if (header.size() < kBitmapHeaderBytes)
        return std::nullopt;
    const std::optional<IconEntry> bitmap = BitmapEntry(at, record, header);
    if (!bitmap)
        return IconEntry{at, kBitmapHeaderBytes};  // no picture, and none read
    if (bitmap->length > rest)
        return std::nullopt;
    return bitmap;
}

// ---- ICNS ----

constexpr qint64 kBlockHeaderBytes = 8;

constexpr uint32_t OsType(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint8_t(name[3]);
}

struct Block {
    uint32_t type = 0;
    uint32_t length = 0;  // with its 8-byte header
};

std::optional<Block> ReadBlock(QIODevice& bytes, qint64 at)
{
    const QByteArray header = ReadAt(bytes, at, kBlockHeaderBytes);
    if (header.size() != kBlockHeaderBytes)
        return std::nullopt;
    return Block{Be32(header, 0), Be32(header, 4)};
}

// The length of a block's data, as Qt's reader reckons it: in 32 bits, so that a length shorter
// than the header is nearly 4 GB.
uint64_t DataLength(const Block& block) { return uint32_t(block.length - kBlockHeaderBytes); }

// Qt's test of a block's header: a type, and a length of at least its header and at most `bound`
// (where the bound is not 0; reckoned unsigned, as Qt's reader does).
bool HeaderValid(const Block& block, uint64_t bound)
{
    const uint64_t bounded = std::max<uint64_t>(kBlockHeaderBytes, std::min<uint64_t>(bound, block.length));
    return block.type != 0 && (bound == 0 || bounded == block.length);
}

// The parts of an entry's type as Qt's reader takes them apart: up to four letters, the letter of
// its group, up to two digits of depth, up to two characters that mark a mask.
struct TypeParts {
    char group = 0;
    QString depth;
    bool mask = false;
};

std::optional<TypeParts> PartsOf(uint32_t type)
{
    static const QRegularExpression kParts(QStringLiteral("^[a-z|A-Z]{0,4}([a-z|A-Z])(\\d{0,2})([#mk]{0,2})$"));
    const char name[] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
    const QRegularExpressionMatch match = kParts.match(QString::fromLatin1(name, 4));
    if (!match.hasMatch())
        return std::nullopt;
    return TypeParts{match.captured(1).at(0).toLatin1(), match.captured(2), !match.captured(3).isEmpty()};
}

// Whether Qt's reader takes `side`, the root of a length of pixels, for a square picture's side.
bool SquareSide(double side)
{
    const auto rounded = uint32_t(std::lround(side));
    return rounded == side && (rounded % 16 == 0 || (side >= 16 && (rounded & (rounded - 1)) == 0));
}

// An entry of pixels of its own as Qt's reader indexes it: a picture, a mask, or both (a 1-bit
// picture followed by its mask), of a size its length fixes (a square where it fits, 16 × 12 in
// the group of minis) or, for 32-bit pixels in runs, its group fixes.
struct PixelsEntry {
    bool picture = false;
    bool mask = false;
    int64_t width = 0;
    int64_t height = 0;
};

PixelsEntry SizedEntry(const TypeParts& parts, int depth, uint64_t dataLength)
{
    const double bytesPerPixel = depth / 8.0;
    const double single = std::sqrt(double(dataLength) / bytesPerPixel);
    const double twice = std::sqrt(double(dataLength) / bytesPerPixel / 2);
    if (SquareSide(single))
        return {!parts.mask, parts.mask, std::lround(single), std::lround(single)};
    if (SquareSide(twice))
        return {true, true, std::lround(twice), std::lround(twice)};
    if (parts.group == 'm') {
        const bool withMask = double(dataLength) == 192 * bytesPerPixel * 2;
        return {true, withMask, 16, 12};
    }
    if (depth != 32)
        return {};
    const int64_t side = parts.group == 's'   ? 16
                         : parts.group == 'l' ? 32
                         : parts.group == 'h' ? 48
                         : parts.group == 't' ? 128
                                              : 0;
    return {!parts.mask, parts.mask, side, side};
}

// Qt's reader indexes the entries of an ICNS as it walks it. Each entry it meets must lie within
// the bytes; the pictures are kept in the reader's order, and where every picture and mask lies,
// for the walk after a table of contents that did not list them all.
class IcnsWalk {
public:
    explicit IcnsWalk(QIODevice& bytes) : bytes_(bytes), size_(bytes.size()), fileLength_(size_) {}

    // Walks the file as Qt's reader does; false where it fails or an entry runs beyond the bytes.
    bool walk();
    std::vector<IconEntry> pictures() && { return std::move(pictures_); }

private:
    enum class Step { Next, Done, Fail };
    Step block(qint64& at);
    Step variants(qint64 dataAt, uint64_t dataLength, qint64& at);
    Step table(qint64 dataAt, const Block& header, qint64& at);
    bool add(const Block& header, qint64 dataAt);
    void index(const Block& header, qint64 dataAt);
    qint64 skipTo(qint64 next) const { return std::min(next, size_); }

    QIODevice& bytes_;
    const qint64 size_;
    qint64 fileLength_;  // as the file's header gives it, once read
    bool tableIncomplete_ = false;
    std::vector<IconEntry> pictures_;
    std::vector<qint64> indexed_;  // where the data of every picture and mask starts
};

bool IcnsWalk::walk()
{
    // Qt's reader walks on while its place is before the end of the bytes or of the length the
    // file's header gives, which is never beyond them.
    for (qint64 at = 0; at < size_;) {
        const Step step = block(at);
        if (step != Step::Next)
            return step == Step::Done;
    }
    return true;
}

IcnsWalk::Step IcnsWalk::block(qint64& at)
{
    const std::optional<Block> header = ReadBlock(bytes_, at);
    const qint64 dataAt = at + kBlockHeaderBytes;
    if (!header || !HeaderValid(*header, uint64_t(kBlockHeaderBytes + fileLength_ - dataAt)))
        return Step::Fail;
    const uint64_t dataLength = DataLength(*header);
    const qint64 next = dataAt + qint64(dataLength);
    switch (header->type) {
    case OsType("icns"):
        // The file's own header: its blocks follow it. Met anywhere else, it is passed over.
        if (dataAt != kBlockHeaderBytes) {
            at = skipTo(next);
            return Step::Next;
        }
        fileLength_ = header->length;
        at = dataAt;
        return fileLength_ <= size_ ? Step::Next : Step::Fail;
    case OsType("icnV"):
    case OsType("clut"):
        at = skipTo(next);
        return Step::Next;
    case OsType("tile"):
    case OsType("over"):
    case OsType("open"):
    case OsType("drop"):
    case OsType("odrp"):
        return variants(dataAt, dataLength, at);
    case OsType("TOC "):
        return table(dataAt, *header, at);
    default:
        // After a table that did not list every entry, an entry it listed is not indexed again.
        if ((!tableIncomplete_ || std::find(indexed_.begin(), indexed_.end(), dataAt) == indexed_.end()) &&
            !add(*header, dataAt))
            return Step::Fail;
        at = skipTo(next);
        return Step::Next;
    }
}

IcnsWalk::Step IcnsWalk::variants(qint64 dataAt, uint64_t dataLength, qint64& at)
{
    // Qt's reader stops at the first entry that does not fit what is left of the block, and goes
    // on after the block.
    qint64 place = dataAt;
    const qint64 next = dataAt + qint64(dataLength);
    while (place < size_ && place < next) {
        const std::optional<Block> entry = ReadBlock(bytes_, place);
        if (!entry)
            return Step::Fail;
        place += kBlockHeaderBytes;
        const uint64_t remaining = dataLength - uint64_t(place - dataAt);
        if (!HeaderValid(*entry, kBlockHeaderBytes + remaining))
            break;
        if (!add(*entry, place))
            return Step::Fail;
        place = skipTo(place + qint64(DataLength(*entry)));
    }
    at = next;
    return Step::Next;
}

IcnsWalk::Step IcnsWalk::table(qint64 dataAt, const Block& header, qint64& at)
{
    const uint64_t dataLength = DataLength(header);
    // Only a table right after the file's header is believed.
    if (dataAt != 2 * kBlockHeaderBytes) {
        at = skipTo(dataAt + qint64(dataLength));
        return Step::Next;
    }
    // The table's entries give the types and lengths of the blocks after it: each entry's data
    // lies after the lengths of all before it (and its own header), whatever the blocks there say.
    qint64 entryAt = dataAt + header.length;
    qint64 place = dataAt;
    for (uint64_t i = 0, count = dataLength / kBlockHeaderBytes; i < count; ++i) {
        const Block entry = ReadBlock(bytes_, place).value_or(Block{});
        place += kBlockHeaderBytes;
        if (entry.type == 0) {
            place = dataAt + qint64(dataLength);  // a table with a bad entry is not believed
            break;
        }
        if (!add(entry, entryAt))
            return Step::Fail;
        entryAt += entry.length;
        if (entryAt == fileLength_)
            return Step::Done;  // the table lists every block: the walk ends
    }
    tableIncomplete_ = true;
    at = place;
    return Step::Next;
}

bool IcnsWalk::add(const Block& header, qint64 dataAt)
{
    if (dataAt > size_ || DataLength(header) > uint64_t(size_ - dataAt))
        return false;
    index(header, dataAt);
    return true;
}

// Indexes an entry as Qt's reader does (its data within the bytes): a PNG or a JPEG 2000 stream
// by its signature, any other by its type and length.
void IcnsWalk::index(const Block& header, qint64 dataAt)
{
    const std::optional<TypeParts> parts = PartsOf(header.type);
    if (!parts)
        return;
    const qint64 dataLength = qint64(DataLength(header));
    const QByteArray magic = ReadAt(bytes_, dataAt, 12);
    if (magic.startsWith(kPngSignature + QByteArray("\0\0\0\r", 4))) {
        pictures_.push_back(PngEntry(bytes_, dataAt, dataLength));
        indexed_.push_back(dataAt);
        return;
    }
    if (magic == QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12)) {
        // No reader of JPEG 2000 comes with Qt's image formats: no picture.
        pictures_.push_back({dataAt, dataLength});
        indexed_.push_back(dataAt);
        return;
    }
    const uint32_t depthDigits = parts->depth.toUInt();
    if (depthDigits > 32)
        return;
    const int depth = depthDigits ? int(depthDigits) : 1;
    const PixelsEntry pixels = SizedEntry(*parts, depth, uint64_t(dataLength));
    if (pixels.width == 0 || pixels.width > 4096 || (!pixels.picture && !pixels.mask))
        return;
    indexed_.push_back(dataAt);
    if (!pixels.picture)
        return;
    // Qt's reader decodes pixels of 1, 4, 8 and 32 bits; others give no picture.
    const bool decoded = depth == 1 || depth == 4 || depth == 8 || depth == 32;
    pictures_.push_back({dataAt, dataLength, decoded ? pixels.width : 0, decoded ? pixels.height : 0, depth});
}

} // namespace

std::optional<std::vector<IconEntry>> IcoEntries(QIODevice& bytes)
{
    const QByteArray header = ReadAt(bytes, 0, kIcoHeaderBytes);
    const uint32_t count = header.size() == kIcoHeaderBytes ? Le(header, 4, 2) : 0;
    if (count == 0)
        return std::nullopt;
    std::vector<IconEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArray record = ReadAt(bytes, kIcoHeaderBytes + i * kIcoRecordBytes, kIcoRecordBytes);
        const std::optional<IconEntry> entry =
            record.size() == kIcoRecordBytes ? IcoEntry(bytes, record) : std::nullopt;
        if (!entry)
            return std::nullopt;
        entries.push_back(*entry);
    }
    return entries;
}

std::optional<std::vector<IconEntry>> IcnsEntries(QIODevice& bytes)
{
    IcnsWalk walk(bytes);
    if (!walk.walk())
        return std::nullopt;
    return std::move(walk).pictures();
}

std::optional<size_t> RichestEntry(const std::vector<IconEntry>& entries)
{
    std::optional<size_t> richest;
    const auto rank = [&](size_t i) { return std::pair(entries[i].width * entries[i].height, entries[i].bits); };
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool decoded = entries[i].width > 0 && entries[i].height > 0 && entries[i].bits > 0;
        if (decoded && (!richest || rank(i) > rank(*richest)))
            richest = i;
    }
    return richest;
}

} // namespace gmh::imports
