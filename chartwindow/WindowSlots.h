#pragma once
// Chart-window slots, captions and the Window menu. Up to ten chart windows are open at once,
// each in a numbered slot (0 to 9) that indexes its per-chart records and is the graph engine's
// handle of its chart. A window's caption is the slot plus 1, ":", the chart's folder and name;
// the Window menu holds one entry per window, a tool "window" + slot in the group "WindowList".
#include <array>
#include <cstdint>
#include <string>

#include "platform/Installable.h"

class QMdiArea;

namespace gmh::chartwindow {

class ChartWindow;

// The area that holds the chart windows: the main frame's, which the frame installs with a
// WindowAreaScope. With none installed no chart window can be made.
class WindowArea {
public:
    virtual ~WindowArea() = default;
    virtual QMdiArea* mdiArea() = 0;
};
using WindowAreaScope = InstallScope<WindowArea>;

// Slot flags, -1 taken, 0 free; only 0 to 9 are handed out.
extern std::array<int16_t, 12> iInstanceUsed;
// The chart window of each taken slot (owned by the window area).
extern std::array<ChartWindow*, 10> ChartWindows;
// The slot of the window being created; -1 when none.
extern int32_t iNewInstance;

// Takes the lowest free slot, creates its chart window and shows it, so that it becomes the
// active window. result 0 when a window was made, -1 when not (with the message why).
void NewChartWindow(int32_t& result);

// The Window-menu entry of the active chart window: added by its load, recaptioned, removed by
// its unload.
void AddWindowMenuEntry(const std::string& text);
void UpdateWindowMenuEntry(const std::string& text);
void RemoveWindowMenuEntry();
// The active window's caption and menu entry from its chart's folder and name.
void SetChartCaption();

// "3:" + folder + name, as captions show a slot's chart; the menu entry puts "&" in front.
std::string SlotCaption(int32_t slot, const std::string& text);

} // namespace gmh::chartwindow
