/*
 * Turns print settings into a square size, the squares that fit on a page and the number of pages,
 * all in whole device pixels. ChartPageInput gathers the numbers; ComputePageLayout checks them,
 * sizes a square, takes off the margins and runs one calculation for columns and again for rows. A
 * refusal at any step returns a default layout, whose valid flag is false. The arithmetic keeps no
 * state, but ChartPageInput may change the document's font size to measure the title.
 */
#include "printing/PageArithmetic.h"

#include <algorithm>
#include <cmath>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "printing/PrintDocument.h"

namespace gmh::printing {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kStripTwips = 360.0; // a quarter inch for page headers and centre marks

bool Finite(double v) { return std::isfinite(v); }

// Squares across one page side and the index of the last page in that direction. Squares per
// page that do not exceed the overlap leave no room (0 squares).
struct Direction {
    int32_t squares = 0;
    int32_t lastPage = 0;
};

// With 2400 page pixels, a margin of 300 and squares of 30 pixels, 2098 / 30 gives 69 squares. An
// overlap of 1 moves each page on by 68, so 150 used squares without borders give a span of 148
// and last page 2: pages start at squares 0, 68 and 136.
Direction Across(double pagePixels, int32_t margin, int32_t squarePixels, int32_t used, int32_t borders, int32_t overlap)
{
    if (pagePixels - margin < 0.5)
        return {};
    Direction d;
    d.squares = IntDiv(CLng(pagePixels - margin - 2), squarePixels);
    if (d.squares <= overlap)
        return {};
    // 64 bits: a used size, borders and overlap from a file cannot overflow the sum.
    const int64_t span = int64_t{used} - 1 + borders - overlap;
    // An empty chart or a large overlap makes the span negative; that still counts as one page,
    // index 0.
    d.lastPage = static_cast<int32_t>(std::max<int64_t>(0, span / (d.squares - overlap)));
    return d;
}

bool InputUsable(const PageLayoutInput& in)
{
    // The comparisons are negated so that NaN, for which they are all false, is refused too.
    if (!(in.gridCount >= 2.0f && in.gridCount < 100.0f) || !(in.aspect > 0.0f) || !Finite(in.aspect))
        return false;
    if (!(in.twipsPerPixelX > 0.0) || !(in.twipsPerPixelY > 0.0))
        return false;
    // Negative margins pass; only their size is limited.
    for (const float m : in.margins)
        if (!Finite(m) || std::fabs(m) > 1000.0f)
            return false;
    for (int i = 0; i < 4; ++i)
        if (in.overlap[i] < 0 || in.overlap[i] > kMaxBorderSquares || in.border[i] < 0 || in.border[i] > kMaxBorderSquares)
            return false;
    return in.usedWidth >= 0 && in.usedHeight >= 0 && Finite(in.titleHeightTwips);
}

} // namespace

double ScaleWidthh(const PrintDocument& document) { return document.PageWidth() / document.TwipsPerPixelX(); }

double ScaleHeightt(const PrintDocument& document) { return document.PageHeight() / document.TwipsPerPixelY(); }

// Aspect only ever enlarges a square: up to 1 it widens x, above 1 it heightens y. At 2.4 twips
// per pixel and 10 squares per inch both sides start at 60 pixels; aspect 0.5 makes x 120, aspect
// 1.5 makes y 90.
SquareSize SquarePixels(const PageLayoutInput& in)
{
    SquareSize square;
    square.x = CLng(static_cast<float>(kTwipsPerInch / in.twipsPerPixelX) / in.gridCount);
    square.y = CLng(static_cast<float>(kTwipsPerInch / in.twipsPerPixelY) / in.gridCount);
    if (in.aspect <= 1.0f)
        square.x = CLng(square.x / static_cast<double>(in.aspect));
    else
        square.y = CLng(static_cast<double>(in.aspect) * square.y);
    return square;
}

PageLayout ComputePageLayout(const PageLayoutInput& in)
{
    if (!InputUsable(in))
        return {};
    PageLayout out;
    const double tppX = in.twipsPerPixelX, tppY = in.twipsPerPixelY;
    const SquareSize square = SquarePixels(in);
    out.squarePixelsX = square.x;
    out.squarePixelsY = square.y;
    out.squarePixels = std::min(out.squarePixelsX, out.squarePixelsY);
    // Across divides by the square size, so a side rounded to 0 pixels must stop here.
    if (out.squarePixels < 1)
        return {};

    const PageMargins m = PageMarginPixels(in);
    const int32_t mX = m.x, mY = m.y;

    const Direction x = Across(in.pageWidthTwips / tppX, mX, out.squarePixelsX, in.usedWidth, in.border[2] + in.border[3],
                               in.overlap[2] + in.overlap[3]);
    const Direction y = Across(in.pageHeightTwips / tppY, mY, out.squarePixelsY, in.usedHeight,
                               in.border[0] + in.border[1], in.overlap[0] + in.overlap[1]);
    if (x.squares == 0 || y.squares == 0)
        return {};
    out.pageSquaresX = x.squares;
    out.pageSquaresY = y.squares;
    out.lastPageCol = x.lastPage;
    out.lastPageRow = y.lastPage;
    out.valid = true;
    return out;
}

// The upper bound is raised to at least 0 because std::clamp needs its bounds in order.
int32_t UsedSquares(int32_t saved, int32_t blackboard) { return std::clamp(saved, 0, std::max(0, blackboard)); }

// Page numbers alone take a strip down the page, centre marks alone one in both directions. With
// both, the marks share the strip down, so it is still one each way. At 2.4 twips per pixel a
// strip is 150 pixels. Graph paper drops the strips but not the title height.
PageMargins PageMarginPixels(const PageLayoutInput& in)
{
    const double tppX = in.twipsPerPixelX, tppY = in.twipsPerPixelY;
    const int32_t title = CLng(in.titleHeightTwips / tppY);
    int32_t mX = CLng((in.margins[2] + in.margins[3]) * kTwipsPerInch / tppX);
    int32_t mY = CLng((in.margins[0] + in.margins[1]) * kTwipsPerInch / tppY) + title;
    if (!in.graphPaper) {
        if (in.pageNumbers) {
            mY = CLng(mY + kStripTwips / tppY);
            if (in.centerMarks)
                mX = CLng(mX + kStripTwips / tppX);
        } else if (in.centerMarks) {
            mX = CLng(mX + kStripTwips / tppX);
            mY = CLng(mY + kStripTwips / tppY);
        }
    }
    return {mX, mY};
}

PageLayoutInput ChartPageInput(PrintDocument& document, const PrintSettingsRecord& settings, const ChartView& view,
                               const ChartHeader& header, const ChartPrintOptions& options, bool pageNumbers,
                               bool centerMarks)
{
    PageLayoutInput in;
    in.pageWidthTwips = document.PageWidth();
    in.pageHeightTwips = document.PageHeight();
    in.twipsPerPixelX = static_cast<float>(document.TwipsPerPixelX());
    in.twipsPerPixelY = static_cast<float>(document.TwipsPerPixelY());
    in.gridCount = settings.GridCount;
    in.aspect = view.fAspect;
    std::copy(std::begin(settings.Margins), std::end(settings.Margins), in.margins.begin());
    std::copy(std::begin(settings.OverlapSquares), std::end(settings.OverlapSquares), in.overlap.begin());
    in.border.fill(settings.BorderSquares);
    in.usedWidth = UsedSquares(header.iSavedWidth, view.iBlackboardWidth);
    in.usedHeight = UsedSquares(header.iSavedHeight, view.iBlackboardHeight);
    in.pageNumbers = pageNumbers;
    in.centerMarks = centerMarks;
    in.graphPaper = options.graphPaper;
    if (!options.noTitle && !Trim(options.title).empty()) {
        // The size must be set before the height is measured, and it stays at 10 afterwards.
        document.setFontSize(10.0f);
        in.titleHeightTwips = document.TextHeight("M");
    }
    return in;
}

void ShowMarginsInvalid()
{
    CurrentPrompt().message("Chart cannot be printed;\rmargins are invalid", MsgButtons::Ok, MsgIcon::None, "Print Chart");
}

// For squares 42 pixels high the heights are -40, 20, 13 and 20. The full square's is negative, a
// glyph height, while the other three are positive cell heights.
std::array<FontSpec, 4> CreateSymbolFonts(int32_t squarePixelsY, const std::string& face)
{
    const int32_t cell = squarePixelsY - 2;
    const int32_t heights[4] = {2 - squarePixelsY, IntDiv(cell, 2), IntDiv(cell, 3), IntDiv(cell, 2)};
    std::array<FontSpec, 4> fonts;
    for (size_t i = 0; i < fonts.size(); ++i) {
        fonts[i].face = face;
        fonts[i].height = heights[i];
        fonts[i].weight = 400;
    }
    return fonts;
}

} // namespace gmh::printing
