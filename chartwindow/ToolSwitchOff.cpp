/*
 * Ends the pending tool modes by releasing their tools, restoring the pointer and clearing the
 * fields of one slot's edit record. The slot selects only that record; surface, cursor and toolbar
 * belong to whatever window is active. Mode fields are cleared after the release, so a command
 * nested in it still finds the mode set.
 */
#include "chartwindow/ToolSwitchOff.h"

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/PastePreview.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ViewRecords.h"

namespace gmh::chartwindow {

namespace {

EditState* EditOf(int32_t slot)
{
    // A slot out of range gives null, which callers test before touching the record.
    return slot >= 0 && slot < kSlotCount ? &EditStates[static_cast<size_t>(slot)] : nullptr;
}

// Releases a pressed tool: true when it was pressed.
bool ReleasePressed(const char* id)
{
    if (!controls::FrameToolPressed(id))
        return false;
    controls::SetFrameToolState(id, 0);
    return true;
}

} // namespace

void AutoBSToolsOff(int32_t slot)
{
    for (const char* id : {"ToolAroundSameSymbol", "ToolAroundAllSymbols"})
        if (ReleasePressed(id))
            iMouseDown = 0;
    if (EditState* e = EditOf(slot))
        e->iAutoBS = 0;
}

void IdentifyToolOff(int32_t slot)
{
    if (ReleasePressed("ToolIdentify")) {
        controls::RefreshFrameToolBars();
        ResetCursor();
    }
    // This and the status text are done even when the tool was not pressed.
    iMouseDown = 0;
    ShowColorStatus();
    if (EditState* e = EditOf(slot))
        e->iIdentify = 0;
}

void EditLineToolOff(int32_t slot)
{
    EditState* e = EditOf(slot);
    if (!e || e->iEditLine == 0)
        return;
    controls::SetFrameToolState("ToolEditLine", 0);
    controls::RefreshFrameToolBars();
    ResetCursor();
    e->iEditLine = 0;
}

void CancelPaste(int32_t slot)
{
    EditState* e = EditOf(slot);
    // A negative iPasteCol means that no preview is placed; the paste may still be armed through
    // either pending flag.
    if (!e || (e->iPasteCol < 0 && e->iPastePending == 0 && e->iPatternPending == 0))
        return;
    if (e->iPasteCol >= 0) {
        ShowPastePreview(0);
        if (ChartWindow* w = ActiveChartWindow())
            w->Graph().update();
    }
    e->iPasteCol = -1;
    ResetCursor();
    if (ChartWindow* w = ActiveChartWindow())
        w->Graph().visiblePicture().drawWidth = 1;
    if (controls::FrameToolPressed("ToolPaste")) {
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolPaste", 0);
        controls::RefreshFrameToolBars();
    }
    e->iPastePending = 0;
    e->iPatternPending = 0;
    // This has to follow ResetCursor, which would otherwise take the crosshair away again.
    if (controls::FrameToolPressed("ToolSelect"))
        SetCrosshairCursor();
}

void SelectToolOff(int32_t)
{
    if (!ReleasePressed("ToolSelect"))
        return;
    controls::RefreshFrameToolBars();
    if (ChartWindow* w = ActiveChartWindow())
        w->Graph().visiblePicture().drawStyle = PenStyle::Solid;
    ResetCursor();
}

void EraseSelectionBox(int32_t slot)
{
    EditState* e = EditOf(slot);
    if (!e || e->iSelBox == 0)
        return;
    // The box is drawn only if the active window owns the slot; otherwise the drawing would land
    // on another chart.
    if (ChartWindow* w = ActiveChartWindow(); w && w->iInstance == slot)
        w->DrawSelectionBox();
    e->iSelX1 = -1;
    e->iSelBox = 0;
    // UpdateToolStates reads iSelBox, so it must run after the field is cleared, or Cut and Copy
    // would stay enabled.
    UpdateToolStates();
}

} // namespace gmh::chartwindow
