#pragma once
// Where a selection (or any rectangle given by two corners in pixels of a chart window's view)
// lies on the chart: its cells and its pixel box in whole-chart pixels at the view's cell size.
//
// The corners lie on grid lines (the window snaps them), and a corner is taken to the nearest
// grid line, dividing rounding down, so that a corner left of or above the chart gives the
// right negative cell. Every block command reads its cells through here.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "document/ViewRecords.h"
#include "engine/ChartView.h"
#include "engine/Engine.h"

namespace gmh {

// Cells c0..c1 × r0..r1, inclusive; empty when c1 < c0 or r1 < r0.
struct CellBox {
    int32_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;

    bool empty() const { return c1 < c0 || r1 < r0; }
    int32_t columns() const { return c1 - c0 + 1; }
    int32_t rows() const { return r1 - r0 + 1; }
    bool contains(int32_t column, int32_t row) const { return column >= c0 && column <= c1 && row >= r0 && row <= r1; }
    friend bool operator==(const CellBox&, const CellBox&) = default;
};

// A box in whole-chart pixels, edges included in every test that uses it.
struct PixelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    PixelPoint topLeft() const { return {left, top}; }
    PixelPoint bottomRight() const { return {right, bottom}; }
};

// The chart column of the grid line nearest to x (pixels of the view), and the row of y.
int32_t GridColumnAt(const ChartView& view, int32_t x);
int32_t GridRowAt(const ChartView& view, int32_t y);

// The cells between two corners in view pixels (the second the grid point after the last cell).
CellBox CellsBetween(const ChartView& view, PixelPoint topLeft, PixelPoint bottomRight);
// The same corners in whole-chart pixels.
PixelBox PixelsBetween(const ChartView& view, PixelPoint topLeft, PixelPoint bottomRight);

// A dragged block: its cells and the offset in cells to where its top-left corner was dropped.
struct DroppedBlock {
    CellBox cells;
    int32_t dc = 0;
    int32_t dr = 0;
};
// Nothing for a block reaching past the blackboard's right or bottom edge, or for a drop on the
// block's own place: such a drag moves and copies nothing.
std::optional<DroppedBlock> BlockDrop(const ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
                                      PixelPoint newTopLeft);

// The selection of an edit state.
inline PixelPoint SelectionTopLeft(const EditState& edit) { return {edit.iSelX1, edit.iSelY1}; }
inline PixelPoint SelectionBottomRight(const EditState& edit) { return {edit.iSelX2, edit.iSelY2}; }
inline CellBox SelectedCells(const ChartView& view, const EditState& edit)
{
    return CellsBetween(view, SelectionTopLeft(edit), SelectionBottomRight(edit));
}
inline PixelBox SelectedPixels(const ChartView& view, const EditState& edit)
{
    return PixelsBetween(view, SelectionTopLeft(edit), SelectionBottomRight(edit));
}

// The whole blackboard, and a box cut down to it.
inline CellBox Blackboard(const ChartView& view) { return {0, 0, view.iBlackboardWidth - 1, view.iBlackboardHeight - 1}; }
inline CellBox ClipToBoard(const CellBox& box, const ChartView& view)
{
    return {std::max(box.c0, 0), std::max(box.r0, 0), std::min(box.c1, view.iBlackboardWidth - 1),
            std::min(box.r1, view.iBlackboardHeight - 1)};
}
inline bool OnBoard(const ChartView& view, int32_t column, int32_t row)
{
    return column >= 0 && row >= 0 && column < view.iBlackboardWidth && row < view.iBlackboardHeight;
}

} // namespace gmh
