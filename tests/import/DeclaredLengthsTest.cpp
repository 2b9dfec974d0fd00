// Pictures whose bytes declare more than they hold (a chunk longer than the file, more pixels or
// blocks than the data could fill, a screen far beyond its first picture, text longer than the
// import takes, a PNG like that inside an icon) get the same answer from every route that reads a
// picture: the info read, File > Open and Paste. They are refused at once, with the usual message,
// before Qt's reader takes memory for what they declare; the same kinds of picture whole and honest
// open on every route, among them the extremes other programs write: a first picture a sliver of
// its screen, text that inflates a thousandfold, an end chunk without its check value.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PictureBytes.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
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

std::string Mng(uint32_t width, uint32_t height)
{
    std::string header;
    for (uint32_t field : {width, height, 1u, 0u, 0u, 0u, 1u})
        PutBe(header, field);
    return "\x8AMNG\r\n\x1A\n" + PngChunk("MHDR", header) + PngChunk("MEND", "");
}

// An ICO (or, with a type of 2, a cursor) of one entry, `width` × `height` of `bits` in its
// directory, whose data is `data`.
std::string Ico(const std::string& data, uint8_t width, uint8_t height, uint16_t bits)
{
    std::string ico;
    for (uint32_t field : {0u, 1u, 1u})
        PutLe(ico, field, 2);
    ico += {char(width), char(height), '\0', '\0'};
    PutLe(ico, 1, 2);
    PutLe(ico, bits, 2);
    PutLe(ico, uint32_t(data.size()), 4);
    PutLe(ico, 22, 4);
    return ico + data;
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

struct LengthCase {
    const char* label;
    std::function<std::string()> bytes;
    const char* mimeType;  // as another program offers it on the clipboard
    int width;             // 0: refused on every route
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
        {"GifOnePixelOn8192x8192Screen", [] { return Gif(8192, 8192, kOneWhitePixel, {0, 0, 1, 1}); }, "image/gif",
         0},
        {"GifOnePixelAt8000x8000OfAScreenOfNoSize", [] { return Gif(0, 0, kOneWhitePixel, {8000, 8000, 1, 1}); },
         "image/gif", 0},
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
        {"IcoBitmapWhole", [] { return Ico(IcoBitmap(16, 16), 8, 8, 4); }, "image/x-icon", 8},
        {"IcnsPngTextChunkOf2Gb", [] { return Icns(IcnsPng(Png(HugeText()))); }, "image/x-icns", 0},
        {"IcnsTableEntryBeyondTheEnd",
         [] { return Icns(IcnsBlock("TOC ", 16, IcnsBlock("ic07", 0x7FFFFF00, "")) + IcnsPng(Png())); },
         "image/x-icns", 0},
    };
    return cases;
}

enum class Route { Info, File, Clipboard };

// Another program's picture as the desktop's clipboard offers it: the file's bytes under an image
// type.
QMimeData* Offered(const LengthCase& c, const std::string& bytes)
{
    auto* offered = new QMimeData;
    offered->setData(QString::fromLatin1(c.mimeType), QByteArray::fromStdString(bytes));
    return offered;
}

class DeclaredLengths : public ::testing::TestWithParam<std::tuple<LengthCase, Route>> {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    TempDir dir_;
    ScriptedPrompt prompt_;
    PromptScope scope_{prompt_};
};

} // namespace

TEST_P(DeclaredLengths, AreRefusedAtOnceOnEveryRouteOrOpen)
{
    const auto& [c, route] = GetParam();
    const std::string bytes = c.bytes();
    const std::string path = Write(dir_, "picture", bytes);
    QImage held(7, 7, QImage::Format_RGB32);
    held.fill(Qt::white);
    IndexedImage picture = IndexedImage::FromImage(held);
    PictureInfo info{7, 7, 24};
    bool read = false;
    std::string message;
    switch (route) {
    case Route::Info:
        read = ReadPictureInfo(path, info);
        break;
    case Route::File:
        read = OpenPictureFile(path, picture);
        info.width = picture.width();
        message = "Open error; type of requested file may not be a supported file type";
        break;
    case Route::Clipboard:
        QGuiApplication::clipboard()->setMimeData(Offered(c, bytes));
        read = PasteClipboardPicture(picture, info);
        message = "There is no image on the clipboard to paste";
        break;
    }
    if (c.width > 0) {
        EXPECT_TRUE(read);
        EXPECT_EQ(info.width, c.width);
        EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
        return;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(info.width, 7);
    EXPECT_EQ(picture.width(), 7);
    if (message.empty()) {
        EXPECT_TRUE(prompt_.asked().empty());
    } else {
        ASSERT_EQ(prompt_.asked().size(), 1u);
        EXPECT_EQ(prompt_.lastText(), message);
        EXPECT_EQ(prompt_.asked().back().title, "Import");
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DeclaredLengths,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(Route::Info, Route::File, Route::Clipboard)),
                         [](const auto& info) {
                             const Route route = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).label) +
                                    (route == Route::Info ? "Info" : route == Route::File ? "File" : "Clipboard");
                         });
