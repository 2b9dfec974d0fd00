#pragma once
// The toolbar's tools in step with the active chart window, and the cancelling of its pending
// tool modes. All of these act on the frame's active chart window and its toolbar; with no
// chart window or no toolbar they do nothing (nothing is pending then and no tool is wrong).
//
// Pressing a tool raises its click; the dispatcher ignores it while `iToolBusy` is set. Where
// a function presses without the busy flag, the command of that tool runs nested, on purpose.
#include "controls/ToolBarControl.h"

namespace gmh::chartwindow {

// Ends the active chart's pending tool modes. With `keepSelect` false "ToolSelect" is also
// released, without the busy flag, so the Select command's release runs nested.
void ClearStates(bool keepSelect);

// Ends a line in progress on the active chart window (a straight line being dragged or a sticky
// chain waiting for its next point): both flags cleared and its rubber band taken off the
// surface, with the length read-out. Every command click starts with it, so that no band outlives
// the command (a repaint under a live band would leave it behind, and the next move would draw
// a second one). Nothing when no line is pending.
void EndPendingLine();

// After the color key was re-sorted: the ColorBox starts at the key's first position and the
// drawing color of the active mode becomes the entry that now sorts first (-1 with none).
void ResetAfterKeySort();

// Which tools can be used (Cut and Copy with a selection; Fill and Flood Fill in symbol mode;
// Edit Line in line mode on a chart with lines; Paste while the clipboard holds a block, kept as
// it is while the clipboard holds no text), then the view tools pressed to match the window
// under the busy flag, then its key-sort tool pressed without it. Only states that change are
// written: this runs at every mouse press.
void UpdateToolStates();

// Presses the stitch or line tool of the window's drawing tool, without the busy flag, so that
// its command runs.
void UpdateStitchTools();

// The toolbar's drop-down event: the symbol, grid and line view tools pop up their menus at the
// screen position (pixels); the zoom tool first ends the pending tool modes, keeping Select.
// Other tools pop up nothing.
void ShowToolMenu(const controls::Tool& tool, float x, float y);

// Remove the tools made at run time, so the saved layout holds only the tools of the design:
// the floss-table tools "TT02" to "TT99", and the pattern tools "ToolPaste01" to "ToolPaste99"
// (which also forgets the chosen pattern library). Missing tools are passed over.
void RemoveFlossTableTools();
void RemovePatternTools();

} // namespace gmh::chartwindow
