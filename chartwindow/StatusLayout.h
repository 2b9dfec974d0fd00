#pragma once
// Laying out a chart window's status line: which read-outs are shown and how wide each is, then
// their places from the right edge, segment 0 taking what is left.
//
// Segments: 0 drawing colour (the rest), 1 chart size (90), 2 cursor location (80),
// 3 fabric colour (150), 4 zoom level (15), 5 blackboard location (66), 6 colour under the
// mouse (170). A hidden segment has width 0.
#include <array>

namespace gmh::controls {
class StatusLine;
}

namespace gmh::chartwindow {

// Shown flags of the read-outs, entry k for segment k (entry 0 is not used: segment 0 is always there).
using StatusShown = std::array<bool, 7>;

void InitialStatusResize(controls::StatusLine& status, const StatusShown& shown);
void StatusResize(controls::StatusLine& status);

} // namespace gmh::chartwindow
