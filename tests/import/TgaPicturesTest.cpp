// TGA files of every kind the format has, laid out byte by byte: each opens as the picture it is,
// the right way up and the right way round from whichever corner it is stored, says the bits its
// header gives, and pastes from the clipboard as it opens; one that lacks any pixel it declares is
// refused wherever it was cut, and one larger than the import takes is refused by its size.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <sys/stat.h>
#include <ostream>
#include <tuple>

#include "PictureBytes.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "import/TgaFile.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::imports;
using namespace gmh::test;

namespace {

constexpr const char* kOpenError = "Open error; type of requested file may not be a supported file type";
constexpr const char* kNoImage = "There is no image on the clipboard to paste";

// Every case's picture, 3 × 2, in color numbers as it is seen: a run and a single pixel on the
// top row, a single pixel and a run below it.
constexpr int kTopRow[3] = {0, 0, 1}, kBottomRow[3] = {2, 3, 3};
const QRgb kColors[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
constexpr uint8_t kGreys[4] = {230, 140, 60, 0};

struct TgaKind {
    const char* label;
    uint8_t imageType, bits;
    uint8_t mapEntryBits = 0;  // a color-mapped picture's entries
    uint16_t mapFirst = 0;     // the index of the map's first entry
    bool unusedMap = false;    // a true color picture that carries a map
    int32_t colorBits = 0;     // the bits ReadPictureInfo says

    bool mapped() const { return (imageType & 7) == 1; }
    bool grey() const { return (imageType & 7) == 3 || (mapped() && mapEntryBits == 8); }
    QRgb color(int n) const { return grey() ? qRgb(kGreys[n], kGreys[n], kGreys[n]) : kColors[n]; }
};

void PrintTo(const TgaKind& kind, std::ostream* out) { *out << kind.label; }

// A color as a pixel (or a map entry) of `bits`: gray levels for 8 and 16 bits of gray (the
// second byte alpha), 5 bits a channel for 15 and 16, blue, green, red (and alpha) for 24 and 32.
std::string ColorBytes(const TgaKind& kind, int n, uint8_t bits)
{
    if (kind.grey())
        return bits == 8 ? std::string(1, char(kGreys[n])) : std::string{char(kGreys[n]), '\xFF'};
    const QRgb c = kColors[n];
    std::string out;
    if (bits == 15 || bits == 16)
        PutLe(out, (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3, 2);
    else
        out = {char(qBlue(c)), char(qGreen(c)), char(qRed(c))};
    if (bits == 32)
        out += '\xFF';
    return out;
}

std::string PixelBytes(const TgaKind& kind, int n)
{
    if (!kind.mapped())
        return ColorBytes(kind, n, kind.bits);
    std::string index;
    PutLe(index, uint32_t(kind.mapFirst + n), kind.bits / 8);
    return index;
}

// The corner a file's first stored pixel shows at.
enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };

bool TopRowFirst(Corner c) { return c == Corner::TopLeft || c == Corner::TopRight; }
bool RightToLeft(Corner c) { return c == Corner::BottomRight || c == Corner::TopRight; }

// The case's file: its rows stored from the corner `first`, run-length packets for the run-length
// types, a name before the map and the pixels where `named`.
std::string KindFile(const TgaKind& kind, Corner first, bool footer, bool named = false)
{
    std::string pixels;
    for (const int* row : TopRowFirst(first) ? std::initializer_list<const int*>{kTopRow, kBottomRow}
                                             : std::initializer_list<const int*>{kBottomRow, kTopRow})
        for (int k = 0; k < 3; ++k)
            pixels += PixelBytes(kind, row[RightToLeft(first) ? 2 - k : k]);
    TgaLayout layout{.imageType = kind.imageType, .bits = kind.bits, .topRowFirst = TopRowFirst(first),
                     .rightToLeft = RightToLeft(first), .footer = footer, .name = named ? "gm" : ""};
    if (kind.mapped() || kind.unusedMap) {
        layout.mapEntryBits = kind.unusedMap ? 24 : kind.mapEntryBits;
        for (int n = 0; n < 4; ++n)
            layout.map += kind.unusedMap ? std::string("\1\2\3") : ColorBytes(kind, n, kind.mapEntryBits);
        layout.mapFirst = kind.mapFirst;
    }
    if (kind.imageType >= 9)
        pixels = TgaRunLength(pixels, 3, (kind.bits + 7u) / 8u);
    return Tga(layout, 3, 2, pixels);
}

const TgaKind kKinds[] = {
    {"ColorMapped24", 1, 8, 24, 0, false, 8},
    {"ColorMapped32", 1, 8, 32, 0, false, 8},
    {"ColorMapped16", 1, 8, 16, 0, false, 8},
    {"ColorMapped15", 1, 8, 15, 0, false, 8},
    {"ColorMappedGray8", 1, 8, 8, 0, false, 8},
    {"ColorMappedSixteenBitIndexes", 1, 16, 24, 0, false, 16},
    {"ColorMappedFromIndexTwo", 1, 8, 24, 2, false, 8},
    {"TrueColor15", 2, 15, 0, 0, false, 16},
    {"TrueColor16", 2, 16, 0, 0, false, 16},
    {"TrueColor24", 2, 24, 0, 0, false, 24},
    {"TrueColor32", 2, 32, 0, 0, false, 32},
    {"TrueColorWithAMapItDoesNotUse", 2, 24, 0, 0, true, 24},
    {"Gray8", 3, 8, 0, 0, false, 8},
    {"GrayWithAlpha16", 3, 16, 0, 0, false, 16},
    {"RunLengthColorMapped24", 9, 8, 24, 0, false, 8},
    {"RunLengthColorMapped32", 9, 8, 32, 0, false, 8},
    {"RunLengthColorMapped16", 9, 8, 16, 0, false, 8},
    {"RunLengthColorMapped15", 9, 8, 15, 0, false, 8},
    {"RunLengthColorMappedGray8", 9, 8, 8, 0, false, 8},
    {"RunLengthColorMappedSixteenBitIndexes", 9, 16, 24, 0, false, 16},
    {"RunLengthTrueColor15", 10, 15, 0, 0, false, 16},
    {"RunLengthTrueColor16", 10, 16, 0, 0, false, 16},
    {"RunLengthTrueColor24", 10, 24, 0, 0, false, 24},
    {"RunLengthTrueColor32", 10, 32, 0, 0, false, 32},
    {"RunLengthGray8", 11, 8, 0, 0, false, 8},
    {"RunLengthGrayWithAlpha16", 11, 16, 0, 0, false, 16},
};

// A kind, the corner stored first, with the footer, with a name.
class TgaKinds : public ::testing::TestWithParam<std::tuple<TgaKind, Corner, bool, bool>> {};

// The file's bytes as another program offers them on the clipboard.
void OfferOnTheClipboard(const std::string& bytes)
{
    auto* offered = new QMimeData;  // the clipboard takes it
    offered->setData("image/x-tga", QByteArray::fromStdString(bytes));
    QGuiApplication::clipboard()->setMimeData(offered);
}

} // namespace

TEST_P(TgaKinds, OpenAsThePictureTheyAreWithTheirBits)
{
    const auto& [kind, first, footer, named] = GetParam();
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string bytes = KindFile(kind, first, footer, named);
    const std::string path = Write(dir, "picture.tga", bytes);
    PictureInfo info;
    ASSERT_TRUE(ReadPictureInfo(path, info));
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.bitsPerPixel, kind.colorBits);
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(path, picture)) << prompt.lastText();
    EXPECT_TRUE(prompt.asked().empty());
    ASSERT_EQ(picture.width(), 3);
    ASSERT_EQ(picture.height(), 2);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(picture.pixel(x, 0), kind.color(kTopRow[x])) << "top row, pixel " << x;
        EXPECT_EQ(picture.pixel(x, 1), kind.color(kBottomRow[x])) << "bottom row, pixel " << x;
    }

    OfferOnTheClipboard(bytes);
    IndexedImage pasted;
    PictureInfo pastedInfo;
    ASSERT_TRUE(PasteClipboardPicture(pasted, pastedInfo)) << prompt.lastText();
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(pasted.image() == picture.image());
    EXPECT_EQ(pastedInfo.width, 3);
    EXPECT_EQ(pastedInfo.height, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, TgaKinds,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Corner::BottomLeft, Corner::BottomRight,
                                                              Corner::TopLeft, Corner::TopRight),
                                            ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             const Corner first = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).label) +
                                    (TopRowFirst(first) ? "TopRowFirst" : "BottomRowFirst") +
                                    (RightToLeft(first) ? "RightToLeft" : "") +
                                    (std::get<2>(info.param) ? "WithFooter" : "WithoutFooter") +
                                    (std::get<3>(info.param) ? "Named" : "");
                         });

// A decoder that reads a missing byte of run-length data as 0, or leaves missing uncompressed rows
// as the memory under them was, would open a cut file: a file cut anywhere before its last
// pixel's last byte is refused, on Open and on Paste, and the picture held stays; cut only in its
// footer, it is a TGA without one and opens whole.
TEST(TgaPictures, OneCutBeforeItsLastPixelIsRefused)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    for (const std::string label : {"TrueColor24", "TrueColor16", "RunLengthTrueColor24", "RunLengthColorMapped24",
                                    "RunLengthColorMappedSixteenBitIndexes"}) {
        const TgaKind& kind = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                            [&](const TgaKind& k) { return k.label == label; });
        const std::string whole = KindFile(kind, Corner::BottomLeft, true, true);
        const size_t lastPixelEnds = whole.size() - 26;
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            const std::string path = Write(dir, "cut.tga", whole.substr(0, cut));
            QImage held(7, 7, QImage::Format_RGB32);
            held.fill(Qt::white);
            IndexedImage picture = IndexedImage::FromImage(held);
            const size_t asked = prompt.asked().size();
            const bool opened = OpenPictureFile(path, picture);
            ASSERT_EQ(opened, cut >= lastPixelEnds) << kind.label << " cut at " << cut;
            OfferOnTheClipboard(whole.substr(0, cut));
            IndexedImage pasted = IndexedImage::FromImage(held);
            PictureInfo info{7, 7, 24};
            EXPECT_EQ(PasteClipboardPicture(pasted, info), opened) << kind.label << " pasted, cut at " << cut;
            QGuiApplication::clipboard()->clear();
            if (opened) {
                EXPECT_EQ(picture.pixel(2, 1), kind.color(kBottomRow[2])) << kind.label << " cut at " << cut;
                EXPECT_TRUE(pasted.image() == picture.image()) << kind.label << " cut at " << cut;
                continue;
            }
            ASSERT_EQ(prompt.asked().size(), asked + 2) << kind.label << " cut at " << cut;
            EXPECT_EQ(prompt.asked()[asked].text, kOpenError) << kind.label << " cut at " << cut;
            EXPECT_EQ(prompt.lastText(), kNoImage) << kind.label << " cut at " << cut;
            EXPECT_EQ(picture.width(), 7);
            EXPECT_EQ(pasted.width(), 7);
            EXPECT_EQ(info.width, 7);
        }
    }
}

// 65535 × 65535 pixels from a few packets: refused before decoding, by its size, as every
// picture beyond the import's bound is; the same picture small opens.
TEST(TgaPictures, OneDeclaringMoreThanTheImportTakesIsRefusedByItsSize)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string packets = std::string("\xFF\0\0\xFF", 4) + std::string("\x81\0\xFF\0", 4);
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(Write(dir, "small.tga", Tga({.imageType = 10}, 65, 2, packets)), picture));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(picture.pixel(64, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(64, 1), qRgb(255, 0, 0));

    const std::string huge = Tga({.imageType = 10}, 65535, 65535, packets);
    EXPECT_FALSE(OpenPictureFile(Write(dir, "huge.tga", huge), picture));
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.lastText(), "The picture is too large to import: 65535 x 65535 pixels");
    EXPECT_EQ(prompt.asked().back().title, "Import");
    EXPECT_EQ(picture.width(), 65);

    OfferOnTheClipboard(huge);
    PictureInfo info{65, 2, 24};
    EXPECT_FALSE(PasteClipboardPicture(picture, info));
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.lastText(), "The picture is too large to import: 65535 x 65535 pixels");
    EXPECT_EQ(picture.width(), 65);
    EXPECT_EQ(info.width, 65);
}

// Bytes whose header does not read as a TGA's, though Qt's TGA reader takes them (it ignores the
// color map's type and has no size check of its own): refused at once on every route, as any
// unreadable picture is. The first is 48 bytes declaring 8000 × 8000 pixels of 32 bits: decoded,
// it took minutes and half a gigabyte.
TEST(TgaPictures, OneOnlyQtsReaderTakesIsRefusedOnEveryRoute)
{
    struct Case {
        const char* label;
        uint16_t width, height;
        uint8_t bits;
        size_t pixelBytes;  // one pixel of the first; all of the second's
    };
    for (const Case& c : {Case{"Huge", 8000, 8000, 32, 4}, Case{"Whole", 4, 2, 24, 24}}) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        ScriptedPrompt prompt;
        PromptScope scope(prompt);
        std::string bytes = Tga({.bits = c.bits}, c.width, c.height, std::string(c.pixelBytes, '@'));
        bytes[1] = 2;  // a color map type the format does not have
        const std::string path = Write(dir, "qt-only.tga", bytes);

        PictureInfo info{7, 7, 24};
        EXPECT_FALSE(ReadPictureInfo(path, info));
        EXPECT_EQ(info.width, 7);
        QImage white(7, 7, QImage::Format_RGB32);
        white.fill(Qt::white);
        IndexedImage picture = IndexedImage::FromImage(white);
        EXPECT_FALSE(OpenPictureFile(path, picture));
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.lastText(), kOpenError);
        OfferOnTheClipboard(bytes);
        EXPECT_FALSE(PasteClipboardPicture(picture, info));
        QGuiApplication::clipboard()->clear();
        ASSERT_EQ(prompt.asked().size(), 2u);
        EXPECT_EQ(prompt.lastText(), kNoImage);
        EXPECT_EQ(picture.width(), 7);
        EXPECT_EQ(info.width, 7);
    }
}

// A file swapped for a pipe after its header was read is refused at once, not waited on: the
// pixels are read through the shared bounded reader, which opens nothing but a regular file.
TEST(TgaPictures, APipeInPlaceOfTheFileIsNotWaitedOn)
{
    TempDir dir;
    const std::string path = Write(dir, "picture.tga", Tga({}, 1, 1, std::string("\1\2\3")));
    const std::optional<TgaHeader> header = ReadTgaHeader(path);
    ASSERT_TRUE(header);
    ASSERT_TRUE(ReadTgaFile(path, *header));
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadTgaFile(path, *header));
}
