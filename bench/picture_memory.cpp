// Peak memory of opening a large picture as the import window takes it in (load, reduction to
// 256 colors), each in a fresh process of its own: the counter peak_mb is that process's largest
// resident set (getrusage's ru_maxrss), base_mb the same for a 1 × 1 picture, the cost of the
// process itself. One iteration a run.
//
// BM_PictureMemory/0: an 8192 × 8192 TGA of 24-bit pixels in run-length packets (7 MB);
// BM_PictureMemory/1: the same picture as a PNG. Both are made once and kept in the build folder.
// The picture: runs of 37 pixels of 50 colors, shifted row by row, so that the run-length file
// stays small and the reduction has real work.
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

uint32_t ColorAt(int x, int y)
{
    const uint32_t k = uint32_t((x + y * 3) / 37 % 50);
    return 0xFF000000u | (k * 5) << 16 | (250 - k * 5) << 8 | (k * 37 % 256);
}

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Run-length packets row by row, bottom row first, as most writers store them.
void WriteRunLengthTga(const fs::path& path)
{
    std::string file{'\0', '\0', '\x0A', '\0', '\0', '\0', '\0', '\0', '\0', '\0', '\0', '\0'};
    PutLe(file, kSide, 2);
    PutLe(file, kSide, 2);
    file += {'\x18', '\0'};
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide;) {
            int run = 1;
            while (x + run < kSide && run < 128 && ColorAt(x + run, y) == ColorAt(x, y))
                ++run;
            const uint32_t c = ColorAt(x, y);
            file += char(0x80 | (run - 1));
            file += {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF)};
            x += run;
        }
    }
    std::ofstream(path, std::ios::binary) << file;
}

void WritePng(const fs::path& path)
{
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = ColorAt(x, y);
    }
    picture.save(QString::fromStdString(path.string()), "PNG");
}

fs::path Picture(int kind)
{
    fs::create_directories(kFolder);
    const fs::path path = kFolder / (kind == 0 ? "rle-8192.tga" : "picture-8192.png");
    if (!fs::exists(path))
        kind == 0 ? WriteRunLengthTga(path) : WritePng(path);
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
BENCHMARK(BM_PictureMemory)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
