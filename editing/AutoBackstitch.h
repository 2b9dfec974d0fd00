#pragma once
// Auto backstitch: outlines an area of stitches with backstitch lines in one line style. A click
// on a stitch part chooses the area: in same-symbol mode (0) the connected parts that carry the
// clicked part's symbol, in all-symbols mode (1) the connected parts of any symbol. The trace
// works outwards from the clicked cell, each cell once, and its pieces are joined along rows
// and added to the chart in one step, covered by one undo snapshot.
//
// The chart window's mouse press calls AutoBackstitch with the active chart and its window's
// view, and repaints afterwards.
#include <cstdint>
#include <optional>
#include <vector>

#include "editing/BackstitchSegments.h"
#include "editing/TraceCell.h"

namespace gmh {

class CGMGraph;
struct ChartView;

inline constexpr const char* kAutoBackstitchTitle = "Auto Backstitch";
inline constexpr const char* kNoLineStylesMessage = "no line styles are in the color key";

// x and y are the mouse position in pixels of the chart surface. Nothing happens for a click
// left of or above the chart, on an empty cell or on a part without a symbol; a color key
// without line entries is reported and nothing changes.
void AutoBackstitch(CGMGraph& graph, int32_t mode, float x, float y, ChartView& view);

// The line style of the trace: the active line entry while the window draws symbols, the
// drawing color while it draws lines; a negative entry, or one the key does not hold, gives 0.
int32_t TraceLineStyle(const CGMGraph& graph, const ChartView& view);

// Where a trace starts: its settings and its first work item (the clicked cell and part).
struct TraceStart {
    TraceSettings settings;
    WorkItem first;
};
// The start of the trace a click begins, or nothing when the click does nothing.
std::optional<TraceStart> ClickedTraceStart(const CGMGraph& graph, int32_t mode, float x, float y,
                                            const ChartView& view, int32_t lineStyle);

// The cells waiting to be traced, last in first out.
using WorkStack = std::vector<WorkItem>;

// Traces the area from its start and returns the pieces in the order found (not yet joined);
// nothing for a start off the grid.
SegmentList TraceArea(const TraceStart& start);

} // namespace gmh
