#pragma once
// Flood fill: a click replaces the 4-connected area of cells identical to the clicked cell with
// full stitches of the drawing color. The area is walked run by run with a stack of pending
// runs that grows as the area needs (no recursion, no limit), so an area of any shape is filled
// completely.
#include <cstdint>
#include <span>
#include <vector>

#include "document/ChartObject.h"
#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

// A run of cells to fill: its row, the row it was found from, and its first and last column.
struct FloodSpan {
    int32_t row = 0;
    int32_t fromRow = 0;
    int32_t left = 0;
    int32_t right = 0;
};

// Two cells match when their shape and all four parts are equal.
bool FloodCellMatches(const SymbolCell& a, const SymbolCell& b);

// One fill of a chart's grid: the clicked cell's content (`FloodSeedCell`), the cell written in
// its place and the runs still to fill. The fill works on a copy of the grid, read and written
// back a row at a time, so that each cell costs no engine call.
class FloodRun {
public:
    FloodRun(int32_t handle, int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const SymbolCell& at(int32_t column, int32_t row) const
    {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)];
    }
    bool matches(int32_t column, int32_t row) const { return FloodCellMatches(at(column, row), FloodSeedCell); }
    void set(int32_t column, int32_t row);
    // Writes the rows that changed back into the engine.
    void commit() const;

    SymbolCell FloodSeedCell;
    SymbolCell fill;
    std::vector<FloodSpan> pending;

private:
    std::span<SymbolCell> rowOf(int32_t row);

    int32_t handle_;
    int32_t width_;
    int32_t height_;
    std::vector<SymbolCell> cells_;
    int32_t firstChanged_ = 0;
    int32_t lastChanged_ = -1;
};

// Fills one run, widening it in place, and pushes the runs it finds next to it.
void FloodFillRow(FloodSpan& span, FloodRun& run);

// The click at (x, y), pixels of the chart window's surface. Nothing happens (no snapshot
// either) off the blackboard or when the clicked cell's first part already holds the drawing
// color. The used area is recomputed; the caller shows the hourglass and repaints.
void FloodFill(CGMGraph& graph, ChartView& view, float x, float y);

} // namespace gmh
