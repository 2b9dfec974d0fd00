#pragma once
// Keeping a window above all others (the silhouette window while it is shown), or putting it
// back among the ordinary windows, without moving or sizing it.
//
// A window kept on top never covers a box of the program's own: while a modal message box,
// question or dialog is up (whichever window owns it, wherever it opens), the window steps down
// among the ordinary windows, where the box opens above it, and it goes back on top when the last
// such box closes. Otherwise a box opened under it would leave the program waiting, unseen, for
// an answer. Only the window system's state follows the box: the widget keeps the wanted state
// (its Qt::WindowStaysOnTopHint), and the window is neither hidden nor moved.
#include <cstdint>

#include "platform/Installable.h"

class QWidget;

namespace gmh::qt {

// Who raises a window above the others: the desktop unless another is installed (tests install
// one that fails, to reach the callers' failure reports). A failure throws RuntimeError.
class WindowStacking {
public:
    virtual ~WindowStacking() = default;
    virtual void setTopmost(QWidget& window, bool onTop) = 0;
};
using WindowStackingScope = InstallScope<WindowStacking>;

// flag 0: an ordinary window; any other value: on top of all others but the program's modal
// boxes. A shown window stays shown where it was and as large as it was; nothing happens without
// a window.
void SetTopmost(QWidget* window, int32_t flag);

} // namespace gmh::qt
