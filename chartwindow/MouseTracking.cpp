// Tracking of the drawing tools while the mouse moves over the chart surface: the paste preview
// follows the pointer; with a button held (or a sticky chain running) a block move drags its
// rectangle, the select tool draws the selection (scrolling the view when the pointer leaves
// the surface), the line tools move their rubber band, and otherwise cells are painted or
// erased and knots placed or erased, one cell or point at a time.
//
// A mouse-move event touches one cell or knot at most: repeated events over the same cell, part
// or point return before any engine call. Every painted or erased cell is its own undo entry.
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/MouseTools.h"
#include "chartwindow/PastePreview.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/StitchChoice.h"
#include "chartwindow/WindowGlobals.h"
#include "document/ChartObject.h"
#include "document/Geometry.h"
#include "document/UndoRing.h"
#include "document/ViewRecords.h"
#include "editing/Paste.h"
#include "editing/UsedArea.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {

namespace {

constexpr int kSelectionScrollPauseMs = 1000;

// A placed or removed knot shows what a whole paint shows around its point (a knot is not
// drawn on the silhouette).
void ShowChangedKnot(ChartWindow& w, const CellPoint& viewPoint)
{
    w.RepaintCells(viewPoint.column, viewPoint.row, viewPoint.column, viewPoint.row);
}

// The chart point under the position for knots, or false when it is off the chart.
bool KnotPointAt(const ChartView& v, float x, float y, CellPoint& chartPoint)
{
    const SnappedPoint s = PixelToLinePoint(x, y, v);
    chartPoint = s.point;
    chartPoint.column += v.iFirstCol;
    chartPoint.row += v.iFirstRow;
    return chartPoint.column >= 0 && chartPoint.row >= 0 && chartPoint.column < v.iBlackboardWidth &&
           chartPoint.row < v.iBlackboardHeight;
}

bool SameAsLast(const CellPoint& viewPoint)
{
    return viewPoint.column == LastCellPoint.column && viewPoint.row == LastCellPoint.row &&
           viewPoint.anchor == LastCellPoint.anchor;
}

void EraseKnot(ChartWindow& w, float x, float y)
{
    const ChartView& v = w.view();
    CellPoint point;
    if (!KnotPointAt(v, x, y, point))
        return;
    const CellPoint viewPoint = PixelToLinePoint(x, y, v).point;
    if (SameAsLast(viewPoint) && viewPoint.anchor != 3)
        return;
    int32_t index = -1;
    FindSpecialAt(point, index);
    if (index < 0)
        return;
    w.GMGraph().DeleteSpecial(index, true);
    w.view().iModified = -1;
    ShowChangedKnot(w, viewPoint);
}

void PlaceKnot(ChartWindow& w, float x, float y)
{
    ChartView& v = w.view();
    CellPoint point;
    if (!KnotPointAt(v, x, y, point))
        return;
    // Knots are not placed at cell centres by dragging.
    const CellPoint viewPoint = PixelToLinePoint(x, y, v).point;
    if (viewPoint.anchor == 3 || SameAsLast(viewPoint))
        return;
    LastCellPoint.column = viewPoint.column;
    LastCellPoint.row = viewPoint.row;
    LastCellPoint.anchor = viewPoint.anchor;
    int32_t index = -1;
    FindSpecialAt(point, index);
    v.iModified = -1;
    SpecialRecord knot;
    knot.position = point;
    knot.symbol = static_cast<uint8_t>(v.iActiveEntry + 1);
    if (index < 0)
        w.GMGraph().AddSpecial(true, knot);
    else
        w.GMGraph().SetSpecial(index, true, knot);
    ShowChangedKnot(w, viewPoint);
}

// A changed cell shows what a whole paint shows there, on the surface and on the silhouette.
void ShowChangedCell(ChartWindow& w, const ViewCell& c)
{
    w.RepaintCells(c.column, c.row, c.column, c.row);
    DrawSilhouetteCell(w.view().iFirstCol + c.column, w.view().iFirstRow + c.row);
}

void EraseCell(ChartWindow& w, float x, float y)
{
    ChartView& v = w.view();
    const ViewCell c = ViewCellAt(v, x, y);
    if (c.column < 0 || c.row < 0)
        return;
    if (LastCellPoint.column != -1 && c.column == LastCellPoint.column && c.row == LastCellPoint.row)
        return;
    LastCellPoint.column = c.column;
    LastCellPoint.row = c.row;
    if (!ViewCellOnChart(v, c))
        return;
    const int32_t column = v.iFirstCol + c.column, row = v.iFirstRow + c.row;
    const int32_t handle = w.GMGraph().GraphHandle();
    SymbolCell cell;
    pbGetSymbolArray(handle, column, row, cell);
    w.GMGraph().PushUndoSymbol(kUndoSymbol, column, row, cell);
    if (cell.shape == 0)
        return;
    v.iModified = -1;
    pbSetSymbolArray(handle, column, row, EmptyCell);
    ShowChangedCell(w, c);
}

void WidenUsedArea(ChartView& v, int32_t column, int32_t row)
{
    const ChartView before = v;
    ExtendUsedArea(v, column, row);
    if (before.iUsedLeft != v.iUsedLeft || before.iUsedTop != v.iUsedTop || before.iUsedRight != v.iUsedRight ||
        before.iUsedBottom != v.iUsedBottom)
        ShowGraphSizeStatus();
}

void PaintCell(ChartWindow& w, float x, float y)
{
    ChartView& v = w.view();
    const ViewCell c = ViewCellAt(v, x, y);
    if (c.column < 0 || c.row < 0)
        return;
    const int32_t ox = CLng(x - static_cast<float>(v.iCellWidth) * static_cast<float>(c.column));
    const int32_t oy = CLng(y - static_cast<float>(v.iCellHeight) * static_cast<float>(c.row));
    const CellGeometryPx geometry{v.iCellWidth, v.iCellHeight, v.iHalfCellWidth, v.iHalfCellHeight};
    const std::optional<ShapePart> chosen = PaintedShapePart(v.iTool, ox, oy, geometry);
    if (!chosen)
        return;
    if (LastCellPoint.column != -1 && c.column == LastCellPoint.column && c.row == LastCellPoint.row &&
        chosen->part == LastCellPoint.part)
        return;
    LastCellPoint.column = c.column;
    LastCellPoint.row = c.row;
    LastCellPoint.part = chosen->part;
    if (!ViewCellOnChart(v, c))
        return;
    v.iModified = -1;
    const int32_t column = v.iFirstCol + c.column, row = v.iFirstRow + c.row;
    const int32_t handle = w.GMGraph().GraphHandle();
    SymbolCell old;
    pbGetSymbolArray(handle, column, row, old);
    w.GMGraph().PushUndoSymbol(kUndoSymbol, column, row, old);
    // A new shape starts with all its parts empty; the same shape keeps its other parts.
    SymbolCell cell = old.shape == chosen->shape ? old : SymbolCell{chosen->shape, {}};
    cell.part[static_cast<size_t>(chosen->part)] = static_cast<uint8_t>(v.iActiveEntry + 1);
    pbSetSymbolArray(handle, column, row, cell);
    WidenUsedArea(v, column, row);
    ShowChangedCell(w, c);
}

// The paste preview follows the cell under the pointer, with or without a button.
void FollowPaste(ChartWindow& w, float x, float y)
{
    EditState& e = w.edit();
    const ViewCell c = ViewCellAt(w.view(), x, y);
    if (c.column == e.iPasteCol && c.row == e.iPasteRow)
        return;
    ShowPastePreview(0);
    w.Graph().update();
    e.iPasteCol = c.column;
    e.iPasteRow = c.row;
    ReadPasteSize(w.view());
    ShowPastePreview(1);
}

// Keeps the moved rectangle on the chart, its size unchanged, each test on what the last left.
void KeepOnChart(int32_t& a, int32_t& b, int32_t low, int32_t high)
{
    if (a < low) {
        b += low - a;
        a = low;
    }
    if (b < low) {
        a += low - b;
        b = low;
    }
    if (a > high) {
        b -= a - high;
        a = high;
    }
    if (b > high) {
        a -= b - high;
        b = high;
    }
}

void TrackMove(ChartWindow& w, float x, float y)
{
    EditState& e = w.edit();
    const ChartView& v = w.view();
    if (x == static_cast<float>(lLastMouseX) && y == static_cast<float>(lLastMouseY))
        return;
    lLastMouseX = CLng(x);
    lLastMouseY = CLng(y);
    Canvas& g = w.Graph().visible();
    DrawXorBox(g, e.iMoveX1, e.iMoveY1, e.iMoveX2, e.iMoveY2, w.iSelBoxWidth);
    const int32_t dx = IntDiv(CLng(x - static_cast<float>(e.iMoveStartX) + static_cast<float>(v.iHalfCellWidth)),
                              v.iCellWidth) * v.iCellWidth;
    const int32_t dy = IntDiv(CLng(y - static_cast<float>(e.iMoveStartY) + static_cast<float>(v.iHalfCellHeight)),
                              v.iCellHeight) * v.iCellHeight;
    e.iMoveX1 = e.iSelX1 + dx;
    e.iMoveY1 = e.iSelY1 + dy;
    e.iMoveX2 = e.iSelX2 + dx;
    e.iMoveY2 = e.iSelY2 + dy;
    KeepOnChart(e.iMoveX1, e.iMoveX2, -v.iCellWidth * v.iFirstCol, (v.iBlackboardWidth - v.iFirstCol) * v.iCellWidth);
    KeepOnChart(e.iMoveY1, e.iMoveY2, -v.iCellHeight * v.iFirstRow,
                (v.iBlackboardHeight - v.iFirstRow) * v.iCellHeight);
    DrawXorBox(g, e.iMoveX1, e.iMoveY1, e.iMoveX2, e.iMoveY2, w.iSelBoxWidth);
}

// The moving end of the rubber band follows the pointer.
void TrackBand(ChartWindow& w, float x, float y)
{
    w.DrawRubberBandLine();
    const SnappedPoint s = PixelToCellQuadrantClamped(x, y, w.view());
    PendingLine.end.column = s.px;
    PendingLine.end.row = s.py;
    w.DrawRubberBandLine();
}

int Sign(int32_t v) { return (v > 0) - (v < 0); }

// With Shift the selection is made square along its longer side.
void MakeSquare(EditState& e)
{
    const int32_t dx = e.iSelX2 - e.iSelX1, dy = e.iSelY2 - e.iSelY1;
    if (std::abs(dx) <= std::abs(dy))
        e.iSelX2 = Sign(dx) == Sign(dy) ? e.iSelX1 + dy : e.iSelX1 - dy;
    else
        e.iSelY2 = Sign(dx) == Sign(dy) ? e.iSelY1 + dx : e.iSelY1 - dx;
}

// The right button erases the cell or knot under the pointer in symbol mode, unless a mode
// is pending.
void TrackRightButton(ChartWindow& w, float x, float y)
{
    const ChartView& v = w.view();
    const EditState& e = w.edit();
    if (e.iIdentify != 0 || e.iMoving != 0 || e.iPatternPending != 0 || e.iPastePending != 0 || e.iEditLine != 0 ||
        e.iSelBox != 0 || v.iSymbolMode != -1)
        return;
    if (ToolPressed("ToolSpecial"))
        EraseKnot(w, x, y);
    else
        EraseCell(w, x, y);
}

// The rubber bands of the line tools, the erase tool and the stitch tools.
void TrackLinesAndStitches(ChartWindow& w, float x, float y)
{
    const ChartView& v = w.view();
    const EditState& e = w.edit();
    if (e.iEditLine == 0 && (iLineStarted != 0 || iStickyChain != 0)) {
        TrackBand(w, x, y);
        return;
    }
    if (v.iSymbolMode == 0 && e.iEditLine != 0) {
        if (e.iEditLineIndex >= 0)
            TrackBand(w, x, y);
        return;
    }
    // A press that did its work at once (identify, fill, auto backstitch) paints no drag.
    if (iPressActed != 0)
        return;
    if (ToolPressed("ToolDelete") && v.iSymbolMode == -1) {
        if (ToolPressed("ToolSpecial"))
            EraseKnot(w, x, y);
        else
            EraseCell(w, x, y);
        return;
    }
    if (v.iTool < 0 || v.iTool >= 6)
        return;
    if (v.iActiveEntry < 0) {
        // Once a press: on every move of the drag it would bury the user in boxes.
        if (iNoColorShown == 0) {
            iNoColorShown = -1;
            CurrentPrompt().message("No drawing color is selected");
        }
        return;
    }
    if (ToolPressed("ToolSpecial"))
        PlaceKnot(w, x, y);
    else
        PaintCell(w, x, y);
}

} // namespace

void ChartWindow::Graph_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    if (iInstance < 0 || !graph_)
        return;
    SetActiveGraph(graph_.get());
    try {
        ShowPositionStatus(X, Y);
        EditState& e = edit();
        if (e.iPastePending != 0 || e.iPatternPending != 0) {
            FollowPaste(*this, X, Y);
            return;
        }
        if (iStickyChain == 0 && iMouseDown == 0)
            return;
        if (Button == 2)
            TrackRightButton(*this, X, Y);
        else if (iStickyChain == 0 && Button != 1)
            return;
        else if (e.iMoving != 0)
            TrackMove(*this, X, Y);
        else if (ToolPressed("ToolSelect"))
            TrackSelection(Shift, X, Y);
        else
            TrackLinesAndStitches(*this, X, Y);
    } catch (const RuntimeError& failure) {
        ReportMouseFailure(failure);
    }
    graphSurface_->update();
}

void ChartWindow::TrackSelection(int16_t Shift, float X, float Y)
{
    EditState& e = edit();
    ChartView& v = view();
    heldSelection_ = {Shift, X, Y};
    const int32_t colValue = hScroll_->value(), rowValue = vScroll_->value();
    int32_t newCol = colValue, newRow = rowValue;
    const float right = static_cast<float>(graphSurface_->width());
    const float bottom = static_cast<float>(graphSurface_->height());
    if (X > right)
        newCol = std::min(v.iFirstCol + 1, hScroll_->maximum());
    if (Y > bottom)
        newRow = std::min(v.iFirstRow + 1, vScroll_->maximum());
    if (X < 0)
        newCol = std::max(0, v.iFirstCol - 1);
    if (Y < 0)
        newRow = std::max(0, v.iFirstRow - 1);
    const bool scrolls = newCol != colValue || newRow != rowValue;
    // At most one step per axis a second: the end of the pause takes the next one.
    if (scrolls && selectionPause_->isActive())
        return;

    iSelBoxWidth = 3;
    DrawSelectionBox();
    if (newCol != colValue) {
        const int32_t shift = std::abs(newCol - v.iFirstCol) * v.iCellWidth;
        e.iSelX1 += newCol > v.iFirstCol ? -shift : shift;
    }
    if (newRow != rowValue) {
        const int32_t shift = std::abs(newRow - v.iFirstRow) * v.iCellHeight;
        e.iSelY1 += newRow > v.iFirstRow ? -shift : shift;
    }
    if (newRow != rowValue) {
        const bool both = newCol != colValue;
        if (both) {
            iScrollNoPaint = -1;
            hScroll_->setValue(newCol);
        }
        vScroll_->setValue(newRow);
        // The vertical change moved the kept picture by rows only.
        if (both)
            GraphPaint();
    } else if (newCol != colValue) {
        hScroll_->setValue(newCol);
    }
    e.iSelX2 = SnapToGridX(v, X);
    e.iSelY2 = SnapToGridY(v, Y);
    if ((Shift & 1) != 0)
        MakeSquare(e);
    DrawSelectionBox();
    if (scrolls)
        selectionPause_->start(kSelectionScrollPauseMs);
}

void ChartWindow::SelectionPauseEnded()
{
    selectionPause_->stop(); // already so when it ran out; not when a test ends it early
    const HeldSelection held = heldSelection_;
    const bool outside = held.x < 0 || held.y < 0 || held.x > static_cast<float>(graphSurface_->width()) ||
                         held.y > static_cast<float>(graphSurface_->height());
    if (iMouseDown == 0 || edit().iMoving != 0 || !outside || !ToolPressed("ToolSelect"))
        return;
    Graph_MouseMove(1, held.shift, held.x, held.y);
}

} // namespace gmh::chartwindow
