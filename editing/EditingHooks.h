#pragma once
// What the editing commands ask of the chart window they work on. The editing library has no
// user interface of its own: where a command repaints the chart or its color strip, redraws the
// silhouette, updates the status line or the tool states, paints a single line or shows the
// hourglass, it calls this interface. The chart window installs one implementation for the
// program (an EditingHooksScope), which acts on the active chart window, the one every command
// works on; tests install a recording one.
//
// Every operation does nothing by default, and with nothing installed the commands still change
// the chart, so a command run without a window (a test, a benchmark) needs no set-up.
#include <cstdint>

#include "engine/ElementRecords.h"
#include "platform/Installable.h"

namespace gmh {

class EditingHooks {
public:
    virtual ~EditingHooks() = default;

    // Repaints the whole chart surface (pending paste preview included).
    virtual void GraphPaint() {}
    // Repaints the window's color strip from the color key.
    virtual void ColorBoxPaint() {}
    // Repaints the chart surface and then the color strip: what a change of the color key asks.
    virtual void RepaintChart() {}
    // Redraws the silhouette window; does nothing while it is not shown.
    virtual void DrawSilhouette() {}
    // Recomputes the used area and shows the chart's size in the status line.
    virtual void RecalcGraphSize() {}
    // Shows the used area's size, as the view now holds it, in the status line.
    virtual void ShowGraphSizeStatus() {}
    // Shows the drawing color in the status line.
    virtual void ShowColorStatus() {}
    // Enables and presses the toolbar tools as the chart's state now asks.
    virtual void UpdateToolStates() {}
    // Paints one line, given in cells of the view, over the chart surface: mode 0 in black and
    // its style, -1 in the fabric color (taking it off the picture).
    virtual void DrawLineOnScreen(const LineRecord& /*line*/, int32_t /*mode*/) {}
    // The hourglass pointer from busy(true) to the matching busy(false); pairs may nest.
    virtual void busy(bool /*on*/) {}
};

// The hooks in force: the innermost EditingHooksScope's, or ones that do nothing.
EditingHooks& CurrentEditingHooks();

// Installs hooks for its own lifetime; scopes nest.
using EditingHooksScope = InstallScope<EditingHooks>;

} // namespace gmh
