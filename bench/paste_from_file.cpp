// Paste from a chart file of a whole 1000 × 1000 library chart (every cell stitched, 1999 lines,
// 1000 knots) to block text, through a clipboard held in memory; and the scaling of a 500 × 500
// block to 1000 × 1000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/ChartFileFormat.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "editing/PasteFromFile.h"
#include "editing/ScaleChart.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "support/MemoryClipboard.h"

namespace {

using namespace gmh;

// The chart is square, so one side serves for columns and rows. The header stores kLines and
// kKnots less one, and the loops below write exactly that many records.
constexpr int32_t kSide = 1000;
constexpr int32_t kLines = 1999;
constexpr int32_t kKnots = 1000;

using bench::MemoryClipboard;

// The process number keeps runs side by side in separate folders. The caller removes the folder
// when it is done.
std::filesystem::path benchFolder(const char* what)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string("gmh-bench-") + what + "-" +
                                                            std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A 5050 library file: four symbols, one line style, every cell stitched.
std::vector<uint8_t> libraryFile()
{
    // Records go out back to back in file order: version, header, symbols, their colors, the line
    // style, lines, knots, cells. Moving a block or changing a loop's bound without its header
    // field would put the two out of step.
    ByteWriter w;
    w.i16(kChartFileVersion);
    ChartHeader h;
    // Counts are stored as the last index: 3 for four symbols, 0 for one line style, and -1 below
    // for kinds that have no records.
    h.iKeySymbolCount = 3;
    h.iKeyLineCount = 0;
    h.iLineCount = kLines - 1;
    h.iSpecialCount = kKnots - 1;
    h.iStitchCount = h.iDelGridCount = h.iAnnotateCount = h.iPatternCount = -1;
    h.iSavedWidth = h.iSavedHeight = kSide;
    h.iLibraryKind = 2;
    WriteChartHeader(w, h);
    for (int32_t i = 0; i < 4; ++i) {
        KeySymbol s;
        s.glyph = 10 + i;
        w.i32(s.glyph);
        for (int32_t v : s.spare)
            w.i32(v);
        for (int32_t v : s.reserved)
            w.i32(v);
    }
    ColorKeyColor color = ColorKeyColor::empty();
    color.red = color.green = color.blue = 100;
    for (int32_t i = 0; i < 8; ++i)
        chartfile::WriteColor(w, color);
    w.i32(0);
    w.f32(1.0f);
    w.f32(1.0f);
    chartfile::WriteColor(w, color);
    chartfile::WriteColor(w, color);
    for (int32_t i = 0; i < kLines; ++i) {
        LineRecord l;
        // Four lines in turn share a row, and the end column wraps at the edge. The last, i =
        // 1998, runs from column 998, row 499 to column 5, row 500, so every point stays on the
        // chart.
        l.start = {i % kSide, i / 4, static_cast<uint8_t>(i % 4)};
        l.end = {(i + 7) % kSide, i / 4 + 1, static_cast<uint8_t>(4 + i % 9)};
        chartfile::WriteLine(w, l);
    }
    // 7 shares no factor with 1000, so each knot gets a row of its own: i = 143 gives 1001 % 1000
    // = 1.
    for (int32_t i = 0; i < kKnots; ++i)
        chartfile::WriteSpecial(w, SpecialRecord{{i, (i * 7) % kSide, static_cast<uint8_t>(i % 3)}, 1});
    // Columns are the outer loop. The first value of a cell runs from 1 to 7, never 0, and differs
    // between neighbors: column 3, row 5 gives 1 + 8 % 7 = 2.
    for (int32_t c = 0; c < kSide; ++c)
        for (int32_t r = 0; r < kSide; ++r)
            chartfile::WriteCell(w, CellFileRecord{{c, r, 0}, SymbolCell{static_cast<uint8_t>(1 + (c + r) % 7), {1, 2, 3, 4}}});
    return w.take();
}

void BM_PasteFromFile1000(benchmark::State& state)
{
    const auto folder = benchFolder("paste-from-file");
    const auto path = folder / "Library.gmx";
    // Written before the loop, so building the file is not timed.
    WriteFileAtomically(path, libraryFile());
    sPatternLibraryFile = path.string();
    sPatternLibraryName = "Library";
    MemoryClipboard clipboard;
    for (auto _ : state)
        if (!PasteFromFile(-1))
            state.SkipWithError("paste from file failed");
    state.counters["text_bytes"] = static_cast<double>(clipboard.blockText()->size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PasteFromFile1000)->Unit(benchmark::kMillisecond);

void BM_ScaleChart500To1000(benchmark::State& state)
{
    const auto folder = benchFolder("scale");
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    constexpr int32_t kSlot = 0;
    ChartView& v = ChartViews[kSlot];
    // The view is a shared global slot, so it is reset before its fields are set.
    v = ChartView{};
    v.iBlackboardWidth = v.iBlackboardHeight = kSide;
    v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
    v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
    auto graph = std::make_unique<CGMGraph>();
    graph->InitVariables(kSlot, -1);
    int32_t slot = kSlot;
    pbRegister(slot, graph->MaxLines(), v);
    for (int32_t i = 0; i < 4; ++i)
        graph->ColorKey().AddSymbolKey(KeySymbol{10 + i});
    EditState edit;
    edit.iSelBox = -1;
    // The selection is measured in cell size units: 500 cells of 10 make 5000.
    edit.iSelX2 = edit.iSelY2 = 500 * 10;
    for (auto _ : state) {
        // Scaling overwrites the chart, so every pass restores the 500 × 500 block and empties the
        // other cells, off the clock.
        state.PauseTiming();
        for (int32_t c = 0; c < kSide; ++c)
            for (int32_t r = 0; r < kSide; ++r)
                pbSetSymbolArray(kSlot, c, r,
                                 c < 500 && r < 500 ? SymbolCell{static_cast<uint8_t>(1 + (c + r) % 7), {1, 2, 3, 4}}
                                                    : SymbolCell{});
        ScaleSizes sizes = ScaleStartSizes(v, edit, true);
        // The factors go in before the recalculation, which works out the target size from them:
        // 500 × 2 = 1000, just filling the chart.
        sizes.hFactor = sizes.vFactor = 2.0f;
        RecalcScaledSize(sizes, kSide, kSide);
        state.ResumeTiming();
        ScaleChart(*graph, v, edit, true, sizes);
    }
    pbUnRegisterInstance(kSlot);
    // Released by hand so that the chart is gone before its data folder is deleted.
    graph.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScaleChart500To1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
