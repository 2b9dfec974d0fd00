/*
 * Copies a block of the chart elsewhere, either shifted to a drop position or mirrored across one
 * edge of the selection. Both ways treat cells, lines and knots separately: cells go through the
 * engine's cell array, while lines and knots are picked by a pixel box around the source and
 * passed through a move function. copyLines and copySpecials take that function as a parameter, so
 * shifting and mirroring share the same selection and board checks. Copies that would leave the
 * board are dropped.
 */
#include "editing/BlockCopy.h"

#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "editing/EraseFill.h"
#include "editing/RotateFlip.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "settings/Options.h"

namespace gmh {

namespace {

// Whether a line belongs to a block whose pixel box is given.
bool lineInBlock(const LineRecord& l, const PixelBox& box, const ChartView& view)
{
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CellPointToPixel(l.start, x1, y1, view);
    CellPointToPixel(l.end, x2, y2, view);
    const bool a = box.contains(x1, y1), b = box.contains(x2, y2);
    // With iOneEndIn set, a line with one end in the block is copied whole; otherwise both ends
    // must be inside.
    return settings::iOneEndIn != 0 ? (a || b) : (a && b);
}

// Columns and rows may equal the board size, because points on the far border belong to the next
// grid line. The second test takes in the anchor: on a board 50 wide, a point at column 50 with an
// anchor half a cell to the right passes the first test but lies beyond the edge.
bool pointOnBoard(const CellPoint& p, const ChartView& view)
{
    return p.column >= 0 && p.row >= 0 && p.column <= view.iBlackboardWidth && p.row <= view.iBlackboardHeight &&
           UnitBox::of(Blackboard(view)).contains(ToUnits(p));
}

bool lineOnBoard(const LineRecord& l, const ChartView& view)
{
    return pointOnBoard(l.start, view) && pointOnBoard(l.end, view);
}

// Adds a moved copy of every line of the block, walking down from the last line so that no
// copy is copied again.
template <class Move>
void copyLines(CGMGraph& graph, const ChartView& view, const PixelBox& box, Move move)
{
    for (int32_t i = graph.iCountLines(); i >= 0; --i) {
        LineRecord l;
        pbGetLineArray(graph.GraphHandle(), i, l);
        if (!lineInBlock(l, box, view))
            continue;
        const LineRecord copy = move(l);
        // Tested after the move, and a copy with either end off the board is left out instead of
        // being shortened.
        if (lineOnBoard(copy, view))
            graph.AddLine(false, copy);
    }
}

template <class Move>
void copySpecials(CGMGraph& graph, const ChartView& view, const PixelBox& box, Move move)
{
    // The count is taken before the loop, so knots appended by it are not visited and copied
    // again.
    const int32_t count = graph.iCountSpecials();
    for (int32_t i = 0; i <= count; ++i) {
        const SpecialRecord s = graph.GetSpecial(i);
        int32_t x = 0, y = 0;
        CellPointToPixel(s.position, x, y, view);
        if (!box.contains(x, y))
            continue;
        const SpecialRecord copy = move(s);
        if (pointOnBoard(copy.position, view))
            graph.AddSpecial(false, copy);
    }
}

} // namespace

// BlockDrop turns the pixel corners into a shift in whole cells, or nothing, in which case the
// chart stays untouched. A requested snapshot has to be taken before the first edit, and if that
// fails nothing is copied.
void CopyBlock(CGMGraph& graph, ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
               PixelPoint newTopLeft, PixelPoint newBottomRight, bool snapshot)
{
    const std::optional<DroppedBlock> drop = BlockDrop(view, oldTopLeft, oldBottomRight, newTopLeft);
    if (!drop)
        return;
    const int32_t dc = drop->dc, dr = drop->dr;
    EditTransaction copy(graph, view, "Copy Block");
    if (snapshot && !copy.TakeSnapshot())
        return;
    pbBlockCopy(graph.GraphHandle(), view, oldTopLeft, oldBottomRight, newTopLeft, newBottomRight);
    const PixelBox box = PixelsBetween(view, oldTopLeft, oldBottomRight);
    // Only column and row shift; anchors keep their value, since a move by whole cells leaves the
    // place within the cell the same.
    copyLines(graph, view, box, [&](LineRecord l) {
        l.start.column += dc;
        l.end.column += dc;
        l.start.row += dr;
        l.end.row += dr;
        return l;
    });
    copySpecials(graph, view, box, [&](SpecialRecord s) {
        s.position.column += dc;
        s.position.row += dr;
        return s;
    });
    copy.MarkChanged();
}

namespace {

// The mirror across one edge of a cell box, for cells and for points in twentieths.
struct EdgeMirror {
    bool horizontal = false; // mirrors left to right (across a vertical edge)
    int32_t edgeCells = 0;   // the grid line of the edge, doubled: cell c goes to edgeCells - 1 - c
    // Reflects p about the edge, which lies at 10 * edgeCells twentieths. For an edge at column 3,
    // edgeCells is 6: a point at x 70 goes to 50, one on the edge at 60 stays there, and cell 3
    // goes to cell 2.
    Point20 operator()(Point20 p) const
    {
        const int32_t twice = 20 * edgeCells;
        return horizontal ? Point20{twice - p.x, p.y} : Point20{p.x, twice - p.y};
    }
};

// The bottom and right edges lie one past the last cell. Rows 2 to 4 copied to the bottom give
// edgeCells 10, so row 4 goes to 5 and row 2 to 7, the rows targetOf returns.
EdgeMirror mirrorFor(const CellBox& box, int32_t direction)
{
    switch (direction) {
    case kFlipCopyTop: return {false, 2 * box.r0};
    case kFlipCopyBottom: return {false, 2 * (box.r1 + 1)};
    case kFlipCopyLeft: return {true, 2 * box.c0};
    default: return {true, 2 * (box.c1 + 1)};
    }
}

CellBox targetOf(const CellBox& box, int32_t direction)
{
    const int32_t w = box.columns(), h = box.rows();
    switch (direction) {
    case kFlipCopyTop: return {box.c0, box.r0 - h, box.c1, box.r1 - h};
    case kFlipCopyBottom: return {box.c0, box.r0 + h, box.c1, box.r1 + h};
    case kFlipCopyLeft: return {box.c0 - w, box.r0, box.c1 - w, box.r1};
    default: return {box.c0 + w, box.r0, box.c1 + w, box.r1};
    }
}

// The last column and row are inclusive in a CellBox, so 1 is added to reach their far edge in
// pixels.
PixelBox pixelsOf(const CellBox& box, const ChartView& view)
{
    return {box.c0 * view.iCellWidth, box.r0 * view.iCellHeight, (box.c1 + 1) * view.iCellWidth,
            (box.r1 + 1) * view.iCellHeight};
}

// Source and target lie on opposite sides of the edge, so no cell is read after being overwritten.
// Each cell is also flipped in itself, as its parts change sides along with its position.
void mirrorCells(int32_t handle, const ChartView& view, const CellBox& from, const EdgeMirror& m)
{
    for (int32_t r = from.r0; r <= from.r1; ++r)
        for (int32_t c = from.c0; c <= from.c1; ++c) {
            const int32_t tc = m.horizontal ? m.edgeCells - 1 - c : c;
            const int32_t tr = m.horizontal ? r : m.edgeCells - 1 - r;
            if (!OnBoard(view, tc, tr))
                continue;
            SymbolCell cell;
            pbGetSymbolArray(handle, c, r, cell);
            m.horizontal ? FlipCellHorizontal(cell) : FlipCellVertical(cell);
            pbSetSymbolArray(handle, tc, tr, cell);
        }
}

} // namespace

// Clips source and target to the board, erases the target, then mirrors cells, lines and knots
// into it. Nothing is copied if either box is empty after clipping or if EraseBox returns false.
void FlipCopySelection(CGMGraph& graph, ChartView& view, const EditState& edit, int32_t direction)
{
    const CellBox selection = ClipToBoard(SelectedCells(view, edit), view);
    const CellBox target = ClipToBoard(targetOf(SelectedCells(view, edit), direction), view);
    if (selection.empty() || target.empty())
        return;
    if (!EraseBox(graph, view, target, pixelsOf(target, view)))
        return;
    EditTransaction copy(graph, view, "Flip Copy", {EditTransaction::Repaint::ChartAndSilhouette, false});
    // Uses the unclipped selection, as targetOf did, so that the mirrored cells land in the area
    // just erased even when the selection reaches over the board's edge.
    const EdgeMirror m = mirrorFor(SelectedCells(view, edit), direction);
    mirrorCells(graph.GraphHandle(), view, selection, m);
    const PixelBox box = pixelsOf(selection, view);
    // A point mirrored off the board is marked with column -1, so that its copy is dropped.
    const UnitBox board = UnitBox::of(Blackboard(view));
    auto mirrored = [&](const CellPoint& p, auto convert) {
        const Point20 q = m(ToUnits(p));
        // The board test comes before the conversion, so only points on the board are turned back
        // into a cell and anchor.
        return board.contains(q) ? convert(q) : CellPoint{-1, -1, 0};
    };
    copyLines(graph, view, box, [&](LineRecord l) {
        l.start = mirrored(l.start, [&](Point20 q) { return LineEndFromUnits(q, l.start.anchor); });
        l.end = mirrored(l.end, [&](Point20 q) { return LineEndFromUnits(q, l.end.anchor); });
        return l;
    });
    // Anchor 3 is not kept in a mirrored knot: it becomes 2 after a left or right copy and 1 after
    // a top or bottom one. A knot marked as off the board has anchor 0 and is unaffected.
    const uint8_t centreTo = m.horizontal ? 2 : 1;
    copySpecials(graph, view, box, [&](SpecialRecord s) {
        s.position = mirrored(s.position, SpecialFromUnits);
        if (s.position.anchor == 3)
            s.position.anchor = centreTo;
        return s;
    });
    // The copy lands outside the selection, where the used area may not reach yet.
    CurrentEditingHooks().RecalcGraphSize();
    copy.MarkChanged();
}

} // namespace gmh
