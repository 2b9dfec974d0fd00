// The line array.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/EngineGeometry.h"
#include "engine/EngineStore.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

// Lines are kept in the chart's store and addressed by index; the n taken by the calls below is
// the index of the last line, not a count, and upperLineIndex turns it into the last index they
// visit. Removing or deleting closes the gaps, so indexes a caller holds from before may then name
// other lines.
void pbInitLineArray(int32_t handle, int32_t capacity, int32_t keep)
{
    if (ChartStore* store = registeredChart(handle))
        store->resetLines(capacity, keep != 0);
}

void pbGetLineArray(int32_t handle, int32_t index, LineRecord& line)
{
    const ChartStore* store = registeredChart(handle);
    line = store ? store->line(index) : LineRecord{};
}

void pbSetLineArray(int32_t handle, int32_t index, const LineRecord& line)
{
    if (ChartStore* store = registeredChart(handle))
        store->setLine(index, line);
}

// n comes by value, so the caller's own last index is not lowered here, unlike in
// pbDeleteLineTypeArray.
void pbRemoveLineFromArray(int32_t handle, int32_t n, int32_t index)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const int32_t upper = store->upperLineIndex(n);
    if (index < 0 || index > upper)
        return;
    auto lines = store->lines();
    std::copy(lines.begin() + index + 1, lines.begin() + upper + 1, lines.begin() + index);
    lines[static_cast<size_t>(upper)] = LineRecord{};
}

namespace {

// Where a line-style change or deletion applies: a rectangle of whole-chart pixels, or the whole
// chart when corner 1 has a negative x.
class LineArea {
public:
    // The one-end rule comes from the store's last view, not from an argument, so it depends on
    // calls made earlier.
    LineArea(const ChartStore& store, const PixelPoint& corner1, const PixelPoint& corner2, int32_t cellWidth,
             int32_t cellHeight)
        : cell_(CellMetrics::ofSize(cellWidth, cellHeight)), oneEnd_(store.lastView().iBlockOneEndIn != 0)
    {
        // The corners may come in either order, as between sorts them. Only the x of corner 1 is
        // tested; 0 still makes a box.
        if (corner1.x >= 0)
            box_ = engine::PixelBox::between(corner1.x, corner1.y, corner2.x, corner2.y);
    }
    bool wholeChart() const { return !box_; }
    bool covers(const LineRecord& l) const { return !box_ || engine::lineInBox(l, cell_, *box_, oneEnd_); }

private:
    CellMetrics cell_;
    bool oneEnd_;
    std::optional<engine::PixelBox> box_;
};

// Distance in pixels from the point to the segment between a and b.
double distanceToSegment(double px, double py, const PixelPosition& a, const PixelPosition& b)
{
    const double ax = static_cast<double>(a.x), ay = static_cast<double>(a.y);
    const double dx = static_cast<double>(b.x) - ax, dy = static_cast<double>(b.y) - ay;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    // The point is projected onto the line and held to the segment: from (0,0) to (10,0), the
    // point (13,4) gives t 1.3, held to 1, and distance 5. A segment of no length keeps t at 0,
    // which avoids dividing by zero and measures to a.
    if (lengthSquared > 0.0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

void pbChangeLineTypeArray(int32_t handle, int32_t n, int32_t from, int32_t to, const PixelPoint& corner1,
                           const PixelPoint& corner2, int32_t cellWidth, int32_t cellHeight)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const LineArea area(*store, corner1, corner2, cellWidth, cellHeight);
    auto lines = store->lines();
    for (int32_t i = 0; i <= store->upperLineIndex(n); ++i) {
        LineRecord& l = lines[static_cast<size_t>(i)];
        if (l.keyLine == from && area.covers(l))
            l.keyLine = to;
    }
}

void pbDeleteLineTypeArray(int32_t handle, int32_t& n, int32_t entry, const PixelPoint& corner1,
                           const PixelPoint& corner2, int32_t cellWidth, int32_t cellHeight)
{
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    const LineArea area(*store, corner1, corner2, cellWidth, cellHeight);
    // Deleting one entry's lines from the whole chart also moves higher entry numbers down by one:
    // with entry 2 deleted, a line of entry 4 becomes entry 3. A deletion within a box, or of all
    // entries (entry below 0), leaves the numbers alone.
    const bool renumber = area.wholeChart() && entry >= 0;
    auto lines = store->lines();
    const int32_t upper = store->upperLineIndex(n);
    int32_t kept = 0;
    for (int32_t i = 0; i <= upper; ++i) {
        LineRecord l = lines[static_cast<size_t>(i)];
        if ((entry < 0 || l.keyLine == entry) && area.covers(l))
            continue;
        if (renumber && l.keyLine > entry)
            --l.keyLine;
        // Compacting in place is sound because kept never passes i, so no unread line is
        // overwritten and the order stays.
        lines[static_cast<size_t>(kept++)] = l;
    }
    for (int32_t i = kept; i <= upper; ++i)
        lines[static_cast<size_t>(i)] = LineRecord{};
    // The caller's n becomes the last kept index, -1 when no line is left.
    n = kept - 1;
}

void pbFindCloseLine(int32_t handle, int32_t n, const ChartView& view, int32_t skip, float x, float y,
                     int32_t& index)
{
    // Set first, so that a missing chart also reports no line.
    index = -1;
    ChartStore* store = registeredChart(handle);
    if (!store)
        return;
    store->noteView(view);
    const CellMetrics cell = CellMetrics::of(view);
    // The point is relative to the view origin, while CellPointPixel gives whole-chart pixels:
    // with first column 20 and cell width 10, x 35 becomes 235.
    const double px = double{x} + static_cast<double>(view.iFirstCol) * cell.width;
    const double py = double{y} + static_cast<double>(view.iFirstRow) * cell.height;
    // Half the smaller cell side, but at least 2 pixels: a 10 by 12 cell gives 5, a 3 by 3 cell
    // gives 2.
    const double reach = std::max(0.5 * std::min(cell.width, cell.height), 2.0);
    // The nearest near line after the start index; when none lies after it, the nearest before
    // it, so that a caller deleting what it finds and searching again from the found index - 1
    // still meets the near lines that lay before the nearest one.
    const int64_t upper = store->upperLineIndex(n);
    const int64_t first = int64_t{std::max(skip, -1)} + 1;
    const auto nearest = [&](int64_t from, int64_t to) {
        int64_t found = -1;
        double best = reach;
        for (int64_t i = from; i <= to; ++i) {
            const LineRecord l = store->line(i);
            const double d = distanceToSegment(px, py, CellPointPixel(l.start, cell), CellPointPixel(l.end, cell));
            // The second test lets a line exactly at the reach count while none is found; on later
            // ties the lowest index stays.
            if (d < best || (d == best && found < 0)) {
                best = d;
                found = i;
            }
        }
        return found;
    };
    int64_t found = nearest(first, upper);
    if (found < 0)
        found = nearest(0, std::min(first - 1, upper));
    index = static_cast<int32_t>(found);
}

} // namespace gmh
