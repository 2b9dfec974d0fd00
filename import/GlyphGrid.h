#pragma once
// The glyph grid of a font library and its change of cell size: 95 glyph blocks, 19 block
// columns by 5 block rows counted from the chart's first cell, block (i, j) covering columns
// i x width to i x width + width - 1 and rows j x height to j x height + height - 1. A new
// cell size moves every block to its place in the new grid, in an order in which no block is
// covered before it has moved itself.
//
// Decisions:
//  - The one snapshot of a cell-size change also gives the old width, height and spacing back
//    when it is undone, so that the header again describes the cells the undo puts back.
//  - A chart that was never a font library (a glyph size below 1) has no grid to move: the new
//    geometry is stored and nothing moves.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"

namespace gmh::imports {

inline constexpr int32_t kGlyphBlockColumns = 19;
inline constexpr int32_t kGlyphBlockRows = 5;

// The value a box of the Font Library Properties dialog holds once it has lost the focus: the
// leading number of its text, truncated; height and width (boxes 0 and 1) 2 to 100, character
// spacing (box 2) -1 to 100 with anything below -1 becoming 0.
int32_t ClampLibraryParm(int box, std::string_view text);

// The blocks (i, j) in the order they move from a cell size w0 x h0 to width x height.
std::vector<std::pair<int32_t, int32_t>> GlyphMoveOrder(int32_t width, int32_t height, int32_t w0, int32_t h0);

// Checks that the blackboard takes the new grid ("The blackboard needs to be n columns wider to
// use this cell size", then the rows), marks the chart changed, and stores the new geometry,
// moving the glyph blocks under one snapshot when the cell size changed. False when refused
// (by a check, or No to going on without undo); nothing is then stored.
bool ChangeGlyphGeometry(CGMGraph& graph, ChartView& view, ChartHeader& header, int32_t width, int32_t height,
                         int32_t spacing);

} // namespace gmh::imports
