#pragma once
// Scaling the chart's content, or only the selected block, by a horizontal and a vertical
// factor: the cells are resampled by nearest neighbour, the lines and special stitches lying in
// the block move with it, and the result is centred on the old block.
//
// The "Scale Chart" dialog (frame/ScaleDialog.h) keeps a ScaleSizes while it is open and runs
// RecalcScaledSize after every change of a factor; its OK runs ScaleChart.
//
// Decisions:
//  - The old size of a selection is its count of cells, the same block ScaleChart then reads (a
//    size of (x2 - x1 + 1) \ cell width counted one cell too many at a cell width of 1).
//  - Samples are taken inside the source block only: above a factor of about 2 the last target
//    cells would otherwise come from the column or row just past it, or from off the board.
//  - A destination reaching past the blackboard's right or bottom edge is moved back onto the
//    board; its size never exceeds the board, so nothing is cut off.
//  - An old size of 0 has no factor: the dialog's OK is disabled, and ScaleChart changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/Selection.h"

namespace gmh {

inline constexpr float kSmallestScaleFactor = 0.01f;
inline constexpr float kLargestScaleFactor = 1000.0f;

// The sizes in cells and the factors of the dialog.
struct ScaleSizes {
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    int32_t newWidth = 0;
    int32_t newHeight = 0;
    float hFactor = 1.0f;
    float vFactor = 1.0f;
};

// The factors held to 0.01 .. 1000, the new size as old size × factor (to the nearest whole
// number, a tie to the even one), held to the blackboard and to at least one cell; a held size
// sets its factor to the nearest whole number of new size ÷ old size, at least 0.01.
void RecalcScaledSize(ScaleSizes& sizes, int32_t boardWidth, int32_t boardHeight);

// A factor as typed: its leading number ("." the decimal point; none gives 0); empty text is 1.
float ScaleFactorFromText(std::string_view text);
// The texts the dialog shows: sizes "####", factors "###.##".
std::string ScaleSizeText(int32_t cells);
std::string ScaleFactorText(float factor);

// The block scaled: the selected cells when `selected`, else the used area (empty when nothing
// is used). Cut to the blackboard.
CellBox ScaleSource(const ChartView& view, const EditState& edit, bool selected);
// The sizes the dialog starts with: the source block's size, factors 1.
ScaleSizes ScaleStartSizes(const ChartView& view, const EditState& edit, bool selected);

// Scales the source block to the new size of `sizes` on the active chart after an undo snapshot
// (title "Scale Chart"; No leaves the chart as it is), widens the used area to take in the
// result and marks the chart modified. The caller repaints. False when nothing was changed.
bool ScaleChart(CGMGraph& graph, ChartView& view, const EditState& edit, bool selected, const ScaleSizes& sizes);

} // namespace gmh
