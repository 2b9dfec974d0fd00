#pragma once
// The graph engine: for each registered chart it holds the symbol grid and the backstitch line
// array, and it counts, changes, moves and snapshots them. Handles are the slots 0 to 11 (0 to 9
// the chart windows, 10 the font library of chart text). The program keeps the number of lines in
// use itself and hands the line upper index (n, -1 = none) to the calls that need it.
//
// Every access is checked: a call on a handle outside 0 to 11 or on a slot that is not
// registered does nothing (reads give an empty record); a cell outside the grid or a line index
// outside the array is never read or written (reads give an empty record, writes are ignored).
// Records are the caller's, borrowed for the call.
//
// Rules of our own:
// - Registration is refused (slot -1) for a slot outside 0 to 11 or a line capacity outside 0 to
//   1,000,000. Registering a slot that is already registered starts it afresh.
// - The grid has the view's blackboard size, each side held to 0 to 1000.
// - Rectangles in pixels (block moves, line-style changes and deletions): a line lies inside
//   when both of its ends do, edges included, or at least one end when the view's
//   `iBlockOneEndIn` is not 0. Calls that get no view record use the one of the chart's last call
//   that had one (the block shift writes the option there just before it moves a block).
// - A corner 1 with a negative x in `pbChangeLineTypeArray` and `pbDeleteLineTypeArray` means the
//   whole chart.
// - `pbFindCloseLine`: a line is near when the point lies within half a cell (the smaller side,
//   at least 2 pixels) of the segment between its ends. The call gives the first near line, in
//   index order, after the start index, so that a caller that deletes what it finds and searches
//   again from the found index - 1 meets every near line.
// - Block shifts and copies carry the whole rectangle, empty cells included; cells that would
//   land off the grid are dropped, and the cells a shift leaves are emptied. A line whose moved
//   ends would leave the grid stays where it is.
// - Snapshot files: see engine/EngineSnapshots.cpp. A restore checks the whole file before it
//   touches the chart; status 0 = done, negative = refused (kSnapshot... below).
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

// A point in pixels: two Longs, x then y.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Status of the snapshot calls.
inline constexpr int32_t kSnapshotDone = 0;
inline constexpr int32_t kSnapshotNoChart = -1;     // handle not registered
inline constexpr int32_t kSnapshotFileError = -2;   // the file could not be written or read
inline constexpr int32_t kSnapshotForeign = -3;     // not a snapshot of this kind or version
inline constexpr int32_t kSnapshotMismatch = -4;    // truncated, or sizes that do not fit the chart

// Registration. `slot` comes back -1 when refused. The view's blackboard size gives the first
// grid; the line array gets `lineCapacity` + 1 empty slots.
void pbRegister(int32_t& slot, int32_t lineCapacity, const ChartView& view);
// 0 when the slot was registered and is now free (its snapshot files may go); -1 otherwise.
int32_t pbUnRegisterInstance(int32_t handle);

// Grid.
void pbInitSymbolArray(int32_t handle, const ChartView& view);
void pbResizeSymbolArray(int32_t handle, const ChartView& view);
void pbGetSymbolArray(int32_t handle, int32_t column, int32_t row, SymbolCell& cell);
void pbSetSymbolArray(int32_t handle, int32_t column, int32_t row, const SymbolCell& cell);

// Lines. keep -1 keeps the lines that fit the new capacity, 0 empties the array.
void pbInitLineArray(int32_t handle, int32_t capacity, int32_t keep);
void pbGetLineArray(int32_t handle, int32_t index, LineRecord& line);
void pbSetLineArray(int32_t handle, int32_t index, const LineRecord& line);
// Lines index + 1 to n move down one place; slot n is emptied. An index outside 0..n does nothing.
void pbRemoveLineFromArray(int32_t handle, int32_t n, int32_t index);

} // namespace gmh
