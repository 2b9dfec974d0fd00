/*
 * Opens the chart maintenance and select-from-chart dialogs for the active chart window, each as a
 * local object that lives until its exec call returns; without an active window nothing is opened.
 */
#include "colorkey/KeyDialogs.h"

#include <QDialog>

#include "chartwindow/ChartWindow.h"
#include "colorkey/ChartMaintenance.h"
#include "colorkey/DrawingColorPopup.h"
#include "document/ChartObject.h"

namespace gmh::colorkey {

bool KeyDialogs::ChartMaintenance(bool areaOnly, int32_t preselect)
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window || !ActiveGraph)
        return false;
    colorkey::ChartMaintenance dialog(*ActiveGraph, window->iInstance, window);
    dialog.AreaOnly = areaOnly;
    // A negative preselect means no line is chosen beforehand. The choice is made before exec,
    // because exec does not return until the dialog closes.
    if (preselect >= 0)
        dialog.SymbolLineSelected(preselect);
    return dialog.exec() == QDialog::Accepted;
}

void KeyDialogs::SelectFromChart()
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window)
        return;
    colorkey::SelectFromChart popup(*window);
    popup.exec();
}

} // namespace gmh::colorkey
