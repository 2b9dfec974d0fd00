// Pictures whose bytes declare more than they hold (a chunk longer than the file, more pixels or
// blocks than the data could fill, a screen far beyond its first picture, text longer than the
// import takes, a PNG like that inside an icon) get the same answer from every route that reads a
// picture: the info read, File > Open and Paste. They are refused at once, with the usual message,
// before Qt's reader takes memory for what they declare; the same kinds of picture whole and honest
// open on every route, at the same size and with the same bits, among them the extremes other
// programs write: a first picture a sliver of its screen, text that inflates a thousandfold, an end
// chunk without its check value. A file cut short is refused by all three alike. A GIF opens as
// its screen, white where its first picture does not draw, on every route.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PictureBytes.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::imports;
using namespace gmh::test;

namespace {

void PutBe(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

// A PNG chunk with its true check value.
std::string PngChunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    PutBe(chunk, uint32_t(data.size()));
    chunk += type + data;
    const std::string checked = type + data;
    PutBe(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(checked.data()), uInt(checked.size()))));
    return chunk;
}

// A chunk whose header declares `declared` bytes, followed only by `data`.
std::string DeclaredChunk(const std::string& type, uint32_t declared, const std::string& data)
{
    std::string chunk;
    PutBe(chunk, declared);
    return chunk + type + data;
}

std::string Deflated(const std::string& bytes, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

const std::string kPngSignature = "\x89PNG\r\n\x1A\n";

// A 2 × 2 red PNG, with `before` between its header and its data and `after` after its data.
std::string Png(const std::string& before = "", const std::string& after = "", const std::string& end = "")
{
    std::string header;
    PutBe(header, 2);
    PutBe(header, 2);
    header += {'\x08', '\x02', '\0', '\0', '\0'};  // 8-bit RGB
    const std::string redRow("\0\xFF\0\0\xFF\0\0", 7);  // no filter, two red pixels
    const std::string data = PngChunk("IDAT", Deflated(redRow + redRow, 15));
    return kPngSignature + PngChunk("IHDR", header) + before + data + after + (end.empty() ? PngChunk("IEND", "") : end);
}

// A text chunk that declares 2 GB and holds a keyword and three letters.
std::string HugeText() { return DeclaredChunk("tEXt", 0x7FFFFFFF, std::string("Comment\0abc", 11)); }

// Where a GIF's first picture goes on its screen, and its size; none: the whole screen.
struct GifFrame {
    uint16_t left = 0, top = 0, width = 0, height = 0;
};

// A GIF whose screen is `width` × `height`, with one white entry and one black, its first picture
// at `frame`, and `blocks` after the picture's code size: its data blocks (each a length byte and
// its bytes) and whatever follows them.
std::string Gif(uint16_t width, uint16_t height, const std::string& blocks, GifFrame frame = {})
{
    if (frame.width == 0)
        frame = {0, 0, width, height};
    std::string gif = "GIF89a";
    PutLe(gif, width, 2);
    PutLe(gif, height, 2);
    gif += {'\x80', '\0', '\0', '\xFF', '\xFF', '\xFF', '\0', '\0', '\0', ','};
    for (uint16_t field : {frame.left, frame.top, frame.width, frame.height})
        PutLe(gif, field, 2);
    return gif + std::string{'\0', '\x02'} + blocks;
}

// One white pixel in codes of 3 bits: clear, white, end.
const std::string kOneWhitePixel = std::string("\x02\x44\x01\x00", 4) + ";";

// `pixels` (up to some thousands) black pixels as a GIF writer codes a run of one color: each code
// one pixel longer than the one before, in codes of 3 bits that grow as the table fills, the last
// code the rest of the run, then the end: the data blocks and the trailer.
std::string BlackRun(int pixels)
{
    std::string data;
    uint32_t bits = 0;
    int count = 0, width = 3, next = 6;  // codes 4 and 5 clear the table and end the data
    const auto put = [&](uint32_t code) {
        bits |= code << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    put(4);
    for (int covered = 0, length = 1; covered < pixels; ++length) {
        const int run = std::min(length, pixels - covered);
        put(run == 1 ? 1u : uint32_t(6 + run - 2));  // the entry for a run of `run`
        covered += run;
        if (next >= 1 << width)  // the table has outgrown the codes' width
            ++width;
        if (covered < pixels)  // the run one pixel longer is added
            ++next;
    }
    put(5);
    if (count > 0)
        data += char(bits & 0xFF);
    return char(data.size()) + data + std::string(1, '\0') + ";";
}

std::string Xbm(int width, int height, const std::string& bytes)
{
    return "#define a_width " + std::to_string(width) + "\n#define a_height " + std::to_string(height) +
           "\nstatic char a_bits[] = {\n" + bytes + "\n};\n";
}

// `count` copies of `text`.
std::string Repeated(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

std::string Svg(int width, int height, const std::string& padding = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\" fill=\"red\"/>" + padding + "</svg>";
}

std::string Svgz(int width, int height, const std::string& padding = "")
{
    return Deflated(Svg(width, height, padding), 31);
}

// An MNG of `width` × `height`, its frames the chunks of PNGs after their signature.
std::string Mng(uint32_t width, uint32_t height, const std::string& frames = "")
{
    std::string header;
    for (uint32_t field : {width, height, 1u, 0u, 0u, 0u, 1u})
        PutBe(header, field);
    return "\x8AMNG\r\n\x1A\n" + PngChunk("MHDR", header) + frames + PngChunk("MEND", "");
}

// An entry of an ICO: its data, and `width` × `height` of `bits` in its directory.
struct IcoImage {
    std::string data;
    uint8_t width, height;
    uint16_t bits;
};

// An ICO of `images` in that order, their data after the directory.
std::string Ico(const std::vector<IcoImage>& images)
{
    std::string ico;
    for (uint32_t field : {0u, 1u, uint32_t(images.size())})
        PutLe(ico, field, 2);
    auto at = uint32_t(6 + 16 * images.size());
    std::string data;
    for (const IcoImage& image : images) {
        ico += {char(image.width), char(image.height), '\0', '\0'};
        PutLe(ico, 1, 2);
        PutLe(ico, image.bits, 2);
        PutLe(ico, uint32_t(image.data.size()), 4);
        PutLe(ico, at, 4);
        at += uint32_t(image.data.size());
        data += image.data;
    }
    return ico + data;
}

// An ICO of one entry.
std::string Ico(const std::string& data, uint8_t width, uint8_t height, uint16_t bits)
{
    return Ico({{data, width, height, bits}});
}

// An 8 × 8 bitmap of 32-bit pixels (alpha) as an ICO holds it: the header, the rows, no mask.
std::string IcoBitmap32()
{
    std::string bitmap;
    for (uint32_t field : {40u, 8u, 16u})
        PutLe(bitmap, field, 4);
    PutLe(bitmap, 1, 2);
    PutLe(bitmap, 32, 2);
    for (uint32_t field : {0u, 0u, 0u, 0u, 0u, 0u})
        PutLe(bitmap, field, 4);
    return bitmap + Repeated(std::string("\x20\x40\xC0\xFF", 4), 64);
}

// A 4-bit bitmap as an ICO holds it: 8 × 8 pixels under a header that names `colorsUsed` colors,
// a palette of `entries` colors, the rows, and the mask's rows (every pixel shows).
std::string IcoBitmap(uint32_t colorsUsed, int entries)
{
    std::string bitmap;
    for (uint32_t field : {40u, 8u, 16u})
        PutLe(bitmap, field, 4);
    PutLe(bitmap, 1, 2);
    PutLe(bitmap, 4, 2);
    for (uint32_t field : {0u, 0u, 0u, 0u, colorsUsed, 0u})
        PutLe(bitmap, field, 4);
    for (int k = 0; k < entries; ++k)
        bitmap += {char(k * 16), char(255 - k * 16), '\x40', '\0'};
    for (int y = 0; y < 8; ++y)
        bitmap += "\x01\x23\x45\x67";
    return bitmap + std::string(8 * 4, '\0');
}

std::string IcnsBlock(const std::string& type, uint32_t length, const std::string& data)
{
    std::string block = type;
    PutBe(block, length);
    return block + data;
}

std::string Icns(const std::string& blocks) { return IcnsBlock("icns", uint32_t(8 + blocks.size()), blocks); }

// A 2 × 2 ICNS entry whose data is a PNG.
std::string IcnsPng(const std::string& png) { return IcnsBlock("ic07", uint32_t(8 + png.size()), png); }

// An ICNS whose table of contents lists an entry shorter than the 8-byte header it counts, then an
// entry of `type` and `length`: Qt's reader takes that entry's data 4 bytes into the first one's,
// where `data` is, and no block starts.
std::string IcnsBehindAShortTableEntry(const std::string& type, uint32_t length, const std::string& data)
{
    const std::string table = IcnsBlock("TOC ", 24, IcnsBlock("ic07", 4, "") + IcnsBlock(type, length, ""));
    return Icns(table + IcnsBlock("ic07", uint32_t(12 + data.size()), std::string(4, '\0') + data));
}

// 16 × 16 pixels of 1 bit and their mask, then of 32 bits: the one of more colors is read.
std::string IcnsOneBitThenColorOfOneSize()
{
    const std::string oneBit = Repeated(std::string("\xF0\x0F", 2), 16) + std::string(32, '\xFF');
    const std::string color = Repeated(std::string("\0\xC0\x40\x20", 4), 256);
    return Icns(IcnsBlock("ics#", 8 + 64, oneBit) + IcnsBlock("is32", 8 + 1024, color));
}

// A picture of Qt's writing: 64 × 48, of gradients; only its first half where `cut`.
std::string Written(const char* format, bool cut = false)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes.toStdString().substr(0, cut ? size_t(bytes.size() / 2) : std::string::npos);
}

// `rows` rows deflated in a zlib stream as they are made: the first half `top`, the rest
// `bottom`, so that a picture of hundreds of megabytes takes a few hundred kilobytes and no more
// memory.
std::string DeflatedRows(const std::string& top, const std::string& bottom, uint32_t rows)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::string out;
    std::vector<char> chunk(1 << 16);
    for (uint32_t y = 0; y < rows; ++y) {
        const std::string& row = y < rows / 2 ? top : bottom;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            result = deflate(&stream, flush);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
        } while (stream.avail_in > 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return out;
}

// A row of `width` pixels of 16-bit channels, each pixel `channels`, big-endian as a PNG stores
// them or little-endian as a TIFF of Intel's byte order does.
std::string Row16(const std::vector<uint16_t>& channels, uint32_t width, bool bigEndian)
{
    std::string pixel;
    for (const uint16_t c : channels)
        pixel += bigEndian ? std::string{char(c >> 8), char(c & 0xFF)} : std::string{char(c & 0xFF), char(c >> 8)};
    return Repeated(pixel, int(width));
}

// Red with half its blue over the top half of a picture of 16-bit channels, green below it;
// the green transparent where there is alpha.
const std::vector<uint16_t> kTop16{0xFFFF, 0, 0x8080}, kBottom16{0, 0xFFFF, 0};

std::vector<uint16_t> WithAlpha(std::vector<uint16_t> channels, uint16_t alpha)
{
    channels.push_back(alpha);
    return channels;
}

// A PNG of `width` × `height` pixels of 16-bit channels (RGB, or RGBA where `alpha`).
std::string Png16(uint32_t width, uint32_t height, bool alpha)
{
    std::string header;
    PutBe(header, width);
    PutBe(header, height);
    header += {'\x10', alpha ? '\x06' : '\x02', '\0', '\0', '\0'};
    const auto row = [&](const std::vector<uint16_t>& c, uint16_t a) {
        return std::string(1, '\0') + Row16(alpha ? WithAlpha(c, a) : c, width, true);
    };
    return kPngSignature + PngChunk("IHDR", header) +
           PngChunk("IDAT", DeflatedRows(row(kTop16, 0xFFFF), row(kBottom16, 0), height)) + PngChunk("IEND", "");
}

// A TIFF of `width` × `height` RGB pixels of 16-bit channels in one strip, deflated.
std::string Tiff16(uint32_t width, uint32_t height)
{
    const std::string data = DeflatedRows(Row16(kTop16, width, false), Row16(kBottom16, width, false), height);
    constexpr uint32_t kEntries = 10, kBitsAt = 8 + 2 + kEntries * 12 + 4, kDataAt = kBitsAt + 6;
    std::string tiff("II*\0", 4);
    PutLe(tiff, 8, 4);
    PutLe(tiff, kEntries, 2);
    for (const auto& [tag, type, count, value] : std::vector<std::array<uint32_t, 4>>{
             {256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 3, kBitsAt}, {259, 3, 1, 8}, {262, 3, 1, 2},
             {273, 4, 1, kDataAt}, {277, 3, 1, 3}, {278, 4, 1, height}, {279, 4, 1, uint32_t(data.size())},
             {284, 3, 1, 1}}) {
        PutLe(tiff, tag, 2);
        PutLe(tiff, type, 2);  // 3: 16-bit values, 4: 32-bit ones
        PutLe(tiff, count, 4);
        PutLe(tiff, value, 4);
    }
    PutLe(tiff, 0, 4);  // no further picture
    for (int channel = 0; channel < 3; ++channel)
        PutLe(tiff, 16, 2);
    return tiff + data;
}

// `jpeg` with, between its segments, each kind of byte a JPEG reader reads past: a marker that
// carries no length (TEM) after its start of image, a stuffed zero (0xFF 0x00) and fill bytes
// before its tables, junk before its frame header (`frame`, its marker), and a restart marker
// before its scan.
std::string BetweenSegments(const std::string& jpeg, uint8_t frame)
{
    std::string padded = JpegWithBefore(jpeg, 0xDB, "\xFF\x01");
    padded = JpegWithBefore(padded, 0xC4, std::string("\xFF\x00\xFF\xFF", 4));
    padded = JpegWithBefore(padded, frame, "junk");
    return JpegWithBefore(padded, 0xDA, "\xFF\xD0");
}

// A JPEG of Qt's writing with bytes between its segments, whole or cut in the middle of its data.
std::string WrittenJpegBetweenSegments(bool cut)
{
    const std::string jpeg = BetweenSegments(Written("jpeg"), 0xC0);
    const size_t scanAt = jpeg.find("\xFF\xDA");
    return cut ? jpeg.substr(0, scanAt + (jpeg.size() - scanAt) / 2) : jpeg;
}

struct LengthCase {
    const char* label;
    std::function<std::string()> bytes;
    const char* mimeType;  // as another program offers it on the clipboard
    int width;             // 0: refused on every route
    int bits = 0;          // what the information gives, where it is checked
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.label; }

const std::vector<LengthCase>& Cases()
{
    static const std::vector<LengthCase> cases{
        {"PngTextChunkOf2GbBeforeTheData", [] { return Png(HugeText()); }, "image/png", 0},
        {"PngTextChunkOf2GbAfterTheData", [] { return Png("", HugeText(), " "); }, "image/png", 0},
        {"PngDataChunkLongerThanTheFile", [] { return Png("", DeclaredChunk("IDAT", 4000, "x"), " "); }, "image/png", 0},
        {"PngWithItsTextWhole", [] { return Png(PngChunk("tEXt", std::string("Comment\0hello", 13))); }, "image/png", 2},
        {"PngWithoutItsEndChunksCheckValue", [] { return Png("", "", std::string("\0\0\0\0IEND", 8)); },
         "image/png", 2},
        {"PngEndChunkLongerThanTheFile", [] { return Png("", "", DeclaredChunk("IEND", 100, "")); }, "image/png",
         0},
        {"Bmp8000x8000In58Bytes", [] { return InfoHeaderBmp(8000, 8000, 24, "", std::string(4, '\x7f')); },
         "image/bmp", 0},
        {"BmpWhole", [] { return InfoHeaderBmp(3, 1, 24, "", Row24(3, 255, 0, 0)); }, "image/bmp", 3},
        {"Gif8192x8192FromTwoDataBytes", [] { return Gif(8192, 8192, kOneWhitePixel); }, "image/gif", 0},
        {"GifDataBlockBeyondTheEnd", [] { return Gif(1, 1, std::string("\x7F\x44\x01", 3)); }, "image/gif", 0},
        {"GifOnePixel", [] { return Gif(1, 1, kOneWhitePixel); }, "image/gif", 1},
        // A screen is the picture, whatever part of it the first picture covers, up to the bound.
        {"GifOnePixelOn8192x8192Screen", [] { return Gif(8192, 8192, kOneWhitePixel, {0, 0, 1, 1}); }, "image/gif",
         8192},
        {"GifOnePixelAt8000x8000OfAScreenOfNoSize", [] { return Gif(0, 0, kOneWhitePixel, {8000, 8000, 1, 1}); },
         "image/gif", 8001},
        // As ImageMagick's -layers Optimize writes them: the first picture cropped to what it draws.
        {"GifTenByTenAt100x100Of800x600Screen", [] { return Gif(800, 600, BlackRun(100), {100, 100, 10, 10}); },
         "image/gif", 800},
        {"GifOnePixelOn400x400Screen", [] { return Gif(400, 400, kOneWhitePixel, {5, 5, 1, 1}); }, "image/gif", 400},
        {"GifOnePixelOn4096x4096Screen", [] { return Gif(4096, 4096, kOneWhitePixel, {0, 0, 1, 1}); }, "image/gif",
         4096},
        {"JpegGray4096x4096FromSixteenDataBytes", [] { return GrayJpeg(4096, 4096); }, "image/jpeg", 0},
        {"JpegGray64x48", [] { return GrayJpeg(64, 48); }, "image/jpeg", 64},
        {"JpegProgressiveGray4096x4096FromEightDataBytes", [] { return ProgressiveGrayJpeg(4096, 4096); },
         "image/jpeg", 0},
        {"JpegProgressiveStartingWithAcValues", [] { return ProgressiveGrayJpeg(64, 48, true); }, "image/jpeg", 0},
        {"JpegProgressiveGray64x48", [] { return ProgressiveGrayJpeg(64, 48); }, "image/jpeg", 64},
        // Bytes between segments hide nothing of what the segments declare.
        {"JpegGray4096x4096WithATemAfterItsStart", [] { return JpegWithBefore(GrayJpeg(4096, 4096), 0xDB, "\xFF\x01"); },
         "image/jpeg", 0},
        {"JpegGray4096x4096WithAZeroBeforeItsFrame",
         [] { return JpegWithBefore(GrayJpeg(4096, 4096), 0xC0, std::string(1, '\0')); }, "image/jpeg", 0},
        {"JpegGray4096x4096WithJunkBeforeItsTables", [] { return JpegWithBefore(GrayJpeg(4096, 4096), 0xC4, "junk"); },
         "image/jpeg", 0},
        {"JpegGray4096x4096WithAStuffedZeroBeforeItsScan",
         [] { return JpegWithBefore(GrayJpeg(4096, 4096), 0xDA, std::string("\xFF\x00", 2)); }, "image/jpeg", 0},
        {"JpegGray4096x4096WithARestartMarkerBeforeItsScan",
         [] { return JpegWithBefore(GrayJpeg(4096, 4096), 0xDA, "\xFF\xD0"); }, "image/jpeg", 0},
        {"JpegProgressiveGray4096x4096WithATemAfterItsStart",
         [] { return JpegWithBefore(ProgressiveGrayJpeg(4096, 4096), 0xDB, "\xFF\x01"); }, "image/jpeg", 0},
        {"JpegProgressiveGray4096x4096WithAZeroBeforeItsFrame",
         [] { return JpegWithBefore(ProgressiveGrayJpeg(4096, 4096), 0xC2, std::string(1, '\0')); }, "image/jpeg", 0},
        {"JpegGray64x48WithBytesBetweenSegments", [] { return BetweenSegments(GrayJpeg(64, 48), 0xC0); }, "image/jpeg",
         64},
        {"JpegProgressiveGray64x48WithBytesBetweenSegments",
         [] { return BetweenSegments(ProgressiveGrayJpeg(64, 48), 0xC2); }, "image/jpeg", 64},
        // The reader's warning of junk between segments is the only one Qt passes on.
        {"JpegWithBytesBetweenSegments", [] { return WrittenJpegBetweenSegments(false); }, "image/jpeg", 64, 24},
        {"JpegWithBytesBetweenSegmentsCutShort", [] { return WrittenJpegBetweenSegments(true); }, "image/jpeg", 0},
        // libjpeg keeps every comment, in a list it walks to the end for each.
        {"JpegWith20000EmptyComments",
         [] { return JpegWithBefore(GrayJpeg(64, 48), 0xDB, Repeated(JpegSegment(0xFE, ""), 20000)); }, "image/jpeg",
         0},
        {"JpegWith300Comments",
         [] { return JpegWithBefore(GrayJpeg(64, 48), 0xDB, Repeated(JpegSegment(0xFE, "a comment"), 300)); },
         "image/jpeg", 64},
        {"Mng8000x8000WithoutAFrame", [] { return Mng(8000, 8000); }, "image/x-mng", 0},
        {"MngOf4294967295x4294967295", [] { return Mng(0xFFFFFFFF, 0xFFFFFFFF); }, "image/x-mng", 0},
        {"Xbm8000x8000FromOneByte", [] { return Xbm(8000, 8000, "0x00,"); }, "image/x-xbitmap", 0},
        {"XbmWhole", [] { return Xbm(8, 2, "0x01, 0x80"); }, "image/x-xbitmap", 8},
        {"SvgzOfSixtyFiveMegabytesOfSpaces", [] { return Svgz(4, 3, std::string(65 << 20, ' ')); },
         "image/svg+xml-compressed", 0},
        // Inflating a thousandfold, and some hundreds of times: repeated shapes (the zigzag has more
        // elements than Qt's reader draws of a path).
        {"SvgzOfFourMegabytesOfSpaces", [] { return Svgz(4, 3, std::string(4 << 20, ' ')); },
         "image/svg+xml-compressed", 4},
        {"SvgzHatchOf60000Lines",
         [] { return Svgz(600, 600, Repeated("<line x2=\"600\" y2=\"600\" stroke=\"black\"/>\n", 60000)); },
         "image/svg+xml-compressed", 600},
        {"SvgzZigzagPath",
         [] {
             const std::string zigzag = "M0 0" + Repeated(" l10 600 l10 -600", 30000);
             return Svgz(600, 600, "<path d=\"" + zigzag + "\" fill=\"none\" stroke=\"black\"/>");
         },
         "image/svg+xml-compressed", 600},
        {"SvgzOf100000Circles",
         [] { return Svgz(600, 600, Repeated("<circle cx=\"300\" cy=\"300\" r=\"2\" fill=\"blue\"/>\n", 100000)); },
         "image/svg+xml-compressed", 600},
        {"SvgzWhole", [] { return Svgz(4, 3); }, "image/svg+xml-compressed", 4},
        {"IcoPngTextChunkOf2Gb", [] { return Ico(Png(HugeText()), 2, 2, 32); }, "image/x-icon", 0},
        {"IcoPngWhole", [] { return Ico(Png(), 2, 2, 32); }, "image/x-icon", 2},
        {"IcoBitmapOf2Pow31Colors", [] { return Ico(IcoBitmap(0x80000000, 0), 8, 8, 4); }, "image/x-icon", 0},
        {"IcoBitmapRowsBeyondTheEnd", [] { return Ico(IcoBitmap(16, 16).substr(0, 150), 8, 8, 4); },
         "image/x-icon", 0},
        {"IcoBitmapWhole", [] { return Ico(IcoBitmap(16, 16), 8, 8, 4); }, "image/x-icon", 8, 4},
        {"IcoPngTextChunkOf2GbInASecondEntry",
         [] { return Ico({{IcoBitmap(16, 16), 8, 8, 4}, {Png(HugeText()), 2, 2, 32}}); }, "image/x-icon", 0},
        {"IcoBitmapRowsBeyondTheEndInASecondEntry",
         [] { return Ico({{IcoBitmap(16, 16), 8, 8, 4}, {IcoBitmap(16, 16).substr(0, 150), 8, 8, 4}}); },
         "image/x-icon", 0},
        // The richest entry is read: the largest, and of one size the one of most bits.
        {"IcoPngBeforeALargerBitmap", [] { return Ico({{Png(), 2, 2, 32}, {IcoBitmap(16, 16), 8, 8, 4}}); },
         "image/x-icon", 8, 4},
        {"IcoFourBitBitmapBeforeOneOf32Bits",
         [] { return Ico({{IcoBitmap(16, 16), 8, 8, 4}, {IcoBitmap32(), 8, 8, 32}}); }, "image/x-icon", 8, 32},
        {"IcnsPngTextChunkOf2Gb", [] { return Icns(IcnsPng(Png(HugeText()))); }, "image/x-icns", 0},
        {"IcnsTableEntryBeyondTheEnd",
         [] { return Icns(IcnsBlock("TOC ", 16, IcnsBlock("ic07", 0x7FFFFF00, "")) + IcnsPng(Png())); },
         "image/x-icns", 0},
        {"IcnsPngWhole", [] { return Icns(IcnsPng(Png())); }, "image/x-icns", 2},
        {"IcnsPngTextChunkOf2GbBehindAShortTableEntry",
         [] { return IcnsBehindAShortTableEntry("ic07", 8 + 52, Png(HugeText())); }, "image/x-icns", 0},
        // 4096 × 4096 pixels of 32 bits by the length the table gives, which Qt's reader believes.
        {"Icns4096x4096PixelsBehindAShortTableEntry",
         [] { return IcnsBehindAShortTableEntry("it32", 8 + 4096 * 4096 * 4, std::string(64, '\x10')); },
         "image/x-icns", 0},
        {"IcnsOneBitThenColorOfOneSize", IcnsOneBitThenColorOfOneSize, "image/x-icns", 16, 24},
        {"TgaHeaderAloneDeclaring8000x8000", [] { return TgaFile(8000, 8000, 24, "").substr(0, 18); }, "image/x-tga",
         0},
        {"MngWithAFrame", [] { return Mng(2, 2, Png().substr(kPngSignature.size())); }, "image/x-mng", 2},
        // Qt's XBM reader decodes the whole picture to say whether it can read it.
        {"Xbm5800x5800", [] { return Xbm(5800, 5800, Repeated("0x55,", 725 * 5800)); }, "image/x-xbitmap", 5800, 1},
        {"Webp", [] { return Written("webp"); }, "image/webp", 64, 24},
        {"WebpCutShort", [] { return Written("webp", true); }, "image/webp", 0},
        {"PpmCutShort", [] { return Written("ppm", true); }, "image/x-portable-pixmap", 0},
        {"XpmCutShort", [] { return Written("xpm", true); }, "image/x-xpixmap", 0},
        {"TiffCutShort", [] { return Written("tiff", true); }, "image/tiff", 0},
    };
    return cases;
}

enum class Route { Info, File, Clipboard };

std::string RouteName(Route route) { return route == Route::Info ? "Info" : route == Route::File ? "File" : "Clipboard"; }

// The picture held before one is read: 7 × 7, white.
IndexedImage Held()
{
    QImage white(7, 7, QImage::Format_RGB32);
    white.fill(Qt::white);
    return IndexedImage::FromImage(white);
}

// Reads a picture's bytes on every route, each test one: the information of their file, their
// file opened, or the bytes pasted as another program offers them on the clipboard, under an
// image type.
class Routes {
protected:
    ~Routes() { QGuiApplication::clipboard()->clear(); }

    // Whether `bytes` were read on `route` into `picture_` and `info_` (which start as a 7 × 7
    // picture); `refusal_` is the message a refusal shows on that route, if any.
    bool read(Route route, const std::string& bytes, const char* mimeType)
    {
        const std::string path = Write(dir_, "picture", bytes);
        switch (route) {
        case Route::Info:
            return ReadPictureInfo(path, info_);
        case Route::File:
            refusal_ = "Open error; type of requested file may not be a supported file type";
            return OpenPictureFile(path, picture_, info_);
        case Route::Clipboard:
            refusal_ = "There is no image on the clipboard to paste";
            auto* offered = new QMimeData;
            offered->setData(QString::fromLatin1(mimeType), QByteArray::fromStdString(bytes));
            QGuiApplication::clipboard()->setMimeData(offered);
            return PasteClipboardPicture(picture_, info_);
        }
        return false;
    }

    // Nothing changed, and the route's message shown alone (none for the information).
    void expectRefused(const std::string& message)
    {
        EXPECT_EQ(info_.width, 7);
        EXPECT_EQ(picture_.width(), 7);
        if (message.empty()) {
            EXPECT_TRUE(prompt_.asked().empty());
            return;
        }
        ASSERT_EQ(prompt_.asked().size(), 1u);
        EXPECT_EQ(prompt_.lastText(), message);
        EXPECT_EQ(prompt_.asked().back().title, "Import");
    }

    TempDir dir_;
    ScriptedPrompt prompt_;
    PromptScope scope_{prompt_};
    IndexedImage picture_ = Held();
    PictureInfo info_{7, 7, 24};
    std::string refusal_;
};

class DeclaredLengths : public Routes, public ::testing::TestWithParam<std::tuple<LengthCase, Route>> {};

} // namespace

TEST_P(DeclaredLengths, AreRefusedAtOnceOnEveryRouteOrOpen)
{
    const auto& [c, route] = GetParam();
    if (!read(route, c.bytes(), c.mimeType)) {
        EXPECT_EQ(c.width, 0) << prompt_.lastText();
        expectRefused(refusal_);
        return;
    }
    EXPECT_EQ(info_.width, c.width);
    if (c.bits > 0) {
        EXPECT_EQ(info_.bitsPerPixel, c.bits);
    }
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

INSTANTIATE_TEST_SUITE_P(Pictures, DeclaredLengths,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(Route::Info, Route::File, Route::Clipboard)),
                         [](const auto& info) {
                             return std::get<0>(info.param).label + RouteName(std::get<1>(info.param));
                         });

namespace {

// A GIF's first picture on its screen: four colors in blocks of 2 × 3 pixels (index 3 transparent
// where the layout has a transparent index), its data giving the first `given` pixels it stores.
struct ScreenCase {
    const char* label;
    GifLayout layout;
    size_t given = SIZE_MAX;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.label; }

constexpr std::array<uint32_t, 4> kScreenPictureColors{0xFF0000, 0x00FF00, 0x0000FF, 0x000000};

uint8_t ScreenPictureIndex(int x, int y) { return uint8_t((x / 2 + y / 3) % 4); }

std::string ScreenGif(const ScreenCase& c)
{
    std::vector<uint8_t> indexes;
    for (int y = 0; y < c.layout.height; ++y)
        for (int x = 0; x < c.layout.width; ++x)
            indexes.push_back(ScreenPictureIndex(x, y));
    return FourColorGif(c.layout, kScreenPictureColors, indexes, c.given);
}

// What the screen shows at a pixel: the picture's color where the picture lies and its data
// reaches (its rows top to bottom), white where it is transparent and everywhere else.
QRgb ScreenPixel(const ScreenCase& c, int x, int y)
{
    const GifLayout& l = c.layout;
    const int64_t px = x - l.left, py = y - l.top;
    if (px < 0 || py < 0 || px >= l.width || py >= l.height || size_t(py * l.width + px) >= c.given)
        return qRgb(255, 255, 255);
    const uint8_t index = ScreenPictureIndex(int(px), int(py));
    return index == l.transparent ? qRgb(255, 255, 255) : (kScreenPictureColors[index] | 0xFF000000u);
}

class GifScreens : public Routes, public ::testing::TestWithParam<std::tuple<ScreenCase, Route>> {};

} // namespace

// A GIF is its screen on every route, whatever part of it the first picture covers: the picture
// where the file places it, white around it and where its data ends early, whichever color table
// is in force and whatever the screen's background. Qt's reader would leave that part as memory
// never written where the picture brings a table of its own (the test also runs under valgrind's
// memcheck); one beyond the import's bound is refused by its size.
TEST_P(GifScreens, OpenAsTheirScreenWhiteWhereThePictureDoesNotDraw)
{
    const auto& [c, route] = GetParam();
    const int width = c.layout.screenWidth, height = c.layout.screenHeight;
    const bool read = this->read(route, ScreenGif(c), "image/gif");
    if (!PictureFitsImport(width, height)) {
        EXPECT_FALSE(read);
        expectRefused(route == Route::Info ? ""
                                           : "The picture is too large to import:" + NumberText(int64_t{width}) +
                                                 " x" + NumberText(int64_t{height}) + " pixels");
        return;
    }
    ASSERT_TRUE(read) << prompt_.lastText();
    EXPECT_EQ(info_.width, width);
    EXPECT_EQ(info_.height, height);
    if (route == Route::Info)
        return;
    ASSERT_EQ(picture_.width(), width);
    ASSERT_EQ(picture_.height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(picture_.pixel(x, y), ScreenPixel(c, x, y)) << x << ", " << y;
}

// Small enough to run under memcheck.
INSTANTIATE_TEST_SUITE_P(
    Small, GifScreens,
    ::testing::Combine(
        ::testing::Values(
            // As giflib writes a picture with a table of its own: the background index names an
            // entry of the picture's table too.
            ScreenCase{"OwnTableOn301x211Screen", {301, 211, 20, 30, 150, 100, true, -1, 1}},
            ScreenCase{"OwnTableTransparentOn301x211Screen", {301, 211, 20, 30, 150, 100, true, 3, 1}},
            ScreenCase{"OwnTableInterlacedOn301x211Screen", {301, 211, 20, 30, 150, 100, true, -1, 2, true}},
            ScreenCase{"OwnTableDataEndedInItsFortiethRow", {301, 211, 20, 30, 150, 100, true, -1, 1}, 150 * 39 + 7},
            ScreenCase{"OwnTableAtTheScreensCorner", {64, 48, 0, 0, 10, 10, true, -1, 0}},
            ScreenCase{"GlobalTableBackgroundOn301x211Screen", {301, 211, 20, 30, 150, 100, false, -1, 1}},
            ScreenCase{"GlobalTableTransparentOn301x211Screen", {301, 211, 20, 30, 150, 100, false, 3, 1}},
            ScreenCase{"GlobalTableDataEndedInItsFortiethRow", {301, 211, 20, 30, 150, 100, false, -1, 1}, 150 * 39},
            ScreenCase{"WholeScreenTransparent", {40, 30, 0, 0, 40, 30, true, 3, 1}},
            ScreenCase{"PictureBeyondTheScreensCorner", {100, 80, 60, 50, 80, 60, true, -1, 1}},
            ScreenCase{"PictureOffTheScreen", {100, 80, 120, 10, 20, 20, true, -1, 1}}),
        ::testing::Values(Route::Info, Route::File, Route::Clipboard)),
    [](const auto& info) { return std::get<0>(info.param).label + RouteName(std::get<1>(info.param)); });

INSTANTIATE_TEST_SUITE_P(
    Large, GifScreens,
    ::testing::Combine(::testing::Values(ScreenCase{"OnePixelOn8192x8192Screen", {8192, 8192, 8191, 8191, 1, 1}},
                                         ScreenCase{"OwnTableOnePixelOn8192x8192Screen",
                                                    {8192, 8192, 4000, 3000, 1, 1, true, -1, 1}},
                                         ScreenCase{"OnePixelOn8192x8193Screen", {8192, 8193, 0, 0, 1, 1}}),
                       ::testing::Values(Route::Info, Route::File, Route::Clipboard)),
    [](const auto& info) { return std::get<0>(info.param).label + RouteName(std::get<1>(info.param)); });

namespace {

// Pictures of 16-bit channels, which Qt decodes at 8 bytes a pixel.
struct DeepCase {
    const char* label;
    std::function<std::string()> bytes;
    const char* mimeType;
    int width, height;
    bool alpha;
};

void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.label; }

class DeepPictures : public Routes, public ::testing::TestWithParam<std::tuple<DeepCase, Route>> {};

} // namespace

// Beyond 32 Mi pixels such a picture is more than the allocation limit of 32-bit pixels while it
// is decoded: every one the import's bound admits opens on every route, its colors as 8-bit
// channels give them; one beyond the bound is refused by its size.
TEST_P(DeepPictures, OpenOnEveryRouteUpToTheBound)
{
    const auto& [c, route] = GetParam();
    const bool read = this->read(route, c.bytes(), c.mimeType);
    if (!PictureFitsImport(c.width, c.height)) {
        EXPECT_FALSE(read);
        expectRefused(route == Route::Info ? ""
                                           : "The picture is too large to import:" + NumberText(int64_t{c.width}) +
                                                 " x" + NumberText(int64_t{c.height}) + " pixels");
        return;
    }
    ASSERT_TRUE(read) << prompt_.lastText();
    EXPECT_EQ(info_.width, c.width);
    EXPECT_EQ(info_.height, c.height);
    if (route == Route::Info)
        return;
    ASSERT_EQ(picture_.width(), c.width);
    ASSERT_EQ(picture_.height(), c.height);
    EXPECT_EQ(picture_.pixel(0, 0), qRgb(255, 0, 128));
    EXPECT_EQ(picture_.pixel(c.width - 1, c.height - 1), c.alpha ? qRgb(255, 255, 255) : qRgb(0, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DeepPictures,
    ::testing::Combine(
        ::testing::Values(DeepCase{"Png8192x4097", [] { return Png16(8192, 4097, false); }, "image/png", 8192, 4097, false},
                          DeepCase{"PngWithAlpha6000x6000", [] { return Png16(6000, 6000, true); }, "image/png", 6000,
                                   6000, true},
                          DeepCase{"Tiff6000x6000", [] { return Tiff16(6000, 6000); }, "image/tiff", 6000, 6000, false},
                          DeepCase{"Png8192x8193", [] { return Png16(8192, 8193, false); }, "image/png", 8192, 8193,
                                   false}),
        ::testing::Values(Route::Info, Route::File, Route::Clipboard)),
    [](const auto& info) { return std::get<0>(info.param).label + RouteName(std::get<1>(info.param)); });
