#include "import/DeclaredPixels.h"

#include <QIODevice>
#include <QSize>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "import/GifBlocks.h"
#include "import/IconEntries.h"
#include "import/JpegScan.h"
#include "import/PictureBound.h"
#include "import/PngChunks.h"
#include "import/SvgzText.h"

namespace gmh::imports {

namespace {

// The first bytes of a file (zeros past its end) and its size in bytes.
template <size_t N>
struct FileStart {
    std::array<uint8_t, N> bytes{};
    int64_t size = -1;
    uint32_t u16(size_t at) const { return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

// Puts a device back where its reader left it, however a check that walks its bytes ends: the
// reader reads on from there once the check has let it (a reader that has read its header
// expects the bytes after it).
class KeptPlace {
public:
    explicit KeptPlace(QIODevice& device) : device_(device), at_(device.pos()) {}
    ~KeptPlace() { device_.seek(at_); }
    KeptPlace(const KeptPlace&) = delete;
    KeptPlace& operator=(const KeptPlace&) = delete;

private:
    QIODevice& device_;
    qint64 at_;
};

// The first bytes a device holds, from its first; where it was read, it stays.
template <size_t N>
std::optional<FileStart<N>> ReadStart(QIODevice* device)
{
    if (!device || !device->isOpen() || device->isSequential())
        return std::nullopt;
    const KeptPlace kept(*device);
    if (!device->seek(0))
        return std::nullopt;
    const QByteArray bytes = device->read(qint64{N});
    FileStart<N> start;
    std::copy(bytes.begin(), bytes.end(), start.bytes.begin());
    start.size = device->size();
    return start;
}

// The rows of a BMP as the reader will decode them.
struct BmpRows {
    int64_t width = 0, height = 0, bits = 0;
    uint32_t compression = 0;
    int64_t pixelsAt = 0;
};

// A BMP file's 14-byte file header (none in a DIB) and the start of its info header.
using BmpStart = FileStart<54>;

// The rows of the header the file names, where Qt's reader takes that header as named. Qt reads
// an info header's 32-bit sizes only under the size fields of the info headers it knows (40, 64,
// 108, 124), and the old header's 16-bit sizes under any other; and it looks for the palette and
// the pixels after as many bytes as the size field says, so under a size field other than 12 it
// reads the old header's pixels from the wrong place, or from beyond the end of the file. `b` is
// where the info header starts, `declared` the size Qt gives.
std::optional<BmpRows> RowsAsNamed(const BmpStart& h, size_t b, QSize declared)
{
    const uint32_t headerSize = h.u32(b);
    BmpRows r;
    int64_t colorsUsed = 0, paletteEntry = 4;
    if (headerSize == 12) {
        r = {int16_t(h.u16(b + 4)), int16_t(h.u16(b + 6)), h.u16(b + 10), 0, 0};
        paletteEntry = 3;
    } else if (headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) {
        r = {int32_t(h.u32(b + 4)), int32_t(h.u32(b + 8)), h.u16(b + 14), h.u32(b + 16), 0};
        colorsUsed = h.u32(b + 32);
    } else {
        return std::nullopt;
    }
    // A size Qt declares otherwise is a header it reads otherwise.
    if (QSize(int(r.width), int(r.height)) != declared)
        return std::nullopt;
    r.height = std::abs(r.height);
    const bool masks = (r.compression == 3 || r.compression == 6) && headerSize < 108 && (r.bits == 16 || r.bits == 32);
    const int64_t maskBytes = masks ? (r.compression == 6 ? 16 : 12) : 0;
    const int64_t colors = r.bits <= 8 ? (colorsUsed ? colorsUsed : int64_t{1} << std::max<int64_t>(r.bits, 0)) : 0;
    const int64_t dataAt = b == 0 ? 0 : int64_t{h.u32(10)};  // a DIB's pixels follow its palette
    r.pixelsAt = std::max(dataAt, int64_t(b) + headerSize + maskBytes + colors * paletteEntry);
    return r;
}

// Whether uncompressed rows run beyond the end of the file. Each row is read whole, padding and
// all: where the last one lacks its padding, the reader stops short and leaves that row as the
// memory under it happened to be.
bool RowsBeyond(const BmpRows& r, int64_t fileSize)
{
    const int64_t rowBytes = (r.width * r.bits + 31) / 32 * 4;
    const int64_t pixels = fileSize - r.pixelsAt;
    return pixels < 0 || pixels / rowBytes < r.height;
}

// Where a BMP's info header starts as Qt's reader takes the file: after the file header of a BMP,
// at the start of a DIB; nothing for pictures of other kinds.
std::optional<size_t> InfoHeaderAt(QImageReader& reader)
{
    const QByteArray format = reader.format();
    if (format == "bmp")
        return 14;
    if (format == "dib")
        return 0;
    return std::nullopt;
}

bool BmpDeclaresMoreThanItHolds(QImageReader& reader, size_t infoHeaderAt)
{
    const auto start = ReadStart<54>(reader.device());
    if (!start)
        return true;
    const std::optional<BmpRows> rows = RowsAsNamed(*start, infoHeaderAt, reader.size());
    if (!rows)
        return true;
    // Run-length rows have no fixed length; 3 and 6 are uncompressed rows with channel masks.
    // Sizes, bit depths and palettes the reader refuses are left to it.
    if ((rows->compression != 0 && rows->compression != 3 && rows->compression != 6) || rows->width <= 0 ||
        rows->height <= 0 || rows->bits <= 0 || rows->bits > 32)
        return false;
    return RowsBeyond(*rows, start->size);
}

// Whether an XBM's rows run beyond the end of its bytes. Qt's reader takes each byte of a row
// from a "0x" and the two hex digits after it, and leaves the bytes it finds no more of as 0, so
// an XBM of a few bytes may declare 8000 × 8000 pixels and open at that size. Four characters a
// byte are the least that hold them.
bool XbmRowsBeyond(QSize declared, qint64 fileSize)
{
    if (!declared.isValid())
        return false;
    const qint64 rowBytes = (qint64{declared.width()} + 7) / 8;
    return rowBytes * declared.height() > fileSize / 4;
}

bool IconFormat(const QByteArray& format) { return format == "ico" || format == "cur" || format == "icns"; }

// The entries of an icon as its reader walks them (IconEntries.h); nothing where the walk fails.
std::optional<std::vector<IconEntry>> EntriesOf(QIODevice& bytes, const QByteArray& format)
{
    return format == "icns" ? IcnsEntries(bytes) : IcoEntries(bytes);
}

// Whether an icon declares more than it holds: an entry beyond its bytes, a PNG anywhere in them
// whose chunks are longer than the bytes after it, or no entry Qt's reader reads as its bytes say.
bool IconDeclaresMoreThanItHolds(QIODevice& bytes, const QByteArray& format)
{
    const auto entries = EntriesOf(bytes, format);
    return !entries || !RichestEntry(*entries) || AnyPngRunsBeyond(bytes);
}

// The icon's entry the import reads (RichestEntry) and its index; nothing for other pictures and
// for icons whose bytes declare more than they hold.
std::optional<std::pair<int, IconEntry>> IconEntryRead(QImageReader& reader)
{
    QIODevice* bytes = reader.device();
    if (!IconFormat(reader.format()) || !bytes || !bytes->isOpen() || bytes->isSequential())
        return std::nullopt;
    const KeptPlace kept(*bytes);
    const auto entries = EntriesOf(*bytes, reader.format());
    const std::optional<size_t> richest = entries ? RichestEntry(*entries) : std::nullopt;
    if (!richest)
        return std::nullopt;
    return std::pair(int(*richest), (*entries)[*richest]);
}

} // namespace

bool DeclaresMoreThanItHolds(QImageReader& reader)
{
    if (const std::optional<size_t> infoHeaderAt = InfoHeaderAt(reader))
        return BmpDeclaresMoreThanItHolds(reader, *infoHeaderAt);
    const QByteArray format = reader.format();
    if (format != "png" && format != "mng" && format != "gif" && format != "xbm" && format != "svg" &&
        format != "svgz" && format != "jpeg" && !IconFormat(format))
        return false;
    QIODevice* bytes = reader.device();
    if (!bytes || !bytes->isOpen() || bytes->isSequential())
        return true;
    // Qt's JPEG reader reads its header to give the size and reads on from where that left the
    // device, so the size is asked before the place the reader comes back to is kept. A GIF's
    // size is its own bytes' (GifBlocks.h); an SVG's is asked of nobody here: Qt's reader would
    // inflate the whole file for it.
    if (format == "jpeg") {  // asked before Qt's reader reads the header: that is what takes the time
        const KeptPlace before(*bytes);
        if (JpegKeepsTooManySegments(*bytes))
            return true;
    }
    const bool sized = format == "jpeg" || format == "xbm";
    const QSize declared = sized ? reader.size() : QSize();
    const KeptPlace kept(*bytes);
    if (format == "png")
        return PngChunksRunBeyond(*bytes);
    if (format == "mng")
        return MngDeclaresMoreThanItHolds(*bytes);
    if (format == "gif")
        return GifDeclaresMoreThanItHolds(*bytes);
    if (format == "jpeg") {
        // One the import cannot take is refused by its size, before it is decoded.
        return declared.isValid() && PictureFitsImport(declared.width(), declared.height()) &&
               JpegBlocksBeyond(*bytes);
    }
    if (format == "xbm")
        return XbmRowsBeyond(declared, bytes->size());
    if (IconFormat(format))
        return IconDeclaresMoreThanItHolds(*bytes, format);
    return SvgzInflatesBeyond(*bytes);
}

QSize PictureSize(QImageReader& reader)
{
    QIODevice* bytes = reader.device();
    if (reader.format() != "gif" || !bytes || !bytes->isOpen() || bytes->isSequential())
        return reader.size();
    const KeptPlace kept(*bytes);
    return GifPictureSize(*bytes).value_or(QSize());
}

int RichestImage(QImageReader& reader)
{
    const auto entry = IconEntryRead(reader);
    return entry ? entry->first : 0;
}

std::optional<GifDrawn> GifPictureDrawn(QImageReader& reader)
{
    QIODevice* bytes = reader.device();
    if (reader.format() != "gif" || !bytes || !bytes->isOpen() || bytes->isSequential())
        return std::nullopt;
    const KeptPlace kept(*bytes);
    return GifFirstPictureDrawn(*bytes);
}

int32_t DeclaredBits(QImageReader& reader)
{
    if (const auto entry = IconEntryRead(reader))
        return entry->second.bits;
    const std::optional<size_t> infoHeaderAt = InfoHeaderAt(reader);
    const auto start = infoHeaderAt ? ReadStart<54>(reader.device()) : std::nullopt;
    const std::optional<BmpRows> rows = start ? RowsAsNamed(*start, *infoHeaderAt, reader.size()) : std::nullopt;
    return rows ? int32_t(rows->bits) : 0;
}

std::optional<QByteArray> BytesToDecode(QImageReader& reader)
{
    QIODevice* bytes = reader.device();
    if (reader.format() != "jpeg" || !bytes || !bytes->isOpen() || bytes->isSequential())
        return std::nullopt;
    const KeptPlace kept(*bytes);
    return JpegWithoutDiscardedBytes(*bytes);
}

std::optional<int64_t> RunLengthPixelsAt(QImageReader& reader)
{
    const std::optional<size_t> infoHeaderAt = InfoHeaderAt(reader);
    const auto start = infoHeaderAt ? ReadStart<54>(reader.device()) : std::nullopt;
    const std::optional<BmpRows> rows = start ? RowsAsNamed(*start, *infoHeaderAt, reader.size()) : std::nullopt;
    // 1: rows of 8-bit runs, 2: of 4-bit runs; Qt reads no other pairing as runs.
    if (!rows || !((rows->compression == 1 && rows->bits == 8) || (rows->compression == 2 && rows->bits == 4)))
        return std::nullopt;
    return rows->pixelsAt;
}

} // namespace gmh::imports
