// Picture import against ImageMagick and pngquant, one iteration a run.
//
// Ours opens a photograph as the import window takes it in (load, reduction to 256 colors toward
// the DMC threads) and converts it as Convert does (a copy with its palette leaned toward the DMC
// threads, its counts, then the conversion) in grids with a number of colors against the shipped
// DMC table. In the same run, each held to one
// thread:
//   ImageMagick: convert photo -resize WxH! +dither -colors N +dither -remap dmc.ppm out.ppm
//   pngquant:    the photograph resized by ImageMagick, pngquant --nofs N, then each pixel's
//                nearest DMC color (squared RGB distance, as -remap takes it);
//   floor:       each cell's own nearest DMC color (CIEDE2000) with no limit on the colors;
//   matchfloor:  each cell's own thread by the program's thread match (MatchFlossColor, as a
//                conversion must match) with no limit on the colors. Where it lies above a peer,
//                no palette brings ours level with that peer except by chance.
// The error of each is the mean CIEDE2000 difference between each cell's thread color and the
// average of the photograph's pixels in that cell; "threads" counts the distinct threads used.
//
// BM_PictureImportVsImageMagick: Elephants_5640x3172.jpg of Debian's mate-backgrounds, scaled
// once to 6532 × 3674 (24 megapixels) and kept as JPEG in the build folder, at 200 × 200 / 108.
// BM_PictureImportSettings: photographs of mate-backgrounds and gnome-backgrounds (dark,
// low-contrast and colorful ones; the gnome picture is kept as PNG in the build folder) at
// 150 × 100 / 30, 300 × 200 / 60 and 1000 × 625 / 108.
// Counters: *_ms, *_de00 and *_threads of ours, magick, pngquant, floor and matchfloor.
//
// What the two clocks hold. Ours: reading the file's header, decoding it, the reduction to 256
// colors over the whole photograph, the lean of the copy toward the threads, its counts, the
// resize, the popularity cut and the thread match, in this process, on one thread. ImageMagick's: starting
// the program, decoding, resizing (a filtered resample, more work than our box average), its
// -colors quantization of the small picture, the nearest-thread remap and writing the result,
// held to one thread by MAGICK_THREAD_LIMIT=1 (pin the benchmark to one core, taskset -c N, and
// the peers run there too). magick_start_ms is the time the program takes to start and make
// nothing (a 1 × 1 picture dropped), measured right after: it is part of magick_ms, as it is of
// what a user of the program waits for, and on the smaller photographs a good part of it. Ours
// pays its own first-time costs (loading the image plugins and the thread table) in the first
// row. On the large photographs much of either time is the first touch of fresh memory
// (ImageMagick keeps 8 bytes a pixel, ours decodes into huge pages).
//
// Needs, beside the build's own packages: imagemagick, pngquant, mate-backgrounds and
// gnome-backgrounds (apt-get install -y imagemagick pngquant mate-backgrounds gnome-backgrounds).
// A picture or tool that is missing skips its rows with an error. Several runs may go side by
// side: each keeps its peers' outputs under its own process number.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "colorkey/FlossTables.h"
#include "import/ColorDifference.h"
#include "import/FlossMatch.h"
#include "import/IndexedImage.h"
#include "import/PaletteTables.h"
#include "import/PictureConversion.h"
#include "import/PictureSources.h"
#include "import/ThreadLean.h"

namespace fs = std::filesystem;
using namespace gmh;
using namespace gmh::imports;

namespace {

const fs::path kBackgrounds = "/usr/share/backgrounds/mate";
const fs::path kGnomeBackgrounds = "/usr/share/backgrounds/gnome";

// The chart's size and colors.
struct Setting {
    int columns, rows, colors;
};

fs::path WorkFolder()
{
    const fs::path folder = fs::path(GMH_BINARY_DIR) / "bench" / "picture_import";
    fs::create_directories(folder);
    return folder;
}

// Outputs of the peers, one set a process, so that runs side by side keep theirs apart.
fs::path Scratch(const std::string& name)
{
    return WorkFolder() / (std::to_string(QCoreApplication::applicationPid()) + "-" + name);
}

// The photograph's average color in each cell of the setting, as RGB (rows of cells), cut as
// the conversion's resize cuts.
std::vector<std::array<double, 3>> CellAverages(const QImage& photo, const Setting& to)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
    std::vector<std::array<double, 4>> sums(static_cast<size_t>(to.columns * to.rows), {0, 0, 0, 0});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const int cy = static_cast<int>(int64_t(y) * to.rows / rgb.height());
        for (int x = 0; x < rgb.width(); ++x) {
            auto& s = sums[static_cast<size_t>(cy * to.columns + int64_t(x) * to.columns / rgb.width())];
            s[0] += 1;
            s[1] += qRed(row[x]);
            s[2] += qGreen(row[x]);
            s[3] += qBlue(row[x]);
        }
    }
    std::vector<std::array<double, 3>> averages;
    for (const auto& s : sums)
        averages.push_back({s[1] / s[0], s[2] / s[0], s[3] / s[0]});
    return averages;
}

std::vector<Lab> ToLabs(const std::vector<std::array<double, 3>>& rgb)
{
    std::vector<Lab> labs;
    for (const auto& c : rgb)
        labs.push_back(ToLab(c[0], c[1], c[2]));
    return labs;
}

struct Quality {
    double de00 = 0;
    int threads = 0;
};

// Mean CIEDE2000 of the cells' colors (cell x, y → 0xRRGGBB) against the averages, and the
// distinct colors used.
template <class ColorAt>
Quality Measure(const std::vector<Lab>& averages, const Setting& to, ColorAt colorAt)
{
    double sum = 0;
    std::set<QRgb> used;
    for (int y = 0; y < to.rows; ++y)
        for (int x = 0; x < to.columns; ++x) {
            const QRgb c = colorAt(x, y) | 0xFF000000u;
            used.insert(c);
            sum += Ciede2000(averages[static_cast<size_t>(y * to.columns + x)], ToLab(qRed(c), qGreen(c), qBlue(c)));
        }
    return {sum / (to.columns * to.rows), static_cast<int>(used.size())};
}

// ---- The two sides ----------------------------------------------------------------------------

const std::vector<FlossEntry>& Dmc()
{
    static const std::vector<FlossEntry> table = ShippedDmcEntries();
    return table;
}

fs::path DmcPpm()
{
    const fs::path path = Scratch("dmc.ppm");
    std::vector<uint8_t> rgb;
    for (const FlossEntry& f : Dmc())
        if (f.Red >= 0)
            rgb.insert(rgb.end(), {uint8_t(f.Red), uint8_t(f.Green), uint8_t(f.Blue)});
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rgb.size() / 3 << " 1\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return path;
}

std::vector<QRgb> DmcColors()
{
    std::vector<QRgb> colors;
    for (const FlossEntry& f : Dmc())
        if (f.Red >= 0)
            colors.push_back(qRgb(f.Red, f.Green, f.Blue));
    return colors;
}

// The DMC color nearest in squared RGB distance.
QRgb NearestDmcRgb(QRgb c)
{
    static const std::vector<QRgb> dmc = DmcColors();
    QRgb best = dmc.front();
    int bestD = INT32_MAX;
    for (QRgb d : dmc) {
        const int dr = qRed(c) - qRed(d), dg = qGreen(c) - qGreen(d), db = qBlue(c) - qBlue(d);
        const int dist = dr * dr + dg * dg + db * db;
        if (dist < bestD)
            bestD = dist, best = d;
    }
    return best;
}

// The DMC color nearest in CIEDE2000: the best of the twelve nearest in Lab distance.
QRgb NearestDmcDe00(const Lab& lab)
{
    static const std::vector<QRgb> dmc = DmcColors();
    static const std::vector<Lab> labs = [] {
        std::vector<Lab> v;
        for (QRgb d : dmc)
            v.push_back(ToLab(qRed(d), qGreen(d), qBlue(d)));
        return v;
    }();
    std::vector<std::pair<double, size_t>> near;
    for (size_t i = 0; i < labs.size(); ++i)
        near.push_back({std::pow(lab.L - labs[i].L, 2) + std::pow(lab.a - labs[i].a, 2) + std::pow(lab.b - labs[i].b, 2), i});
    std::partial_sort(near.begin(), near.begin() + 12, near.end());
    size_t best = near[0].second;
    double bestD = 1e300;
    for (size_t k = 0; k < 12; ++k) {
        const double d = Ciede2000(lab, labs[near[k].second]);
        if (d < bestD)
            bestD = d, best = near[k].second;
    }
    return dmc[best];
}

QProcessEnvironment OneThread()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MAGICK_THREAD_LIMIT", "1");
    env.insert("OMP_NUM_THREADS", "1");
    return env;
}

// Runs a program held to one thread; false when it cannot run or fails.
bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(OneThread());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Figures {
    double oursMs = 0, magickMs = 0, magickStartMs = 0;
    Quality ours, magick, pngquant, floor, matchFloor;
    bool ok = false;
};

Figures Compare(const fs::path& photo, const Setting& to, bool withPngquant)
{
    Figures f;
    const auto started = std::chrono::steady_clock::now();
    IndexedImage picture;
    PictureInfo info;
    if (!OpenPictureFile(photo.string(), picture, info, ThreadColors(Dmc())))
        return f;
    const float possible = ColorsPossibleFromBits(info.bitsPerPixel, 0);
    ConversionSettings settings;
    settings.NoColors = std::to_string(to.colors);
    settings.ResizeOpt = 1;
    settings.ScaleWidth = std::to_string(to.columns);
    settings.ScaleHeight = std::to_string(to.rows);
    const ConversionResult ours = ComputeConversionOfPicture(picture.view(), possible, Dmc(), settings, 1000, 1000);
    f.oursMs = Millis(started);

    const fs::path out = Scratch("magick.ppm");
    const QString size = QStringLiteral("%1x%2!").arg(to.columns).arg(to.rows);
    // The threads' colors are written before the clock starts: making the peer's input is not its work.
    const QString dmc = Q(DmcPpm());
    const auto magickStarted = std::chrono::steady_clock::now();
    const bool magickRan = Run("convert", {Q(photo), "-resize", size, "+dither", "-colors", QString::number(to.colors),
                                           "+dither", "-remap", dmc, Q(out)});
    f.magickMs = Millis(magickStarted);
    const auto startStarted = std::chrono::steady_clock::now();
    Run("convert", {"-size", "1x1", "xc:white", "null:"});
    f.magickStartMs = Millis(startStarted);
    const QImage magick(Q(out));
    if (!magickRan || magick.isNull() || ours.columns != to.columns || ours.rows != to.rows)
        return f;

    const std::vector<std::array<double, 3>> rgbAverages = CellAverages(QImage(Q(photo)), to);
    const std::vector<Lab> averages = ToLabs(rgbAverages);
    f.ours = Measure(averages, to, [&](int x, int y) {
        const ColorKeyColor& c = ours.flosses[ours.entryAt(x, y)];
        return qRgb(c.red, c.green, c.blue);
    });
    f.magick = Measure(averages, to, [&](int x, int y) { return magick.pixel(x, y); });
    f.floor = Measure(averages, to, [&](int x, int y) { return NearestDmcDe00(averages[size_t(y * to.columns + x)]); });
    f.matchFloor = Measure(averages, to, [&](int x, int y) {
        const auto& c = rgbAverages[size_t(y * to.columns + x)];
        ColorKeyColor color;
        MatchFlossColor(int32_t(std::lround(c[0])), int32_t(std::lround(c[1])), int32_t(std::lround(c[2])), color, Dmc(),
                        kDifference);
        return qRgb(color.red, color.green, color.blue);
    });

    if (withPngquant) {
        const fs::path resized = Scratch("resized.png"), quantized = Scratch("pngquant.png");
        fs::remove(quantized);
        if (!Run("convert", {Q(photo), "-resize", size, Q(resized)}) ||
            !Run("pngquant", {"--nofs", "--force", "--output", Q(quantized), QString::number(to.colors), Q(resized)}))
            return f;
        const QImage quant = QImage(Q(quantized)).convertToFormat(QImage::Format_RGB32);
        if (quant.width() != to.columns || quant.height() != to.rows)
            return f;
        std::unordered_map<QRgb, QRgb> nearest;
        f.pngquant = Measure(averages, to, [&](int x, int y) {
            const QRgb c = quant.pixel(x, y) | 0xFF000000u;
            auto it = nearest.find(c);
            if (it == nearest.end())
                it = nearest.emplace(c, NearestDmcRgb(c)).first;
            return it->second;
        });
    }
    f.ok = true;
    return f;
}

void Report(benchmark::State& state, const fs::path& photo, const Setting& to, bool withPngquant)
{
    Figures f;
    for (auto _ : state)
        f = Compare(photo, to, withPngquant);
    if (!f.ok) {
        state.SkipWithError("the photograph, ImageMagick, pngquant or the DMC table is missing");
        return;
    }
    state.counters["ours_ms"] = f.oursMs;
    state.counters["magick_ms"] = f.magickMs;
    state.counters["magick_start_ms"] = f.magickStartMs;
    state.counters["x_magick_speed"] = f.magickMs / f.oursMs;
    state.counters["ours_de00"] = f.ours.de00;
    state.counters["magick_de00"] = f.magick.de00;
    state.counters["floor_de00"] = f.floor.de00;
    state.counters["ours_threads"] = f.ours.threads;
    state.counters["magick_threads"] = f.magick.threads;
    state.counters["floor_threads"] = f.floor.threads;
    state.counters["matchfloor_de00"] = f.matchFloor.de00;
    state.counters["matchfloor_threads"] = f.matchFloor.threads;
    if (withPngquant) {
        state.counters["pngquant_de00"] = f.pngquant.de00;
        state.counters["pngquant_threads"] = f.pngquant.threads;
    }
}

// The 24-megapixel photograph, made once.
fs::path Elephants()
{
    const fs::path scaled = WorkFolder() / "Elephants_6532x3674.jpg";
    if (!fs::exists(scaled)) {
        const QImage source(QString::fromStdString((kBackgrounds / "abstract" / "Elephants_5640x3172.jpg").string()));
        if (source.isNull())
            return {};
        source.scaled(6532, 3674, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(QString::fromStdString(scaled.string()), "JPEG", 92);
    }
    return scaled;
}

void BM_PictureImportVsImageMagick(benchmark::State& state) { Report(state, Elephants(), {200, 200, 108}, false); }
BENCHMARK(BM_PictureImportVsImageMagick)->Iterations(1)->Unit(benchmark::kMillisecond);

// The dark picture of gnome-backgrounds as PNG, made once.
fs::path GnomeWood()
{
    const fs::path png = WorkFolder() / "wood-d.png";
    if (!fs::exists(png)) {
        const QImage source(Q(kGnomeBackgrounds / "wood-d.webp"));
        if (source.isNull())
            return {};
        source.save(Q(png), "PNG");
    }
    return png;
}

const std::vector<fs::path>& Photos()
{
    static const std::vector<fs::path> photos = {
        kBackgrounds / "nature" / "Storm.jpg",       kBackgrounds / "nature" / "FreshFlower.jpg",
        kBackgrounds / "nature" / "Blinds.jpg",      kBackgrounds / "nature" / "Wood.jpg",
        kBackgrounds / "nature" / "RainDrops.jpg",   kBackgrounds / "nature" / "Garden.jpg",
        kBackgrounds / "nature" / "LadyBird.jpg",    kBackgrounds / "nature" / "YellowFlower.jpg",
        GnomeWood(),                                 kBackgrounds / "nature" / "Aqua.jpg",
        kBackgrounds / "nature" / "Dune.jpg",        kBackgrounds / "nature" / "GreenMeadow.jpg",
        kBackgrounds / "nature" / "TwoWings.jpg"};
    return photos;
}

constexpr std::array<Setting, 3> kSettings{{{150, 100, 30}, {300, 200, 60}, {1000, 625, 108}}};

// Arguments: the photograph, then the setting.
void BM_PictureImportSettings(benchmark::State& state)
{
    const fs::path& photo = Photos()[static_cast<size_t>(state.range(0))];
    const Setting& to = kSettings[static_cast<size_t>(state.range(1))];
    state.SetLabel(photo.filename().string() + " " + std::to_string(to.columns) + "x" + std::to_string(to.rows) + "/" +
                   std::to_string(to.colors));
    Report(state, photo, to, true);
}
BENCHMARK(BM_PictureImportSettings)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 12, 1), benchmark::CreateDenseRange(0, 2, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
