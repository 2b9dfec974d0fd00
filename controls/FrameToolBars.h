#pragma once
// The main frame's toolbar control, reached by the chart windows and commands that read or press
// its tools. The frame installs it for its lifetime; without a frame (tests of a single window)
// there is none and callers pass over their tool presses.
#include "controls/ToolBarControl.h"
#include "platform/Installable.h"

namespace gmh::controls {

inline ToolBarControl* FrameToolBars() { return Installed<ToolBarControl>::get(); }
using FrameToolBarsScope = InstallScope<ToolBarControl>;

} // namespace gmh::controls
