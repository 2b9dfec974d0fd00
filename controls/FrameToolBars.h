#pragma once
// The main frame's toolbar control, reached by the chart windows and commands that read or press
// its tools. The frame installs it for its lifetime; without a frame (tests of a single window)
// there is none and callers pass over their tool presses.
#include "controls/ToolBarControl.h"
#include "platform/Installable.h"

namespace gmh::controls {

inline ToolBarControl* FrameToolBars() { return Installed<ToolBarControl>::get(); }
using FrameToolBarsScope = InstallScope<ToolBarControl>;

// The frame's tool of that id, or null (no frame, or no such tool in the layout).
inline Tool* FrameTool(const QString& id)
{
    ToolBarControl* bars = FrameToolBars();
    return bars ? bars->Tools().Find(id) : nullptr;
}
inline Tool* FrameTool(const char* id) { return FrameTool(QString::fromLatin1(id)); }

// The tool is there and pressed.
inline bool FrameToolPressed(const char* id)
{
    Tool* t = FrameTool(id);
    return t && t->ToolState() == 1;
}

// Writes the state of the tool when it is there (a changed state raises its click).
inline void SetFrameToolState(const QString& id, int32_t state)
{
    if (Tool* t = FrameTool(id))
        t->setToolState(state);
}
inline void SetFrameToolState(const char* id, int32_t state) { SetFrameToolState(QString::fromLatin1(id), state); }

// Runs the command of a tool from code below the frame, exactly as a user's click would: the
// tool is pressed (state 1), which raises its click, and the frame's dispatcher runs its case
// before this returns. A plain button runs every time; a state tool that is already pressed
// raises nothing (release it first when the command must run again). Nothing runs while
// `iToolBusy` is set. False when there is no frame or no such tool.
inline bool PressFrameTool(const char* id)
{
    Tool* t = FrameTool(id);
    if (!t)
        return false;
    t->setToolState(1);
    return true;
}

inline void RefreshFrameToolBars()
{
    if (ToolBarControl* bars = FrameToolBars())
        bars->Refresh();
}

} // namespace gmh::controls
