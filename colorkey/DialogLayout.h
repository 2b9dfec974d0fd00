#pragma once
// Placing the controls of the color-key dialogs, which keep the fixed pixel layouts they were
// drawn with: every control carries its name as its object name, so that tests and the layout
// find the same controls.
#include <QString>
#include <QWidget>

namespace gmh::colorkey {

template <class W>
W* Named(W* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace gmh::colorkey
