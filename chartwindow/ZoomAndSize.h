#pragma once
// Zoom and used size of the active chart window: SetZoom applies a zoom level to a view record
// and keeps the window's zoom tools, status segment 4, scroll bars and surface font in step;
// RecalcGraphSize has the engine find the box of used cells of the active chart, widens it by
// the color-key picture when that lies on the chart, and stores it in the view record and the
// header (used width and height), shown in status segment 1.
#include "engine/ChartView.h"

namespace gmh::chartwindow {

void SetZoom(ChartView& view);
void RecalcGraphSize();

struct UsedBox {
    int32_t left = -1, top = -1, right = -1, bottom = -1;
};
// The used box widened by a key picture at (left, top) of (width, height), all in hundredths of
// a cell.
UsedBox WidenByKeyPicture(UsedBox box, int32_t left, int32_t top, int32_t width, int32_t height);

} // namespace gmh::chartwindow
