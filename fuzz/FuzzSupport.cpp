/*
 * Sets up, captures and checks one chart for the fuzz targets, inside a private folder.
 * Constructing a ChartSlot makes that folder, resets the slot's global records, then builds,
 * registers and activates a chart object, which the destructor deactivates, unregisters and
 * releases. CaptureChart and ChartInconsistency both walk the board and the chart's lists, one to
 * copy records as bytes for comparison, the other to stop at the first broken rule. Failed checks
 * end in FuzzCheck, which aborts the process.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "document/ChartHeader.h"
#include "document/ColorKey.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::fuzz {

namespace fs = std::filesystem;

void FuzzCheck(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "invariant failed: %s\n", what);
    // abort skips atexit handlers, so the run folder stays behind after a failed check.
    std::abort();
}

const fs::path& RunFolder()
{
    static const fs::path folder = [] {
        // In memory where the system offers it: every input writes, syncs and lists files, and
        // a busy disk would set the pace of the run.
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        const fs::path temp =
            fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
        // The process id keeps runs side by side apart; a folder left under the same id is removed
        // first.
        const fs::path base = temp / ("gmh-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "config");
        fs::create_directories(base / "data");
        ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
        // Qt's runtime folder: unset, Qt makes one in the system's temporary folder that
        // outlives the run. Qt takes only a folder that is its user's alone.
        fs::create_directories(base / "runtime");
        fs::permissions(base / "runtime", fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (base / "runtime").c_str(), 1);
        // The run's folder goes with the process, whichever way it ends normally.
        static const fs::path removeAtExit = base;
        // atexit takes a plain function pointer, so the lambda captures nothing and reads the
        // static path, which was built before this registration and so is still alive when the
        // handler runs.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removeAtExit, ec);
        });
        return base;
    }();
    return folder;
}

fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = RunFolder() / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    return folder;
}

void WriteBytes(const fs::path& path, std::span<const uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FuzzCheck(static_cast<bool>(out), "the input could not be written to the run folder");
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const RuntimeError&) {
        // Callers cannot tell an unreadable file from an empty one: both give no bytes.
        return {};
    }
}

MsgResult SilentPrompt::message(const std::string&, MsgButtons buttons, MsgIcon, const std::string&, int defaultButton)
{
    ++shown;
    return ButtonResult(buttons, defaultButton);
}

std::optional<std::string> SilentPrompt::input(const std::string&, const std::string&, const std::string&)
{
    ++shown;
    return std::nullopt;
}

ChartSlot::ChartSlot(int32_t width, int32_t height)
{
    RunFolder();
    // As a new chart window starts, but shown nowhere.
    ChartView& v = view();
    // These records are globals that outlive a slot, so what the previous input left in them is
    // replaced before the chart is built.
    v = DefaultView;
    v.iBlackboardWidth = width;
    v.iBlackboardHeight = height;
    SetZoomGeometry(v);
    SetPrintSettingsAtLoad(PrintSettings[kSlot]);
    EditStates[kSlot] = EditState{};
    InitHeaderDefaults(ChartHeaders[kSlot], "Arial");
    graph_ = std::make_unique<CGMGraph>();
    graph_->InitVariables(kSlot, DefaultView.iUndoSize);
    int32_t slot = kSlot;
    pbRegister(slot, graph_->MaxLines(), v);
    // The records here are indexed by kSlot, so a chart registered under another number would be
    // examined through the wrong ones.
    FuzzCheck(slot == kSlot, "the engine gave another slot");
    graph_->ResetUndo();
    SetActiveGraph(graph_.get());
}

ChartSlot::~ChartSlot()
{
    // Cleared first, so that the active pointer does not outlive the graph it points at.
    SetActiveGraph(nullptr);
    pbUnRegisterInstance(kSlot);
    graph_.reset();
}

ChartView& ChartSlot::view() { return ChartViews[kSlot]; }

namespace {

template <class T>
std::vector<uint8_t> imageOf(const T& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return {p, p + sizeof record};
}

// Line ends are grid corners, not cells: a board 40 wide accepts columns 0 to 40, the far edge
// included.
bool lineEndOnGrid(const CellPoint& p, const ChartView& v)
{
    return p.column >= 0 && p.row >= 0 && p.column <= v.iBlackboardWidth && p.row <= v.iBlackboardHeight;
}

} // namespace

ChartState CaptureChart(const CGMGraph& graph, const ChartView& view)
{
    ChartState s;
    s.width = view.iBlackboardWidth;
    s.height = view.iBlackboardHeight;
    const int32_t handle = graph.GraphHandle();
    // Cells are keyed by column and row and unstitched ones left out, so boards of different size
    // holding the same stitches give equal maps; width and height still differ.
    for (int32_t c = 0; c < view.iBlackboardWidth; ++c)
        for (int32_t r = 0; r < view.iBlackboardHeight; ++r) {
            SymbolCell cell;
            pbGetSymbolArray(handle, c, r, cell);
            // Only stitched cells reach a file.
            if (cell.isStitched())
                s.cells[{c, r}] = imageOf(cell);
        }
    const CColorKey& key = graph.ColorKey();
    // The counts serve as last indexes: 4 visits entries 0 to 4, and -1 would visit none.
    for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
        s.key.push_back(imageOf(key.GetKeySymbol(i)));
        s.key.push_back(imageOf(key.GetSymbolFloss(i)));
        s.key.push_back(imageOf(key.GetSymbolFloss2(i)));
    }
    for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
        s.key.push_back(imageOf(key.GetKeyLine(i)));
        s.key.push_back(imageOf(key.GetLineFloss(i)));
        s.key.push_back(imageOf(key.GetLineFloss2(i)));
    }
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(handle, i, l);
        s.lines.push_back(imageOf(l));
    }
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i)
        s.specials.push_back(imageOf(graph.GetSpecial(i)));
    for (int32_t i = 0; i <= graph.iCountPatterns(); ++i)
        s.patterns.push_back(imageOf(graph.GetPattern(i)));
    return s;
}

const char* ChartInconsistency(const CGMGraph& graph, const ChartView& view)
{
    const int32_t handle = graph.GraphHandle();
    // A part is checked as a one-based number, with 0 accepted: when NoOfSymbols is 4, symbols is
    // 5 and parts 0 to 5 pass.
    const int32_t symbols = graph.ColorKey().NoOfSymbols() + 1;
    for (int32_t c = 0; c < view.iBlackboardWidth; ++c)
        for (int32_t r = 0; r < view.iBlackboardHeight; ++r) {
            SymbolCell cell;
            pbGetSymbolArray(handle, c, r, cell);
            for (uint8_t part : cell.part)
                if (part > symbols)
                    return "a cell names a symbol the key does not hold";
        }
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(handle, i, l);
        // keyLine counts from zero, unlike a cell part: when NoOfLines is 4, 0 to 4 pass and 5
        // fails.
        if (l.keyLine < 0 || l.keyLine > graph.ColorKey().NoOfLines())
            return "a line names a line style the key does not hold";
        if (!lineEndOnGrid(l.start, view) || !lineEndOnGrid(l.end, view))
            return "a line lies off the grid";
    }
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        const SpecialRecord s = graph.GetSpecial(i);
        if (s.symbol > symbols)
            return "a knot names a symbol the key does not hold";
        // A knot sits in a cell, so unlike a line end it must stay below the size: on a board 40
        // wide, column 39 is the last.
        if (s.position.column < 0 || s.position.row < 0 || s.position.column >= view.iBlackboardWidth ||
            s.position.row >= view.iBlackboardHeight)
            return "a knot lies off the grid";
    }
    return nullptr;
}

void CheckChartConsistent(const CGMGraph& graph, const ChartView& view, const char* after)
{
    if (const char* wrong = ChartInconsistency(graph, view)) {
        // The step is printed first, because FuzzCheck aborts and its own text here does not name
        // it.
        std::fprintf(stderr, "after %s: %s\n", after, wrong);
        FuzzCheck(false, "the chart is not consistent");
    }
}

} // namespace gmh::fuzz
