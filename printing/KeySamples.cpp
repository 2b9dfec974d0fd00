/*
 * Draws the samples shown in the key's first column. For a symbol, DrawKeySampleByName finds the
 * entry's color, lets SymbolSample draw the glyph in the chosen style and puts back part of the
 * target's state. For a line, DrawKeyLineSample converts twips to pixels, fills the parameters
 * from the slot's print settings and leaves the painting to DrawStyledLine. Symbol sizes come from
 * "G" in the font current at that moment, so the order of font changes and measurements shapes the
 * result.
 */
#include "printing/KeySamples.h"

#include <string>
#include <utility>

#include "chartwindow/LinePainter.h"
#include "document/ChartObject.h"
#include "document/PrintSettings.h"
#include "platform/BasicNumerics.h"
#include "printing/PrintDocument.h"

namespace gmh::printing {

namespace {

// Extent of "G" in the document's current font, to the nearest twip.
int32_t WidthOfG(PrintDocument& doc) { return CLng(doc.TextWidth("G")); }
int32_t HeightOfG(PrintDocument& doc) { return CLng(doc.TextHeight("G")); }

class SymbolSample {
public:
    SymbolSample(PrintDocument& doc, const KeyPrintChoices& c) : doc_(doc), c_(c) {}

    // Sets the origin and the glyph first, because the helpers below all work from them.
    void draw(int32_t style, int32_t code, Rgb entryColor, bool hasEntry)
    {
        x0_ = doc_.CurrentX;
        y0_ = doc_.CurrentY;
        // Code 0 gives character 33, "!", and code 32 gives "A". The cast to one byte wraps codes
        // above 222.
        glyph_ = std::string(1, static_cast<char>(static_cast<uint8_t>(code + 33)));
        switch (style) {
        case 0:
            plain();
            break;
        case 1: {
            plain();
            // Measured after plain() has set the symbol font, so the square follows that font's
            // height plus 20 twips.
            const int32_t side = HeightOfG(doc_) + 20;
            outline(x0_ + side, y0_ + side);
            break;
        }
        case 2:
            symbolFont(0.0f);
            doc_.setTextColor(entryColor);
            print(x0_);
            break;
        case 3: {
            // The glyph is one point smaller to sit inside the frame. The full size is set again
            // before the outline, so the frame is measured from the larger "G".
            symbolFont(1.0f);
            const double x = x0_ + IntDiv(WidthOfG(doc_), 9);
            doc_.setTextColor(entryColor);
            print(x);
            doc_.setFontSize(c_.SymbolFontSize);
            outline(x0_ + WidthOfG(doc_), y0_ + HeightOfG(doc_));
            break;
        }
        case 4:
            onBlock(entryColor, entryColor, kWhite);
            break;
        case 5:
            // An entry's color fills the block behind a black glyph. Without an entry the color
            // passed in is black, so the fill turns white to keep the glyph visible.
            onBlock(entryColor, hasEntry ? entryColor : kWhite, kBlack);
            break;
        case 6:
            block(entryColor, entryColor);
            break;
        default: // "Do Not Print"
            break;
        }
    }

private:
    void symbolFont(float smaller) { doc_.setFont(c_.SymbolFontName, c_.SymbolFontSize - smaller, false, false); }
    void print(double x)
    {
        doc_.CurrentX = x;
        doc_.CurrentY = y0_;
        doc_.Text(glyph_);
    }
    // The glyph in the symbol font, a ninth of the width of "G" in from the left.
    void plain()
    {
        symbolFont(0.0f);
        print(x0_ + IntDiv(WidthOfG(doc_), 9));
    }
    // The glyph is already on the page, so the brush must be transparent; a solid one would paint
    // over it.
    void outline(double right, double bottom)
    {
        doc_.setPenColor(kBlack);
        doc_.setBrushStyle(PrintDocument::kBrushTransparent);
        doc_.DrawRectangle(x0_, y0_, right, bottom);
    }
    // A block the size of "G" in the font the target had on entry, in the current pen.
    void block(Rgb textColor, Rgb fill)
    {
        const int32_t w = WidthOfG(doc_), h = HeightOfG(doc_);
        doc_.setTextColor(textColor);
        doc_.setBrushColor(fill);
        doc_.setBrushStyle(PrintDocument::kBrushSolid);
        doc_.DrawRectangle(x0_, y0_, x0_ + w, y0_ + h);
        // Leaves a white brush, so a later filled shape does not take this entry's color.
        doc_.setBrushColor(kWhite);
    }
    // The block comes first, since its fill would cover the glyph, and since it is measured in the
    // font set before the symbol font.
    void onBlock(Rgb textColor, Rgb fill, Rgb glyphColor)
    {
        block(textColor, fill);
        symbolFont(1.0f);
        const double x = x0_ + IntDiv(WidthOfG(doc_), 9);
        doc_.setTextColor(glyphColor);
        print(x);
        doc_.setTextColor(glyphColor);
        doc_.setFontSize(c_.SymbolFontSize);
    }

    PrintDocument& doc_;
    const KeyPrintChoices& c_;
    double x0_ = 0.0;
    double y0_ = 0.0;
    std::string glyph_;
};

} // namespace

void DrawKeySampleByName(PrintDocument& target, const KeyPrintChoices& choices, const CColorKey& key, int32_t code,
                         int32_t entry)
{
    const Rgb textColor = target.TextColor();
    const double x0 = target.CurrentX, y0 = target.CurrentY;
    const bool bold = target.FontBold(), italic = target.FontItalic();
    // Bold and italic are turned off so that they do not affect the width and height of "G".
    target.setFont(target.FontName(), target.FontSize(), false, false);
    const Rgb entryColor = entry >= 0 ? key.GetSymbolFloss(entry).rgb : kBlack;
    SymbolSample(target, choices).draw(choices.symbolStyle, code, entryColor, entry >= 0);
    // Style, text color and position return to what they were; the font name and size stay as the
    // sample left them. A caller that goes on with text sets its own font again, as
    // PrintKeySymbolRow does.
    target.setFont(target.FontName(), target.FontSize(), bold, italic);
    target.setTextColor(textColor);
    target.CurrentX = x0;
    target.CurrentY = y0;
}

void DrawKeyLineSample(PrintDocument& control, const KeyPrintChoices& choices, const LineRecord& line)
{
    const double tppX = control.TwipsPerPixelX(), tppY = control.TwipsPerPixelY();
    const double g = control.TextHeight("G");
    // The cell is as large as "G" is high: 230 twips at 2.4 twips a pixel give 96 pixels.
    const int32_t cellWidth = CLng(g / tppX), cellHeight = CLng(g / tppY);
    CellPoint start{CLng(line.start.column / tppX), CLng(line.start.row / tppY), 0};
    CellPoint end{CLng(line.end.column / tppX), CLng(line.end.row / tppY), 0};
    // Orders the points left to right, or top to bottom in a vertical line. The clip limits below
    // are computed from `end` and need it to be the farther point.
    if (start.column > end.column || (start.column == end.column && start.row > end.row))
        std::swap(start, end);
    const PrintSettingsRecord& settings = PrintSettings.at(static_cast<size_t>(choices.slot));
    const int32_t mode = settings.LineStyle;
    // Modes 1 to 3 pass the entry's index with both factors at 1. In other modes the same field
    // carries the entry's style number, and the entry's own factors apply.
    const bool solid = mode >= 1 && mode <= 3;
    const KeyLine keyLine = ActiveGraph ? ActiveGraph->ColorKey().GetKeyLine(line.keyLine) : KeyLine{};

    LineRecord pixels;
    pixels.start = start;
    pixels.end = end;
    pixels.keyLine = solid ? line.keyLine : keyLine.style;
    chartwindow::LineDrawParams params;
    params.fSizeFactor = solid ? 1.0f : keyLine.factor1;
    params.fWidthFactor = solid ? 1.0f : keyLine.factor2;
    // The stored width is a percentage of 0.4: 100 gives 0.4 and 150 gives 0.6. Zero or less
    // counts as 100.
    params.fPenFactor = settings.LineWidth > 0 ? static_cast<float>(settings.LineWidth / 100.0 * 0.4) : 0.4f;
    params.lClipLeft = -200;
    params.lClipTop = -200;
    // Twice the end point leaves ample room to the right and below, so the pen's width is not cut
    // off at the line's end.
    params.lClipRight = 2 * end.column;
    params.lClipBottom = 2 * end.row;
    params.iPixelEnds = 1;
    params.iStyleCell = cellWidth;
    params.iAnchorCellWidth = cellWidth;
    params.iAnchorCellHeight = cellHeight;
    params.iColorMode = mode;
    chartwindow::DrawStyledLine(control.dc(), pixels, params);
}

} // namespace gmh::printing
