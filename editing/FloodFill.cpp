/*
 * Replaces the connected area of cells equal to the clicked one with full stitches in the drawing
 * color. The whole board is read into a FloodRun, a stack of row spans is worked off on that copy,
 * and the changed rows are written back at the end. Each span fills and widens itself, then pushes
 * the matching runs it finds in the neighboring rows. The chart's cells stay as they were until
 * commit.
 */
#include "editing/FloodFill.h"

#include <algorithm>

#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "editing/Selection.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"

namespace gmh {

bool FloodCellMatches(const SymbolCell& a, const SymbolCell& b) { return a == b; }

FloodRun::FloodRun(int32_t handle, int32_t width, int32_t height)
    : handle_(handle), width_(width), height_(height),
      cells_(static_cast<size_t>(width) * static_cast<size_t>(height))
{
    for (int32_t r = 0; r < height_; ++r)
        pbGetSymbolRow(handle_, 0, r, rowOf(r));
}

std::span<SymbolCell> FloodRun::rowOf(int32_t row)
{
    return std::span<SymbolCell>(cells_).subspan(static_cast<size_t>(row) * static_cast<size_t>(width_),
                                                 static_cast<size_t>(width_));
}

void FloodRun::set(int32_t column, int32_t row)
{
    cells_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)] = fill;
    // A last row below the first stands for no change yet, so the first call sets both to its row.
    if (lastChanged_ < firstChanged_)
        firstChanged_ = lastChanged_ = row;
    firstChanged_ = std::min(firstChanged_, row);
    lastChanged_ = std::max(lastChanged_, row);
}

void FloodRun::commit() const
{
    const std::span<const SymbolCell> all(cells_);
    // Writes whole rows from the first to the last changed one, untouched rows between them
    // included; they go back as they were read.
    for (int32_t r = firstChanged_; r <= lastChanged_; ++r)
        pbSetSymbolRow(handle_, 0, r,
                       all.subspan(static_cast<size_t>(r) * static_cast<size_t>(width_), static_cast<size_t>(width_)));
}

namespace {

// Collects the maximal runs of matching cells in one row, in the order the walk meets them.
class RunCollector {
public:
    RunCollector(FloodRun& run, int32_t row, int32_t fromRow) : run_(run), row_(row), fromRow_(fromRow) {}
    // Pushes a run still open when the walk stops, which no mismatching cell has closed.
    ~RunCollector() { close(); }

    void visit(int32_t column)
    {
        if (!run_.matches(column, row_)) {
            close();
            return;
        }
        if (!open_)
            left_ = right_ = column;
        // Min and max let the same code serve walks to the left, where columns fall, and to the
        // right.
        left_ = std::min(left_, column);
        right_ = std::max(right_, column);
        open_ = true;
    }
    void close()
    {
        if (open_)
            run_.pending.push_back({row_, fromRow_, left_, right_});
        open_ = false;
    }

private:
    FloodRun& run_;
    int32_t row_;
    int32_t fromRow_;
    bool open_ = false;
    int32_t left_ = 0;
    int32_t right_ = 0;
};

bool rowOnBoard(const FloodRun& run, int32_t row) { return row >= 0 && row < run.height(); }

// Widens the span by one column at a time while the row matches, filling as it goes and
// collecting the runs of the from-row beside the widened part.
void widen(FloodSpan& span, FloodRun& run, int32_t step)
{
    // The row the span came from was searched only along the earlier span. Columns gained here may
    // touch matching cells in it that nothing else has reached, so they are collected with the
    // direction reversed.
    const bool fromRowOnBoard = rowOnBoard(run, span.fromRow);
    RunCollector beside(run, span.fromRow, span.row);
    for (int32_t c = (step < 0 ? span.left : span.right) + step; c >= 0 && c < run.width(); c += step) {
        if (!run.matches(c, span.row))
            break;
        run.set(c, span.row);
        (step < 0 ? span.left : span.right) = c;
        if (fromRowOnBoard)
            beside.visit(c);
    }
}

} // namespace

void FloodFillRow(FloodSpan& span, FloodRun& run)
{
    if (!rowOnBoard(run, span.row))
        return;
    // Filled without a test: a cell another span has filled since this one was pushed just gets
    // the same value again.
    for (int32_t c = span.left; c <= span.right; ++c)
        run.set(c, span.row);
    widen(span, run, -1);
    widen(span, run, +1);
    // The row on the far side from where the span came: row 7 reached from 6 goes on to 8, reached
    // from 8 it goes on to 6.
    const int32_t next = 2 * span.row - span.fromRow;
    if (!rowOnBoard(run, next))
        return;
    RunCollector beyond(run, next, span.row);
    for (int32_t c = span.left; c <= span.right; ++c)
        beyond.visit(c);
}

void FloodFill(CGMGraph& graph, ChartView& view, float x, float y)
{
    const CellMetrics cell = CellMetrics::of(view);
    // With cells 8 pixels wide and column 10 first in view, x = 35 gives 10 + 4 = 14.
    const int32_t column = view.iFirstCol + IntDiv(CLng(x), cell.width);
    const int32_t row = view.iFirstRow + IntDiv(CLng(y), cell.height);
    if (!OnBoard(view, column, row))
        return;
    // Cells hold symbol entries; in line mode the drawing color is a line entry, and filling with
    // its number would give cells an entry the key may not have.
    if (view.iSymbolMode == 0 || view.iActiveEntry < 0)
        return;
    SymbolCell seed;
    pbGetSymbolArray(graph.GraphHandle(), column, row, seed);
    const uint8_t entry = static_cast<uint8_t>(view.iActiveEntry + 1);
    // Tested before the snapshot, so such a click leaves no undo step. It also ensures that the
    // fill cell differs from the seed.
    if (seed.part[0] == entry)
        return;
    EditTransaction edit(graph, view, "Flood Fill");
    if (!edit.TakeSnapshot())
        return;
    edit.MarkChanged();
    FloodRun run(graph.GraphHandle(), view.iBlackboardWidth, view.iBlackboardHeight);
    run.FloodSeedCell = seed;
    run.fill = SymbolCell{kShapeFull, {entry, 0, 0, 0}};
    // A span looks ahead only away from its from-row, so the start row is pushed twice: coming
    // from row + 1 it searches upward, coming from row - 1 downward. Both cover the full matching
    // run.
    FloodSpan first{row, row + 1, column, column};
    while (first.left > 0 && run.matches(first.left - 1, row))
        --first.left;
    while (first.right + 1 < run.width() && run.matches(first.right + 1, row))
        ++first.right;
    run.pending.push_back(first);
    first.fromRow = row - 1;
    run.pending.push_back(first);
    while (!run.pending.empty()) {
        // Taken as a copy, since FloodFillRow pushes onto the same stack and may move its storage.
        FloodSpan span = run.pending.back();
        run.pending.pop_back();
        FloodFillRow(span, run);
    }
    run.commit();
    // Must follow the commit, as the used area is recounted from the chart's cells.
    CurrentEditingHooks().RecalcGraphSize();
}

} // namespace gmh
