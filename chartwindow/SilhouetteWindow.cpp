/*
 * Keeps the one silhouette window, its picture, and the frame that marks the chart window's
 * visible part. CondensedPicture owns the image and passes mouse events to the window, which turns
 * a click into scroll bar positions of the active chart window. The frame's last coordinates are
 * remembered because drawing it a second time is what removes it; iRectLeft below 0 means no frame
 * is on the picture. Closing runs FormUnload and clears the shared pointer, after which Qt deletes
 * the window.
 */
#include "chartwindow/SilhouetteWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <string>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowGlobals.h"
#include "controls/FrameToolBars.h"
#include "document/ViewRecords.h"
#include "controls/ToolBusy.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/Topmost.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::chartwindow {

namespace {

constexpr Rgb kFrameColour = MakeRgb(128, 128, 0);
constexpr int kClickSlack = 3;

QPointer<SilhouetteWindow> current;

} // namespace

CondensedPicture::CondensedPicture(SilhouetteWindow& owner) : QWidget(&owner), owner_(owner)
{
    setObjectName(QStringLiteral("Condensed"));
    // Qt skips clearing the background, which works because the widget is fixed to the image's
    // size and paintEvent covers all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    reset(1, 1, kWhite);
}

void CondensedPicture::reset(int width, int height, Rgb background)
{
    // Painting on the old image has to end before that image is replaced.
    if (canvas_)
        canvas_->end();
    image_ = qt::MakeSurfaceImage(std::max(1, width), std::max(1, height));
    image_.fill(qt::ToQColor(background));
    canvas_ = std::make_unique<qt::QtCanvas>(image_, 96);
    // Copying the old picture carries its settings over; attach then points the copy at the new
    // canvas. References from picture() taken before this call no longer hold.
    const Picture old = picture_ ? *picture_ : Picture(*canvas_);
    picture_ = std::make_unique<Picture>(old);
    picture_->attach(*canvas_);
    picture_->backColor = background & 0xFFFFFF;
    setFixedSize(image_.size());
    update();
}

Picture& CondensedPicture::picture() { return *picture_; }

const QImage& CondensedPicture::image()
{
    canvas_->end();
    return image_;
}

void CondensedPicture::paintEvent(QPaintEvent*)
{
    canvas_->end();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}

void CondensedPicture::mousePressEvent(QMouseEvent* event)
{
    owner_.CondensedMouseDown(event->position().x(), event->position().y());
}

void CondensedPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // The release decides first whether this was a click; after a drag it leaves -1, and
    // CondensedClick then does nothing.
    owner_.CondensedMouseUp(event->position().x(), event->position().y());
    owner_.CondensedClick();
}

SilhouetteWindow::SilhouetteWindow() : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("Silhouette"));
    setWindowTitle(QStringLiteral("Silhouette"));
    setAttribute(Qt::WA_DeleteOnClose);
    condensed_ = new CondensedPicture(*this);
    condensed_->move(0, 0);
    qt::PlaceAtFrameCorner(*this);
    FormLoad();
}

SilhouetteWindow::~SilhouetteWindow() { FormUnload(); }

void SilhouetteWindow::FormLoad()
{
    // The step reached names the place of a failure in the report, so that a user's account
    // of it says how far the window got.
    std::string point = "point 1";
    try {
        iSilhouetteShown = -1;
        point = "point 2";
        qt::SetTopmost(this, -1);
        point = "point 3";
        iRectLeft = -1;
        point = "point 4";
    } catch (const RuntimeError& e) {
        CurrentPrompt().message("The attempted action could not be completed:" + point, MsgButtons::Ok,
                                MsgIcon::None, "Silhouette");
        CurrentPrompt().message("Error:" + NumberText(int64_t{e.number()}) + " " + e.description() + " " + e.source(),
                                MsgButtons::Ok, MsgIcon::None, "Silhouette");
    }
}

void SilhouetteWindow::FormUnload()
{
    // Reached from closeEvent and again from the destructor; the work is done once.
    if (unloaded_)
        return;
    unloaded_ = true;
    iSilhouetteShown = 0;
    qt::SetTopmost(this, 0);
    hide();
    controls::ToolBusyScope busy;
    controls::SetFrameToolState("ToolViewSilhouette", 0);
}

void SilhouetteWindow::closeEvent(QCloseEvent* event)
{
    FormUnload();
    // Qt deletes the window only later, so the pointer is cleared now and a load right after makes
    // a new window instead of showing this one.
    if (current == this)
        current = nullptr;
    event->accept();
}

void SilhouetteWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12)
        close();
}

void SilhouetteWindow::SetRectangle()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || w->iInstance < 0)
        return;
    const ChartView& v = w->view();
    Canvas& dc = condensed_->picture().dc();
    {
        CanvasStateGuard guard(dc);
        dc.setRasterMode(RasterMode::XorPen);
        dc.setPen(kFrameColour, 1, PenStyle::Solid);
        dc.setNullBrush();
        // Drawn again at its old place, the former frame vanishes. With first column 40 and 60
        // columns visible, the new one runs from 40 to 100.
        if (iRectLeft >= 0)
            dc.drawRectangle(iRectLeft, iRectTop, iRectRight, iRectBottom);
        iRectLeft = v.iFirstCol;
        iRectTop = v.iFirstRow;
        iRectRight = v.iFirstCol + v.iVisibleCols;
        iRectBottom = v.iFirstRow + v.iVisibleRows;
        dc.drawRectangle(iRectLeft, iRectTop, iRectRight, iRectBottom);
    }
    condensed_->update();
}

void SilhouetteWindow::EraseRectangle()
{
    if (iRectLeft < 0)
        return;
    Canvas& dc = condensed_->picture().dc();
    {
        CanvasStateGuard guard(dc);
        dc.setRasterMode(RasterMode::XorPen);
        dc.setPen(kFrameColour, 1, PenStyle::Solid);
        dc.setNullBrush();
        dc.drawRectangle(iRectLeft, iRectTop, iRectRight, iRectBottom);
    }
    iRectLeft = -1;
}

void SilhouetteWindow::SetSilhouetteSize(int32_t& width, int32_t& height)
{
    // Keeps the picture's settings; the caller fills it with its background.
    condensed_->reset(width + 5, height + 5, condensed_->picture().backColor);
    condensed_->move(0, 0);
    // A board of 200 by 150 gives a picture of 205 by 155 and a window of 210 by 180.
    resize(width + 10, height + 30);
    // The new picture carries no frame, so the old coordinates must not be drawn again.
    iRectLeft = -1;
}

void SilhouetteWindow::ShowNoChart()
{
    // The window stays where the user put it and as large: the next chart is drawn into it.
    const QSize size = condensed_->image().size();
    condensed_->reset(size.width(), size.height(), kWhite);
    iRectLeft = -1;
}

Picture& SilhouetteWindow::SilhouettehDC() { return condensed_->picture(); }

void SilhouetteWindow::CondensedMouseDown(double x, double y)
{
    iDownX = CLng(x);
    iDownY = CLng(y);
}

void SilhouetteWindow::CondensedMouseUp(double x, double y)
{
    // Pressed at 50, 50 and released at 53, 48 is a click at 53, 48; released at 54, 50 it is a
    // drag.
    if (std::abs(iDownX - x) <= kClickSlack && std::abs(iDownY - y) <= kClickSlack) {
        iDownX = CLng(x);
        iDownY = CLng(y);
    } else {
        iDownX = iDownY = -1;
    }
}

void SilhouetteWindow::CondensedClick()
{
    ChartWindow* w = ActiveChartWindow();
    if (iDownX < 0 || iDownY < 0 || !w || w->iInstance < 0)
        return;
    const ChartView& v = w->view();
    // Half the visible part is taken off to centre the cell: with 60 columns visible, a click at
    // 100 gives 70, held to the scroll bar's maximum, and one at 10 gives 0. The inner max keeps
    // the upper limit from falling below 0, which clamp does not allow.
    const int32_t column = std::clamp(iDownX - IntDiv(v.iVisibleCols, 2), 0, std::max(0, w->HScroll1().maximum()));
    const int32_t row = std::clamp(iDownY - IntDiv(v.iVisibleRows, 2), 0, std::max(0, w->VScroll1().maximum()));
    w->VScroll1().setValue(row);
    w->HScroll1().setValue(column);
}

SilhouetteWindow* Silhouette() { return current.data(); }

SilhouetteWindow& LoadSilhouette()
{
    if (!current)
        current = new SilhouetteWindow();
    current->show();
    return *current;
}

void UnloadSilhouette()
{
    if (current)
        current->close();
    current = nullptr;
}

} // namespace gmh::chartwindow
