#pragma once
// Placing the print dialogs' controls: each carries its name as its object name, so that tests
// and the layout find the same controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QString>

#include "document/ChartObject.h"

namespace gmh::printing {

template <class W>
W* Named(W* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QGroupBox* Frame(QWidget* parent, const char* caption, int x, int y, int w, int h)
{
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setGeometry(x, y, w, h);
    return frame;
}

inline QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int x, int y, int w = 180)
{
    return Named(new QCheckBox(QString::fromLatin1(caption), parent), name, x, y, w, 22);
}

// A button that Enter never presses by itself.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w = 90)
{
    auto* b = Named(new QPushButton(QString::fromLatin1(caption), parent), name, x, y, w, 26);
    b->setAutoDefault(false);
    return b;
}

// The slot of the active chart, which the print dialogs serve.
inline int32_t ActiveChartSlot()
{
    const int32_t slot = ActiveGraph ? ActiveGraph->GraphHandle() : 0;
    return slot >= 0 && slot < kSlotCount ? slot : 0;
}

} // namespace gmh::printing
