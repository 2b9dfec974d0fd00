/*
 * Keeps the frame's toolbar and the active chart window in agreement, in both directions.
 * UpdateToolStates and UpdateStitchTools carry the window's view and edit state to the tools,
 * while ClearStates takes pending modes down through the switch-off functions and then ends a
 * pending line. The active window and the toolbar are looked up afresh in each function, and the
 * line flags are globals shared with the mouse handling. Setting a tool's state can run its
 * command nested, so the order of calls matters.
 */
#include "chartwindow/ToolStates.h"

#include <QString>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/ToolbarViewSync.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "platform/Clipboard.h"

namespace gmh::chartwindow {

namespace {

// Written only when it changes: every write repaints the tool's menu entry and button.
void enableTool(controls::ToolBarControl& bars, const char* id, bool enabled)
{
    // A tool that the layout lacks is passed over here, whereas the view tools pressed later are
    // fetched with Item, which raises an error for a missing one.
    if (controls::Tool* tool = bars.Tools().Find(QString::fromLatin1(id)); tool && tool->Enabled() != enabled)
        tool->setEnabled(enabled);
}

// Removes the tools `prefix` + two digits for the numbers first to 99 that exist.
void removeNumberedTools(const char* prefix, int first)
{
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!bars)
        return;
    // The whole range is tried because the numbers may have gaps; stopping at the first missing
    // tool could leave later ones behind. The number is padded to two digits, so prefix "TT" and 2
    // give "TT02".
    for (int n = first; n <= 99; ++n) {
        const QString id = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (bars->Tools().Find(id))
            bars->Tools().Remove(id);
    }
}

} // namespace

void ClearStates(bool keepSelect)
{
    ChartWindow* window = ActiveChartWindow();
    if (!window)
        return;
    const int32_t slot = window->iInstance;
    // The paste goes first, while Select still has its state: CancelPaste looks at that tool to
    // decide whether the crosshair comes back. Releasing Select earlier would change its answer.
    CancelPaste(slot);
    IdentifyToolOff(slot);
    if (!keepSelect)
        controls::SetFrameToolState("ToolSelect", 0);
    // The edit record is fetched after the releases above, whose nested commands may already have
    // ended a mode; the tests below then see what is left.
    const EditState& edit = window->edit();
    if (edit.iAutoBS != 0)
        AutoBSToolsOff(slot);
    if (edit.iEditLine != 0)
        EditLineToolOff(slot);
    EndPendingLine();
}

void EndPendingLine()
{
    if (iLineStarted == 0 && iStickyChain == 0)
        return;
    // Both flags are zero before the window is asked to draw, so DrawRubberBandLine finds no line
    // pending. They are cleared even when no chart window is active.
    iLineStarted = 0;
    iStickyChain = 0;
    if (ChartWindow* window = ActiveChartWindow())
        window->DrawRubberBandLine();
}

void ResetAfterKeySort()
{
    ChartWindow* window = ActiveChartWindow();
    if (!window || !ActiveGraph)
        return;
    ChartView& view = window->view();
    // The mode drawn in starts at its first sorted entry, framed in the first cell. The other
    // mode keeps its drawing entry; the strip's paint finds it at its new place on the return.
    view.iBoxFirst = 0;
    const CColorKey& key = ActiveGraph->ColorKey();
    // An iSymbolMode of -1 means symbol mode. Position 0 of the sorted key is mapped back to its
    // entry, so if entry 7 now sorts first, iActiveSymbol and iActiveEntry both become 7. The two
    // must stay equal, since iActiveEntry holds the drawing entry of whichever mode is active.
    if (view.iSymbolMode == -1) {
        view.iActiveSymbol = key.ReverseSortSymbol(0);
        view.iActiveEntry = view.iActiveSymbol;
        view.iBoxFirstSymbol = 0;
        window->iColorBoxSelectedSymbol = 0;
    } else {
        view.iActiveLine = key.ReverseSortLine(0);
        view.iActiveEntry = view.iActiveLine;
        view.iBoxFirstLine = 0;
        window->iColorBoxSelectedLine = 0;
    }
    // Painting and the status text come last, after the new drawing entry and box position are in
    // place.
    window->ColorBoxPaint();
    ShowColorStatus();
}

void UpdateToolStates()
{
    ChartWindow* window = ActiveChartWindow();
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!window || !bars)
        return;
    const ChartView& view = window->view();
    const bool selection = window->edit().iSelBox != 0;
    const bool symbolMode = view.iSymbolMode == -1;
    enableTool(*bars, "ToolCut", selection);
    enableTool(*bars, "ToolCopy", selection);
    enableTool(*bars, "ToolFill", symbolMode);
    enableTool(*bars, "ToolFlood", symbolMode);
    // In line mode a count of 0 already enables the tool; only a negative count disables it.
    enableTool(*bars, "ToolEditLine", !symbolMode && window->GMGraph().iCountLines() >= 0);
    switch (CurrentClipboardContent()) {
    case ClipboardContent::Block: enableTool(*bars, "ToolPaste", true); break;
    case ClipboardContent::OtherText: enableTool(*bars, "ToolPaste", false); break;
    case ClipboardContent::NoText: break;
    }
    {
        // The busy flag lasts until the closing brace. These presses only mirror the view, so
        // their clicks must not be carried out as commands.
        controls::ToolBusyScope busy;
        SetViewGridType(*bars, view);
        SetViewLineType(*bars, view);
        SetViewLineWidth(*bars, view);
        SetViewSpecialType(*bars, view);
        SetViewStitchType(*bars, view);
    }
    // Outside the busy flag: a changed sort tool is an ordinary choice of that sort order.
    SetKeySort(*bars, view);
}

void UpdateStitchTools()
{
    const ChartWindow* window = ActiveChartWindow();
    if (!window)
        return;
    // iTool indexes kStitchTools directly: 1 presses "ToolDiagHalf", 7 presses "ToolSticky", and a
    // value outside 0 to 7 presses nothing.
    const int32_t tool = window->view().iTool;
    if (tool >= 0 && tool < static_cast<int32_t>(kStitchTools.size()))
        controls::SetFrameToolState(kStitchTools[static_cast<size_t>(tool)], 1);
}

void ShowToolMenu(const controls::Tool& tool, float x, float y)
{
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!bars)
        return;
    const QString& id = tool.ToolID();
    QString menu;
    if (id == QStringLiteral("ToolViewGrid"))
        menu = QStringLiteral("mnuGridStyle");
    else if (id == QStringLiteral("ToolViewSymbols"))
        menu = QStringLiteral("mnuSymbols");
    else if (id == QStringLiteral("ToolViewLines"))
        menu = QStringLiteral("mnuLines");
    else if (id == QStringLiteral("ToolZoom")) {
        ClearStates(true);
        menu = QStringLiteral("mnuZoom");
    } else
        return;
    bars->PopupMenu(menu, x, y);
}

void RemoveFlossTableTools()
{
    removeNumberedTools("TT", 2);
}

void RemovePatternTools()
{
    removeNumberedTools("ToolPaste", 1);
    // The library is forgotten even without a toolbar, because the early return for that case is
    // inside the helper.
    sPatternLibraryFile.clear();
    sPatternLibraryName.clear();
}

} // namespace gmh::chartwindow
