#pragma once
// The used size of a chart: the box of cells its symbols, lines and knots take (found by the
// graph engine), widened by the color-key picture when the header lays that on the chart. The
// box goes into the view record (iUsedLeft to iUsedBottom, left -1 = nothing used) and its
// width and height into the header, where a save takes the saved area from. The chart window
// shows the result in its status line; a chart without a window gets the same box.
#include <cstdint>

#include "document/ChartHeader.h"
#include "engine/ChartView.h"

namespace gmh {

class CGMGraph;

struct UsedBox {
    int32_t left = -1, top = -1, right = -1, bottom = -1;
};

// The used box widened by the part on a board of `boardWidth` x `boardHeight` cells of a key
// picture at (left, top) of (width, height), all in hundredths of a cell: left and top to the
// cell that part starts in, right and bottom to the last cell its far edge reaches into. A part
// off the board would make a saved area that starts before the board or is larger than any
// board, which a read moves or refuses.
UsedBox WidenByKeyPicture(UsedBox box, int32_t left, int32_t top, int32_t width, int32_t height, int32_t boardWidth,
                          int32_t boardHeight);

// Holds a shown key picture on a board of `boardWidth` x `boardHeight` cells: its size at most
// the board's, its place where all of it lies on the board. A drag and a read both end here,
// so that a save and a read give the chart back as it was.
void HoldKeyPictureOnBoard(ChartHeader& header, int32_t boardWidth, int32_t boardHeight);

// Finds the used box of `graph`'s chart into `view` and its width and height into `header`
// (0 and 0 for a chart with nothing used and no lines).
void RecalcUsedSize(const CGMGraph& graph, ChartView& view, ChartHeader& header);

} // namespace gmh
