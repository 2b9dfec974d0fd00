/*
 * Draws the chart's color key inside one rectangle of a chart page. The print function turns the
 * slot's stored settings into key choices, limits painting to the rectangle, sorts the key and has
 * a row writer print the symbol section, then the line section. Both sections walk the key through
 * a row cursor and share the document's font, pen and CurrentY, so the lines follow on below
 * wherever the symbols ended. A failure is reported here and does not reach the caller.
 */
#include "printing/KeyOnChart.h"

#include <exception>
#include <limits>

#include "document/PrintSettings.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "printing/KeyPrintJob.h"
#include "printing/KeyRowCursor.h"
#include "printing/KeySamples.h"
#include "printing/KeySortKept.h"
#include "printing/PrintFailures.h"

namespace gmh::printing {

namespace {

// Columns in twips from the key's left edge: the heading and symbol rows, and the line rows.
constexpr int32_t kSymbolSample = 225;
constexpr int32_t kSymbolNumber = 1030;
constexpr int32_t kSymbolName = 2160;
constexpr int32_t kLineStart = 20;
constexpr int32_t kLineEnd = 910;
constexpr int32_t kLineNumber = 1040;
constexpr int32_t kLineName = 2170;
constexpr double kInset = 100.0; // the key starts this far right of and below its corner

// Nothing outside the rectangle is painted, and nothing outside what was allowed already.
void ClipTo(Canvas& dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // A quarter of the int range leaves headroom: a strip from -far to far is half the range wide,
    // so its width cannot overflow.
    constexpr int far = std::numeric_limits<int>::max() / 4;
    // The strips left and right of the rectangle run the full height; the two below fill in only
    // the parts above and under it.
    dc.excludeClipRect(-far, -far, left, far);
    dc.excludeClipRect(right, -far, far, far);
    dc.excludeClipRect(left, -far, right, top);
    dc.excludeClipRect(left, bottom, right, far);
}

// Writes the key's rows downwards from the document's current position. It keeps no vertical
// position of its own, so CurrentY must be set before the first section.
class KeyOnPage {
public:
    KeyOnPage(PrintDocument& doc, const KeyPrintChoices& choices, CColorKey& key, double x0)
        : doc_(doc), c_(choices), key_(key), x0_(CLng(x0))
    {
    }

    void Symbols()
    {
        doc_.setFontUnderline(true);
        At(0, "Symbol");
        At(kSymbolNumber, "Number");
        At(kSymbolName, "Name");
        doc_.setFontUnderline(false);
        // At moves only across the page, so this ends the heading line before the first row.
        doc_.Paragraph("");
        Rows(true);
    }

    void Lines() { Rows(false); }

private:
    void Rows(bool symbols)
    {
        // The count only bounds the loop; the cursor can end it sooner by finding no further row.
        const int32_t total = key_.NoOfSeparateColors(symbols ? 0 : 1);
        KeyRowCursor rows(key_, symbols);
        int32_t pending = 0;
        for (int32_t printed = 0; printed < total; ++printed) {
            if (!rows.Next(pending))
                return;
            // Only a row that finds pending at 0 gets a sample. Rows with another value print just
            // number and name, so one entry's sample is not repeated beside each of its flosses.
            if (symbols)
                SymbolRow(rows, pending == 0);
            else
                LineRow(rows, pending == 0);
            doc_.Paragraph("");
            pending = NextFlag(pending);
        }
    }


    void SymbolRow(const KeyRowCursor& row, bool first)
    {
        const std::string name = doc_.FontName();
        const bool bold = doc_.FontBold(), italic = doc_.FontItalic();
        // Only the typeface changes; the current size, bold and italic carry over.
        doc_.setFont(c_.SymbolFontName, doc_.FontSize(), bold, italic);
        doc_.CurrentX = x0_ + kSymbolSample;
        if (first)
            DrawKeySampleByName(doc_, c_, key_, row.symbol().glyph, row.entry());
        // The number and name below need the text font back, whether or not a sample was drawn.
        doc_.setFont(name, doc_.FontSize(), bold, italic);
        At(kSymbolNumber, FixedBytesToString(row.floss().number));
        At(kSymbolName, FixedBytesToString(row.floss().shortName));
    }

    void LineRow(const KeyRowCursor& row, bool first)
    {
        doc_.setPenWidth(doc_.TwipsPerPixelX());
        const double y = doc_.CurrentY;
        // Half a text height below the row's top, so the line runs level with the middle of the
        // text: a top of 1000 and a height of 180 give 1090.
        const int32_t mid = CLng(y) + IntDiv(CLng(doc_.TextHeight("G")), 2);
        if (first) {
            LineRecord line;
            line.start = {x0_ + kLineStart, mid, 0};
            line.end = {x0_ + kLineEnd, mid, 0};
            line.keyLine = row.entry();
            DrawKeyLineSample(doc_, c_, line);
        }
        // Puts the row back at its own top, so that drawing the sample cannot shift the text
        // beside it.
        doc_.CurrentY = y;
        At(kLineNumber, FixedBytesToString(row.floss().number));
        At(kLineName, FixedBytesToString(row.floss().shortName));
    }

    void At(int32_t column, const std::string& text)
    {
        doc_.CurrentX = x0_ + column;
        doc_.Text(text);
    }

    PrintDocument& doc_;
    const KeyPrintChoices& c_;
    CColorKey& key_;
    int32_t x0_;
};

} // namespace

// Paints nothing without an active chart or with a slot out of range. The key comes from the
// active chart, the styles and sort from the slot, so the two should belong together.
void PrintChartOnGraph(PrintDocument& control, int32_t slot, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CGMGraph* graph = ActiveGraph;
    if (!graph || slot < 0 || slot >= kSlotCount)
        return;
    // What loading the color-key print dialog gives for the slot.
    const KeyPrintChoices choices = KeyChoicesFromSettings(slot);
    const PrintSettingsRecord& settings = PrintSettings.at(static_cast<size_t>(slot));
    Canvas& dc = control.dc();
    ClipTo(dc, left, top, right, bottom);
    CColorKey& key = graph->ColorKey();
    // The key is the chart's own, not a copy, so this stands ahead of the sort change and outlives
    // the try block.
    KeySortKept kept(key);
    try {
        // Pixels become twips before the inset is added: at 600 dpi a pixel is 2.4 twips, so left
        // = 300 gives 720 + 100 = 820.
        const double x0 = left * control.TwipsPerPixelX() + kInset;
        const int32_t order = KeySortOrder(choices.sortButton);
        if (order >= 0)
            key.SetSortOrder(order);
        control.CurrentY = top * control.TwipsPerPixelY() + kInset;
        control.CurrentX = x0;
        KeyOnPage page(control, choices, key, x0);
        if (key.NoOfSymbols() >= 0 && settings.KeySymbolStyle != kKeySymbolDoNotPrint)
            page.Symbols();
        if (key.NoOfLines() >= 0 && settings.KeyLineStyle != kKeyLineDoNotPrint)
            page.Lines();
    } catch (...) {
        ReportFailure(std::current_exception(), "Print Chart", "Error printing chart; error=");
    }
    // Reached after a reported failure too, since the catch does not rethrow.
    dc.clearClip();
}

void KeyOnChartPages::PrintChartOnGraph(PrintDocument& document, int32_t slot, int32_t left, int32_t top, int32_t right,
                                        int32_t bottom)
{
    // The qualification is needed: the bare name would find this member and call it again without
    // end.
    printing::PrintChartOnGraph(document, slot, left, top, right, bottom);
}

} // namespace gmh::printing
