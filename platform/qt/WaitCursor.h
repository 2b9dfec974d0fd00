#pragma once
// The hourglass pointer over the whole application for as long as the object lives, as the
// outermost of the nested busy-pointer scopes (platform/BusyPointer.h). Does nothing where no
// GUI application runs.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include "platform/BusyPointer.h"

namespace gmh::qt {

// Shows (true) or takes away (false) the application's hourglass pointer.
inline void ShowWaitCursor(bool on)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

class WaitCursor : public BusyPointerScope {
public:
    WaitCursor() : BusyPointerScope([](const bool& on) { ShowWaitCursor(on); }) {}
};

} // namespace gmh::qt
