#include "printing/PrintDimensions.h"

#include <algorithm>
#include <cmath>

#include "document/ChartHeader.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "printing/BoxNumbers.h"
#include "printing/PageArithmetic.h"
#include "printing/PrintDocument.h"

namespace gmh::printing {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTitleAllowanceTwips = 360.0; // a quarter inch kept for the title when fitting

PageLayoutInput InputFor(PrintDocument& document, int32_t slot, const DimensionChoices& choices)
{
    const auto s = static_cast<size_t>(slot);
    return ChartPageInput(document, PrintSettings.at(s), ChartViews.at(s), ChartHeaders.at(s), choices.options,
                          choices.pageNumbers, choices.centerMarks);
}

bool TitlePrinted(const ChartPrintOptions& options) { return !options.noTitle && !Trim(options.title).empty(); }

// Whole pixels of a square that `squares` squares of the page direction leave; 0 when none.
int32_t SquareFitting(double pagePixels, int32_t margin, int64_t squares)
{
    const int64_t room = CLng(pagePixels - margin - 2);
    return squares > 0 && room > 0 ? static_cast<int32_t>(room / squares) : 0;
}

// Whether the chart's squares in one page direction leave room to centre them: as many whole
// squares as the page takes (no more than the chart has) with three pixels to spare. Unlike the
// page count this keeps no 2-pixel allowance, so a page that is an exact multiple of the square
// leaves -3 and cannot centre a chart that fills it.
bool CentringLeavesRoom(double pagePixels, int32_t strips, int32_t squarePixels, int64_t chartSquares)
{
    if (pagePixels - strips < 0.5 || squarePixels < 1)
        return false;
    int64_t squares = CLng(pagePixels - strips) / squarePixels;
    if (squares == 0)
        return false;
    squares = std::min(squares, chartSquares);
    return CLng(pagePixels - static_cast<double>(squares * squarePixels + strips + 3)) >= 0;
}

} // namespace

PrintDimensionState ComputePrintDimensions(PrintDocument& document, int32_t slot, const DimensionChoices& choices)
{
    const PageLayoutInput in = InputFor(document, slot, choices);
    const PageLayout layout = ComputePageLayout(in);
    PrintDimensionState d;
    d.iBorder = in.border;
    d.valid = layout.valid;
    d.iSquareWidth = layout.squarePixelsX;
    d.iSquareHeight = layout.squarePixelsY;
    d.iPageCols = layout.pageSquaresX;
    d.iPageRows = layout.pageSquaresY;
    d.iPagesAcross = layout.valid ? layout.lastPageCol + 1 : 0;
    d.iPagesDown = layout.valid ? layout.lastPageRow + 1 : 0;
    d.fPrintableWidth = static_cast<float>(document.PageWidth() / kTwipsPerInch);
    d.fPrintableHeight = static_cast<float>(document.PageHeight() / kTwipsPerInch);
    return d;
}

DimensionPanels PanelTexts(const PrintDimensionState& d, int32_t slot)
{
    const auto s = static_cast<size_t>(slot);
    if (ChartViews.at(s).iUsedBottom < 0)
        return {"Page Size (squares): no chart", "Chart Size: no chart present", "Page Printable Area(in): no chart",
                "No Pages: no chart present"};
    const ChartHeader& header = ChartHeaders.at(s);
    DimensionPanels p;
    p.DimGraph = "Chart Size:" + NumberText(int64_t{header.iSavedWidth}) + " wide X" +
                 NumberText(int64_t{header.iSavedHeight}) + " long";
    p.DimPhysical = "Printable Area(in): " + FormatOneOrTwoDecimals(d.fPrintableWidth) + "w  X " +
                    FormatOneOrTwoDecimals(d.fPrintableHeight) + "h";
    if (d.valid) {
        p.DimPage = "Page Size (squares):" + NumberText(int64_t{d.iPageCols}) + "w X" + NumberText(int64_t{d.iPageRows}) + "h";
        p.DimNoPages = "No Pages:" + NumberText(int64_t{d.iPagesAcross}) + " wide X" + NumberText(int64_t{d.iPagesDown}) +
                       " long =" + NumberText(int64_t{d.iPagesAcross} * d.iPagesDown);
    } else {
        p.DimPage = "Page Size (squares):invalid margins";
        p.DimNoPages = "No Pages:invalid margins";
    }
    return p;
}

FitResult FitGridCount(PrintDocument& document, int32_t slot, const DimensionChoices& choices)
{
    DimensionChoices untitled = choices;
    untitled.options.noTitle = true; // the title takes a fixed allowance here, not its measured line
    PageLayoutInput in = InputFor(document, slot, untitled);
    if (TitlePrinted(choices.options))
        in.titleHeightTwips = kTitleAllowanceTwips;
    const PageMargins m = PageMarginPixels(in);
    const double pageX = in.pageWidthTwips / in.twipsPerPixelX, pageY = in.pageHeightTwips / in.twipsPerPixelY;
    if (pageX - m.x < 0.5)
        return {};
    // The chart, its borders and ten squares of room beyond them.
    const int32_t squareX = SquareFitting(pageX, m.x, int64_t{in.usedWidth} + in.border[2] + in.border[3] + 10);
    const int32_t squareY = SquareFitting(pageY, m.y, int64_t{in.usedHeight} + in.border[0] + in.border[1] + 10);
    if (squareX < 1 || squareY < 1)
        return {};
    const float inchesX = static_cast<float>(squareX * in.twipsPerPixelX / kTwipsPerInch);
    const float inchesY = static_cast<float>(squareY * in.twipsPerPixelY / kTwipsPerInch);
    const float gridCount = 1.0f / std::min(inchesX, inchesY);
    if (gridCount < 2.0f)
        return {FitOutcome::TooSmall, 2.0f};
    if (gridCount > 99.99f)
        return {FitOutcome::TooLarge, 99.99f};
    return {FitOutcome::Fitted, gridCount};
}

bool CanCenterChart(PrintDocument& document, int32_t slot, const DimensionChoices& choices)
{
    // Centring replaces the margins, and the title line does not count here.
    DimensionChoices untitled = choices;
    untitled.options.noTitle = true;
    PageLayoutInput in = InputFor(document, slot, untitled);
    in.margins.fill(0.0f);
    if (!(in.gridCount >= 2.0f && in.gridCount < 100.0f) || !(in.aspect > 0.0f) || !std::isfinite(in.aspect) ||
        !(in.twipsPerPixelX > 0.0) || !(in.twipsPerPixelY > 0.0))
        return false;
    const SquareSize square = SquarePixels(in);
    const PageMargins strips = PageMarginPixels(in);
    return CentringLeavesRoom(in.pageWidthTwips / in.twipsPerPixelX, strips.x, square.x,
                              int64_t{in.usedWidth} + in.border[2] + in.border[3]) &&
           CentringLeavesRoom(in.pageHeightTwips / in.twipsPerPixelY, strips.y, square.y,
                              int64_t{in.usedHeight} + in.border[0] + in.border[1]);
}

} // namespace gmh::printing
