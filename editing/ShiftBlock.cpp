/*
 * Moves chart content by whole cells, either one dragged block or everything on the chart. For a
 * block, the engine shifts the cells and lines, then the patterns and special stitches follow here
 * by the same cell offset. For the whole chart, the shared amounts ShiftRows and ShiftColumns are
 * first cut to fit, then applied to cells, elements and the used area in turn. Both paths take
 * their undo snapshot before altering content, though a block move can leave that to its caller.
 */
#include "editing/ShiftBlock.h"

#include <vector>

#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh {

int32_t ShiftRows = 0;
int32_t ShiftColumns = 0;

namespace {

bool patternFits(const PatternRecord& p, const ChartView& view)
{
    return p.left >= 0 && p.top >= 0 && p.right <= view.iBlackboardWidth && p.bottom <= view.iBlackboardHeight;
}

void movePatterns(CGMGraph& graph, const ChartView& view, const CellBox& block, int32_t dc, int32_t dr)
{
    // The count serves as the last index, so the loop includes it.
    for (int32_t i = 0; i <= graph.iCountPatterns(); ++i) {
        PatternRecord p = graph.GetPattern(i);
        // A pattern's right and bottom are the grid lines after its last cell, so its last cell
        // is what must lie in the block: one named on exactly this block moves with it.
        if (!block.contains(p.left, p.top) || !block.contains(p.right - 1, p.bottom - 1))
            continue;
        p.left += dc;
        p.right += dc;
        p.top += dr;
        p.bottom += dr;
        // p is a changed copy; without SetPattern the stored pattern keeps its old place. Since
        // right is a grid line, 100 still fits a board 100 columns wide.
        if (patternFits(p, view))
            graph.SetPattern(i, false, p);
    }
}

void moveSpecials(CGMGraph& graph, const ChartView& view, const PixelBox& box, int32_t dc, int32_t dr)
{
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        SpecialRecord s = graph.GetSpecial(i);
        int32_t x = 0, y = 0;
        // The old position decides whether the stitch belongs to the block; x and y are computed
        // again after the move for the board test.
        CellPointToPixel(s.position, x, y, view);
        if (!box.contains(x, y))
            continue;
        s.position.column += dc;
        s.position.row += dr;
        const CellMetrics cell = CellMetrics::of(view);
        CellPointToPixel(s.position, x, y, view);
        if (s.position.column >= 0 && s.position.row >= 0 && x <= view.iBlackboardWidth * cell.width &&
            y <= view.iBlackboardHeight * cell.height)
            graph.SetSpecial(i, false, s);
    }
}

} // namespace

void ShiftBlock(CGMGraph& graph, ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
                PixelPoint newTopLeft, PixelPoint newBottomRight, bool noSnapshot)
{
    EditTransaction shift(graph, view, "Shift Block");
    shift.MarkChanged();
    // Checked before the snapshot, so a drag that moves nothing adds no undo step.
    const std::optional<DroppedBlock> drop = BlockDrop(view, oldTopLeft, oldBottomRight, newTopLeft);
    if (!drop)
        return;
    const CellBox block = drop->cells;
    const int32_t dc = drop->dc, dr = drop->dr;
    if (!noSnapshot && !shift.TakeSnapshot())
        return;
    // The engine gets this option through the view, so it must be set before the call.
    view.iBlockOneEndIn = settings::iOneEndIn;
    pbBlockShift(graph.GraphHandle(), graph.iCountLines(), view, oldTopLeft, oldBottomRight, newTopLeft,
                 newBottomRight);
    movePatterns(graph, view, block, dc, dr);
    moveSpecials(graph, view, PixelsBetween(view, oldTopLeft, oldBottomRight), dc, dr);
    CurrentEditingHooks().RecalcGraphSize();
}

namespace {

// Cuts the amounts down so that the used area stays on the board.
void fitAmounts(const ChartView& view)
{
    // Each limit rewrites the shared amount itself, so the later steps all use the reduced value.
    // With iUsedTop 3, a shift of -10 becomes -3; with a height of 100 and iUsedBottom 95, a shift
    // of 10 becomes 4, putting the last row at 99.
    if (view.iUsedTop + ShiftRows < 0)
        ShiftRows = -view.iUsedTop;
    if (view.iUsedLeft + ShiftColumns < 0)
        ShiftColumns = -view.iUsedLeft;
    if (view.iUsedBottom + ShiftRows >= view.iBlackboardHeight)
        ShiftRows = view.iBlackboardHeight - view.iUsedBottom - 1;
    if (view.iUsedRight + ShiftColumns >= view.iBlackboardWidth)
        ShiftColumns = view.iBlackboardWidth - view.iUsedRight - 1;
}

// The used area's rows from the far side, so that no row is overwritten before it is read; a
// row is taken whole before its old place is emptied.
void shiftCells(int32_t handle, const ChartView& view)
{
    const int32_t width = view.iUsedRight - view.iUsedLeft + 1;
    // For rows 2 to 5 moving down by 1 the order is 5, 4, 3, 2. With no row shift either order
    // works, as each row lands on itself.
    const bool down = ShiftRows > 0;
    const int32_t first = down ? view.iUsedBottom : view.iUsedTop, last = down ? view.iUsedTop : view.iUsedBottom;
    const int32_t step = down ? -1 : 1;
    const std::vector<SymbolCell> empty(static_cast<size_t>(width));
    std::vector<SymbolCell> taken(static_cast<size_t>(width));
    for (int32_t r = first; r != last + step; r += step) {
        pbGetSymbolRow(handle, view.iUsedLeft, r, taken);
        // Emptying must come before writing: in a purely sideways shift both touch the same row,
        // and emptying last would wipe the moved cells.
        pbSetSymbolRow(handle, view.iUsedLeft, r, empty);
        pbSetSymbolRow(handle, view.iUsedLeft + ShiftColumns, r + ShiftRows, taken);
    }
}

void shiftElements(CGMGraph& graph)
{
    // Elements are not tested against the board one by one here; the amounts were already reduced
    // to suit the used area.
    for (int32_t i = 0; i <= graph.iCountPatterns(); ++i) {
        PatternRecord p = graph.GetPattern(i);
        p.left += ShiftColumns;
        p.right += ShiftColumns;
        p.top += ShiftRows;
        p.bottom += ShiftRows;
        graph.SetPattern(i, false, p);
    }
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(graph.GraphHandle(), i, l);
        l.start.column += ShiftColumns;
        l.end.column += ShiftColumns;
        l.start.row += ShiftRows;
        l.end.row += ShiftRows;
        pbSetLineArray(graph.GraphHandle(), i, l);
    }
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        SpecialRecord s = graph.GetSpecial(i);
        s.position.column += ShiftColumns;
        s.position.row += ShiftRows;
        graph.SetSpecial(i, false, s);
    }
}

} // namespace

void ShiftChart(CGMGraph& graph, ChartView& view)
{
    EditTransaction shift(graph, view, "Shift Chart", {EditTransaction::Repaint::None, true});
    if (!shift.TakeSnapshot())
        return;
    // The limits are worked out from the used area, so it has to be current first; a negative
    // iUsedLeft afterwards means an empty chart.
    CurrentEditingHooks().RecalcGraphSize();
    if (view.iUsedLeft < 0)
        return;
    fitAmounts(view);
    // The reduction can leave nothing to do, for example when the used area already touches the
    // edge it should move towards.
    if (ShiftRows == 0 && ShiftColumns == 0)
        return;
    shiftCells(graph.GraphHandle(), view);
    shiftElements(graph);
    // Moved only now because shiftCells reads the old bounds to find its source rows.
    view.iUsedLeft += ShiftColumns;
    view.iUsedRight += ShiftColumns;
    view.iUsedTop += ShiftRows;
    view.iUsedBottom += ShiftRows;
    shift.MarkChanged();
}

bool StepShiftAmount(ShiftArrow arrow, const ChartView& view)
{
    const bool rows = arrow == ShiftArrow::Up || arrow == ShiftArrow::Down;
    const int32_t step = arrow == ShiftArrow::Down || arrow == ShiftArrow::Right ? 10 : -10;
    int32_t& amount = rows ? ShiftRows : ShiftColumns;
    // The limit is tested before the step: at a height of 200 the room is 180, so 170 can still go
    // to 180 and the next press is refused.
    const int32_t room = (rows ? view.iBlackboardHeight : view.iBlackboardWidth) - 20;
    if (step > 0 ? amount >= room : amount <= -room) {
        CurrentPrompt().message("Shift limit reached", MsgButtons::Ok, MsgIcon::None, "Shift");
        return false;
    }
    amount += step;
    return true;
}

} // namespace gmh
