/*
 * Runs a press or release of Delete, Select, Flood and Edit Line: tool state 1 enters the mode,
 * any other state ends it. A mode has no variable of its own here; it shows in the pressed tool,
 * the cursor and the window's EditState, where a nonzero iSelBox means an area is selected.
 * ClearStates comes before the new cursor and, in Edit Line, before the new edit fields. Select
 * All ignores its tool's state and builds a selection from the view's used area.
 */
#include "frame/EditToolModes.h"

#include <optional>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/EraseFill.h"
#include "frame/CommandDispatcher.h"
#include "platform/Prompt.h"

namespace gmh::frame {

namespace {

bool pressed(const char* id) { return controls::FrameToolPressed(id); }

// Releases a tool for display only: the click it raises runs no case.
void releaseQuietly(const char* id)
{
    // The scope lasts to the end of the function, so the toolbar refresh is covered as well as the
    // state change.
    controls::ToolBusyScope busy;
    controls::SetFrameToolState(id, 0);
    controls::RefreshFrameToolBars();
}

void repaint(chartwindow::ChartWindow& w)
{
    w.GraphPaint();
    if (chartwindow::iSilhouetteShown != 0)
        chartwindow::DrawSilhouette();
}

} // namespace

void DeleteToolCase(CommandContext& c)
{
    chartwindow::ChartWindow& w = c.window;
    EditState& e = w.edit();
    if (c.tool.ToolState() != 1) {
        chartwindow::ResetCursor();
        controls::RefreshFrameToolBars();
        return;
    }
    if (e.iSelBox != 0) {
        // With a selection Delete acts once on it and leaves no mode behind.
        EraseSelection(w.GMGraph(), w.view(), e);
        // Cleared only after the erase, which is handed this same EditState, and before the tools
        // and the chart are brought up to date.
        e.iSelBox = 0;
        chartwindow::UpdateToolStates();
        repaint(w);
        releaseQuietly("ToolDelete");
    } else if (pressed("ToolSelect")) {
        // Select is down but no area is marked yet: Delete pops out again and Select's mode goes
        // on.
        releaseQuietly("ToolDelete");
    } else {
        chartwindow::ClearStates(true);
        chartwindow::SetEraseCursor();
        controls::RefreshFrameToolBars();
    }
}

void SelectToolCase(CommandContext& c)
{
    if (c.tool.ToolState() != 1) {
        chartwindow::ResetCursor();
        if (c.window.edit().iSelBox != 0)
            chartwindow::EraseSelectionBox(c.iInstance);
        return;
    }
    if (pressed("ToolDelete")) {
        releaseQuietly("ToolDelete");
        // The quiet release skips DeleteToolCase, so the cursor reset it would have done is made
        // here.
        chartwindow::ResetCursor();
    }
    chartwindow::ClearStates(true);
    chartwindow::SetCrosshairCursor();
}

void SelectAllCase(CommandContext& c)
{
    chartwindow::ChartWindow& w = c.window;
    chartwindow::RecalcGraphSize();
    if (ChartHeaders[static_cast<size_t>(c.iInstance)].iSavedWidth <= 0)
        return;
    EditState& e = w.edit();
    if (e.iSelBox != 0)
        chartwindow::EraseSelectionBox(c.iInstance);
    e.iSelBox = -1;
    chartwindow::UpdateToolStates();
    const ChartView& v = w.view();
    // Cells become pixels relative to the first visible column and row; the + 1 reaches the far
    // edge of the last used cell. With columns 3 to 12 used, iFirstCol 1 and cells 10 wide, X runs
    // from 20 to 120. A used area that starts before iFirstCol gives a negative X1.
    e.iSelX2 = (v.iUsedRight + 1 - v.iFirstCol) * v.iCellWidth;
    e.iSelY2 = (v.iUsedBottom + 1 - v.iFirstRow) * v.iCellHeight;
    e.iSelX1 = (v.iUsedLeft - v.iFirstCol) * v.iCellWidth;
    e.iSelY1 = (v.iUsedTop - v.iFirstRow) * v.iCellHeight;
    w.iSelBoxWidth = 3;
    w.DrawSelectionBox();
    if (pressed("ToolSelect"))
        return;
    // Select is pressed without its case: ClearStates would end the selection just made.
    controls::ToolBusyScope busy;
    if (pressed("ToolDelete")) {
        controls::SetFrameToolState("ToolDelete", 0);
        controls::RefreshFrameToolBars();
        chartwindow::ResetCursor();
    }
    chartwindow::SetCrosshairCursor();
    controls::SetFrameToolState("ToolSelect", 1);
}

void FloodToolCase(CommandContext& c)
{
    if (c.tool.ToolState() != 1) {
        chartwindow::ResetCursor();
        return;
    }
    chartwindow::ClearStates(false);
    if (c.window.view().iActiveEntry < 0) {
        CurrentPrompt().message("No drawing color is selected");
        // Released with the click reaching this case again, which resets the cursor.
        controls::SetFrameToolState("ToolFlood", 0);
        return;
    }
    if (c.window.edit().iSelBox != 0)
        chartwindow::EraseSelectionBox(c.iInstance);
    chartwindow::SetFillCursor();
}

void EditLineToolCase(CommandContext& c)
{
    // Runs on release as well as on press, unlike in the other mode cases.
    chartwindow::ClearStates(false);
    if (c.tool.ToolState() != 1) {
        chartwindow::EditLineToolOff(c.iInstance);
        return;
    }
    chartwindow::CancelPaste(c.iInstance);
    chartwindow::SelectToolOff(c.iInstance);
    if (pressed("ToolDelete")) {
        chartwindow::ResetCursor();
        releaseQuietly("ToolDelete");
    }
    chartwindow::SetLineEditCursor();
    EditState& e = c.window.edit();
    // Both are set on each entry, so no index from an earlier use carries over.
    e.iEditLine = -1;
    e.iEditLineIndex = -1;
}

} // namespace gmh::frame
