#pragma once
// What every fuzz target shares: a private folder for the run, a chart window's worth of state
// in one slot (as the chart-file tests set it up), a prompt that answers every question with its
// default button, and the capture of everything a chart file carries, so that a target can check
// the program against itself (a saved chart opens again as the same chart).
//
// An invariant that fails calls FuzzCheck, which prints what failed and aborts: libFuzzer keeps
// the input as a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "document/ChartObject.h"
#include "document/ElementRecords.h"
#include "engine/ChartView.h"
#include "platform/Prompt.h"

namespace gmh::fuzz {

// Aborts with `what` when `ok` is false.
void FuzzCheck(bool ok, const char* what);

// The folder the whole run works in: made once, with XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR pointed into it, so that no target reads or writes the user's own files nor
// leaves any behind. A target that starts Qt calls it first.
const std::filesystem::path& RunFolder();

// An empty folder of the run folder for one input.
std::filesystem::path FreshFolder(const std::string& name);

void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Answers every message with its default button and every input with nothing, silently.
class SilentPrompt : public Prompt {
public:
    MsgResult message(const std::string&, MsgButtons buttons, MsgIcon, const std::string&, int defaultButton) override;
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override;
    int shown = 0;
};

// A chart object registered in slot 2 with a blackboard of the given size, `ActiveGraph`
// pointing at it, header defaults set. Unregistered and released when it goes.
class ChartSlot {
public:
    static constexpr int32_t kSlot = 2;

    explicit ChartSlot(int32_t width = 200, int32_t height = 200);
    ~ChartSlot();
    ChartSlot(const ChartSlot&) = delete;
    ChartSlot& operator=(const ChartSlot&) = delete;

    CGMGraph& graph() { return *graph_; }
    ChartView& view();

private:
    std::unique_ptr<CGMGraph> graph_;
};

// Everything of the chart in slot 2 that a chart file carries.
struct ChartState {
    int32_t width = 0, height = 0;
    std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> cells;
    std::vector<std::vector<uint8_t>> key;
    std::vector<std::vector<uint8_t>> lines;
    std::vector<std::vector<uint8_t>> specials;
    std::vector<std::vector<uint8_t>> patterns;

    friend bool operator==(const ChartState&, const ChartState&) = default;
};
ChartState CaptureChart(const CGMGraph& graph, const ChartView& view);

// Whether every cell part, knot and line of the chart names an entry its key holds, and every
// line and knot lies on the grid: what the chart reader guarantees of a chart it accepts.
// Nothing when it holds, else what is wrong.
const char* ChartInconsistency(const CGMGraph& graph, const ChartView& view);
// Aborts, saying what is wrong, when the chart is not consistent.
void CheckChartConsistent(const CGMGraph& graph, const ChartView& view, const char* after);

} // namespace gmh::fuzz
