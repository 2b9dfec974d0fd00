// Peak memory of opening a large picture as the import window takes it in (load, reduction to
// 256 colors), each in a fresh process of its own: the counter peak_mb is that process's largest
// resident set (getrusage's ru_maxrss), base_mb the same for a 1 × 1 picture, the cost of the
// process itself. One iteration a run.
//
// BM_PictureMemory/0: an 8192 × 8192 TGA of 24-bit pixels in run-length packets (7 MB);
// BM_PictureMemory/1: the same picture as a PNG;
// BM_PictureMemory/2: the same picture with alpha, as an RGBA PNG: laid on white, it should cost
// what /1 costs;
// BM_PictureMemory/3: that picture as a TGA of 32-bit pixels (alpha) in run-length packets;
// BM_PictureMemory/4: a GIF of 35 bytes, one white pixel on an 8192 × 8192 screen: the blank
// picture it describes, which Qt's reader makes (and clears) at its full size.
// All are made once and kept in the build folder. The picture: runs of 37 pixels of 50 colors,
// shifted row by row, so that the run-length file stays small and the reduction has real work;
// with alpha, squares of 64 pixels clear, a third, two thirds and wholly opaque in turn.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"

namespace fs = std::filesystem;
using namespace gmh;
using namespace gmh::imports;

namespace {

constexpr int kSide = 8192;
const fs::path kFolder = fs::path(GMH_BINARY_DIR) / "bench-pictures";

uint32_t ColorAt(int x, int y, bool alpha = false)
{
    const uint32_t k = uint32_t((x + y * 3) / 37 % 50);
    const uint32_t a = alpha ? uint32_t((x / 64 + y / 64) % 4 * 85) : 255;
    return a << 24 | (k * 5) << 16 | (250 - k * 5) << 8 | (k * 37 % 256);
}

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Run-length packets row by row, bottom row first, as most writers store them: 24-bit pixels, or
// 32-bit ones with their alpha.
void WriteRunLengthTga(const fs::path& path, bool alpha)
{
    std::string file{'\0', '\0', '\x0A', '\0', '\0', '\0', '\0', '\0', '\0', '\0', '\0', '\0'};
    PutLe(file, kSide, 2);
    PutLe(file, kSide, 2);
    file += alpha ? std::string{'\x20', '\x08'} : std::string{'\x18', '\0'};
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide;) {
            int run = 1;
            while (x + run < kSide && run < 128 && ColorAt(x + run, y, alpha) == ColorAt(x, y, alpha))
                ++run;
            const uint32_t c = ColorAt(x, y, alpha);
            file += char(0x80 | (run - 1));
            PutLe(file, c, alpha ? 4 : 3);
            x += run;
        }
    }
    std::ofstream(path, std::ios::binary) << file;
}

void WritePng(const fs::path& path, bool alpha)
{
    QImage picture(kSide, kSide, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = ColorAt(x, y, alpha);
    }
    picture.save(QString::fromStdString(path.string()), "PNG");
}

// A GIF screen of kSide × kSide over a first picture of one white pixel.
void WriteBlankGifScreen(const fs::path& path)
{
    std::string gif = "GIF89a";
    PutLe(gif, kSide, 2);
    PutLe(gif, kSide, 2);
    gif += {'\x80', '\0', '\0', '\xFF', '\xFF', '\xFF', '\0', '\0', '\0', ','};  // white and black
    PutLe(gif, 0, 4);
    PutLe(gif, 1, 2);
    PutLe(gif, 1, 2);
    gif += std::string("\0\x02\x02\x44\x01\0;", 7);  // codes: clear, white, end
    std::ofstream(path, std::ios::binary) << gif;
}

fs::path Picture(int kind)
{
    const char* const names[] = {"rle-8192.tga", "picture-8192.png", "rgba-8192.png", "rle-argb-8192.tga",
                                 "screen-8192.gif"};
    fs::create_directories(kFolder);
    const fs::path path = kFolder / names[kind];
    const bool alpha = kind >= 2, tga = kind == 0 || kind == 3;
    if (!fs::exists(path))
        kind == 4 ? WriteBlankGifScreen(path) : tga ? WriteRunLengthTga(path, alpha) : WritePng(path, alpha);
    return path;
}

fs::path Tiny()
{
    fs::create_directories(kFolder);
    const fs::path path = kFolder / "tiny.png";
    if (!fs::exists(path)) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(Qt::red);
        one.save(QString::fromStdString(path.string()), "PNG");
    }
    return path;
}

// The peak resident megabytes of this program opening `path` in a process of its own; -1 where it
// failed to open it.
double PeakOpeningMb(const fs::path& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "bench_picture_memory", "--open", path.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PictureMemory(benchmark::State& state)
{
    const fs::path path = Picture(int(state.range(0)));
    const double base = PeakOpeningMb(Tiny());
    double peak = 0;
    for (auto _ : state)
        peak = PeakOpeningMb(path);
    if (peak < 0 || base < 0)
        state.SkipWithError("the picture did not open");
    state.counters["peak_mb"] = peak;
    state.counters["base_mb"] = base;
    state.SetLabel(path.filename().string());
}
BENCHMARK(BM_PictureMemory)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The child: opens one picture as the import window does.
int OpenOne(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage picture;
    return OpenPictureFile(argv[2], picture) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return OpenOne(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
