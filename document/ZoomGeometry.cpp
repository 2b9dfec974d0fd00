/*
 * Turns a zoom level or a stored aspect into cell sizes in pixels, and those into visible cell
 * counts and scroll steps. State passes through the ChartView: SetZoomGeometry or
 * CellGeometryFromAspect writes the cell sizes, VisibleCellCount reads them and writes the counts,
 * and ZoomStepsFor reads both, so they must run in that order. Sizes are kept at 1 or more, which
 * also keeps the later divisions valid.
 */
#include "document/ZoomGeometry.h"

#include <algorithm>
#include <cmath>

#include "document/ViewRecords.h"
#include "engine/CellPainting.h"
#include "platform/BasicNumerics.h"

namespace gmh {

namespace {
int32_t atLeastOne(int32_t v) { return v < 1 ? 1 : v; }
} // namespace

float SymbolFontSizeFor(int32_t cellSize)
{
    if (cellSize < 10)
        return 0.0f;
    // Size 10 gives index 0, 15 gives 1 and 30 gives 4; an index outside the table falls back to
    // 0, which keeps the current font.
    const int32_t i = IntDiv(cellSize - 15, 5) + 1;
    if (i < 0 || i >= static_cast<int32_t>(SymbolFontSizes.size()))
        return 0.0f;
    return SymbolFontSizes[static_cast<size_t>(i)];
}

void SetZoomGeometry(ChartView& view)
{
    // The clamp must precede the lookups, as iZoom indexes both tables.
    view.iZoom = std::clamp(view.iZoom, 0, 8);
    view.iCellSize = kZoomCellSize[static_cast<size_t>(view.iZoom)];
    view.iHalfCell = kZoomHalfCell[static_cast<size_t>(view.iZoom)];

    const int32_t size = view.iCellSize;
    // Compares the sizes of the previous zoom, so it must run before either is overwritten. With
    // size 20 and aspect 1.25, a narrower width becomes 20 and the height 25, with half heights of
    // 12.
    if (view.iCellWidth < view.iCellHeight) {
        view.iCellWidth = size;
        view.iHalfCellWidth = atLeastOne(size / 2);
        view.iCellHeight = atLeastOne(CLng(static_cast<double>(view.fAspect) * size));
        view.iHalfCellHeight = atLeastOne(view.iCellHeight / 2);
    } else {
        view.iCellHeight = size;
        view.iHalfCellHeight = atLeastOne(size / 2);
        // An aspect of 0 counts as square, avoiding a division by zero.
        const double aspect = view.fAspect != 0.0f ? view.fAspect : 1.0;
        view.iCellWidth = atLeastOne(CLng(size / aspect));
        view.iHalfCellWidth = atLeastOne(view.iCellWidth / 2);
    }
    SetDisplayType(view);
}

// Unlike SetZoomGeometry, picks the base side from the aspect and ignores earlier cell sizes.
// Aspect height 3 and width 2 with iCellSize 10 give fAspect 1.5, width 10 and height 15.
void CellGeometryFromAspect(ChartView& view)
{
    const int32_t aw = view.iAspectWidth != 0 ? view.iAspectWidth : 1;
    view.fAspect = static_cast<float>(view.iAspectHeight) / static_cast<float>(aw);
    if (view.iAspectHeight > view.iAspectWidth) {
        view.iCellWidth = atLeastOne(view.iCellSize);
        view.iHalfCellWidth = atLeastOne(view.iCellWidth / 2);
        view.iCellHeight = atLeastOne(CLng(static_cast<double>(view.iCellWidth) * view.fAspect));
        view.iHalfCellHeight = atLeastOne(view.iCellHeight / 2);
    } else {
        view.iCellHeight = atLeastOne(view.iCellSize);
        view.iHalfCellHeight = atLeastOne(view.iCellHeight / 2);
        const double aspect = view.fAspect > 0.0f ? view.fAspect : 1.0;
        view.iCellWidth = atLeastOne(CLng(static_cast<double>(view.iCellHeight) / aspect));
        view.iHalfCellWidth = atLeastOne(view.iCellWidth / 2);
    }
}

void VisibleCellCount(ChartView& view, double innerWidth, double innerHeight)
{
    const auto count = [](double extent, int32_t cell, int32_t limit) {
        // A 100 pixel extent with 15 pixel cells gives 6.67 + 0.99, so 7 cells; exactly 105 pixels
        // also gives 7, as a full fit adds no extra cell.
        const double n = std::floor(extent / atLeastOne(cell) + 0.99);
        return static_cast<int32_t>(std::min<double>(n, limit));
    };
    view.iVisibleCols = count(innerWidth, view.iCellWidth, view.iBlackboardWidth - view.iFirstCol);
    view.iVisibleRows = count(innerHeight, view.iCellHeight, view.iBlackboardHeight - view.iFirstRow);
}

ZoomSteps ZoomStepsFor(const ChartView& view, double innerWidth, double innerHeight)
{
    ZoomSteps steps;
    // Integer division drops the partly visible cell: 100 pixels of 15 pixel cells page by 6
    // although 7 are visible.
    steps.largeChangeV = std::max(1, CLng(innerHeight) / atLeastOne(view.iCellHeight));
    steps.largeChangeH = std::max(1, CLng(innerWidth) / atLeastOne(view.iCellWidth));
    steps.maxV = view.iBlackboardHeight - view.iVisibleRows + 1;
    steps.maxH = view.iBlackboardWidth - view.iVisibleCols + 1;
    steps.fontSize = SymbolFontSizeFor(view.iCellSize);
    return steps;
}

} // namespace gmh
