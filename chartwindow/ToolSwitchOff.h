#pragma once
// The switch-offs of the pending tool modes of a chart window, each safe to call when its mode
// is off: they take the slot whose edit record they clear and act on the active chart window's
// surface and the frame's toolbar. Releasing a tool raises its click; only CancelPaste holds
// the dispatcher off with the busy flag (its own released branch would cancel again).
//
// Mend: a paste armed but not yet previewed is ended too (a later click would otherwise carry
// it out); only the preview's removal needs a preview.
#include <cstdint>

namespace gmh::chartwindow {

// Releases the two auto-backstitch tools (a release ends a held mouse button) and clears
// `iAutoBS`.
void AutoBSToolsOff(int32_t slot);
// Releases "ToolIdentify" with its cursor; status segment 0 shows the drawing colour again.
void IdentifyToolOff(int32_t slot);
// While line editing is on: releases "ToolEditLine" with its cursor and ends it.
void EditLineToolOff(int32_t slot);
// Ends an armed clipboard or pattern paste: its preview off the surface, "ToolPaste" released,
// the default pointer (the crosshair while Select is pressed).
void CancelPaste(int32_t slot);
// Releases "ToolSelect" with its cursor.
void SelectToolOff(int32_t slot);
// While a selection box is shown: drawn again to take it off, forgotten, and the tools that
// need a selection updated.
void EraseSelectionBox(int32_t slot);

} // namespace gmh::chartwindow
