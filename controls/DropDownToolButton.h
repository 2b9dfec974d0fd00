#pragma once
// A toolbar button with a drop-down arrow. A click on the button runs its action; a click on
// the arrow raises dropDownClicked with the screen position of the arrow's lower left corner,
// so that whoever handles it decides what to pop up there.
#include <QToolButton>

class QMenu;

namespace gmh::controls {

class DropDownToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownToolButton(QWidget* parent = nullptr);

    // The arrow's area in the button's own coordinates.
    QRect arrowRect() const;

signals:
    void dropDownClicked(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace gmh::controls
