#include "chartwindow/ZoomAndSize.h"

#include <QScrollBar>
#include <cmath>
#include <vector>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomGeometry.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::chartwindow {

void SetZoom(ChartView& view)
{
    view.iZoom = std::clamp(view.iZoom, 0, 8);
    {
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolSelect", 0);
        controls::RefreshFrameToolBars();
        controls::SetFrameToolState(QStringLiteral("ToolZoom%1").arg(view.iZoom + 1), 1);
    }
    ChartWindow* w = ActiveChartWindow();
    const double innerW = w ? w->Graph().scaleWidth() : 0;
    const double innerH = w ? w->Graph().scaleHeight() : 0;
    const ZoomSteps steps = ApplyZoom(view, innerW, innerH);
    if (!w)
        return;
    w->StatusLine().setSegment(4);
    w->StatusLine().setSegCaption(QString::number(view.iZoom + 1));
    w->VScroll1().setPageStep(steps.largeChangeV);
    w->HScroll1().setPageStep(steps.largeChangeH);
    w->VScroll1().setMaximum(std::max(0, steps.maxV));
    w->HScroll1().setMaximum(std::max(0, steps.maxH));
    if (steps.fontSize > 0)
        w->Graph().backPicture().fontSize = steps.fontSize;
    if (iSilhouetteShown != 0)
        if (SilhouetteWindow* silhouette = Silhouette())
            silhouette->SetRectangle();
}

UsedBox WidenByKeyPicture(UsedBox box, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const auto cells = [](double hundredths) { return static_cast<int32_t>(std::trunc(hundredths)); };
    const int32_t l = cells(left / 100.0);
    const int32_t t = cells(top / 100.0);
    const int32_t r = cells((left + static_cast<double>(width)) / 100.0 + 0.99) - 1;
    const int32_t b = cells((top + static_cast<double>(height)) / 100.0 + 0.99) - 1;
    // The comparisons stay as they stand: an empty chart's -1 cannot be lowered by a picture at
    // column 0 or beyond, while right and bottom may still grow.
    if (l < box.left)
        box.left = l;
    if (t < box.top)
        box.top = t;
    if (r > box.right)
        box.right = r;
    if (b > box.bottom)
        box.bottom = b;
    return box;
}

void RecalcGraphSize()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph || w->iInstance < 0)
        return;
    qt::WaitCursor wait;
    const auto slot = static_cast<size_t>(w->iInstance);
    CGMGraph& g = *ActiveGraph;
    const int32_t n = g.iCountSpecials();
    std::vector<SpecialRecord> staging(static_cast<size_t>(std::max(n, 0) + 1));
    for (int32_t i = 0; i <= n; ++i)
        staging[static_cast<size_t>(i)] = g.GetSpecial(i);
    ChartView& view = ChartViews[slot];
    pbCalcGraphSize(g.GraphHandle(), view, staging, g.ColorKey().NoOfSymbols(), g.iCountLines(), n);

    ChartHeader& header = ChartHeaders[slot];
    UsedBox box{view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom};
    if (header.iKeyPictureShown != 0)
        box = WidenByKeyPicture(box, header.KeyPicturePos.x, header.KeyPicturePos.y, header.KeyPictureSize.width,
                                header.KeyPictureSize.height);
    if (g.iCountLines() < 0 && box.left == -1) {
        header.iSavedWidth = 0;
        header.iSavedHeight = 0;
    } else {
        header.iSavedWidth = box.right - box.left + 1;
        header.iSavedHeight = box.bottom - box.top + 1;
    }
    view.iUsedLeft = box.left;
    view.iUsedTop = box.top;
    view.iUsedRight = box.right;
    view.iUsedBottom = box.bottom;
    ShowGraphSizeStatus();
}

} // namespace gmh::chartwindow
