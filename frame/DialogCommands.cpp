// The commands that open the preferences, chart-properties and calculator dialogs: each shows
// its dialog modal and unloads it once it has closed.
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ZoomAndSize.h"
#include "frame/CalculatorDialog.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/MainFrame.h"
#include "frame/PreferencesDialog.h"
#include "frame/PropertiesDialog.h"

namespace gmh::frame {

void WireDialogCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolPreferences", [](CommandContext& c) { RunPreferencesDialog(&c.frame); });
    d.RegisterCommand("ToolProperties", [](CommandContext& c) {
        RunPropertiesDialog(c.iInstance, &c.frame);
        c.window.GraphPaint();
    });
    d.RegisterCommand("ToolCalculator", [](CommandContext& c) {
        // The calculator starts from the chart's used size as it is now, also for an empty chart.
        chartwindow::RecalcGraphSize();
        RunCalcDialog(c.iInstance, &c.frame);
    });
}

} // namespace gmh::frame
