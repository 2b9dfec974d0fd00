#include "chartwindow/WindowEditingHooks.h"

#include "chartwindow/CellDrawing.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::chartwindow {

void WindowEditingHooks::GraphPaint()
{
    if (ChartWindow* w = ActiveChartWindow())
        w->GraphPaint();
}

void WindowEditingHooks::ColorBoxPaint()
{
    if (ChartWindow* w = ActiveChartWindow())
        w->ColorBoxPaint();
}

void WindowEditingHooks::RepaintChart() { chartwindow::RepaintChart(); }

void WindowEditingHooks::DrawSilhouette()
{
    if (iSilhouetteShown)
        chartwindow::DrawSilhouette();
}

void WindowEditingHooks::RecalcGraphSize() { chartwindow::RecalcGraphSize(); }
void WindowEditingHooks::ShowGraphSizeStatus() { chartwindow::ShowGraphSizeStatus(); }
void WindowEditingHooks::ShowColorStatus() { chartwindow::ShowColorStatus(); }
void WindowEditingHooks::UpdateToolStates() { chartwindow::UpdateToolStates(); }

void WindowEditingHooks::DrawLineOnScreen(const LineRecord& line, int32_t mode)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    Canvas& dc = w->Graph().visible();
    const ChartView& view = w->view();
    if (mode == 0 || view.iLineView == 0) {
        chartwindow::DrawLineOnScreen(line, dc, static_cast<int16_t>(mode));
    } else {
        const Rgb fabric = view.lFabricColor < 0 ? kWhite : (view.lFabricColor & 0xFFFFFF);
        DrawLineBetweenCells(line, fabric, dc, view);
    }
    w->Graph().update();
}

void WindowEditingHooks::busy(bool on) { qt::ShowWaitCursor(on); }

} // namespace gmh::chartwindow
