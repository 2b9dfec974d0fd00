/*
 * Repeats a search for a line near the click. Each line found has its record read, is deleted from
 * the chart, and is then drawn once more in view coordinates.
 */
#include "editing/LineEraser.h"

#include "editing/EditingHooks.h"
#include "editing/UsedArea.h"
#include "engine/Engine.h"

namespace gmh {

void DeleteLinesAtPoint(CGMGraph& graph, ChartView& view, float x, float y)
{
    const int32_t handle = graph.GraphHandle();
    int32_t index = -1;
    pbFindCloseLine(handle, graph.iCountLines(), view, -1, x, y, index);
    while (index >= 0 && graph.iCountLines() >= 0) {
        LineRecord line;
        pbGetLineArray(handle, index, line);
        graph.DeleteLine(index, true);
        view.iModified = -1;
        OffsetLineRecord(line, line, -1, view.iFirstCol, view.iFirstRow);
        CurrentEditingHooks().DrawLineOnScreen(line, -1);
        if (graph.iCountLines() < 0)
            break;
        // The search resumes at the freed index, which may now name another line.
        const int32_t skip = index - 1;
        pbFindCloseLine(handle, graph.iCountLines(), view, skip, x, y, index);
    }
}

} // namespace gmh
