#pragma once
// Brings the frame's toolbar in line with a chart window's view: each function reads one field
// of the window's ChartView and presses the tool that stands for its value. Nothing else is
// written: other tools are not released (the tool's group does that) and the view is not
// changed. Pressing a tool that was up raises its click (see ToolBarControl); whether that
// reaches the dispatcher is the caller's business (the busy flag). A tool missing from the
// layout raises the control's error to the caller.
//
// These are the chart window's public methods; the chart window calls them with its toolbar
// and the ChartView of its own slot.
#include <array>

#include "controls/ToolBarControl.h"
#include "engine/ChartView.h"

namespace gmh::chartwindow {

// The toolbar's specials-view tools, in the order of the view's iSpecialView values 0 to 4.
inline constexpr std::array<const char*, 5> kSpecialViewTools{"ToolSpecialsWhite", "ToolSpecialsBlack",
                                                              "ToolSpecialsColor", "ToolSpecialsStitches",
                                                              "ToolSpecialsOff"};

// The Stitches menu's tools, in the order of the view's drawing tools iTool 0 to 7.
inline constexpr std::array<const char*, 8> kStitchTools{"ToolFull",  "ToolDiagHalf", "ToolVHHalf", "ToolDiagQtr",
                                                         "ToolVHQtr", "ToolSpecial",  "ToolLines",  "ToolSticky"};

void SetKeySort(controls::ToolBarControl& toolbar, const ChartView& view);
void SetViewGridType(controls::ToolBarControl& toolbar, const ChartView& view);
void SetViewLineType(controls::ToolBarControl& toolbar, const ChartView& view);
void SetViewLineWidth(controls::ToolBarControl& toolbar, const ChartView& view);
void SetViewSpecialType(controls::ToolBarControl& toolbar, const ChartView& view);
// Every value outside 0 to 3 (4 included) shows "ToolSymbolsOff".
void SetViewStitchType(controls::ToolBarControl& toolbar, const ChartView& view);
// Kept for the chart window's public interface; it has nothing to show.
void SetViewAnnotate();

} // namespace gmh::chartwindow
