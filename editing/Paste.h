#pragma once
// The paste of the block on the clipboard into a chart, its top-left cell on the clicked cell.
// The block's key entries are mapped onto the chart's key (editing/PasteKeyMerge.h); its stitched
// cells are written over the chart (empty block cells leave the chart's cells as they are), its
// lines and special stitches added where they land on the chart. One undo snapshot, titled
// "Paste", takes the whole paste back.
//
// The text is read and checked whole before anything else happens: a block that is no block,
// or a malformed one, is refused with a message and no snapshot, the chart and key unchanged.
//
// Decisions:
//  - Line ends may lie on the chart's right and bottom border lines, as the copy takes them, so
//    that a copied block pasted back gives the same lines. The used area takes in the cell of
//    each end; an end on a border line counts as the last column or row, so the area stays on
//    the chart.
//  - A chart line style without colors that a pasted line is drawn with (a full key fell back
//    on it) takes the block style's two colors, but only when no line already on the chart
//    draws with it: lines that were there keep their look.
//  - The chart is repainted once, when the paste ends.
#include <cstdint>

#include "document/ChartObject.h"
#include "editing/ClipboardBlock.h"

namespace gmh {

// The paste at (x, y), pixels of the view's chart surface. Reports its own failures.
void PasteFromClipboard(CGMGraph& graph, ChartView& view, float x, float y);

// The block already read placed with its top-left cell on chart cell (c0, r0), with no snapshot,
// repaint or status update: the caller's transaction does those. True when the color key gained
// entries or colors for the block.
bool PlaceBlock(CGMGraph& graph, ChartView& view, const ClipboardBlockContents& block, int32_t c0, int32_t r0);

// The chart cell under (x, y), pixels of the view.
void PasteOrigin(const ChartView& view, float x, float y, int32_t& c0, int32_t& r0);

// PasteWidth and PasteHeight from the clipboard's block header (kept when the clipboard holds no
// block), then each held to the view's blackboard: a size below 0 or above it becomes the
// blackboard's.
void ReadPasteSize(const ChartView& view);

// Whether the point a line end stands for lies on the chart, its border lines included.
bool LineEndOnBoard(const ChartView& view, const CellPoint& point);

} // namespace gmh
