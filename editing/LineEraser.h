#pragma once
// The line eraser: a click deletes every backstitch line passing near the point, each with its
// own undo entry (no snapshot), and paints each out of the chart surface at once.
#include "document/ChartObject.h"
#include "engine/ChartView.h"

namespace gmh {

// (x, y): the click in pixels of the chart window's surface. Nothing changes when no line is near.
void DeleteLinesAtPoint(CGMGraph& graph, ChartView& view, float x, float y);

} // namespace gmh
