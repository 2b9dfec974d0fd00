#pragma once
// Where dialogs and tool windows open: fully on the screen that holds the main frame, centred on
// the frame, or where the user last moved the same window during this run when that place still
// lies on a screen. Every dialog and tool window of the program is placed here.
//
// The place is taken when the window shows, since only then is its size final (a layout grows the
// window after its constructor ran); a window larger than the screen's free area shrinks to it.
// The window system's frame around the window is counted as the main frame's is.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

namespace gmh::qt {

// The window that dialogs centre on; the main frame installs itself (null: none). Without one, a
// window centres on its parent's window, else on the primary screen.
void SetPlacementFrame(QWidget* frame);

// Places `window` now and every time it shows.
void PlaceDialog(QWidget& window);

// The arithmetic: the rectangle a window of `size` (frame included) takes. At `remembered` (its
// top left) when that rectangle lies wholly on one of `screens`; otherwise centred on `frame`, then
// moved inside `available` (the free area of the frame's screen), shrunk to it when larger.
QRect PlacedRect(QSize size, const QRect& frame, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens);

// Forgets the places the user moved windows to (a test's fresh start).
void ForgetRememberedPlaces();

} // namespace gmh::qt
