#include "controls/DropDownToolButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace gmh::controls {

DropDownToolButton::DropDownToolButton(QWidget* parent) : QToolButton(parent)
{
    // The style draws the arrow only for a button that has a menu; this one stays empty, since
    // the arrow reports a click instead of opening a menu of its own.
    setMenu(new QMenu(this));
    setPopupMode(QToolButton::MenuButtonPopup);
}

QRect DropDownToolButton::arrowRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
}

void DropDownToolButton::mousePressEvent(QMouseEvent* event)
{
    const QRect arrow = arrowRect();
    if (event->button() == Qt::LeftButton && arrow.contains(event->position().toPoint())) {
        event->accept();
        emit dropDownClicked(mapToGlobal(QPoint(arrow.left(), height())));
        return;
    }
    QToolButton::mousePressEvent(event);
}

} // namespace gmh::controls
