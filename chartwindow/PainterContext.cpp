#include "chartwindow/PainterContext.h"

namespace gmh::chartwindow {

namespace {

PainterContext* installed = nullptr;

} // namespace

PainterContext& ActivePainterContext()
{
    static PainterContext empty;
    return installed ? *installed : empty;
}

void InstallPainterContext(PainterContext* context) { installed = context; }

} // namespace gmh::chartwindow
