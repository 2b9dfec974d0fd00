/*
 * Turns a pixel selection into chart cells and runs a queue of merge pairs against the graph, one
 * pair after another. Only symbol merges over the used area delete key entries, so only they
 * renumber the pairs still waiting and pass on the removals at the end. The symbol queue is taken
 * by value, which keeps that renumbering out of the caller's list.
 */
#include "colorkey/MergeQueue.h"

#include <algorithm>

#include "colorkey/KeyWorkingCopy.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"

namespace gmh::colorkey {

namespace {

// A window not laid out yet has no cell size; a cell of one pixel keeps the division sound.
int32_t Cells(int32_t pixels, int32_t cellSize) { return IntDiv(pixels, std::max(1, cellSize)); }

} // namespace

CellArea SelectedSymbolArea(const ChartView& view, const EditState& edit)
{
    // With 10-pixel cells and iFirstCol 5, a selection from x = 20 to 50 gives columns 7 to 9 here
    // and 7 to 10 in SelectedLineArea.
    return {Cells(edit.iSelX1, view.iCellWidth) + view.iFirstCol, Cells(edit.iSelY1, view.iCellHeight) + view.iFirstRow,
            Cells(edit.iSelX2, view.iCellWidth) - 1 + view.iFirstCol,
            Cells(edit.iSelY2, view.iCellHeight) - 1 + view.iFirstRow};
}

CellArea SelectedLineArea(const ChartView& view, const EditState& edit)
{
    return {Cells(edit.iSelX1, view.iCellWidth) + view.iFirstCol, Cells(edit.iSelY1, view.iCellHeight) + view.iFirstRow,
            Cells(edit.iSelX2, view.iCellWidth) + view.iFirstCol, Cells(edit.iSelY2, view.iCellHeight) + view.iFirstRow};
}

void ApplySymbolMerges(CGMGraph& graph, ChartView& view, std::vector<MergePair> queue, const CellArea& area,
                       bool areaOnly)
{
    std::vector<EntryRemoval> removals;
    for (size_t k = 1; k < queue.size(); ++k) {
        view.iModified = -1;
        const MergePair pair = queue[k];
        if (areaOnly) {
            graph.ChangeSymbolInGraph(pair.from, pair.to, area.left, area.top, area.right, area.bottom);
            continue;
        }
        graph.ChangeSymbolInGraph(pair.from, pair.to, view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom);
        graph.DeleteSymbolFromAll(pair.from);
        // Both numbers are those in force just before this deletion, not the ones first queued.
        removals.push_back({pair.from, pair.to});
        // After entry 2 goes, a waiting pair 5 to 3 becomes 4 to 2, while numbers up to 2 stay.
        for (size_t j = k + 1; j < queue.size(); ++j) {
            if (queue[j].from > pair.from)
                --queue[j].from;
            if (queue[j].to > pair.from)
                --queue[j].to;
        }
    }
    if (!areaOnly && queue.size() > 1)
        KeepDrawingColorInKey(view, graph.ColorKey(), true, removals);
}

void ApplyLineMerges(CGMGraph& graph, ChartView& view, const std::vector<MergePair>& queue, const CellArea& area,
                     bool areaOnly)
{
    for (size_t k = 1; k < queue.size(); ++k) {
        view.iModified = -1;
        // No entry is deleted here, so the pairs need no renumbering.
        graph.ChangeLineInGraph(queue[k].from, queue[k].to, areaOnly ? area.left : -1, area.top, area.right,
                                area.bottom);
    }
}

} // namespace gmh::colorkey
