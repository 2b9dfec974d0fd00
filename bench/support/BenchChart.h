#pragma once
// The chart the editing benchmarks work on: a square chart in engine slot 0 at cell size 10,
// the whole of it selected, and the program's data folder (where snapshots go) in a temporary
// folder of its own that goes with the chart.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"

namespace gmh::bench {

inline constexpr int32_t kChartSlot = 0;

class BenchChart {
public:
    // `undoSize` -1 keeps no undo.
    BenchChart(const std::string& name, int32_t side, int32_t undoSize) : side_(side)
    {
        folder_ = std::filesystem::temp_directory_path() / ("gmh-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        ChartView& v = view();
        v = ChartView{};
        v.iBlackboardWidth = v.iBlackboardHeight = side;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
        graph_ = std::make_unique<CGMGraph>();
        graph_->InitVariables(kChartSlot, undoSize);
        int32_t slot = kChartSlot;
        pbRegister(slot, graph_->MaxLines(), v);
        graph_->ResetUndo();
        edit.iSelBox = -1;
        edit.iSelX2 = edit.iSelY2 = side * 10;
    }
    ~BenchChart()
    {
        pbUnRegisterInstance(kChartSlot);
        graph_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchChart(const BenchChart&) = delete;
    BenchChart& operator=(const BenchChart&) = delete;

    CGMGraph& graph() { return *graph_; }
    ChartView& view() { return ChartViews[kChartSlot]; }
    int32_t side() const { return side_; }

    // Every cell stitched (the shapes in turn along the diagonals, parts naming entries 1 to
    // 4), 1999 lines and 1000 knots.
    void stitch()
    {
        for (int32_t c = 0; c < side_; ++c)
            for (int32_t r = 0; r < side_; ++r)
                pbSetSymbolArray(kChartSlot, c, r, SymbolCell{static_cast<uint8_t>(1 + (c + r) % 7), {1, 2, 3, 4}});
        for (int32_t i = 0; i < 1999; ++i) {
            LineRecord l;
            l.start = {i % side_, i / 4, static_cast<uint8_t>(i % 4)};
            l.end = {(i + 7) % side_, i / 4 + 1, static_cast<uint8_t>(4 + i % 9)};
            graph_->AddLine(false, l);
        }
        for (int32_t i = 0; i < 1000; ++i)
            graph_->AddSpecial(false, SpecialRecord{{i, (i * 7) % side_, static_cast<uint8_t>(i % 3)}, 1});
    }

    EditState edit;

private:
    int32_t side_;
    std::filesystem::path folder_;
    std::unique_ptr<CGMGraph> graph_;
};

} // namespace gmh::bench
