#pragma once
// A chart window's own keys of the options file: its starting view settings, drawing tool,
// line width, fabric name and print options are read when the window loads and written when it
// unloads, so that the next window (in this run or the next) starts as the last one ended.
// The view defaults come from DefaultView (filled at start-up by settings/Options.h).
//
// Range rules on reading: "Tool Selected" outside -1..16 gives -1, "BS Width" outside 1..5
// gives 3, "Print Overlap" is taken as its absolute value (the lowest 32-bit value reads as the
// highest), "Print Grid Count" is the leading number of its text (a value beyond single precision
// reads as 0). "Fabric Name" stands in the file as UTF-8 and in the record as single-byte text.
// A DefaultView with a zero size (thread count, aspect or blackboard) gives the standard
// 400 x 240 chart with a message, and the print keys are then not read. With Shift held the
// print keys are not read either.
//
// What the reading needs of the rest of the window (the status line, the zoom arithmetic and
// the toolbar presses) is reached through the WindowOptionsHost that the chart window installs.
#include <cstdint>

#include "platform/Installable.h"

namespace gmh {
struct ChartView;
}

namespace gmh::chartwindow {

class WindowOptionsHost {
public:
    virtual ~WindowOptionsHost() = default;
    // Lays out the status line's segments afresh.
    virtual void initialStatusResize(int slot) = 0;
    // Cell sizes, display type and visible cells of `view` for its iZoom.
    virtual void setZoom(int slot, ChartView& view) = 0;
    // Presses the toolbar tools that match the window's symbol view, grid style, line view,
    // line width and specials view, with the command dispatcher ignoring the clicks.
    virtual void pressViewTools(int slot) = 0;
};
using WindowOptionsHostScope = InstallScope<WindowOptionsHost>;

// Reads the window's options into ChartViews[slot] and PrintSettings[slot]; also sets
// sPaletteChart (settings/Options.h). Called once by the window's load.
void ReadProfile(int slot);

// Applies the tool, view and width options to ChartViews[slot] and presses the matching tools.
void ReadProfileReset(int slot);

// Writes the window's keys from ChartViews[slot] and PrintSettings[slot]. The file is written
// whole or not at all; a failure throws RuntimeError.
void WriteProfile(int slot);

} // namespace gmh::chartwindow
