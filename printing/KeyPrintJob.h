#pragma once
// The color-key print: the active chart's color key as a table, one row per floss of every
// symbol entry, then one per floss of every line-style entry, each section headed by the title
// and underlined column heads, over as many pages as it needs, in one or two columns a page. It
// always builds a preview document and shows it; the user prints from the preview, closes it,
// or goes back to the dialog.
//
// Lines of a page: the page height over the height of "G" in the text font, less 2. The title
// takes 2 lines, the chart's remarks (first page only) at least 6, each column-head line 1 (a
// line-style head 2), each row of the left column 1. The line section follows the symbol
// section on the same page when 3 more lines fit after a blank line.
#include <cstdint>
#include <string>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/KeyHousekeeping.h"
#include "printing/KeyPrintChoices.h"

namespace gmh::printing {

class KeyRowCursor;
class PrintDocument;

// The no-color substitute for an entry whose first floss has no color: blank company, number
// and equivalent, "No color assigned" (the short name cut to 15 characters), every number 0.
ColorKeyColor NoColorFloss();

class ColorKeyPrint {
public:
    ColorKeyPrint(PrintDocument& document, CGMGraph& graph, const KeyPrintChoices& choices);

    // Builds the whole document as a preview. False when nothing was built: the output could
    // not start, a failure (reported), or a text font that leaves no room for a row (reported;
    // the pages would never end). The key's sort order is given back on every way out.
    bool Build();

    // The table's parts at the current print position; none ends its line. x is the column's
    // left edge in twips.
    void PrintKeyHeader(int32_t x, int32_t& linesUsed, int32_t pageCounter);
    void PrintKeyLineHeader(int32_t x, int32_t& linesUsed, int32_t pageCounter);
    void PrintKeySymbolRow(int32_t x, int32_t secondFloss, int32_t entry, const KeySymbol& symbol,
                           const ColorKeyColor& colour);
    void PrintKeyLineRow(int32_t x, int32_t secondFloss, int32_t entry, const ColorKeyColor& colour);

    int64_t frequencyTotal() const { return freqTotal_; }

private:
    bool BuildSections();
    bool SymbolSection();
    bool LineSection();
    int32_t RowsPerColumn(int32_t total, int32_t printed) const;
    // The column heads (and on a page's first lines the title and remarks) and the rows a
    // column takes on this page; false, after saying so, when they leave no room for a row.
    bool HeadRows(bool symbols, int32_t total, int32_t printed);
    void StartPage();
    void NewPage();
    // The rows of one page, left column then right; false when the entries ran out.
    bool PrintRowsOfPage(KeyRowCursor& rows, bool symbols, int32_t& printed, int32_t& flag);
    void PrintTitle(int32_t& linesUsed);
    void PrintRemarks(int32_t& linesUsed);
    void PrintHeads(double x, bool symbols);
    void PrintFlossColumns(double& at, const ColorKeyColor& colour, bool trimNumber);
    void PrintFrequencyTotal();
    void EndLine();
    void SetTextFont();
    void SetSymbolFont();
    void At(double x, const std::string& text);
    // Right-aligns a frequency in the width of "888888", or its own when wider.
    void RightAligned(double column, const std::string& digits, bool print);

    PrintDocument& doc_;
    CGMGraph& graph_;
    CColorKey& key_;
    KeyPrintChoices c_;
    SymbolUseTable counts_;
    int32_t linesPerPage_ = 0;
    int32_t linesUsed_ = 0;
    int32_t pageCounter_ = -1;
    int32_t rowsPerColumn_ = 0;
    double topOfRows_ = 0.0;
    int32_t freqColumn_ = 0;
    int64_t freqTotal_ = 0;
};

// Runs the color-key print on the active chart in the preview window's document and shows the
// preview modal. True when the user left the preview with "Back"; false otherwise, also after
// a failure (no preview is shown then).
bool PrintColorKey(const KeyPrintChoices& choices);

// The compact key that a chart page carries inside the chart's key rectangle (device pixels of
// the page): a heading row, the symbol rows, the line rows, clipped to the rectangle and
// starting 100 twips in from its corner. Whether the sections print and how they sort follow
// the chart slot's stored key options. The key's sort order is given back on every way out.
void PrintChartOnGraph(PrintDocument& control, int32_t slot, int32_t left, int32_t top, int32_t right,
                       int32_t bottom);

} // namespace gmh::printing
