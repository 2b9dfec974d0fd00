// Pictures other programs wrote (tests/import/pictures/), opened from a file and pasted as their
// bytes, each as the picture it holds, every pixel of it, on both routes alike:
// - 1-bit interlaced PNGs, of a pattern whose black pixels are those where x / 3 + y / 5 is odd:
//   one-bit-interlaced-64.png by ImageMagick (`convert pattern.pbm -interlace PNG -define
//   png:bit-depth=1 -define png:color-type=0`), one-bit-interlaced-100x70.png by netpbm
//   (`pnmtopng -interlace`), whose rows end inside a byte.
// - One 12 × 6 picture with alpha (RGBA) as each writer stores it: rgba.png by Pillow, and TGAs by
//   netpbm (`pngtopam -alphapam | pamtotga`, with and without `-norle`: its header counts no alpha
//   bits), ImageMagick (`-orient TopLeft`) and Pillow (plain and `compression="tga_rle"`). Every
//   one opens as the PNG does, as those programs read them all: transparent pixels laid on white,
//   whatever colors the file keeps under them.
// - Icons of several entries, the smaller or poorer first, each opened as its richest entry: a
//   picture of 4 colors in squares of an eighth of its side (red, green, blue, yellow from the
//   corner on, a color a diagonal), its top left quarter clear. blocks-pillow-depths.ico by
//   Pillow (`save(sizes=[(32, 32)], bitmap_format="bmp", append_images=[rgba])` from a 32 × 32
//   picture of 8-bit palette indices: that first, the RGBA one after it), blocks-imagemagick.ico by
//   ImageMagick (`-define icon:auto-resize=16,48,256`: bitmaps, then a 256 × 256 PNG),
//   blocks-pillow.icns by Pillow (PNGs of 128 × 128 first, 1024 × 1024 the largest) and
//   blocks-png2icns.icns by icnsutils (`png2icns` of 16, 32, 48 and 128 pixels: 32-bit pixels in
//   runs, each with an 8-bit mask).
//
// The test `import_pictures_under_memcheck` runs this suite under valgrind's memcheck as well,
// where a pixel a reader leaves unwritten, and that reaches the picture, is an error.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

enum class Content { OneBitPattern, Rgba, Blocks };

struct Written {
    const char* file;  // in tests/import/pictures/
    const char* type;  // the image type another program offers its bytes under
    Content content;
    int width, height;
};

void PrintTo(const Written& w, std::ostream* out) { *out << w.file; }

std::string Fixture(const char* file) { return GMH_SOURCE_DIR "/tests/import/pictures/" + std::string(file); }

// The RGBA picture's pixel: its color where it is opaque, white where it is clear, and nothing
// where it is partly transparent (there it is compared with the PNG).
std::optional<QRgb> RgbaPixel(int x, int y)
{
    switch ((x + y) % 3) {
    case 0: return qRgb(255, 255, 255);
    case 2: return qRgb(x * 20, 250 - y * 40, (x * y * 7) & 255);
    default: return std::nullopt;
    }
}

IndexedImage Opened(const std::string& path)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage picture;
    EXPECT_TRUE(OpenPictureFile(path, picture)) << prompt.lastText();
    return picture;
}

// The icons' picture (see above), `side` pixels square, laid on white.
QRgb BlocksPixel(int x, int y, int side)
{
    static constexpr QRgb kColors[] = {qRgb(200, 30, 40), qRgb(20, 160, 60), qRgb(30, 60, 210), qRgb(240, 200, 20)};
    if (x < side / 4 && y < side / 4)
        return qRgb(255, 255, 255);
    return kColors[(x * 8 / side + y * 8 / side) % 4];
}

class WrittenPictures : public ::testing::TestWithParam<Written> {};

} // namespace

TEST_P(WrittenPictures, OpenAndPasteAsThePictureTheyHold)
{
    const Written& w = GetParam();
    const IndexedImage opened = Opened(Fixture(w.file));
    ASSERT_EQ(opened.width(), w.width);
    ASSERT_EQ(opened.height(), w.height);
    const IndexedImage png = w.content == Content::Rgba ? Opened(Fixture("rgba.png")) : IndexedImage();
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            if (w.content == Content::Blocks) {
                ASSERT_EQ(opened.pixel(x, y), BlocksPixel(x, y, w.width)) << x << ", " << y;
                continue;
            }
            if (w.content == Content::OneBitPattern) {
                const bool black = (x / 3 + y / 5) % 2 != 0;
                ASSERT_EQ(opened.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << ", " << y;
                continue;
            }
            ASSERT_EQ(opened.pixel(x, y), RgbaPixel(x, y).value_or(png.pixel(x, y))) << x << ", " << y;
        }

    QFile file(QString::fromStdString(Fixture(w.file)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto* offered = new QMimeData;  // the clipboard takes it
    offered->setData(w.type, file.readAll());
    QGuiApplication::clipboard()->setMimeData(offered);
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage pasted;
    PictureInfo info;
    ASSERT_TRUE(PasteClipboardPicture(pasted, info)) << prompt.lastText();
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(info.width, w.width);
    EXPECT_EQ(info.height, w.height);
    EXPECT_TRUE(pasted.toRgb() == opened.toRgb());
}

INSTANTIATE_TEST_SUITE_P(
    Files, WrittenPictures,
    ::testing::Values(Written{"one-bit-interlaced-64.png", "image/png", Content::OneBitPattern, 64, 64},
                      Written{"one-bit-interlaced-100x70.png", "image/png", Content::OneBitPattern, 100, 70},
                      Written{"rgba.png", "image/png", Content::Rgba, 12, 6},
                      Written{"rgba-pamtotga.tga", "image/x-tga", Content::Rgba, 12, 6},
                      Written{"rgba-pamtotga-norle.tga", "image/x-tga", Content::Rgba, 12, 6},
                      Written{"rgba-imagemagick.tga", "image/x-tga", Content::Rgba, 12, 6},
                      Written{"rgba-pillow.tga", "image/x-tga", Content::Rgba, 12, 6},
                      Written{"rgba-pillow-rle.tga", "image/x-tga", Content::Rgba, 12, 6},
                      Written{"blocks-pillow-depths.ico", "image/x-icon", Content::Blocks, 32, 32},
                      Written{"blocks-imagemagick.ico", "image/x-icon", Content::Blocks, 256, 256},
                      Written{"blocks-pillow.icns", "image/x-icns", Content::Blocks, 1024, 1024},
                      Written{"blocks-png2icns.icns", "image/x-icns", Content::Blocks, 128, 128}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.file; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });
