#pragma once
// How a chart falls onto paper: device pixels per chart square at the chosen squares per inch,
// what the margins, the title line and the strips for page headers and centre marks leave of
// the page, the squares that fit on a page and the pages the chart needs across and down. One
// function serves the chart print job and the print-chart dialog's page panels.
//
// The printed area is the chart's used area with border squares on each side; page column k
// starts at square k x (squares per page - overlap) of that area.
#include <array>
#include <cstdint>

#include "document/ChartHeader.h"
#include "document/PrintSettings.h"
#include "engine/ChartView.h"
#include "printing/PrintJobState.h"

namespace gmh::printing {

class PrintDocument;

// The page in device pixels, unrounded: page width (height) in twips over twips per pixel.
double ScaleWidthh(const PrintDocument& document);
double ScaleHeightt(const PrintDocument& document);

struct PageLayoutInput {
    double pageWidthTwips = 0.0;
    double pageHeightTwips = 0.0;
    double twipsPerPixelX = 0.0;
    double twipsPerPixelY = 0.0;
    float gridCount = 0.0f;                // squares per inch
    float aspect = 1.0f;                   // square height over square width
    std::array<float, 4> margins{};        // inches: top, bottom, left, right
    std::array<int32_t, 4> overlap{};      // squares repeated: top, bottom, left, right
    std::array<int32_t, 4> border{};       // empty squares: top, bottom, left, right
    int32_t usedWidth = 0;                 // the chart's used area, in squares
    int32_t usedHeight = 0;
    bool pageNumbers = false;
    bool centerMarks = false;
    bool graphPaper = false;               // no header strips
    double titleHeightTwips = 0.0;         // the title line kept free; 0 without a title
};

struct PageLayout {
    // False when the settings leave no room for a chart page: a grid count outside 2 to under
    // 100, an aspect of 0 or less, bad margins, borders or overlaps, or squares per page not
    // above the overlap. The other fields are then 0.
    bool valid = false;
    int32_t squarePixelsX = 0;
    int32_t squarePixelsY = 0;
    int32_t squarePixels = 0;  // the smaller of the two
    int32_t pageSquaresX = 0;  // squares on one page across and down
    int32_t pageSquaresY = 0;
    int32_t lastPageCol = 0;   // pages across - 1, at least 0
    int32_t lastPageRow = 0;
};

PageLayout ComputePageLayout(const PageLayoutInput& input);

// Device pixels of one square across and down at the input's grid count and aspect; the input
// must be one ComputePageLayout takes (a grid count of 2 to under 100, an aspect above 0).
struct SquareSize {
    int32_t x = 0;
    int32_t y = 0;
};
SquareSize SquarePixels(const PageLayoutInput& input);

// What the margins, the title line and the strips take of the page, in device pixels across
// (x) and down (y): the part of the arithmetic that fitting a chart to a page shares.
struct PageMargins {
    int32_t x = 0;
    int32_t y = 0;
};
PageMargins PageMarginPixels(const PageLayoutInput& input);

// A used size kept in the chart header, held to the chart's grid: a damaged header never
// reaches past it.
int32_t UsedSquares(int32_t saved, int32_t blackboard);

// The arithmetic's input for a chart slot's print settings, view and used size on the
// document's paper, with the page header and centre-mark choices given apart (the print-chart
// dialog passes its check boxes, the job the stored settings). The title line counts when the
// options print a title that is not blank.
PageLayoutInput ChartPageInput(PrintDocument& document, const PrintSettingsRecord& settings, const ChartView& view,
                               const ChartHeader& header, const ChartPrintOptions& options, bool pageNumbers,
                               bool centerMarks);

// Largest number of border squares a page side takes.
inline constexpr int32_t kMaxBorderSquares = 1000;

// The refusal of settings that leave no room: "Chart cannot be printed;" and "margins are
// invalid" on two lines under the title "Print Chart".
void ShowMarginsInvalid();

// The four symbol fonts of the face for squares `squarePixelsY` high: a full square's glyph
// two pixels smaller than the square, half-square and square-quarter glyphs in cells of half
// that, diagonal quarters in cells of a third.
std::array<FontSpec, 4> CreateSymbolFonts(int32_t squarePixelsY, const std::string& face);

} // namespace gmh::printing
