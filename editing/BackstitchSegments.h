#pragma once
// The outline pieces of an auto-backstitch trace on their way to the chart. Pieces arrive one
// cell at a time, each kept in a fixed direction (vertical ones downwards, horizontal ones
// rightwards; diagonals as made). Once the trace is done, pieces that continue each other along
// a row are joined into one line, and every remaining piece becomes a backstitch line of the
// chart, in list order.
//
// The joining orders the pieces by a text key (start row, end row, start column, end column,
// each written with at least three digits) and folds each run of touching horizontal pieces
// into the piece that comes first in that order, which keeps its place in the list; the other
// pieces of the run leave the list. Pieces on a grid row (anchors 0 and 1) never join pieces
// half a row lower (anchors 2 and 3). Vertical pieces are never joined.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ElementRecords.h"

namespace gmh {

class CGMGraph;

using SegmentList = std::vector<LineRecord>;

// Orders the piece's ends as above and appends it.
void AddSegment(SegmentList& segments, LineRecord line);
// The ordering key of a piece.
std::string SegmentKey(const LineRecord& line);
// Joins touching horizontal pieces in place. One sort and one pass, however long the list.
void TidySegments(SegmentList& segments);
// Adds every piece to the chart as a line, without undo entries (the trace's snapshot covers
// them). The line store is enlarged once for all of them.
void CommitSegments(const SegmentList& segments, CGMGraph& graph);

} // namespace gmh
