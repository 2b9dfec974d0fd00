/*
 * Turns surface pixels into view cells, chart cells and grid lines by rounding to whole pixels and
 * dividing by the cell size, and gives the mouse handlers their tool test, removable outline and
 * failure message.
 */
#include "chartwindow/MouseTools.h"

#include "controls/FrameToolBars.h"
#include "platform/BasicNumerics.h"
#include "platform/Canvas.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {

ViewCell ViewCellAt(const ChartView& view, float x, float y)
{
    return {IntDiv(CLng(x), view.iCellWidth), IntDiv(CLng(y), view.iCellHeight)};
}

bool ViewCellOnChart(const ChartView& view, ViewCell cell)
{
    // The view cell counts from the scrolled corner: with iFirstCol 5 and a chart 100 wide, view
    // column 94 is chart column 99 and passes, 95 fails.
    const int32_t column = view.iFirstCol + cell.column;
    const int32_t row = view.iFirstRow + cell.row;
    return column >= 0 && row >= 0 && column < view.iBlackboardWidth && row < view.iBlackboardHeight;
}

int32_t SnapToGridX(const ChartView& view, float x)
{
    // Adding half a cell before the division picks the nearer line: with cells 10 wide and a half
    // of 5, x 14 gives 10 and x 15 gives 20.
    return IntDiv(CLng(x + static_cast<float>(view.iHalfCellWidth)), view.iCellWidth) * view.iCellWidth;
}

int32_t SnapToGridY(const ChartView& view, float y)
{
    return IntDiv(CLng(y + static_cast<float>(view.iHalfCellHeight)), view.iCellHeight) * view.iCellHeight;
}

bool ToolPressed(const char* id) { return controls::FrameToolPressed(id); }

void DrawXorBox(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int width)
{
    CanvasStateGuard guard(canvas);
    canvas.setRasterMode(RasterMode::XorPen);
    canvas.setPen(kLightGrey, width, PenStyle::Dot);
    canvas.setNullBrush();
    canvas.drawRectangle(x1, y1, x2, y2);
}

void ReportMouseFailure(const RuntimeError& e)
{
    CurrentPrompt().message("The attempted action could not be completed");
    CurrentPrompt().message("Error:" + NumberText(int64_t{e.number()}) + " " + e.description() + " " + e.source());
}

} // namespace gmh::chartwindow
