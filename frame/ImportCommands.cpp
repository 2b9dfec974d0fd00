// The picture import command: their bodies go into the dispatcher's cases here.
#include "chartwindow/RepaintChart.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartObject.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "import/ImportWindow.h"

namespace gmh::frame {

void WireImportCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolImport", [](CommandContext&) {
        imports::Import2& window = imports::ShowImportWindow();
        // The conversion replaces the chart outright; there is nothing to undo back to.
        if (ActiveGraph)
            ActiveGraph->ResetUndo();
        chartwindow::RecalcGraphSize();
        chartwindow::UpdateToolStates();
        chartwindow::RepaintChart();
        window.activateWindow();
        window.setFocus();
    });
}

} // namespace gmh::frame
