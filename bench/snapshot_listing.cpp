// What start-up does with the snapshot folder a crash may leave full: the one reading of the
// folder, the look for another run's marker and the list of complete sets (10 000 files, 2 500
// sets of four).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "document/Snapshots.h"
#include "frame/RecoverSnapshot.h"
#include "frame/SnapshotFiles.h"

namespace {

using namespace gmh;

const std::filesystem::path& fullFolder()
{
    static QTemporaryDir dir;
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = dir.path().toStdString();
        for (int prefix = 0; prefix < 100; ++prefix)
            for (int number = 0; number < 25; ++number)
                for (char letter : {'A', 'B', 'C', 'D'})
                    std::ofstream(f / SnapshotFileName(SnapPrefixFor(prefix), letter, number)) << "x";
        return f;
    }();
    return folder;
}

void BM_DetectAndListSets(benchmark::State& state)
{
    const std::filesystem::path& folder = fullFolder();
    for (auto _ : state) {
        const std::set<std::string> names = frame::SnapshotFileNames(folder);
        benchmark::DoNotOptimize(frame::HoldsOtherMarker(names, "SNAP00AA.REG"));
        const std::vector<std::string> sets = frame::CompleteSnapshotSets(names);
        if (sets.size() != 2500)
            state.SkipWithError("wrong number of sets");
    }
}
BENCHMARK(BM_DetectAndListSets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
