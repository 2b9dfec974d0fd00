// Block shifts and copies.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineGeometry.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

namespace {

// A block of cells (inclusive) and the offset it moves by.
struct CellBlock {
    int64_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    int64_t dc = 0, dr = 0;
};

// Divides view pixels into whole cells and adds the view's first column or row. With cells 8 wide,
// first column 10, old x 16 to 40 and new x 0, c0 is 12, c1 is 15 - 1 = 14 and dc is 10 - 12 = -2.
// The result is not clipped to the grid; carryCells does that.
CellBlock blockOf(const ChartView& view, const PixelPoint& oldTopLeft, const PixelPoint& oldBottomRight,
                  const PixelPoint& newTopLeft)
{
    const CellMetrics cell = CellMetrics::of(view);
    auto column = [&](int32_t x) { return int64_t{x / cell.width} + view.iFirstCol; };
    auto row = [&](int32_t y) { return int64_t{y / cell.height} + view.iFirstRow; };
    CellBlock b;
    b.c0 = column(oldTopLeft.x);
    b.r0 = row(oldTopLeft.y);
    b.c1 = column(oldBottomRight.x) - 1;
    b.r1 = row(oldBottomRight.y) - 1;
    b.dc = column(newTopLeft.x) - b.c0;
    b.dr = row(newTopLeft.y) - b.r0;
    return b;
}

// Carries the block's cells by its offset, empty cells included; what lands off the grid is
// dropped. With `clearSource` the block's own cells are emptied first (a move).
void carryCells(ChartStore& store, const CellBlock& b, bool clearSource)
{
    // Clipping the source first, in 64 bits, keeps the later casts and row accesses within the
    // grid.
    const int64_t c0 = std::max<int64_t>(b.c0, 0), c1 = std::min<int64_t>(b.c1, store.width() - 1);
    const int64_t r0 = std::max<int64_t>(b.r0, 0), r1 = std::min<int64_t>(b.r1, store.height() - 1);
    if (c1 < c0 || r1 < r0)
        return;
    const auto w = static_cast<size_t>(c1 - c0 + 1);
    // All cells are taken before a target is written, so the old and new rectangles may overlap.
    // Emptying belongs to this pass too: done after the writing, it would wipe carried cells that
    // landed inside the old rectangle.
    std::vector<SymbolCell> taken(w * static_cast<size_t>(r1 - r0 + 1));
    for (int64_t r = r0; r <= r1; ++r) {
        auto src = store.row(static_cast<int32_t>(r)).subspan(static_cast<size_t>(c0), w);
        std::copy(src.begin(), src.end(), taken.begin() + static_cast<ptrdiff_t>((r - r0) * w));
        if (clearSource)
            std::fill(src.begin(), src.end(), EmptyCell);
    }
    // The target columns that lie on the grid, as a range of the taken columns.
    const int64_t tc0 = std::max<int64_t>(c0 + b.dc, 0), tc1 = std::min<int64_t>(c1 + b.dc, store.width() - 1);
    // A move that lands wholly left or right of the grid ends here, with its source already
    // emptied.
    if (tc1 < tc0)
        return;
    for (int64_t r = r0; r <= r1; ++r) {
        const int64_t tr = r + b.dr;
        if (tr < 0 || tr >= store.height())
            continue;
        // Skips the taken columns whose target lies left of the grid. Source columns 2 to 5 with
        // dc -3 give tc0 0 and tc1 2, so the start is 0 + 3 - 2 = 1: column 3 goes to column 0.
        const auto from = taken.begin() + static_cast<ptrdiff_t>((r - r0) * w + (tc0 - b.dc - c0));
        std::copy(from, from + (tc1 - tc0 + 1),
                  store.row(static_cast<int32_t>(tr)).begin() + static_cast<ptrdiff_t>(tc0));
    }
}

// Moves the lines 0 to n that belong to the block; a line whose moved ends would leave the grid
// stays where it is.
void carryLines(ChartStore& store, int32_t n, const ChartView& view, const CellBlock& b,
                const PixelPoint& oldTopLeft, const PixelPoint& oldBottomRight)
{
    const CellMetrics cell = CellMetrics::of(view);
    // Line ends count from the chart's first cell, so the view's corners are shifted to
    // whole-chart pixels before the two are compared.
    const int64_t originX = int64_t{view.iFirstCol} * cell.width;
    const int64_t originY = int64_t{view.iFirstRow} * cell.height;
    const auto box = engine::PixelBox::between(originX + oldTopLeft.x, originY + oldTopLeft.y,
                                               originX + oldBottomRight.x, originY + oldBottomRight.y);
    const engine::PixelBox grid{0, 0, int64_t{store.width()} * cell.width, int64_t{store.height()} * cell.height};
    auto moved = [&](const CellPoint& p) -> std::optional<CellPoint> {
        CellPoint q = p;
        const int64_t column = p.column + b.dc, row = p.row + b.dr;
        // A column equal to the width passes, because a line may end on the grid's outer edge; the
        // pixel test below then turns down a point whose anchor lies beyond that edge. Rows work
        // alike.
        if (column < 0 || row < 0 || column > store.width() || row > store.height())
            return std::nullopt;
        q.column = static_cast<int32_t>(column);
        q.row = static_cast<int32_t>(row);
        if (!grid.contains(CellPointPixel(q, cell)))
            return std::nullopt;
        return q;
    };
    auto lines = store.lines();
    for (int32_t i = 0; i <= store.upperLineIndex(n); ++i) {
        LineRecord& l = lines[static_cast<size_t>(i)];
        if (!engine::lineInBox(l, cell, box, view.iBlockOneEndIn != 0))
            continue;
        const auto start = moved(l.start);
        const auto end = moved(l.end);
        // Both ends are worked out before either is written, so a line moves whole or not at all,
        // even when only one end lay in the block.
        if (start && end) {
            l.start = *start;
            l.end = *end;
        }
    }
}

// The registered chart when the block has cells and somewhere to go; nullptr otherwise.
ChartStore* chartWithBlock(int32_t handle, const ChartView& view, const PixelPoint& oldTopLeft,
                           const PixelPoint& oldBottomRight, const PixelPoint& newTopLeft, CellBlock& b)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return nullptr;
    // Noted before the block is judged, so later calls without a view use this one even when
    // nothing moves.
    store->noteView(view);
    b = blockOf(view, oldTopLeft, oldBottomRight, newTopLeft);
    return b.c1 < b.c0 || b.r1 < b.r0 || (b.dc == 0 && b.dr == 0) ? nullptr : store;
}

} // namespace

// The old corners give the block's size and the new top-left its offset, so the last corner is not
// needed.
void pbBlockShift(int32_t handle, int32_t n, const ChartView& view, const PixelPoint& oldTopLeft,
                  const PixelPoint& oldBottomRight, const PixelPoint& newTopLeft,
                  [[maybe_unused]] const PixelPoint& newBottomRight)
{
    CellBlock b;
    ChartStore* store = chartWithBlock(handle, view, oldTopLeft, oldBottomRight, newTopLeft, b);
    if (!store)
        return;
    carryCells(*store, b, true);
    carryLines(*store, n, view, b, oldTopLeft, oldBottomRight);
}

void pbBlockCopy(int32_t handle, const ChartView& view, const PixelPoint& oldTopLeft, const PixelPoint& oldBottomRight,
                 const PixelPoint& newTopLeft, [[maybe_unused]] const PixelPoint& newBottomRight)
{
    CellBlock b;
    ChartStore* store = chartWithBlock(handle, view, oldTopLeft, oldBottomRight, newTopLeft, b);
    if (!store)
        return;
    carryCells(*store, b, false);
}

} // namespace gmh
