#pragma once
// Rotation and flips of a rectangle of a chart: the cells move and each stitch turns with them
// (the three cell transforms), and the lines and special stitches lying in the rectangle move
// too. Points are moved in twentieths of a cell, so that the result does not depend on the zoom.
//
// Nothing off the blackboard is read or written: the rotation refuses a box that leaves it, and
// a flip box that reaches past it is first cut down to the board (mirroring about a box partly
// off the board would push cells off it and lose them).
//
// The commands paint nothing; the caller recomputes the used area and repaints.
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/Selection.h"

namespace gmh {

// A quarter turn clockwise, a mirror left to right, a mirror top to bottom, of one cell.
void RotateCell(SymbolCell& cell);
void FlipCellHorizontal(SymbolCell& cell);
void FlipCellVertical(SymbolCell& cell);

// Turns the selected square a quarter turn clockwise, titled "Rotate". Refuses, with a message
// and no change, when nothing is selected, the box is not square or it leaves the blackboard.
void RotateSelection(CGMGraph& graph, ChartView& view, const EditState& edit);

// Mirror the selection (or, with none, the whole blackboard for the horizontal flip and the used
// area for the vertical one) in place. With `snapshot` an undo snapshot comes first.
void FlipHorizontal(CGMGraph& graph, ChartView& view, const EditState& edit, bool snapshot);
void FlipVertical(CGMGraph& graph, ChartView& view, const EditState& edit, bool snapshot);

// Points in twentieths of a cell from the chart's top-left corner.
struct Point20 {
    int32_t x = 0;
    int32_t y = 0;
};
// The unit box of a cell box: its edges in twentieths.
struct UnitBox {
    int32_t L = 0, T = 0, R = 0, B = 0;
    static UnitBox of(const CellBox& box) { return {20 * box.c0, 20 * box.r0, 20 * (box.c1 + 1), 20 * (box.r1 + 1)}; }
    bool contains(Point20 p) const { return p.x >= L && p.x <= R && p.y >= T && p.y <= B; }
};
Point20 ToUnits(const CellPoint& point);
// Back to a cell point: a line end keeps its kind of anchor (`hint`, its old anchor).
CellPoint LineEndFromUnits(Point20 p, uint8_t hint);
// Back to a cell point for a special stitch: the nearest corner, edge middle or centre, never on
// the chart's left or top border.
CellPoint SpecialFromUnits(Point20 p);

} // namespace gmh
