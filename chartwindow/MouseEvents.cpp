/*
 * Stateless adapters that reduce each Qt event to bit codes and float coordinates, then call the
 * matching handler of the window passed in.
 */
#include "chartwindow/MouseEvents.h"

#include "chartwindow/ChartWindow.h"

namespace gmh::chartwindow {

int16_t ButtonCode(Qt::MouseButtons buttons)
{
    // Bits add up, so left and right held together give 3; other buttons leave the code unchanged.
    int16_t code = 0;
    if (buttons.testFlag(Qt::LeftButton))
        code |= 1;
    if (buttons.testFlag(Qt::RightButton))
        code |= 2;
    if (buttons.testFlag(Qt::MiddleButton))
        code |= 4;
    return code;
}

int16_t ShiftCode(Qt::KeyboardModifiers modifiers)
{
    int16_t code = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        code |= 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        code |= 2;
    if (modifiers.testFlag(Qt::AltModifier))
        code |= 4;
    return code;
}

int16_t KeyAsciiOf(const QKeyEvent& event)
{
    // Tested by key code first, so the result does not depend on the text Qt delivers for Esc.
    if (event.key() == Qt::Key_Escape)
        return 27;
    const QString text = event.text();
    // Only one UTF-16 unit up to 255 passes: é gives 233, while € (8364) gives 0.
    if (text.size() != 1 || text.at(0).unicode() > 255)
        return 0;
    return static_cast<int16_t>(text.at(0).unicode());
}

namespace {
float X(const QMouseEvent& event) { return static_cast<float>(event.position().x()); }
float Y(const QMouseEvent& event) { return static_cast<float>(event.position().y()); }
} // namespace

void MouseDownTo(ChartWindow& window, const QMouseEvent& event, float dx, float dy)
{
    window.Graph_MouseDown(ButtonCode(event.button()), ShiftCode(event.modifiers()), X(event) + dx, Y(event) + dy);
}

void MouseMoveTo(ChartWindow& window, const QMouseEvent& event, float dx, float dy)
{
    // A move has no button of its own, so the held set is sent, 0 when none is down.
    window.Graph_MouseMove(ButtonCode(event.buttons()), ShiftCode(event.modifiers()), X(event) + dx, Y(event) + dy);
}

void MouseUpTo(ChartWindow& window, const QMouseEvent& event)
{
    // Qt's held set no longer contains the released button, hence `button()`.
    window.Graph_MouseUp(ButtonCode(event.button()), ShiftCode(event.modifiers()), X(event), Y(event));
}

void KeyPressTo(ChartWindow& window, const QKeyEvent& event)
{
    if (const int16_t key = KeyAsciiOf(event); key != 0)
        window.Graph_KeyPress(key);
}

} // namespace gmh::chartwindow
