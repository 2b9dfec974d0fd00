// The press of a mouse button on the chart surface: what it means follows from the modes pending
// in the window's edit record and the tools pressed on the frame's toolbar. The one-click tools
// (paste placing, identify, flood fill, auto backstitch, line erasing) do their work here; the
// tools that go on while the mouse moves (selection, block move, straight line, line editing,
// cell painting) leave state for tracking and release. The right button cancels one pending
// mode a click, or with nothing pending erases under the pointer.
#include <QLabel>
#include <utility>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/MouseTools.h"
#include "chartwindow/PastePreview.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusTexts.h"
#include "chartwindow/StitchChoice.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowGlobals.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/Geometry.h"
#include "document/ViewRecords.h"
#include "editing/AutoBackstitch.h"
#include "editing/FloodFill.h"
#include "editing/LineEraser.h"
#include "editing/Paste.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::chartwindow {

namespace {

// Whether the press ends with the surface's drawing settings put back (step *End*).
enum class PressEnd { Settings, Done };

void ShowIdentified(ChartWindow& w, const QString& text)
{
    w.StatusLine().setSegment(0);
    w.StatusLine().setSegCaption(text);
}

QString IdentifiedColor(const ColorKeyColor& color) { return QStringLiteral("I:") + ColorText(color); }

PressEnd Identify(ChartWindow& w, float x, float y)
{
    const ChartView& v = w.view();
    CGMGraph& graph = w.GMGraph();
    if (v.iSymbolMode == 0) {
        int32_t index = -1;
        pbFindCloseLine(graph.GraphHandle(), graph.iCountLines(), v, -1, x, y, index);
        if (index < 0) {
            ShowIdentified(w, QStringLiteral("no line identified"));
            return PressEnd::Settings;
        }
        LineRecord line;
        pbGetLineArray(graph.GraphHandle(), index, line);
        ShowIdentified(w, IdentifiedColor(graph.ColorKey().GetLineFloss(line.keyLine)));
        return PressEnd::Settings;
    }
    const ViewCell c = ViewCellAt(v, x, y);
    if (!ViewCellOnChart(v, c))
        return PressEnd::Done;
    SymbolCell cell;
    pbGetSymbolArray(graph.GraphHandle(), v.iFirstCol + c.column, v.iFirstRow + c.row, cell);
    const int32_t ox = CLng(x - static_cast<float>(v.iCellWidth) * static_cast<float>(c.column));
    const int32_t oy = CLng(y - static_cast<float>(v.iCellHeight) * static_cast<float>(c.row));
    const int32_t part =
        IdentifiedPart(cell.shape, ox, oy, {v.iCellWidth, v.iCellHeight, v.iHalfCellWidth, v.iHalfCellHeight});
    const int32_t entry = part < 0 ? -1 : cell.part[static_cast<size_t>(part)] - 1;
    if (entry < 0)
        ShowIdentified(w, QStringLiteral("I:no symbol identified"));
    else
        ShowIdentified(w, IdentifiedColor(graph.ColorKey().GetSymbolFloss(entry)));
    return PressEnd::Settings;
}

void PlacePaste(ChartWindow& w, float x, float y)
{
    EditState& e = w.edit();
    e.iSelX1 = -1;
    ShowPastePreview(0);
    w.Graph().update();
    e.iPasteCol = -1;
    PasteFromClipboard(w.GMGraph(), w.view(), x, y);
    if (w.view().iSymbolMode == 0)
        w.ColorBoxPaint();
    // The paste stays pending: every further click pastes the same block again.
    const ViewCell c = ViewCellAt(w.view(), x, y);
    e.iPasteCol = c.column;
    e.iPasteRow = c.row;
    ShowPastePreview(1);
}

void Flood(ChartWindow& w, float x, float y)
{
    {
        qt::WaitCursor hourglass;
        FloodFill(w.GMGraph(), w.view(), x, y);
    }
    w.GraphPaint();
    if (iSilhouetteShown != 0)
        DrawSilhouette();
    SetFillCursor();
}

void StartMove(ChartWindow& w, int16_t shift, float x, float y)
{
    EditState& e = w.edit();
    ResetCursor();
    e.iMoving = -1;
    // Any of Shift, Ctrl and Alt makes the release copy the block.
    e.iMoveShift = shift != 0 ? -1 : 0;
    SetMoveCursor();
    e.iMoveX1 = e.iSelX1;
    e.iMoveY1 = e.iSelY1;
    e.iMoveX2 = e.iSelX2;
    e.iMoveY2 = e.iSelY2;
    e.iMoveStartX = CLng(x);
    e.iMoveStartY = CLng(y);
}

void StartSelection(ChartWindow& w, float x, float y)
{
    EditState& e = w.edit();
    if (e.iSelBox != 0)
        EraseSelectionBox(w.iInstance);
    e.iSelX1 = e.iSelX2 = SnapToGridX(w.view(), x);
    e.iSelY1 = e.iSelY2 = SnapToGridY(w.view(), y);
    // The first point takes the pen of the rest of the drag, so that tracking takes it off.
    w.iSelBoxWidth = 3;
    w.DrawSelectionBox();
}

// The line nearest the press becomes the line being edited; the end nearer the press moves.
PressEnd PickLineToEdit(ChartWindow& w, float x, float y)
{
    EditState& e = w.edit();
    const ChartView& v = w.view();
    CGMGraph& graph = w.GMGraph();
    pbFindCloseLine(graph.GraphHandle(), graph.iCountLines(), v, -1, x, y, e.iEditLineIndex);
    if (e.iEditLineIndex < 0)
        return PressEnd::Settings;
    LineRecord line;
    pbGetLineArray(graph.GraphHandle(), e.iEditLineIndex, line);
    PendingLine = line;
    e.EditLine = line;
    e.iEditLineEnd = 0;

    LineRecord onView = line;
    onView.start.column -= v.iFirstCol;
    onView.end.column -= v.iFirstCol;
    onView.start.row -= v.iFirstRow;
    onView.end.row -= v.iFirstRow;
    const Rgb fabric = v.lFabricColor < 0 ? kWhite : v.lFabricColor;
    DrawLineBetweenCells(onView, fabric, w.Graph().visible(), v);
    if (iSilhouetteShown != 0)
        if (SilhouetteWindow* s = Silhouette()) {
            DrawLineBetweenCells(e.EditLine, fabric, s->SilhouettehDC().dc(), SilhouetteView);
            s->Condensed().update();
        }
    w.Graph().visiblePicture().foreColor = kWhite;

    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CellPointToPixel(onView.start, x1, y1, v);
    CellPointToPixel(onView.end, x2, y2, v);
    const float d1 = (static_cast<float>(x1) - x) * (static_cast<float>(x1) - x) +
                     (static_cast<float>(y1) - y) * (static_cast<float>(y1) - y);
    const float d2 = (static_cast<float>(x2) - x) * (static_cast<float>(x2) - x) +
                     (static_cast<float>(y2) - y) * (static_cast<float>(y2) - y);
    PendingLine.start.column = x1;
    PendingLine.start.row = y1;
    PendingLine.end.column = x2;
    PendingLine.end.row = y2;
    if (d1 <= d2) {
        std::swap(PendingLine.start, PendingLine.end);
        e.iEditLineEnd = -1;
    }
    w.DrawRubberBandLine();
    return PressEnd::Settings;
}

PressEnd StartStraightLine(ChartWindow& w, float x, float y)
{
    ChartView& v = w.view();
    if (v.iTool < 0)
        v.iTool = 6;
    if (v.iActiveEntry == -1) {
        if (w.GMGraph().ColorKey().NoOfLines() < 0) {
            CurrentPrompt().message("No drawing color is selected");
            return PressEnd::Done;
        }
        v.iActiveEntry = 0;
    }
    if (v.iTool == 6)
        iLineStarted = -1;
    const SnappedPoint s = PixelToCellQuadrantClamped(x, y, v);
    PendingLine.start.column = PendingLine.end.column = s.px;
    PendingLine.start.row = PendingLine.end.row = s.py;
    w.DrawRubberBandLine();
    return PressEnd::Settings;
}

PressEnd PressInLinesMode(ChartWindow& w, float x, float y)
{
    CGMGraph& graph = w.GMGraph();
    if (ToolPressed("ToolDelete")) {
        if (ToolPressed("ToolLines") || ToolPressed("ToolSticky"))
            DeleteLinesAtPoint(graph, w.view(), x, y);
        if (graph.iCountLines() < 0 && graph.iCountStitches() < 0) {
            // Nothing left to erase: the erase tool is given up.
            controls::SetFrameToolState("ToolDelete", 0);
            controls::RefreshFrameToolBars();
            ResetCursor();
            w.view().iTool = -1;
        }
        return PressEnd::Settings;
    }
    if (w.edit().iEditLine != 0)
        return PickLineToEdit(w, x, y);
    // A sticky chain starts at the release.
    if (ToolPressed("ToolSticky"))
        return PressEnd::Settings;
    return StartStraightLine(w, x, y);
}

PressEnd PressInSymbolMode(ChartWindow& w, int16_t button, int16_t shift, float x, float y)
{
    LastCellPoint.column = -1;
    if (!ToolPressed("ToolDelete") && w.view().iTool < 0) {
        w.view().iTool = 0;
        UpdateStitchTools();
    }
    w.Graph_MouseMove(button, shift, x, y);
    return PressEnd::Settings;
}

PressEnd LeftPress(ChartWindow& w, int16_t shift, float x, float y, bool insideSelection)
{
    EditState& e = w.edit();
    if (e.iPastePending != 0 || e.iPatternPending != 0) {
        iPressActed = -1;
        PlacePaste(w, x, y);
        return PressEnd::Settings;
    }
    if (ToolPressed("ToolIdentify")) {
        iPressActed = -1;
        return Identify(w, x, y);
    }
    // Flood Fill stays pressed, greyed, while a line tool is chosen; its color would then be a line
    // entry, so the click belongs to the line tool.
    if (ToolPressed("ToolFlood") && w.view().iSymbolMode != 0) {
        iPressActed = -1;
        Flood(w, x, y);
        return PressEnd::Settings;
    }
    // A press inside the shown rectangle moves it, even with the select tool pressed.
    if (insideSelection) {
        StartMove(w, shift, x, y);
        return PressEnd::Settings;
    }
    if (ToolPressed("ToolSelect")) {
        StartSelection(w, x, y);
        return PressEnd::Settings;
    }
    if (ToolPressed("ToolAroundSameSymbol")) {
        iPressActed = -1;
        AutoBackstitch(w.GMGraph(), 0, x, y, w.view());
        w.GraphPaint();
        return PressEnd::Settings;
    }
    if (ToolPressed("ToolAroundAllSymbols")) {
        iPressActed = -1;
        AutoBackstitch(w.GMGraph(), 1, x, y, w.view());
        AutoBSToolsOff(w.iInstance);
        w.GraphPaint();
        return PressEnd::Settings;
    }
    if (w.view().iSymbolMode == 0)
        return PressInLinesMode(w, x, y);
    return PressInSymbolMode(w, 1, shift, x, y);
}

void ReleaseTool(const char* id)
{
    controls::SetFrameToolState(id, 0);
    controls::RefreshFrameToolBars();
}

// One pending mode (or pressed mode tool) cancelled a click, in this order.
PressEnd CancelOne(ChartWindow& w)
{
    EditState& e = w.edit();
    const int32_t slot = w.iInstance;
    iMouseDown = 0;
    if (e.iPastePending != 0 || e.iPatternPending != 0) {
        CancelPaste(slot);
        iMouseDown = 0;
        UpdateToolStates();
    } else if (e.iSelBox != 0) {
        EraseSelectionBox(slot);
    } else if (ToolPressed("ToolSelect")) {
        SelectToolOff(slot);
    } else if (e.iEditLine != 0) {
        EditLineToolOff(slot);
    } else if (e.iAutoBS != 0) {
        AutoBSToolsOff(slot);
    } else if (ToolPressed("ToolDelete")) {
        ReleaseTool("ToolDelete");
    } else {
        IdentifyToolOff(slot);
        if (iStickyChain != 0) {
            iStickyChain = 0;
            w.DrawRubberBandLine();
        }
        if (!ToolPressed("ToolFlood"))
            return PressEnd::Settings;
        ReleaseTool("ToolFlood");
    }
    return PressEnd::Done;
}

PressEnd RightPress(ChartWindow& w, int16_t button, int16_t shift, float x, float y)
{
    const EditState& e = w.edit();
    const bool pending = e.iSelBox != 0 || e.iEditLine != 0 || e.iPastePending != 0 || e.iPatternPending != 0 ||
                         e.iMoving != 0 || e.iIdentify != 0 || iStickyChain != 0 || e.iAutoBS != 0;
    if (pending || ToolPressed("ToolSelect") || ToolPressed("ToolDelete") || ToolPressed("ToolFlood"))
        return CancelOne(w);
    if (w.view().iSymbolMode == 0) {
        // The right button erases the lines under the pointer.
        if (ToolPressed("ToolLines") || ToolPressed("ToolSticky"))
            DeleteLinesAtPoint(w.GMGraph(), w.view(), x, y);
        return PressEnd::Settings;
    }
    LastCellPoint.column = -1;
    w.Graph_MouseMove(button, shift, x, y);
    return PressEnd::Settings;
}

} // namespace

void ChartWindow::Graph_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    if (iInstance < 0 || !graph_)
        return;
    SetActiveGraph(graph_.get());
    PressEnd end = PressEnd::Settings;
    try {
        const EditState& e = edit();
        const bool insideSelection = e.iSelBox != 0 && static_cast<float>(e.iSelX1) <= X &&
                                     X <= static_cast<float>(e.iSelX2) && static_cast<float>(e.iSelY1) <= Y &&
                                     Y <= static_cast<float>(e.iSelY2);
        iMouseDown = -1;
        iPressActed = 0;
        iNoColorShown = 0;
        if (Button == 1)
            end = LeftPress(*this, Shift, X, Y, insideSelection);
        else if ((Button & 2) != 0)
            end = RightPress(*this, Button, Shift, X, Y);
    } catch (const RuntimeError& failure) {
        ReportMouseFailure(failure);
    }
    if (end == PressEnd::Settings) {
        Picture& g = graphSurface_->visiblePicture();
        g.drawStyle = PenStyle::Solid;
        g.drawMode = kDrawModeCopyPen;
    }
    graphSurface_->update();
}

void ChartWindow::Graph_GotFocus() { ReadPasteSize(view()); }

} // namespace gmh::chartwindow
