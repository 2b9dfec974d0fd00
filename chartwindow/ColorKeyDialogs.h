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
    // rectangle only. `preselect`: the entry selected before the dialog shows, -1 for none; it is
    // the key entry's index in both drawing modes (never a sort position, which would pick
    // another entry under a sort), so the color strip passes iActiveEntry. True when the user
    // closed it with OK. Taking the undo snapshot before and repainting after are the caller's;
    // the strip's double click takes the same snapshot as the Change Color Key command, since
    // the editor changes the chart.
    virtual bool ChartMaintenance(bool areaOnly, int32_t preselect) = 0;

    // The drawing-color popup ("Select Drawing Color") over the active window's color strip.
    // Nothing happens until a provider offers the popup.
    virtual void SelectFromChart() {}
};

using ColorKeyDialogsScope = InstallScope<ColorKeyDialogs>;

// The installed dialogs, or null.
inline ColorKeyDialogs* InstalledColorKeyDialogs() { return Installed<ColorKeyDialogs>::get(); }

} // namespace gmh::chartwindow
