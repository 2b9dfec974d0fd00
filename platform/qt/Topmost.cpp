#include "platform/qt/Topmost.h"

#include <QWidget>

namespace gmh::qt {

void SetTopmost(QWidget* window, int32_t flag)
{
    if (!window)
        return;
    const bool onTop = flag != 0;
    if (WindowStacking* stacking = Installed<WindowStacking>::get()) {
        stacking->setTopmost(*window, onTop);
        return;
    }
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing a window flag hides a shown window; it comes back at the same place and size.
    const bool shown = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        window->setGeometry(geometry);
        window->show();
    }
}

} // namespace gmh::qt
