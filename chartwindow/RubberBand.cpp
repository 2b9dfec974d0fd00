// The rubber band of a line being drawn or edited, with its length label, and the keys of the
// chart surface.
#include <QLabel>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/MouseTools.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolSwitchOff.h"
#include "controls/FrameToolBars.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

constexpr int kCircleRadius = 3;

// Rows, columns and cells a band spans: each rounded down from a tenth below the half.
std::string LengthCaption(const ChartView& v, int32_t dx, int32_t dy)
{
    // With 12-pixel cells, 18 pixels give 1.5 - 0.1 = 1.4 and so 1 row, while 20 pixels give about
    // 1.57 and so 2.
    const int32_t rows = CLng(static_cast<double>(dy) / v.iCellHeight - 0.1);
    const int32_t columns = CLng(static_cast<double>(dx) / v.iCellWidth - 0.1);
    // The squares are taken as doubles, since they could overflow 32 bits. At cell size 12, 36
    // across and 48 down are 60 pixels long, which reads R:4 C:3 L:5.
    const int32_t cells = CLng(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) / v.iCellSize - 0.1);
    return " R:" + std::to_string(rows) + " C:" + std::to_string(columns) + " L:" + std::to_string(cells) + " ";
}

void ReleaseWithCursor(const char* id)
{
    ResetCursor();
    controls::SetFrameToolState(id, 0);
    controls::RefreshFrameToolBars();
}

} // namespace

// Draws by exclusive-or, so a second call with the same PendingLine and cell size takes the band
// off again. Whoever changes the line must therefore call this once before and once after the
// change.
void ChartWindow::DrawRubberBandLine()
{
    const ChartView& v = view();
    // The column and row fields hold surface pixels here, not cells; they go to the canvas
    // unscaled.
    const int32_t x1 = PendingLine.start.column, y1 = PendingLine.start.row;
    const int32_t x2 = PendingLine.end.column, y2 = PendingLine.end.row;
    Canvas& g = graphSurface_->visible();
    {
        CanvasStateGuard guard(g);
        g.setRasterMode(RasterMode::XorPen);
        g.setPen(kLightGrey, 1, PenStyle::Dot);
        g.drawLine(x1, y1, x2, y2);
        if (v.iCellSize > 5) {
            g.setPen(kLightGrey, 1, PenStyle::Solid);
            g.setNullBrush();
            g.drawEllipse(x2 - kCircleRadius, y2 - kCircleRadius, x2 + kCircleRadius, y2 + kCircleRadius);
        }
    }
    graphSurface_->update();
    if (settings::iShowLength == 0)
        return;
    // With no line edited, chained or started, this call is the one that removes the band, so the
    // label goes too.
    if (edit().iEditLine == 0 && iStickyChain == 0 && iLineStarted == 0) {
        lineDistance_->hide();
        return;
    }
    lineDistance_->setText(QString::fromStdString(LengthCaption(v, std::abs(x2 - x1), std::abs(y2 - y1))));
    lineDistance_->adjustSize();
    const int width = lineDistance_->width(), height = lineDistance_->height();
    // Right of the end point if it fits, else left of it: on a surface 800 wide, a label of 60 at
    // x 760 would reach 840, so it starts at 680.
    const int left = x2 + 20 + width < graphSurface_->width() ? x2 + 20 : x2 - 20 - width;
    const int top = y2 + 5 + height < graphSurface_->height() ? y2 + 5 : graphSurface_->height() - 5 - height;
    lineDistance_->move(left, top);
    if (lineDistance_->isHidden())
        lineDistance_->show();
}

bool ChartWindow::LineBandShown() const
{
    // The test for the active window keeps other chart windows from claiming the band.
    return (iLineStarted != 0 || iStickyChain != 0) && ActiveChartWindow() == this;
}

void ChartWindow::Graph_KeyPress(int16_t KeyAscii)
{
    if (KeyAscii != 27) {
        // "+" and "*" zoom in, "-" zooms out, as on the scroll bars.
        ScrollBarKeyPress(KeyAscii);
        return;
    }
    if (iInstance < 0)
        return;
    EditState& e = edit();
    // Esc cancels every pending mode at once, in this order.
    if (e.iPastePending != 0) {
        CancelPaste(iInstance);
        UpdateToolStates();
    }
    if (e.iPatternPending != 0) {
        CancelPaste(iInstance);
        UpdateToolStates();
    }
    // While a box is up, Esc only erases it; the Select tool is switched off when there is none.
    if (e.iSelBox != 0)
        EraseSelectionBox(iInstance);
    else if (ToolPressed("ToolSelect"))
        SelectToolOff(iInstance);
    if (e.iEditLine != 0)
        EditLineToolOff(iInstance);
    if (iStickyChain != 0) {
        // Cleared before the call, so that DrawRubberBandLine can see the chain has ended and hide
        // the label while it takes the band off.
        iStickyChain = 0;
        DrawRubberBandLine();
    }
    if (e.iAutoBS != 0) {
        AutoBSToolsOff(iInstance);
        // The Delete, Identify and Flood tools below are left as they are by this key press.
        return;
    }
    if (ToolPressed("ToolDelete"))
        ReleaseWithCursor("ToolDelete");
    IdentifyToolOff(iInstance);
    if (ToolPressed("ToolFlood"))
        ReleaseWithCursor("ToolFlood");
}

} // namespace gmh::chartwindow
