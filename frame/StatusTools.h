#pragma once
// The seven status tools of the View menu's "Status Line Segments": tool k shows or hides
// status-line segment k for the whole program (settings::iStatusShown). Their pressed states
// are matched to the segments the options reading left shown, so that the menu tells the truth
// from the first start on; the drawing color's segment is always shown and its tool pressed.
#include <array>

namespace gmh::controls {
class ToolBarControl;
}

namespace gmh::frame {

inline constexpr std::array<const char*, 7> kStatusTools = {
    "ToolStatusDrawingColor", "ToolStatusGraphSize",          "ToolStatusCursorLocation", "ToolStatusFabricColor",
    "ToolStatusZoomLevel",    "ToolStatusBlackboardLocation", "ToolStatusIdentifyColor",
};

// Presses the status tools whose segments are shown and releases the others. Called before the
// dispatcher is installed, so no command runs; a layout without a tool simply skips it.
void MatchStatusTools(controls::ToolBarControl& bars);

} // namespace gmh::frame
