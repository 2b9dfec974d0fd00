#pragma once
// Erase and fill of the selected area of a chart, each behind its undo snapshot. The caller (the
// Delete, Cut and Fill commands) runs them only while an area is selected.
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/Selection.h"

namespace gmh {

// Empties the selected cells that lie on the blackboard and deletes the lines and special
// stitches inside the selected pixel box (its edges included). The used area stays and nothing
// is repainted: the callers repaint. Returns false when the user chose to keep the chart as it
// was rather than go on without undo (nothing changed then), true otherwise.
bool EraseSelection(CGMGraph& graph, ChartView& view, const EditState& edit);
// The same for a box given directly, under the title "Erase".
bool EraseBox(CGMGraph& graph, ChartView& view, const CellBox& cells, const PixelBox& pixels);

// Gives the drawing color (`iActiveEntry`) to every empty part of the selected cells on the
// blackboard: empty cells become full stitches, parts that hold a color keep it. Recounts the used
// size and repaints the chart and the silhouette.
void FillSelection(CGMGraph& graph, ChartView& view, const EditState& edit);

// The cell as the fill leaves it, and whether the fill writes it at all.
bool FillCell(SymbolCell& cell, uint8_t entry);

} // namespace gmh
