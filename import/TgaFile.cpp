#include "import/TgaFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::imports {

namespace {

constexpr size_t kHeaderBytes = 18;

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

void PutU16(std::vector<uint8_t>& bytes, size_t at, size_t value)
{
    bytes[at] = uint8_t(value & 0xFF);
    bytes[at + 1] = uint8_t(value >> 8);
}

bool OneOf(uint8_t bits, std::initializer_list<uint8_t> allowed)
{
    return std::find(allowed.begin(), allowed.end(), bits) != allowed.end();
}

size_t BytesOf(uint8_t bits) { return (size_t{bits} + 7) / 8; }

// The color map's bytes in the file: none where the header says there is none.
size_t MapBytes(const TgaHeader& h) { return h.colorMapType == 1 ? size_t{h.mapLength} * BytesOf(h.mapEntryBits) : 0; }

size_t PixelsAt(const TgaHeader& h) { return kHeaderBytes + h.idLength + MapBytes(h); }

// The kinds stb_image decodes, with a map that stb_image can be given from index 0 (see
// ForStbImage). A true color or grayscale picture may carry a map it does not use.
bool Decodable(const TgaHeader& h)
{
    if (h.width == 0 || h.height == 0 || h.colorMapType > 1)
        return false;
    if (h.colorMapped())
        return h.colorMapType == 1 && OneOf(h.bits, {8, 16}) && OneOf(h.mapEntryBits, {8, 15, 16, 24, 32}) &&
               h.mapLength > 0 && size_t{h.mapFirst} + h.mapLength <= std::numeric_limits<uint16_t>::max();
    return OneOf(h.imageType, {2, 3, 10, 11}) && OneOf(h.bits, {8, 15, 16, 24, 32});
}

// Calls each(i, pixel) for the file's pixels in their order (row by row from the first row
// stored), run-length packets expanded, and gives the bytes they take; nothing where `data` ends
// before the last one. A packet that runs past the last pixel is read as far as that pixel, as
// stb_image reads it.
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
            each(i + k, &data[at + (repeated ? 0 : k * bytesPerPixel)]);
        i += run;
        at += bytes;
    }
    return at;
}

// Where the pixels must end in a file of `fileSize` bytes: before the footer of the format's
// second version where the file ends in one, and before the extension and developer areas it
// points to (offsets that point before the pixels point nowhere).
uintmax_t PixelsEnd(const std::string& path, uintmax_t fileSize, size_t pixelsAt)
{
    constexpr std::string_view kSignature("TRUEVISION-XFILE.\0", 18);
    std::array<char, 26> footer{};
    std::ifstream in(path, std::ios::binary);
    if (fileSize < pixelsAt + footer.size() || !in.seekg(-std::streamoff(footer.size()), std::ios::end) ||
        !in.read(footer.data(), footer.size()) || std::string_view(footer.data() + 8, 18) != kSignature)
        return fileSize;
    uintmax_t end = fileSize - footer.size();
    for (const size_t at : {0, 4}) {
        const auto byte = [&](size_t i) { return uintmax_t{uint8_t(footer[at + i])} << (8 * i); };
        const uintmax_t offset = byte(0) | byte(1) | byte(2) | byte(3);
        if (offset >= pixelsAt)
            end = std::min(end, offset);
    }
    return end;
}

// The file's bytes up to its last pixel; nothing where it lacks any of them. In run-length data
// a pixel takes at most its own bytes and a packet's first byte.
std::optional<std::vector<uint8_t>> ReadThroughLastPixel(const std::string& path, const TgaHeader& h)
{
    const size_t pixelsAt = PixelsAt(h);
    const size_t most = pixelsAt + size_t{h.width} * h.height * (BytesOf(h.bits) + (h.runLength() ? 1 : 0));
    std::error_code ec;
    const uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize < pixelsAt)
        return std::nullopt;
    const uintmax_t pixelsEnd = PixelsEnd(path, fileSize, pixelsAt);
    std::vector<uint8_t> bytes = ReadFileStart(path, size_t(std::min<uintmax_t>(pixelsEnd, most)));
    if (bytes.size() < pixelsAt)
        return std::nullopt;
    const std::optional<size_t> used = WalkPixels(h, std::span(bytes).subspan(pixelsAt), [](size_t, const uint8_t*) {});
    if (!used)
        return std::nullopt;
    bytes.resize(pixelsAt + *used);
    return bytes;
}

// The file as stb_image reads it as the header means it, in place; gives where the pixels now
// start. stb_image takes a map's first index as bytes to skip, and refuses a map beside true
// color or grayscale: the name goes, a map beside such pixels goes, and a map whose first index
// is not 0 is preceded by as many black entries.
size_t ForStbImage(std::vector<uint8_t>& bytes, const TgaHeader& h)
{
    const auto name = bytes.begin() + kHeaderBytes;
    bytes.erase(name, name + h.idLength + (h.colorMapped() ? 0 : MapBytes(h)));
    bytes[0] = 0;
    if (!h.colorMapped()) {
        bytes[1] = 0;
        std::fill(bytes.begin() + 3, bytes.begin() + 8, uint8_t{0});
        return kHeaderBytes;
    }
    const size_t entries = size_t{h.mapFirst} + h.mapLength;
    bytes.insert(bytes.begin() + kHeaderBytes, size_t{h.mapFirst} * BytesOf(h.mapEntryBits), uint8_t{0});
    PutU16(bytes, 3, 0);
    PutU16(bytes, 5, entries);
    return kHeaderBytes + entries * BytesOf(h.mapEntryBits);
}

// A 16-bit true color pixel's alpha is its top bit, where the header gives it one.
bool AlphaInTopBit(const TgaHeader& h) { return (h.imageType & 7) == 2 && h.bits == 16; }

void TakeTopBitAlpha(const TgaHeader& h, std::span<const uint8_t> data, uint8_t* rgba)
{
    const size_t width = h.width, height = h.height;
    WalkPixels(h, data, [&](size_t i, const uint8_t* pixel) {
        const size_t row = h.topRowFirst() ? i / width : height - 1 - i / width;
        rgba[(row * width + i % width) * 4 + 3] = (pixel[1] & 0x80) != 0 ? 0xFF : 0;
    });
}

} // namespace

std::optional<TgaHeader> ReadTgaHeader(const std::string& path)
{
    std::vector<uint8_t> b;
    try {
        b = ReadFileStart(path, kHeaderBytes);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    if (b.size() < kHeaderBytes)
        return std::nullopt;
    const TgaHeader h{b[0], b[1], b[2], U16(b, 3), U16(b, 5), b[7], U16(b, 12), U16(b, 14), b[16], b[17]};
    return Decodable(h) ? std::optional(h) : std::nullopt;
}

std::optional<TgaPixels> DecodeTga(const std::string& path, const TgaHeader& header)
{
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = ReadThroughLastPixel(path, header);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    const size_t pixelsAt = ForStbImage(*bytes, header);
    TgaPixels picture;
    picture.rgba = DecodeTgaRgba(*bytes, picture.width, picture.height);
    if (!picture.rgba || picture.width != header.width || picture.height != header.height)
        return std::nullopt;
    const size_t count = size_t{header.width} * header.height;
    picture.alpha = header.alphaBits() > 0;
    if (!picture.alpha) {
        for (size_t i = 0; i < count; ++i)
            picture.rgba[i * 4 + 3] = 0xFF;
    } else if (AlphaInTopBit(header)) {
        TakeTopBitAlpha(header, std::span(*bytes).subspan(pixelsAt), picture.rgba.get());
    }
    return picture;
}

} // namespace gmh::imports
