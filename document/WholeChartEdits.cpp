// Whole-chart symbol and line edits: one key entry changed or deleted in a rectangle or the
// whole chart, clearing, and fitting the chart to a new grid size. They keep the engine's cells
// and lines, the knots and the key's numbering in step; none of them pushes undo entries.
#include "document/ChartObject.h"

#include "document/ChartHeader.h"
#include "document/ColorKey.h"
#include "document/Geometry.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/BusyPointer.h"

namespace gmh {

namespace {

// All four edges count as inside, so a knot lying exactly on the right or bottom edge is held too.
struct PixelBox {
    int32_t left, top, right, bottom;
    bool holds(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

} // namespace

// Scales the cell corners to pixels, since the engine call takes pixel points along with the cell
// size. With cells 10 wide and 12 high, left 3 and top 2 become the corner (30, 24). Line entries
// are passed on as they are, whereas symbols are stored as entry + 1.
void CGMGraph::ChangeLineInGraph(int32_t from, int32_t to, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const ChartView* view = ownView();
    if (!view)
        return;
    const int32_t w = view->iCellWidth, h = view->iCellHeight;
    const PixelPoint corner1{left * w, top * h}, corner2{right * w, bottom * h};
    pbChangeLineTypeArray(graphHandle_, lineCount_, from, to, corner1, corner2, w, h);
}

// Changes the knots here and leaves the cells to the engine. Symbols are stored as key entry + 1,
// because 0 in a cell part means no symbol: changing entry 4 to 7 turns a stored 5 into an 8.
void CGMGraph::ChangeSymbolInGraph(int32_t from, int32_t to, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const ChartView* view = ownView();
    if (!view)
        return;
    PixelBox box{};
    CellPointToPixel(CellPoint{left, top}, box.left, box.top, *view);
    // The top left corner of the next cell is the far corner of the last one, so knots within cell
    // (right, bottom) still fall in the box.
    CellPointToPixel(CellPoint{right + 1, bottom + 1}, box.right, box.bottom, *view);
    // count() is the highest index in use, -1 without knots, so the loop includes it.
    for (int32_t i = 0; i <= specials_.count(); ++i) {
        SpecialRecord special = specials_.get(i);
        if (special.symbol != from + 1)
            continue;
        int32_t x = 0, y = 0;
        CellPointToPixel(special.position, x, y, *view);
        if (box.holds(x, y)) {
            special.symbol = static_cast<uint8_t>(to + 1);
            specials_.store(i, special);
        }
    }
    CellPoint topLeft{left, top};
    CellPoint bottomRight{right, bottom};
    pbChangeSymbolInGraph(graphHandle_, topLeft, bottomRight, from + 1, to + 1);
}

void CGMGraph::DeleteLineFromGraph(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // NoOfLines() is likewise the highest entry index, so an entry equal to it is still valid.
    if (entry < 0 || entry > colorKey_->NoOfLines())
        return;
    const ChartView* view = ownView();
    if (!view)
        return;
    const int32_t w = view->iCellWidth, h = view->iCellHeight;
    // A corner 1 left of the grid means the whole chart.
    PixelPoint corner1{-1, 0}, corner2{0, 0};
    if (useRectangle) {
        corner1 = {left * w, top * h};
        corner2 = {right * w, bottom * h};
    }
    BusyPointerScope busy(ShownBy(hooks()));
    // The count goes through a local that is written back after the call, so that lineCount_
    // follows what the engine leaves.
    int32_t count = lineCount_;
    pbDeleteLineTypeArray(graphHandle_, count, entry, corner1, corner2, w, h);
    lineCount_ = count;
}

// Removes the symbol from knots first, then from cells. The whole-chart case is handed to the
// engine; a rectangle is walked cell by cell here and leaves the numbering of other symbols alone,
// because the key entry stays in use elsewhere.
void CGMGraph::DeleteSymbolFromGraph(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const ChartView* view = ownView();
    if (!view || entry < 0 || entry > colorKey_->NoOfSymbols())
        return;
    const int32_t w = view->iCellWidth, h = view->iCellHeight;
    BusyPointerScope busy(ShownBy(hooks()));
    RemoveSymbolSpecials(entry, useRectangle, left * w, top * h, right * w, bottom * h);
    const uint8_t symbol = static_cast<uint8_t>(entry + 1);
    if (!useRectangle) {
        pbDeleteSymbolFromArray(graphHandle_, symbol);
        return;
    }
    // right and bottom are exclusive for cells: left 2 and right 5 cover columns 2, 3 and 4.
    for (int32_t column = left; column < right; ++column) {
        for (int32_t row = top; row < bottom; ++row) {
            SymbolCell cell;
            pbGetSymbolArray(graphHandle_, column, row, cell);
            // One cell can carry the symbol in several parts, so its parts are all tested before a
            // single write, and untouched cells are not written.
            bool changed = false;
            for (uint8_t& part : cell.part) {
                if (part == symbol) {
                    part = 0;
                    changed = true;
                }
            }
            if (changed)
                pbSetSymbolArray(graphHandle_, column, row, cell);
        }
    }
}

// Compacts the knot store in place; here the rectangle is in pixels, not cells. Without a
// rectangle, symbols above the deleted one move down to match a key that loses the entry: deleting
// entry 2 (symbol 3) from knots 3, 5, 1 leaves 4, 1.
void CGMGraph::RemoveSymbolSpecials(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const ChartView* view = ownView();
    if (!view || entry < 0 || entry > colorKey_->NoOfSymbols())
        return;
    const PixelBox box{left, top, right, bottom};
    const int32_t symbol = entry + 1;
    // Index of the last knot kept. It never passes i, so a store cannot overwrite a knot still to
    // be read, and if none is kept it stays -1, the count of an empty store.
    int32_t out = -1;
    for (int32_t i = 0; i <= specials_.count(); ++i) {
        SpecialRecord special = specials_.get(i);
        bool drop = special.symbol == symbol;
        if (drop && useRectangle) {
            int32_t x = 0, y = 0;
            CellPointToPixel(special.position, x, y, *view);
            drop = box.holds(x, y);
        }
        if (drop)
            continue;
        if (!useRectangle && special.symbol > symbol)
            --special.symbol;
        specials_.store(++out, special);
    }
    specials_.setCount(out);
}

// The chart goes first: DeleteSymbolFromGraph checks the entry against the key, and the last entry
// would fail that check once the key had dropped it.
void CGMGraph::DeleteSymbolFromAll(int32_t entry)
{
    DeleteSymbolFromGraph(entry, false, 0, 0, 0, 0);
    colorKey_->DeleteSymbolFromKey(entry);
}

// Clears everything for 0, the symbol key with cells and knots for 1, and the line key with lines
// and stitches for 2; other values change nothing. Storage returns to its starting capacity as
// well.
void CGMGraph::ClearChart(int32_t what)
{
    if (what == 0 || what == 1) {
        colorKey_->DeleteSymbolKey();
        if (ChartView* view = ownView())
            pbInitSymbolArray(graphHandle_, *view);
        // -1 marks the store as empty, as index 0 would already be a knot.
        specials_.setCount(-1);
        specials_.setCapacity(ElementStore<SpecialRecord>::kStartCapacity);
        specials_.resizeStorage(ElementStore<SpecialRecord>::kStartCapacity);
    }
    if (what == 0 || what == 2) {
        colorKey_->DeleteLineKey();
        lineCount_ = -1;
        lineCapacity_ = kStartLineCapacity;
        pbInitLineArray(graphHandle_, kStartLineCapacity, 0);
        stitches_.setCount(-1);
        stitches_.setCapacity(ElementStore<StitchRecord>::kStartCapacity);
        stitches_.resizeStorage(ElementStore<StitchRecord>::kStartCapacity);
    }
}

// Expects the new blackboard size in the view already. Only a shrunk board can leave lines or
// knots outside, so only then are they searched; a line goes as a whole if either end is outside,
// without being cut at the edge.
void CGMGraph::ResizeBlackboard(bool shrunk)
{
    ChartView* view = ownView();
    if (!view)
        return;
    pbResizeSymbolArray(graphHandle_, *view);
    bool deleted = false;
    if (shrunk) {
        const int32_t width = view->iBlackboardWidth, height = view->iBlackboardHeight;
        for (int32_t i = lineCount_; i >= 0; --i) {
            LineRecord line;
            pbGetLineArray(graphHandle_, i, line);
            if (line.start.column >= width || line.end.column >= width || line.start.row >= height ||
                line.end.row >= height) {
                DeleteLine(i, false);
                deleted = true;
            }
        }
        for (int32_t i = specials_.count(); i >= 0; --i) {
            const CellPoint at = specials_.get(i).position;
            if (at.column >= width || at.row >= height) {
                DeleteSpecial(i, false);
                deleted = true;
            }
        }
    }
    // Deleting without undo entries moves later lines and knots to other indexes, which older
    // entries would then name: the history ends here.
    if (deleted)
        ResetUndo();
    // Comes after the deletions, so that the used size is worked out from the elements that
    // remain.
    RecalcUsedSize(*this, *view, ChartHeaders[static_cast<size_t>(graphHandle_)]);
    view->iModified = -1;
    hooks().blackboardResized();
}

} // namespace gmh
