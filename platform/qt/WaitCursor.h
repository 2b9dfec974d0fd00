#pragma once
// The hourglass pointer for as long as the object lives; the previous pointer comes back when
// it ends. Does nothing where no GUI application runs.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace gmh::qt {

class WaitCursor {
public:
    WaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

} // namespace gmh::qt
