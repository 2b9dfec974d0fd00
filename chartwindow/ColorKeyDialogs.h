#pragma once
// The dialogs of the color key that the chart window opens (the color strip's double click and
// its "..." button) and that the Key commands open, reached through this small interface
// because they live above the chart window. The color-key folder provides them and the frame
// installs that provider for its lifetime; with none installed (tests of a lone window) nothing
// opens.
#include <cstdint>

#include "platform/Installable.h"

namespace gmh::chartwindow {

class ColorKeyDialogs {
public:
    virtual ~ColorKeyDialogs() = default;

    // The color-key editor ("Change Color Key") on the active chart window's chart and the part
    // of its key the window draws with. `areaOnly`: changes apply inside the window's selection
    // rectangle only. `preselect`: the working entry selected before the dialog shows (entry
    // order, as the key holds it), -1 for none. True when the user closed it with OK. Taking
    // the undo snapshot before and repainting after are the caller's.
    virtual bool ChartMaintenance(bool areaOnly, int32_t preselect) = 0;

    // The drawing-color popup ("Select Drawing Color") over the active window's color strip.
    // Nothing happens until a provider offers the popup.
    virtual void SelectFromChart() {}
};

using ColorKeyDialogsScope = InstallScope<ColorKeyDialogs>;

// The installed dialogs, or null.
inline ColorKeyDialogs* InstalledColorKeyDialogs() { return Installed<ColorKeyDialogs>::get(); }

} // namespace gmh::chartwindow
