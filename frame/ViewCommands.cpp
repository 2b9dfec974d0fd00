// The View menu commands and the view popup menus' entries. They change how the active chart
// window shows its chart (its view record) and which status segments the program shows; none of
// them changes the chart, takes an undo snapshot or marks the chart modified.
#include <QCursor>
#include <array>
#include <string_view>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/FabricColorDialog.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "engine/ChartView.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/StatusTools.h"
#include "frame/ViewRepaint.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh::frame {

namespace {

using chartwindow::ChartWindow;

// The popup of the clicked view tool, at the pointer.
void popUpAtPointer(const controls::Tool& tool)
{
    const QPoint at = QCursor::pos();
    chartwindow::ShowToolMenu(tool, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// Zoom changes end the pending tool modes and take the selection away; releasing Select runs
// its command nested, which erases a shown selection box.
void endModesForZoom()
{
    chartwindow::ClearStates(true);
    controls::SetFrameToolState("ToolSelect", 0);
}

void zoomTo(ChartWindow& window, int32_t level)
{
    ChartView& view = window.view();
    view.iZoom = level;
    chartwindow::SetZoom(view);
    window.GraphPaint();
    window.ColorKeyPictureResize();
    window.ColorKeyPicturePosition();
}

// --- The six view families: each item stores its value in one field of the view record. -----

enum class Family { Symbols, Grid, Lines, Specials, Width, Zoom };

struct FamilyItem {
    const char* id;
    Family family;
    int32_t value;
};

constexpr std::array kFamilyItems = {
    FamilyItem{"ToolSymbolsSymbols", Family::Symbols, 0}, FamilyItem{"ToolSymbolsColor", Family::Symbols, 1},
    FamilyItem{"ToolSymbolsStitches", Family::Symbols, 2}, FamilyItem{"ToolSymbolsBlocks", Family::Symbols, 3},
    FamilyItem{"ToolSymbolsOff", Family::Symbols, 4},
    FamilyItem{"ToolGridStyleFull", Family::Grid, 0}, FamilyItem{"ToolGridStyleThin", Family::Grid, 1},
    FamilyItem{"ToolGridStyleCounting", Family::Grid, 2}, FamilyItem{"ToolGridStyleDotted", Family::Grid, 3},
    FamilyItem{"ToolGridStyleOff", Family::Grid, 4},
    FamilyItem{"ToolLinesStyles", Family::Lines, 0}, FamilyItem{"ToolLinesColor", Family::Lines, 1},
    FamilyItem{"ToolLinesWhite", Family::Lines, 2}, FamilyItem{"ToolLinesBlack", Family::Lines, 3},
    FamilyItem{"ToolLinesOff", Family::Lines, 4},
    FamilyItem{"ToolSpecialsWhite", Family::Specials, 0}, FamilyItem{"ToolSpecialsBlack", Family::Specials, 1},
    FamilyItem{"ToolSpecialsColor", Family::Specials, 2}, FamilyItem{"ToolSpecialsStitches", Family::Specials, 3},
    FamilyItem{"ToolSpecialsOff", Family::Specials, 4},
    FamilyItem{"ToolLineWidth1", Family::Width, 1}, FamilyItem{"ToolLineWidth2", Family::Width, 2},
    FamilyItem{"ToolLineWidth3", Family::Width, 3}, FamilyItem{"ToolLineWidth4", Family::Width, 4},
    FamilyItem{"ToolLineWidth5", Family::Width, 5},
    FamilyItem{"ToolZoom1", Family::Zoom, 0}, FamilyItem{"ToolZoom2", Family::Zoom, 1},
    FamilyItem{"ToolZoom3", Family::Zoom, 2}, FamilyItem{"ToolZoom4", Family::Zoom, 3},
    FamilyItem{"ToolZoom5", Family::Zoom, 4}, FamilyItem{"ToolZoom6", Family::Zoom, 5},
    FamilyItem{"ToolZoom7", Family::Zoom, 6}, FamilyItem{"ToolZoom8", Family::Zoom, 7},
    FamilyItem{"ToolZoom9", Family::Zoom, 8},
};

int32_t& familyField(ChartView& view, Family family)
{
    switch (family) {
    case Family::Symbols: return view.iSymbolView;
    case Family::Grid: return view.iGridStyle;
    case Family::Lines: return view.iLineView;
    case Family::Specials: return view.iSpecialView;
    case Family::Width: return view.iLineWidth;
    case Family::Zoom: return view.iZoom;
    }
    return view.iZoom;
}

// The line view and the zoom level are stored and shown again even when unchanged.
bool skipsWhenUnchanged(Family family)
{
    return family != Family::Lines && family != Family::Zoom;
}

void chooseFamilyItem(ChartWindow& window, const FamilyItem& item)
{
    int32_t& field = familyField(window.view(), item.family);
    if (skipsWhenUnchanged(item.family) && field == item.value)
        return;
    field = item.value;
    switch (item.family) {
    case Family::Symbols:
        window.SetDisplayType();
        window.GraphPaint();
        window.ColorBoxPaint();
        break;
    case Family::Grid:
    case Family::Width: window.GraphPaint(); break;
    case Family::Lines:
        // The silhouette draws the lines in the line view it took from the window: it takes
        // the new one and is drawn afresh.
        chartwindow::PrepareSilhouetteView();
        RepaintWithSilhouette(window);
        window.ColorBoxPaint();
        break;
    case Family::Specials:
        // With the specials off the silhouette keeps the knots it shows until it is next drawn.
        if (item.value == 4)
            window.GraphPaint();
        else
            RepaintWithSilhouette(window);
        break;
    case Family::Zoom: zoomTo(window, item.value); break;
    }
}

// --- The seven status tools: one entry of iStatusShown each, for the whole program. ----------

void chooseStatusSegment(ChartWindow& window, controls::Tool& tool, size_t entry)
{
    if (entry == 0) {
        // Segment 0 is always shown; its tool stays pressed (a write of the same state raises
        // no click, so the nested run this may start ends here).
        tool.setToolState(1);
        settings::iStatusShown[0] = kTrue32;
        window.InitialStatusResize();
        return;
    }
    settings::iStatusShown[entry] = tool.ToolState() == 1 ? kTrue32 : kFalse32;
    if (entry == 1) {
        chartwindow::RecalcGraphSize();
        chartwindow::ShowGraphSizeStatus();
    }
    window.InitialStatusResize();
    window.StatusResize();
}

// --- Single commands --------------------------------------------------------------------------

void viewSilhouette(controls::Tool& tool)
{
    if (tool.ToolState() == 1) {
        chartwindow::PrepareSilhouetteView();
        chartwindow::LoadSilhouette();
        chartwindow::DrawSilhouette();
    } else {
        chartwindow::UnloadSilhouette();
    }
}

void viewStatusLine(ChartWindow& window, controls::Tool& tool)
{
    window.StatusLine().setVisible(tool.ToolState() == 1);
    window.FormResize();
}

void zoomInOut(ChartWindow& window, int step)
{
    const int32_t level = window.view().iZoom;
    if ((step > 0 && level >= 8) || (step < 0 && level <= 0))
        return;
    endModesForZoom();
    zoomTo(window, level + step);
}

} // namespace

void WireViewCommands(CommandDispatcher& d)
{
    for (const char* id : {"ToolViewSymbols", "ToolViewGrid", "ToolViewLines"})
        d.RegisterCommand(id, [](CommandContext& c) { popUpAtPointer(c.tool); });
    d.RegisterCommand("ToolZoom", [](CommandContext& c) {
        endModesForZoom();
        popUpAtPointer(c.tool);
    });
    d.RegisterCommand("ToolZoomIn", [](CommandContext& c) { zoomInOut(c.window, +1); });
    d.RegisterCommand("ToolZoomOut", [](CommandContext& c) { zoomInOut(c.window, -1); });
    d.RegisterCommand("ToolViewSilhouette", [](CommandContext& c) { viewSilhouette(c.tool); });
    d.RegisterCommand("ToolViewStatus", [](CommandContext& c) { viewStatusLine(c.window, c.tool); });
    d.RegisterCommand("ToolShowCenter", [](CommandContext& c) {
        // The tool's state as read (1 or 0), not a -1/0 truth value.
        c.window.view().iShowCenter = c.tool.ToolState();
        c.window.GraphPaint();
    });
    d.RegisterCommand("ToolRuler", [](CommandContext&) {
        CurrentPrompt().message("This feature is not implemented");
    });
    d.RegisterCommand("ToolFabric", [](CommandContext&) { colorkey::ChangeFabricColor(); });
    d.RegisterCommand("ToolRedraw", [](CommandContext& c) { RepaintWithSilhouette(c.window); });
    for (const FamilyItem& item : kFamilyItems)
        d.RegisterCommand(item.id, [&item](CommandContext& c) { chooseFamilyItem(c.window, item); });
    for (size_t entry = 0; entry < kStatusTools.size(); ++entry)
        d.RegisterCommand(kStatusTools[entry],
                          [entry](CommandContext& c) { chooseStatusSegment(c.window, c.tool, entry); });
}

} // namespace gmh::frame
