/*
 * Repaints through the installed painter context; with none installed, nothing is drawn.
 */
#include "chartwindow/RepaintChart.h"

#include "chartwindow/PainterContext.h"

namespace gmh::chartwindow {

void RepaintChart()
{
    PainterContext& context = ActivePainterContext();
    context.graphPaint();
    context.colorBoxPaint();
}

} // namespace gmh::chartwindow
