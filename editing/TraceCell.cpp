/*
 * Reads a chart cell, reduces it to the form the trace works on and hands each work item to the
 * tracer; without a grid, a default cell stands in.
 */
#include "editing/TraceCell.h"

#include "editing/CellTracer.h"

namespace gmh {

TracedCell TracedCellAt(const TraceSettings& settings, int32_t column, int32_t row)
{
    return TracedCellOf(settings.grid ? settings.grid->cell(column, row) : SymbolCell{}, settings);
}

TracedCell TracedCellOf(SymbolCell cell, const TraceSettings& settings)
{
    if (!IsKnownShape(cell.shape))
        return TracedCell{};
    // Masking comes first, so that the shape is simplified from the parts left after it.
    if (settings.mode == 0)
        MaskToSymbol(cell, settings.clickedSymbol);
    NormaliseCellShape(cell);
    return ToTracedCell(cell);
}

TracedCell TraceState::CellAt(const TraceSettings& settings, int32_t column, int32_t row)
{
    return TracedCellAt(settings, column, row);
}

void TraceCell(const TraceSettings& settings, const WorkItem& item, TraceState& state)
{
    tracing::CellTracer<TraceState>(settings, item, state).run();
}

} // namespace gmh
