// What a picture source decodes: run-length BMPs whose data ends before their last pixel, at the
// end of a record or inside one, open from a file or from the clipboard with a defined color in
// every pixel the file does not set, the same in every open; and a picture
// whose declared size is more than the import can take is refused before it is decoded, from a
// file or from the clipboard, with its size named.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <fstream>
#include <memory>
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

// Four entries (blue, green, red, unused per entry), the first one the color of every pixel the
// data leaves unset.
const QRgb kPalette[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(240, 240, 0)};

std::string Palette()
{
    std::string bytes;
    for (QRgb c : kPalette)
        bytes += {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), '\0'};
    return bytes;
}

// Leaves the heap's free blocks of a small picture's size full of a byte no decoder writes here,
// so that pixels a decoder leaves as it found them show.
void DirtyTheHeap()
{
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    for (size_t size : {64u * 64u, 64u * 64u / 2u, 4096u + 64u, 148u * 64u})
        for (int i = 0; i < 64; ++i) {
            blocks.push_back(std::make_unique<uint8_t[]>(size));
            std::fill_n(blocks.back().get(), size, uint8_t{0xAB});
        }
}

// Leaves the stack below the caller full of the same byte, so that a decoder's local variable
// that a missing byte leaves unset shows.
[[gnu::noinline]] void DirtyTheStack()
{
    volatile uint8_t junk[256 * 1024];
    for (volatile uint8_t& byte : junk)
        byte = 0xAB;
}

// Both, before a picture is decoded.
void DirtyTheMemory()
{
    DirtyTheHeap();
    DirtyTheStack();
}

struct RunLengthCase {
    const char* label;
    int32_t width;
    uint16_t bits;
    uint32_t compression;
    std::string data;
    std::string bottom;  // the palette indexes of the bottom row, repeated over the pixels the data sets
    int set;             // how many of the bottom row's pixels the data sets, from its left
};

void PrintTo(const RunLengthCase& c, std::ostream* out) { *out << c.label; }

class RunLengthEndsEarly : public ::testing::TestWithParam<RunLengthCase> {};

// The data sets some of the bottom row's pixels, then stops: at the end of a record, or inside one
// (a run without its color byte, an absolute run longer than the bytes left). Nothing sets the
// rest, which take the palette's first entry.
void ExpectOnlyWhatTheDataSets(const IndexedImage& picture, const RunLengthCase& c)
{
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < c.width; ++x) {
            const bool set = y == 63 && x < c.set;
            const QRgb expected = kPalette[set ? c.bottom[size_t(x) % c.bottom.size()] - '0' : 0];
            ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }
}

std::string RunLengthBmp(const RunLengthCase& c)
{
    return InfoHeaderBmp(c.width, 64, c.bits, Palette(), c.data, 40, c.compression);
}

// Another program's picture as the desktop's clipboard offers it to Qt: the file's bytes under
// "image/bmp", and Qt's own decoding of them as the clipboard's image.
class ForeignBmp : public QMimeData {
public:
    explicit ForeignBmp(const std::string& bytes) { setData("image/bmp", QByteArray::fromStdString(bytes)); }
    QStringList formats() const override { return {"application/x-qt-image", "image/bmp"}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType meta) const override
    {
        if (type == "application/x-qt-image")
            return QImage::fromData(QMimeData::retrieveData("image/bmp", meta).toByteArray());
        return QMimeData::retrieveData(type, meta);
    }
};

} // namespace

TEST_P(RunLengthEndsEarly, PixelsTheFileDoesNotSetTakeThePalettesFirstEntry)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string path = Write(dir, "early.bmp", RunLengthBmp(GetParam()));
    IndexedImage first, second;
    DirtyTheMemory();
    ASSERT_TRUE(OpenPictureFile(path, first));
    DirtyTheMemory();
    ASSERT_TRUE(OpenPictureFile(path, second));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_TRUE(first.image() == second.image());
    ExpectOnlyWhatTheDataSets(first, GetParam());
}

// The same file's bytes on the clipboard paste as the file opens.
TEST_P(RunLengthEndsEarly, OnTheClipboardThePastedPictureIsTheOpenedOne)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage first, second;
    PictureInfo info;
    QGuiApplication::clipboard()->setMimeData(new ForeignBmp(RunLengthBmp(GetParam())));
    DirtyTheMemory();
    ASSERT_TRUE(PasteClipboardPicture(first, info));
    DirtyTheMemory();
    ASSERT_TRUE(PasteClipboardPicture(second, info));
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(info.width, GetParam().width);
    EXPECT_TRUE(first.image() == second.image());
    ExpectOnlyWhatTheDataSets(first, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunLengthEndsEarly,
    ::testing::Values(
        RunLengthCase{"EightBitsEndOfLineThenEnd", 64, 8, 1, {64, 1, 0, 0, 0, 1}, "1", 64},
        RunLengthCase{"EightBitsDataStops", 64, 8, 1, {64, 1}, "1", 64},
        RunLengthCase{"FourBitsDataStops", 64, 4, 2, {64, 0x12}, "12", 64},
        RunLengthCase{"EightBitsRunWithoutItsColor", 64, 8, 1, {'\xff'}, "0", 0},
        RunLengthCase{"EightBitsAbsoluteRunBeyondTheData", 64, 8, 1, {0, 100, 1, 2, 3}, "123", 3},
        RunLengthCase{"FourBitsAbsoluteRunBeyondTheData", 147, 4, 2, {0, char(154), 0x12, 0x31, 0x23}, "123", 6}),
    [](const auto& info) { return std::string(info.param.label); });

// 4112 × 63760 grey pixels from 162 bytes: a quarter of a gigabyte decoded, four times that as the
// import's 32-bit pixels. Refused before decoding, by its size; the same picture small opens.
TEST(PictureDecode, AJpegDeclaringMoreThanTheImportTakesIsRefusedByItsSize)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(Write(dir, "small.jpg", GrayJpeg(64, 48)), picture));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(picture.height(), 48);

    EXPECT_FALSE(OpenPictureFile(Write(dir, "tall.jpg", GrayJpeg(4112, 63760)), picture));
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.lastText(), "The picture is too large to import: 4112 x 63760 pixels");
    EXPECT_EQ(prompt.asked().back().title, "Import");
    EXPECT_EQ(picture.height(), 48);
}

// The import works on 32-bit pixels, held to the allocation limit: a 50-megapixel photograph fits.
TEST(PictureDecode, TheBoundHoldsTheImportsPixelsToTheAllocationLimit)
{
    struct Size {
        int64_t w, h;
        bool fits;
    };
    for (const Size& s : {Size{8688, 5792, true}, Size{8192, 8192, true}, Size{8192, 8193, false},
                          Size{4112, 63760, false}, Size{1, 67108864, true}, Size{65536, 65536, false},
                          Size{int64_t{1} << 40, int64_t{1} << 40, false}})
        EXPECT_EQ(PictureFitsImport(s.w, s.h), s.fits) << s.w << " x " << s.h;
}

// The clipboard's picture is already decoded, but reducing it would take four bytes a pixel.
TEST(PictureDecode, AClipboardPictureBeyondTheBoundIsRefusedByItsSize)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    QImage wide(8193, 8192, QImage::Format_Mono);  // a megabyte a thousand rows
    ASSERT_FALSE(wide.isNull());
    wide.fill(0);
    QGuiApplication::clipboard()->setImage(wide);
    IndexedImage picture = IndexedImage::FromImage(QImage(3, 2, QImage::Format_RGB32));
    PictureInfo info{3, 2, 24};
    EXPECT_FALSE(PasteClipboardPicture(picture, info));
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.lastText(), "The picture is too large to import: 8193 x 8192 pixels");
    EXPECT_EQ(prompt.asked().back().title, "Import");
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(info.width, 3);
    QGuiApplication::clipboard()->clear();
}
