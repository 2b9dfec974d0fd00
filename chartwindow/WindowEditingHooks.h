#pragma once
// What the editing commands ask of the chart window they work on (editing/EditingHooks.h): the
// repaint of the active chart window and its color strip, the silhouette while it is shown, the status line's size
// and drawing-color read-outs, the tool states, a line painted out, and the hourglass. The frame
// installs one for the program's lifetime.
#include "editing/EditingHooks.h"

namespace gmh::chartwindow {

class WindowEditingHooks : public EditingHooks {
public:
    void GraphPaint() override;
    void ColorBoxPaint() override;
    void RepaintChart() override;
    void DrawSilhouette() override;
    void RecalcGraphSize() override;
    void ShowGraphSizeStatus() override;
    void ShowColorStatus() override;
    void UpdateToolStates() override;
    // The surface shows what a whole paint shows with the line as the chart now has it: a line
    // taken off gives back the cells, knots and other lines under it, on the silhouette too.
    void DrawLineOnScreen(const LineRecord& line, int32_t mode) override;
    void busy(bool on) override;
};

} // namespace gmh::chartwindow
