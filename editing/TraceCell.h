#pragma once
// One step of the auto-backstitch trace: one cell. The cell (masked to the clicked symbol in
// same-symbol mode, then simplified) contributes its outline pieces to the segment list and
// hands the neighbours that continue the area to the trace's work stack.
//
// Pieces, in this order: the cell's inner pieces (the dividing line of a half stitch entered
// from a side or clicked beside an empty half; the spokes between traced and empty triangles or
// quarters), then its sides left, right, top and bottom, except the side it was entered through
// and the sides its traced parts do not touch. At each side the neighbour decides: an empty
// neighbour gets the cell's occupied extent as an edge; a neighbour whose part on the shared
// side is occupied is pushed; otherwise the full edge, or the halves next to empty quarters.
// Cells beyond the grid read as empty, which closes an area along the chart's border.
#include <cstdint>

#include "editing/BackstitchSegments.h"
#include "editing/StitchParts.h"
#include "engine/ElementRecords.h"
#include "engine/EngineStore.h"

namespace gmh {

// How a cell was reached: 0 clicked, or entered through its right, left, bottom or top side.
enum EntryCode : int32_t { kEntryClicked = 0, kEntryRight = 1, kEntryLeft = 2, kEntryBottom = 3, kEntryTop = 4 };

// A cell waiting to be traced. `part` is the clicked part; only the first item uses it.
struct WorkItem {
    int32_t column = 0;
    int32_t row = 0;
    uint8_t part = 0;
    int32_t entry = kEntryClicked;
};

// What stays fixed during one trace.
struct TraceSettings {
    // The chart's symbol grid in the engine, read cell by cell (bounds-checked) without a call
    // through the engine's interface for each of the millions of reads a large area takes.
    const engine::ChartStore* grid = nullptr;
    int32_t mode = 0;          // 0 same symbol, 1 all symbols
    uint8_t clickedSymbol = 0; // the clicked part's byte
    int32_t lineStyle = 0;     // the color-key line entry of every piece
};

// Where a traced cell puts what it finds: the pieces, the cells to trace next, and the record of
// the cells already traced.
class TraceState {
public:
    virtual ~TraceState() = default;
    // Queues the cell unless it was traced already or waits already (whatever its part and entry).
    virtual void PushCell(const WorkItem& item) = 0;
    // Records the cell as traced.
    virtual void MarkVisited(int32_t column, int32_t row) = 0;
    // The cell as the trace sees it (TracedCellAt); a state may keep what it has read.
    virtual TracedCell CellAt(const TraceSettings& settings, int32_t column, int32_t row);

    SegmentList segments;
};

// The cell as the trace sees it: read from the engine, masked in same-symbol mode, simplified.
// A shape byte the trace does not know reads as an empty cell.
TracedCell TracedCellAt(const TraceSettings& settings, int32_t column, int32_t row);
// The same for a cell already read.
TracedCell TracedCellOf(SymbolCell cell, const TraceSettings& settings);

void TraceCell(const TraceSettings& settings, const WorkItem& item, TraceState& state);

} // namespace gmh
