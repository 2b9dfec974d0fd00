// Picture import against ImageMagick, one iteration a run.
//
// Ours opens a photograph (load, reduction to 256 colors, palette, counts) and converts it in
// grids to 200 × 200 with up to 108 colors against the shipped DMC table. In the same run
// ImageMagick does
//   convert photo.jpg -resize 200x200! +dither -colors 108 +dither -remap dmc.ppm out.ppm
// with the same DMC colors. The error of both is the mean CIEDE2000 difference between each
// cell's thread color and the average of the photograph's pixels in that cell.
//
// BM_PictureImportVsImageMagick: Elephants_5640x3172.jpg of Debian's mate-backgrounds, scaled
// once to 6532 × 3674 (24 megapixels) and kept as JPEG in the build folder.
// BM_PictureImportPhotos: RainDrops.jpg, Garden.jpg and LadyBird.jpg of that package as they are.
// Counters: ours_ms, magick_ms, ours_de00, magick_de00.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "import/IndexedImage.h"
#include "import/PaletteTables.h"
#include "import/PictureConversion.h"
#include "import/PictureSources.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;
using namespace gmh;
using namespace gmh::imports;

namespace {

constexpr int kCells = 200;
const fs::path kBackgrounds = "/usr/share/backgrounds/mate";

fs::path WorkFolder()
{
    const fs::path folder = fs::path(GMH_BINARY_DIR) / "bench" / "picture_import";
    fs::create_directories(folder);
    return folder;
}

// ---- CIEDE2000 ------------------------------------------------------------------------------

struct Lab {
    double L, a, b;
};

double Linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(double r, double g, double b)
{
    const double R = Linear(r), G = Linear(g), B = Linear(b);
    const double X = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double Y = (0.2126729 * R + 0.7151522 * G + 0.0721750 * B) / 1.0;
    const double Z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(X), fy = f(Y), fz = f(Z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Deg(double rad) { return rad * 180.0 / M_PI; }
double Rad(double deg) { return deg * M_PI / 180.0; }

double Ciede2000(const Lab& p, const Lab& q)
{
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Rad(dh / 2.0));
    const double Lm = (p.L + q.L) / 2.0, Cm = (cp1 + cp2) / 2.0;
    double hm = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm /= 2.0;
        else
            hm = h1 + h2 < 360 ? (hm + 360) / 2.0 : (hm - 360) / 2.0;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
                     0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The photograph's average color in each of the 200 × 200 cells, as Lab.
std::vector<Lab> CellAverages(const QImage& photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
    std::vector<std::array<double, 4>> sums(kCells * kCells, {0, 0, 0, 0});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const int cy = static_cast<int>(int64_t(y) * kCells / rgb.height());
        for (int x = 0; x < rgb.width(); ++x) {
            auto& s = sums[static_cast<size_t>(cy * kCells + int64_t(x) * kCells / rgb.width())];
            s[0] += 1;
            s[1] += qRed(row[x]);
            s[2] += qGreen(row[x]);
            s[3] += qBlue(row[x]);
        }
    }
    std::vector<Lab> labs;
    for (const auto& s : sums)
        labs.push_back(ToLab(s[1] / s[0], s[2] / s[0], s[3] / s[0]));
    return labs;
}

// Mean CIEDE2000 of the cells' colors (cell x, y → 0xRRGGBB) against the averages.
template <class ColorAt>
double MeanError(const std::vector<Lab>& averages, ColorAt colorAt)
{
    double sum = 0;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const QRgb c = colorAt(x, y);
            sum += Ciede2000(averages[static_cast<size_t>(y * kCells + x)], ToLab(qRed(c), qGreen(c), qBlue(c)));
        }
    return sum / (kCells * kCells);
}

// ---- The two sides ----------------------------------------------------------------------------

const std::vector<FlossEntry>& Dmc()
{
    static const std::vector<FlossEntry> table = [] {
        std::ifstream in(paths::shippedDataFolder() / "floss" / "GMDMC.CLR", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return ParseFlossTable(bytes).entries;
    }();
    return table;
}

fs::path DmcPpm()
{
    const fs::path path = WorkFolder() / "dmc.ppm";
    std::vector<uint8_t> rgb;
    for (const FlossEntry& f : Dmc())
        if (f.Red >= 0)
            rgb.insert(rgb.end(), {uint8_t(f.Red), uint8_t(f.Green), uint8_t(f.Blue)});
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rgb.size() / 3 << " 1\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return path;
}

double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Figures {
    double oursMs = 0, magickMs = 0, oursDe = 0, magickDe = 0;
    bool ok = false;
};

Figures Compare(const fs::path& photo)
{
    Figures f;
    const auto started = std::chrono::steady_clock::now();
    IndexedImage picture;
    PictureInfo info;
    if (!ReadPictureInfo(photo.string(), info) || !OpenPictureFile(photo.string(), picture))
        return f;
    const float possible = ColorsPossibleFromBits(info.bitsPerPixel, 0);
    PaletteTables tables;
    ReadWorkingPalette(tables, picture.view(), picture.view(), possible);
    ConversionSettings settings;
    settings.NoColors = "108";
    settings.ResizeOpt = 1;
    settings.ScaleWidth = settings.ScaleHeight = std::to_string(kCells);
    const ConversionResult ours = ComputeConversion(picture.view(), tables, Dmc(), settings, kCells, kCells);
    f.oursMs = Millis(started);

    const fs::path out = WorkFolder() / "magick.ppm";
    const QString size = QStringLiteral("%1x%1!").arg(kCells);
    const auto magickStarted = std::chrono::steady_clock::now();
    const int status = QProcess::execute(QStringLiteral("convert"),
                                         {QString::fromStdString(photo.string()), "-resize", size, "+dither", "-colors",
                                          "108", "+dither", "-remap", QString::fromStdString(DmcPpm().string()),
                                          QString::fromStdString(out.string())});
    f.magickMs = Millis(magickStarted);
    const QImage magick(QString::fromStdString(out.string()));
    if (status != 0 || magick.isNull() || ours.columns != kCells || ours.rows != kCells)
        return f;

    const std::vector<Lab> averages = CellAverages(QImage(QString::fromStdString(photo.string())));
    f.oursDe = MeanError(averages, [&](int x, int y) {
        const ColorKeyColor& c = ours.flosses[ours.entryAt(x, y)];
        return qRgb(c.red, c.green, c.blue);
    });
    f.magickDe = MeanError(averages, [&](int x, int y) { return magick.pixel(x, y); });
    f.ok = true;
    return f;
}

void Report(benchmark::State& state, const fs::path& photo)
{
    Figures f;
    for (auto _ : state)
        f = Compare(photo);
    if (!f.ok) {
        state.SkipWithError("the photograph, ImageMagick's convert or the DMC table is missing");
        return;
    }
    state.counters["ours_ms"] = f.oursMs;
    state.counters["magick_ms"] = f.magickMs;
    state.counters["ours_de00"] = f.oursDe;
    state.counters["magick_de00"] = f.magickDe;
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

void BM_PictureImportVsImageMagick(benchmark::State& state) { Report(state, Elephants()); }
BENCHMARK(BM_PictureImportVsImageMagick)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PictureImportPhotos(benchmark::State& state)
{
    static const char* const photos[] = {"RainDrops.jpg", "Garden.jpg", "LadyBird.jpg"};
    const char* name = photos[state.range(0)];
    state.SetLabel(name);
    Report(state, kBackgrounds / "nature" / name);
}
BENCHMARK(BM_PictureImportPhotos)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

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
