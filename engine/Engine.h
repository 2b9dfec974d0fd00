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
//   at least 2 pixels) of the segment between its ends. The call gives the nearest near line
//   after the start index (the lowest index of equally near ones); when no line after it is
//   near, the nearest one before it. So the nearest line of all answers a start index of -1,
//   and a caller that deletes what it finds and searches again from the found index - 1 meets
//   every near line, also those that lay before the nearest.
// - Block shifts and copies carry the whole rectangle, empty cells included; cells that would
//   land off the grid are dropped, and the cells a shift leaves are emptied. A line whose moved
//   ends would leave the grid stays where it is.
// - Snapshot files, little-endian: a 24-byte header (8 bytes magic "GMHSNAPG" for the grid,
//   "GMHSNAPL" for the lines; version 1 as 4 bytes; two Longs: grid width and height, or the
//   number of line slots and 0; the record size as 4 bytes: 5 for a cell, 28 for a line), then
//   the records: the grid row by row as 5-byte symbol cells, or every line slot (capacity + 1) as
//   the 28-byte line record with zero padding. Written to a temporary file and renamed into place,
//   without waiting for the disk (undo data: a 5 MB flush would slow every edit).
//   A restore checks the whole file before it touches the chart (magic, version, record size,
//   sizes that fit the chart, exact length; a file longer than a snapshot of the largest grid or
//   line array is refused unread); status 0 = done, negative = refused (kSnapshot... below)
//   with the chart unchanged.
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
// A run of cells of one row, from `column` on, in one call: the read gives empty cells where the
// run leaves the grid, the write drops them.
void pbGetSymbolRow(int32_t handle, int32_t column, int32_t row, std::span<SymbolCell> cells);
void pbSetSymbolRow(int32_t handle, int32_t column, int32_t row, std::span<const SymbolCell> cells);

// Lines. The array gets capacity + 1 slots (capacity held to -1 to 1,000,000); keep -1 keeps the
// lines that fit, 0 empties the array.
void pbInitLineArray(int32_t handle, int32_t capacity, int32_t keep);
void pbGetLineArray(int32_t handle, int32_t index, LineRecord& line);
void pbSetLineArray(int32_t handle, int32_t index, const LineRecord& line);
// Lines index + 1 to n move down one place; slot n is emptied. An index outside 0..n does nothing.
void pbRemoveLineFromArray(int32_t handle, int32_t n, int32_t index);

// Symbols (1-based numbers in the cells, 0 = none). The shape of a cell is never changed.
// Clears `symbol` from every part of every cell; parts holding a higher number drop by one.
void pbDeleteSymbolFromArray(int32_t handle, int32_t symbol);
// Parts holding `from` get `to`, in the cells of the rectangle (corners' columns and rows,
// inclusive, clipped to the grid). A `from` outside 1 to 255 or a `to` outside 0 to 255 changes nothing.
void pbChangeSymbolInGraph(int32_t handle, const CellPoint& topLeft, const CellPoint& bottomRight, int32_t from,
                           int32_t to);
// Uses of the 0-based color-key symbol entry in the grid: full stitches (shape 1, part 1),
// halves (each part of shapes 2, 3, 5 and 6 that holds it) and quarters (each part of shapes 4 and 7).
void pbGetSymCount(int32_t handle, int32_t entry, int32_t& full, int32_t& half, int32_t& quarter);

// The box of used cells into `iUsedLeft` .. `iUsedBottom` of the view (inclusive; all four -1
// when nothing is used): every stitched cell, the cell (column, row) of each end of the lines
// 0 to n, and the cell of each special stitch 0 to `specialUpper` (only as many as `specials`
// holds; the staging array's one zeroed element stands for none when `specialUpper` is -1).
// Ends and stitches with a negative column or row are left out. Every stitched cell counts,
// whatever the key's symbol upper index says.
void pbCalcGraphSize(int32_t handle, ChartView& view, std::span<const SpecialRecord> specials,
                     int32_t symbolUpper, int32_t n, int32_t specialUpper);

// Line styles in a rectangle of whole-chart pixels given by two corners (a negative x of corner 1
// = the whole chart); a line end's pixel position comes from the cell size given.
// Lines 0 to n of entry `from` inside the rectangle get entry `to`.
void pbChangeLineTypeArray(int32_t handle, int32_t n, int32_t from, int32_t to, const PixelPoint& corner1,
                           const PixelPoint& corner2, int32_t cellWidth, int32_t cellHeight);
// Deletes lines 0 to n of entry `entry` (-1 any) inside the rectangle, closing the gaps in order,
// and writes the new upper index into n. For the whole chart with an entry of 0 or more, the
// entries above it drop by one on the lines that stay.
void pbDeleteLineTypeArray(int32_t handle, int32_t& n, int32_t entry, const PixelPoint& corner1,
                           const PixelPoint& corner2, int32_t cellWidth, int32_t cellHeight);
// The first line after `skip` (-1 = from the first) among lines 0 to n that passes near the
// point (x, y in pixels of the view: the view's origin is added); index -1 when none does.
void pbFindCloseLine(int32_t handle, int32_t n, const ChartView& view, int32_t skip, float x, float y,
                     int32_t& index);

// Block moves. The points are pixels of the view: old top-left, old bottom-right (the grid point
// after the last cell), new top-left, new bottom-right. The block's cells are column
// x \ iCellWidth + iFirstCol, row y \ iCellHeight + iFirstRow, from the old top-left point to the
// old bottom-right point less one; the offset comes from the new top-left point.
// Moves the block's cells (the rectangle they leave is emptied first) and the lines 0 to n that
// belong to it (both ends inside the old block's pixels, edges included, or one end when the
// view's `iBlockOneEndIn` is not 0).
void pbBlockShift(int32_t handle, int32_t n, const ChartView& view, const PixelPoint& oldTopLeft,
                  const PixelPoint& oldBottomRight, const PixelPoint& newTopLeft, const PixelPoint& newBottomRight);
// Copies the block's cells to the new place; lines and special stitches are the caller's.
void pbBlockCopy(int32_t handle, const ChartView& view, const PixelPoint& oldTopLeft, const PixelPoint& oldBottomRight,
                 const PixelPoint& newTopLeft, const PixelPoint& newBottomRight);

// Snapshot files of the grid and of the line array; status as above. A grid restore needs a grid
// of the snapshot's size (the restore follows pbInitSymbolArray at that size), a line restore an
// array of at least the snapshot's slots (slots beyond them are emptied).
void pbTakeSnapshotArray(int32_t handle, const std::filesystem::path& path, int32_t& status);
void pbTakeSnapshotLines(int32_t handle, const std::filesystem::path& path, int32_t& status);
void pbRestoreSnapshotArray(int32_t handle, const std::filesystem::path& path, int32_t& status);
void pbRestoreSnapshotLines(int32_t handle, const std::filesystem::path& path, int32_t& status);
// Whether a restore would take the file, touching no chart: a grid snapshot of the given size,
// a line snapshot that fits an array of the given capacity. Status as above. A caller that
// restores several files checks them all first, so that it restores all or nothing.
// With contents given, what the records say is checked too, as a chart file's are: a grid cell
// must have a shape 0 to 7 and parts naming at most `symbolEntries` (1-based) entries; lines 0 to
// `lineCount` must name a line entry 0 to `upperLineEntry` and have both ends on a grid of
// `width` x `height` cells (its outer grid lines included). A damaged set is refused
// (kSnapshotMismatch) rather than put into a chart that its own copy and save would refuse.
struct SnapshotContents {
    int32_t symbolEntries = 255;
    int32_t lineCount = -1;
    int32_t upperLineEntry = -1;
    int32_t width = 0;
    int32_t height = 0;
};
void pbCheckSnapshotArray(const std::filesystem::path& path, int32_t width, int32_t height, int32_t& status,
                          const SnapshotContents& contents = {});
void pbCheckSnapshotLines(const std::filesystem::path& path, int32_t lineCapacity, int32_t& status,
                          const SnapshotContents& contents = {});

} // namespace gmh
