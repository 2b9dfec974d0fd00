/*
 * Empties or fills the selected part of a chart, taking the undo snapshot before the first change.
 * Erasing works on two boxes, cells for the stitches and pixels for lines and special stitches,
 * which can lie between cell corners. Filling reads each cell, lets FillCell decide what it
 * becomes, and writes back only those it accepts.
 */
#include "editing/EraseFill.h"

#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"

namespace gmh {

namespace {

void emptyCells(int32_t handle, const ChartView& view, const CellBox& cells)
{
    // Cut to the board first, so no cell outside it is written.
    const CellBox box = ClipToBoard(cells, view);
    const SymbolCell empty{};
    for (int32_t c = box.c0; c <= box.c1; ++c)
        for (int32_t r = box.r0; r <= box.r1; ++r)
            pbSetSymbolArray(handle, c, r, empty);
}

void deleteLines(CGMGraph& graph, const ChartView& view, const PixelBox& pixels)
{
    // The highest line index goes in and comes back lowered through n, and must be stored in the
    // graph again. Below 0 no line is left, which can change the tools on offer.
    int32_t n = graph.iCountLines();
    pbDeleteLineTypeArray(graph.GraphHandle(), n, -1, pixels.topLeft(), pixels.bottomRight(), view.iCellWidth,
                          view.iCellHeight);
    graph.setiCountLines(n);
    if (n < 0)
        CurrentEditingHooks().UpdateToolStates();
}

// Downwards, since a deletion moves the last knot into the freed place.
void deleteSpecials(CGMGraph& graph, const ChartView& view, const PixelBox& pixels)
{
    for (int32_t i = graph.iCountSpecials(); i >= 0; --i) {
        int32_t x = 0, y = 0;
        CellPointToPixel(graph.GetSpecial(i).position, x, y, view);
        if (pixels.contains(x, y))
            graph.DeleteSpecial(i, false);
    }
}

} // namespace

bool EraseBox(CGMGraph& graph, ChartView& view, const CellBox& cells, const PixelBox& pixels)
{
    EditTransaction edit(graph, view, "Erase");
    if (!edit.TakeSnapshot())
        return false;
    emptyCells(graph.GraphHandle(), view, cells);
    deleteLines(graph, view, pixels);
    deleteSpecials(graph, view, pixels);
    edit.MarkChanged();
    return true;
}

bool EraseSelection(CGMGraph& graph, ChartView& view, const EditState& edit)
{
    return EraseBox(graph, view, SelectedCells(view, edit), SelectedPixels(view, edit));
}

bool FillCell(SymbolCell& cell, uint8_t entry)
{
    const int parts = SymbolCell::partsOfShape(cell.shape);
    if (cell.shape == kShapeEmpty) {
        cell = SymbolCell{kShapeFull, {entry, 0, 0, 0}};
        return true;
    }
    // A shape without parts has nothing to fill, and a full stitch with a color keeps it.
    if (parts == 0 || (cell.shape == kShapeFull && cell.part[0] != 0))
        return false;
    // Only parts holding 0 take the entry: a half stitch with parts {5, 0} filled with 3 becomes
    // {5, 3}.
    for (int i = 0; i < parts; ++i)
        if (cell.part[static_cast<size_t>(i)] == 0)
            cell.part[static_cast<size_t>(i)] = entry;
    return true;
}

void FillSelection(CGMGraph& graph, ChartView& view, const EditState& edit)
{
    EditTransaction fill(graph, view, "Fill", {EditTransaction::Repaint::ChartAndSilhouette, false});
    if (!fill.TakeSnapshot())
        return;
    // Marked before the first write, so the repaint follows even if the loop is left by an
    // exception.
    fill.MarkChanged();
    // Parts store the entry index plus one, because 0 means no symbol: active entry 4 is written
    // as 5.
    const uint8_t entry = static_cast<uint8_t>(view.iActiveEntry + 1);
    const CellBox box = ClipToBoard(SelectedCells(view, edit), view);
    const int32_t handle = graph.GraphHandle();
    for (int32_t c = box.c0; c <= box.c1; ++c)
        for (int32_t r = box.r0; r <= box.r1; ++r) {
            SymbolCell cell;
            pbGetSymbolArray(handle, c, r, cell);
            if (FillCell(cell, entry))
                pbSetSymbolArray(handle, c, r, cell);
        }
    // A recount rather than a widening by the box: the header's used width and height, which
    // printing and saving read, follow the used area only through it.
    if (!box.empty())
        CurrentEditingHooks().RecalcGraphSize();
}

} // namespace gmh
