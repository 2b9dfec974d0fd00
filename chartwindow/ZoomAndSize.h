#pragma once
// Zoom and used size of the active chart window: the arithmetic is the document's; the window
// keeps its zoom tools, status segments, scroll bars and surface font in step with it.
#include "engine/ChartView.h"

namespace gmh::chartwindow {

// Applies the view's zoom level (the cell geometry, document/ZoomGeometry.h) and shows it.
void SetZoom(ChartView& view);
// Shows a zoom whose cell geometry is set: presses the level's zoom tool, writes status
// segment 4, counts the visible cells of the surface and sets the scroll bars and surface font.
void ShowZoom(ChartView& view);
// The used size of the active chart (document/UsedSize.h), shown in status segment 1.
void RecalcGraphSize();

} // namespace gmh::chartwindow
