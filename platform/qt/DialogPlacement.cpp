#include "platform/qt/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace gmh::qt {

void CentreOnScreen(QWidget& dialog)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.size());
    dialog.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height()) / 2));
}

} // namespace gmh::qt
