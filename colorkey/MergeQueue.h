#pragma once
// Carrying out the merges queued in the "Merge Symbols/Lines" dialog, on the chart and its key.
// Nothing here shows anything, so the rules are driven by tests directly.
//
// The queue keeps the dialog's shape: element 0 is a placeholder, pairs start at 1, in the order
// queued, and name entries as the key was when the dialog opened. A symbol merged over the whole
// chart leaves the key (DeleteSymbolFromAll), which moves every later entry down one; the later
// pairs are renumbered as each one is carried out, so that they keep naming the same entries.
// Line-style entries always stay in the key.
#include <cstdint>
#include <vector>

namespace gmh {
class CGMGraph;
struct ChartView;
struct EditState;
}

namespace gmh::colorkey {

struct MergePair {
    int32_t from = 0;
    int32_t to = 0;
};

// A rectangle of cells, every edge inside it.
struct CellArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The selection rectangle of `edit` (pixels of the window's surface) as cells of `view`. For
// symbols right and bottom are the last cells inside the rectangle; for lines they are the
// cells at its far edges, which the line change turns into pixel edges itself.
CellArea SelectedSymbolArea(const ChartView& view, const EditState& edit);
CellArea SelectedLineArea(const ChartView& view, const EditState& edit);

// The symbol pairs in queue order: inside `area` with `areaOnly` (the key keeps every entry),
// otherwise over the view's used area (iUsedLeft to iUsedBottom, brought up to date by the
// caller), each from entry then leaving the key. Marks the chart changed for every pair.
// Afterwards the drawing color is pulled back into the key when entries left it.
void ApplySymbolMerges(CGMGraph& graph, ChartView& view, std::vector<MergePair> queue, const CellArea& area,
                       bool areaOnly);

// The line pairs in queue order: inside `area` with `areaOnly`, otherwise over the whole chart.
void ApplyLineMerges(CGMGraph& graph, ChartView& view, const std::vector<MergePair>& queue, const CellArea& area,
                     bool areaOnly);

} // namespace gmh::colorkey
