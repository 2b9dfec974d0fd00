// The parts of the color-key table: the headers of the symbol and line sections (title,
// remarks, underlined column heads) and one row of each. Columns keep their order; a column
// that is not chosen takes no room.
#include <algorithm>
#include <cmath>
#include <string>

#include "document/ChartHeader.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "printing/KeyPrintJob.h"
#include "printing/KeySamples.h"
#include "printing/PrintDocument.h"

namespace gmh::printing {

namespace {

// Column steps in twips: the column's width and 130 of spacing.
constexpr int32_t kSymbolStep = 1030;
constexpr int32_t kStyleStep = 1040;
constexpr int32_t kCompanyStep = 1130;
constexpr int32_t kNumberStep = 1130;
constexpr int32_t kDmcStep = 1030;
constexpr int32_t kShortStep = 2290;
constexpr int32_t kLongStep = 4130;
constexpr int32_t kFreqStep = 1030;
constexpr int32_t kCountsStep = 2830;
constexpr int32_t kStrandsStep = 2830;
constexpr int32_t kRemarksLines = 6;

// A number in `width` characters, blanks in front; a longer one keeps its rightmost digits.
std::string Fitted(int64_t n, size_t width)
{
    // In 8 characters 42 becomes six blanks and "42", while 123456789 becomes "23456789".
    const std::string s = std::string(width, ' ') + std::to_string(n);
    return s.substr(s.size() - width);
}

// A color value followed by blanks to 3 characters.
std::string Padded3(int32_t n)
{
    // 7 becomes "7" and two blanks; a value of three or more characters is unchanged.
    std::string s = std::to_string(n);
    if (s.size() < 3)
        s.append(3 - s.size(), ' ');
    return s;
}

} // namespace

void ColorKeyPrint::PrintTitle(int32_t& linesUsed)
{
    // A title of blanks counts as none and takes no lines. Otherwise the second EndLine leaves a
    // blank line below it, which makes the 2 lines counted.
    const std::string title = Trim(c_.title);
    if (title.empty())
        return;
    // Centers on the whole page, also in two columns: a 3000-twip title on a 12000-twip page
    // starts at 4500.
    doc_.CurrentX = c_.centerTitle ? IntDiv(CLng(doc_.PageWidth()) - CLng(doc_.TextWidth(title)), 2) : 0;
    doc_.Text(title);
    EndLine();
    EndLine();
    linesUsed += 2;
}

void ColorKeyPrint::PrintRemarks(int32_t& linesUsed)
{
    // A slot outside the header table makes at() throw, which Build catches and reports.
    const std::string remarks = FixedBytesToString(ChartHeaders.at(static_cast<size_t>(c_.slot)).sRemarks);
    const double height = doc_.WrappedText(remarks, doc_.PageWidth());
    doc_.CurrentY += height;
    doc_.Paragraph(" ");
    // At least the six lines the block always took; more when the remarks run longer.
    const double line = std::max(1.0, doc_.TextHeight("G"));
    // The + 1 is the blank paragraph. With lines of 230 twips, remarks 2000 high count as 9 + 1 =
    // 10 lines; remarks 460 high come to 3 and are counted as 6.
    linesUsed += std::max(kRemarksLines, static_cast<int32_t>(std::ceil(height / line)) + 1);
}

// `at` moves on only for chosen columns. The row methods must test the same choices in the same
// order with the same steps, or the values drift away from their heads.
void ColorKeyPrint::PrintHeads(double x, bool symbols)
{
    doc_.setFontUnderline(true);
    double at = x;
    auto head = [&](bool on, const char* text, int32_t step) {
        if (!on)
            return;
        At(at, text);
        at += step;
    };
    head(c_.printSymbol, symbols ? "Symbol" : "Style", symbols ? kSymbolStep : kStyleStep);
    head(c_.companyID, "Company", kCompanyStep);
    head(c_.number, "Number", kNumberStep);
    head(c_.dmc, "DMC", kDmcStep);
    head(c_.shortName, "Name", kShortStep);
    head(c_.longName, "Name", kLongStep);
    // Use counts and color values belong to the symbol section; a line row prints neither.
    if (symbols) {
        head(c_.freq, "Freq", kFreqStep);
        head(c_.symCount, "   Full    Half  Quarter", kCountsStep);
    }
    head(c_.strands, "No Strands", kStrandsStep);
    if (symbols && c_.rgb) {
        At(at, "Red");
        At(at + 600, "Green");
        At(at + 1500, "Blue");
    }
    doc_.setFontUnderline(false);
}

void ColorKeyPrint::PrintKeyHeader(int32_t x, int32_t& linesUsed, int32_t pageCounter)
{
    SetTextFont();
    if (x == 0)
        PrintTitle(linesUsed);
    // The title heads every page of symbol rows, the remarks just the first, and both are printed
    // with the left column alone.
    if (c_.remarks && x == 0 && pageCounter == 0)
        PrintRemarks(linesUsed);
    PrintHeads(x, true);
}

void ColorKeyPrint::PrintKeyLineHeader(int32_t x, int32_t& linesUsed, int32_t)
{
    SetTextFont();
    // The section may start below the symbol rows, where the title already stands, so it is
    // printed only at the top of a page.
    if (x == 0 && linesUsed == 0)
        PrintTitle(linesUsed);
    ++linesUsed;
    PrintHeads(x, false);
}

// `at` is the caller's position and comes back at the first free column, where the caller prints
// its own columns. The offset shifts just the text: company names start 300 twips in, yet the next
// column stays in place.
void ColorKeyPrint::PrintFlossColumns(double& at, const ColorKeyColor& colour, bool trimNumber)
{
    auto column = [&](bool on, double offset, const std::string& text, int32_t step) {
        if (!on)
            return;
        At(at + offset, text);
        at += step;
    };
    const std::string number = FixedBytesToString(colour.number);
    column(c_.companyID, 300, FixedBytesToString(colour.company), kCompanyStep);
    column(c_.number, 0, trimNumber ? Trim(number) : number, kNumberStep);
    column(c_.dmc, 0, FixedBytesToString(colour.equivalent), kDmcStep);
    column(c_.shortName, 0, FixedBytesToString(colour.shortName), kShortStep);
    column(c_.longName, 0, FixedBytesToString(colour.longName), kLongStep);
}

void ColorKeyPrint::PrintKeySymbolRow(int32_t x, int32_t secondFloss, int32_t entry, const KeySymbol& symbol,
                                      const ColorKeyColor& colour)
{
    double at = x;
    if (c_.printSymbol) {
        SetSymbolFont();
        doc_.CurrentX = at + 225;
        // A second-floss row leaves the sample blank but still takes the column's width, so the
        // other columns line up.
        if (secondFloss == 0)
            DrawKeySampleByName(doc_, c_, key_, symbol.glyph, entry);
        at += kSymbolStep;
    }
    // Needed again because the symbol font was set for the sample.
    SetTextFont();
    PrintFlossColumns(at, colour, true);
    const bool counted = entry >= 0 && static_cast<size_t>(entry) < counts_.size();
    const SymbolUseRow uses = counted ? counts_[static_cast<size_t>(entry)] : SymbolUseRow{};
    if (c_.freq) {
        // Keeps the rightmost frequency column used, so in two columns the total is printed in the
        // right one once that has rows.
        freqColumn_ = std::max(freqColumn_, CLng(at));
        // The whole number: a use count of a million or more keeps all its digits.
        RightAligned(at, std::to_string(uses[0]), secondFloss != 1);
        // The uses belong to the entry, not to the floss: an entry used 250 times with two flosses
        // adds 250, not 500.
        if (secondFloss != 1)
            freqTotal_ += uses[0];
        at += kFreqStep;
    }
    if (c_.symCount) {
        // Three fields of 8 make 24 characters, the length of the combined head above them.
        At(at, Fitted(uses[1], 8) + Fitted(uses[2], 8) + Fitted(uses[3], 8));
        at += kCountsStep;
    }
    if (c_.strands) {
        At(at, Fitted(colour.strands, 8));
        at += kStrandsStep;
    }
    if (c_.rgb) {
        At(at, Padded3(colour.red));
        At(at + 725, Padded3(colour.green));
        At(at + 1575, Padded3(colour.blue));
    }
}

void ColorKeyPrint::PrintKeyLineRow(int32_t x, int32_t secondFloss, int32_t entry, const ColorKeyColor& colour)
{
    double at = x;
    if (c_.printSymbol) {
        doc_.setPenWidth(doc_.TwipsPerPixelX());
        const double y = doc_.CurrentY;
        // The sample runs through the middle of the text line: at y 1000 with a "G" 230 high it
        // lies at 1115.
        const int32_t mid = CLng(y) + IntDiv(CLng(doc_.TextHeight("G")), 2);
        LineRecord line;
        // These points hold twips, not chart cells; DrawKeyLineSample converts them to pixels. The
        // line runs from 20 to 910 within a step of 1040, which leaves a gap before the next
        // column.
        line.start = {CLng(at + 20), mid, 0};
        line.end = {CLng(at + 910), mid, 0};
        line.keyLine = entry;
        if (secondFloss == 0)
            DrawKeyLineSample(doc_, c_, line);
        // The columns that follow must stand on the same line as the sample.
        doc_.CurrentY = y;
        at += kStyleStep;
    }
    PrintFlossColumns(at, colour, false);
    if (c_.strands)
        At(at, Fitted(colour.strands, 8));
}

} // namespace gmh::printing
