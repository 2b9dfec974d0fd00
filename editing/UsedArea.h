#pragma once
// The used area of a chart window (`iUsedLeft` .. `iUsedBottom` of its view, cells, inclusive;
// `iUsedLeft` below 0 = nothing used) widened by a cell or a line just drawn, and the move of a
// line's ends by a cell offset. Nothing is clipped to the blackboard, the modified flag is not
// touched and nothing is repainted: the callers do what their command needs.
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

// Widens the used area to take in the cell (column, row).
void ExtendUsedArea(ChartView& view, int32_t column, int32_t row);

// Widens the used area by the cell the line occupies next to each of its ends. An end on a grid
// line stands for the cell on the line's side of it; a line lying along a horizontal grid line
// takes the row above it once the area reaches above that line, else the row below, and one
// along a vertical grid line the column left of it, else the right one. Ends with a quarter
// anchor (4 to 12) count as their own cell.
void ExtendUsedAreaByLine(ChartView& view, const LineRecord& line);

// target's end columns and rows := source's + sign × (column, row). Anchors and the line entry
// of target are left as they are, so pass the same record twice or a target already right there.
void OffsetLineRecord(const LineRecord& source, LineRecord& target, int32_t sign, int32_t column, int32_t row);

} // namespace gmh
