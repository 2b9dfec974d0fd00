/*
 * Grows a chart view's used rectangle to include a cell or the cells beside a line's two ends, and
 * shifts lines by a cell offset. A line end is first turned into a cell and then goes through the
 * same widening as a drawn cell.
 */
#include "editing/UsedArea.h"

namespace gmh {

void ExtendUsedArea(ChartView& view, int32_t column, int32_t row)
{
    // With nothing used yet, all four sides start at this cell, so the comparisons below change
    // nothing.
    if (view.iUsedLeft < 0) {
        view.iUsedTop = view.iUsedBottom = row;
        view.iUsedLeft = view.iUsedRight = column;
    }
    if (row < view.iUsedTop)
        view.iUsedTop = row;
    if (column < view.iUsedLeft)
        view.iUsedLeft = column;
    if (row > view.iUsedBottom)
        view.iUsedBottom = row;
    if (column > view.iUsedRight)
        view.iUsedRight = column;
}

namespace {

// Anchors 0 and 2 lie on the cell's left edge, 0 and 1 on its top edge; anchors from 4 up fail
// both tests and are never moved.
bool noHalfRight(const CellPoint& p) { return p.anchor == 0 || p.anchor == 2; }
bool noHalfDown(const CellPoint& p) { return p.anchor == 0 || p.anchor == 1; }

// Turns an end on a grid line into the cell beside it, towards the other end.
void stepTowards(CellPoint& end, int32_t from, int32_t to, bool across, uint8_t half, int32_t CellPoint::*axis)
{
    if (!across || from == to)
        return;
    end.anchor = static_cast<uint8_t>(end.anchor + half);
    if (from > to)
        end.*axis -= 1;
}

} // namespace

void ExtendUsedAreaByLine(ChartView& view, const LineRecord& line)
{
    CellPoint a = line.start;
    CellPoint b = line.end;
    // The directions come from the original ends, because each step may move a or b.
    const int32_t x1 = line.start.column, y1 = line.start.row, x2 = line.end.column, y2 = line.end.row;
    stepTowards(a, x1, x2, noHalfRight(a), 1, &CellPoint::column);
    stepTowards(b, x2, x1, noHalfRight(b), 1, &CellPoint::column);
    stepTowards(a, y1, y2, noHalfDown(a), 2, &CellPoint::row);
    stepTowards(b, y2, y1, noHalfDown(b), 2, &CellPoint::row);
    // Both ends can still be on a horizontal grid line only if the line runs along it. From corner
    // (2, 5) to corner (4, 5) the steps give columns 2 and 3; with iUsedTop at 3 the row becomes
    // 4, otherwise it stays 5.
    if (noHalfDown(a) && noHalfDown(b) && y1 == y2 && view.iUsedTop < y2 && view.iUsedBottom >= 0) {
        a.row -= 1;
        b.row -= 1;
    }
    if (noHalfRight(a) && noHalfRight(b) && x1 == x2 && view.iUsedLeft < x2 && view.iUsedRight >= 0) {
        a.column -= 1;
        b.column -= 1;
    }
    ExtendUsedArea(view, a.column, a.row);
    ExtendUsedArea(view, b.column, b.row);
}

void OffsetLineRecord(const LineRecord& source, LineRecord& target, int32_t sign, int32_t column, int32_t row)
{
    const int32_t dc = sign * column, dr = sign * row;
    const CellPoint start = source.start, end = source.end;
    target.start.column = start.column + dc;
    target.start.row = start.row + dr;
    target.end.column = end.column + dc;
    target.end.row = end.row + dr;
}

} // namespace gmh
