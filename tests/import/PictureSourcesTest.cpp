// Picture files read against files laid out byte by byte: a BMP or TGA that declares more pixels
// than its bytes hold is refused before it is decoded, whichever header Qt's reader takes; a JPEG
// whose header fails is refused; a BMP stored top row first reads as the picture it is.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "PictureBytes.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::imports;
using namespace gmh::test;

namespace {

constexpr const char* kOpenError = "Open error; type of requested file may not be a supported file type";

// The picture held before a file is opened.
IndexedImage Held()
{
    QImage white(7, 7, QImage::Format_RGB32);
    white.fill(Qt::white);
    return IndexedImage::FromImage(white);
}

struct BmpCase {
    const char* label;
    uint32_t sizeField;
    bool opens;        // whether Qt's reader takes the header the size field names
    bool dib = false;  // the same without its file header, as a file named .dib is read
};

class BmpHeaders : public ::testing::TestWithParam<BmpCase> {
protected:
    // A picture of 24-bit pixels under the header of the case's size field: the old header's
    // 16-bit sizes under any size field but those of the info headers.
    std::string write(const std::string& name, uint16_t width, uint16_t height, const std::string& pixels)
    {
        const BmpCase& c = GetParam();
        const bool info = c.sizeField == 40 || c.sizeField == 124;
        const std::string bmp = info ? InfoHeaderBmp(width, height, 24, "", pixels, c.sizeField)
                                     : OldHeaderBmp(c.sizeField, width, height, 24, pixels);
        return c.dib ? Write(dir_, name + ".dib", bmp.substr(14)) : Write(dir_, name + ".bmp", bmp);
    }
    void expectRefused(const std::string& path)
    {
        EXPECT_FALSE(OpenPictureFile(path, picture_)) << path;
        EXPECT_EQ(prompt_.lastText(), kOpenError);
        EXPECT_EQ(prompt_.asked().back().title, "Import");
        EXPECT_EQ(picture_.width(), 7);
    }

    TempDir dir_;
    ScriptedPrompt prompt_;
    PromptScope scope_{prompt_};
    IndexedImage picture_ = Held();
};

} // namespace

// The pixels a BMP declares must be in the file, where Qt's reader looks for them, before it is
// decoded: not 8000 × 8000 pixels from 68 bytes (a quarter of a gigabyte decoded), nor a last row
// without its padding, which the reader would leave as the memory under it was. Qt reads the
// old header under any size field but those of the info headers it knows, and then looks for the
// pixels as many bytes on as the field says, so a size field it does not know is refused.
TEST_P(BmpHeaders, PixelsBeyondTheFileAreRefusedBeforeDecoding)
{
    expectRefused(write("huge", 8000, 8000, std::string(68, '\x7f')));

    const std::string red = Row24(3, 255, 0, 0), blue = Row24(3, 0, 0, 255);  // rows of 12 bytes
    const std::string whole = write("whole", 3, 3, blue + blue + red);        // bottom row first
    if (!GetParam().opens) {
        expectRefused(whole);
        return;
    }
    ASSERT_TRUE(OpenPictureFile(whole, picture_));
    EXPECT_EQ(prompt_.asked().size(), 1u);
    ASSERT_EQ(picture_.height(), 3);
    EXPECT_EQ(picture_.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture_.pixel(2, 2), qRgb(0, 0, 255));
    picture_ = Held();
    expectRefused(write("short", 3, 3, blue + blue + red.substr(0, 9)));
}

INSTANTIATE_TEST_SUITE_P(SizeFields, BmpHeaders,
                         ::testing::Values(BmpCase{"Old", 12, true}, BmpCase{"Info", 40, true},
                                           BmpCase{"InfoVersion5", 124, true}, BmpCase{"OldInADib", 12, true, true},
                                           BmpCase{"Negative", 0xFFFFFF0C, false}, BmpCase{"Twelve256On", 0x10C, false},
                                           BmpCase{"Twelve65536On", 0x1000C, false}, BmpCase{"Forty256On", 0x128, false},
                                           BmpCase{"FiftySix", 56, false}, BmpCase{"Twelve256OnInADib", 0x10C, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A negative height stores the top row first: the picture is its size the right way up, with the
// bits of its pixels, and its rows still bound what it may declare.
TEST(PictureSources, ABmpStoredTopRowFirstReadsAsThePictureItIs)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string rows = Row24(5, 255, 0, 0) + Row24(5, 0, 255, 0) + Row24(5, 0, 0, 255);
    const std::string path = Write(dir, "top-down.bmp", InfoHeaderBmp(5, -3, 24, "", rows));
    PictureInfo info;
    ASSERT_TRUE(ReadPictureInfo(path, info));
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.bitsPerPixel, 24);
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(path, picture));
    ASSERT_EQ(picture.height(), 3);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(4, 2), qRgb(0, 0, 255));

    EXPECT_FALSE(OpenPictureFile(Write(dir, "tall.bmp", InfoHeaderBmp(5, -3000, 24, "", rows)), picture));
    EXPECT_EQ(prompt.lastText(), kOpenError);
    EXPECT_EQ(picture.height(), 3);
}

// A Huffman table whose counts add up to more codes than a table holds: the JPEG reader fails on
// the header, and nothing it would have said of the picture is asked.
TEST(PictureSources, AJpegWhoseHeaderFailsIsRefused)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    std::string bytes = "\xFF\xD8\xFF\xC4";
    bytes += {'\x00', '\x13', '\x00'};  // the segment's length, then table 0
    bytes += std::string(16, '\xFF') + "\xFF\xD9";
    const std::string path = Write(dir, "damaged.jpg", bytes);
    PictureInfo info{7, 8, 24};
    EXPECT_FALSE(ReadPictureInfo(path, info));
    EXPECT_EQ(info.width, 7);
    IndexedImage picture;
    EXPECT_FALSE(OpenPictureFile(path, picture));
    EXPECT_EQ(prompt.lastText(), kOpenError);
    EXPECT_TRUE(picture.isNull());
}

// Qt's TGA reader decodes a short file at its declared size as its BMP reader does, and takes
// minutes over a large picture read from next to nothing.
TEST(PictureSources, ATgaWhosePixelsRunBeyondTheFileIsRefused)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string red = Row24(4, 255, 0, 0), blue = Row24(4, 0, 0, 255);  // 4 pixels: no padding
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(Write(dir, "whole.tga", TgaFile(4, 2, 24, blue + red)), picture));
    ASSERT_EQ(picture.height(), 2);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(3, 1), qRgb(0, 0, 255));
    for (const std::string& bytes : {TgaFile(4, 2, 24, blue + red.substr(0, 11)), TgaFile(600, 500, 24, blue)}) {
        EXPECT_FALSE(OpenPictureFile(Write(dir, "short.tga", bytes), picture));
        EXPECT_EQ(prompt.lastText(), kOpenError);
        EXPECT_EQ(picture.height(), 2);
    }
}

// A TGA's pixels have their full colors, and are transparent only where some of them show, stored
// either way up, in run-length packets or not: a 16-bit pixel's top bit is alpha only where its
// header gives it alpha bits, a 32-bit pixel's fourth byte whatever the header says, as other
// readers take it (netpbm writes transparent pictures with no alpha bits in the header); a
// picture of which nothing showed was laid on white, one color.
struct TgaAlpha {
    const char* label;
    uint8_t bits, alphaBits;
    bool topRowAlpha, bottomRowAlpha;  // the attribute bit set (16 bits), alpha 255 (32 bits)
    bool bottomRowWhite;               // laid on white: transparent where alpha is real
    bool runLength = false, topRowFirst = false, footer = true;
};

class TgaPixels : public ::testing::TestWithParam<TgaAlpha> {};

TEST_P(TgaPixels, ShowTheirColorsUnlessTheirAlphaIsReal)
{
    const TgaAlpha& c = GetParam();
    // Red, green, blue on the top row, blue, red, green below it; a 5-bit channel of 31 reads 255.
    const uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F;
    std::string pixels;
    const auto rows = c.topRowFirst ? std::initializer_list<uint32_t>{red, green, blue, blue, red, green}
                                    : std::initializer_list<uint32_t>{blue, red, green, red, green, blue};
    for (const uint32_t p : rows) {
        const bool alpha = (pixels.size() / (c.bits / 8u) < 3) == c.topRowFirst ? c.topRowAlpha : c.bottomRowAlpha;
        if (c.bits == 16) {
            PutLe(pixels, p | (alpha ? 0x8000 : 0), 2);
        } else {
            const auto full = [p](int shift) { return (p >> shift) & 0x1F ? 0xFFu : 0u; };
            PutLe(pixels, full(0) | full(5) << 8 | full(10) << 16 | (alpha ? 0xFF000000u : 0), 4);
        }
    }
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage picture;
    if (c.runLength)
        pixels = TgaRunLength(pixels, 3, c.bits / 8u);
    const TgaLayout layout{.imageType = uint8_t(c.runLength ? 10 : 2), .bits = c.bits, .alphaBits = c.alphaBits,
                           .topRowFirst = c.topRowFirst, .footer = c.footer};
    ASSERT_TRUE(OpenPictureFile(Write(dir, "pixels.tga", Tga(layout, 3, 2, pixels)), picture));
    ASSERT_EQ(picture.height(), 2);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(2, 0), qRgb(0, 0, 255));
    const uint32_t white = qRgb(255, 255, 255);
    EXPECT_EQ(picture.pixel(0, 1), c.bottomRowWhite ? white : qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 1), c.bottomRowWhite ? white : qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(2, 1), c.bottomRowWhite ? white : qRgb(0, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(Pixels, TgaPixels,
                         ::testing::Values(TgaAlpha{"NoAlphaBitsAttributeClear", 16, 0, false, false, false},
                                           TgaAlpha{"NoAlphaBitsAttributeSet", 16, 0, true, true, false},
                                           TgaAlpha{"NoAlphaBitsAttributeMixed", 16, 0, true, false, false},
                                           TgaAlpha{"OneAlphaBitAttributeClear", 16, 1, false, false, false},
                                           TgaAlpha{"OneAlphaBitAttributeSet", 16, 1, true, true, false},
                                           TgaAlpha{"OneAlphaBitAttributeMixed", 16, 1, true, false, true},
                                           TgaAlpha{"ThirtyTwoBitsNoAlphaBitsMixed", 32, 0, true, false, true},
                                           TgaAlpha{"ThirtyTwoBitsNoAlphaBitsNoneShows", 32, 0, false, false, false},
                                           TgaAlpha{"ThirtyTwoBitsEightAlphaBitsMixed", 32, 8, true, false, true},
                                           TgaAlpha{"OneAlphaBitAttributeMixedRunLength", 16, 1, true, false, true, true},
                                           TgaAlpha{"OneAlphaBitAttributeMixedTopRowFirst", 16, 1, true, false, true,
                                                    false, true},
                                           TgaAlpha{"OneAlphaBitAttributeMixedRunLengthTopRowFirstWithoutFooter", 16, 1,
                                                    true, false, true, true, true, false},
                                           TgaAlpha{"NoAlphaBitsAttributeMixedRunLength", 16, 0, true, false, false, true},
                                           TgaAlpha{"ThirtyTwoBitsNoAlphaBitsMixedRunLength", 32, 0, true, false, true,
                                                    true},
                                           TgaAlpha{"ThirtyTwoBitsEightAlphaBitsMixedRunLengthTopRowFirst", 32, 8, true,
                                                    false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });
