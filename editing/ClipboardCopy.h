#pragma once
// Copy of the selected block of a chart to the clipboard as a dense block text: the chart's
// whole color key (so that every part, line style and special stitch keeps its meaning without
// renumbering), the lines and special stitches that belong to the block, and every cell.
//
// Decisions:
//  - A selection reaching past the chart is first cut down to the chart, so that the header
//    states exactly the cells that follow.
//  - A line end or special stitch belongs to the block when the point it stands for lies in
//    the block's box, its border grid lines included; quarter anchors are placed where they lie
//    (a rule on the anchor code alone took some just right of the box).
//  - The text is built in one growing buffer; the counting pass only tells how far the text is
//    padded with blanks.
#include <cstdint>
#include <string>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/Selection.h"

namespace gmh {

struct CopyCounts {
    int32_t full = 0, half = 0, quarter = 0, empty = 0;
    int32_t lines = 0, specials = 0;
    int32_t delGrid = 0, stitches = 0, annotations = 0; // always 0: no such records are copied
    friend bool operator==(const CopyCounts&, const CopyCounts&) = default;
};

// The block a copy of the selection takes: the selected cells on the chart.
CellBox CopyBlockCells(const ChartView& view, const EditState& edit);
// Whether the point a line end or special stitch stands for lies in the box or on its border.
bool PointInBlock(const CellPoint& point, const CellBox& box);

// What a copy of the selection would write.
CopyCounts CountCopyBlock(const CGMGraph& graph, const ChartView& view, const EditState& edit);
// The text a copy of the selection puts on the clipboard, blank-padded to its full length.
std::string CopyBlockText(const CGMGraph& graph, const ChartView& view, const EditState& edit);

// Puts the selection on the clipboard and sets PasteWidth and PasteHeight. A failure is shown
// ("Could not complete clipboard copy" and its number, title "Clipboard") and answers false with
// the clipboard as it was.
bool CopyBlockToClipboard(const CGMGraph& graph, const ChartView& view, const EditState& edit);

} // namespace gmh
