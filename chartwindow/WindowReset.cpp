#include "chartwindow/WindowReset.h"

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowOptions.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"

namespace gmh::chartwindow {

namespace {

void releaseIfPressed(const char* id)
{
    if (controls::FrameToolPressed(id)) {
        controls::SetFrameToolState(id, 0);
        controls::RefreshFrameToolBars();
    }
}

} // namespace

void ResetActiveColor()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph)
        return;
    ChartView& v = w->view();
    if (v.iSymbolMode == -1) {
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

    g.setChartName("untitled");
    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(w->iInstance));
    StringToFixedBytes(header.sChartName, "untitled");
    BlankFixedFields({header.sReportTitle, header.sSpare2, header.sSpare3, header.sSpare4,
                      header.sSpare5, header.sSpare6, header.sSpare7, header.sRemarks});

    e.iSelBox = 0;
    if (controls::FrameTool("ToolSelect")) {
        controls::SetFrameToolState("ToolSelect", 0);
        controls::RefreshFrameToolBars();
    }
    releaseIfPressed("ToolDelete");
    e.iPastePending = 0;
    e.iPatternPending = 0;
    e.iPasteCol = -1;
    e.iIdentify = 0;
    e.iEditLine = 0;
    e.iAutoBS = 0;
    releaseIfPressed("ToolFlood");
    w->ReadProfileReset();

    const bool lineTool = v.iTool >= 6 && v.iTool <= 16;
    v.iSymbolMode = lineTool ? 0 : -1;
    v.iBoxFirst = lineTool ? v.iBoxFirstLine : v.iBoxFirstSymbol;

    v.iUsedLeft = v.iUsedTop = v.iUsedRight = v.iUsedBottom = -1;
    w->ResetScrollBars();
    ShowGraphSizeStatus();
    pbInitSymbolArray(g.GraphHandle(), v);
}

} // namespace gmh::chartwindow
