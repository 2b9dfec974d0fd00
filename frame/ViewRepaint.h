#pragma once
// The repaint of the commands that change what a whole chart shows: the chart window, then the
// silhouette window while it is shown (it mirrors the same chart).
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/WindowGlobals.h"

namespace gmh::frame {

inline void RepaintWithSilhouette(chartwindow::ChartWindow& window)
{
    window.GraphPaint();
    if (chartwindow::iSilhouetteShown)
        chartwindow::DrawSilhouette();
}

} // namespace gmh::frame
