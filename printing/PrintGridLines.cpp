// The grid layer (thin lines between all squares, heavy counting lines every N squares, in
// five styles) and the backstitch line layer, which hands every line touching the page to the
// chart window's line painter so that printed lines look as they do on the screen.
#include <algorithm>

#include "chartwindow/LinePainter.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "printing/ChartPrintJob.h"

namespace gmh::printing {

namespace {

enum GridStyle { kFullGrid = 0, kThinOnly = 1, kThickOnly = 2, kDotted = 3, kNoGrid = 4 };

struct GridFactors {
    int thin = 0;
    int heavy = 0;
};

GridFactors FactorsOf(int32_t style)
{
    switch (style) {
    case kFullGrid:
    case kDotted: return {1, 3};
    case kThinOnly: return {1, 1};
    case kThickOnly: return {0, 3};
    default: return {0, 0}; // a stored code outside the list: both widths become 1
    }
}

// Lines of one direction across the page: boundary i runs at origin + i x step, from the
// origin along the other axis over `length` squares of `along` pixels.
struct GridPass {
    Canvas& dc;
    double acrossOrigin; // of the boundaries
    double alongOrigin;  // of the segments
    int32_t step;
    int32_t along;
    int32_t length;
    bool vertical;
    bool perSquare; // dotted: the pattern starts afresh in every square

    void boundary(int32_t i) const
    {
        const int32_t at = CLng(acrossOrigin + static_cast<double>(i) * step);
        if (!perSquare) {
            const int32_t from = CLng(alongOrigin);
            segment(at, from, from + length * along);
            return;
        }
        for (int32_t j = 0; j < length; ++j) {
            const int32_t from = CLng(alongOrigin + static_cast<double>(j) * along);
            segment(at, from, from + along);
        }
    }
    void segment(int32_t at, int32_t from, int32_t to) const
    {
        if (vertical)
            dc.drawLine(at, from, at, to);
        else
            dc.drawLine(from, at, to, at);
    }
};

} // namespace

void ChartPrintJob::PrintGrid(int32_t colPhase, int32_t rowPhase, int32_t pageRows, int32_t pageCols, bool lastPageCol,
                              bool lastPageRow)
{
    const int32_t style = settings_.GridStyle;
    if (style == kNoGrid)
        return;
    const GridFactors f = FactorsOf(style);
    int32_t thin = CLng(settings_.GridWidth / 100.0 * f.thin);
    int32_t heavy = CLng(settings_.GridWidth / 100.0 * f.heavy);
    if (thin < 1 && style != kThickOnly)
        thin = 1;
    heavy = std::max(heavy, 1);
    if (style == kDotted)
        doc_.setPenStyle(PrintDocument::kPenDot);

    Canvas& dc = doc_.dc();
    CanvasStateGuard keep(dc);
    const double x0 = st_.gridLeftPixels(), y0 = st_.gridTopPixels();
    const int32_t pxW = st_.iSquarePixelsX, pxH = st_.iSquarePixelsY;
    const bool dotted = style == kDotted;
    const GridPass vertical{dc, x0, y0, pxW, pxH, pageRows, true, dotted};
    const GridPass horizontal{dc, y0, x0, pxH, pxW, pageCols, false, dotted};
    if (thin > 0) {
        dc.setPen(kBlack, thin, dotted ? PenStyle::Dot : PenStyle::Solid);
        for (int32_t i = 0; i <= pageCols; ++i)
            vertical.boundary(i);
        for (int32_t i = 0; i <= pageRows; ++i)
            horizontal.boundary(i);
    }
    // Heavy lines fall on every Nth boundary counted from the printed area's origin, and on
    // the closing edges of the last page column and row. Vertical ones of width 1 are drawn
    // like the horizontal ones: in "Thick grid only" they are the only vertical lines.
    const GridPass heavyVertical{dc, x0, y0, pxW, pxH, pageRows, true, false};
    const GridPass heavyHorizontal{dc, y0, x0, pxH, pxW, pageCols, false, false};
    dc.setPen(kBlack, heavy, PenStyle::Solid);
    auto heavyPass = [](const GridPass& pass, int32_t phase, int32_t count, bool closing, int32_t interval) {
        int32_t k = phase;
        for (int32_t i = 0; i <= count; ++i) {
            ++k;
            if ((i == count && closing) || k == interval) {
                pass.boundary(i);
                k = 0;
            }
        }
    };
    heavyPass(heavyVertical, colPhase, pageCols, lastPageCol, view_.iCountEveryCols);
    heavyPass(heavyHorizontal, rowPhase, pageRows, lastPageRow, view_.iCountEveryRows);
}

void ChartPrintJob::PrintLines(int32_t pageRows, int32_t pageCols)
{
    if (graph_.iCountLines() == -1 || settings_.LineStyle == 4)
        return;
    const int32_t colOff = st_.iPageFirstCol - st_.iBorderSquares[2];
    const int32_t rowOff = st_.iPageFirstRow - st_.iBorderSquares[0];
    const int32_t count = graph_.iCountLines();
    const int32_t handle = graph_.GraphHandle();
    for (int32_t i = 0; i <= count; ++i) {
        LineRecord line;
        pbGetLineArray(handle, i, line);
        line.start.column -= colOff + view_.iUsedLeft;
        line.end.column -= colOff + view_.iUsedLeft;
        line.start.row -= rowOff + view_.iUsedTop;
        line.end.row -= rowOff + view_.iUsedTop;
        const int32_t x1 = line.start.column, x2 = line.end.column, y1 = line.start.row, y2 = line.end.row;
        if ((x1 >= 0 || x2 >= 0) && (x1 <= pageCols || x2 <= pageCols) && (y1 >= 0 || y2 >= 0) &&
            (y1 <= pageRows || y2 <= pageRows))
            DrawChartLine(line);
    }
}

void ChartPrintJob::DrawChartLine(LineRecord& line)
{
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CellAnchorPoint(line.start, x1, y1);
    CellAnchorPoint(line.end, x2, y2);
    const double gx = st_.gridLeftPixels(), gy = st_.gridTopPixels();
    x1 = CLng(gx + x1);
    y1 = CLng(gy + y1);
    x2 = CLng(gx + x2);
    y2 = CLng(gy + y2);
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t pxW = st_.iSquarePixelsX, pxH = st_.iSquarePixelsY;
    const KeyLine keyLine = graph_.ColorKey().GetKeyLine(line.keyLine);
    chartwindow::LineDrawParams params;
    params.fSizeFactor = keyLine.factor1;
    params.fWidthFactor = keyLine.factor2;
    params.fPenFactor = settings_.LineWidth <= 0 ? 0.4f : static_cast<float>(settings_.LineWidth / 100.0 * 0.4);
    params.lClipLeft = CLng(gx);
    params.lClipTop = CLng(gy);
    params.lClipRight = params.lClipLeft + st_.iPageCols * pxW;
    params.lClipBottom = params.lClipTop + st_.iPageRows * pxH;
    params.iPixelEnds = 1;
    params.iStyleCell = pxW;
    params.iAnchorCellWidth = pxW;
    params.iAnchorCellHeight = pxH;
    params.iColorMode = settings_.LineStyle;
    params.iAnchorOffset = 0;
    LineRecord pixels;
    pixels.start = {x1, y1, 0};
    pixels.end = {x2, y2, 0};
    if (settings_.LineStyle >= 1 && settings_.LineStyle <= 3) {
        pixels.keyLine = line.keyLine;
        params.fSizeFactor = params.fWidthFactor = 1.0f;
    } else {
        pixels.keyLine = keyLine.style;
    }
    chartwindow::DrawStyledLine(doc_.dc(), pixels, params);
}

} // namespace gmh::printing
