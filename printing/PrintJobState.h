#pragma once
// The state of one chart print job: what the page arithmetic works out for the chart and the
// paper, the symbol fonts, and what the page loop sets for the page being drawn. The preview
// window holds one; every job starts it afresh, so nothing of an earlier job (or of a refused
// one) reaches the next.
//
// Page pixels are device pixels measured from the page's grid corner (`fGridLeft`,
// `fGridTop`, in twips on the page).
#include <array>
#include <cstdint>
#include <string>

#include "platform/Canvas.h"

namespace gmh::printing {

// -1 sends the next chart job straight to the printer, 0 builds a preview. The print-chart
// dialog sets it before it starts a job; a job puts it back to 0 when it ends, printed or not.
extern int32_t iPrintDirect;

// What the print-chart dialog hands a job beside the chart's print settings.
struct ChartPrintOptions {
    bool graphPaper = false;   // "Print graph paper": one page of empty grid
    bool noTitle = false;      // "Do not print title"
    std::string title;         // the title text, printed trimmed of blanks
};

struct PrintJobState {
    int32_t iPrintInstance = 0;
    float fTwipsPerPixelX = 0.0f;
    float fTwipsPerPixelY = 0.0f;
    std::array<int32_t, 4> iBorderSquares{}; // top, bottom, left, right
    std::string sSymbolFontName;

    int32_t iSquarePixelsX = 0;
    int32_t iSquarePixelsY = 0;
    int32_t iSquarePixels = 0;
    int32_t iPageSquaresX = 0;
    int32_t iPageSquaresY = 0;
    int32_t iLastPageCol = 0;
    int32_t iLastPageRow = 0;
    // The four symbol fonts: a full square, half squares, diagonal quarters, square quarters.
    std::array<FontSpec, 4> hSymbolFonts{};

    int32_t iHalfSquareX = 0;
    int32_t iHalfSquareY = 0;
    int32_t iQuarterSquareX = 0;
    int32_t iQuarterSquareY = 0;
    int32_t iThreeQuarterSquareX = 0;
    int32_t iThreeQuarterSquareY = 0;
    int32_t iPageCount = 0;
    int32_t iPageFirstCol = 0;
    int32_t iPageFirstRow = 0;
    int32_t iPageCols = 0;
    int32_t iPageRows = 0;
    float fGridLeft = 0.0f;
    float fGridTop = 0.0f;

    // The color of special-stitch glyphs on this job's pages: white under the symbol style
    // "Background Color-Symbol White", black otherwise.
    Rgb knotTextColor = kBlack;

    // The grid corner in device pixels (unrounded).
    double gridLeftPixels() const { return fGridLeft / fTwipsPerPixelX; }
    double gridTopPixels() const { return fGridTop / fTwipsPerPixelY; }
};

} // namespace gmh::printing
