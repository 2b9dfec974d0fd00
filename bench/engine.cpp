// The graph engine on a full 1000 × 1000 chart with 1999 lines: snapshots and their restores,
// the used size, a 500 × 500 block shift and the symbol use count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"

using namespace gmh;

namespace {

constexpr int32_t kHandle = 0;
constexpr int32_t kSide = 1000;
constexpr int32_t kLineUpper = 1998;

ChartView fullView()
{
    ChartView v;
    v.iBlackboardWidth = kSide;
    v.iBlackboardHeight = kSide;
    // Cells of 10 pixels let BM_BlockShift500 write cell positions as pixels times ten.
    v.iCellWidth = v.iCellHeight = 10;
    v.iHalfCellWidth = v.iHalfCellHeight = 5;
    return v;
}

// Registers the chart with every cell stitched (shapes and symbols varied) and 1999 lines.
void fillChart(const ChartView& view)
{
    int32_t slot = kHandle;
    pbRegister(slot, kLineUpper, view);
    for (int32_t r = 0; r < kSide; ++r) {
        for (int32_t c = 0; c < kSide; ++c) {
            // Shapes cycle through 1 to 7 and symbols through 1 to 108, so no cell is empty.
            // Column 107, row 0 gives 749 % 108 + 1 = 102.
            const auto shape = static_cast<uint8_t>(1 + (c + r) % 7);
            const auto s = static_cast<uint8_t>(1 + (c * 7 + r) % 108);
            pbSetSymbolArray(kHandle, c, r, SymbolCell{shape, {s, s, s, s}});
        }
    }
    for (int32_t i = 0; i <= kLineUpper; ++i) {
        LineRecord l;
        l.start.column = i % kSide;
        l.start.row = (i * 7) % kSide;
        l.end.column = (i + 3) % kSide;
        l.end.row = (i * 7 + 2) % kSide;
        l.keyLine = i % 5;
        pbSetLineArray(kHandle, i, l);
    }
}

struct Folder {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("gmh-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

void BM_TakeSnapshots(benchmark::State& state)
{
    const ChartView view = fullView();
    fillChart(view);
    Folder dir;
    for (auto _ : state) {
        int32_t status = 0;
        pbTakeSnapshotArray(kHandle, dir.path / "SNAP00B.000", status);
        pbTakeSnapshotLines(kHandle, dir.path / "SNAP00C.000", status);
        benchmark::DoNotOptimize(status);
    }
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_TakeSnapshots)->Unit(benchmark::kMillisecond);

void BM_RestoreSnapshots(benchmark::State& state)
{
    const ChartView view = fullView();
    fillChart(view);
    Folder dir;
    // The snapshots are taken once before the loop, so only the restores are timed.
    int32_t status = 0;
    pbTakeSnapshotArray(kHandle, dir.path / "SNAP00B.000", status);
    pbTakeSnapshotLines(kHandle, dir.path / "SNAP00C.000", status);
    for (auto _ : state) {
        pbRestoreSnapshotArray(kHandle, dir.path / "SNAP00B.000", status);
        pbRestoreSnapshotLines(kHandle, dir.path / "SNAP00C.000", status);
        benchmark::DoNotOptimize(status);
    }
    SymbolCell last;
    pbGetSymbolArray(kHandle, kSide - 1, kSide - 1, last);
    LineRecord lastLine;
    pbGetLineArray(kHandle, kLineUpper, lastLine);
    if (status != kSnapshotDone || last.shape == 0 || lastLine.start.column == 0)
        state.SkipWithError("restore refused");
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_RestoreSnapshots)->Unit(benchmark::kMillisecond);

void BM_CalcGraphSize(benchmark::State& state)
{
    ChartView view = fullView();
    fillChart(view);
    const SpecialRecord none{};
    for (auto _ : state) {
        // The bounds are last indexes: 107 for 108 symbols, 1998 for the lines and -1 for no
        // knots, so the single blank record only fills the span. The view is not const because the
        // used area is written into it.
        pbCalcGraphSize(kHandle, view, std::span(&none, 1), 107, kLineUpper, -1);
        benchmark::DoNotOptimize(view.iUsedRight);
    }
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_CalcGraphSize)->Unit(benchmark::kMillisecond);

// The slow case of the used size: every row scanned to its end.
void BM_CalcGraphSizeOneCell(benchmark::State& state)
{
    ChartView view = fullView();
    int32_t slot = kHandle;
    pbRegister(slot, kLineUpper, view);
    // A single stitch near the middle, with the line bound at -1, leaves the rows almost entirely
    // empty.
    pbSetSymbolArray(kHandle, 500, 500, SymbolCell{1, {1, 0, 0, 0}});
    const SpecialRecord none{};
    for (auto _ : state) {
        pbCalcGraphSize(kHandle, view, std::span(&none, 1), 0, -1, -1);
        benchmark::DoNotOptimize(view.iUsedRight);
    }
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_CalcGraphSizeOneCell)->Unit(benchmark::kMillisecond);

void BM_BlockShift500(benchmark::State& state)
{
    const ChartView view = fullView();
    fillChart(view);
    // Back and forth between cells (100, 100) and (400, 300), overlapping.
    const PixelPoint a{1000, 1000}, aEnd{6000, 6000}, b{4000, 3000}, bEnd{9000, 8000};
    // Tracks where the block lies, so each pass moves it from where the last one left it. The
    // block spans 5000 pixels, or 500 cells, each way, and its two positions share 200 columns and
    // 300 rows.
    bool there = false;
    for (auto _ : state) {
        if (there)
            pbBlockShift(kHandle, kLineUpper, view, b, bEnd, a, aEnd);
        else
            pbBlockShift(kHandle, kLineUpper, view, a, aEnd, b, bEnd);
        there = !there;
    }
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_BlockShift500)->Unit(benchmark::kMillisecond);

void BM_GetSymCount(benchmark::State& state)
{
    const ChartView view = fullView();
    fillChart(view);
    int32_t full = 0, half = 0, quarter = 0;
    for (auto _ : state) {
        // Each column runs through the 108 symbols over 1000 rows, so any one symbol fills 9 or 10
        // cells in every column.
        pbGetSymCount(kHandle, 41, full, half, quarter);
        benchmark::DoNotOptimize(full + half + quarter);
    }
    pbUnRegisterInstance(kHandle);
}
BENCHMARK(BM_GetSymCount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
