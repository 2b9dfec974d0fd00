#pragma once
// The silhouette window: one small window for the program, kept above the others (though below
// the program's own boxes and dialogs while one is up: platform/qt/Topmost.h), that shows the
// whole chart of the active chart window at one pixel per cell (`Condensed`) with a frame around
// the part the chart window shows. A click in it brings the clicked cell to the middle
// of the chart window's view. F12, its own close button or the View command close it; each way
// releases the toolbar's "ToolViewSilhouette" (under the busy flag, so no command runs) and
// clears `iSilhouetteShown`.
//
// The frame is drawn exclusive-or in RGB(128, 128, 0), so drawing it again removes it; it runs
// from the view's first column and row to the first column and row after the visible part.
// A press and release within 3 pixels of each other is a click on the release point.
//
// It opens at the top right corner of the frame's client area, wholly on the screen, not centred
// on the frame as dialogs are: there each dialog would open over it and hide the overview while
// the user works in the dialog. A new chart size keeps it in that corner and on the screen
// (platform/qt/DialogPlacement.h).
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/Picture.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::chartwindow {

class SilhouetteWindow;

// The picture `Condensed`: one pixel a cell.
class CondensedPicture : public QWidget {
    Q_OBJECT
public:
    explicit CondensedPicture(SilhouetteWindow& owner);

    Picture& picture();
    const QImage& image();
    // A new picture of that size filled with the colour.
    void reset(int width, int height, Rgb background);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SilhouetteWindow& owner_;
    QImage image_;
    std::unique_ptr<qt::QtCanvas> canvas_;
    std::unique_ptr<Picture> picture_;
};

class SilhouetteWindow : public QWidget {
    Q_OBJECT
public:
    SilhouetteWindow();
    ~SilhouetteWindow() override;

    void SetRectangle();
    // Takes the frame off the picture (until the next SetRectangle).
    void EraseRectangle();
    // A new picture, filled with the old one's background colour; the frame is forgotten.
    void SetSilhouetteSize(int32_t& width, int32_t& height);
    // No chart to show: the picture keeps its size, blank white, without the frame.
    void ShowNoChart();
    // The picture to paint the chart into (a new one after each SetSilhouetteSize).
    Picture& SilhouettehDC();
    CondensedPicture& Condensed() { return *condensed_; }

    // The press, release and click on `Condensed`, in its pixels, also for tests.
    void CondensedMouseDown(double x, double y);
    void CondensedMouseUp(double x, double y);
    void CondensedClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormLoad();
    void FormUnload();

    CondensedPicture* condensed_ = nullptr;
    bool unloaded_ = false;
    int32_t iDownX = -1;
    int32_t iDownY = -1;
    int32_t iRectLeft = -1;
    int32_t iRectTop = -1;
    int32_t iRectRight = -1;
    int32_t iRectBottom = -1;
};

// The program's silhouette window, or null when it is not loaded.
SilhouetteWindow* Silhouette();
// Loads and shows the silhouette window (when it is not loaded yet).
SilhouetteWindow& LoadSilhouette();
// Closes it and drops the reference, so the next load starts afresh.
void UnloadSilhouette();

} // namespace gmh::chartwindow
