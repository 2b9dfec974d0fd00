// Scrolling the chart window: the scroll bars' change handlers with the strip paint, their zoom
// keys, and the status line's click.
//
// A short move keeps the still-visible picture, moves it with one block copy and repaints only
// the uncovered strip, widened by two cells into the kept part, from scratch (fabric, grid and
// every layer near it), with the very painters and pixel paths of the whole paint; so the
// surface afterwards is exactly what a whole paint would show. The marks drawn exclusive-or on
// the surface (selection box, rubber band) are taken off before the picture is kept. A move of
// the visible count less 10 or more repaints the whole surface.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "chartwindow/PastePreview.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "engine/EngineDrawing.h"
#include "platform/BasicNumerics.h"

namespace gmh::chartwindow {

namespace {

// Cells of the kept part that the strip paint repaints with the strip: what lies near the old
// picture's edge (a glyph held to the surface, a thick count line) is painted afresh.
constexpr int32_t kStripOverlapCells = 2;

} // namespace

void ChartWindow::HScroll1_Change() { ScrollChange(true); }

void ChartWindow::VScroll1_Change() { ScrollChange(false); }

void ChartWindow::ScrollChange(bool horizontal)
{
    if (iInstance < 0)
        return;
    ChartView& v = view();
    if (scrollNoPaint_) {
        // A range change moved the value: the origin follows, the caller paints.
        v.iFirstCol = hScroll_->value();
        v.iFirstRow = vScroll_->value();
        return;
    }
    SetActiveGraph(graph_.get());
    EraseSelectionBox(iInstance);
    // A scroll ends a sticky chain; its band comes off before the picture is kept. The band of
    // a line dragged on comes off too: the paint below puts it on again where it was drawn.
    if (iStickyChain != 0) {
        iStickyChain = 0;
        DrawRubberBandLine();
    } else if (LineBandShown()) {
        DrawRubberBandLine();
    }
    int32_t& first = horizontal ? v.iFirstCol : v.iFirstRow;
    const int32_t old = first;
    first = (horizontal ? hScroll_ : vScroll_)->value();
    ColorKeyPicturePosition();
    VisibleCellCount(v, graphSurface_->scaleWidth(), graphSurface_->scaleHeight());
    if (iScrollNoPaint != 0) {
        iScrollNoPaint = 0;
    } else if (registered_ && iClosing == 0 && iSuspendGraphPaint == 0) {
        const int32_t moved = first - old;
        const int32_t visible = horizontal ? v.iVisibleCols : v.iVisibleRows;
        if (std::abs(moved) >= visible - 10)
            GraphPaint();
        else if (moved != 0)
            StripPaint(horizontal, moved);
        else if (LineBandShown())
            DrawRubberBandLine();
    }
    if (iSilhouetteShown != 0)
        if (SilhouetteWindow* silhouette = Silhouette())
            silhouette->SetRectangle();
}

void ChartWindow::StripPaint(bool horizontal, int32_t moved)
{
    const ChartView& v = view();
    const int32_t w = graphSurface_->scaleWidth(), h = graphSurface_->scaleHeight();
    const int32_t cell = horizontal ? v.iCellWidth : v.iCellHeight;
    const int32_t shift = std::abs(moved) * cell;
    const int32_t overlap = kStripOverlapCells * cell;
    // The repainted rectangle in pixels of the back picture (right and bottom edges excluded).
    ClipRect strip{0, 0, w + 2, h + 2};
    int dx = 0, dy = 0;
    if (horizontal) {
        dx = moved > 0 ? -shift : shift;
        if (moved > 0)
            strip.left = std::max(0, w - shift - overlap);
        else
            strip.right = std::min(w + 2, shift + overlap);
    } else {
        dy = moved > 0 ? -shift : shift;
        if (moved > 0)
            strip.top = std::max(0, h - shift - overlap);
        else
            strip.bottom = std::min(h + 2, shift + overlap);
    }
    PaintBand(strip);
    // The preview keeps its place on the surface: off before the picture moves, on again after.
    ShowPastePreview(0);
    graphSurface_->scrollVisible(dx, dy, strip.left, strip.top, strip.right, strip.bottom);
    // A stitch's strokes, a glyph of small cells and a block of the smallest reach a few pixels
    // into the row below and the column right of their cell. A whole paint starts at the view's
    // first row and column, so the top and left of the surface never show what the cells before
    // them draw; the picture kept by a move towards the bottom or the right does, and gets its
    // top or left band painted anew.
    if (moved > 0) {
        const ClipRect edge = horizontal ? ClipRect{0, 0, std::min(w + 2, overlap), h + 2}
                                         : ClipRect{0, 0, w + 2, std::min(h + 2, overlap)};
        PaintBand(edge);
        graphSurface_->scrollVisible(0, 0, edge.left, edge.top, edge.right, edge.bottom);
    }
    ShowPastePreview(1);
    if (LineBandShown())
        DrawRubberBandLine();
}

void ChartWindow::PaintBand(const ClipRect& band)
{
    const ChartView& v = view();
    const int32_t cw = std::max(1, v.iCellWidth), ch = std::max(1, v.iCellHeight);
    DrawArea area;
    area.first = {std::max(0, v.iFirstCol + band.left / cw - 1), std::max(0, v.iFirstRow + band.top / ch - 1), 0};
    area.second = {std::max(0, v.iFirstCol + band.right / cw + 1), std::max(0, v.iFirstRow + band.bottom / ch + 1), 0};

    // The band is painted as a whole paint would paint it, limited to its cells, on the back
    // picture (no clip: the painters take the same pixel paths as in a whole paint); the
    // visible picture takes the band from there.
    const int32_t fabric = v.lFabricColor < 0 ? 0xFFFFFF : v.lFabricColor;
    ResetBackPicture(fabric);
    graphSurface_->back().fillBox(band.left, band.top, band.right - 1, band.bottom - 1, fabric);
    // The grid of the band's cells alone (counted from the view origin): a whole grid at small
    // cells costs more than the rest of the strip.
    DrawArea gridCells;
    gridCells.first = {std::max(0, band.left / cw - 1), std::max(0, band.top / ch - 1), 0};
    gridCells.second = {band.right / cw + 1, band.bottom / ch + 1, 0};
    DrawGridPart(gridCells);
    const ClipRect near{band.left, band.top, band.right - 1, band.bottom - 1};
    PaintLayers(area, &near);
}

void ChartWindow::ScrollBarKeyPress(int keyAscii)
{
    // The zoom commands run as a click on their tools would run them.
    if (keyAscii == '*' || keyAscii == '+')
        controls::SetFrameToolState("ToolZoomIn", 1);
    else if (keyAscii == '-')
        controls::SetFrameToolState("ToolZoomOut", 1);
}

void ChartWindow::SurfaceWheel(const QWheelEvent& event)
{
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const Qt::KeyboardModifiers keys = event.modifiers();
    QPoint turn = event.angleDelta();
    // Shift turns the wheel's scroll across; some systems already report it as sideways.
    if ((keys & Qt::ShiftModifier) && turn.y() != 0)
        turn = QPoint(turn.y(), 0);
    if (keys & Qt::ControlModifier)
        turn = QPoint(0, turn.y() != 0 ? turn.y() : turn.x());
    wheelRest_ += turn;
    const QPoint notches(wheelRest_.x() / kNotch, wheelRest_.y() / kNotch);
    wheelRest_ -= notches * kNotch;
    if (notches.isNull())
        return;

    if (keys & Qt::ControlModifier) {
        // The cell under the pointer stays under it: the zoom command changes the cell size, the
        // scroll bars then move the origin (their change handler paints what the move shows).
        const QPointF at = event.position();
        for (int n = 0; n < std::abs(notches.y()); ++n) {
            const ChartView& before = view();
            const double col = before.iFirstCol + at.x() / std::max(1, before.iCellWidth);
            const double row = before.iFirstRow + at.y() / std::max(1, before.iCellHeight);
            const int32_t zoom = before.iZoom;
            controls::PressFrameTool(notches.y() > 0 ? "ToolZoomIn" : "ToolZoomOut");
            const ChartView& after = view();
            if (after.iZoom == zoom)
                break;
            hScroll_->setValue(static_cast<int>(std::lround(col - at.x() / std::max(1, after.iCellWidth))));
            vScroll_->setValue(static_cast<int>(std::lround(row - at.y() / std::max(1, after.iCellHeight))));
        }
        return;
    }
    const int lines = QApplication::wheelScrollLines();
    if (notches.x() != 0)
        hScroll_->setValue(hScroll_->value() - notches.x() * lines * hScroll_->singleStep());
    if (notches.y() != 0)
        vScroll_->setValue(vScroll_->value() - notches.y() * lines * vScroll_->singleStep());
}

bool ChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == hScroll_ || watched == vScroll_) && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1)
            ScrollBarKeyPress(text.at(0).unicode());
    }
    return QWidget::eventFilter(watched, event);
}

void ChartWindow::StatusLine_Click() { RecalcGraphSize(); }

} // namespace gmh::chartwindow
