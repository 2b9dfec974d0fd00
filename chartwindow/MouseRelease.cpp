// The release of a mouse button on the chart surface ends what the press and tracking started:
// it drops a moved or copied block, fixes the selection, starts a sticky chain, commits a
// straight line or the next segment of a chain, and stores a line whose end was dragged.
//
// A line end may lie on the chart's right or bottom border line, never in a cell beyond it; a
// new line that breaks this, or has no length, is dropped without a message. An edited line
// whose moved end would leave the chart that way is kept as it was, like one of no length
// (the edit would otherwise store a line no chart file can hold).
#include <QLabel>
#include <utility>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/MouseTools.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/Geometry.h"
#include "document/UndoRing.h"
#include "document/ViewRecords.h"
#include "editing/BlockCopy.h"
#include "editing/ShiftBlock.h"
#include "editing/UsedArea.h"
#include "engine/Engine.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {

namespace {

void DropBlock(ChartWindow& w)
{
    EditState& e = w.edit();
    e.iMoving = 0;
    ResetCursor();
    const PixelPoint from1{e.iSelX1, e.iSelY1}, from2{e.iSelX2, e.iSelY2};
    const PixelPoint to1{e.iMoveX1, e.iMoveY1}, to2{e.iMoveX2, e.iMoveY2};
    if (e.iMoveShift == 0)
        ShiftBlock(w.GMGraph(), w.view(), from1, from2, to1, to2, false);
    else
        CopyBlock(w.GMGraph(), w.view(), from1, from2, to1, to2, true);
    e.iSelX1 = e.iMoveX1;
    e.iSelY1 = e.iMoveY1;
    e.iSelX2 = e.iMoveX2;
    e.iSelY2 = e.iMoveY2;
    SetCrosshairCursor();
    w.GraphPaint();
    if (iSilhouetteShown != 0)
        DrawSilhouette();
}

void FixSelection(ChartWindow& w)
{
    EditState& e = w.edit();
    if (e.iSelX1 == -1)
        return;
    if (e.iSelX2 == e.iSelX1 && e.iSelY2 == e.iSelY1) {
        // A click without a drag selects nothing; a light grey point marks it.
        Canvas& g = w.Graph().visible();
        CanvasStateGuard guard(g);
        g.setPen(kLightGrey, w.iSelBoxWidth);
        g.setNullBrush();
        g.drawRectangle(e.iSelX1, e.iSelY1, e.iSelX2, e.iSelY2);
        return;
    }
    if (e.iSelX2 < e.iSelX1)
        std::swap(e.iSelX1, e.iSelX2);
    if (e.iSelY2 < e.iSelY1)
        std::swap(e.iSelY1, e.iSelY2);
    e.iSelBox = -1;
    UpdateToolStates();
}

void StartStickyChain(ChartWindow& w, float x, float y)
{
    iStickyChain = -1;
    const SnappedPoint s = PixelToCellQuadrantClamped(x, y, w.view());
    PendingLine.end.column = s.px;
    PendingLine.end.row = s.py;
    PendingLine.start = PendingLine.end;
    w.DrawRubberBandLine();
}

// A point may lie on the chart's right or bottom border line, but not in a cell beyond it.
bool PointOnChart(const CellPoint& p, const ChartView& v)
{
    if (p.column < 0 || p.row < 0)
        return false;
    if (p.column > v.iBlackboardWidth || (p.column == v.iBlackboardWidth && (p.anchor & 1) != 0))
        return false;
    return !(p.row > v.iBlackboardHeight || (p.row == v.iBlackboardHeight && (p.anchor & 2) != 0));
}

void MoveLine(LineRecord& line, int32_t columns, int32_t rows)
{
    line.start.column += columns;
    line.end.column += columns;
    line.start.row += rows;
    line.end.row += rows;
}

// A finished line shows as a whole paint shows it: over the cells, under the knots, in the
// order of the chart's lines; the whole paint also draws the lines onto the silhouette.
// The line's band came off first; the band of a chain going on comes back with the paint.
void ShowFinishedLine(ChartWindow& w) { w.GraphPaint(); }

void CommitLine(ChartWindow& w)
{
    ChartView& v = w.view();
    CGMGraph& graph = w.GMGraph();
    const bool chain = iStickyChain != 0;
    if (chain) {
        StickyLine = PendingLine;
        StickyLine.start = StickyLine.end;
    }
    iLineStarted = 0;
    w.DrawRubberBandLine();
    const SnappedPoint a = PixelToCellQuadrantClamped(static_cast<float>(PendingLine.start.column),
                                                      static_cast<float>(PendingLine.start.row), v);
    const SnappedPoint b = PixelToCellQuadrantClamped(static_cast<float>(PendingLine.end.column),
                                                      static_cast<float>(PendingLine.end.row), v);
    LineRecord line = PendingLine;
    line.start = a.point;
    line.end = b.point;
    MoveLine(line, v.iFirstCol, v.iFirstRow);
    const bool refused = (a.px == b.px && a.py == b.py) || !PointOnChart(line.start, v) || !PointOnChart(line.end, v);
    // The chain goes on from the last point: its band is the pending line before anything
    // paints, so that a whole paint puts that band back on.
    PendingLine = chain ? StickyLine : line;
    if (!refused) {
        line.keyLine = v.iActiveEntry;
        v.iModified = -1;
        graph.AddLine(true, line);
        ExtendUsedAreaByLine(v, line);
        ShowGraphSizeStatus();
        ShowFinishedLine(w);
        // The first line of the chart makes line editing available.
        if (graph.iCountLines() == 0)
            UpdateToolStates();
    } else if (chain) {
        w.DrawRubberBandLine();
    }
}

void StoreEditedLine(ChartWindow& w)
{
    ChartView& v = w.view();
    EditState& e = w.edit();
    CGMGraph& graph = w.GMGraph();
    w.DrawRubberBandLine();
    w.LineDistance().hide();
    const SnappedPoint moved = PixelToCellQuadrant(static_cast<float>(PendingLine.end.column),
                                                   static_cast<float>(PendingLine.end.row), v);
    PendingLine.end = moved.point;
    PendingLine.start = e.iEditLineEnd == 0 ? e.EditLine.start : e.EditLine.end;
    PendingLine.end.column += v.iFirstCol;
    PendingLine.end.row += v.iFirstRow;

    LineRecord stored;
    pbGetLineArray(graph.GraphHandle(), e.iEditLineIndex, stored);
    bool refused = false;
    if (PendingLine.start == PendingLine.end) {
        CurrentPrompt().message("Line has zero length - not allowed", MsgButtons::Ok, MsgIcon::None, "edit Line");
        refused = true;
    } else if (!PointOnChart(PendingLine.end, v)) {
        refused = true;
    }
    if (refused)
        PendingLine = stored;
    graph.PushUndoLine(kUndoLineChanged, e.iEditLineIndex, stored);
    pbSetLineArray(graph.GraphHandle(), e.iEditLineIndex, PendingLine);
    if (!refused)
        v.iModified = -1;
    ShowFinishedLine(w);
    // The press painted the line's old place out on the silhouette, cells under it included.
    DrawSilhouette();
    ExtendUsedAreaByLine(v, PendingLine);
    ShowGraphSizeStatus();
    e.iEditLineIndex = -1;
}

} // namespace

void ChartWindow::Graph_MouseUp(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    iMouseDown = 0;
    if (iInstance < 0 || !graph_)
        return;
    SetActiveGraph(graph_.get());
    if (Button != 1) {
        // The right button's stroke erased: the used area may have shrunk.
        RecalcGraphSize();
        return;
    }
    try {
        EditState& e = edit();
        if (e.iMoving != 0) {
            DropBlock(*this);
        } else if (ToolPressed("ToolSelect")) {
            FixSelection(*this);
        } else if (iPressActed != 0) {
            // The click acted on its press (a paste placed, a flood fill, identify, auto
            // backstitch): its release starts or commits no line.
        } else if (e.iEditLine == 0 && ToolPressed("ToolSticky") && iStickyChain == 0) {
            StartStickyChain(*this, X, Y);
        } else if (e.iEditLine == 0 && (iLineStarted != 0 || iStickyChain != 0)) {
            CommitLine(*this);
        } else if (view().iSymbolMode == 0 && e.iEditLine != 0 && e.iEditLineIndex >= 0) {
            StoreEditedLine(*this);
        }
        // What the press and its drag drew, erased or moved may have changed the used area;
        // the header's used width and height (what the calculator, scaling and printing read)
        // follow it at the end of every stroke.
        RecalcGraphSize();
    } catch (const RuntimeError& failure) {
        ReportMouseFailure(failure);
    }
    graphSurface_->update();
}

} // namespace gmh::chartwindow
