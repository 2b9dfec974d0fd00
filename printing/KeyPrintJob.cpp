/*
 * Runs the color-key print from the request to the preview's answer. PrintColorKey builds the
 * document in the preview's target and hands the preview a way to build it again. Build wraps the
 * symbol section and then the line section, and ends in EndDoc or KillDoc. Both sections draw
 * entries from a KeyRowCursor: the heads go first and settle topOfRows_ and rowsPerColumn_, then
 * the rows fill the columns. The page state carries over from the symbol section to the line
 * section, so their order matters.
 */
#include "printing/KeyPrintJob.h"

#include <QFontDatabase>
#include <algorithm>
#include <exception>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"
#include "printing/ChartPrintJob.h"
#include "printing/KeyRowCursor.h"
#include "printing/KeySortKept.h"
#include "printing/PrintDocument.h"
#include "printing/PrintFailures.h"
#include "printing/PrintPreview.h"

namespace gmh::printing {

namespace {

// A text font the system does not have prints in "Arial".
std::string ExistingFont(const std::string& name)
{
    // The lookup uses the name QtFaceName gives, but a font that is found keeps the name it came
    // with.
    return QFontDatabase::hasFamily(qt::QtFaceName(name)) ? name : std::string("Arial");
}

} // namespace

// Red is 0 here, not negative: a negative red is how KeyRowCursor recognizes a floss without a
// color.
ColorKeyColor NoColorFloss()
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "");
    StringToFixedBytes(c.number, "");
    StringToFixedBytes(c.equivalent, "");
    StringToFixedBytes(c.longName, "No color assigned");
    StringToFixedBytes(c.shortName, "No color assigned");
    c.red = c.green = c.blue = c.rgb = 0;
    c.family = c.item = c.strands = 0;
    return c;
}

ColorKeyPrint::ColorKeyPrint(PrintDocument& document, CGMGraph& graph, const KeyPrintChoices& choices)
    : doc_(document), graph_(graph), key_(graph.ColorKey()), c_(choices)
{
    c_.textFont = ExistingFont(c_.textFont);
}

bool ColorKeyPrint::Build()
{
    // Stands outside the try block and before BuildSections, which may change the sort order, so
    // its scope also covers the failure path.
    KeySortKept kept(key_);
    try {
        if (BuildSections()) {
            doc_.EndDoc();
            return true;
        }
    } catch (...) {
        ReportFailure(std::current_exception(), "Print Chart", "Error printing chart; error=");
    }
    // A false from BuildSections and a caught exception both end here, dropping the pages begun so
    // far.
    doc_.KillDoc();
    return false;
}

bool ColorKeyPrint::BuildSections()
{
    const int32_t order = KeySortOrder(c_.sortButton);
    // A negative order means the key keeps the sort it already has.
    if (order >= 0)
        key_.SetSortOrder(order);
    doc_.setPreview(true);
    doc_.setColorMode(PrintDocument::kColor);
    doc_.setPrinted(ChartPrinted(graph_, " Color Key"));
    if (!doc_.StartDoc())
        return false;
    // The text font must be set before the height of "G" is measured below. With a page height of
    // 15000 twips and a "G" of 230, IntDiv gives 65 and linesPerPage_ is 63.
    SetTextFont();
    doc_.CurrentX = 0.0;
    doc_.CurrentY = 0.0;
    linesPerPage_ = IntDiv(CLng(doc_.PageHeight()), std::max(1, CLng(doc_.TextHeight("G")))) - 2;
    return SymbolSection() && LineSection();
}

int32_t ColorKeyPrint::RowsPerColumn(int32_t total, int32_t printed) const
{
    int32_t rows = total - printed;
    // The left column takes the odd row: 75 rows left give 38. With 3 of 63 lines used that fits;
    // in one column 75 does not, so the page takes 60.
    if (c_.twoColumns)
        rows = IntDiv(rows + 1, 2);
    return rows + linesUsed_ > linesPerPage_ ? linesPerPage_ - linesUsed_ : rows;
}

bool ColorKeyPrint::HeadRows(bool symbols, int32_t total, int32_t printed)
{
    const int32_t half = IntDiv(CLng(doc_.PageWidth()), 2);
    // The left side goes first: its title and remarks move the print position down, and the
    // right-hand heads then share the line of the left ones.
    for (int32_t x : {0, half}) {
        if (x != 0 && !c_.twoColumns)
            break;
        if (symbols)
            PrintKeyHeader(x, linesUsed_, pageCounter_);
        else
            PrintKeyLineHeader(x, linesUsed_, pageCounter_);
    }
    EndLine();
    ++linesUsed_;
    topOfRows_ = doc_.CurrentY;
    // Must follow the heads, which have added their own lines to linesUsed_. The result is zero or
    // negative when they fill the page.
    rowsPerColumn_ = RowsPerColumn(total, printed);
    if (rowsPerColumn_ > 0)
        return true;
    CurrentPrompt().message("Color key cannot be printed;\rthe text font leaves no room for a row on a page",
                            MsgButtons::Ok, MsgIcon::None, "Print Chart");
    return false;
}

void ColorKeyPrint::StartPage()
{
    linesUsed_ = 0;
    ++pageCounter_;
    // The counter starts at -1, so the first call stays on the page StartDoc opened and later
    // calls turn to a new one.
    if (pageCounter_ > 0)
        NewPage();
}

void ColorKeyPrint::NewPage()
{
    doc_.NewPage();
    doc_.CurrentX = 0.0;
    doc_.CurrentY = 0.0;
}

bool ColorKeyPrint::SymbolSection()
{
    // Leaving here keeps linesUsed_ at 0, so the line section starts at the top of the first page
    // with the title.
    if (key_.NoOfSymbols() < 0 || c_.symbolStyle == kKeySymbolDoNotPrint)
        return true;
    if (c_.freq || c_.symCount) {
        // NoOfSymbols serves as the highest entry index, hence the + 1. Without this step counts_
        // stays empty and the rows take their uses as zero.
        counts_.assign(static_cast<size_t>(key_.NoOfSymbols()) + 1, SymbolUseRow{});
        CountSymbolUse(graph_, counts_);
    }
    const int32_t total = key_.NoOfSeparateColors(0);
    KeyRowCursor rows(key_, true);
    int32_t printed = 0, flag = 0;
    pageCounter_ = -1;
    while (printed < total) {
        StartPage();
        if (!HeadRows(true, total, printed))
            return false;
        if (!PrintRowsOfPage(rows, true, printed, flag))
            break;
    }
    if (c_.freq)
        PrintFrequencyTotal();
    // In two columns the last row may stand in a shorter right column. Going back to the top and
    // down by the left column's height clears both: 7 rows split 4 and 3, so 4 lines are stepped.
    doc_.CurrentY = topOfRows_;
    for (int32_t i = 0; i < rowsPerColumn_; ++i)
        EndLine();
    return true;
}

bool ColorKeyPrint::LineSection()
{
    if (c_.lineStyle == kKeyLineDoNotPrint || key_.NoOfLines() < 0 || graph_.iCountLines() < 0)
        return true;
    const int32_t total = key_.NoOfSeparateColors(1);
    KeyRowCursor rows(key_, false);
    int32_t printed = 0, flag = 0;
    if (linesUsed_ > 0) {
        EndLine();
        ++linesUsed_;
    }
    // Two heading lines and one row need 3 lines: with 63 a page, 60 used still fits and 61 turns
    // the page.
    if (linesUsed_ + 3 > linesPerPage_) {
        linesUsed_ = 0;
        ++pageCounter_;
        NewPage();
    }
    while (printed < total) {
        if (!HeadRows(false, total, printed))
            return false;
        if (!PrintRowsOfPage(rows, false, printed, flag))
            break;
        // The page is turned after the rows, not before the heads, because the first line rows may
        // share a page with the symbol section.
        if (linesUsed_ >= linesPerPage_) {
            linesUsed_ = 0;
            ++pageCounter_;
            NewPage();
        }
    }
    return true;
}

// `printed` and `flag` belong to the section, so a column or page break may fall between the two
// flosses of one entry and the next column goes on with the second.
bool ColorKeyPrint::PrintRowsOfPage(KeyRowCursor& rows, bool symbols, int32_t& printed, int32_t& flag)
{
    const int32_t columns = c_.twoColumns ? 2 : 1;
    bool more = true;
    for (int32_t column = 0; column < columns && more; ++column) {
        doc_.CurrentY = topOfRows_;
        for (int32_t k = 0; k < rowsPerColumn_; ++k) {
            if (!rows.Next(flag)) {
                more = false;
                break;
            }
            const int32_t x = IntDiv(CLng(doc_.PageWidth()), 2) * column;
            if (symbols)
                PrintKeySymbolRow(x, flag, rows.entry(), rows.symbol(), rows.floss());
            else
                PrintKeyLineRow(x, flag, rows.entry(), rows.floss());
            ++printed;
            flag = NextFlag(flag);
            EndLine();
        }
        // The right column stands beside the left one and uses no further lines.
        if (column == 0)
            linesUsed_ += rowsPerColumn_;
    }
    return more;
}

void ColorKeyPrint::PrintFrequencyTotal()
{
    RightAligned(freqColumn_, std::to_string(freqTotal_), true);
    ++rowsPerColumn_;
}

void ColorKeyPrint::EndLine() { doc_.Paragraph(""); }

void ColorKeyPrint::SetTextFont() { doc_.setFont(c_.textFont, c_.KeyFontSize, c_.KeyFontBold, c_.KeyFontItalic); }

void ColorKeyPrint::SetSymbolFont() { doc_.setFont(c_.SymbolFontName, c_.SymbolFontSize, false, false); }

void ColorKeyPrint::At(double x, const std::string& text)
{
    doc_.CurrentX = x;
    doc_.Text(text);
}

void ColorKeyPrint::RightAligned(double column, const std::string& digits, bool print)
{
    doc_.CurrentX = column;
    const double room = doc_.TextWidth("888888") - doc_.TextWidth(digits);
    if (room > 0)
        doc_.CurrentX += room;
    if (print)
        doc_.Text(digits);
}

bool PrintColorKey(const KeyPrintChoices& choices)
{
    CGMGraph* graph = ActiveGraph;
    if (!graph)
        return false;
    PrintPreview& preview = ThePrintPreview();
    preview.takeSheetInEffect();
    ColorKeyPrint job(preview.VSPrinter1(), *graph, choices);
    if (!job.Build())
        return false;
    // Each rebuild takes a new ColorKeyPrint, so the page counter and frequency total start
    // afresh, and it looks up the active chart again instead of keeping the earlier pointer. The
    // choices are held by copy.
    preview.showDocument([&preview, choices] {
        CGMGraph* active = ActiveGraph;
        return active && ColorKeyPrint(preview.VSPrinter1(), *active, choices).Build();
    });
    preview.exec();
    return preview.iPreviewBack == -1;
}

} // namespace gmh::printing
