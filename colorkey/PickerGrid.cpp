/*
 * Draws a grid of selectable cells on a canvas and turns mouse releases into picks. Marks set
 * through SendHitArray must come before Activate, because drawing a marked cell moves its mark
 * from selected_ to inKey_ and frees selected_ for the user's picks. Release then repaints just
 * the frames it changes, and the caller reads the result from Current or ReceiveHitArray.
 */
#include "colorkey/PickerGrid.h"

#include "chartwindow/LinePainter.h"
#include "document/Geometry.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::colorkey {

namespace {
constexpr int kPitch = kPickerCellSize + kPickerGap;
constexpr const char* kMessageTitle = "Change Color Key";
} // namespace

CanvasPoint PickerCellOrigin(int k)
{
    return {kPickerGap + kPitch * (k % kPickerPerRow), kPickerGap + kPitch * (k / kPickerPerRow)};
}

int PickerHitTest(int cells, int x, int y)
{
    // At y = 10, x = 21 hits cell 0, x = 22 falls between cells and gives -1, and x = 23 hits cell
    // 1.
    for (int k = 0; k < cells; ++k) {
        const CanvasPoint o = PickerCellOrigin(k);
        if (x >= o.x && x <= o.x + kPickerCellSize && y >= o.y && y <= o.y + kPickerCellSize)
            return k;
    }
    return -1;
}

PickerGrid::PickerGrid(PickerKind kind)
    : kind_(kind), selected_(kind == PickerKind::Symbol ? kSymbolPickerCells : kLinePickerCells, 0),
      inKey_(selected_.size(), 0)
{
}

void PickerGrid::check(int32_t cell) const
{
    // The test runs on the signed number, before a cast to size_t would turn a negative cell into
    // a huge index.
    if (cell < 0 || cell >= cellCount())
        throw RuntimeError(errnum::kSubscriptOutOfRange, RuntimeError::describe(errnum::kSubscriptOutOfRange));
}

void PickerGrid::SendHitArray(int32_t cell, int32_t value)
{
    check(cell);
    selected_[static_cast<size_t>(cell)] = value;
}

void PickerGrid::ReceiveHitArray(int32_t cell, int32_t& value) const
{
    check(cell);
    value = selected_[static_cast<size_t>(cell)];
}

std::string PickerGrid::errorTitle() const { return kind_ == PickerKind::Symbol ? "SelectSymbol" : "SelectLine"; }

std::string PickerGrid::inKeyMessage() const
{
    return kind_ == PickerKind::Symbol ? "This symbol is already in the color key"
                                       : "This line style is already in the color key";
}

void PickerGrid::Activate(Canvas& dc)
{
    try {
        DrawGrid(dc);
    } catch (const RuntimeError& e) {
        CurrentPrompt().message(NumberText(static_cast<int64_t>(e.number())) + e.description(), MsgButtons::Ok,
                                MsgIcon::None, errorTitle());
        return;
    }
    if (Current >= 0 && Current < cellCount())
        Frame(dc, Current, kRed);
}

void PickerGrid::DrawGrid(Canvas& dc)
{
    if (kind_ == PickerKind::Symbol)
        dc.setFont(FontSpec{kDialogSymbolFont, -PointsToPixels(kDialogSymbolPoints, dc.dpiY())});
    for (int k = 0; k < cellCount(); ++k)
        DrawCell(dc, k);
}

void PickerGrid::DrawCell(Canvas& dc, int k)
{
    const CanvasPoint o = PickerCellOrigin(k);
    const size_t i = static_cast<size_t>(k);
    if (selected_[i] != 0) {
        dc.fillBox(o.x, o.y, o.x + kPickerCellSize, o.y + kPickerCellSize, kLightGrey);
        Frame(dc, k, kWhite);
        // Moving the mark makes drawing a one-time step: a second pass would find selected_ at 0
        // and paint this cell white, although inKey_ still refuses its clicks.
        inKey_[i] = -1;
        selected_[i] = 0;
    } else {
        dc.fillBox(o.x, o.y, o.x + kPickerCellSize, o.y + kPickerCellSize, kWhite);
    }
    dc.setPen(kBlack);
    dc.setNullBrush();
    // The black outline lies one pixel outside the rectangle that Frame draws, so recoloring a
    // frame leaves the outline whole.
    dc.drawRectangle(o.x - 1, o.y - 1, o.x + kPickerCellSize + 1, o.y + kPickerCellSize + 1);
    DrawContent(dc, k, o.x, o.y);
}

void PickerGrid::DrawContent(Canvas& dc, int k, int x, int y) const
{
    if (kind_ == PickerKind::Symbol) {
        dc.setTextColor(kBlack);
        // Cell 0 shows character 33 and the last symbol cell, 173, shows byte 206.
        const char glyph[2] = {static_cast<char>(k + 33), 0};
        dc.drawText(x + kPickerCellSize / 4, y + kPickerCellSize / 4, glyph);
        return;
    }
    CanvasStateGuard guard(dc);
    dc.setClipRect(x, y, x + kPickerCellSize, y + kPickerCellSize);
    LineRecord sample;
    // For cell 0 the sample runs from x = 2 to 21 at y = 2 + 9 = 11; the clip above keeps wide
    // strokes out of the neighbours.
    sample.start = {x, y + kPickerCellSize / 2, 0};
    sample.end = {x + kPickerCellSize, y + kPickerCellSize / 2, 0};
    sample.keyLine = LineCodeFromIndex(k);
    chartwindow::LineDrawParams params;
    params.fSizeFactor = 1.0f;
    params.fWidthFactor = 1.0f;
    params.fPenFactor = 0.4f;
    const CanvasSize size = dc.pixelSize();
    params.lClipLeft = -5;
    params.lClipTop = 0;
    params.lClipRight = size.width;
    params.lClipBottom = size.height;
    params.iPixelEnds = 1;
    params.iStyleCell = kPickerCellSize;
    params.iAnchorCellWidth = kPickerCellSize;
    params.iAnchorCellHeight = kPickerCellSize;
    params.iColorMode = 0;
    params.iAnchorOffset = 1;
    chartwindow::DrawStyledLine(dc, sample, params);
}

void PickerGrid::Frame(Canvas& dc, int k, Rgb color) const
{
    const CanvasPoint o = PickerCellOrigin(k);
    dc.setPen(color);
    dc.setNullBrush();
    dc.drawRectangle(o.x, o.y, o.x + kPickerCellSize, o.y + kPickerCellSize);
}

void PickerGrid::Release(Canvas& dc, int x, int y)
{
    const int k = PickerHitTest(cellCount(), x, y);
    if (k < 0)
        return;
    const size_t i = static_cast<size_t>(k);
    if (inKey_[i] != 0) {
        CurrentPrompt().message(inKeyMessage(), MsgButtons::Ok, MsgIcon::None, kMessageTitle);
        return;
    }
    if (MultiSelect != 0) {
        const bool picked = selected_[i] != 0;
        // A white frame erases the red one, since cells open to picking have a white background.
        Frame(dc, k, picked ? kWhite : kRed);
        selected_[i] = picked ? 0 : -1;
        return;
    }
    // The old frame is erased first, so a second click on the current cell leaves it framed in
    // red.
    if (Current >= 0 && Current < cellCount())
        Frame(dc, Current, kWhite);
    Frame(dc, k, kRed);
    Current = k;
}

void PickerGrid::Cancel()
{
    // Nothing is repainted, so red frames stay on the picture. Called before the first drawing,
    // this would also drop the marks for in-key cells.
    Current = -1;
    std::fill(selected_.begin(), selected_.end(), 0);
}

} // namespace gmh::colorkey
