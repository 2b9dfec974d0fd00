#pragma once
// Keeping a window above all others (the silhouette window while it is shown), or putting it
// back among the ordinary windows, without moving or sizing it.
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

// flag 0: an ordinary window; any other value: on top of all others. A shown window stays shown
// where it was and as large as it was; nothing happens without a window.
void SetTopmost(QWidget* window, int32_t flag);

} // namespace gmh::qt
