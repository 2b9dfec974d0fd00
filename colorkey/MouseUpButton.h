#pragma once
// A button that acts when any mouse button is released over it and never from the keyboard, as
// the key editor's Add, Delete, Change and Change Color buttons do.
#include <QMouseEvent>
#include <QPushButton>

namespace gmh::colorkey {

class MouseUpButton : public QPushButton {
    Q_OBJECT
public:
    explicit MouseUpButton(const QString& caption, QWidget* parent = nullptr) : QPushButton(caption, parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoDefault(false);
    }

signals:
    void mouseUp();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPushButton::mouseReleaseEvent(event);
        if (isEnabled() && rect().contains(event->position().toPoint()))
            emit mouseUp();
    }
};

} // namespace gmh::colorkey
