#pragma once
// The one repaint of what a chart window shows of its chart as a whole: the surface and the
// ColorBox strip of the frame's active chart window.

namespace gmh::chartwindow {

// Repaints the frame's active chart window and its ColorBox.
void RepaintChart();

} // namespace gmh::chartwindow
