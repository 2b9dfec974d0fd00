#pragma once
// The read-outs of the active chart window's status line: drawing colour (segment 0), used size
// (1), pointer position in the visible part (2) and on the blackboard (5), fabric (3), and the
// floss under the pointer (6, worked out only while that read-out is shown). Segment 4, the zoom
// level, is written by SetZoom.
#include <cstdint>

#include "engine/ElementRecords.h"

namespace gmh::chartwindow {

void ShowColorStatus();
void ShowGraphSizeStatus();
void ShowFabricStatus();
void ShowPositionStatus(float x, float y);

// The index of the first special stitch at exactly that point (column, row and anchor), or -1.
void FindSpecialAt(const CellPoint& point, int32_t& index);

} // namespace gmh::chartwindow
