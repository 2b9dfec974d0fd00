/*
 * Forwards editing callbacks to the active chart window or to the free functions of this
 * namespace. The callbacks that need a window look it up at each call and do nothing without one.
 */
#include "chartwindow/WindowEditingHooks.h"

#include "chartwindow/ChartWindow.h"
#include "chartwindow/RepaintChart.h"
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

// The namespace qualifier is needed: the bare name would find this member and call it endlessly.
// The same holds for the forwarders below.
void WindowEditingHooks::RepaintChart() { chartwindow::RepaintChart(); }

void WindowEditingHooks::DrawSilhouette()
{
    // Here the silhouette is drawn only while it is shown; DrawLineOnScreen decides by its mode
    // argument instead.
    if (iSilhouetteShown)
        chartwindow::DrawSilhouette();
}

void WindowEditingHooks::RecalcGraphSize() { chartwindow::RecalcGraphSize(); }
void WindowEditingHooks::ShowGraphSizeStatus() { chartwindow::ShowGraphSizeStatus(); }
void WindowEditingHooks::ShowColorStatus() { chartwindow::ShowColorStatus(); }
void WindowEditingHooks::UpdateToolStates() { chartwindow::UpdateToolStates(); }

void WindowEditingHooks::DrawLineOnScreen(const LineRecord& /*line*/, int32_t mode)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    // Painting the line's place in the fabric colour would wipe what lies under it.
    w->GraphPaint();
    // The silhouette follows the full repaint, which could otherwise cover it.
    if (mode != 0)
        chartwindow::DrawSilhouette();
}

void WindowEditingHooks::busy(bool on) { qt::ShowWaitCursor(on); }

} // namespace gmh::chartwindow
