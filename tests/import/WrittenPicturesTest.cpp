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
// - GIFs whose first picture covers part of the screen, each opened as its screen with the
//   picture where the file places it and white around it: by giflib's gifbuild, a 150 × 100
//   picture at +20+30 of a 301 × 211 screen with a color table of its own, also a background
//   index within that table (giflib-own-table-*: plain, with a transparent index, interlaced), a
//   1500 × 1500 picture on a 5000 × 4000 screen and a 4096 × 4096 one on an 8192 × 8192 screen;
//   by ImageMagick, `convert -size 5000x4000 xc:white -fill red -draw 'rectangle 1000,800
//   1499,1099' -trim` (the page kept) and the first of two transparent 5000 × 4000 frames, a red
//   circle, `-layers Optimize`d (cropped to the circle, the screen's background index naming red).
//
// The test `import_pictures_under_memcheck` runs the first table of files (not the large GIF
// screens) under valgrind's memcheck as well, where a pixel a reader leaves unwritten, and that
// reaches the picture, is an error.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRect>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

enum class Content { OneBitPattern, Rgba, Blocks, GiflibBlocks, GiflibBlocksTransparent, Regions };

// Part of a picture of Content::Regions and its color; none: not compared (the edge of a shape
// drawn smooth).
struct Region {
    QRect rect;
    std::optional<QRgb> color;
};

struct Written {
    const char* file;  // in tests/import/pictures/
    const char* type;  // the image type another program offers its bytes under
    Content content;
    int width, height;
    std::vector<Region> regions = {};  // Content::Regions: the first that holds a pixel; white outside all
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

// The giflib pictures of 301 × 211: blocks of 10 × 10 pixels of the picture's own four colors in
// turn (the first transparent where the file says so) at +20+30, white around them.
QRgb GiflibBlocksPixel(int x, int y, bool transparent)
{
    static constexpr QRgb kColors[] = {qRgb(200, 100, 50), qRgb(50, 60, 70), qRgb(1, 2, 3), qRgb(90, 80, 70)};
    const int px = x - 20, py = y - 30;
    if (px < 0 || py < 0 || px >= 150 || py >= 100)
        return qRgb(255, 255, 255);
    const int index = (px / 10 + py / 10) % 4;
    return transparent && index == 0 ? qRgb(255, 255, 255) : kColors[index];
}

// The expected color of a pixel of Content::Regions (none: not compared).
std::optional<QRgb> RegionsPixel(const std::vector<Region>& regions, int x, int y)
{
    for (const Region& region : regions)
        if (region.rect.contains(x, y))
            return region.color;
    return qRgb(255, 255, 255);
}

// A square picture at `place` in squares of `block` pixels, red and blue in turn, red first.
std::vector<Region> RedAndBlueSquares(QRect place, int block)
{
    std::vector<Region> squares;
    for (int y = 0; y < place.height(); y += block)
        for (int x = 0; x < place.width(); x += block)
            squares.push_back({QRect(place.left() + x, place.top() + y, block, block) & place,
                               (x / block + y / block) % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0)});
    return squares;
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

// A test's name from its file's: the letters and digits.
std::string FileLabel(const char* file)
{
    std::string name;
    for (const char* c = file; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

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
            if (w.content == Content::Regions) {
                if (const std::optional<QRgb> color = RegionsPixel(w.regions, x, y)) {
                    ASSERT_EQ(opened.pixel(x, y), *color) << x << ", " << y;
                }
                continue;
            }
            if (w.content != Content::Rgba) {
                ASSERT_EQ(opened.pixel(x, y), GiflibBlocksPixel(x, y, w.content == Content::GiflibBlocksTransparent))
                    << x << ", " << y;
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
    PictureInfo fileInfo;
    ASSERT_TRUE(ReadPictureInfo(Fixture(w.file), fileInfo));
    EXPECT_EQ(fileInfo.width, w.width);
    EXPECT_EQ(fileInfo.height, w.height);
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
                      Written{"blocks-png2icns.icns", "image/x-icns", Content::Blocks, 128, 128},
                      Written{"giflib-own-table-on-301x211.gif", "image/gif", Content::GiflibBlocks, 301, 211},
                      Written{"giflib-own-table-transparent-on-301x211.gif", "image/gif",
                              Content::GiflibBlocksTransparent, 301, 211},
                      Written{"giflib-own-table-interlaced-on-301x211.gif", "image/gif", Content::GiflibBlocks, 301,
                              211}),
    [](const auto& info) { return FileLabel(info.param.file); });

// GIFs whose screens take some seconds under memcheck.
INSTANTIATE_TEST_SUITE_P(
    Screens, WrittenPictures,
    ::testing::Values(Written{"giflib-1500x1500-on-5000x4000.gif", "image/gif", Content::Regions, 5000, 4000,
                              RedAndBlueSquares(QRect(1000, 800, 1500, 1500), 500)},
                      Written{"giflib-4096x4096-on-8192x8192.gif", "image/gif", Content::Regions, 8192, 8192,
                              RedAndBlueSquares(QRect(2048, 2048, 4096, 4096), 2048)},
                      Written{"imagemagick-trim-5000x4000.gif", "image/gif", Content::Regions, 5000, 4000,
                              {{QRect(1000, 800, 500, 300), qRgb(255, 0, 0)}}},
                      Written{"imagemagick-layers-optimize-5000x4000.gif", "image/gif", Content::Regions, 5000, 4000,
                              {{QRect(150, 250, 200, 200), qRgb(255, 0, 0)}, {QRect(100, 200, 301, 301), std::nullopt}}}),
    [](const auto& info) { return FileLabel(info.param.file); });
