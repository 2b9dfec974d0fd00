/*
 * Changes the cell size of a chart's glyph library by moving the glyph blocks from the old grid to
 * the new one. ChangeGlyphGeometry first checks that the new grid fits the board, then takes a
 * snapshot, moves the blocks in the order GlyphMoveOrder gives, and stores the new values in the
 * header last.
 */
#include "import/GlyphGrid.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingHooks.h"
#include "editing/ShiftBlock.h"
#include "editing/SnapshotStep.h"
#include "platform/BasicNumerics.h"
#include "platform/BusyPointer.h"
#include "platform/Prompt.h"

namespace gmh::imports {

namespace {

constexpr const char* kTitle = "Library Options";

// The view pixel of a chart column and row, as the block move takes its corners.
PixelPoint cornerOf(const ChartView& view, int32_t column, int32_t row)
{
    // With first column 10 and cells 8 pixels wide, column 12 lies at pixel 16; columns before the
    // first give negative pixels.
    return {(column - view.iFirstCol) * view.iCellWidth, (row - view.iFirstRow) * view.iCellHeight};
}

bool boardTakes(const ChartView& view, int32_t width, int32_t height)
{
    const int32_t wider = kGlyphBlockColumns * width - view.iBlackboardWidth;
    if (wider > 0) {
        CurrentPrompt().message("The blackboard needs to be" + NumberText(int64_t{wider}) +
                                    " columns wider to use this cell size",
                                MsgButtons::Ok, MsgIcon::None, kTitle);
        return false;
    }
    const int32_t taller = kGlyphBlockRows * height - view.iBlackboardHeight;
    if (taller > 0) {
        CurrentPrompt().message("The blackboard needs to be" + NumberText(int64_t{taller}) +
                                    " rows taller to use this cell size",
                                MsgButtons::Ok, MsgIcon::None, kTitle);
        return false;
    }
    return true;
}

void moveBlocks(CGMGraph& graph, ChartView& view, int32_t width, int32_t height, int32_t w0, int32_t h0)
{
    // Going from width 10 to 12, block column 3 moves from chart column 30 to 36.
    for (const auto& [i, j] : GlyphMoveOrder(width, height, w0, h0))
        ShiftBlock(graph, view, cornerOf(view, i * w0, j * h0), cornerOf(view, (i + 1) * w0, (j + 1) * h0),
                   cornerOf(view, i * width, j * height), cornerOf(view, (i + 1) * width, (j + 1) * height), true);
}

} // namespace

int32_t ClampLibraryParm(int box, std::string_view text)
{
    const double value = std::trunc(Val(text));
    // Bounded while still a double, since casting a value outside the int32_t range is undefined.
    const int32_t v = static_cast<int32_t>(std::clamp(value, -1.0e6, 1.0e6));
    if (box == 2)
        return v > 100 ? 100 : (v < -1 ? 0 : v);
    return std::clamp(v, 2, 100);
}

std::vector<std::pair<int32_t, int32_t>> GlyphMoveOrder(int32_t width, int32_t height, int32_t w0, int32_t h0)
{
    std::vector<std::pair<int32_t, int32_t>> order;
    // A growing grid is moved from its far end, a shrinking one from its start, so no block lands
    // on one still waiting. From width 10 to 12, block 1 goes to 12–24 and would cover old block 2
    // at 20–30, so block 2 must leave first.
    const bool columnsDown = width > w0, rowsUp = height > h0;
    for (int32_t a = 0; a < kGlyphBlockColumns; ++a) {
        const int32_t i = columnsDown ? kGlyphBlockColumns - 1 - a : a;
        for (int32_t b = 0; b < kGlyphBlockRows; ++b)
            order.emplace_back(i, rowsUp ? kGlyphBlockRows - 1 - b : b);
    }
    return order;
}

bool ChangeGlyphGeometry(CGMGraph& graph, ChartView& view, ChartHeader& header, int32_t width, int32_t height,
                         int32_t spacing)
{
    // Refuses before anything is touched, so a grid too large for the board changes neither view
    // nor header.
    if (!boardTakes(view, width, height))
        return false;
    view.iModified = -1;
    const int32_t w0 = header.iGlyphWidth, h0 = header.iGlyphHeight;
    if (width == w0 && height == h0) {
        header.iCharSpacing = spacing;
        return true;
    }
    // An old size below 1 describes no blocks to move, so only the new values are stored.
    if (w0 >= 1 && h0 >= 1) {
        if (!SnapshotStep(graph, kTitle))
            return false;
        // Hands over the old geometry while the header still holds it.
        graph.KeepGlyphGeometry(w0, h0, header.iCharSpacing);
        BusyPointerScope busy(ShownBy(CurrentEditingHooks()));
        moveBlocks(graph, view, width, height, w0, h0);
    }
    header.iGlyphHeight = height;
    header.iGlyphWidth = width;
    header.iCharSpacing = spacing;
    return true;
}

} // namespace gmh::imports
