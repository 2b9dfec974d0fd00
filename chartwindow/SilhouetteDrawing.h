#pragma once
// Drawing the whole active chart into the silhouette window: `SilhouetteView` is the active
// window's view record at one pixel a cell from the chart's corner (origin 0, 0, the whole
// blackboard visible, cell sizes and line width 1); `DrawSilhouette` paints the cells as colour
// blocks, the lines in the line view the record took from the window (in the Styles view black
// and plain, one pixel a cell) and the special stitches with it, then frames the chart window's
// visible part. Also two small services: locking a window's repainting, and
// storing one symbol cell of the active chart in the engine.
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

class QWidget;

namespace gmh::chartwindow {

// The view record the silhouette is drawn with.
extern ChartView SilhouetteView;

// Fills SilhouetteView from the active chart window.
void PrepareSilhouetteView();
// Draws the active chart into the silhouette window; nothing while it is not shown. Without an
// active chart window (the last one has closed) it shows no chart: a blank picture of the size it
// had, so that the stitches of a closed chart never stay on it. A failure is reported under
// "Draw Silhouette" and ends the drawing.
void DrawSilhouette();
// Both of the above, for a chart that was replaced or whose board changed size: the view takes
// the board as it is now, and a shown silhouette is drawn afresh at that size.
void RefreshSilhouette();
// The chart's lines onto the shown silhouette, as DrawSilhouette draws them (the whole paint of
// the chart window adds them); nothing while it is not shown.
void DrawSilhouetteLines();
// One cell of the active chart on the shown silhouette, as DrawSilhouette leaves it: its pixel
// from the chart, the lines over it and the frame kept whole; nothing while it is not shown.
// The cells of a stroke show through it.
void DrawSilhouetteCell(int32_t column, int32_t row);
// Turns the repainting of the window off; null turns the window locked last back on.
void LockUpdates(QWidget* window);
// One symbol cell of the active chart.
void StoreSymbolCell(int32_t column, int32_t row, const SymbolCell& cell);

} // namespace gmh::chartwindow
