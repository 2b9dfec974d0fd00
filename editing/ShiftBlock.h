#pragma once
// Moving chart content: a dragged block moved to where it was dropped, and the whole chart
// shifted by the amounts chosen in the "Shift Chart" dialog.
#include <cstdint>

#include "document/ChartObject.h"
#include "editing/Selection.h"

namespace gmh {

// The rows (positive = down) and columns (positive = right) the next ShiftChart moves the chart
// by. The Shift Chart command sets both to 0 before its dialog, the dialog's arrows change them
// in steps of 10, and ShiftChart may reduce them to what fits.
extern int32_t ShiftRows;
extern int32_t ShiftColumns;

// Moves the block between the old corners (view pixels) to the new top-left corner: its cells,
// the lines that belong to it (the option "One End In" decides for a line with one end outside),
// the named patterns lying wholly in it and the special stitches in its pixel box. A pattern or
// knot that would leave the board stays where it is, as the engine does with lines. Marks the
// chart modified first; nothing moves for a block reaching past the blackboard's right or bottom
// edge or a drop on its own place. `noSnapshot` leaves the undo snapshot to the caller. The used
// area is recomputed; the caller repaints.
void ShiftBlock(CGMGraph& graph, ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
                PixelPoint newTopLeft, PixelPoint newBottomRight, bool noSnapshot);

// Moves everything the chart holds by ShiftColumns and ShiftRows, first reduced so that the used
// area stays on the blackboard. Nothing happens for an empty chart. The caller repaints.
void ShiftChart(CGMGraph& graph, ChartView& view);

// One press of an arrow of the Shift Chart dialog: the amount moves by 10, unless it has reached
// the blackboard's size less 20 in that direction ("Shift limit reached"). False when refused.
enum class ShiftArrow { Up, Down, Left, Right };
bool StepShiftAmount(ShiftArrow arrow, const ChartView& view);

} // namespace gmh
