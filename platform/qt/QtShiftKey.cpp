/*
 * Reads Shift directly, without waiting for Qt's pending events.
 */
#include "platform/qt/QtShiftKey.h"

#include <QGuiApplication>

namespace gmh::qt {

bool QtShiftKey::held()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace gmh::qt
