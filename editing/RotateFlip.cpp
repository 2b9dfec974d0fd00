/*
 * Turns or mirrors a box of cells together with the lines and special stitches in it. After the
 * undo snapshot a command rewrites the cells by rows, then passes the same box, in twentieths, to
 * movePoints with a formula for the new position. The cell step changes both where a cell lies and
 * how its parts are arranged, and both must follow the same direction as the point formula, or
 * lines and stitches would no longer fit the cells.
 */
#include "editing/RotateFlip.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/Geometry.h"
#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "engine/Engine.h"
#include "platform/Prompt.h"

namespace gmh {

// A half turn must exchange the two parts of a halved cell, so just one of each pair of shape
// changes swaps them: the left part becomes the top one without a swap, but the top part becomes
// the right one, which is stored second. For square quarters, part 2 goes to place 0, 0 to 1, 1 to
// 3 and 3 to 2, so four turns restore the cell. Shapes without a case keep their parts as they
// are.
void RotateCell(SymbolCell& cell)
{
    auto& p = cell.part;
    switch (cell.shape) {
    case kShapeDiagHalvesTLBR: cell.shape = kShapeDiagHalvesBLTR; break;
    case kShapeDiagHalvesBLTR:
        cell.shape = kShapeDiagHalvesTLBR;
        std::swap(p[0], p[1]);
        break;
    case kShapeDiagQuarters: p = {p[1], p[3], p[0], p[2]}; break;
    case kShapeLeftRight: cell.shape = kShapeTopBottom; break;
    case kShapeTopBottom:
        cell.shape = kShapeLeftRight;
        std::swap(p[0], p[1]);
        break;
    case kShapeSquareQuarters: p = {p[2], p[0], p[3], p[1]}; break;
    default: break;
    }
}

void FlipCellHorizontal(SymbolCell& cell) { cell = cell.mirroredLeftRight(); }
void FlipCellVertical(SymbolCell& cell) { cell = cell.mirroredTopBottom(); }

Point20 ToUnits(const CellPoint& point)
{
    Point20 p;
    CellPointToPixel20(point, p.x, p.y);
    return p;
}

CellPoint LineEndFromUnits(Point20 p, uint8_t hint)
{
    return PixelToCellPoint20(static_cast<float>(p.x), static_cast<float>(p.y), hint).point;
}

CellPoint SpecialFromUnits(Point20 p)
{
    // With cells of 20 pixels one pixel is one twentieth, so the pixel routine PixelToLinePoint
    // can be used whatever the zoom of the window.
    static const ChartView units = [] {
        ChartView v;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 20;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 10;
        return v;
    }();
    return PixelToLinePoint(static_cast<float>(p.x), static_cast<float>(p.y), units).point;
}

namespace {

// Moves the lines with both ends in the box, and the special stitches in it, by `map`; a moved
// special landing on a cell's centre goes to `centreTo` (3 keeps it).
template <class Map>
void movePoints(CGMGraph& graph, const UnitBox& box, Map map, uint8_t centreTo)
{
    const int32_t handle = graph.GraphHandle();
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(handle, i, l);
        const Point20 a = ToUnits(l.start), b = ToUnits(l.end);
        if (!box.contains(a) || !box.contains(b))
            continue;
        l.start = LineEndFromUnits(map(a), l.start.anchor);
        l.end = LineEndFromUnits(map(b), l.end.anchor);
        pbSetLineArray(handle, i, l);
    }
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        SpecialRecord s = graph.GetSpecial(i);
        const Point20 p = ToUnits(s.position);
        if (!box.contains(p))
            continue;
        s.position = SpecialFromUnits(map(p));
        // Tested after the conversion, because only then is the anchor of the new place known.
        if (s.position.anchor == 3)
            s.position.anchor = centreTo;
        graph.SetSpecial(i, false, s);
    }
}

// Gives true so that rotationRefused can show the message and refuse in one return.
bool refuse(const char* text)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, "Rotate");
    return true;
}

bool rotationRefused(const ChartView& view, const EditState& edit, const CellBox& box)
{
    if (edit.iSelBox == 0)
        return refuse("No area is selected");
    if (box.c1 - box.c0 != box.r1 - box.r0)
        return refuse("Selected area is not square;\r(hold Shift key down while selecting");
    if (box.c0 < 0 || box.r0 < 0 || box.c1 >= view.iBlackboardWidth || box.r1 >= view.iBlackboardHeight)
        return refuse("Selected area is outside the blackboard");
    return false;
}

std::vector<SymbolCell> readRun(int32_t handle, int32_t column, int32_t row, int32_t count)
{
    std::vector<SymbolCell> run(static_cast<size_t>(count));
    pbGetSymbolRow(handle, column, row, run);
    return run;
}

// The whole box is read before the first write, since a result row covers cells that later rows
// still need. Only the column count is used, so the box must be square.
void rotateCells(int32_t handle, const CellBox& box)
{
    const int32_t n = box.columns();
    std::vector<std::vector<SymbolCell>> taken;
    taken.reserve(static_cast<size_t>(n));
    for (int32_t y = 0; y < n; ++y)
        taken.push_back(readRun(handle, box.c0, box.r0 + y, n));
    // The cell at (x, y) of the box goes to (n - 1 - y, x): row x of the result is column x of
    // the box read from the bottom up.
    std::vector<SymbolCell> out(static_cast<size_t>(n));
    for (int32_t x = 0; x < n; ++x) {
        for (int32_t col = 0; col < n; ++col) {
            // For n = 3, row 0, column 2 of the result comes from taken[0][0]: the top left cell
            // goes to the top right.
            SymbolCell c = taken[static_cast<size_t>(n - 1 - col)][static_cast<size_t>(x)];
            RotateCell(c);
            out[static_cast<size_t>(col)] = c;
        }
        pbSetSymbolRow(handle, box.c0, box.r0 + x, out);
    }
}

void flipRowsHorizontally(int32_t handle, const CellBox& box)
{
    for (int32_t r = box.r0; r <= box.r1; ++r) {
        std::vector<SymbolCell> run = readRun(handle, box.c0, r, box.columns());
        std::reverse(run.begin(), run.end());
        for (SymbolCell& c : run)
            FlipCellHorizontal(c);
        pbSetSymbolRow(handle, box.c0, r, run);
    }
}

// Exchanges rows r0 + k and r1 - k, each cell turned; the middle row of an odd box is turned in place.
void flipRowsVertically(int32_t handle, const CellBox& box)
{
    // Rows 2 to 5 give the pairs 2 and 5, 3 and 4. Rows 2 to 4 give 2 and 4, then 3 with itself;
    // both copies are read before either is written, so the middle row is turned once.
    for (int32_t k = 0; box.r0 + k <= (box.r0 + box.r1) / 2; ++k) {
        std::vector<SymbolCell> a = readRun(handle, box.c0, box.r0 + k, box.columns());
        std::vector<SymbolCell> b = readRun(handle, box.c0, box.r1 - k, box.columns());
        for (SymbolCell& c : a)
            FlipCellVertical(c);
        for (SymbolCell& c : b)
            FlipCellVertical(c);
        pbSetSymbolRow(handle, box.c0, box.r1 - k, a);
        pbSetSymbolRow(handle, box.c0, box.r0 + k, b);
    }
}

// The box a flip works on: the selection cut down to the board, or `whole` without one.
CellBox flipBox(const ChartView& view, const EditState& edit, const CellBox& whole)
{
    return edit.iSelBox != 0 ? ClipToBoard(SelectedCells(view, edit), view) : whole;
}

} // namespace

void RotateSelection(CGMGraph& graph, ChartView& view, const EditState& edit)
{
    const CellBox box = SelectedCells(view, edit);
    if (rotationRefused(view, edit, box))
        return;
    EditTransaction rotate(graph, view, "Rotate");
    if (!rotate.TakeSnapshot())
        return;
    rotate.MarkChanged();
    rotateCells(graph.GraphHandle(), box);
    const UnitBox u = UnitBox::of(box);
    // For a box with L = T = 0 and R = B = 40, the point (10, 20) goes to (20, 10) and the corner
    // (0, 0) to (40, 0). The box being square keeps each moved point inside it.
    movePoints(graph, u, [u](Point20 p) { return Point20{u.R - (p.y - u.T), u.T + (p.x - u.L)}; }, 3);
}

void FlipHorizontal(CGMGraph& graph, ChartView& view, const EditState& edit, bool snapshot)
{
    EditTransaction flip(graph, view, "Flip Horizontal");
    if (snapshot && !flip.TakeSnapshot())
        return;
    flip.MarkChanged();
    const CellBox box = flipBox(view, edit, Blackboard(view));
    if (box.empty())
        return;
    flipRowsHorizontally(graph.GraphHandle(), box);
    const UnitBox u = UnitBox::of(box);
    movePoints(graph, u, [u](Point20 p) { return Point20{u.L + u.R - p.x, p.y}; }, 2);
}

void FlipVertical(CGMGraph& graph, ChartView& view, const EditState& edit, bool snapshot)
{
    EditTransaction flip(graph, view, "Flip Vertical");
    if (snapshot && !flip.TakeSnapshot())
        return;
    flip.MarkChanged();
    // The used area is the box only when nothing is selected, so only then is it worked out
    // afresh.
    if (edit.iSelBox == 0)
        CurrentEditingHooks().RecalcGraphSize();
    const CellBox used = view.iUsedLeft < 0 ? CellBox{}
                                            : CellBox{view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom};
    const CellBox box = flipBox(view, edit, ClipToBoard(used, view));
    if (box.empty())
        return;
    flipRowsVertically(graph.GraphHandle(), box);
    const UnitBox u = UnitBox::of(box);
    movePoints(graph, u, [u](Point20 p) { return Point20{p.x, u.T + u.B - p.y}; }, 1);
}

} // namespace gmh
