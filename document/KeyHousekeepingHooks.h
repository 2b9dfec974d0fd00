#pragma once
// What the color-key housekeeping asks of the chart window it works for. The document library
// has no user interface: where housekeeping makes an entry the drawing symbol, shows the drawing
// color, brings the color strip in line after a re-sort or shows the hourglass, it calls this
// interface, which the user interface installs for its lifetime (tests install a recording one).
// Every operation does nothing by default, so housekeeping without a window only changes data.
#include <cstdint>

#include "platform/Installable.h"

namespace gmh {

class KeyHousekeepingHooks {
public:
    virtual ~KeyHousekeepingHooks() = default;

    // Makes the symbol entry the active chart window's drawing symbol, shown in its color strip
    // and status line.
    virtual void SetActiveSymbol(int32_t /*entry*/) {}
    // Shows the active window's drawing color in the status line.
    virtual void ShowColorStatus() {}
    // The key was re-sorted: the active window's strip starts at the first position again and
    // its drawing color becomes the entry now sorted first.
    virtual void ResetAfterKeySort() {}
    // The hourglass pointer from busy(true) to the matching busy(false).
    virtual void busy(bool /*on*/) {}
};

// The hooks in force: the innermost scope's, or ones that do nothing.
KeyHousekeepingHooks& CurrentKeyHousekeepingHooks();

using KeyHousekeepingHooksScope = InstallScope<KeyHousekeepingHooks>;

} // namespace gmh
