// The Stitches menu (the drawing tool of the active chart window, and with it whether the window
// draws symbols or lines) and the Tools menu (chart text, shift, scale, the two auto-backstitch
// tools; the calculator is among the dialog commands).
#include <array>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/KeyHousekeeping.h"
#include "document/ViewRecords.h"
#include "editing/ShiftBlock.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/ScaleDialog.h"
#include "import/ChartTextDialog.h"
#include "frame/ViewRepaint.h"
#include "frame/MainFrame.h"
#include "frame/ShiftDialog.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh::frame {

namespace {

using chartwindow::ChartWindow;

struct DrawingTool {
    const char* id;
    int32_t iTool;
};

constexpr std::array kSymbolTools = {
    DrawingTool{"ToolFull", 0},   DrawingTool{"ToolDiagHalf", 1}, DrawingTool{"ToolVHHalf", 2},
    DrawingTool{"ToolDiagQtr", 3}, DrawingTool{"ToolVHQtr", 4},   DrawingTool{"ToolSpecial", 5},
};
constexpr std::array kLineTools = {DrawingTool{"ToolLines", 6}, DrawingTool{"ToolSticky", 7}};

template <size_t N>
int32_t toolValue(const std::array<DrawingTool, N>& tools, const QString& id)
{
    for (const DrawingTool& t : tools)
        if (id == QLatin1String(t.id))
            return t.iTool;
    return tools.front().iTool;
}

// A switch of drawing mode keeps the drawing entry and the strip's first shown position of the
// mode being left, so that coming back finds both again; the mode entered gets its own kept
// entry (or none when the key has no entry of that kind) and its own first shown position, from
// which the strip's paint frames that entry.
void showModeSwitch(ChartWindow& window)
{
    window.ColorBoxPaint();
    chartwindow::ShowColorStatus();
    chartwindow::UpdateToolStates();
}

void chooseSymbolTool(CommandContext& c)
{
    chartwindow::ClearStates(false);
    ChartView& view = c.window.view();
    if (view.iSymbolMode == 0) {
        view.iSymbolMode = kTrue32;
        view.iActiveLine = view.iActiveEntry;
        view.iBoxFirstLine = view.iBoxFirst;
        view.iBoxFirst = view.iBoxFirstSymbol;
        view.iActiveEntry = c.window.GMGraph().ColorKey().NoOfSymbols() >= 0 ? view.iActiveSymbol : -1;
        showModeSwitch(c.window);
    }
    view.iTool = toolValue(kSymbolTools, c.id);
    if (view.iTool == 5)
        SelectDefaultKeySymbol(c.window.GMGraph());
}

void chooseLineTool(CommandContext& c)
{
    chartwindow::ClearStates(false);
    ChartView& view = c.window.view();
    if (view.iSymbolMode == kTrue32) {
        view.iSymbolMode = 0;
        view.iActiveSymbol = view.iActiveEntry;
        view.iBoxFirstSymbol = view.iBoxFirst;
        view.iBoxFirst = view.iBoxFirstLine;
        view.iActiveEntry = c.window.GMGraph().ColorKey().NoOfLines() >= 0 ? view.iActiveLine : -1;
        showModeSwitch(c.window);
    }
    view.iTool = toolValue(kLineTools, c.id);
}

void shiftChart(CommandContext& c)
{
    if (!RunShiftDialog(c.window.view(), &c.frame))
        return;
    ShiftChart(c.window.GMGraph(), c.window.view());
    RepaintWithSilhouette(c.window);
}

void scaleChart(CommandContext& c)
{
    chartwindow::RecalcGraphSize();
    if (ChartHeaders[static_cast<size_t>(c.iInstance)].iSavedWidth == 0) {
        CurrentPrompt().message("No chart is present", MsgButtons::Ok, MsgIcon::None, "Scale");
        return;
    }
    RunScaleIt(c.window.GMGraph(), c.window.view(), c.window.edit(), &c.frame);
    RepaintWithSilhouette(c.window);
}

void autoBackstitchTool(CommandContext& c)
{
    EditState& edit = c.window.edit();
    if (c.tool.ToolState() != 1) {
        edit.iAutoBS = 0;
        chartwindow::ResetCursor();
        return;
    }
    chartwindow::ClearStates(false);
    // Going straight from one auto-backstitch tool to the other, the cancelling above releases
    // the tool just pressed as well; it is pressed again (for display only) so that the armed
    // mode and the pressed tool agree and the next click in the chart traces.
    if (c.tool.ToolState() != 1) {
        controls::ToolBusyScope busy;
        c.tool.setToolState(1);
    }
    chartwindow::SetAutoBSCursor();
    edit.iAutoBS = kTrue32;
}

} // namespace

void WireStitchToolsCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolFull", chooseSymbolTool);
    d.RegisterCommand("ToolLines", chooseLineTool);
    d.RegisterCommand("ToolText", [](CommandContext& c) { imports::ShowChartText(&c.frame); });
    d.RegisterCommand("ToolShift", shiftChart);
    d.RegisterCommand("ToolResize", scaleChart);
    d.RegisterCommand("ToolAroundSameSymbol", autoBackstitchTool);
    d.RegisterCommand("ToolAroundAllSymbols", autoBackstitchTool);
}

} // namespace gmh::frame
