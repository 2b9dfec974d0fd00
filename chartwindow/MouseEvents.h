#pragma once
// The one place where Qt's mouse and key events become the arguments of the chart surface's
// handlers: Button 1 left, 2 right, 4 middle (held buttons added up); Shift 1 Shift, 2 Ctrl,
// 4 Alt; KeyAscii the character a key types.
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>

namespace gmh::chartwindow {

class ChartWindow;

int16_t ButtonCode(Qt::MouseButtons buttons);
int16_t ShiftCode(Qt::KeyboardModifiers modifiers);
// The character a key types (27 for Esc), or 0 for a key that types none.
int16_t KeyAsciiOf(const QKeyEvent& event);

// The surface's press, move and release go to the window's handlers at (X + dx, Y + dy).
void MouseDownTo(ChartWindow& window, const QMouseEvent& event, float dx = 0, float dy = 0);
void MouseMoveTo(ChartWindow& window, const QMouseEvent& event, float dx = 0, float dy = 0);
void MouseUpTo(ChartWindow& window, const QMouseEvent& event);
void KeyPressTo(ChartWindow& window, const QKeyEvent& event);

} // namespace gmh::chartwindow
