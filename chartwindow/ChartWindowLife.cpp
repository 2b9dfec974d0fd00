// The chart window's life: load, activation, the close question and unload.
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ChartWindowLife.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolbarViewSync.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ZoomGeometry.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ErrorText.h"
#include "document/KeyHousekeeping.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/FlagScope.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

// ColorBox.cpp prints the key's glyphs under this same family name, so the two strings must stay
// equal; otherwise the check in Load would test one font and the strip would draw with another.
constexpr const char* kSymbolScreenFont = "GMSymbols 96 dpi";

// The file is read again at each call, so Activate sees a state that WriteChildWindowState has
// stored since the window was loaded. A missing entry reads as 0, which leaves the window as it
// is.
int32_t readChildWindowStateOption()
{
    return IniFile::Load(paths::optionsFile()).ReadInt(paths::kOptionsSection, "Child Windowstate", 0);
}

} // namespace

void WriteChildWindowState(int32_t state)
{
    try {
        IniFile ini = IniFile::Load(paths::optionsFile());
        // The fallback here is -1 and not 0, so a missing entry differs from state 0 and a first 0
        // is still written. An unchanged state returns before the save and leaves the file
        // untouched.
        if (ini.ReadInt(paths::kOptionsSection, "Child Windowstate", -1) == state)
            return;
        ini.WriteInt(paths::kOptionsSection, "Child Windowstate", state);
        ini.Save();
    } catch (const RuntimeError&) {
        // The window state is a convenience; a read-only options file must not stop resizing.
    }
}

// The folder is set before the parent is checked, so it is filled even for a window that sits in
// no MDI frame. Such a window keeps its own state, as does one whose stored value is neither 1 nor
// 2.
void ChartWindow::ReadChildWindowState()
{
    sWindowsFolder = paths::configFolder().string();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub)
        return;
    switch (readChildWindowStateOption()) {
    case 1: sub->showMinimized(); break;
    case 2: sub->showMaximized(); break;
    default: break;
    }
}

// The caller must have put a slot number in iNewInstance. Load fills the slot's header, print
// settings and view record, shows the window, registers the chart with the engine and only then
// paints. It returns false when a step fails, with loaded_ not set, since that happens only at the
// very end.
bool ChartWindow::Load()
{
    iInstance = iNewInstance;
    // The check comes before the cast: a negative slot turned into size_t would become a huge
    // index into the slot arrays.
    if (iInstance < 0 || iInstance > 9)
        return false;
    const auto slot = static_cast<size_t>(iInstance);
    graph_ = std::make_unique<CGMGraph>();
    graph_->setHooks(this);
    SetActiveGraph(graph_.get());
    SetActiveChartWindow(this);
    graph_->InitVariables(iInstance, DefaultView.iUndoSize);
    sGraphFolder.clear();

    ChartHeader& header = ChartHeaders[slot];
    NameChart(header, *graph_, "untitled");
    BlankFixedFields({header.sSpare1, header.sReportTitle, header.sSpare2, header.sSpare3,
                      header.sSpare4, header.sSpare5, header.sSpare6, header.sSpare7, header.sSpare8,
                      header.sFabricName, header.sRemarks});
    header.FontSize = 10.0f;
    StringToFixedBytes(header.FontName, "Arial");
    SetPrintSettingsAtLoad(PrintSettings[slot]);

    try {
        ChartView& v = view();
        v.iCellSize = 15;
        // Half of 15 in whole pixels is 7.
        v.iHalfCell = 7;
        v.iCellWidth = v.iCellHeight = 15;
        v.iHalfCellWidth = v.iHalfCellHeight = 7;
        v.iModified = 0;
        // The key starts in its own order, whatever sort the slot's last window chose: the sort
        // the menu ticks must be the order the strip shows, or choosing that sort would do nothing.
        v.iKeySort = KeySortOfSortOrder(graph_->ColorKey().SortOrder());

        {
            // The height change can send a resize event, whose handler paints the strip. The flag
            // makes ColorBoxPaint return at once, because the view record is only partly filled
            // here.
            FlagScope<int16_t> noColorBoxPaint(iSuspendColorBoxPaint, -1);
            colorBox_->setFixedHeight(27);
        }
        {
            // Inside this scope the buttons only show their new state; without it, setting a state
            // would run the tool's command on a chart that is still being set up.
            controls::ToolBusyScope busy;
            controls::SetFrameToolState("ToolUseAsFontLibrary", 0);
            controls::SetFrameToolState("ToolUseAsPatternLibrary", 0);
            controls::SetFrameToolState("ToolShowCenter", 0);
            controls::RefreshFrameToolBars();
            controls::SetFrameToolState("ToolZoom6", 1);
            controls::SetFrameToolState("ToolViewStatus", 1);
        }
        v.iCountEveryCols = v.iCountEveryRows = 10;
        v.iThreadCount = 10;
        v.iAspectHeight = v.iAspectWidth = 10;
        v.fAspect = 1.0f;
        v.iBlackboardHeight = 240;
        v.iBlackboardWidth = 400;
        v.iReservedFlag = 0;
        v.iReservedEntry = -1;
        {
            controls::ToolBusyScope busy;
            controls::SetFrameToolState("ToolSpecialsColor", 1);
        }
        v.iTool = 0;
        v.iFirstCol = v.iFirstRow = 0;
        v.lGridColor = 0xC0C0C0;
        v.lCountColor = 0;
        v.lSpareColor = 0xFF0000;

        ReadChildWindowState();
        {
            // Showing the window can bring paint and resize events, but the cell geometry and the
            // visible cell counts are computed only further down, so painting the chart is held
            // off until the block ends.
            FlagScope<int16_t> noGraphPaint(iSuspendGraphPaint, -1);
            FlagScope<int16_t> showing(iWindowShowing, -1);
            if (QWidget* sub = parentWidget())
                sub->show();
            else
                show();
        }

        AddWindowMenuEntry("untitled");
        SetChartCaption();
        {
            WindowOptionsHostScope host(*this);
            ReadProfile(iInstance);
        }
        // By this point the window is shown and has its Window-menu entry, which Unload takes out
        // again. The chart is not yet registered with the engine.
        if (!QFontDatabase::families().contains(QString::fromLatin1(kSymbolScreenFont))) {
            CurrentPrompt().message(std::string("The screen font ") + kSymbolScreenFont +
                                        " has not been registered to Windows",
                                    MsgButtons::Ok, MsgIcon::None, "Load");
            return false;
        }
        CellGeometryFromAspect(v);
        VisibleCellCount(v, graphSurface_->scaleWidth(), graphSurface_->scaleHeight());
        // A large scroll step is the number of whole cells in view less two, so some of the old
        // view stays in sight. A surface 480 high with cells of 15 gives 32 - 2 = 30 rows. A
        // surface of two cells or fewer would give zero or less, and the call below then passes
        // 10.
        int32_t largeV = IntDiv(CLng(graphSurface_->scaleHeight()), v.iCellHeight) - 2;
        int32_t largeH = IntDiv(CLng(graphSurface_->scaleWidth()), v.iCellWidth) - 2;
        applyScrollSteps(largeV <= 0 ? 10 : largeV, largeH <= 0 ? 10 : largeH,
                         v.iBlackboardHeight - v.iVisibleRows + 2, v.iBlackboardWidth - v.iVisibleCols + 2);
        // Three of the setters need the tool bar control as an argument, so without frame tool
        // bars only SetDisplayType can run.
        if (controls::ToolBarControl* bars = controls::FrameToolBars()) {
            SetViewStitchType(*bars, v);
            SetDisplayType();
            SetViewGridType(*bars, v);
            SetViewLineType(*bars, v);
        } else {
            SetDisplayType();
        }

        // pbRegister reports failure by setting the handle to -1. A local copy takes that result,
        // so iInstance keeps its slot number. The slot was checked to be 0 to 9, so -1 can only
        // come from the call.
        int32_t handle = iInstance;
        pbRegister(handle, graph_->MaxLines(), v);
        if (handle == -1) {
            CurrentPrompt().message("Error encountered registering Gridmoor Home to DLL");
            // The slot is given back at once, and registered_ is false so that Unload does not
            // unregister a handle the engine never accepted.
            iInstanceUsed[static_cast<size_t>(iNewInstance)] = 0;
            registered_ = false;
            if (QWidget* sub = parentWidget())
                sub->close();
            return false;
        }
        registered_ = true;

        // With -1 there is no drawing entry yet, so the colour strip keeps its frame on the cell
        // where it is.
        v.iActiveEntry = -1;
        // Tools 6 to 16 put the strip in line mode (0); any other tool, such as tool 0, gives
        // symbol mode (-1).
        v.iSymbolMode = (v.iTool >= 6 && v.iTool <= 16) ? 0 : -1;
        EditState& e = edit();
        e.iSelBox = 0;
        e.iPastePending = 0;
        e.iPasteCol = -1;
        e.iPatternPending = 0;
        e.iEditLine = 0;
        iLineStarted = 0;
        iStickyChain = 0;
        v.iBoxFirst = v.iBoxFirstSymbol = v.iBoxFirstLine = 0;
        // The program never changes its working folder: file commands start in its data folder.
        sCurrentFolder = paths::userDataFolder().string();
        v.iUsedLeft = -1;
        StringToFixedBytes(header.sChartName, "untitled");
        SetChartCaption();
        NewUntitledChart(iInstance, v);

        // Only the first window opens the chart of the command line; later windows start untitled.
        const std::string commandLine = TakeCommandLineChart();
        // When a command-line chart is about to be opened, this paint is left out, as the one
        // after the opening draws the chart that stays.
        if (commandLine.empty() || !iOpeningChart) {
            GraphPaint();
            ColorBoxPaint();
        }
        UpdateToolStates();
        if (v.iTool >= 0)
            UpdateStitchTools();
        if (!commandLine.empty()) {
            OpenCommandLineChart(commandLine);
            GraphPaint();
            ColorBoxPaint();
        }
        // The flag must be set before the call, because Activate returns at once while it is
        // unset.
        loaded_ = true;
        Activate();
        return true;
    } catch (const RuntimeError& e) {
        // An error with a known text is shown by that text alone; any other is shown with its
        // number and description.
        const std::string known = ErrorText(e.number());
        if (!known.empty())
            CurrentPrompt().message(known, MsgButtons::Ok, MsgIcon::None, "Load Child");
        else
            CurrentPrompt().message("Error" + NumberText(int64_t{e.number()}) + " " + e.description() +
                                        " encountered; contact Quenmark Software",
                                    MsgButtons::Ok, MsgIcon::None, "Load");
        return false;
    }
}

// All chart windows share the active graph, the active window and the frame's tool bars, so these
// are pointed at this window before anything is computed or drawn. The graph size and zoom follow,
// and the paints come last because they depend on both. Once QueryUnload has agreed to the close,
// iClosing keeps a late activation out.
void ChartWindow::Activate()
{
    if (!loaded_ || !graph_ || iInstance < 0 || iClosing != 0)
        return;
    SetActiveGraph(graph_.get());
    SetActiveChartWindow(this);
    const std::string windowTool = "window" + std::to_string(iInstance);
    controls::SetFrameToolState(windowTool.c_str(), 1);
    // Only the stored state 2 is applied again on activation; state 1 counts just once, in Load.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && readChildWindowStateOption() == 2 &&
                                                                 !sub->isMaximized())
        sub->showMaximized();
    ChartView& v = view();
    if (controls::ToolBarControl* bars = controls::FrameToolBars())
        SetKeySort(*bars, v);
    ResetCursor();
    const ChartHeader& header = ChartHeaders[static_cast<size_t>(iInstance)];
    {
        // Showing the chart's library kind must not mark it as a library again: that command
        // also writes the glyph defaults and checks the blackboard's size.
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolUseAsFontLibrary", header.iLibraryKind == 1 ? 1 : 0);
        controls::SetFrameToolState("ToolUseAsPatternLibrary", header.iLibraryKind == 2 ? 1 : 0);
    }
    UpdateStitchTools();
    RecalcGraphSize();
    SetZoom(v);
    ColorKeyPictureResize();
    ColorKeyPicturePosition();
    UpdateToolStates();
    // The silhouette view is shared and shows the active chart, so it is drawn again after the
    // active graph has changed.
    if (iSilhouetteShown != 0) {
        PrepareSilhouetteView();
        DrawSilhouette();
    }
    GraphPaint();
    ColorBoxPaint();
}

// The first three calls run whether or not their tool is in use; only the edit line is checked
// first.
void ChartWindow::ReleaseTools()
{
    AutoBSToolsOff(iInstance);
    CancelPaste(iInstance);
    IdentifyToolOff(iInstance);
    if (edit().iEditLine != 0)
        EditLineToolOff(iInstance);
}

// The frame's tool buttons are shared, so a tool left pressed here would still be pressed for the
// next chart window. The selection box is erased before its button is released. A window that
// never finished loading has nothing to release.
void ChartWindow::Deactivate()
{
    if (!loaded_)
        return;
    ReleaseTools();
    if (controls::FrameToolPressed("ToolSelect")) {
        EraseSelectionBox(iInstance);
        controls::SetFrameToolState("ToolSelect", 0);
    }
    if (controls::FrameToolPressed("ToolDelete"))
        controls::SetFrameToolState("ToolDelete", 0);
    if (controls::FrameToolPressed("ToolFlood"))
        controls::SetFrameToolState("ToolFlood", 0);
}

// Returns true when the window may close, and only then sets iClosing, which stops later
// activation and strip painting. After a Cancel or a save that did not happen, the flag is
// unchanged and the window works on. The answer No drops the changes and closes.
bool ChartWindow::QueryUnload()
{
    if (!graph_ || iInstance < 0) {
        iClosing = -1;
        return true;
    }
    SetActiveGraph(graph_.get());
    SetActiveChartWindow(this);
    if (view().iModified == 0) {
        iClosing = -1;
        return true;
    }
    const MsgResult answer = CurrentPrompt().message("Save changes to: " + RTrim(graph_->ChartName()),
                                                     MsgButtons::YesNoCancel, MsgIcon::Question, "Exit", 1);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::Yes) {
        // The Save command saves the active chart; the window closes only when it did, so a
        // failed or cancelled save never loses the chart.
        controls::SetFrameToolState("ToolSave", 1);
        if (view().iModified != 0)
            return false;
    }
    iClosing = -1;
    return true;
}

// The work is done once, however often this is called. The order matters: the menu entry and the
// profile need the window and its view still in place, and the shared pointers are cleared only
// after the engine has released the chart.
void ChartWindow::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    if (!graph_ || iInstance < 0)
        return;
    SetActiveGraph(graph_.get());
    const int32_t h = graph_->GraphHandle();
    const auto s = static_cast<size_t>(iInstance);
    // The slot-wide steps below (the Window-menu entry above all) work on the active window.
    SetActiveChartWindow(this);
    // Errors here and in the profile write are swallowed on purpose: an exception leaving this
    // method would skip the steps below, and the slot would stay marked as used.
    try {
        RemoveWindowMenuEntry();
    } catch (...) {
    }
    // A run started with Shift held promised to leave the options file as it found it.
    if (view().iBlackboardWidth != 0 && settings::OptionsWereRead()) {
        try {
            WriteProfile(iInstance);
        } catch (...) {
        }
    }
    ChartHeader& header = ChartHeaders[s];
    // The header belongs to the slot and outlives the window, so these values are reset before the
    // slot is free for another chart.
    header.iLibraryKind = 0;
    header.iGlyphWidth = -1;
    header.KeyPictureSize.width = -1;
    iInstanceUsed[s] = 0;
    // A chart that was never registered counts as -1, so the snapshots are deleted only when the
    // engine has really released the handle.
    const int32_t r = registered_ ? pbUnRegisterInstance(h) : -1;
    if (r == 0)
        graph_->DeleteSnapshot("", true);
    // This entry must be empty before the test at the end, which looks for remaining windows and
    // would otherwise find this one.
    ChartWindows[s] = nullptr;
    SetActiveGraph(nullptr);
    SetActiveChartWindow(nullptr);
    // Load gave the graph a pointer to this window for its callbacks; it is removed so that the
    // graph cannot call a window that is going away.
    graph_->setHooks(nullptr);
    // With no chart window left no activation follows to draw the silhouette again: without
    // this it would keep the closed chart's stitches.
    if (iSilhouetteShown != 0 && std::none_of(ChartWindows.begin(), ChartWindows.end(), [](ChartWindow* w) { return w; }))
        DrawSilhouette();
}

} // namespace gmh::chartwindow
