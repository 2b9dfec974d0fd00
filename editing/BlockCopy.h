#pragma once
// Duplicating part of a chart inside the same chart: a dragged block copied to where it was
// dropped, and the mirror image of the selection placed next to it.
#include <cstdint>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/Selection.h"

namespace gmh {

// Copies the block between the old corners (view pixels; the second the grid point after the
// last cell) to the new top-left corner: its cells, the lines that belong to it (both ends in
// its pixel box, or one end when the option "One End In" is set) and its special stitches.
// Nothing happens for a block reaching past the blackboard's right or bottom edge or a copy
// onto its own place. A copied line or knot that would leave the board is not added. With
// `snapshot` an undo snapshot titled "Copy Block" comes first. The caller repaints.
void CopyBlock(CGMGraph& graph, ChartView& view, PixelPoint oldTopLeft, PixelPoint oldBottomRight,
               PixelPoint newTopLeft, PixelPoint newBottomRight, bool snapshot);

enum FlipCopyDirection : int32_t { kFlipCopyTop = 0, kFlipCopyBottom = 1, kFlipCopyLeft = 2, kFlipCopyRight = 3 };

// Places the mirror image of the selection directly beyond its edge on the given side: the cell
// k cells beyond the edge gets the selection's cell k cells inside it, turned; lines and knots
// are mirrored across the same edge. What would land off the board is dropped. The target is
// erased first under one undo snapshot ("Erase"), so one undo step takes the whole copy back.
// The selection stays as it was; the used size is recounted, the chart and the silhouette are
// repainted.
void FlipCopySelection(CGMGraph& graph, ChartView& view, const EditState& edit, int32_t direction);

} // namespace gmh
