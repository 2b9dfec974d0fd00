/*
 * Clears the active chart, its key and its view, then rebuilds the window's state from the
 * options. InitChartWindow first empties the records, then ends pending tool modes while their
 * flags still tell which are on, and then rereads the options, from which the symbol or line mode
 * follows. Both functions do nothing without an active window and chart.
 */
#include "chartwindow/WindowReset.h"

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowOptions.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"

namespace gmh::chartwindow {

namespace {

// Tells the caller whether the tool was down, so that follow-up work such as restoring the cursor
// is done only then.
bool releaseIfPressed(const char* id)
{
    if (!controls::FrameToolPressed(id))
        return false;
    controls::SetFrameToolState(id, 0);
    controls::RefreshFrameToolBars();
    return true;
}

} // namespace

void ResetActiveColor()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph)
        return;
    ChartView& v = w->view();
    if (v.iSymbolMode == -1) {
        // In symbol mode entry 0 is chosen only if the key has a symbol. For an empty key the
        // active entry stays as it was, for instance the -1 that InitChartWindow sets.
        if (ActiveGraph->ColorKey().NoOfSymbols() >= 0)
            v.iActiveEntry = 0;
    } else {
        v.iActiveEntry = 0;
    }
    ShowColorStatus();
}

void InitChartWindow()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph)
        return;
    CGMGraph& g = *ActiveGraph;
    ChartView& v = w->view();
    EditState& e = w->edit();

    v.iActiveEntry = -1;
    v.iBoxFirst = v.iBoxFirstSymbol = v.iBoxFirstLine = 0;
    g.ResetUndo();
    ShowColorStatus();
    v.iModified = 0;

    // These counts are highest indexes, so -1 stands for empty and 0 would mean one item.
    g.setiCountLines(-1);
    g.setiCountSpecials(-1);
    g.setiCountDelGrid(-1);
    g.setiCountPatterns(-1);
    g.setiCountAnnotate(-1);
    g.setiCountStitches(-1);
    g.ColorKey().DeleteColorKey();
    g.setMaxLines(1999);
    g.setMaxSpecials(99);
    g.setMaxDelGrid(99);
    g.setMaxStitches(99);

    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(w->iInstance));
    NameChart(header, g, "untitled");
    BlankFixedFields({header.sReportTitle, header.sSpare2, header.sSpare3, header.sSpare4,
                      header.sSpare5, header.sSpare6, header.sSpare7, header.sRemarks});

    ResetCursor();
    EraseSelectionBox(w->iInstance);
    controls::SetFrameToolState("ToolSelect", 0);
    controls::RefreshFrameToolBars();
    if (releaseIfPressed("ToolDelete"))
        ResetCursor();
    if (e.iPatternPending != 0 || e.iPastePending != 0)
        CancelPaste(w->iInstance);
    IdentifyToolOff(w->iInstance);
    if (e.iEditLine != 0)
        EditLineToolOff(w->iInstance);
    if (e.iAutoBS != 0)
        AutoBSToolsOff(w->iInstance);
    if (controls::FrameToolPressed("ToolFlood")) {
        ResetCursor();
        releaseIfPressed("ToolFlood");
    }
    // Sets iTool, so it must run before the mode is derived from the tool below.
    w->ReadProfileReset();

    // Tools 6 to 16 draw lines: tool 6 gives mode 0, while tool 5 or no tool (-1) gives symbol
    // mode, -1.
    const bool lineTool = v.iTool >= 6 && v.iTool <= 16;
    v.iSymbolMode = lineTool ? 0 : -1;
    v.iBoxFirst = lineTool ? v.iBoxFirstLine : v.iBoxFirstSymbol;
    w->ColorBoxPaint();

    // -1 on each side marks an empty used box; it is set before the size read-out is refreshed.
    v.iUsedLeft = v.iUsedTop = v.iUsedRight = v.iUsedBottom = -1;
    w->ResetScrollBars();
    ShowGraphSizeStatus();
    pbInitSymbolArray(g.GraphHandle(), v);
}

} // namespace gmh::chartwindow
