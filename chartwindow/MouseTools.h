#pragma once
// What the chart surface's mouse handlers (press, tracking, release, rubber band) share besides
// the mouse state: the cell under a position, the pressed tools, the exclusive-or rectangles
// and the report of an unexpected failure.
#include <cstdint>

#include "engine/ChartView.h"
#include "platform/RuntimeError.h"

namespace gmh {
class Canvas;
}

namespace gmh::chartwindow {

class ChartWindow;

// The view cell under a position: nearest(X) \ cell width, nearest(Y) \ cell height (so a
// position less than a cell left of or above the surface still gives 0).
struct ViewCell {
    int32_t column = 0;
    int32_t row = 0;
};
ViewCell ViewCellAt(const ChartView& view, float x, float y);
// The chart cell of a view cell is on the blackboard.
bool ViewCellOnChart(const ChartView& view, ViewCell cell);
// The grid line nearest to the position, in pixels of the surface (a selection corner).
int32_t SnapToGridX(const ChartView& view, float x);
int32_t SnapToGridY(const ChartView& view, float y);

// The frame's toolbar tool is pressed (state 1); never without a frame.
bool ToolPressed(const char* id);

// A rectangle outline, dotted light grey in exclusive-or with a pen of that width: drawn
// again with the same pen it comes off.
void DrawXorBox(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int width);

// "The attempted action could not be completed", then the error's number, description and source.
void ReportMouseFailure(const RuntimeError& e);

} // namespace gmh::chartwindow
