#pragma once
// The print-chart dialog's page dimensions: the chart's square size, the squares on a page, the
// pages the chart needs and the printable area, worked out by the chart print job's own page
// arithmetic (PageArithmetic.h) from the chart slot's stored settings and the dialog's current
// check boxes and title, so that the panels show what prints. Also the two buttons built on
// it: the grid count that fits the chart to one page, and the check that it can be centred.
#include <array>
#include <cstdint>
#include <string>

#include "printing/PrintJobState.h"

namespace gmh::printing {

class PrintDocument;

// The dialog's choices that the arithmetic reads beside the stored settings.
struct DimensionChoices {
    ChartPrintOptions options;  // graph paper, no title, the title text
    bool pageNumbers = false;   // "Print page numbers"
    bool centerMarks = false;   // "Show center marks"
};

struct PrintDimensionState {
    bool valid = false;         // a page holds at least one square more than the overlap
    int32_t iSquareWidth = 0;   // device pixels
    int32_t iSquareHeight = 0;
    int32_t iPageCols = 0;      // 0: no room
    int32_t iPageRows = 0;
    int32_t iPagesAcross = 0;
    int32_t iPagesDown = 0;
    float fPrintableWidth = 0.0f;  // inches
    float fPrintableHeight = 0.0f;
    std::array<int32_t, 4> iBorder{};
};

struct DimensionPanels {
    std::string DimPage;
    std::string DimGraph;
    std::string DimPhysical;
    std::string DimNoPages;
};

PrintDimensionState ComputePrintDimensions(PrintDocument& document, int32_t slot, const DimensionChoices& choices);
DimensionPanels PanelTexts(const PrintDimensionState& state, int32_t slot);

// Fitting the chart to one page: the grid count (squares per inch) at which the chart with its
// borders and ten squares more fills the page's width or height, whichever is tighter.
enum class FitOutcome { Fitted, TooSmall, TooLarge, Failed };
struct FitResult {
    FitOutcome outcome = FitOutcome::Failed;
    float gridCount = 0.0f;     // with TooSmall and TooLarge the bound 2 or 99.99
};
FitResult FitGridCount(PrintDocument& document, int32_t slot, const DimensionChoices& choices);

// True when the chart can be centred on its pages: without margins or title (the strips still
// count), the whole squares a page takes across and down, no more than the chart and its
// borders have, leave at least three pixels of the page over in each direction. A chart that
// fills a page whose size is an exact multiple of the square leaves -3 and cannot be centred.
// The grid count must be 2 to 99.99.
bool CanCenterChart(PrintDocument& document, int32_t slot, const DimensionChoices& choices);

} // namespace gmh::printing
