/*
 * Builds the chart window's controls, lays them out, and passes surface input to the tools while
 * this window is the active one. A resize runs through FormResize: the controls are placed first,
 * then the scroll steps and ranges are worked out from the new surface size, and a changed surface
 * asks for its own paint. View and edit data are not members but records looked up by `iInstance`.
 * The remaining methods answer callbacks from the painters, the chart object and the options
 * reader, mostly by recounting, laying out or painting again.
 */
#include "chartwindow/ChartWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindowLife.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/ColorKeyPicture.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/MouseEvents.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/SpecialPainter.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolbarViewSync.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "controls/ToolBusy.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FlagScope.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

// Not owned; null while no window is active.
ChartWindow* activeWindow = nullptr;
std::string commandLineChart;

constexpr int kScrollBarSize = 17;

} // namespace

ChartWindow* ActiveChartWindow() { return activeWindow; }

// The window and the painter context change together, so the painters always ask the same window
// that ActiveChartWindow returns.
void SetActiveChartWindow(ChartWindow* window)
{
    activeWindow = window;
    InstallPainterContext(window ? static_cast<PainterContext*>(window) : nullptr);
}

void SetCommandLineChart(std::string path) { commandLineChart = std::move(path); }

std::string TakeCommandLineChart()
{
    std::string path = std::move(commandLineChart);
    // A moved-from string has no guaranteed content; clearing it makes a second call return an
    // empty path.
    commandLineChart.clear();
    return path;
}

// The Qt child widgets belong to this window, which deletes them. The scroll bars' valueChanged
// also fires when code sets a value or range, which is why the scroll flags exist.
ChartWindow::ChartWindow(QWidget* parent) : QWidget(parent)
{
    graphSurface_ = new ChartSurface(this);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    status_ = new controls::StatusLine(this);
    colorBox_ = new ColorBoxStrip(*this);
    keyPicture_ = new chartwindow::ColorKeyPicture(*this);
    hScroll_->setSingleStep(1);
    vScroll_->setSingleStep(1);
    connect(hScroll_, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(status_, &controls::StatusLine::clicked, this, [this] { StatusLine_Click(); });
    // The surface's events reach the drawing tools while this is the active window; the
    // surface takes the focus on a click.
    connect(graphSurface_, &ChartSurface::mousePressed, this, [this](QMouseEvent* event) {
        graphSurface_->setFocus(Qt::MouseFocusReason);
        if (ActiveChartWindow() == this)
            MouseDownTo(*this, *event);
    });
    connect(graphSurface_, &ChartSurface::mouseMoved, this, [this](QMouseEvent* event) {
        if (ActiveChartWindow() == this)
            MouseMoveTo(*this, *event);
    });
    connect(graphSurface_, &ChartSurface::mouseReleased, this, [this](QMouseEvent* event) {
        if (ActiveChartWindow() == this)
            MouseUpTo(*this, *event);
    });
    connect(graphSurface_, &ChartSurface::keyPressed, this, [this](QKeyEvent* event) {
        if (ActiveChartWindow() == this)
            KeyPressTo(*this, *event);
    });
    connect(graphSurface_, &ChartSurface::wheelTurned, this, [this](QWheelEvent* event) {
        if (ActiveChartWindow() == this)
            SurfaceWheel(*event);
    });
    connect(graphSurface_, &ChartSurface::focusGained, this, [this] {
        if (ActiveChartWindow() == this)
            Graph_GotFocus();
    });
    // A child of the surface, so its position is in surface pixels.
    lineDistance_ = new QLabel(graphSurface_);
    lineDistance_->setObjectName(QStringLiteral("LineDistance"));
    lineDistance_->setAutoFillBackground(true);
    lineDistance_->hide();
    selectionPause_ = new QTimer(this);
    selectionPause_->setSingleShot(true);
    connect(selectionPause_, &QTimer::timeout, this, [this] { SelectionPauseEnded(); });
    // The filter sees the bars' events, keys among them, before the bars do.
    hScroll_->installEventFilter(this);
    vScroll_->installEventFilter(this);
    // Unlike input, a paint is answered by an inactive window too, so its own chart is made the
    // active graph first.
    connect(graphSurface_, &ChartSurface::paintRequested, this, [this] {
        SetActiveGraph(graph_.get());
        GraphPaint();
    });
    // No slot is taken yet (`iInstance` is -1), so FormResize would return at once.
    resize(640, 480);
}

// A window destroyed without having been closed still goes through Unload.
ChartWindow::~ChartWindow()
{
    if (!unloaded_)
        Unload();
}

// Before a slot is taken, -1 is clamped to 0 and the caller gets slot 0's record. Code that writes
// through this, or through edit(), must therefore have its slot first.
ChartView& ChartWindow::view() const { return ChartViews.at(static_cast<size_t>(std::clamp(iInstance, 0, kSlotCount - 1))); }

EditState& ChartWindow::edit() const { return EditStates.at(static_cast<size_t>(std::clamp(iInstance, 0, kSlotCount - 1))); }

void ChartWindow::ColorBoxPaint() { colorBox_->ColorBoxPaint(); }

void ChartWindow::SetActiveSymbol(int32_t& entry) { colorBox_->SetActiveSymbol(entry); }

void ChartWindow::ColorKeyPicturePosition() { keyPicture_->ColorKeyPicturePosition(); }

void ChartWindow::ColorKeyPictureResize() { keyPicture_->ColorKeyPictureResize(); }

// The namespace is spelled out because the plain name would find this member and call itself.
void ChartWindow::SetDisplayType() { gmh::SetDisplayType(view()); }

void ChartWindow::InitialStatusResize()
{
    StatusShown shown{};
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = settings::iStatusShown[i] != 0;
    chartwindow::InitialStatusResize(*status_, shown);
}

void ChartWindow::StatusResize() { chartwindow::StatusResize(*status_); }

void ChartWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

namespace {
// Without the toolbar or the tool, the status line counts as shown.
bool statusShownOnToolbar()
{
    controls::Tool* t = controls::FrameTool("ToolViewStatus");
    return !t || t->ToolState() == 1;
}
} // namespace

// Stacks the controls from the bottom edge up: colour strip, status line, horizontal bar, with the
// surface filling the rest. For a 640 by 480 window with, say, a 30 pixel strip and a 20 pixel
// status line, the strip starts at 450, the status line at 430 and the horizontal bar at 410. The
// vertical bar starts at 623, so the surface becomes 622 by 409.
void ChartWindow::layOutControls()
{
    const int sw = width();
    const int sh = height();
    const bool statusShown = statusShownOnToolbar();
    status_->setVisible(statusShown);
    const int hs = statusShown ? status_->height() : 0;
    colorBox_->setGeometry(0, sh - kColorBoxHeight, sw, kColorBoxHeight);
    if (statusShown)
        status_->setGeometry(0, sh - kColorBoxHeight - hs, sw, hs);
    const int cbt = colorBox_->y();
    const int w = sw - kScrollBarSize + 1;
    if (statusShown)
        hScroll_->setGeometry(0, sh - hs - kColorBoxHeight - kScrollBarSize - 3, w, kScrollBarSize);
    else
        hScroll_->setGeometry(1, cbt - kScrollBarSize + 1, w, kScrollBarSize);
    const int h = statusShown ? sh - kColorBoxHeight - hs - kScrollBarSize + 1 : sh - kColorBoxHeight - kScrollBarSize + 1;
    vScroll_->setGeometry(sw - kScrollBarSize, 0, kScrollBarSize, std::max(0, h));
    const int x = vScroll_->x() - 1;
    const int y = hScroll_->y() - 1;
    // Setting an unchanged size brings no resize event and so no paint request; the chart is then
    // painted directly. Otherwise the surface's resize leads to the paint.
    if (graphSurface_->width() == x && graphSurface_->height() == y)
        GraphPaint();
    else
        graphSurface_->setGeometry(0, 0, std::max(1, x), std::max(1, y));
}

// Does nothing while the window is closing, minimized or without a slot.
void ChartWindow::FormResize()
{
    if (iClosing != 0 || isMinimized() || iInstance < 0)
        return;
    SetActiveGraph(graph_.get());
    if (!iWindowShowing) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            // 2 is maximized, 1 minimized and 0 normal; a minimized state is not written.
            const int state = sub->isMaximized() ? 2 : sub->isMinimized() ? 1 : 0;
            if (state != 1)
                WriteChildWindowState(state);
        }
    }
    layOutControls();
    ChartView& v = view();
    // At least 1, as both are divisors below.
    const int32_t cw = std::max(1, v.iCellWidth), ch = std::max(1, v.iCellHeight);
    // A page is the number of whole cells that fit, rounded down to tens: 409 pixels at 12 per
    // cell give 34, so 30. Cells of 50 pixels give 8, which rounds to 0, and 10 is used instead.
    int32_t largeV = ((CLng(graphSurface_->scaleHeight()) / ch) / 10) * 10;
    int32_t largeH = ((CLng(graphSurface_->scaleWidth()) / cw) / 10) * 10;
    // The last scroll position is the number of cells out of sight: a board of 200 rows with 34
    // visible scrolls to 166.
    applyScrollSteps(largeV == 0 ? 10 : largeV, largeH == 0 ? 10 : largeH, v.iBlackboardHeight - v.iVisibleRows,
                     v.iBlackboardWidth - v.iVisibleCols);
    InitialStatusResize();
    StatusResize();
}

void ChartWindow::applyScrollSteps(int32_t largeV, int32_t largeH, int32_t maxV, int32_t maxH)
{
    // Range changes move the values; the view follows without painting twice.
    const FlagScope<bool> noPaint(scrollNoPaint_, true);
    vScroll_->setPageStep(std::max(1, largeV));
    hScroll_->setPageStep(std::max(1, largeH));
    // A value above the new maximum is pulled down to it, which fires the change handler. A board
    // smaller than the view gives a negative maximum, held at 0 so the bar cannot move.
    vScroll_->setRange(0, std::max(0, maxV));
    hScroll_->setRange(0, std::max(0, maxH));
}

void ChartWindow::ResetScrollBars()
{
    // The flag is one-shot: set only where a change event will consume it.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        // Setting 0 on a bar already at 0 fires no change; the flag would stay set and be used up
        // by the user's next scroll.
        if (bar->value() != 0) {
            iScrollNoPaint = -1;
            bar->setValue(0);
        }
    }
}

void ChartWindow::ReadProfileReset()
{
    // While this scope lasts, the options reader's callbacks (status line, zoom, view tools) come
    // to this window.
    WindowOptionsHostScope host(*this);
    chartwindow::ReadProfileReset(iInstance);
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // A window the frame has unloaded already was asked before.
    if (!unloaded_ && !QueryUnload()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

// --- PainterContext ------------------------------------------------------------------------

CanvasSize ChartWindow::graphSize() const { return {graphSurface_->scaleWidth(), graphSurface_->scaleHeight()}; }

// The pressed tool decides, not the record, which serves only when there is no toolbar. The tool's
// index is cast straight to the enum, so `kSpecialViewTools` must keep the order of the
// SpecialsView values. The first pressed tool wins, and none pressed means off.
SpecialsView ChartWindow::specialsView() const
{
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!bars)
        return static_cast<SpecialsView>(std::clamp(view().iSpecialView, 0, 4));
    for (int i = 0; i < 5; ++i)
        if (controls::FrameToolPressed(kSpecialViewTools[static_cast<size_t>(i)]))
            return static_cast<SpecialsView>(i);
    return kSpecialsOff;
}

// Null tells the painters that there is no silhouette to draw on; a window that exists but is not
// shown counts as none.
Picture* ChartWindow::silhouette()
{
    SilhouetteWindow* window = Silhouette();
    return iSilhouetteShown != 0 && window ? &window->SilhouettehDC() : nullptr;
}

// --- ChartHooks ----------------------------------------------------------------------------

// Undo changes cells, lines and knots one entry at a time; what the user sees afterwards is a
// whole fresh paint, so that an emptied cell or a removed line leaves nothing behind, and the
// used size is counted again, since the entry may have been what made it.
void ChartWindow::undoDrawn()
{
    RecalcGraphSize();
    GraphPaint();
    if (iSilhouetteShown != 0)
        DrawSilhouette();
}

// A restored snapshot may hold another color key and drawing colour: chart, strip and the
// drawing-colour segment all show it.
void ChartWindow::repaintChart()
{
    RepaintChart();
    ShowColorStatus();
}

void ChartWindow::blackboardResized()
{
    RecalcGraphSize();
    // Takes the new board size into the scroll ranges. Values moved by that do not paint, so the
    // whole paint has to come after it.
    FormResize();
    GraphPaint();
    // The silhouette shows the whole board.
    RefreshSilhouette();
}

// Calls are not counted: one busy(false) restores the cursor however many busy(true) came before.
void ChartWindow::busy(bool on)
{
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// --- WindowOptionsHost -----------------------------------------------------------------------

void ChartWindow::initialStatusResize(int) { InitialStatusResize(); }

// The slot number is ignored here, as in the other two callbacks, since this window answers for
// itself.
void ChartWindow::setZoom(int, ChartView& v) { SetZoom(v); }

void ChartWindow::pressViewTools(int)
{
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!bars)
        return;
    // In force before the first tool is touched and until all five groups are set. The view record
    // is only read here; the tools follow it.
    controls::ToolBusyScope busyScope;
    const ChartView& v = view();
    SetViewStitchType(*bars, v);
    SetViewGridType(*bars, v);
    SetViewLineType(*bars, v);
    SetViewLineWidth(*bars, v);
    SetViewSpecialType(*bars, v);
}

} // namespace gmh::chartwindow
