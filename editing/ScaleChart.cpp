/*
 * Resizes a block of the chart by picking the nearest source cell for each target cell, and moves
 * lines and special stitches along. RecalcScaledSize, the text functions and ScaleStartSizes serve
 * the choice of size; ScaleChart then takes only the new width and height and derives its own
 * factors. Those go into one Placement that the cell, line, stitch and used-area steps share, so
 * that they agree on where the block lands.
 */
#include "editing/ScaleChart.h"

#include <algorithm>
#include <vector>

#include "document/Geometry.h"
#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"

namespace gmh {

namespace {

// One axis of RecalcScaledSize after the limits: the new size, held to the board and to one cell.
void scaleAxis(int32_t oldSize, float& factor, int32_t& newSize, int32_t board)
{
    newSize = CLng(static_cast<double>(oldSize) * factor);
    if (newSize > board) {
        newSize = board;
        factor = static_cast<float>(CLng(static_cast<double>(board) / oldSize));
    }
    if (newSize == 0) {
        newSize = 1;
        // For 4 old cells 1 / 4 rounds to 0, and std::max then keeps the factor at the smallest
        // allowed instead.
        factor = std::max(static_cast<float>(CLng(1.0 / oldSize)), kSmallestScaleFactor);
    }
}

// The source offset of a target cell: the 0.01 sends a position exactly on a half to the lower
// cell; held inside the source block.
int32_t sampleOffset(int32_t target, float factor, int32_t sourceSize)
{
    // Three source cells at factor 2 give offsets 0, 0, 1, 1, 2, 2 for targets 0 to 5. One cell at
    // factor 4 shows the upper limit at work: target 3 gives 0.74, rounds to 1 and is held at 0.
    return std::clamp(CLng(target / static_cast<double>(factor) - 0.01), 0, sourceSize - 1);
}

// Where the scaled block goes, along one axis: centred on the old block, on the board.
int32_t destinationStart(int32_t first, int32_t last, int32_t newSize, int32_t board)
{
    // Cells 10 to 13 scaled to 8 have their middle at 12 and start at 8; on a board of 14 the
    // start is pulled back to 6. The new size must not exceed the board, or the block would
    // overrun it.
    const int32_t centred = IntDiv(first + last + 1, 2) - newSize / 2;
    return std::max(0, std::min(centred, board - newSize));
}

// The source box and target start are in cells; the factors are new size over old size, not those
// held in ScaleSizes.
struct Placement {
    CellBox source;
    int32_t newWidth = 0, newHeight = 0;
    float hFactor = 1.0f, vFactor = 1.0f;
    int32_t dstLeft = 0, dstTop = 0;
};

void resampleCells(int32_t handle, const Placement& p)
{
    // The result is gathered in full first, because source and target may overlap and the clearing
    // below would wipe cells still to be read.
    std::vector<SymbolCell> scaled(static_cast<size_t>(p.newWidth) * static_cast<size_t>(p.newHeight));
    for (int32_t r = 0; r < p.newHeight; ++r) {
        const int32_t sr = sampleOffset(r, p.vFactor, p.source.rows());
        for (int32_t c = 0; c < p.newWidth; ++c)
            pbGetSymbolArray(handle, p.source.c0 + sampleOffset(c, p.hFactor, p.source.columns()), p.source.r0 + sr,
                             scaled[static_cast<size_t>(r) * static_cast<size_t>(p.newWidth) + static_cast<size_t>(c)]);
    }
    // Clears the old block, so that a smaller result does not leave old cells around it.
    for (int32_t r = p.source.r0; r <= p.source.r1; ++r)
        for (int32_t c = p.source.c0; c <= p.source.c1; ++c)
            pbSetSymbolArray(handle, c, r, SymbolCell{});
    for (int32_t r = 0; r < p.newHeight; ++r)
        for (int32_t c = 0; c < p.newWidth; ++c)
            pbSetSymbolArray(handle, p.dstLeft + c, p.dstTop + r,
                             scaled[static_cast<size_t>(r) * static_cast<size_t>(p.newWidth) + static_cast<size_t>(c)]);
}

// A pixel position of the source block at its place in the scaled block.
struct ScaledPixels {
    PixelBox box;
    const Placement& p;
    const ChartView& view;

    bool inside(const CellPoint& point, int32_t& x, int32_t& y) const
    {
        CellPointToPixel(point, x, y, view);
        return box.contains(x, y);
    }
    void scale(int32_t& x, int32_t& y) const
    {
        // With 10-pixel cells, left edge 40, factor 2 and dstLeft 2, x = 55 becomes 30 + 20 = 50.
        x = CLng(static_cast<double>(x - box.left) * p.hFactor) + view.iCellWidth * p.dstLeft;
        y = CLng(static_cast<double>(y - box.top) * p.vFactor) + view.iCellHeight * p.dstTop;
    }
    // The end moves to the cell holding its new position and keeps its anchor.
    CellPoint lineEnd(const CellPoint& point, int32_t x, int32_t y) const
    {
        scale(x, y);
        return {std::max(IntDiv(x, view.iCellWidth), 0), std::max(IntDiv(y, view.iCellHeight), 0), point.anchor};
    }
};

void moveLines(const CGMGraph& graph, const ScaledPixels& pixels)
{
    for (int32_t i = graph.iCountLines(); i >= 0; --i) {
        LineRecord line;
        pbGetLineArray(graph.GraphHandle(), i, line);
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!pixels.inside(line.start, x1, y1) || !pixels.inside(line.end, x2, y2))
            continue;
        LineRecord moved = line;
        moved.start = pixels.lineEnd(line.start, x1, y1);
        moved.end = pixels.lineEnd(line.end, x2, y2);
        // Shrinking can bring both ends to the same cell and anchor; such a result is not written
        // and the line keeps its old record.
        if (moved.start != moved.end)
            pbSetLineArray(graph.GraphHandle(), i, moved);
    }
}

void moveSpecials(CGMGraph& graph, const ScaledPixels& pixels)
{
    for (int32_t i = graph.iCountSpecials(); i >= 0; --i) {
        SpecialRecord special = graph.GetSpecial(i);
        int32_t x = 0, y = 0;
        if (!pixels.inside(special.position, x, y))
            continue;
        pixels.scale(x, y);
        special.position = PixelToLinePoint(static_cast<float>(x), static_cast<float>(y), pixels.view).point;
        if (special.position.anchor == 3)
            special.position.anchor = 2;
        graph.SetSpecial(i, false, special);
    }
}

void widenUsedArea(ChartView& view, const Placement& p)
{
    EditingHooks& hooks = CurrentEditingHooks();
    auto widen = [&](int32_t& bound, int32_t value, bool lower) {
        // The bounds only grow here: a block that shrank leaves them as they were, and the status
        // hook is called once for each bound that moves.
        if (lower ? value < bound : value > bound) {
            bound = value;
            hooks.ShowGraphSizeStatus();
        }
    };
    widen(view.iUsedTop, p.dstTop, true);
    widen(view.iUsedBottom, p.dstTop + p.newHeight - 1, false);
    widen(view.iUsedLeft, p.dstLeft, true);
    widen(view.iUsedRight, p.dstLeft + p.newWidth - 1, false);
}

} // namespace

void RecalcScaledSize(ScaleSizes& s, int32_t boardWidth, int32_t boardHeight)
{
    // The factors are limited before the test for an empty block, so they are in range even when
    // the new sizes become 0. That test also keeps scaleAxis from dividing by 0.
    s.hFactor = std::clamp(s.hFactor, kSmallestScaleFactor, kLargestScaleFactor);
    s.vFactor = std::clamp(s.vFactor, kSmallestScaleFactor, kLargestScaleFactor);
    if (s.oldWidth <= 0 || s.oldHeight <= 0) {
        s.newWidth = s.newHeight = 0;
        return;
    }
    scaleAxis(s.oldHeight, s.vFactor, s.newHeight, boardHeight);
    scaleAxis(s.oldWidth, s.hFactor, s.newWidth, boardWidth);
}

float ScaleFactorFromText(std::string_view text)
{
    return text.empty() ? 1.0f : static_cast<float>(Val(text));
}

std::string ScaleSizeText(int32_t cells) { return FormatOptionalDigits(cells); }

std::string ScaleFactorText(float factor) { return FormatOptionalDecimals(factor, 2); }

CellBox ScaleSource(const ChartView& view, const EditState& edit, bool selected)
{
    if (selected)
        return ClipToBoard(SelectedCells(view, edit), view);
    if (view.iUsedLeft < 0)
        return {};
    return ClipToBoard({view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom}, view);
}

ScaleSizes ScaleStartSizes(const ChartView& view, const EditState& edit, bool selected)
{
    const CellBox source = ScaleSource(view, edit, selected);
    ScaleSizes s;
    if (!source.empty()) {
        s.oldWidth = source.columns();
        s.oldHeight = source.rows();
    }
    return s;
}

bool ScaleChart(CGMGraph& graph, ChartView& view, const EditState& edit, bool selected, const ScaleSizes& sizes)
{
    Placement p;
    p.source = ScaleSource(view, edit, selected);
    // Refused before the snapshot, so a call with nothing to scale never reaches the undo step.
    if (p.source.empty() || sizes.newWidth < 1 || sizes.newHeight < 1)
        return false;
    EditTransaction transaction(graph, view, "Scale Chart", {EditTransaction::Repaint::None, true});
    if (!transaction.TakeSnapshot())
        return false;
    // destinationStart relies on this limit, and the sizes handed in need not have gone through
    // RecalcScaledSize.
    p.newWidth = std::min(sizes.newWidth, view.iBlackboardWidth);
    p.newHeight = std::min(sizes.newHeight, view.iBlackboardHeight);
    // 3 rows made into 5 give a factor of about 1.67, and target row 4 then samples source row 2,
    // the last.
    p.vFactor = static_cast<float>(p.newHeight) / static_cast<float>(p.source.rows());
    p.hFactor = static_cast<float>(p.newWidth) / static_cast<float>(p.source.columns());
    p.dstLeft = destinationStart(p.source.c0, p.source.c1, p.newWidth, view.iBlackboardWidth);
    p.dstTop = destinationStart(p.source.r0, p.source.r1, p.newHeight, view.iBlackboardHeight);

    resampleCells(graph.GraphHandle(), p);
    const ScaledPixels pixels{{p.source.c0 * view.iCellWidth, p.source.r0 * view.iCellHeight,
                               (p.source.c1 + 1) * view.iCellWidth, (p.source.r1 + 1) * view.iCellHeight},
                              p, view};
    moveLines(graph, pixels);
    moveSpecials(graph, pixels);
    widenUsedArea(view, p);
    transaction.MarkChanged();
    return true;
}

} // namespace gmh
