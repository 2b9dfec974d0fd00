#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "PictureConversionFixture.h"
#include "import/AdaptivePalette.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "import/ThreadLean.h"
#include "platform/Prompt.h"
#include "import/ColorDifference.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

// A photograph-like picture: smooth gradients with noise, far more than 256 colors.
QImage Noisy(int w, int h, unsigned seed = 7)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-20, 20);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(std::clamp(x * 255 / w + noise(rng), 0, 255), std::clamp(y * 255 / h + noise(rng), 0, 255),
                                    std::clamp(128 + noise(rng) * 3, 0, 255)));
    return img;
}

// Every pixel names an entry of the palette, which has at most 256 entries.
void ExpectIndexed(const IndexedImage& p)
{
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.image().format(), QImage::Format_Indexed8);
    EXPECT_LE(p.colorCount(), 256);
    EXPECT_GE(p.colorCount(), 1);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            ASSERT_LT(p.pixelIndex(x, y), p.colorCount()) << x << "," << y;
}

// A small picture from rows of letters: each letter one color.
IndexedImage FromRows(const std::vector<std::string>& rows)
{
    const std::map<char, QRgb> colors = {{'.', qRgb(255, 255, 255)}, {'k', qRgb(0, 0, 0)}, {'r', qRgb(255, 0, 0)},
                                         {'g', qRgb(0, 255, 0)},      {'b', qRgb(0, 0, 255)}, {'y', qRgb(255, 255, 0)}};
    QImage img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, colors.at(rows[size_t(y)][size_t(x)]));
    return IndexedImage::FromImage(img);
}

std::vector<std::string> RowsOf(const IndexedImage& p)
{
    const std::map<QRgb, char> letters = {{qRgb(255, 255, 255), '.'}, {qRgb(0, 0, 0), 'k'}, {qRgb(255, 0, 0), 'r'},
                                          {qRgb(0, 255, 0), 'g'},      {qRgb(0, 0, 255), 'b'}, {qRgb(255, 255, 0), 'y'}};
    std::vector<std::string> rows;
    for (int y = 0; y < p.height(); ++y) {
        std::string row;
        for (int x = 0; x < p.width(); ++x) {
            const auto it = letters.find(p.pixel(x, y));
            row += it == letters.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string SaveTo(const test::TempDir& dir, const std::string& name, const QImage& img, const char* format)
{
    const std::string path = (dir / name).string();
    EXPECT_TRUE(img.save(QString::fromStdString(path), format));
    return path;
}

} // namespace

TEST(IndexedImage, AManyColoredPictureIsReducedToAtMost256Colors)
{
    for (const QImage& img : {Noisy(300, 200), Noisy(1, 1000), Noisy(517, 3)}) {
        const IndexedImage p = IndexedImage::FromImage(img);
        ExpectIndexed(p);
        EXPECT_EQ(p.width(), img.width());
        EXPECT_EQ(p.height(), img.height());
    }
    // No pixel strays far: each looks like its entry (no dithering error carried to neighbours).
    // Judged as the eye sees it, in CIEDE2000, because the palette is chosen in a perceptual space:
    // there a saturated color may lie far from its entry in RGB numbers and still look the same.
    const QImage img = Noisy(300, 200);
    const IndexedImage p = IndexedImage::FromImage(img);
    double worst = 0, sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb a = img.pixel(x, y), b = p.pixel(x, y);
            const double d = Ciede2000(ToLab(qRed(a), qGreen(a), qBlue(a)), ToLab(qRed(b), qGreen(b), qBlue(b)));
            worst = std::max(worst, d);
            sum += d;
        }
    EXPECT_LT(worst, 20);
    EXPECT_LT(sum / (img.width() * img.height()), 5);
}

TEST(IndexedImage, TheMostUsedEntriesCoverEveryPartOfAPhotograph)
{
    // A dark photograph: a wood of many close shades over most of it, a band of sky above and a
    // small path below. A chart of 30 colors keeps the 30 most used entries; each part must have
    // one that looks like it, or the sky or the path vanishes from the chart.
    struct Part {
        QRect area;
        QRgb color;
    };
    const Part wood{{0, 0, 300, 200}, qRgb(40, 35, 25)}, sky{{0, 0, 300, 40}, qRgb(120, 160, 210)},
        path{{120, 150, 60, 50}, qRgb(200, 180, 140)};
    QImage img(300, 200, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = path.area.contains(x, y) ? path.color : sky.area.contains(x, y) ? sky.color : wood.color;
            const auto channel = [&](int v) { return std::clamp(v + noise(rng) + (x - 150) / 20, 0, 255); };
            img.setPixel(x, y, qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c))));
        }
    const IndexedImage p = IndexedImage::FromImage(img);
    const std::array<int64_t, 256> counts = p.pixelCounts();
    std::vector<int> order(static_cast<size_t>(p.colorCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
    for (const Part& part : {wood, sky, path}) {
        const Lab want = ToLab(qRed(part.color), qGreen(part.color), qBlue(part.color));
        double nearest = 1e9;
        for (size_t i = 0; i < 30; ++i) {
            const QRgb e = p.paletteEntry(order[i]);
            nearest = std::min(nearest, Ciede2000(want, ToLab(qRed(e), qGreen(e), qBlue(e))));
        }
        EXPECT_LT(nearest, 6) << qRed(part.color) << "," << qGreen(part.color) << "," << qBlue(part.color);
    }
}

// Reduced toward a table's threads, a palette of no more entries than the picture has threads
// puts every entry on a thread of its own: the one that looks nearest to each entry (the one a
// conversion gives it, once leaned) is another for every entry. Entries whose pixels looked more
// like a neighboring thread once took that thread, and two entries then became one.
namespace {

struct ThreadPaletteCase {
    const char* name;
    QImage (*picture)();
    int32_t colors;
};

void PrintTo(const ThreadPaletteCase& c, std::ostream* os) { *os << c.name << c.colors; }

QImage DarkGradient()
{
    QImage image(160, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(8 + 120 * x / 160, 8 + y, 8 + 110 * (160 - x + y) / 260));
    return image;
}

QImage NoisyPhoto() { return Noisy(300, 200); }

class ThreadPalette : public ::testing::TestWithParam<ThreadPaletteCase> {};

} // namespace

TEST_P(ThreadPalette, EveryEntryLooksNearestToAThreadOfItsOwn)
{
    const ThreadPaletteCase& c = GetParam();
    const QImage image = c.picture();
    const std::vector<uint32_t> threads = ThreadColors(test::ShippedDmc());
    std::vector<Lab> threadLabs;
    for (uint32_t t : threads)
        threadLabs.push_back(ToLab(qRed(t), qGreen(t), qBlue(t)));
    const auto looksNearest = [&](QRgb color) {
        return LooksNearest(ToLab(qRed(color), qGreen(color), qBlue(color)), threadLabs);
    };
    std::set<size_t> pictureThreads;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            pictureThreads.insert(looksNearest(image.pixel(x, y)));
    ASSERT_GE(pictureThreads.size(), size_t(c.colors) * 4 / 3) << "the picture holds more threads than entries asked for";

    std::vector<uint8_t> indexes(size_t(image.width()) * size_t(image.height()));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const RgbPixels in{rgb.width(), rgb.height(), rgb.bytesPerLine() / 4, reinterpret_cast<const uint32_t*>(rgb.constBits())};
    const std::vector<uint32_t> palette = ReduceToPalette(in, c.colors, indexes.data(), rgb.width(), threads);
    ASSERT_EQ(palette.size(), size_t(c.colors));
    std::map<size_t, size_t> entryOfThread;
    for (size_t k = 0; k < palette.size(); ++k) {
        const auto [other, added] = entryOfThread.emplace(looksNearest(palette[k]), k);
        EXPECT_TRUE(added) << "entries " << other->second << " and " << k << " look nearest to one thread";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ThreadPalette,
                         ::testing::Values(ThreadPaletteCase{"DarkGradient", DarkGradient, 16},
                                           ThreadPaletteCase{"DarkGradient", DarkGradient, 30},
                                           ThreadPaletteCase{"NoisyPhoto", NoisyPhoto, 64},
                                           ThreadPaletteCase{"NoisyPhoto", NoisyPhoto, 128}),
                         [](const auto& info) { return std::string(info.param.name) + std::to_string(info.param.colors); });

// A light grey area between two threads: a pink one of the grey's lightness and a darker grey.
// In the palette's own space the pink lies nearer, but the darker grey looks nearer (CIEDE2000
// weighs a difference of lightness less there), and that is the thread a conversion gives the
// area. The area's entry keeps the area's color; placed for the pink thread, it would be moved
// toward the pink until the pink looked nearest.
TEST(IndexedImage, AnAreaKeepsItsColorBetweenAThreadNearerInTheSpaceAndOneThatLooksNearer)
{
    const QRgb grey = qRgb(226, 226, 226), pink = qRgb(240, 220, 226), darkerGrey = qRgb(200, 200, 200);
    const auto labOf = [](QRgb c) { return ToLab(qRed(c), qGreen(c), qBlue(c)); };
    const Lab area = labOf(grey);
    ASSERT_LT(Ciede2000(area, labOf(darkerGrey)), Ciede2000(area, labOf(pink)));
    QImage image(64, 64, QImage::Format_RGB32);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> noise(-4, 4);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(qRed(grey) + noise(rng), qGreen(grey) + noise(rng), qBlue(grey) + noise(rng)));
    const std::vector<uint32_t> threads = {pink, darkerGrey};
    std::vector<uint8_t> indexes(size_t(image.width()) * size_t(image.height()));
    const RgbPixels in{image.width(), image.height(), image.bytesPerLine() / 4,
                       reinterpret_cast<const uint32_t*>(image.constBits())};
    const std::vector<uint32_t> palette = ReduceToPalette(in, 1, indexes.data(), image.width(), threads);
    ASSERT_EQ(palette.size(), size_t(1));
    EXPECT_LT(Ciede2000(area, labOf(palette[0])), 1.0);
}

TEST(IndexedImage, AFewColoredPictureKeepsItsExactColorsAndFlatAreasStayFlat)
{
    // 200 distinct colors in flat 4 × 4 blocks.
    QImage img(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const int block = (y / 4) * 20 + x / 4;
            img.setPixel(x, y, qRgb(block, 255 - block, (block * 37) % 256));
        }
    const IndexedImage p = IndexedImage::FromImage(img);
    ExpectIndexed(p);
    EXPECT_EQ(p.colorCount(), 200);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(p.pixel(x, y), img.pixel(x, y) | 0xFF000000u);
            ASSERT_EQ(p.pixelIndex(x, y), p.pixelIndex(x / 4 * 4, y / 4 * 4));
        }

    // A flat area inside a photograph-like picture takes one entry.
    QImage photo = Noisy(200, 200);
    QPainter(&photo).fillRect(50, 50, 60, 40, QColor(30, 90, 160));
    const IndexedImage q = IndexedImage::FromImage(photo);
    std::set<int> inside;
    for (int y = 50; y < 90; ++y)
        for (int x = 50; x < 110; ++x)
            inside.insert(q.pixelIndex(x, y));
    EXPECT_EQ(inside.size(), 1u);
}

TEST(IndexedImage, TransparentPicturesAreLaidOnWhiteAndIndexedOnesKeepTheirPalette)
{
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(1, 1, qRgba(255, 0, 0, 255));
    const IndexedImage p = IndexedImage::FromImage(clear);
    EXPECT_EQ(p.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(p.pixel(1, 1), qRgb(255, 0, 0));

    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(1, 2, 3)});
    indexed.setPixel(0, 0, 2);
    indexed.setPixel(1, 0, 0);
    indexed.setPixel(2, 0, 1);
    const IndexedImage q = IndexedImage::FromImage(indexed);
    EXPECT_EQ(q.colorCount(), 3);
    EXPECT_EQ(q.pixelIndex(0, 0), 2);  // one color in two entries stays two entries
    EXPECT_EQ(q.paletteEntry(1), qRgb(4, 5, 6));
    EXPECT_EQ(q.paletteEntry(7), qRgb(0, 0, 0));
    const auto counts = q.pixelCounts();
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 0);
    EXPECT_TRUE(q.toRgb() == q.image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(p.toRgb() == p.image().convertToFormat(QImage::Format_RGB32));
}

// A picture of which nothing shows, every pixel's alpha 0, keeps its colors: its alpha means no
// transparency, and laid on white it would be white alone. So too an indexed one whose every
// entry is clear.
TEST(IndexedImage, APictureOfWhichNothingShowsKeepsItsColors)
{
    QImage argb(3, 1, QImage::Format_ARGB32);
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(200, 40, 10, 0), qRgba(10, 120, 220, 0), qRgba(0, 0, 0, 0)});
    for (int x = 0; x < 3; ++x) {
        argb.setPixel(x, 0, qRgba(x == 1 ? 10 : 200, x == 1 ? 120 : 40, x == 1 ? 220 : 10, 0));
        indexed.setPixel(x, 0, x == 1 ? 1 : 0);
    }
    for (const QImage& picture : {argb, indexed}) {
        const IndexedImage p = IndexedImage::FromImage(picture);
        EXPECT_EQ(p.pixel(0, 0), qRgb(200, 40, 10));
        EXPECT_EQ(p.pixel(1, 0), qRgb(10, 120, 220));
        EXPECT_EQ(p.pixel(2, 0), qRgb(200, 40, 10));
    }
}

// A partly transparent picture, in each format Qt's readers give one, is laid on white pixel for
// pixel as Qt's painter lays it, every alpha from 0 to 255. It is made opaque in its own memory
// only when it is handed over: a picture still held elsewhere keeps its alpha.
TEST(IndexedImage, PartlyTransparentPicturesAreLaidOnWhiteAsAPainterLaysThem)
{
    QImage every(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            every.setPixel(x, y, qRgba(x * 17, 255 - y * 17, (x * y * 5) & 255, y * 16 + x));
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_RGBA8888, QImage::Format_RGBA64, QImage::Format_Indexed8}) {
        const QImage picture = every.convertToFormat(format);
        QImage painted(picture.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        QPainter(&painted).drawImage(0, 0, picture);
        const IndexedImage held = IndexedImage::FromImage(picture);
        EXPECT_TRUE(picture == every.convertToFormat(format)) << format;
        const IndexedImage handedOver = IndexedImage::FromImage(every.convertToFormat(format));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(held.pixel(x, y), painted.pixel(x, y)) << format << " at " << x << ", " << y;
                ASSERT_EQ(handedOver.pixel(x, y), painted.pixel(x, y)) << format << " at " << x << ", " << y;
            }
    }
}

TEST(IndexedImage, ResizeGivesExactlyTheSizeAskedWithinThePalette)
{
    const IndexedImage original = IndexedImage::FromImage(Noisy(97, 61));
    const struct { int w, h; } sizes[] = {{200, 200}, {10, 7}, {1, 1}, {97, 1}, {300, 20}, {5, 500}};
    for (const auto& s : sizes) {
        IndexedImage p = original;
        p.resize(s.w, s.h);
        EXPECT_EQ(p.width(), s.w);
        EXPECT_EQ(p.height(), s.h);
        ExpectIndexed(p);
        EXPECT_EQ(p.image().colorTable(), original.image().colorTable());
    }
    IndexedImage same = original;
    same.resize(0, 10);
    EXPECT_EQ(same.width(), 97);

    // Shrinking averages: black and white side by side give the entry nearest to mid grey; a
    // flat run keeps its entry; enlarging repeats the nearest pixel.
    IndexedImage kw = FromRows({"kk..", "kk.."});
    kw.resize(2, 1);
    EXPECT_EQ(RowsOf(kw), (std::vector<std::string>{"k."}));
    IndexedImage mixed = FromRows({"k.", "k."});
    mixed.resize(1, 1);
    EXPECT_EQ(RowsOf(mixed), (std::vector<std::string>{"."}));  // 127.5 rounds to 128, nearer white
    IndexedImage grow = FromRows({"rg", "by"});
    grow.resize(4, 3);
    EXPECT_EQ(RowsOf(grow), (std::vector<std::string>{"rrgg", "bbyy", "bbyy"}));
}

TEST(IndexedImage, TurnsAndFlipsComeBackToThePicture)
{
    const IndexedImage original = FromRows({"rgb.k", "kkyrb", "....g"});
    EXPECT_EQ(RowsOf(original), (std::vector<std::string>{"rgb.k", "kkyrb", "....g"}));
    const auto turned = [&](std::initializer_list<int> angles) {
        IndexedImage p = original;
        for (int a : angles)
            p.rotate(a, true, qRgb(0, 0, 0));
        return p;
    };
    EXPECT_EQ(RowsOf(turned({9000})), (std::vector<std::string>{".kr", ".kg", ".yb", ".r.", "gbk"}));
    EXPECT_EQ(RowsOf(turned({18000})), (std::vector<std::string>{"g....", "brykk", "k.bgr"}));
    EXPECT_EQ(RowsOf(turned({27000})), (std::vector<std::string>{"kbg", ".r.", "by.", "gk.", "rk."}));
    for (auto angles : {std::initializer_list<int>{9000, 27000}, {9000, 9000, 9000, 9000}, {18000, 18000}, {27000, 9000},
                        {-9000, 9000}, {36000}})
        EXPECT_EQ(RowsOf(turned(angles)), RowsOf(original));
    IndexedImage p = original;
    p.mirror();
    EXPECT_EQ(RowsOf(p), (std::vector<std::string>{"k.bgr", "brykk", "g...."}));
    p.mirror();
    p.flip();
    EXPECT_EQ(RowsOf(p), (std::vector<std::string>{"....g", "kkyrb", "rgb.k"}));
    p.flip();
    EXPECT_EQ(RowsOf(p), RowsOf(original));
}

TEST(IndexedImage, TurnsByAnyAngleKeepTheCanvasAndFillWithTheColorAsked)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    IndexedImage p = IndexedImage::FromImage(img);
    p.rotate(4500, false, qRgb(255, 255, 255));
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(p.height(), 20);
    EXPECT_EQ(p.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(p.pixel(20, 10), qRgb(255, 0, 0));
    EXPECT_EQ(p.colorCount(), 2);
    // A quarter turn that keeps a wide canvas loses its ends and fills above and below.
    IndexedImage q = IndexedImage::FromImage(img);
    q.rotate(9000, false, qRgb(0, 0, 0));
    EXPECT_EQ(q.width(), 40);
    EXPECT_EQ(q.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(q.pixel(20, 10), qRgb(255, 0, 0));
    // With the canvas turned, an oblique turn grows it to hold the whole picture.
    IndexedImage r = IndexedImage::FromImage(img);
    r.rotate(4500, true, qRgb(0, 0, 0));
    EXPECT_EQ(r.width(), 43);
    EXPECT_EQ(r.height(), 43);
    // A full palette takes the nearest entry for the fill.
    IndexedImage full = IndexedImage::FromImage(Noisy(64, 64));
    ASSERT_EQ(full.colorCount(), 256);
    full.rotate(1000, false, qRgb(255, 255, 255));
    ExpectIndexed(full);
}

TEST(IndexedImage, CropIsHeldToThePicture)
{
    IndexedImage p = FromRows({"rgb.k", "kkyrb", "....g"});
    p.crop(3, 1, 10, 10);
    EXPECT_EQ(RowsOf(p), (std::vector<std::string>{"rb", ".g"}));
    p.crop(5, 5, 2, 2);  // nothing of it inside: unchanged
    EXPECT_EQ(RowsOf(p), (std::vector<std::string>{"rb", ".g"}));
}

TEST(IndexedImage, PaletteEffectsFollowTheirFormulas)
{
    const auto after = [](void (IndexedImage::*effect)(int32_t), int32_t amount, QRgb color) {
        QImage img(2, 1, QImage::Format_RGB32);
        img.fill(color);
        IndexedImage p = IndexedImage::FromImage(img);
        (p.*effect)(amount);
        return p.pixel(0, 0);
    };
    const QRgb c = qRgb(100, 150, 200);
    EXPECT_EQ(after(&IndexedImage::brightness, 0, c), c);
    EXPECT_EQ(after(&IndexedImage::brightness, 1000, c), qRgb(255, 255, 255));
    EXPECT_EQ(after(&IndexedImage::brightness, -1000, c), qRgb(0, 0, 0));
    EXPECT_EQ(after(&IndexedImage::brightness, 500, c), qRgb(178, 203, 228));  // 100 + 155 / 2 = 177.5
    EXPECT_EQ(after(&IndexedImage::brightness, -500, c), qRgb(50, 75, 100));
    EXPECT_EQ(after(&IndexedImage::brightness, 5000, c), qRgb(255, 255, 255));  // held to 1000
    EXPECT_EQ(after(&IndexedImage::contrast, -1000, c), qRgb(128, 128, 128));
    EXPECT_EQ(after(&IndexedImage::contrast, 500, c), qRgb(72, 172, 255));
    EXPECT_EQ(after(&IndexedImage::contrast, 1000, c), qRgb(0, 255, 255));
    EXPECT_EQ(after(&IndexedImage::saturation, -1000, c), qRgb(141, 141, 141));  // L = 140.75
    EXPECT_EQ(after(&IndexedImage::saturation, 1000, c), qRgb(59, 159, 255));
}

TEST(IndexedImage, FiltersWorkInRgbAndReduceAgain)
{
    // A one-pixel spike: the median removes it, the average spreads it, sharpening keeps it.
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    img.setPixel(2, 2, qRgb(90, 90, 90));
    IndexedImage median = IndexedImage::FromImage(img);
    median.medianFilter3();
    EXPECT_EQ(median.pixel(2, 2), qRgb(0, 0, 0));
    IndexedImage average = IndexedImage::FromImage(img);
    average.averageFilter3();
    EXPECT_EQ(average.pixel(2, 2), qRgb(10, 10, 10));
    EXPECT_EQ(average.pixel(1, 1), qRgb(10, 10, 10));
    EXPECT_EQ(average.pixel(0, 0), qRgb(0, 0, 0));
    IndexedImage sharp = IndexedImage::FromImage(img);
    sharp.sharpen(500);  // k = 1: 90 + (90 - 10)
    EXPECT_EQ(sharp.pixel(2, 2), qRgb(170, 170, 170));
    IndexedImage blur = IndexedImage::FromImage(img);
    blur.sharpen(-1000);  // the mean
    EXPECT_EQ(blur.pixel(2, 2), qRgb(10, 10, 10));
    for (auto filter : {&IndexedImage::medianFilter3, &IndexedImage::averageFilter3}) {
        IndexedImage p = IndexedImage::FromImage(Noisy(120, 90));
        (p.*filter)();
        ExpectIndexed(p);
    }
    IndexedImage p = IndexedImage::FromImage(Noisy(120, 90));
    p.sharpen(1000);
    ExpectIndexed(p);
}

TEST(IndexedImage, FilesOpenThroughQtsReadersAndBadOnesAreRefused)
{
    test::TempDir dir;
    const std::string jpeg = SaveTo(dir, "photo.jpg", Noisy(64, 48), "JPEG");
    QImage palette(16, 8, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    palette.fill(1);
    const std::string png = SaveTo(dir, "flat.png", palette, "PNG");

    PictureInfo info;
    ASSERT_TRUE(ReadPictureInfo(jpeg, info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.bitsPerPixel, 24);
    EXPECT_EQ(ColorsPossibleFromBits(info.bitsPerPixel, 0), 65536);
    EXPECT_EQ(ColorsPossibleFromBits(4, 0), 16);
    EXPECT_EQ(ColorsPossibleFromBits(3, 77), 77);
    ASSERT_TRUE(ReadPictureInfo(png, info));
    EXPECT_EQ(info.width, 16);

    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage p;
    ASSERT_TRUE(OpenPictureFile(jpeg, p));
    EXPECT_EQ(p.width(), 64);
    ExpectIndexed(p);
    ASSERT_TRUE(OpenPictureFile(png, p));
    EXPECT_EQ(p.colorCount(), 2);
    EXPECT_EQ(p.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_TRUE(prompt.asked().empty());

    // Truncated, damaged, missing, not a picture, or too large to decode: refused, and the
    // picture held before stays.
    std::ifstream in(jpeg, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    };
    // A BMP header promising 30000 × 30000 pixels of 24 bits (2.7 GB decoded).
    std::string huge = "BM" + std::string(12, '\0');
    huge[10] = 54;
    std::string dib(40, '\0');
    dib[0] = 40;
    for (int i : {4, 8}) {
        dib[size_t(i)] = char(30000 & 0xFF);
        dib[size_t(i) + 1] = char(30000 >> 8);
    }
    dib[12] = 1;
    dib[14] = 24;
    // 12 × 4,980,744 pixels in a few hundred bytes: rows that stop far short of the height.
    std::string tall = dib;
    tall[4] = 12;
    tall[5] = 0;
    tall[8] = 8, tall[9] = 0, tall[10] = 0x4c;
    const std::string bad[] = {write("cut.jpg", bytes.substr(0, bytes.size() / 2)),
                               write("noise.png", std::string(500, 'x')), (dir / "missing.jpg").string(),
                               write("huge.bmp", huge + dib + std::string(4096, '\x7f')),
                               write("tall.bmp", huge + tall + std::string(300, '\x7f'))};
    for (const std::string& path : bad) {
        EXPECT_FALSE(OpenPictureFile(path, p)) << path;
        EXPECT_EQ(prompt.lastText(), "Open error; type of requested file may not be a supported file type");
        EXPECT_EQ(prompt.asked().back().title, "Import");
        EXPECT_EQ(p.width(), 16);
        EXPECT_EQ(p.pixel(3, 3), qRgb(0, 0, 255));
    }
}

TEST(IndexedImage, TheClipboardsPictureIsPasted)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage p = FromRows({"rg"});
    PictureInfo info;
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(PasteClipboardPicture(p, info));
    EXPECT_EQ(prompt.lastText(), "There is no image on the clipboard to paste");
    EXPECT_EQ(prompt.asked().back().title, "Import");
    EXPECT_EQ(p.width(), 2);

    QGuiApplication::clipboard()->setImage(Noisy(30, 20));
    ASSERT_TRUE(PasteClipboardPicture(p, info));
    EXPECT_EQ(info.width, 30);
    EXPECT_EQ(info.height, 20);
    EXPECT_GT(info.bitsPerPixel, 8);
    EXPECT_EQ(p.width(), 30);
    ExpectIndexed(p);
}

namespace {

struct LargeFile {
    const char* label;
    const char* name;
    const char* format;
    QImage::Format pixels;
    int w, h;
};

class LargePictureFiles : public ::testing::TestWithParam<LargeFile> {};

// A picture of megabytes: the photograph's gradients and noise, in the pixel format asked for,
// half transparent on the right where the format has alpha.
QImage LargePicture(const LargeFile& f)
{
    QImage img(f.w, f.h, f.pixels);
    std::mt19937 rng(13);
    for (int y = 0; y < f.h; ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < f.w; ++x) {
            const int v = std::clamp((x + y) * 255 / (f.w + f.h) + int(rng() % 41) - 20, 0, 255);
            if (f.pixels == QImage::Format_Grayscale8)
                row[x] = uchar(v);
            else
                reinterpret_cast<QRgb*>(row)[x] =
                    qRgba(v, 255 - v, (v * 7) & 255, f.pixels == QImage::Format_ARGB32 && x > f.w / 2 ? 128 : 255);
        }
    }
    return img;
}

} // namespace

// Large pictures are decoded into memory of their own (huge pages): the picture opened is the
// one Qt's reader gives, and it is an ordinary picture afterwards, whose copies part on a change
// and whose RGB picture (made in such memory too) is Qt's.
TEST_P(LargePictureFiles, OpenAsQtsReaderReadsThem)
{
    const LargeFile& f = GetParam();
    test::TempDir dir;
    const std::string path = SaveTo(dir, f.name, LargePicture(f), f.format);
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage opened;
    ASSERT_TRUE(OpenPictureFile(path, opened));
    const IndexedImage expected = IndexedImage::FromImage(QImageReader(QString::fromStdString(path)).read());
    ASSERT_EQ(opened.width(), f.w);
    EXPECT_TRUE(opened.image() == expected.image());
    // Shown as Qt's own conversion shows it.
    EXPECT_TRUE(opened.toRgb() == opened.image().convertToFormat(QImage::Format_RGB32));

    IndexedImage copy = opened;
    const uint8_t before = opened.pixelIndex(5, 5);
    copy.setPixelIndex(5, 5, uint8_t((before + 1) % copy.colorCount()));
    copy.setPaletteEntry(0, qRgb(1, 2, 3));
    EXPECT_EQ(opened.pixelIndex(5, 5), before);
    EXPECT_TRUE(opened.image() == expected.image());

    // Cut short, the file is refused: the memory made for it holds no picture.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string cut = (dir / (std::string("cut-") + f.name)).string();
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(OpenPictureFile(cut, opened));
    EXPECT_EQ(prompt.lastText(), "Open error; type of requested file may not be a supported file type");
    EXPECT_TRUE(opened.image() == expected.image());
}

INSTANTIATE_TEST_SUITE_P(Formats, LargePictureFiles,
                         ::testing::Values(LargeFile{"JpegPhoto", "photo.jpg", "JPEG", QImage::Format_RGB32, 1100, 700},
                                           LargeFile{"JpegGrey", "grey.jpg", "JPEG", QImage::Format_Grayscale8, 1600, 1400},
                                           LargeFile{"PngPhoto", "photo.png", "PNG", QImage::Format_RGB32, 1100, 700},
                                           LargeFile{"PngTransparent", "clear.png", "PNG", QImage::Format_ARGB32, 800, 700}),
                         [](const auto& info) { return std::string(info.param.label); });
