/*
 * Prints the active graph's chart, or empty graph paper, over as many pages as it needs.
 * InitializeAndPrint makes a ChartPrintJob and calls Prepare, which puts the measurements common
 * to all pages into st_, then PrintChart, which opens the document and runs PrintPage for each
 * page. PrintPage first stores that page's first square, size and grid corner in st_; the layers
 * read them from there, so this must precede any drawing. Squares are measured in printer pixels
 * from the grid's corner, while positions given to the document are in twips.
 */
#include "printing/ChartPrintJob.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "chartwindow/ChartFileCommands.h"
#include "document/ErrorText.h"
#include "document/ViewRecords.h"
#include "platform/AppTitle.h"
#include "platform/BasicNumerics.h"
#include "platform/DrawingHelpers.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/WaitCursor.h"
#include "printing/PageArithmetic.h"
#include "printing/PrintFailures.h"
#include "settings/Options.h"

namespace gmh::printing {

// Nonzero prints without a preview. It holds for one call of InitializeAndPrint, which sets it
// back to 0.
int32_t iPrintDirect = 0;

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The page header stands this far above the grid, and centre marks take this much room above
// and left of it: a fifth and a tenth of an inch, in twips, so that both stay inside their
// quarter-inch strips at any printer resolution.
constexpr float kHeaderOffsetTwips = 288.0f;
constexpr float kCenterOffsetTwips = 144.0f;
constexpr Rgb kOverlapShade = 0xE0E0E0;

bool On(int32_t flag) { return flag != 0; }

} // namespace

// Hands a layer's exception to ReportFailure under the layer's own title. When that returns, the
// page goes on with its next layer instead of the whole document being dropped.
template <class Layer>
void ChartPrintJob::RunLayer(const char* titleWithText, const char* message, Layer layer)
{
    try {
        layer();
    } catch (...) {
        ReportFailure(std::current_exception(), titleWithText, message);
    }
}

ChartPrintJob::ChartPrintJob(PrintDocument& document, PrintJobState& state, CGMGraph& graph,
                             const ChartPrintOptions& options)
    : doc_(document), st_(state), graph_(graph), options_(options),
      settings_(PrintSettings.at(static_cast<size_t>(graph.GraphHandle()))),
      view_(ChartViews.at(static_cast<size_t>(graph.GraphHandle()))),
      header_(ChartHeaders.at(static_cast<size_t>(graph.GraphHandle())))
{
    usedWidth_ = UsedSquares(header_.iSavedWidth, view_.iBlackboardWidth);
    usedHeight_ = UsedSquares(header_.iSavedHeight, view_.iBlackboardHeight);
}

// Must succeed before PrintChart runs. The state is reset first, so nothing from an earlier print
// survives, and margins that leave no valid layout end the job before any symbol font is made.
bool ChartPrintJob::Prepare()
{
    st_ = PrintJobState{};
    st_.iPrintInstance = graph_.GraphHandle();
    st_.fTwipsPerPixelX = static_cast<float>(doc_.TwipsPerPixelX());
    st_.fTwipsPerPixelY = static_cast<float>(doc_.TwipsPerPixelY());
    st_.iBorderSquares.fill(settings_.BorderSquares);
    st_.sSymbolFontName = qt::kPrintSymbolFont;

    const PageLayoutInput in = ChartPageInput(doc_, settings_, view_, header_, options_, On(settings_.PageNumbers),
                                              On(settings_.ShowCenter));
    const PageLayout layout = ComputePageLayout(in);
    if (!layout.valid) {
        ShowMarginsInvalid();
        return false;
    }
    st_.iSquarePixelsX = layout.squarePixelsX;
    st_.iSquarePixelsY = layout.squarePixelsY;
    st_.iSquarePixels = layout.squarePixels;
    st_.iPageSquaresX = layout.pageSquaresX;
    st_.iPageSquaresY = layout.pageSquaresY;
    st_.iLastPageCol = layout.lastPageCol;
    st_.iLastPageRow = layout.lastPageRow;
    st_.hSymbolFonts = CreateSymbolFonts(st_.iSquarePixelsY, st_.sSymbolFontName);
    st_.knotTextColor = settings_.SymbolStyle == 2 ? kWhite : kBlack;
    st_.iHalfSquareX = IntDiv(st_.iSquarePixelsX, 2);
    st_.iHalfSquareY = IntDiv(st_.iSquarePixelsY, 2);
    st_.iQuarterSquareX = IntDiv(st_.iSquarePixelsX, 4);
    st_.iQuarterSquareY = IntDiv(st_.iSquarePixelsY, 4);
    // Adding 2 rounds three quarters to the nearest pixel, whereas halves and quarters are cut
    // down: a square of 10 pixels gives 8 (from 7.5), 5 and 2.
    st_.iThreeQuarterSquareX = IntDiv(3 * st_.iSquarePixelsX + 2, 4);
    st_.iThreeQuarterSquareY = IntDiv(3 * st_.iSquarePixelsY + 2, 4);
    return true;
}

bool ChartPrintJob::PrintChart()
{
    const bool graphPaper = options_.graphPaper;
    // A negative last used row means an empty chart. Graph paper needs no chart and passes.
    if (!graphPaper && view_.iUsedBottom < 0) {
        CurrentPrompt().message("There is no chart to print", MsgButtons::Ok, MsgIcon::None, "Print Chart");
        return false;
    }
    const bool color = !graphPaper && ((settings_.SymbolStyle >= 1 && settings_.SymbolStyle <= 5) ||
                                       (settings_.LineStyle >= 1 && settings_.LineStyle <= 3) ||
                                       settings_.SpecialStyle == 1 || settings_.SpecialStyle == 2);
    qt::WaitCursor wait;
    try {
        doc_.setFontSize(10.0f);
        // The height of a line in pixels at size 10, kept for PrintTitle as the gap below the
        // grid.
        hM_ = CLng(doc_.TextHeight("M") / st_.fTwipsPerPixelY);
        const auto& b = st_.iBorderSquares;
        // The centre in squares, counted from the outer edge of the border: borders of 2 and 2
        // around 101 used columns give 105 / 2 = 52.5.
        centerX_ = static_cast<float>((b[2] + b[3] + usedWidth_) / 2.0);
        centerY_ = static_cast<float>((b[0] + b[1] + usedHeight_) / 2.0);
        if (settings_.FontSize == 0.0f)
            settings_.FontSize = 10.0f;
        // Graph paper is a single page, whatever the size of the chart.
        if (graphPaper)
            st_.iLastPageCol = st_.iLastPageRow = 0;
        // The flag can still be read here because InitializeAndPrint clears it only on its way
        // out.
        doc_.setPreview(iPrintDirect == 0);
        doc_.setColorMode(color ? PrintDocument::kColor : PrintDocument::kMonochrome);
        st_.iPageCount = (st_.iLastPageCol + 1) * (st_.iLastPageRow + 1);
        doc_.setProgressMessage("Now Printing Page %d of" + NumberText(int64_t{st_.iPageCount}));
        doc_.setPrinted(ChartPrinted(graph_));
        if (!doc_.StartDoc())
            return false;
        // Pages run down each column of pages before going to the next; the number in
        // PrintPageHeader counts on this order.
        for (int32_t c = 0; c <= st_.iLastPageCol; ++c)
            for (int32_t r = 0; r <= st_.iLastPageRow; ++r) {
                PrintPage(c, r);
                // No new page after the last one, which would add an empty sheet.
                if (c != st_.iLastPageCol || r != st_.iLastPageRow)
                    doc_.NewPage();
            }
        doc_.EndDoc();
    } catch (...) {
        // Nothing half-built is printed or previewed.
        doc_.KillDoc();
        ReportFailure(std::current_exception(), "Print Chart-", "Error printing chart; error=");
        return false;
    }
    return true;
}

// Draws one page from back to front: header, overlap shading, symbols, grid, lines, special
// stitches, title, centre marks and key. Graph paper gets the grid alone. Symbols, grid, lines and
// specials run through RunLayer; an exception from the other steps reaches PrintChart, which drops
// the document.
void ChartPrintJob::PrintPage(int32_t c, int32_t r)
{
    const bool graphPaper = options_.graphPaper;
    const int32_t* O = settings_.OverlapSquares;
    const auto& B = st_.iBorderSquares;
    // Neighbouring pages share the squares of both overlaps, so the step is the page less the two:
    // 50 columns with overlaps of 2 and 2 start pages at columns 0, 46 and 92.
    st_.iPageFirstCol = (st_.iPageSquaresX - O[2] - O[3]) * c;
    st_.iPageFirstRow = (st_.iPageSquaresY - O[0] - O[1]) * r;
    const int32_t nc = view_.iCountEveryCols, nr = view_.iCountEveryRows;
    // Where the page stands within the counting interval, so that counted lines carry on from page
    // to page. With an interval of 10, first column 46 gives 55 mod 10 = 5. Adding the interval
    // keeps the dividend from going negative on the first page, and an interval of 0 must not
    // reach Mod.
    const int32_t colPhase = nc == 0 ? 0 : Mod(nc + st_.iPageFirstCol - 1, nc);
    const int32_t rowPhase = nr == 0 ? 0 : Mod(nr + st_.iPageFirstRow - 1, nr);

    // The margin in inches plus one pixel, in twips: half an inch at 2.4 twips per pixel is 300
    // pixels, so the grid starts at 301 * 2.4 = 722.4.
    st_.fGridLeft = static_cast<float>((settings_.Margins[2] * kTwipsPerInch / st_.fTwipsPerPixelX + 1) * st_.fTwipsPerPixelX);
    st_.fGridTop = static_cast<float>((settings_.Margins[0] * kTwipsPerInch / st_.fTwipsPerPixelY + 1) * st_.fTwipsPerPixelY);
    if (!graphPaper) {
        if (On(settings_.PageNumbers))
            st_.fGridTop += kHeaderOffsetTwips;
        if (On(settings_.ShowCenter)) {
            st_.fGridTop += kCenterOffsetTwips;
            st_.fGridLeft += kCenterOffsetTwips;
        }
    }
    if (graphPaper) {
        st_.iPageCols = st_.iPageSquaresX;
        st_.iPageRows = st_.iPageSquaresY;
    } else {
        // The last page may be only partly filled: of 104 columns with borders, a page of 50 that
        // starts at column 92 prints 12.
        st_.iPageCols = std::min(B[2] + B[3] + usedWidth_ - st_.iPageFirstCol, st_.iPageSquaresX);
        st_.iPageRows = std::min(B[0] + B[1] + usedHeight_ - st_.iPageFirstRow, st_.iPageSquaresY);
    }
    if (!graphPaper) {
        if (On(settings_.PageNumbers))
            PrintPageHeader(c, r);
        // The key's rectangle leaves the clip before shading and symbols are drawn, so they stay
        // out of it; PrintKeyOnPage later lifts this clip.
        if (keyShown())
            ExcludeKeyArea();
        // The shading goes down before the symbols, which would otherwise be covered by it.
        if (settings_.Overlap == 2)
            ShadeOverlapStrips(c, r);
        RunLayer("Print Chart-symbols", "Error printing symbols; error=",
                 [&] { PrintSymbols(st_.iPageRows, st_.iPageCols); });
    }
    RunLayer("Print Chart - grid", "Error printing grid; error=", [&] {
        PrintGrid(colPhase, rowPhase, st_.iPageRows, st_.iPageCols, c == st_.iLastPageCol, r == st_.iLastPageRow);
    });
    if (graphPaper)
        return;
    RunLayer("Print Chart - lines", "Error printing lines; error=", [&] { PrintLines(st_.iPageRows, st_.iPageCols); });
    RunLayer("Print Chart-special", "Error printing special stitches; error=",
             [&] { PrintSpecials(st_.iPageRows, st_.iPageCols); });
    if (!options_.noTitle)
        PrintTitle();
    if (On(settings_.ShowCenter))
        PrintCenterMarks(c, r);
    if (keyShown())
        PrintKeyOnPage();
}

void ChartPrintJob::setTextFont()
{
    doc_.setFont(FixedBytesToTrimmed(settings_.FontName), settings_.FontSize, settings_.FontBold != 0,
                 settings_.FontItalic != 0);
    // The header and the title print in black whatever color the last glyph left.
    doc_.setTextColor(kBlack);
}

void ChartPrintJob::PrintPageHeader(int32_t c, int32_t r)
{
    setTextFont();
    doc_.CurrentX = st_.fGridLeft;
    doc_.CurrentY = st_.fGridTop - kHeaderOffsetTwips;
    // With 3 rows of pages, the top page of the second column is 3 * 1 + 0 + 1 = 4.
    const int64_t n = int64_t{st_.iLastPageRow + 1} * c + r + 1;
    doc_.Text("Page-" + NumberText(n) + " Column:" + NumberText(int64_t{c} + 1) + " Row:" + NumberText(int64_t{r} + 1));
}

// Works out the key's rectangle in page pixels, keeps it in key_ for PrintKeyOnPage and excludes
// it from drawing. Position and size are stored in hundredths of a square, and fc and fr are the
// chart column and row at the page's corner. With first column 46, border 2 and used left 10, fc
// is 54; a key at 6000 then starts 6 squares right of the grid's edge.
void ChartPrintJob::ExcludeKeyArea()
{
    const auto& B = st_.iBorderSquares;
    const double fc = static_cast<double>(st_.iPageFirstCol) - B[2] + view_.iUsedLeft;
    const double fr = static_cast<double>(st_.iPageFirstRow) - B[0] + view_.iUsedTop;
    const double px = st_.iSquarePixelsX, py = st_.iSquarePixelsY;
    key_[0] = CLng((header_.KeyPicturePos.x / 100.0 - fc) * px + st_.gridLeftPixels());
    key_[1] = CLng((header_.KeyPicturePos.y / 100.0 - fr) * py + st_.gridTopPixels());
    key_[2] = CLng(header_.KeyPictureSize.width / 100.0 * px + key_[0]);
    key_[3] = CLng(header_.KeyPictureSize.height / 100.0 * py + key_[1]);
    doc_.dc().excludeClipRect(key_[0], key_[1], key_[2], key_[3]);
}

// Shades only sides that have a neighbouring page. With overlaps of 2 and 2, columns 46 to 49 are
// on two pages: the left page shades 48 and 49, the right one 46 and 47, so each shared column is
// grey on one of them.
void ChartPrintJob::ShadeOverlapStrips(int32_t c, int32_t r)
{
    const int32_t* O = settings_.OverlapSquares;
    const int32_t px = st_.iSquarePixelsX, py = st_.iSquarePixelsY;
    const int32_t gx = CLng(st_.gridLeftPixels()), gy = CLng(st_.gridTopPixels());
    const int32_t width = st_.iPageCols * px, height = st_.iPageRows * py;
    Canvas& dc = doc_.dc();
    if (O[2] > 0 && c > 0)
        FillRectangle(dc, gx, gy, gx + O[2] * px, gy + height, kOverlapShade);
    if (O[3] > 0 && c < st_.iLastPageCol) {
        const int32_t left = CLng(st_.gridLeftPixels() + static_cast<double>(st_.iPageCols - O[3]) * px);
        FillRectangle(dc, left, gy, left + O[3] * px, gy + height, kOverlapShade);
    }
    if (O[0] > 0 && r > 0)
        FillRectangle(dc, gx, gy, gx + width, gy + O[0] * py, kOverlapShade);
    if (O[1] > 0 && r < st_.iLastPageRow) {
        const int32_t top = CLng(st_.gridTopPixels() + static_cast<double>(st_.iPageRows - O[1]) * py);
        FillRectangle(dc, gx, top, gx + width, top + O[1] * py, kOverlapShade);
    }
}

void ChartPrintJob::PrintTitle()
{
    doc_.CurrentX = st_.fGridLeft;
    // The title starts one line height and 4 pixels below the last printed row, so it moves up on
    // a page that is only partly filled.
    doc_.CurrentY = (static_cast<double>(st_.iSquarePixelsY) * st_.iPageRows + hM_) * st_.fTwipsPerPixelY + st_.fGridTop +
                    4 * st_.fTwipsPerPixelY;
    setTextFont();
    doc_.Text(Trim(options_.title));
}

void ChartPrintJob::PrintCenterMarks(int32_t c, int32_t r)
{
    doc_.setTextColor(kBlack);
    doc_.setPenWidth(2 * st_.fTwipsPerPixelX);
    doc_.setPenStyle(PrintDocument::kPenSolid);
    const int32_t* O = settings_.OverlapSquares;
    // The page that holds the centre draws its mark: each page up to where the next page
    // starts, the last page to its end. Without overlap a centre in a page's last square would
    // otherwise get no mark on any page.
    auto holds = [](double centre, int32_t first, int32_t count, int32_t step, bool last) {
        // With pages of 50 starting at 0 and 46, a centre at 48 is printed on both, but only the
        // second page holds it, since 48 is not below the first page's limit of 46.
        return first <= centre && (last ? centre <= first + count : centre < first + step);
    };
    const int32_t px = st_.iSquarePixelsX, py = st_.iSquarePixelsY;
    if (holds(centerX_, st_.iPageFirstCol, st_.iPageCols, st_.iPageSquaresX - O[2] - O[3], c == st_.iLastPageCol)) {
        doc_.setPenColor(kBlack);
        const int32_t x = CLng((centerX_ - st_.iPageFirstCol) * px);
        // Each mark is an arrowhead of two strokes whose tip is 2 pixels outside the grid and
        // points at it, one at either end of the centre line.
        DrawLineTwips(x, -2, x - 20, -22, false);
        DrawLineTwips(x, -2, x + 20, -22, false);
        const int32_t y = py * st_.iPageRows + 2;
        DrawLineTwips(x, y, x - 20, y + 20, false);
        DrawLineTwips(x, y, x + 20, y + 20, false);
    }
    if (holds(centerY_, st_.iPageFirstRow, st_.iPageRows, st_.iPageSquaresY - O[0] - O[1], r == st_.iLastPageRow)) {
        doc_.setPenColor(kBlack);
        const int32_t y = CLng((centerY_ - st_.iPageFirstRow) * py);
        DrawLineTwips(-2, y, -22, y - 20, false);
        DrawLineTwips(-2, y, -22, y + 20, false);
        const int32_t x = px * st_.iPageCols + 2;
        DrawLineTwips(x, y, x + 20, y - 20, false);
        DrawLineTwips(x, y, x + 20, y + 20, false);
    }
}

void ChartPrintJob::PrintKeyOnPage()
{
    Canvas& dc = doc_.dc();
    // Comes before the tests below, so that the hole left by ExcludeKeyArea is gone even on a page
    // without a key.
    dc.clearClip();
    // The key goes on the pages whose grid it meets, kept inside that grid (not in the margin
    // beside it, where it would cover the next page's squares).
    const int32_t left = CLng(st_.gridLeftPixels()), top = CLng(st_.gridTopPixels());
    const int32_t right = left + st_.iPageCols * st_.iSquarePixelsX, bottom = top + st_.iPageRows * st_.iSquarePixelsY;
    // A key that merely touches the grid's edge does not count as meeting it.
    if (key_[2] <= left || key_[0] >= right || key_[3] <= top || key_[1] >= bottom)
        return;
    KeyOnChartPrinter* printer = Installed<KeyOnChartPrinter>::get();
    if (!printer)
        return;
    setTextFont();
    dc.setClipRect(left, top, right, bottom);
    printer->PrintChartOnGraph(doc_, st_.iPrintInstance, key_[0], key_[1], key_[2], key_[3]);
    doc_.dc().clearClip();
}

// Takes pixels from the grid's corner and draws in twips. With square set, the height is made
// equal to the width in twips, because a printer's pixels may differ in width and height: 10
// pixels across at 2.4 twips is 24, which is 5 pixels down at 4.8. The line keeps its upward or
// downward direction, and a level one goes down.
void ChartPrintJob::DrawLineTwips(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool square)
{
    const float tx = st_.fTwipsPerPixelX, ty = st_.fTwipsPerPixelY;
    const float X1 = static_cast<float>(tx * static_cast<float>(x1)) + st_.fGridLeft;
    const float Y1 = static_cast<float>(ty * static_cast<float>(y1)) + st_.fGridTop;
    const float X2 = static_cast<float>(tx * static_cast<float>(x2)) + st_.fGridLeft;
    float Y2 = static_cast<float>(ty * static_cast<float>(y2)) + st_.fGridTop;
    if (square) {
        const float w = std::fabs(X2 - X1);
        Y2 = Y2 < Y1 ? Y1 - w : Y1 + w;
    }
    doc_.DrawLine(X1, Y1, X2, Y2);
}

void ChartPrintJob::DrawCircleTwips(int32_t x, int32_t y, int32_t r)
{
    doc_.setPenStyle(PrintDocument::kPenSolid);
    const float tx = st_.fTwipsPerPixelX, ty = st_.fTwipsPerPixelY;
    doc_.DrawEllipse(static_cast<float>(x - r) * tx + st_.fGridLeft, static_cast<float>(y - r) * ty + st_.fGridTop,
                     static_cast<float>(x + r) * tx + st_.fGridLeft, static_cast<float>(y + r) * ty + st_.fGridTop);
}

// Gives the point in pixels from the grid's corner. With squares of 20 pixels, anchor 6 (three
// quarters across, one quarter down) in column 3, row 2 is at 60 + 15 = 75 and 40 + 5 = 45.
void ChartPrintJob::CellAnchorPoint(const CellPoint& point, int32_t& x, int32_t& y) const
{
    const int32_t h = st_.iHalfSquareX, v = st_.iHalfSquareY;
    const int32_t qh = st_.iQuarterSquareX, qv = st_.iQuarterSquareY;
    const int32_t th = st_.iThreeQuarterSquareX, tv = st_.iThreeQuarterSquareY;
    struct Offset {
        int32_t x, y;
    };
    const Offset offsets[13] = {{0, 0},  {h, 0},  {0, v},  {h, v},   {qh, qv}, {h, qv}, {th, qv},
                                {qh, v}, {0, 0},  {th, v}, {qh, tv}, {h, tv},  {th, tv}};
    const Offset o = point.anchor <= 12 ? offsets[point.anchor] : Offset{0, 0};
    x = st_.iSquarePixelsX * point.column + o.x;
    y = st_.iSquarePixelsY * point.row + o.y;
}

// The grid's edge is added before rounding, so its fraction of a pixel is rounded together with
// that of x.
int32_t ChartPrintJob::deviceX(double x) const { return CLng(x + st_.gridLeftPixels()); }
int32_t ChartPrintJob::deviceY(double y) const { return CLng(y + st_.gridTopPixels()); }

std::string ChartJobName(const CGMGraph& graph)
{
    // A name that is empty or blank gives the program's title, so the job always has a name.
    const std::string name = Trim(graph.ChartName());
    return name.empty() ? std::string(kAppTitle) : name;
}

qt::PrintedDocument ChartPrinted(const CGMGraph& graph, const std::string& part)
{
    return {ChartJobName(graph) + part, chartwindow::FolderForFilesOf(graph)};
}

bool InitializeAndPrint(PrintDocument& document, PrintJobState& state, const ChartPrintOptions& options)
{
    // The destructor clears the flag on every way out, early returns and exceptions included, so a
    // direct print cannot carry over to the next call.
    struct DirectReset {
        ~DirectReset() { iPrintDirect = 0; }
    } reset;
    CGMGraph* graph = ActiveGraph;
    // The constructor uses the handle as an index into the per-chart tables, so it must be a valid
    // slot before a job is made.
    if (!graph || graph->GraphHandle() < 0 || graph->GraphHandle() >= kSlotCount)
        return false;
    const bool direct = iPrintDirect != 0;
    // Each run builds a new job, so a second attempt takes all its measurements afresh from the
    // document.
    auto run = [&] {
        ChartPrintJob job(document, state, *graph, options);
        job.setTransparentSpecials(settings::iTranspSpcl);
        return job.Prepare() && job.PrintChart();
    };
    bool built = run();
    // The output's paper is not the document's (the user chose another sheet for the PDF, or
    // changed the printer's options since): the pages are laid out on it and printed there.
    if (!built && direct && document.layoutAgain())
        built = run();
    // Comes after both attempts, since the second may still print to the held output, and whether
    // or not they succeeded.
    if (direct)
        document.dropHeldOutput();
    return built;
}

} // namespace gmh::printing
