#pragma once
// The Window menu's arrangements of the chart windows inside the frame. Minimized windows stay
// minimized and take no place; a maximized one is restored first.
//   Cascade: the area's own cascade.
//   Tile Horizontal: full-width bands, one under the other, in the order the windows were made.
//   Tile Vertical: full-height bands, side by side, left to right in the same order.
class QMdiArea;

namespace gmh::frame {

enum class Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2 };

void ArrangeChartWindows(QMdiArea& area, Arrangement arrangement);

} // namespace gmh::frame
