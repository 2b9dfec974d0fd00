#include "import/TgaFile.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::imports {

namespace {

constexpr size_t kFooterBytes = 26;

uint16_t U16(std::span<const uint8_t> bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

bool OneOf(uint8_t bits, std::initializer_list<uint8_t> allowed)
{
    return std::find(allowed.begin(), allowed.end(), bits) != allowed.end();
}

size_t BytesOf(uint8_t bits) { return (size_t{bits} + 7) / 8; }

// The color map's bytes in the file: none where the header says there is none.
size_t MapBytes(const TgaHeader& h) { return h.colorMapType == 1 ? size_t{h.mapLength} * BytesOf(h.mapEntryBits) : 0; }

size_t PixelsAt(const TgaHeader& h) { return kTgaHeaderBytes + h.idLength + MapBytes(h); }

// The most bytes the pixels can take: in run-length data a pixel takes at most its own bytes and
// a packet's first byte.
size_t MostPixelBytes(const TgaHeader& h)
{
    return size_t{h.width} * h.height * (BytesOf(h.bits) + (h.runLength() ? 1 : 0));
}

// The kinds decoded here. A true color or grayscale picture may carry a map it does not use.
bool Decodable(const TgaHeader& h)
{
    if (h.width == 0 || h.height == 0 || h.colorMapType > 1)
        return false;
    if (h.colorMapped())
        return h.colorMapType == 1 && OneOf(h.bits, {8, 16}) && OneOf(h.mapEntryBits, {8, 15, 16, 24, 32}) &&
               h.mapLength > 0 && size_t{h.mapFirst} + h.mapLength <= std::numeric_limits<uint16_t>::max();
    return OneOf(h.imageType, {2, 3, 10, 11}) && OneOf(h.bits, {8, 15, 16, 24, 32});
}

// Calls each(pixel) for the file's pixels in their order (row by row from the first row stored),
// run-length packets expanded, and gives the bytes they take; nothing where `data` ends before the
// last one. A packet that runs past the last pixel is read as far as that pixel.
template <class Each>
std::optional<size_t> WalkPixels(const TgaHeader& h, std::span<const uint8_t> data, Each each)
{
    const size_t count = size_t{h.width} * h.height, bytesPerPixel = BytesOf(h.bits);
    size_t at = 0;
    for (size_t i = 0; i < count;) {
        size_t run = count - i;
        bool repeated = false;
        if (h.runLength()) {
            if (at == data.size())
                return std::nullopt;
            const uint8_t packet = data[at++];
            run = std::min<size_t>((packet & 0x7F) + 1, count - i);
            repeated = (packet & 0x80) != 0;
        }
        const size_t bytes = repeated ? bytesPerPixel : run * bytesPerPixel;
        if (data.size() - at < bytes)
            return std::nullopt;
        for (size_t k = 0; k < run; ++k)
            each(&data[at + (repeated ? 0 : k * bytesPerPixel)]);
        i += run;
        at += bytes;
    }
    return at;
}

// Where the pixels must end in a file of `fileSize` bytes whose last bytes are `tail`: before the
// footer of the format's second version where the file ends in one, and before the extension and
// developer areas it points to (offsets that point before the pixels point nowhere).
uint64_t PixelsEnd(std::span<const uint8_t> tail, uint64_t fileSize, size_t pixelsAt)
{
    constexpr std::string_view kSignature("TRUEVISION-XFILE.\0", 18);
    if (fileSize < pixelsAt + kFooterBytes || tail.size() < kFooterBytes)
        return fileSize;
    const std::span<const uint8_t> footer = tail.last(kFooterBytes);
    if (!std::equal(kSignature.begin(), kSignature.end(), footer.begin() + 8))
        return fileSize;
    uint64_t end = fileSize - kFooterBytes;
    for (const size_t at : {0, 4}) {
        const uint64_t offset = uint64_t{U16(footer, at)} | uint64_t{U16(footer, at + 2)} << 16;
        if (offset >= pixelsAt)
            end = std::min(end, offset);
    }
    return end;
}

// The bytes from `start` (a file's first bytes, to where its pixels must end at most) through its
// last pixel; nothing where they lack any of them.
std::optional<size_t> ThroughLastPixel(std::span<const uint8_t> start, const TgaHeader& h)
{
    const size_t pixelsAt = PixelsAt(h);
    if (start.size() < pixelsAt)
        return std::nullopt;
    const std::optional<size_t> used = WalkPixels(h, start.subspan(pixelsAt), [](const uint8_t*) {});
    if (!used)
        return std::nullopt;
    return pixelsAt + *used;
}

// Where the last pixel ends in a file of `fileSize` bytes that starts with `start` and ends with
// `tail` (the same bytes for a file held whole): within the bytes before the footer and the
// areas it points to (PixelsEnd); nothing where those lack any of the pixels.
std::optional<size_t> LastPixelEnd(std::span<const uint8_t> start, std::span<const uint8_t> tail, uint64_t fileSize,
                                   const TgaHeader& h)
{
    const uint64_t end = PixelsEnd(tail, fileSize, PixelsAt(h));
    return ThroughLastPixel(start.first(size_t(std::min<uint64_t>(start.size(), end))), h);
}

// A pixel's (or a map entry's) color as 0xAARRGGBB, from its `bits`: 8 a gray level, 16 of gray a
// level and an alpha, 15 and 16 of color 5 bits a channel (the top bit apart), 24 and 32 blue,
// green, red (and alpha).
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

uint32_t Five(uint32_t value, int shift) { return ((value >> shift) & 31) * 255 / 31; }

uint32_t ColorOf(const uint8_t* p, uint8_t bits, bool gray)
{
    switch (bits) {
    case 8: return Argb(255, p[0], p[0], p[0]);
    case 15:
    case 16: {
        if (gray && bits == 16)
            return Argb(p[1], p[0], p[0], p[0]);
        const uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8;
        return Argb(255, Five(v, 10), Five(v, 5), Five(v, 0));
    }
    case 24: return Argb(255, p[2], p[1], p[0]);
    default: return Argb(p[3], p[2], p[1], p[0]);
    }
}

// The color map as colors, from index 0: the entries below its first index those of zero bytes.
std::vector<uint32_t> ColorMap(std::span<const uint8_t> file, const TgaHeader& h)
{
    const std::array<uint8_t, 4> zeros{};
    std::vector<uint32_t> colors(size_t{h.mapFirst} + h.mapLength, ColorOf(zeros.data(), h.mapEntryBits, false));
    const uint8_t* entry = file.data() + kTgaHeaderBytes + h.idLength;
    for (size_t k = h.mapFirst; k < colors.size(); ++k, entry += BytesOf(h.mapEntryBits))
        colors[k] = ColorOf(entry, h.mapEntryBits, false);
    return colors;
}

// Where each pixel goes, in the order the file stores them: rows top or bottom first, each left
// to right or right to left.
class Placement {
public:
    Placement(const TgaHeader& h, uint32_t* argb, size_t stride)
        : width_(h.width), step_(h.rightToLeft() ? -1 : 1),
          rowStep_(h.topRowFirst() ? ptrdiff_t(stride) : -ptrdiff_t(stride)),
          rowStart_(argb + (h.topRowFirst() ? 0 : (h.height - 1) * stride) + (h.rightToLeft() ? h.width - 1 : 0)),
          next_(rowStart_)
    {
    }

    void put(uint32_t color)
    {
        *next_ = color;
        next_ += step_;
        if (++x_ == width_) {
            x_ = 0;
            rowStart_ += rowStep_;
            next_ = rowStart_;
        }
    }

private:
    size_t width_, x_ = 0;
    ptrdiff_t step_, rowStep_;
    uint32_t* rowStart_;
    uint32_t* next_;
};

} // namespace

std::optional<TgaHeader> ReadTgaHeader(std::span<const uint8_t> b)
{
    if (b.size() < kTgaHeaderBytes)
        return std::nullopt;
    const TgaHeader h{b[0], b[1], b[2], U16(b, 3), U16(b, 5), b[7], U16(b, 12), U16(b, 14), b[16], b[17]};
    return Decodable(h) ? std::optional(h) : std::nullopt;
}

std::optional<TgaHeader> ReadTgaHeader(const std::string& path)
{
    try {
        return ReadTgaHeader(ReadFileStart(path, kTgaHeaderBytes));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<std::span<const uint8_t>> TgaThroughLastPixel(std::span<const uint8_t> file, const TgaHeader& header)
{
    const std::optional<size_t> through = LastPixelEnd(file, file, file.size(), header);
    if (!through)
        return std::nullopt;
    return file.first(*through);
}

std::optional<std::vector<uint8_t>> ReadTgaFile(const std::string& path, const TgaHeader& header)
{
    FileEnds file;
    try {
        file = ReadFileEnds(path, PixelsAt(header) + MostPixelBytes(header), kFooterBytes);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    const std::optional<size_t> through = LastPixelEnd(file.start, file.tail, file.length, header);
    if (!through)
        return std::nullopt;
    file.start.resize(*through);
    return std::move(file.start);
}

bool DecodeTga(std::span<const uint8_t> throughLastPixel, const TgaHeader& h, uint32_t* argb, size_t stride)
{
    if (!ThroughLastPixel(throughLastPixel, h))
        return false;
    const std::span<const uint8_t> data = throughLastPixel.subspan(PixelsAt(h));
    const uint32_t opaque = TgaHasAlpha(h) ? 0 : 0xFF000000u;
    Placement place(h, argb, stride);
    if (h.colorMapped()) {
        std::vector<uint32_t> colors = ColorMap(throughLastPixel, h);
        for (uint32_t& c : colors)
            c |= opaque;
        WalkPixels(h, data, [&](const uint8_t* p) {
            const size_t index = h.bits == 8 ? p[0] : U16({p, 2}, 0);
            place.put(colors[index < colors.size() ? index : 0]);
        });
        return true;
    }
    const bool gray = (h.imageType & 7) == 3;
    // A 16-bit true color pixel's alpha is its top bit, where the header gives it one.
    const bool topBitAlpha = !gray && h.bits == 16 && h.alphaBits() > 0;
    WalkPixels(h, data, [&](const uint8_t* p) {
        uint32_t color = ColorOf(p, h.bits, gray) | opaque;
        if (topBitAlpha)
            color = (color & 0x00FFFFFFu) | ((p[1] & 0x80) != 0 ? 0xFF000000u : 0);
        place.put(color);
    });
    return true;
}

} // namespace gmh::imports
