#include "editing/BackstitchSegments.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "document/ChartObject.h"
#include "platform/BasicNumerics.h"
#include "platform/SortIndex.h"

namespace gmh {
namespace {

bool isHorizontal(const LineRecord& s) { return s.start.row == s.end.row; }

// Anchors 0 and 1 lie on the grid row, 2 and 3 half a row lower.
bool onOneHalfRow(const LineRecord& s) { return (s.start.anchor < 2) == (s.end.anchor < 2); }

// Whether `next` continues `first` along their row.
bool continues(const LineRecord& first, const LineRecord& next)
{
    return isHorizontal(first) && isHorizontal(next) && next.start.row == first.start.row &&
           first.end.column == next.start.column && first.end.anchor == next.start.anchor && onOneHalfRow(first) &&
           onOneHalfRow(next);
}

} // namespace

void AddSegment(SegmentList& segments, LineRecord line)
{
    if (line.start.column == line.end.column && line.start.row > line.end.row) {
        std::swap(line.start.row, line.end.row);
        std::swap(line.start.anchor, line.end.anchor);
    } else if (line.start.row == line.end.row && line.start.column > line.end.column) {
        std::swap(line.start.column, line.end.column);
        std::swap(line.start.anchor, line.end.anchor);
    }
    segments.push_back(line);
}

std::string SegmentKey(const LineRecord& line)
{
    return FormatZeroPadded(line.start.row, 3) + FormatZeroPadded(line.end.row, 3) +
           FormatZeroPadded(line.start.column, 3) + FormatZeroPadded(line.end.column, 3);
}

void TidySegments(SegmentList& segments)
{
    const size_t n = segments.size();
    if (n < 2)
        return;
    std::vector<std::string> keys(n);
    std::transform(segments.begin(), segments.end(), keys.begin(), SegmentKey);
    std::vector<int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    SortIndexByKey(keys, order);

    // Which pieces continue their predecessor in that order, all decided on the pieces as made.
    std::vector<bool> continuesPrevious(n, false);
    for (size_t p = 1; p < n; ++p)
        continuesPrevious[p] = continues(segments[static_cast<size_t>(order[p - 1])], segments[static_cast<size_t>(order[p])]);
    // Folding from the end of the order, each piece hands its (already extended) end on to its
    // predecessor, so that a run ends up in its first piece.
    std::vector<bool> joined(n, false);
    for (size_t p = n - 1; p >= 1; --p) {
        if (!continuesPrevious[p])
            continue;
        const auto next = static_cast<size_t>(order[p]);
        segments[static_cast<size_t>(order[p - 1])].end = segments[next].end;
        joined[next] = true;
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!joined[i])
            segments[kept++] = segments[i];
    segments.resize(kept);
}

void CommitSegments(const SegmentList& segments, CGMGraph& graph)
{
    const int64_t needed = int64_t{graph.iCountLines()} + static_cast<int64_t>(segments.size());
    if (needed > graph.MaxLines())
        graph.setMaxLines(static_cast<int32_t>(std::min<int64_t>(needed, INT32_MAX)));
    for (const LineRecord& s : segments)
        graph.AddLine(false, s);
}

} // namespace gmh
