#pragma once
// The chart window: one per open chart, a child window of the main frame. It owns its chart
// object, shows the chart on its surface with scroll bars, a status line and the ColorBox strip,
// and keeps its view, edit, header and print records in the per-slot tables under its slot
// `iInstance`. It makes its chart the active one (`ActiveGraph`) whenever it loads, is
// activated, is painted, is asked to close or unloads.
//
// Life: the frame creates it in a free slot (chartwindow/WindowSlots.h) → Load → Activate/Deactivate
// as the user switches windows → QueryUnload (may be refused) → Unload (options written, slot
// freed, engine slot freed, snapshot files deleted; the last window's unload leaves a shown
// silhouette showing no chart, as the next window's activation draws its own).
#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>

#include "chartwindow/PainterContext.h"
#include "chartwindow/StatusLayout.h"
#include "chartwindow/WindowOptions.h"
#include "document/ChartHooks.h"

class QLabel;
class QScrollBar;
class QTimer;
class QWheelEvent;

namespace gmh {
class CGMGraph;
struct DrawArea;
struct ChartView;
struct EditState;
}

namespace gmh::controls {
class StatusLine;
}

namespace gmh::chartwindow {

class ChartSurface;
struct ClipRect;
class ColorBoxStrip;
class ColorKeyPicture;

class ChartWindow : public QWidget, public PainterContext, public ChartHooks, public WindowOptionsHost {
    Q_OBJECT
public:
    explicit ChartWindow(QWidget* parent = nullptr);
    ~ChartWindow() override;

    // --- Public variables -------------------------------------------------------------------
    int32_t iInstance = -1;
    int32_t iClosing = 0;
    std::string sGraphFolder;
    int32_t iColorBoxSelectedSymbol = 0;
    int32_t iColorBoxSelectedLine = 0;
    // Pen width the selection box was drawn with: the exclusive-or mark comes off only when
    // drawn again with the same pen.
    int32_t iSelBoxWidth = 1;
    CGMGraph& GMGraph() { return *graph_; }

    // --- Life ---------------------------------------------------------------------------------
    // Takes the slot the frame chose (iNewInstance), makes the chart object, sets the records,
    // shows itself, reads the window options and registers with the engine. False when the
    // load ended early (the reason was shown); a window refused by the engine has freed its slot.
    bool Load();
    void Activate();
    void Deactivate();
    // False when the user cancelled the close.
    bool QueryUnload();
    void Unload();

    // --- Painting and layout --------------------------------------------------------------------
    void GraphPaint();
    // The selection box of the edit record, exclusive-or, dotted light grey, on the surface:
    // drawing it again removes it.
    void DrawSelectionBox();
    void DrawGrid();
    // The layers over the grid for the cells of an area (see GraphPaint.cpp).
    void PaintLayers(const DrawArea& area, const ClipRect* near);
    // The partial paint after a change to the view cells from (c1, r1) to (c2, r2) (counted
    // from the view origin, bounds included): those cells and one cell around them show what a
    // whole paint shows there (fabric, grid, cells, lines, knots, in the whole paint's order);
    // the marks drawn exclusive-or over the surface (selection box, paste preview) stay. The
    // cells of a stroke and a knot show through it.
    void RepaintCells(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
    void SetDisplayType();
    void InitialStatusResize();
    void StatusResize();
    // Fits the surface and scroll bars to the window (the resize event).
    void FormResize();
    // The window's view record, edit record.
    ChartView& view() const;
    EditState& edit() const;

    ChartSurface& Graph() { return *graphSurface_; }
    controls::StatusLine& StatusLine() { return *status_; }
    QScrollBar& HScroll1() { return *hScroll_; }
    QScrollBar& VScroll1() { return *vScroll_; }
    ColorBoxStrip& ColorBox() { return *colorBox_; }

    // --- ColorBox strip ---------------------------------------------------------------------
    void ColorBoxPaint();
    // Makes the symbol entry the drawing colour, shown and framed in the strip.
    void SetActiveSymbol(int32_t& entry);

    // --- Colour-key picture ----------------------------------------------------------------
    void ColorKeyPicturePosition();
    void ColorKeyPictureResize();
    chartwindow::ColorKeyPicture& KeyPicture() { return *keyPicture_; }

    // The scroll bars' change: the view's origin follows; a short move keeps what stays visible
    // and paints only the uncovered strip, a long one repaints the whole surface.
    void HScroll1_Change();
    void VScroll1_Change();
    // A key on a scroll bar: "+" and "*" zoom in, "-" zooms out.
    void ScrollBarKeyPress(int keyAscii);
    // The wheel over the surface: it scrolls the chart through the scroll bars (Shift+wheel, or
    // a sideways wheel, across); with Ctrl held it zooms one level per notch around the pointer,
    // by pressing the zoom tools.
    void SurfaceWheel(const QWheelEvent& event);
    // A click on the status line recomputes the used size.
    void StatusLine_Click();
    // Both scroll bars back to 0 without a repaint.
    void ResetScrollBars();
    // The view, tool and width options applied afresh (with this window answering what the
    // options reading asks of it).
    void ReadProfileReset();

    // --- Drawing tools under the mouse ------------------------------------------------------
    // The surface's events, as the Qt events are turned into them in one place (MouseEvents.cpp):
    // Button 1 left, 2 right, 4 middle (held buttons added up while moving); Shift 1 Shift, 2 Ctrl,
    // 4 Alt; X and Y pixels of the surface. The paste picture hands on its press and move with
    // its own offset added, and its keys.
    void Graph_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Graph_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Graph_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    // Esc cancels what is pending; "+" and "*" zoom in, "-" zooms out.
    void Graph_KeyPress(int16_t KeyAscii);
    void Graph_GotFocus();
    // The rubber band of the line in progress (`PendingLine`), exclusive-or: drawn a second
    // time it comes off. With the option "Show Length" the label `LineDistance` follows it.
    void DrawRubberBandLine();
    // A new line's band is on this surface: a straight line dragged or a sticky chain waiting,
    // in the active window (the mouse state is the active window's).
    bool LineBandShown() const;
    QLabel& LineDistance() { return *lineDistance_; }
    // The pause after a step of the selection's automatic scroll: while it runs no further step
    // is taken; when it ends with the button still held outside the surface, it takes the next.
    QTimer& SelectionScrollPause() { return *selectionPause_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReleaseTools();
    void ScrollChange(bool horizontal);
    void ResetBackPicture(Rgb fabric);
    void StripPaint(bool horizontal, int32_t moved);
    // The grid as DrawGrid draws it, held to the cells of `part` (counted from the view origin;
    // a first column below 0: every visible cell).
    void DrawGridPart(const DrawArea& part);
    // Repaints `band` (pixels, right and bottom excluded) of the back picture from scratch.
    void PaintBand(const ClipRect& band);
    void ReadChildWindowState();
    void DrawPatternOutlines();
    void layOutControls();
    void applyScrollSteps(int32_t largeV, int32_t largeH, int32_t maxV, int32_t maxH);

    // PainterContext: what only the window knows of itself while it is the active one.
    CanvasSize graphSize() const override;
    SpecialsView specialsView() const override;
    void graphPaint() override { GraphPaint(); }
    void colorBoxPaint() override { ColorBoxPaint(); }
    Picture* silhouette() override;

    // ChartHooks: what the chart object asks of its window.
    void undoDrawn() override;
    void repaintChart() override;
    void blackboardResized() override;
    void busy(bool on) override;

    // WindowOptionsHost: what reading the window options asks of this window.
    void initialStatusResize(int slot) override;
    void setZoom(int slot, ChartView& view) override;
    void pressViewTools(int slot) override;

    std::unique_ptr<CGMGraph> graph_;
    ChartSurface* graphSurface_ = nullptr;
    // Wheel turns smaller than a notch (touchpads) add up until they make one.
    QPoint wheelRest_;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    controls::StatusLine* status_ = nullptr;
    ColorBoxStrip* colorBox_ = nullptr;
    chartwindow::ColorKeyPicture* keyPicture_ = nullptr;
    bool registered_ = false;
    // Set when the load has run to its end: activation before that (the window system activates
    // a window as soon as it is shown) waits for the load, as the load runs first.
    bool loaded_ = false;
    bool unloaded_ = false;
    bool scrollNoPaint_ = false;
    QLabel* lineDistance_ = nullptr;
    QTimer* selectionPause_ = nullptr;
    // The last position the selection drag was at, for the step the pause's end takes.
    struct HeldSelection {
        int16_t shift = 0;
        float x = 0;
        float y = 0;
    } heldSelection_;
    void SelectionPauseEnded();
    void TrackSelection(int16_t Shift, float X, float Y);
};

// The frame's active chart window, or null when none is open.
ChartWindow* ActiveChartWindow();
// Made the active one by the window's activation (and its load); cleared by its unload.
void SetActiveChartWindow(ChartWindow* window);

// The command line's chart path, handed to the first chart window only.
void SetCommandLineChart(std::string path);
std::string TakeCommandLineChart();

} // namespace gmh::chartwindow
