// The symbol layer: every stitched part of the page's squares in the chart's symbol style,
// filled in its floss color, written as its glyph or drawn as stitch strokes, with thin black
// dividers around the parts of half and quarter squares.
#include <algorithm>
#include <array>
#include <vector>

#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/DrawingHelpers.h"
#include "printing/ChartPrintJob.h"

namespace gmh::printing {

namespace {

// The order matters: PaintSymbolCell uses the first four values as an index into its table of text
// colors.
enum SymbolStyle { kSymbol = 0, kColorSymbol = 1, kBackWhite = 2, kBackBlack = 3, kBlock = 4, kStitches = 5 };

constexpr int kMaxGlyph = 174;

struct Pt {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Pt&, const Pt&) = default;
};
// Equality takes direction into account: a segment from a to b differs from one from b to a.
// PaintCell relies on this comparison to drop repeated dividers.
struct Segment {
    Pt a, b;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Where one part of a half or quarter square is filled, where its glyph goes and its dividers.
struct PartGeometry {
    bool triangle = false;
    Pt area[3];              // triangle corners, or a rectangle's left-top and right-bottom
    Pt anchor;
    Segment dividers[2];
    // One divider is the default; the helper two() in GeometryOf raises it to 2 for the quarter
    // squares.
    int dividerCount = 1;
    bool squareDividers = false;
};

// The font of a shape: 0 full square, 1 halves, 2 diagonal quarters, 3 square quarters.
int FontOf(int shape)
{
    // Shapes 2, 3, 5 and 6, the halves, all reach the default and share font 1.
    switch (shape) {
    case 1: return 0;
    case 4: return 2;
    case 7: return 3;
    default: return 1;
    }
}

// x, y: the square's interior corner; W, H, S: square width, height and smaller side.
PartGeometry GeometryOf(int shape, int part, int32_t x, int32_t y, int32_t W, int32_t H, int32_t S)
{
    // The corners are the last pixels inside the square, hence the - 1: with x = 1 and W = 20,
    // TR.x is 20.
    const Pt TL{x, y}, TR{x + W - 1, y}, BL{x, y + H - 1}, BR{x + W - 1, y + H - 1};
    // Fills meet at Cf and dividers at Cd, one pixel up and to the left. With x = 1 and W = 20,
    // Cf.x is 11 and Cd.x is 10.
    const Pt Cf{x + W / 2, y + H / 2}, Cd{x + W / 2 - 1, y + H / 2 - 1};
    PartGeometry g;
    auto tri = [&](Pt a, Pt b, Pt c) {
        g.triangle = true;
        g.area[0] = a;
        g.area[1] = b;
        g.area[2] = c;
    };
    auto rect = [&](Pt a, Pt b) {
        g.area[0] = a;
        g.area[1] = b;
    };
    auto two = [&](Segment s1, Segment s2) {
        g.dividers[0] = s1;
        g.dividers[1] = s2;
        g.dividerCount = 2;
    };
    // Shape and part form one number, so 43 is part 3 of shape 4. Shapes 2 and 3 are the two
    // diagonal splits, 4 has the top, left, right and bottom triangles, 5 the left and right
    // halves, 6 the upper and lower halves, and 7 the four corner quarters.
    switch (shape * 10 + part) {
    // Both parts of a half square must name their divider from the same end, otherwise PaintCell
    // takes it for two different lines and draws both.
    case 21: tri(TL, BR, BL), g.anchor = {x, y + H / 2}, g.dividers[0] = {TL, BR}, g.squareDividers = true; break;
    case 22: tri(TL, BR, TR), g.anchor = {x + W / 2, y}, g.dividers[0] = {TL, BR}, g.squareDividers = true; break;
    case 31: tri(TL, TR, BL), g.anchor = {x, y}, g.dividers[0] = {TR, BL}, g.squareDividers = true; break;
    case 32: tri(TR, BR, BL), g.anchor = {x + W / 2, y + H / 2}, g.dividers[0] = {TR, BL}, g.squareDividers = true; break;
    case 41: tri(TL, TR, Cf), g.anchor = {x + W / 3, y}, two({TL, Cd}, {Cd, TR}), g.squareDividers = true; break;
    // The anchor is the point where the glyph is written, not the middle of the part. With W, H
    // and S all 20 it lies at x + 1 and y + 1 + 5 + 2 = y + 8.
    case 42: tri(TL, Cf, BL), g.anchor = {x + 1, y + 1 + H / 4 + S / 10}, two({TL, Cd}, {Cd, BL}), g.squareDividers = true; break;
    case 43:
        tri(TR, BR, Cf), g.anchor = {x - 1 + (2 * W) / 3, y + 1 + H / 4 + S / 10}, two({TR, Cd}, {Cd, BR}),
            g.squareDividers = true;
        break;
    case 44: tri(BL, Cf, BR), g.anchor = {x - 1 + W / 3, y + H / 2 + W / 10}, two({BR, Cd}, {Cd, BL}), g.squareDividers = true; break;
    // With W = 20 the left part spans x to x + 9 and the right one starts at x + 10; the divider
    // stands at x + 9 for both.
    case 51: rect({x, y}, {x + W / 2 - 1, y + H - 2}), g.anchor = {x, y + H / 4}, g.dividers[0] = {{x + W / 2 - 1, y}, {x + W / 2 - 1, y + H - 1}}; break;
    case 52: rect({x + W / 2, y}, {x + W - 2, y + H - 2}), g.anchor = {x + W / 2, y + H / 4}, g.dividers[0] = {{x + W / 2 - 1, y}, {x + W / 2 - 1, y + H - 1}}; break;
    case 61: rect({x, y}, {x + W - 2, y + H / 2 - 1}), g.anchor = {x + W / 4, y}, g.dividers[0] = {{x, y + H / 2 - 1}, {x + W - 1, y + H / 2 - 1}}; break;
    case 62: rect({x, y + H / 2}, {x + W - 2, y + H - 2}), g.anchor = {x + W / 4, y + H / 2}, g.dividers[0] = {{x, y + H / 2 - 1}, {x + W - 1, y + H / 2 - 1}}; break;
    // The four quarters give eight segments but four different ones: this part shares its
    // horizontal divider with part 3 and its vertical one with part 2.
    case 71: rect({x, y}, {x + W / 2 - 1, y + H / 2 - 1}), g.anchor = {x, y}, two({{x, Cd.y}, Cd}, {Cd, {Cd.x, y}}); break;
    case 72: rect({x + W / 2, y}, {x + W - 2, y + H / 2 - 1}), g.anchor = {x + W / 2, y}, two({{x + W - 1, Cd.y}, Cd}, {Cd, {Cd.x, y}}); break;
    case 73: rect({x, y + H / 2}, {x + W / 2 - 1, y + H - 2}), g.anchor = {x, y + H / 2}, two({{x, Cd.y}, Cd}, {Cd, {Cd.x, y + H - 1}}); break;
    case 74:
        rect({x + W / 2, y + H / 2}, {x + W - 2, y + H - 2}), g.anchor = {x + W / 2, y + H / 2},
            two({{x + W - 1, Cd.y}, Cd}, {Cd, {Cd.x, y + H - 1}});
        break;
    default: break;
    }
    return g;
}

} // namespace

// Reads the page's stitched squares once into a list, then has PaintCell go over that list for
// each pass. Font, background mode and brush style are put back at the end; the pen and the text
// color are not.
void ChartPrintJob::PrintSymbols(int32_t pageRows, int32_t pageCols)
{
    doc_.setPenWidth(st_.fTwipsPerPixelX);
    doc_.setPenStyle(PrintDocument::kPenSolid);
    Canvas& dc = doc_.dc();
    const FontSpec keptFont = dc.font();
    const int keptBrushStyle = doc_.BrushStyle();
    const BackgroundMode keptMode = dc.backgroundMode();
    dc.setFont(st_.hSymbolFonts[0]);
    // Follows the font set on the canvas through all PaintCell calls, so that it changes only when
    // a shape needs another. It must start equal to the font just set, or the first glyphs could
    // print in the wrong one.
    FontSpec current = st_.hSymbolFonts[0];
    dc.setBackgroundMode(BackgroundMode::Transparent);
    if (graph_.ColorKey().NoOfSymbols() >= 0) {
        doc_.setTextColor(settings_.SymbolStyle == kBackWhite ? kWhite : kBlack);
        // The board column shown in page column 0. On a first page with 2 border squares and
        // nothing else added it is -2, so the range checks below skip the first two page columns
        // and the square in column 0 lands in page column 2.
        const int32_t fc = st_.iPageFirstCol - st_.iBorderSquares[2] + view_.iUsedLeft;
        const int32_t fr = st_.iPageFirstRow - st_.iBorderSquares[0] + view_.iUsedTop;
        const int32_t handle = graph_.GraphHandle();
        struct PageCell {
            SymbolCell cell;
            int32_t c, r;
        };
        std::vector<PageCell> cells;
        for (int32_t r = 0; r < pageRows; ++r) {
            if (fr + r < 0 || fr + r > view_.iBlackboardHeight - 1)
                continue;
            for (int32_t c = 0; c < pageCols; ++c) {
                if (fc + c < 0 || fc + c > view_.iBlackboardWidth - 1)
                    continue;
                SymbolCell cell;
                pbGetSymbolArray(handle, fc + c, fr + r, cell);
                // PaintCell depends on this filter: its font choice and geometry know shapes 1 to
                // 7 only, and an empty square never enters the list.
                if (cell.shape >= 1 && cell.shape <= 7)
                    cells.push_back({cell, c, r});
            }
        }
        // The page's fills, then its glyphs and stitch strokes, then the dividers: the picture
        // that part by part gives (the pieces of a part stay inside it), with the glyphs of a
        // page reaching the printer together rather than one call each.
        for (const CellPass pass : {CellPass::Fill, CellPass::Mark, CellPass::Dividers})
            for (const PageCell& p : cells)
                PaintCell(p.cell, p.c, p.r, current, pass);
    }
    dc.setBackgroundMode(keptMode);
    dc.setFont(keptFont);
    doc_.setBrushStyle(keptBrushStyle);
}

// Paints what one square contributes to one pass, part by part. The reference `current` must
// describe the font on the canvas on entry, and it still does on return.
void ChartPrintJob::PaintCell(const SymbolCell& cell, int32_t c, int32_t r, FontSpec& current, CellPass pass)
{
    Canvas& dc = doc_.dc();
    const int32_t style = settings_.SymbolStyle;
    const bool fills = style == kBackWhite || style == kBackBlack || style == kBlock;
    // The other styles put no color behind the glyph or the strokes, so their fill pass does
    // nothing.
    if (pass == CellPass::Fill && !fills)
        return;
    if (pass == CellPass::Dividers && cell.shape == 1)
        return;
    if (pass == CellPass::Mark) {
        const FontSpec& font = st_.hSymbolFonts[static_cast<size_t>(FontOf(cell.shape))];
        if (!(font == current)) {
            dc.setFont(font);
            current = font;
        }
    }
    const int32_t W = st_.iSquarePixelsX, H = st_.iSquarePixelsY, S = st_.iSquarePixels;
    // The added pixel steps over the grid line at the square's edge: with W = 20, column 3 starts
    // at 61.
    const int32_t x = c * W + 1, y = r * H + 1;
    const CColorKey& key = graph_.ColorKey();
    // Room for the largest case, four parts with two dividers each, even if no two were equal.
    std::array<Segment, 8> drawn{};
    int drawnCount = 0;
    bool square = false;
    for (int part = 1; part <= SymbolCell::partsOfShape(cell.shape); ++part) {
        // A part holds a symbol number from 1 upward; 0 marks an unstitched part, which gets no
        // fill, no glyph and no divider of its own.
        const int32_t entry = int32_t{cell.part[static_cast<size_t>(part - 1)]} - 1;
        if (entry < 0)
            continue;
        const ColorKeyColor floss = key.GetSymbolFloss(entry);
        // A full square needs no geometry. Its divider pass has already returned above, so the
        // else branch is the mark pass, and part 0 selects case 10 in PaintStitchStrokes.
        if (cell.shape == 1) {
            if (pass == CellPass::Fill) {
                doc_.setBrushColor(floss.rgb);
                doc_.setBrushStyle(PrintDocument::kBrushSolid);
                const int32_t X = deviceX(x), Y = deviceY(y);
                FillRectangle(dc, X, Y, X + W, Y + H, floss.rgb);
            } else {
                // PaintSymbolCell takes the glyph's place from CurrentX and CurrentY, not from its
                // arguments, so both must be set before the call. They are in twips from the page
                // origin, hence the scaling and the grid offset.
                doc_.CurrentX = x * static_cast<double>(st_.fTwipsPerPixelX) + st_.fGridLeft;
                doc_.CurrentY = y * static_cast<double>(st_.fTwipsPerPixelY) + st_.fGridTop;
                PaintSymbolCell(key.GetKeySymbol(entry), floss, c, r, cell, 0);
            }
            continue;
        }
        const PartGeometry g = GeometryOf(cell.shape, part, x, y, W, H, S);
        switch (pass) {
        case CellPass::Fill: {
            // In the lower half and in the square quarters a floss with a negative red value is
            // filled black; the remaining parts use its rgb value as it stands.
            const bool blackWithoutColor = (cell.shape == 6 && part == 2) || cell.shape == 7;
            const Rgb fill = blackWithoutColor && floss.red < 0 ? kBlack : floss.rgb;
            doc_.setBrushColor(fill);
            doc_.setBrushStyle(PrintDocument::kBrushSolid);
            if (g.triangle)
                FillTriangle(dc, {CanvasPoint{deviceX(g.area[0].x), deviceY(g.area[0].y)},
                                  CanvasPoint{deviceX(g.area[1].x), deviceY(g.area[1].y)},
                                  CanvasPoint{deviceX(g.area[2].x), deviceY(g.area[2].y)}},
                             fill);
            else
                FillRectangle(dc, deviceX(g.area[0].x), deviceY(g.area[0].y), deviceX(g.area[1].x), deviceY(g.area[1].y), fill);
            break;
        }
        case CellPass::Mark:
            doc_.CurrentX = g.anchor.x * static_cast<double>(st_.fTwipsPerPixelX) + st_.fGridLeft;
            doc_.CurrentY = g.anchor.y * static_cast<double>(st_.fTwipsPerPixelY) + st_.fGridTop;
            PaintSymbolCell(key.GetKeySymbol(entry), floss, c, r, cell, part);
            break;
        case CellPass::Dividers:
            // The parts of one shape agree on this flag, true for the diagonal shapes 2 to 4 and
            // false for 5 to 7, so the value from the last part serves all collected lines.
            square = g.squareDividers;
            // The search covers only the entries filled so far, since the unused ones are zero
            // segments and not dividers.
            for (int i = 0; i < g.dividerCount; ++i)
                if (std::find(drawn.begin(), drawn.begin() + drawnCount, g.dividers[i]) == drawn.begin() + drawnCount)
                    drawn[static_cast<size_t>(drawnCount++)] = g.dividers[i];
            break;
        }
    }
    // A divider two parts share is the same segment from the same end: drawn once, it puts
    // the same ink on the page with half the printer's work.
    if (pass == CellPass::Dividers && drawnCount > 0) {
        doc_.setPenColor(kBlack);
        for (int i = 0; i < drawnCount; ++i)
            DrawLineTwips(drawn[i].a.x, drawn[i].a.y, drawn[i].b.x, drawn[i].b.y, square);
    }
}

// Marks one part: stitch strokes are placed from col and row, while a glyph is written at CurrentX
// and CurrentY, which the caller has set.
void ChartPrintJob::PaintSymbolCell(const KeySymbol& symbol, const ColorKeyColor& floss, int32_t col, int32_t row,
                                    const SymbolCell& cell, int32_t part)
{
    const int32_t style = settings_.SymbolStyle;
    if (style == kStitches) {
        PaintStitchStrokes(floss, col, row, cell, part);
        return;
    }
    // The block style ends here, as its fill is the whole picture. The test also keeps the index
    // into the four colors below within range.
    if (style < kSymbol || style > kBackBlack)
        return;
    const Rgb colors[] = {kBlack, floss.rgb, kWhite, kBlack};
    doc_.setTextColor(colors[style]);
    // A glyph code from a damaged file prints as the first glyph rather than some other byte.
    const int32_t glyph = symbol.glyph >= 0 && symbol.glyph <= kMaxGlyph ? symbol.glyph : 0;
    const char ch = static_cast<char>(glyph + 33);
    doc_.dc().drawText(doc_.pixelX(doc_.CurrentX), doc_.pixelY(doc_.CurrentY), std::string_view(&ch, 1));
}

// Draws the strokes inside the square's box, drawn in by half the pen width so that thick lines do
// not run into the neighbouring squares.
void ChartPrintJob::PaintStitchStrokes(const ColorKeyColor& floss, int32_t col, int32_t row, const SymbolCell& cell,
                                       int32_t part)
{
    const int32_t W = st_.iSquarePixelsX, H = st_.iSquarePixelsY;
    const int32_t hw = CLng(W / 2.0), hh = CLng(H / 2.0);
    const int32_t keptWidth = CLng(doc_.PenWidth());
    // A sixth of the square: 24 pixels give a pen of 4. The width is set in twips, and p below is
    // the same width in pixels.
    doc_.setPenWidth(IntDiv(st_.iSquarePixels, 6) * static_cast<double>(st_.fTwipsPerPixelX));
    doc_.setPenColor(floss.rgb);
    const int32_t p = CLng(doc_.PenWidth() / st_.fTwipsPerPixelX);
    // With W = 24, p = 4 and col = 2, L is 48 + 2 = 50, R is 50 + 24 - 4 = 70 and MX is 50 + 12 -
    // 2 = 60, halfway between. The ink then reaches from 48 to 72, the square's own edges.
    const int32_t L = CLng(col * W + p / 2.0), T = CLng(row * H + p / 2.0);
    const int32_t R = L + W - p, B = T + H - p;
    const int32_t MX = CLng(L + hw - p / 2.0), MY = CLng(T + hh - p / 2.0);
    auto line = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawLineTwips(x1, y1, x2, y2, false); };
    switch (cell.shape * 10 + part) {
    case 10: line(L, T, R, B), line(L, B, R, T); break;
    // A diagonal half is a three-quarter stitch: the full diagonal along the split and a short
    // stroke from the part's own corner to the middle.
    case 21: line(L, T, R, B), line(L, B, MX, MY); break;
    // The short stroke starts half a pen beyond the middle, towards its corner. With a 24-pixel
    // square in row 0 and column 2 it runs from (62, 10) to (70, 2), while the middle is (60, 12).
    case 22: line(L, T, R, B), line(L + hw, T + hh - p, R, T); break;
    case 31: line(L, B, R, T), line(L, T, MX, MY); break;
    case 32: line(L, B, R, T), line(L + hw, T + hh, R, B); break;
    // A triangular quarter is one stroke from the middle of its side to the centre of the square.
    case 41: line(MX, T, MX, MY); break;
    case 42: line(L, MY, MX, MY); break;
    case 43: line(R, MY, MX, MY); break;
    case 44: line(MX, B, MX, MY); break;
    // An upright or level half gets the full line along the split and one arm reaching into its
    // own side.
    case 51: line(MX, T, MX, B), line(L, MY, MX, MY); break;
    case 52: line(MX, T, MX, B), line(R, MY, MX, MY); break;
    case 61: line(L, MY, R, MY), line(MX, T, MX, MY); break;
    case 62: line(L, MY, R, MY), line(MX, B, MX, MY); break;
    case 71: line(L, T, MX, MY); break;
    case 72: line(L + hw, T + hh - p, R, T); break;
    case 73: line(L, B, MX, MY); break;
    case 74: line(L + hw, T + hh, R, B); break;
    default: break;
    }
    // The divider pass comes later and sets no width itself, so without this step its thin lines
    // would be as thick as the stitches.
    doc_.setPenWidth(keptWidth);
}

} // namespace gmh::printing
