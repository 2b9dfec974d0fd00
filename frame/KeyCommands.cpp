// The Key menu commands and the floss-table choice: the color-key editor and the merge dialog,
// Identify Color, the removal of duplicate and unused entries, the floss tables, the palette
// chart, the three Clear commands and the five sorts. None of them cancels pending tool modes.
//
// Decisions:
//  - The Clear commands mark the chart modified: a cleared key is a change the close must ask
//    about.
//  - A floss table that cannot be read leaves the previous one current, and its tool is pressed
//    again (without running its command), so that the menu shows the table in use.
//  - Change Color Key names the step it reached for the failure report; "CCK point 2" follows the
//    snapshot step as a whole, question included.
#include <QString>

#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/FlossTableChoice.h"
#include "colorkey/FlossTableEditor.h"
#include "colorkey/FlossTables.h"
#include "colorkey/MergeDialog.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/KeyHousekeeping.h"
#include "document/ViewRecords.h"
#include "editing/RemoveDuplicates.h"
#include "editing/SnapshotStep.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "platform/AppTitle.h"
#include "platform/Prompt.h"

namespace gmh::frame {

namespace {

using chartwindow::ChartWindow;

constexpr int32_t kFrenchKnotTool = 5;

// The undo guard of the commands that rewrite the key: every one of them asks under "Erase".
bool undoGuard(ChartWindow& w) { return SnapshotStep(w.GMGraph(), "Erase"); }

// With a selection shown: whether the dialog is to work inside it only.
bool askAreaOnly(ChartWindow& w, const std::string& title)
{
    if (w.edit().iSelBox == 0)
        return false;
    return CurrentPrompt().message("An area is selected; have changes apply only in selected area?",
                                   MsgButtons::YesNo, MsgIcon::Question, title) == MsgResult::Yes;
}

// Drawing French knots: the default symbol is the drawing color again.
void selectDefaultForKnots(ChartWindow& w)
{
    if (w.view().iTool == kFrenchKnotTool)
        SelectDefaultKeySymbol(w.GMGraph());
}

// After the editor: a window left without a drawing color takes entry 0 of the part it draws.
void repairDrawingColor(ChartView& v, const CColorKey& key)
{
    if (v.iActiveEntry >= 0)
        return;
    if (v.iSymbolMode == -1) {
        if (key.NoOfSymbols() >= 0)
            v.iActiveEntry = v.iActiveSymbol = 0;
    } else if (key.NoOfLines() >= 0) {
        v.iActiveEntry = v.iActiveLine = 0;
    }
}

void ChangeColorChart(CommandContext& c)
{
    auto reached = [&c](const char* step) { c.progressText = step; };
    reached("CCK Start");
    reached("CCK point 1");
    ChartWindow& w = c.window;
    const bool goOn = undoGuard(w);
    reached("CCK point 2");
    if (!goOn)
        return;
    reached("CCK point 3");
    chartwindow::ColorKeyDialogs* dialogs = chartwindow::InstalledColorKeyDialogs();
    reached("CCK point 4");
    const bool areaOnly = askAreaOnly(w, "Change Color Key");
    reached("CCK point 5");
    if (dialogs)
        dialogs->ChartMaintenance(areaOnly, -1);
    reached("CCK point 6");
    repairDrawingColor(w.view(), w.GMGraph().ColorKey());
    chartwindow::RepaintChart();
    w.setFocus();
    chartwindow::ShowColorStatus();
    selectDefaultForKnots(w);
}

void Identify(CommandContext& c)
{
    if (c.tool.ToolState() == 0) {
        chartwindow::IdentifyToolOff(c.iInstance);
        return;
    }
    chartwindow::SetIdentifyCursor();
    c.window.edit().iIdentify = -1;
}

void ShowSymbol(CommandContext&)
{
    CurrentPrompt().message("This feature is not implemented", MsgButtons::Ok, MsgIcon::None, kAppTitle);
}

void ChartMerge(CommandContext& c)
{
    ChartWindow& w = c.window;
    if (!undoGuard(w))
        return;
    {
        colorkey::MergeSymbols dialog(w);
        dialog.AreaOnly = askAreaOnly(w, "Merge Symbols/Lines");
        dialog.exec();
    }
    selectDefaultForKnots(w);
}

void RemoveDuplicates(CommandContext& c)
{
    RemoveDuplicateKeyEntries(c.window.GMGraph(), c.window.view());
    selectDefaultForKnots(c.window);
}

void RemoveUnused(CommandContext& c)
{
    RemoveUnusedSymbols(c.window.GMGraph(), c.window.view());
    c.window.ColorBoxPaint();
    selectDefaultForKnots(c.window);
}

void RemoveUnusedLines(CommandContext& c)
{
    RemoveUnusedLineStyles(c.window.GMGraph(), c.window.view());
    c.window.ColorBoxPaint();
}

// "TT00" to "TT19": the table numbered by the id's last two digits.
void ChooseTable(CommandContext& c)
{
    const int32_t n = c.id.right(2).toInt();
    if (n == iFlossTableCur || n < 0 || n > iFlossTableLast)
        return;
    ChooseFlossTable(n);
}

// What a Clear command clears (ClearChart's argument) and which drawing entries it forgets.
enum class Cleared { All = 0, Symbols = 1, Lines = 2 };

void ClearColorKey(CommandContext& c, Cleared what)
{
    ChartWindow& w = c.window;
    if (!undoGuard(w))
        return;
    ChartView& v = w.view();
    if (what != Cleared::Lines)
        v.iActiveEntry = -1;
    w.GMGraph().ClearChart(static_cast<int32_t>(what));
    // The cleared stitches or lines no longer count in the used area.
    chartwindow::RecalcGraphSize();
    if (what == Cleared::Lines && v.iSymbolMode == 0)
        v.iActiveEntry = -1;
    if (what != Cleared::Lines)
        v.iActiveSymbol = -1;
    if (what != Cleared::Symbols)
        v.iActiveLine = -1;
    v.iModified = -1;
    chartwindow::RepaintChart();
    if (chartwindow::iSilhouetteShown)
        chartwindow::DrawSilhouette();
    chartwindow::ShowColorStatus();
}

// The window's key sort and, by criterion, the key's sort order.
void SortKey(CommandContext& c, int32_t keySort)
{
    ChartView& v = c.window.view();
    if (v.iKeySort == keySort)
        return;
    v.iKeySort = keySort;
    c.window.GMGraph().ColorKey().SetSortOrder(SortOrderOfKeySort(keySort));
    chartwindow::ResetAfterKeySort();
}

} // namespace

void WireKeyCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolChangeColorChart", ChangeColorChart);
    d.RegisterCommand("ToolIdentify", Identify);
    d.RegisterCommand("ToolShowSymbol", ShowSymbol);
    d.RegisterCommand("ToolChartMerge", ChartMerge);
    d.RegisterCommand("ToolRemoveDuplicates", RemoveDuplicates);
    d.RegisterCommand("ToolRemoveUnused", RemoveUnused);
    d.RegisterCommand("ToolRemoveUnusedLines", RemoveUnusedLines);
    d.RegisterCommand("TT00", ChooseTable);
    d.RegisterCommand("ToolEditFlossTable", [](CommandContext&) { colorkey::EditFlossTable(); });
    d.RegisterCommand("ToolSaveAsPalette", [](CommandContext&) { chartwindow::SaveAsPaletteChart(); });
    d.RegisterCommand("ToolClearChartAll", [](CommandContext& c) { ClearColorKey(c, Cleared::All); });
    d.RegisterCommand("ToolClearChartSymbols", [](CommandContext& c) { ClearColorKey(c, Cleared::Symbols); });
    d.RegisterCommand("ToolClearChartLines", [](CommandContext& c) { ClearColorKey(c, Cleared::Lines); });
    const char* sorts[] = {"ToolNoSort", "ToolSortByNumber", "ToolSortByFamily", "ToolSortByShortName",
                           "ToolSortByLongName"};
    for (int32_t keySort = 0; keySort < 5; ++keySort)
        d.RegisterCommand(sorts[keySort], [keySort](CommandContext& c) { SortKey(c, keySort); });
}

} // namespace gmh::frame
