#pragma once
// Where dialogs and tool windows open: fully on the screen that holds the main frame, centred on
// the frame, or where the user last moved the same window during this run when that place still
// lies on a screen. Every dialog and tool window of the program is placed here.
//
// A window that stays open above the others while the user works (the silhouette) cannot open
// where the dialogs come, or it covers each dialog opened after it: it opens at the top right
// corner of the frame's client area (below the menu bar and tool bars, over the chart windows'
// area) instead. Top right rather than bottom right, since the bottom of the frame holds the
// chart windows' status lines, read while drawing, and the desktop's panel is often there. A
// larger window keeps the corner by growing leftward and downward, and a resize keeps it at the
// corner, so a chart that shrinks does not leave the window floating towards the middle.
// Once the user moved it, a resize keeps its top left while the window stays wholly on a screen.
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

// Places `window` now, every time it shows and after every resize, at the frame's corner.
void PlaceAtFrameCorner(QWidget& window);

// The arithmetic: the rectangle a window of `size` (frame included) takes. At `remembered` (its
// top left) when that rectangle lies wholly on one of `screens`; otherwise centred on `frame`, then
// moved inside `available` (the free area of the frame's screen), shrunk to it when larger.
QRect PlacedRect(QSize size, const QRect& frame, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens);

// The arithmetic for a window at the frame's corner: at `remembered` as PlacedRect; otherwise its
// top right on the top right of `client` (the frame's client area, its window-system frame left
// out), then moved inside `available`, shrunk to it when larger.
QRect CornerRect(QSize size, const QRect& client, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens);

// Forgets the places the user moved windows to (a test's fresh start).
void ForgetRememberedPlaces();

} // namespace gmh::qt
