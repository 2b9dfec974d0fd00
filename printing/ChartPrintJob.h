#pragma once
// The chart print job: puts the active chart on paper page by page through a print document.
// `InitializeAndPrint` works out the page arithmetic and the symbol fonts for the chart's
// print settings and the document's paper, then builds the document: per page (down the first
// page column, then down the next) the page header, the shaded overlap strips, the layers
// (symbols, grid, backstitch lines, special stitches), the title, the centre marks and the
// color key laid on the chart. A preview document stays in the document for the preview
// window; a direct one is printed.
//
// Each layer reports its own failures and the page goes on; a failure of the job itself is
// reported once, and the job's document is dropped (nothing half-built is printed or shown).
#include <array>
#include <cstdint>
#include <string>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PrintSettings.h"
#include "engine/ChartView.h"
#include "engine/ElementRecords.h"
#include "platform/Installable.h"
#include "printing/PrintDocument.h"
#include "printing/PrintJobState.h"

namespace gmh::printing {

// Prints a chart's color key into a rectangle of the current page (device pixels of the
// page). The color-key print installs it; without one the key's rectangle stays blank.
class KeyOnChartPrinter {
public:
    virtual ~KeyOnChartPrinter() = default;
    virtual void PrintChartOnGraph(PrintDocument& document, int32_t slot, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom) = 0;
};
using KeyOnChartPrinterScope = InstallScope<KeyOnChartPrinter>;

// Prints or previews the active chart (`ActiveGraph`, in its slot's print settings, view and
// header) as `iPrintDirect` says. True when a document was built: printed, or held for the
// preview. False when nothing was (no chart, nothing to print, settings refused with the
// margins message, output cancelled, or a failure reported). `iPrintDirect` is 0 afterwards.
bool InitializeAndPrint(PrintDocument& document, PrintJobState& state, const ChartPrintOptions& options);

// The name a print job of the chart carries (UTF-8): the chart's name as its window's caption
// shows it, without the folder, so that the print queue, a PDF printer's file name and the
// PDF's title say which chart it is. The color key's job adds " Color Key".
std::string ChartJobName(const CGMGraph& graph);
// What a print of the chart, or of `part` of it (" Color Key"), is: named as above, its PDF
// offered in the chart's folder (chartwindow::FolderForFilesOf).
qt::PrintedDocument ChartPrinted(const CGMGraph& graph, const std::string& part = {});

// The job over one chart; the functions above build one. Public for the layers' tests.
class ChartPrintJob {
public:
    ChartPrintJob(PrintDocument& document, PrintJobState& state, CGMGraph& graph, const ChartPrintOptions& options);

    // Page arithmetic and fonts; false (after the margins message) when the settings are refused.
    bool Prepare();
    // Builds the document; false when nothing was built.
    bool PrintChart();

    // One page of the loop, page column c and page row r (counted from 0).
    void PrintPage(int32_t c, int32_t r);

    // The layers, for the current page.
    void PrintSymbols(int32_t pageRows, int32_t pageCols);
    void PrintGrid(int32_t colPhase, int32_t rowPhase, int32_t pageRows, int32_t pageCols, bool lastPageCol,
                   bool lastPageRow);
    void PrintLines(int32_t pageRows, int32_t pageCols);
    void PrintSpecials(int32_t pageRows, int32_t pageCols);

    // Page pixels to the document: a line (at 45 degrees over its horizontal extent when
    // `square`), a circle around (x, y) in the document's pen and brush.
    void DrawLineTwips(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool square);
    void DrawCircleTwips(int32_t x, int32_t y, int32_t r);
    // The page pixel of a cell point given relative to the page's first square.
    void CellAnchorPoint(const CellPoint& point, int32_t& x, int32_t& y) const;

    // Page pixels to device pixels of the page, rounded.
    int32_t deviceX(double x) const;
    int32_t deviceY(double y) const;

    const PrintSettingsRecord& settings() const { return settings_; }
    // The "TranspSpcl" option: 0 draws special-stitch glyphs on an opaque background.
    void setTransparentSpecials(int32_t value) { transparentSpecials_ = value; }

private:
    void PaintSymbolCell(const KeySymbol& symbol, const ColorKeyColor& floss, int32_t col, int32_t row,
                         const SymbolCell& cell, int32_t part);
    enum class CellPass { Fill, Mark, Dividers };
    void PaintCell(const SymbolCell& cell, int32_t c, int32_t r, FontSpec& current, CellPass pass);
    void PaintStitchStrokes(const ColorKeyColor& floss, int32_t col, int32_t row, const SymbolCell& cell, int32_t part);
    void DrawChartLine(LineRecord& line);
    void PrintPageHeader(int32_t c, int32_t r);
    void ExcludeKeyArea();
    void ShadeOverlapStrips(int32_t c, int32_t r);
    void PrintTitle();
    void PrintCenterMarks(int32_t c, int32_t r);
    void PrintKeyOnPage();
    void setTextFont();
    bool keyShown() const { return header_.iKeyPictureShown != 0; }
    // Runs a layer; a failure is reported under the layer's titles and the page goes on.
    template <class Layer>
    void RunLayer(const char* titleWithText, const char* message, Layer layer);

    PrintDocument& doc_;
    PrintJobState& st_;
    CGMGraph& graph_;
    ChartPrintOptions options_;
    PrintSettingsRecord& settings_;
    const ChartView& view_;
    const ChartHeader& header_;
    int32_t usedWidth_ = 0;
    int32_t usedHeight_ = 0;
    double centerX_ = 0.0;  // centre of the printed area, in squares
    double centerY_ = 0.0;
    int32_t hM_ = 0;        // height of "M" in device pixels
    int32_t transparentSpecials_ = 0;
    std::array<int32_t, 4> key_{}; // the key's rectangle on this page, device pixels
};

} // namespace gmh::printing
