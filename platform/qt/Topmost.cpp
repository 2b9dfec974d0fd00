#include "platform/qt/Topmost.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace gmh::qt {

namespace {

// Qt tells a window when a modal window starts or stops blocking it. The program's boxes and
// dialogs are all application-modal (exec, setModal), and such a box blocks every other window of
// the program: the window on top hears of each box, and of the last one closing, however the
// boxes nest and whoever owns them. (A window-modal box would block only its owner's windows.)
class ModalStepDown : public QObject {
public:
    static constexpr const char* kName = "gmh-modal-step-down";

    explicit ModalStepDown(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }

    // Puts the window system's state where the widget's wish and the boxes up now put it.
    void follow()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle)
            return;
        const bool above = window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !blocked_;
        // Set on the native window only: a widget's flag change hides and shows the window again.
        if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != above)
            handle->setFlag(Qt::WindowStaysOnTopHint, above);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_
            && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
            blocked_ = event->type() == QEvent::WindowBlocked;
            follow();
        }
        return false;
    }

private:
    QWidget& window_;
    bool blocked_ = false;
};

ModalStepDown& stepDownOf(QWidget& window)
{
    auto* watcher = static_cast<ModalStepDown*>(
        window.findChild<QObject*>(QString::fromLatin1(ModalStepDown::kName), Qt::FindDirectChildrenOnly));
    return watcher ? *watcher : *new ModalStepDown(window);
}

} // namespace

void SetTopmost(QWidget* window, int32_t flag)
{
    if (!window)
        return;
    const bool onTop = flag != 0;
    if (WindowStacking* stacking = Installed<WindowStacking>::get()) {
        stacking->setTopmost(*window, onTop);
        return;
    }
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing a window flag hides a shown window; it comes back at the same place and size.
        const bool shown = window->isVisible();
        const QRect geometry = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown) {
            window->setGeometry(geometry);
            window->show();
        }
    }
    stepDownOf(*window).follow();
}

} // namespace gmh::qt
