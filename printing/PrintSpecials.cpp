// The special-stitch layer: the French knots that fall on the page, as their symbol glyph, a
// filled circle or a cross in their floss color.
#include "document/ColorKey.h"
#include "platform/BasicNumerics.h"
#include "printing/ChartPrintJob.h"

namespace gmh::printing {

namespace {

// These numbers are compared directly with settings_.SpecialStyle, so they must keep matching the
// values that setting carries; a value outside them draws nothing.
enum SpecialStyle { kSpecialSymbols = 0, kSpecialCircles = 1, kSpecialStitches = 2 };

constexpr int kMaxGlyph = 174;

} // namespace

void ChartPrintJob::PrintSpecials(int32_t pageRows, int32_t pageCols)
{
    // The count is the highest index rather than a number of items: -1 is an empty list, and the
    // loop below runs up to and including it.
    if (graph_.iCountSpecials() == -1)
        return;
    Canvas& dc = doc_.dc();
    const FontSpec keptFont = dc.font();
    const BackgroundMode keptMode = dc.backgroundMode();
    dc.setFont(st_.hSymbolFonts[0]);
    dc.setBackgroundMode(transparentSpecials_ == 0 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
    dc.setBackgroundColor(kWhite);
    // The destructor puts the canvas back on every way out, an exception included. It refers to
    // keptFont, which must therefore be declared before it and outlive it.
    struct Restore {
        ChartPrintJob& job;
        Canvas& dc;
        const FontSpec& font;
        BackgroundMode mode;
        ~Restore()
        {
            dc.setFont(font);
            dc.setBackgroundMode(mode);
            job.doc_.setPenWidth(job.st_.fTwipsPerPixelX);
        }
    } restore{*this, dc, keptFont, keptMode};

    const int32_t style = settings_.SpecialStyle;
    // Together with iUsedLeft this turns a chart column into a page column: with first page column
    // 50, 2 border squares and iUsedLeft 10, a knot in column 60 gives c = 60 - 48 - 10 = 2.
    const int32_t colOff = st_.iPageFirstCol - st_.iBorderSquares[2];
    const int32_t rowOff = st_.iPageFirstRow - st_.iBorderSquares[0];
    const int32_t pxW = st_.iSquarePixelsX, pxH = st_.iSquarePixelsY;
    const int32_t d = IntDiv(st_.iSquarePixels, 4);
    const int32_t halfX = IntDiv(pxW, 2), halfY = IntDiv(pxH, 2);
    doc_.setPenWidth(IntDiv(st_.iSquarePixels, 6) * static_cast<double>(st_.fTwipsPerPixelX));
    doc_.setPenStyle(PrintDocument::kPenSolid);
    doc_.setBrushStyle(PrintDocument::kBrushSolid);
    const CColorKey& key = graph_.ColorKey();
    const int32_t count = graph_.iCountSpecials();
    for (int32_t i = 0; i <= count; ++i) {
        const SpecialRecord special = graph_.GetSpecial(i);
        const int32_t c = special.position.column - colOff - view_.iUsedLeft;
        const int32_t r = special.position.row - rowOff - view_.iUsedTop;
        // The upper limits are included, unlike in PrintSymbols: a knot anchored on the left edge
        // of column pageCols is centred on the page's last grid line, and half of it still shows.
        if (c < 0 || c > pageCols || r < 0 || r > pageRows)
            continue;
        // With 20-pixel squares and c = 2, x is 41. Anchor 0 moves a glyph box to 31 so that its
        // middle is 41; anchor 1 leaves the box at 41, and its middle, 51, is the centre the other
        // styles compute.
        int32_t x = pxW * c + 1, y = pxH * r + 1;
        const int anchor = special.position.anchor;
        if (style == kSpecialSymbols) {
            // The top-left of a square-sized glyph box centred on the anchor point.
            if (anchor == 0 || anchor == 2)
                x -= halfX;
            if (anchor == 0 || anchor == 1)
                y -= halfY;
        } else {
            // The centre of the mark.
            if (anchor == 1)
                x += halfX;
            if (anchor == 2)
                y += halfY;
        }
        // Symbol numbers start at 1 and key entries at 0, so a knot with symbol 0 has no entry and
        // is skipped.
        const int32_t entry = int32_t{special.symbol} - 1;
        if (entry < 0)
            continue;
        switch (style) {
        case kSpecialSymbols: {
            doc_.CurrentX = (pxW / 30.0 + x) * st_.fTwipsPerPixelX + st_.fGridLeft;
            doc_.CurrentY = (pxH / 30.0 + y) * st_.fTwipsPerPixelY + st_.fGridTop;
            doc_.setBrushStyle(PrintDocument::kBrushTransparent);
            const int32_t glyph = key.ChartSymbol(entry);
            // Glyph 0 is character 33, and the highest, 174, becomes 207, which still fits one
            // byte. A code out of range prints as glyph 0.
            const char ch = static_cast<char>((glyph >= 0 && glyph <= kMaxGlyph ? glyph : 0) + 33);
            dc.setTextColor(st_.knotTextColor);
            dc.drawText(doc_.pixelX(doc_.CurrentX), doc_.pixelY(doc_.CurrentY), std::string_view(&ch, 1));
            break;
        }
        case kSpecialCircles: {
            const Rgb color = key.GetSymbolFloss(entry).rgb & 0xFFFFFF;
            doc_.setTextColor(color);
            doc_.setBrushColor(color);
            doc_.setPenColor(doc_.BrushColor());
            doc_.setBrushStyle(PrintDocument::kBrushSolid);
            DrawCircleTwips(x, y, d);
            break;
        }
        case kSpecialStitches:
            doc_.setPenColor(key.GetSymbolFloss(entry).rgb);
            DrawLineTwips(x - d, y - d, x + d, y + d, false);
            DrawLineTwips(x - d, y + d, x + d, y - d, false);
            break;
        default: break;
        }
    }
}

} // namespace gmh::printing
