/*
 * Applies a zoom level or a recalculated chart size and brings the window's controls into line.
 * SetZoom has the cell geometry computed and then calls ShowZoom, which relies on that geometry
 * being ready. The active window supplies the surface size and receives the results.
 */
#include "chartwindow/ZoomAndSize.h"

#include <QScrollBar>
#include <algorithm>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowGlobals.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::chartwindow {

void SetZoom(ChartView& view)
{
    SetZoomGeometry(view);
    ShowZoom(view);
}

void ShowZoom(ChartView& view)
{
    {
        // Lasts for the toolbar changes only; the block ends before the window itself is updated.
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolSelect", 0);
        controls::RefreshFrameToolBars();
        // Levels count from 0 but tool names from 1, so iZoom 4 presses ToolZoom5.
        controls::SetFrameToolState(QStringLiteral("ToolZoom%1").arg(view.iZoom + 1), 1);
    }
    // Without an active window the toolbar still shows the new level, and the rest is left out.
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    const double innerW = w->Graph().scaleWidth();
    const double innerH = w->Graph().scaleHeight();
    VisibleCellCount(view, innerW, innerH);
    const ZoomSteps steps = ZoomStepsFor(view, innerW, innerH);
    // Selects the segment that the caption call after it writes to.
    w->StatusLine().setSegment(4);
    w->StatusLine().setSegCaption(QString::number(view.iZoom + 1));
    w->VScroll1().setPageStep(steps.largeChangeV);
    w->HScroll1().setPageStep(steps.largeChangeH);
    // A chart that fits the surface can give a negative range, which is held at 0.
    w->VScroll1().setMaximum(std::max(0, steps.maxV));
    w->HScroll1().setMaximum(std::max(0, steps.maxH));
    if (steps.fontSize > 0)
        w->Graph().backPicture().fontSize = steps.fontSize;
    if (iSilhouetteShown != 0)
        if (SilhouetteWindow* silhouette = Silhouette())
            silhouette->SetRectangle();
}

void RecalcGraphSize()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph || w->iInstance < 0)
        return;
    qt::WaitCursor wait;
    const auto slot = static_cast<size_t>(w->iInstance);
    RecalcUsedSize(*ActiveGraph, ChartViews[slot], ChartHeaders[slot]);
    ShowGraphSizeStatus();
}

} // namespace gmh::chartwindow
