// Writing and reading a full chart: 1000 x 1000 cells, every one stitched with four parts,
// 108 symbols, 1999 lines and 1000 knots (a file of about 14 MB). The floors write and read the
// same number of bytes as one block, the same way (a temporary file flushed to disk and renamed
// over the target; one read of the whole file): what is left above them is the chart's own work.
//
// The warm figures hide what a person waits for: the first open and the first save in a fresh
// process, where every buffer is new memory. BM_FirstOpen and BM_FirstSave run this program
// again for each sample (`--first-call open|read|save|write <folder>`), each child timing one
// call: the open against the first read of the file's bytes, the save after an open against the
// first write of the same bytes, flushed to disk like the save. The chart's blackboard is made
// large enough beforehand, so no dialog about enlarging it is counted.
//
// What the save is held to: the floor is the same bytes, already in memory, written the way the
// save writes them: to a temporary file beside the target, flushed to disk, renamed over the
// target, dropping the old file it replaces. Those safety steps are part of what a person waits
// for, so both count them. Everything else the save does is its own cost and counts against it:
// turning the grid into records, and the backup (the old chart keeps a second name, one link and
// one rename; the old backup it replaces is dropped as the floor drops its old file). The two
// children of a sample take turns at going first, so that neither always finds the disk just
// after the other's flush and delete.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/Prompt.h"

namespace {

using namespace gmh;
namespace fs = std::filesystem;

constexpr int32_t kSlot = 0;
constexpr int32_t kSize = 1000;

struct FullChart {
    fs::path folder;
    std::unique_ptr<CGMGraph> graph;

    // An empty chart registered in the slot, with its files in `existing` (a child's view of
    // the parent's folder, which the parent removes).
    explicit FullChart(const fs::path& existing) : folder(existing), owner(false)
    {
        useFolder();
        open();
    }

    FullChart()
    {
        char pattern[] = "/tmp/gmh-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        useFolder();
        open();
        CColorKey& key = graph->ColorKey();
        for (int i = 0; i < 108; ++i) {
            KeySymbol s;
            s.glyph = i;
            const int32_t entry = key.AddSymbolKey(s);
            ColorKeyColor c;
            c.red = i, c.green = 255 - i, c.blue = 7;
            key.SetSymbolFloss(entry, c);
        }
        for (int i = 0; i < 5; ++i)
            key.AddLineKey(KeyLine{});
        for (int32_t c = 0; c < kSize; ++c)
            for (int32_t r = 0; r < kSize; ++r) {
                const auto p = static_cast<uint8_t>(1 + (c + r) % 108);
                pbSetSymbolArray(kSlot, c, r, SymbolCell{7, {p, p, static_cast<uint8_t>(1 + c % 108), 1}});
            }
        for (int32_t i = 0; i < 1999; ++i) {
            LineRecord l;
            l.start = {i % kSize, i / 2, 0};
            l.end = {(i * 7) % kSize, (i * 3) % kSize, 3};
            l.keyLine = i % 5;
            graph->AddLine(false, l);
        }
        for (int32_t i = 0; i < 1000; ++i) {
            SpecialRecord s;
            s.position = {i, (i * 13) % kSize, 0};
            s.symbol = static_cast<uint8_t>(1 + i % 108);
            graph->AddSpecial(false, s);
        }
        ChartView& v = ChartViews[kSlot];
        v.iUsedLeft = 0, v.iUsedTop = 0, v.iUsedRight = kSize - 1, v.iUsedBottom = kSize - 1;
        graph->setChartName("Full");
    }
    ~FullChart()
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        std::error_code ec;
        if (owner)
            fs::remove_all(folder, ec);
    }

    void useFolder() const
    {
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }

    bool owner = true;

    void open()
    {
        if (graph)
            pbUnRegisterInstance(kSlot);
        graph.reset();
        ChartView v;
        v.iBlackboardWidth = v.iBlackboardHeight = kSize;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
        v.iAspectHeight = v.iAspectWidth = 1;
        v.fAspect = 1.0f;
        ChartViews[kSlot] = v;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, -1);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), ChartViews[kSlot]);
        SetActiveGraph(graph.get());
        InitHeaderDefaults(ChartHeaders[kSlot], "Arial");
    }
};

FullChart& chart()
{
    static FullChart full;
    return full;
}

void BM_SaveFullChart(benchmark::State& state)
{
    FullChart& c = chart();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    for (auto _ : state)
        if (!SaveChart(kSlot, c.folder, false, false))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(c.folder / "Full.GMX")));
}
BENCHMARK(BM_SaveFullChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFullChart(benchmark::State& state)
{
    FullChart& c = chart();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    if (!fs::exists(c.folder / "Full.GMX"))
        SaveChart(kSlot, c.folder, false, false);
    for (auto _ : state)
        if (!ReadChart(kSlot, ChartViews[kSlot], c.folder, "Full.GMX", false, false))
            state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(c.folder / "Full.GMX")));
}
BENCHMARK(BM_ReadFullChart)->Unit(benchmark::kMillisecond)->UseRealTime();

const fs::path& savedChart()
{
    FullChart& c = chart();
    static const fs::path saved = [&c] {
        ScriptedPrompt prompt;
        PromptScope scope(prompt);
        SaveChart(kSlot, c.folder, false, false);
        return c.folder / "Full.GMX";
    }();
    return saved;
}

void BM_WriteBytesFloor(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(savedChart());
    const fs::path target = chart().folder / "Block.bin";
    for (auto _ : state)
        WriteFileAtomically(target, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteBytesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBytesFloor(benchmark::State& state)
{
    const fs::path& path = savedChart();
    size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_ReadBytesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- First calls in a fresh process -------------------------------------------------------------

double MillisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The floor of a first open: the file's bytes read into new memory that nothing filled before.
size_t ReadBytesOnce(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 0;
    const auto size = static_cast<size_t>(st.st_size);
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer.get() + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
    return done;
}

// One timed call in this fresh process; the milliseconds go to stdout. The chart file
// "Full.GMX" is already in `folder`.
int FirstCall(const std::string& what, const fs::path& folder)
{
    FullChart c(folder);
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const fs::path file = folder / "Full.GMX";
    double ms = -1;
    if (what == "open" || what == "save") {
        const auto start = std::chrono::steady_clock::now();
        const bool read = ReadChart(kSlot, ChartViews[kSlot], folder, "Full.GMX", false, false).read;
        ms = MillisSince(start);
        if (read && what == "save") {
            const auto saveStart = std::chrono::steady_clock::now();
            ms = SaveChart(kSlot, folder, false, false) ? MillisSince(saveStart) : -1;
        } else if (!read) {
            ms = -1;
        }
    } else if (what == "read") {
        const auto start = std::chrono::steady_clock::now();
        const size_t size = ReadBytesOnce(file);
        ms = size > 0 ? MillisSince(start) : -1;
    } else if (what == "write") {
        const std::vector<uint8_t> bytes = ReadWholeFile(file);
        const auto start = std::chrono::steady_clock::now();
        WriteFileAtomically(folder / "Block.bin", bytes);
        ms = MillisSince(start);
    }
    if (!prompt.asked().empty())
        ms = -1; // a dialog would have waited for a person: no figure
    std::printf("%.4f\n", ms);
    return ms < 0 ? 1 : 0;
}

// The time a child process reports for one first call; negative when it failed.
double RunFirstCall(const std::string& what)
{
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " --first-call " + what + " " +
                                savedChart().parent_path().string();
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return -1;
    double ms = -1;
    if (std::fscanf(child, "%lf", &ms) != 1)
        ms = -1;
    return ::pclose(child) == 0 ? ms : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// Each iteration one sample of ours and one of the floor, each in a process of its own.
void FirstCallAgainstFloor(benchmark::State& state, const std::string& ours, const std::string& floor)
{
    std::vector<double> own, base;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = -1, b = -1;
        if (oursFirst)
            a = RunFirstCall(ours), b = RunFirstCall(floor);
        else
            b = RunFirstCall(floor), a = RunFirstCall(ours);
        oursFirst = !oursFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError("a first call failed");
            return;
        }
        own.push_back(a);
        base.push_back(b);
    }
    state.counters[ours + "_min_ms"] = *std::min_element(own.begin(), own.end());
    state.counters[ours + "_median_ms"] = Median(own);
    state.counters[floor + "_min_ms"] = *std::min_element(base.begin(), base.end());
    state.counters[floor + "_median_ms"] = Median(base);
    state.counters["x_floor"] = Median(own) / Median(base);
}

void BM_FirstOpen(benchmark::State& state) { FirstCallAgainstFloor(state, "open", "read"); }
BENCHMARK(BM_FirstOpen)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstSave(benchmark::State& state) { FirstCallAgainstFloor(state, "save", "write"); }
BENCHMARK(BM_FirstSave)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--first-call") == 0)
        return FirstCall(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
