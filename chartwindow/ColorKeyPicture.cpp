/*
 * Converts one picture between two measures, the chart header's hundredths of a cell and the
 * widget's own pixels. ColorKeyPicturePosition and ColorKeyPictureResize go from header to widget.
 * A drag goes the other way: MouseDown fixes the zone and the grab point, MouseMove changes only
 * the widget's geometry, and MouseUp writes the header and lays the widget out again from it. The
 * Qt handlers at the end just forward to these three. Painting builds the list off screen from the
 * chart's color key and then copies it over in one draw.
 */
#include "chartwindow/ColorKeyPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorBox.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Picture.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::chartwindow {

namespace {

constexpr int32_t kMinimumSize = 10;
constexpr int32_t kNearLeftTop = 5;
constexpr int32_t kNearRightBottom = 8;
constexpr int32_t kRowHeight = 20;

// A pixel value held within [low, high] (high below low gives low).
int32_t Held(double value, double low, double high) { return CLng(std::clamp(value, low, std::max(low, high))); }

} // namespace

// The order of the tests decides the corners: at 100 by 60 pixels, (3, 3) is left, (93, 3) is top
// and (93, 30) is right. Moving needs x from 5 to width - 8 and y likewise, so a picture under 13
// pixels wide or high offers only edges.
int32_t KeyPictureZoneAt(double x, double y, int32_t width, int32_t height)
{
    if (x < kNearLeftTop)
        return kZoneLeft;
    if (y < kNearLeftTop)
        return kZoneTop;
    if (x > width - kNearRightBottom)
        return kZoneRight;
    if (y > height - kNearRightBottom)
        return kZoneBottom;
    return kZoneMove;
}

ColorKeyPicture::ColorKeyPicture(ChartWindow& window) : QWidget(&window), window_(window)
{
    setObjectName(QStringLiteral("ColorKeyPicture"));
    // Without tracking, Qt sends move events only while a button is down, and the cursor could not
    // announce an edge before the press.
    setMouseTracking(true);
    // An explicit hide keeps the parent's show from bringing this child up before showIfPlaced has
    // read the header.
    hide();
}

void ColorKeyPicture::showIfPlaced()
{
    const bool shown = window_.iInstance >= 0 && ChartHeaders[static_cast<size_t>(window_.iInstance)].iKeyPictureShown != 0;
    setVisible(shown);
    if (shown)
        raise();
}

void ColorKeyPicture::ColorKeyPicturePosition()
{
    if (window_.iInstance < 0)
        return;
    const ChartHeader& header = ChartHeaders[static_cast<size_t>(window_.iInstance)];
    showIfPlaced();
    if (header.iKeyPictureShown == 0)
        return;
    const ChartView& v = window_.view();
    const double spanX = static_cast<double>(v.iBlackboardWidth) * v.iCellWidth;
    const double spanY = static_cast<double>(v.iBlackboardHeight) * v.iCellHeight;
    // The view's origin comes off in cells, before scaling: a stored x of 650 with first column 4
    // and cells 12 pixels wide gives (6.5 - 4) * 12 = 30. MouseUp inverts this.
    move(Held((header.KeyPicturePos.x / 100.0 - v.iFirstCol) * v.iCellWidth, -spanX, spanX),
         Held((header.KeyPicturePos.y / 100.0 - v.iFirstRow) * v.iCellHeight, -spanY, spanY));
}

void ColorKeyPicture::ColorKeyPictureResize()
{
    if (window_.iInstance < 0)
        return;
    const ChartHeader& header = ChartHeaders[static_cast<size_t>(window_.iInstance)];
    const ChartView& v = window_.view();
    // The product is formed in 64 bits because a stored size times the cell size may not fit 32. A
    // width of 250 at a cell width of 12 gives 3000 / 100 = 30 pixels.
    const double w = static_cast<double>(int64_t{header.KeyPictureSize.width} * v.iCellWidth) / 100.0;
    const double h = static_cast<double>(int64_t{header.KeyPictureSize.height} * v.iCellHeight) / 100.0;
    resize(Held(w, kMinimumSize, static_cast<double>(v.iBlackboardWidth) * v.iCellWidth),
           Held(h, kMinimumSize, static_cast<double>(v.iBlackboardHeight) * v.iCellHeight));
    showIfPlaced();
}

void ColorKeyPicture::MouseDown(double x, double y)
{
    iKeyPictureDrag = -1;
    iKeyPictureZone = KeyPictureZoneAt(x, y, width(), height());
    if (iKeyPictureZone == kZoneMove)
        setCursor(Qt::SizeAllCursor);
    iKeyPictureX = CLng(x);
    iKeyPictureY = CLng(y);
}

void ColorKeyPicture::growEdge(int32_t& size, double delta) { size = std::max(kMinimumSize, CLng(size + delta)); }

void ColorKeyPicture::MouseMove(double x, double y)
{
    QRect r = geometry();
    int32_t left = r.x(), top = r.y(), w = r.width(), h = r.height();
    // The pointer is measured from the picture's origin, which itself moves in a left, top or
    // whole-picture drag; there the grab point stays valid as it is. For the right and bottom
    // edges the origin stands still, so the grab point must advance, or each event would add the
    // whole drag again.
    const double dx = x - iKeyPictureX;
    const double dy = y - iKeyPictureY;
    switch (iKeyPictureZone) {
    case kZoneNone:
        if (iKeyPictureDrag == 0) {
            const int32_t zone = KeyPictureZoneAt(x, y, w, h);
            setCursor(zone == kZoneLeft || zone == kZoneRight ? Qt::SizeHorCursor
                      : zone == kZoneMove                     ? Qt::ArrowCursor
                                                              : Qt::SizeVerCursor);
        }
        return;
    case kZoneLeft:
        if (dx == 0)
            return;
        growEdge(w, -dx);
        left = CLng(left + dx);
        break;
    case kZoneRight:
        if (dx == 0)
            return;
        growEdge(w, dx);
        // Grabbed at 98 and moved to 103, the width grows by 5; with the grab point now at 103, a
        // move to 105 adds only 2.
        iKeyPictureX = CLng(x);
        break;
    case kZoneTop:
        if (dy == 0)
            return;
        growEdge(h, -dy);
        top = CLng(top + dy);
        break;
    case kZoneBottom:
        if (dy == 0)
            return;
        growEdge(h, dy);
        iKeyPictureY = CLng(y);
        break;
    default:
        left = CLng(left + dx);
        top = CLng(top + dy);
        break;
    }
    setGeometry(left, top, w, h);
}

void ColorKeyPicture::MouseUp()
{
    // Read before the reset, since the rest depends on which zone was dragged. A release without a
    // press stores nothing.
    const int32_t zone = iKeyPictureZone;
    iKeyPictureDrag = 0;
    iKeyPictureZone = kZoneNone;
    if (zone == kZoneNone || window_.iInstance < 0)
        return;
    ChartHeader& header = ChartHeaders[static_cast<size_t>(window_.iInstance)];
    ChartView& v = window_.view();
    // Held to at least 1 because both are divisors below.
    const double cw = std::max(1, v.iCellWidth), ch = std::max(1, v.iCellHeight);
    const LongPoint oldPos = header.KeyPicturePos;
    const LongSize oldSize = header.KeyPictureSize;
    // A plain move skips this, so the rounding to whole pixels does not touch the stored size.
    if (zone != kZoneMove) {
        header.KeyPictureSize.width = CLng(width() / cw * 100);
        header.KeyPictureSize.height = CLng(height() / ch * 100);
    }
    if (zone == kZoneLeft || zone == kZoneTop || zone == kZoneMove) {
        header.KeyPicturePos.x = CLng((x() / cw + v.iFirstCol) * 100);
        header.KeyPicturePos.y = CLng((y() / ch + v.iFirstRow) * 100);
    }
    // Dropped off the board, the picture goes back to its edge, where the user sees it.
    HoldKeyPictureOnBoard(header, v.iBlackboardWidth, v.iBlackboardHeight);
    // The held header values may differ from what the drag left on screen, so the widget is laid
    // out from them again.
    ColorKeyPictureResize();
    ColorKeyPicturePosition();
    // A moved or resized picture is part of the chart: a close must offer to save it.
    if (header.KeyPicturePos.x != oldPos.x || header.KeyPicturePos.y != oldPos.y ||
        header.KeyPictureSize.width != oldSize.width || header.KeyPictureSize.height != oldSize.height)
        v.iModified = -1;
}

void ColorKeyPicture::paintEvent(QPaintEvent*)
{
    QImage image = qt::MakeSurfaceImage(std::max(1, width()), std::max(1, height()));
    {
        qt::QtCanvas canvas(image, 96);
        Picture picture(canvas);
        picture.filledBox(0, 0, width(), height(), kWhite);
        if (window_.iInstance >= 0) {
            CColorKey& key = window_.GMGraph().ColorKey();
            const int32_t symbolView = window_.view().iSymbolView;
            int32_t row = 0;
            // The key itself keeps the place of the sorted walk, so nothing inside the loop may
            // start another one. A negative entry ends it, as does the lower edge: at height 50
            // the rows at 0, 20 and 40 are painted and the one at 60 is not.
            for (int32_t entry = key.FirstSymbolSort(); entry >= 0 && row * kRowHeight < height();
                 entry = key.NextSymbolSort(), ++row) {
                const int32_t y = 4 + row * kRowHeight;
                PaintKeySymbolBox(picture, key, entry, symbolView, 5, y);
                const ColorKeyColor floss = key.GetSymbolFloss(entry);
                picture.fontName = "Liberation Sans";
                picture.fontSize = 8;
                picture.foreColor = kBlack;
                picture.currentX = 27;
                picture.currentY = y + 1;
                picture.print(FixedBytesToTrimmed(floss.number) + " " + FixedBytesToTrimmed(floss.shortName));
            }
        }
        // The frame goes on last, over rows that run into the edges.
        picture.box(0, 0, width() - 1, height() - 1, kBlack);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image);
}

void ColorKeyPicture::mousePressEvent(QMouseEvent* event) { MouseDown(event->position().x(), event->position().y()); }
void ColorKeyPicture::mouseMoveEvent(QMouseEvent* event) { MouseMove(event->position().x(), event->position().y()); }
void ColorKeyPicture::mouseReleaseEvent(QMouseEvent*) { MouseUp(); }

} // namespace gmh::chartwindow
