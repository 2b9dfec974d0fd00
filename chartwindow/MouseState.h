#pragma once
// The mouse and scroll state that the chart surface's mouse handlers, the rubber band, the scroll
// bars and the tool switch-offs share. One set for the program: only one mouse button is held
// and only one chart window scrolls at a time. Flags are Longs, true = -1.
#include <cstdint>

#include "engine/ElementRecords.h"

namespace gmh::chartwindow {

// A mouse button that went down on the chart surface is held; the tracking draws only then.
extern int32_t iMouseDown;
// A straight line is being dragged.
extern int32_t iLineStarted;
// A sticky line waits for its next end point, its rubber band on the surface.
extern int32_t iStickyChain;
// One-shot: the next scroll change updates the view record only and paints nothing. Set it
// only just before a value that differs from the bar's own, or it swallows an unrelated scroll.
extern int32_t iScrollNoPaint;

// The line in progress: start point the fixed end, end point the moving end. While its rubber
// band is shown, the column and row of each point hold pixels of the chart surface.
extern LineRecord PendingLine;
// The point a sticky chain continues from, kept while the last segment is committed.
extern LineRecord StickyLine;

// The last view cell (or cell point for knots) that tracking handled in this stroke, so that a
// cell is painted once until the mouse reaches another one. A column of -1: nothing yet.
struct TrackedCellPoint {
    int32_t column = -1;
    int32_t row = 0;
    uint8_t anchor = 0;
    int32_t part = 0;
};
extern TrackedCellPoint LastCellPoint;

// The mouse position (whole pixels) of the last step of a block move.
extern int32_t lLastMouseX;
extern int32_t lLastMouseY;

// Set by a press that did its work at once (identify, flood fill, auto backstitch, paste
// placing): the drag that continues it paints nothing.
extern int32_t iPressActed;
// "No drawing color is selected" was shown during this press: it is shown once a press.
extern int32_t iNoColorShown;

} // namespace gmh::chartwindow
