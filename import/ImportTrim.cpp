// Trimming in the import window: in trim mode a cross-hair follows the pointer over the display
// view, a press starts a band and a drag moves its far corner; the release ends trim mode and
// offers a band at least 5 pixels apart each way, which cropped becomes the working picture.
//
// The band and the cross-hair are inverted marks: each is erased by drawing it once more at the
// same place, so while trim mode is on `trimBand` and `CrossHair` say what stands on the screen.
// A band that is not applied (declined, too small, or erased by the File menu) is dropped, and so
// is an applied one once the picture has been cropped to it: a later flip or turn must not narrow
// the display to a band that no longer stands for anything.
#include <QLabel>
#include <QMenu>
#include <cmath>
#include <utility>

#include "import/ImportWindow.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh::imports {

namespace {

// The cross-hair's arms: 5000 twips, in pixels of the screen.
int CrossHairArm(const QWidget& view)
{
    const int twipsPerPixel = std::max(1, static_cast<int>(std::lround(1440.0 / std::max(1, view.logicalDpiX()))));
    return 5000 / twipsPerPixel;
}

// Picture pixels per screen pixel, across and down.
struct Scale {
    float x = 1, y = 1;
};
Scale PictureScale(const ImageView& view)
{
    const int pw = std::max(1, view.paintedWidth());
    const int ph = std::max(1, view.paintedHeight());
    return {static_cast<float>(view.picture().width()) / static_cast<float>(pw),
            static_cast<float>(view.picture().height()) / static_cast<float>(ph)};
}

} // namespace

void Import2::StartTrimMode()
{
    iTrimMode = -1;
    DisplayImage->setCursor(Qt::CrossCursor);
    trimBand.left = -1;
    CrossHair.setX(-1);
}

void Import2::BandToggle()
{
    DisplayImage->invertRectangle(QPoint(trimBand.left, trimBand.top), QPoint(trimBand.right, trimBand.bottom));
}

void Import2::DrawCrossHair(QPoint at)
{
    DisplayImage->invertCrossHair(at, CrossHairArm(*DisplayImage));
}

void Import2::DisplayImage_MouseDown(QPoint at)
{
    if (iTrimMode != -1)
        return;
    trimBand = {at.x(), at.y(), at.x(), at.y()};
    BandToggle();
}

void Import2::DisplayImage_MouseMove(QPoint at)
{
    if (iTrimMode != -1)
        return;
    if (CrossHair.x() >= 0)
        DrawCrossHair(CrossHair);
    CrossHair = at;
    DrawCrossHair(CrossHair);
    if (trimBand.exists()) {
        BandToggle();
        trimBand.right = at.x();
        trimBand.bottom = at.y();
        BandToggle();
    }
}

void Import2::holdBandToPicture()
{
    TrimBand& b = trimBand;
    if (b.right < b.left)
        std::swap(b.left, b.right);
    if (b.bottom < b.top)
        std::swap(b.top, b.bottom);
    const Scale s = PictureScale(*DisplayImage);
    for (int32_t* edge : {&b.top, &b.left, &b.bottom, &b.right})
        *edge = std::max(*edge, 0);
    const float width = static_cast<float>(DisplayImage->picture().width());
    const float height = static_cast<float>(DisplayImage->picture().height());
    auto hold = [](int32_t& edge, float size, float scale) {
        if (size < scale * static_cast<float>(edge))
            edge = CLng(size / scale);
    };
    hold(b.top, height, s.y);
    hold(b.left, width, s.x);
    hold(b.bottom, height, s.y);
    hold(b.right, width, s.x);
}

void Import2::DisplayImage_MouseUp(QPoint)
{
    if (iTrimMode != -1)
        return;
    if (trimBand.exists()) {
        BandToggle();
        holdBandToPicture();
        if (std::abs(trimBand.right - trimBand.left) >= 5 && std::abs(trimBand.bottom - trimBand.top) >= 5) {
            RefreshSizeStatus();
            const MsgResult answer =
                CurrentPrompt().message("Apply this trim to the image?", MsgButtons::YesNo, MsgIcon::Question, "Import");
            if (answer == MsgResult::Yes)
                TrimToRectangle();
            else
                RefreshZoomStatus();
        } else {
            trimBand.left = -1;
        }
        LayoutImageViews();
    }
    DisplayImage->unsetCursor();
    iTrimMode = 0;
}

void Import2::TrimToRectangle()
{
    const Scale s = PictureScale(*DisplayImage);
    // Screen pixels, both edges included, from the painted picture's corner (the view's own).
    const float w = static_cast<float>(trimBand.right - trimBand.left + 1);
    const float h = static_cast<float>(trimBand.bottom - trimBand.top + 1);
    const float l = static_cast<float>(trimBand.left);
    const float t = static_cast<float>(trimBand.top);
    IndexedImage picture = DisplayImage->picture();
    picture.crop(CLng(s.x * l), CLng(s.y * t), CLng(s.x * w), CLng(s.y * h));
    DisplayImage->setPicture(std::move(picture));
    iImageWidth = DisplayImage->picture().width();
    iImageHeight = DisplayImage->picture().height();
    showOrigSize();
    DisplayImage->setClipRect(QRect());
    WorkingImage = DisplayImage->picture();
    trimBand.left = -1;
    LayoutImageViews();
}

void Import2::EndTrimMode()
{
    if (iTrimMode == -1) {
        DisplayImage->unsetCursor();
        iTrimMode = 0;
        if (CrossHair.x() >= 0) {
            DrawCrossHair(CrossHair);
            CrossHair.setX(-1);
        }
        // A band being dragged stands on the screen too.
        if (trimBand.exists())
            BandToggle();
    }
    trimBand.left = -1;
}

void Import2::mnuCFile_Click()
{
    if (iTrimMode != -1)
        return;
    EndTrimMode();
}

void Import2::DisplayImage_PointerLeft()
{
    if (CrossHair.x() < 0)
        return;
    DrawCrossHair(CrossHair);
    CrossHair.setX(-1);
}

} // namespace gmh::imports
