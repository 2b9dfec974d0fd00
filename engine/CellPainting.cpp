/*
 * Paints symbol cells as glyphs, crosses, strokes or colour blocks, depending on the view's
 * display type. The constructor copies the view's sizes and builds lookup tables, after which
 * single cells go through paint and rows through paintRow. Paint sends split cells to the stroke
 * or fill routine and the remaining ones to the glyph routine, while a row in the Stitches view
 * takes a batched path that must give the same pixels. Stroke and cross shapes are prepared on the
 * canvas once, cached by number and then placed with a position and colours.
 */
#include "engine/CellPainting.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/BasicNumerics.h"

namespace gmh {

namespace {

// Dark fills (luminance below 75) take light grey glyphs, the others black.
Rgb ContrastColour(Rgb c)
{
    // The weights sum to 1, so the result runs from 0 to 255. Pure red gives about 54 and takes
    // light grey, pure green about 182 and takes black.
    const double luminance = 0.212671 * RedOf(c) + 0.71516 * GreenOf(c) + 0.072169 * BlueOf(c);
    return luminance < 75 ? kLightGrey : kBlack;
}

// Folds both empty markers into 0, so callers can test for at least 1 and take value - 1 as the
// entry.
int PartValue(uint8_t v) { return v == 255 ? 0 : v; }

CanvasPoint Pt(int32_t x, int32_t y) { return {x, y}; }

} // namespace

// A negative red component marks a floss without a colour; the mask keeps the low 24 bits of the
// others.
Rgb FlossPaintColour(const ColorKeyColor& floss) { return floss.red < 0 ? kWhite : (floss.rgb & 0xFFFFFF); }

SymbolPaintTable::SymbolPaintTable() { colour.fill(kWhite); }

// The delegated constructor fills in white first, so a null floss table leaves every colour white
// and a null glyph table leaves every code 0.
SymbolPaintTable::SymbolPaintTable(const int32_t* glyphs, const ColorKeyColor* flosses) : SymbolPaintTable()
{
    for (int i = 0; i < kSymbolEntries; ++i) {
        if (glyphs)
            glyph[i] = glyphs[i];
        if (flosses)
            colour[i] = FlossPaintColour(flosses[i]);
    }
}

int FontSizeIndex(int32_t cellSize)
{
    if (cellSize < 10)
        return -1;
    // Size 10 gives -1 + 1 = 0 and size 25 gives 2 + 1 = 3. The upper clamp matters for large
    // cells: 40 would give 6, past the end of the five-entry half and quarter tables.
    return std::clamp(IntDiv(cellSize - 15, 5) + 1, 0, 4);
}

// The canvas and the paint table are held by reference and must outlive the painter. The view is
// only read here, so a change of zoom or display type needs a new painter.
CellPainter::CellPainter(Canvas& dc, const ChartView& view, const SymbolPaintTable& table, Surface surface)
    : dc_(dc), table_(table), surface_(std::move(surface)), display_(view.iDisplayType),
      cs_(view.iCellSize), cw_(view.iCellWidth), ch_(view.iCellHeight), hw_(view.iHalfCellWidth),
      hh_(view.iHalfCellHeight), onePixel_(cw_ == 1 && ch_ == 1 && (display_ == 1 || display_ == 3))
{
    // At cell size 10 the tables give no half or quarter size: split stitches take the full
    // stitch's size there rather than whatever size the surface happened to have.
    const int k = FontSizeIndex(cs_);
    // The index is -1 below cell size 10, so it must be tested before it is used on the table.
    const float full = k >= 0 ? SymbolFontSizes[k] : surface_.fallbackFontSize;
    const float half = cs_ >= 15 ? HalfSymbolFontSizes[k] : full;
    const float quarter = cs_ >= 15 ? QuarterSymbolFontSizes[k] : full;
    const float sizes[3] = {full, half, quarter};
    for (int i = 0; i < 3; ++i) {
        fonts_[i].face = surface_.fontFace;
        fonts_[i].height = -PointsToPixels(sizes[i], dc_.dpiY());
    }
    dc_.setRasterMode(RasterMode::CopyPen);
    dc_.setBackgroundMode(BackgroundMode::Transparent);
    // Figure numbers from 0 up count as prepared, so the caches need -1 and not 0 as their unset
    // mark.
    for (auto& figures : strokeFigures_)
        figures.fill(-1);
    // Part value v names entry v - 1. Values past the key get white from entryColour, so any byte
    // can index this table.
    for (size_t value = 1; value < partColour_.size(); ++value)
        partColour_[value] = entryColour(static_cast<int>(value) - 1);
    // Two tables lie end to end: 0 to 255 says whether a value is stroked, 256 to 511 whether it
    // gets a cross. Value 200 is stroked in white in a split cell but draws no cross in a full
    // one.
    for (size_t value = 0; value < 256; ++value) {
        stitched_[value] = value != 0 && value != 255;
        stitched_[256 + value] = value >= 1 && value <= kSymbolEntries;
    }
    // A full stitch's cross is its first part's; the other shapes stroke whichever parts are
    // filled, even past the ones the shape has (a damaged file's).
    shapeParts_[1] = 1;
    // Shape 0 and shapes above kMaxShape keep a mask of 0, which is what makes stitchRow draw
    // nothing for them.
    for (size_t shape = 2; shape <= kMaxShape; ++shape)
        shapeParts_[shape] = 15;
    for (auto& figures : rowFigures_)
        figures.fill(-1);
}

bool CellPainter::PartGlyphPosition(int shape, int part, bool colourView, int32_t px, int32_t py,
                                    CanvasPoint& pos) const
{
    const int cw = cw_, ch = ch_;
    // Below cell size 16 the side quarters' glyphs sit one pixel further left, the bottom
    // quarter's three pixels higher.
    const int a = cs_ < 16 ? 1 : 0;
    const int b = cs_ < 16 ? 3 : 0;
    // Shape and part form one two-digit key, so 43 is part 3 of shape 4. With cell size and width
    // 15 its glyph starts at px + 10 - 1 = px + 9. An unknown key leaves pos untouched.
    switch (shape * 10 + part) {
    case 11: pos = Pt(px, py + ch / 8); return true;
    case 21: pos = Pt(px, py + ch / 2); return true;
    case 22: pos = Pt(px + cw / 2, py); return true;
    case 31: pos = Pt(px, py); return true;
    case 32: pos = Pt(px + cw / 2, py + ch / 2); return true;
    case 41: pos = Pt(px + cw / 3, py); return true;
    case 42: pos = Pt(px - a, py + ch / 3); return true;
    case 43: pos = Pt(px + (2 * cw) / 3 - a, py + ch / 3); return true;
    case 44: pos = Pt(px + cw / 3, py + (2 * ch) / 3 - b); return true;
    case 51: pos = Pt(px, py + ch / 3); return true;
    case 52: pos = Pt(px + cw / 2, py + ch / 3); return true;
    case 61: pos = Pt(px + cw / 3, py); return true;
    case 62: pos = Pt(px + cw / 3, py + ch / 2); return true;
    case 71: pos = Pt(px, py); return true;
    case 72: pos = Pt(px + cw / 2, py); return true;
    case 73: pos = Pt(px, colourView ? py + (2 * ch) / 3 : py + ch / 2); return true;
    case 74: pos = Pt(px + cw / 2, py + (2 * ch) / 3); return true;
    default: return false;
    }
}

bool CellPainter::onePixelColour(const SymbolCell& cell, bool erase, Rgb& colour) const
{
    if (!onePixel_ || cell.shape == 0 || cell.shape > 7)
        return false;
    if (erase) {
        colour = cell.shape == 1 ? surface_.fabric : surface_.background;
        return true;
    }
    // The parts share the one pixel, so the last filled one decides its colour.
    int last = 0;
    for (uint8_t v : cell.part)
        if (PartValue(v) >= 1)
            last = PartValue(v);
    // A full stitch without a value returns false and leaves the pixel alone, though colour has
    // been written; callers must go by the result.
    if (last == 0) {
        colour = surface_.background;
        return cell.shape != 1;
    }
    colour = entryColour(last - 1);
    return true;
}

Rgb CellPainter::entryColour(int entry) const
{
    return entry >= 0 && entry < kSymbolEntries ? table_.colour[entry] : kWhite;
}

// Shapes 4 and 7 have four parts and take the smallest font; shape 1 has the whole cell for its
// glyph.
void CellPainter::useFont(int shape)
{
    switch (shape) {
    case 1: dc_.setFont(fonts_[0]); break;
    case 4:
    case 7: dc_.setFont(fonts_[2]); break;
    default: dc_.setFont(fonts_[1]); break;
    }
}

void CellPainter::paint(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers)
{
    const int shape = cell.shape;
    // A shape code above the last (a damaged file's) has no parts to paint; without this its
    // glyphs would land at the surface's origin, far from the cell.
    if (shape == 0 || shape > kMaxShape)
        return;
    if (onePixel_) {
        Rgb colour = kWhite;
        // The single pixel belongs to the fill layer, so a pass for marks alone paints nothing
        // here. The box corners are inclusive, which is why equal corners give one pixel.
        if ((layers & kCellFills) && onePixelColour(cell, erase, colour))
            dc_.fillBox(px, py, px, py, colour);
        return;
    }
    // Each nested call carries a single layer, so it cannot come back to this branch.
    if (layers == kCellBothLayers) {
        // The fills of every part first, then the marks: the order of the engine's repaint.
        paint(cell, px, py, erase, kCellFills);
        paint(cell, px, py, erase, kCellMarks);
        return;
    }
    // Stitches are strokes and crosses: their font would go unused.
    if (display_ != 2)
        useFont(shape);
    // Full stitches go to glyphParts in every display type; split shapes go there only when the
    // display type is not 1, 2 or 3.
    if (shape >= 2 && shape <= 7 && display_ == 2) {
        if (layers & kCellMarks)
            strokeParts(cell, px, py, erase);
    } else if (shape >= 2 && shape <= 7 && (display_ == 1 || display_ == 3)) {
        fillParts(cell, px, py, erase, layers);
    } else {
        glyphParts(cell, px, py, erase, layers);
    }
}

void CellPainter::glyphParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers)
{
    const int shape = cell.shape;
    for (int part = 1; part <= 4; ++part) {
        const int value = PartValue(cell.part[part - 1]);
        // A damaged cell may fill a part its shape does not have, or name an entry past the
        // key's table: such a part has no place and no glyph, so it draws nothing (it once
        // landed on the surface's origin).
        CanvasPoint pos{0, 0};
        if (value < 1 || value > kSymbolEntries || !PartGlyphPosition(shape, part, false, px, py, pos))
            continue;
        const int entry = value - 1;
        Rgb colour = kBlack;
        if (erase)
            colour = part == 1 ? surface_.fabric : surface_.background;
        else if (display_ >= 1 && display_ <= 3)
            colour = entryColour(entry);
        if (shape == 1 && part == 1 && (display_ == 1 || display_ == 3)) {
            if (layers & kCellFills) {
                // With inclusive corners, a step of 2 leaves the cell's last column and row
                // unpainted: width 10 fills px to px + 8. At cell size 3 the step of 1 fills the
                // full width and height.
                const int step = cs_ == 3 ? 1 : 2;
                dc_.fillBox(px, py, px + cw_ - step, py + ch_ - step, colour);
            }
            // In the Blocks view the box is already the whole picture of the stitch.
            if (display_ == 3)
                continue;
        }
        // The cross spans the whole cell, so it starts at the cell's corner and not at the glyph's
        // offset.
        if (part == 1 && display_ == 2)
            pos = Pt(px, py);
        // Passing erase on as keepColour stops the Color view from swapping the erasing colour for
        // a contrast colour.
        if (display_ == 3 ? (layers & kCellFills) : (layers & kCellMarks))
            symbol(pos.x, pos.y, entry, colour, erase);
    }
}

int CellPainter::strokeFigure(int shape, unsigned parts)
{
    // A reference into the cache, so the assignment at the end stores the number for later cells
    // with the same shape and parts.
    int& number = strokeFigures_[static_cast<size_t>(shape)][parts];
    if (number >= 0)
        return number;
    LineFigure figure;
    // Cell size 20 gives a pen of 4, 25 gives 8 and 30 gives 12.
    figure.penWidth = cs_ < 20 ? 2 : ((cs_ - 15) * 4) / 5;
    const int cw = cw_, ch = ch_, hw = hw_, hh = hh_;
    for (int part = 1; part <= 4; ++part) {
        if (!(parts & (1u << (part - 1))))
            continue;
        // The layer is added before the shape is looked at, so a filled part the shape lacks still
        // gets an empty one. Callers pass one colour for each set bit, and a skipped layer would
        // shift the colours of the parts after it.
        std::vector<CanvasLine>& layer = figure.layers.emplace_back();
        auto line = [&](int x1, int y1, int x2, int y2) { layer.push_back({x1, y1, x2, y2}); };
        auto d1 = [&] { line(1, 1, cw - 3, ch - 3); };
        auto d2 = [&] { line(1, ch - 3, cw - 3, 1); };
        // Coordinates are relative to the cell's corner, so one figure serves every position. A
        // half stitch is a full diagonal plus an arm from the middle to its own corner.
        switch (shape * 10 + part) {
        case 21: d1(); line(1, ch - 2, hw - 2, hh + 2); break;
        case 22: d1(); line(hw + 2, hh - 2, cw - 2, 1); break;
        case 31: d2(); line(1, 1, hw - 2, hh - 2); break;
        case 32: d2(); line(hw + 2, hh + 2, cw - 2, ch - 2); break;
        case 41: line(hw - 1, 1, hw - 1, hh - 2); break;
        case 42: line(1, hh, hw - 3, hh); break;
        case 43: line(hw + 1, hh, cw - 3, hh); break;
        case 44: line(hw - 1, hh + 1, hw - 1, ch - 3); break;
        case 51:
            line(hw - 1, 1, hw - 1, ch - 3);
            line(1, hh, hw - 3, hh);
            break;
        case 52:
            line(hw - 1, 1, hw - 1, ch - 3);
            line(hw + 1, hh, cw - 3, hh);
            break;
        case 61:
            line(1, hh, cw - 3, hh);
            line(hw - 1, 1, hw - 1, hh);
            break;
        case 62:
            line(1, hh, cw - 2, hh);
            line(hw - 1, hh + 1, hw - 1, ch - 3);
            break;
        case 71: line(1, 1, hw - 2, hh - 2); break;
        case 72: line(cw - 3, 1, hw, hh - 1); break;
        case 73: line(1, ch - 3, hw - 2, hh + 1); break;
        case 74: line(cw - 3, ch - 3, hw, hh); break;
        default: break;
        }
    }
    number = dc_.prepareFigure(figure);
    return number;
}

int CellPainter::crossFigure()
{
    if (crossFigure_ < 0) {
        LineFigure figure;
        figure.penWidth = cs_ >= 20 ? 4 : 2;
        // All three lines share one layer because a cross has a single colour. The second diagonal
        // is made of two lines that meet near the middle.
        figure.layers.push_back({{1, 1, cw_ - 3, ch_ - 3}, {1, ch_ - 3, 1 + hw_, hh_ - 2}, {1 + hw_, hh_ - 2, cw_ - 3, 1}});
        crossFigure_ = dc_.prepareFigure(figure);
    }
    return crossFigure_;
}

void CellPainter::strokeParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase)
{
    // One figure a cell rather than a pen and a few segments a part: the canvas draws the
    // cell's strokes at once, each part over the ones before it. No branch a part: which parts
    // are stitched varies from cell to cell past the processor's guessing.
    std::array<Rgb, 4> colours{};
    size_t n = 0;
    unsigned parts = 0;
    for (size_t part = 0; part < 4; ++part) {
        const uint8_t value = cell.part[part];
        const bool stitched = value != 0 && value != 255;
        // The colour is written in any case, but n moves on only for a stitched part, so the next
        // part overwrites an unused one. Parts 5, 0, 255, 9 leave two colours and the mask binary
        // 1001.
        colours[n] = erase ? surface_.background : partColour_[value];
        n += stitched;
        parts |= static_cast<unsigned>(stitched) << part;
    }
    if (parts != 0)
        placeFigure(strokeFigure(cell.shape, parts), px, py, std::span<const Rgb>(colours.data(), n));
    flushFigures();
}

void CellPainter::placeFigure(int figure, int32_t x, int32_t y, std::span<const Rgb> colours)
{
    // The place records where its colours will begin, so it must be added before they are.
    places_.push_back({figure, x, y, static_cast<uint32_t>(placeColours_.size())});
    placeColours_.insert(placeColours_.end(), colours.begin(), colours.end());
}

void CellPainter::flushFigures()
{
    if (!places_.empty())
        dc_.drawFigures(places_, placeColours_);
    // Clearing after the draw keeps later places from repeating these figures.
    places_.clear();
    placeColours_.clear();
    // The pen is reset even when no figure was drawn, so the canvas is left in the same state
    // either way.
    dc_.setPen(kBlack, 1, PenStyle::Solid);
}

void CellPainter::stitchRow(std::span<const SymbolCell> cells, int32_t px, int32_t py)
{
    // The per-cell work of paint() for the Stitches view, without a branch on the shape or on
    // the parts: both vary from cell to cell past the processor's guessing, and a repaint at the
    // smallest cells goes through a quarter of a million of them.
    // Kept from row to row: every row of a paint has as many cells.
    if (rowPlaces_.size() < cells.size()) {
        rowPlaces_.resize(cells.size());
        // Four colours a cell is the most the loop below can use, so its writes need no bounds
        // check.
        rowColours_.resize(cells.size() * 4);
    }
    FigurePlace* places = rowPlaces_.data();
    Rgb* colours = rowColours_.data();
    size_t n = 0;
    uint32_t used = 0;
    // Crosses, like glyphs, are left out far outside the surface.
    const bool rowShown = py >= -50 && py <= surface_.limitHeight;
    for (const SymbolCell& cell : cells) {
        const uint8_t shape = cell.shape;
        // Arithmetic rather than conditions, which the compiler would turn into branches.
        const unsigned cross = shape == 1;
        const unsigned crossHidden = cross & unsigned{!(rowShown & (px >= -50) & (px <= surface_.limitWidth))};
        // Subtracting 1 turns the flag into a mask: 0 becomes all ones and keeps the shape's
        // parts, 1 becomes 0 and drops the cross.
        const unsigned shown = shapeParts_[shape] & (crossHidden - 1u);
        // Crosses read the second half of the table, which rejects values past the key as
        // glyphParts does.
        const uint8_t* stitched = stitched_.data() + cross * 256;
        unsigned parts = 0;
        uint32_t next = used;
#pragma GCC unroll 4
        for (unsigned part = 0; part < 4; ++part) {
            const uint8_t value = cell.part[part];
            const unsigned drawn = stitched[value] & (shown >> part) & 1u;
            // Written even for an undrawn part; next then stays put and the slot is reused by the
            // following part or cell.
            colours[next] = partColour_[value];
            next += drawn;
            parts |= drawn << part;
        }
        // A nonzero mask also proves that the shape is at most kMaxShape, so the figure lookup
        // stays inside its array.
        if (parts != 0) {
            int& figure = rowFigures_[shape][parts];
            if (figure < 0)
                figure = rowFigure(shape, parts);
            // The last field is the index of this cell's first colour, so used may move on only
            // after the place is stored.
            places[n++] = {figure, px, py, used};
        }
        used = next;
        px += cw_;
    }
    // Only the filled front of each buffer is passed, since an earlier, longer row may have left
    // old entries behind.
    if (n != 0)
        dc_.drawFigures(std::span<const FigurePlace>(places, n), std::span<const Rgb>(colours, used));
    dc_.setPen(kBlack, 1, PenStyle::Solid);
}

void CellPainter::paintRow(std::span<const SymbolCell> cells, int32_t px, int32_t py, unsigned layers)
{
    if (display_ == 2 && !onePixel_) {
        // Stitches have no fill layer, so a pass for fills alone draws nothing in this view.
        if (layers & kCellMarks)
            stitchRow(cells, px, py);
        return;
    }
    for (const SymbolCell& cell : cells) {
        if (cell.shape != 0)
            paint(cell, px, py, false, layers);
        // Empty cells are skipped but still take up their width, which keeps the later cells in
        // their columns.
        px += cw_;
    }
}

void CellPainter::fillParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers)
{
    const int shape = cell.shape;
    const int cw = cw_, ch = ch_, hw = hw_, hh = hh_;
    // The whole cell is cleared first, so empty parts show the background and nothing of an
    // earlier stitch remains.
    if (layers & kCellFills)
        dc_.fillBox(px, py, px + cw - 2, py + ch - 2, surface_.background);
    // For an erase the clearing is the whole job. Cells narrower than 5 pixels also stop here and
    // show no parts.
    if (erase || cw < 5)
        return;
    for (int part = 1; part <= 4; ++part) {
        const int value = PartValue(cell.part[part - 1]);
        if (value < 1 || value > kSymbolEntries)
            continue;
        const int entry = value - 1;
        const Rgb colour = entryColour(entry);
        if (layers & kCellFills) {
            auto triangle = [&](CanvasPoint p1, CanvasPoint p2, CanvasPoint p3) {
                const CanvasPoint pts[3] = {p1, p2, p3};
                dc_.fillPolygon(pts, colour);
            };
            auto box = [&](int x1, int y1, int x2, int y2) { dc_.fillBox(x1, y1, x2, y2, colour); };
            switch (shape * 10 + part) {
            case 21: triangle(Pt(px, py), Pt(px + cw - 1, py + ch - 1), Pt(px, py + ch - 2)); break;
            case 22: triangle(Pt(px, py), Pt(px + cw - 1, py + ch - 1), Pt(px + cw - 1, py)); break;
            case 31: triangle(Pt(px + cw - 1, py), Pt(px, py + ch - 1), Pt(px, py)); break;
            case 32: triangle(Pt(px + cw - 1, py), Pt(px, py + ch - 1), Pt(px + cw - 1, py + ch - 1)); break;
            case 41: triangle(Pt(px, py), Pt(px + hw, py + hh), Pt(px + cw - 1, py)); break;
            case 42: triangle(Pt(px, py), Pt(px + hw, py + hh), Pt(px, py + ch - 1)); break;
            case 43: triangle(Pt(px + cw - 1, py), Pt(px + hw - 1, py + hh), Pt(px + cw - 1, py + ch - 1)); break;
            case 44: triangle(Pt(px + hw - 1, py + hh), Pt(px + cw - 1, py + ch - 1), Pt(px, py + ch - 1)); break;
            // The boxes of a split meet without overlapping: with width 10 and half width 5, part
            // 1 covers px to px + 4 and part 2 px + 5 to px + 8.
            case 51: box(px, py, px + hw - 1, py + ch - 2); break;
            case 52: box(px + hw, py, px + cw - 2, py + ch - 2); break;
            case 61: box(px, py, px + cw - 2, py + hh - 1); break;
            case 62: box(px, py + hh, px + cw - 2, py + ch - 2); break;
            case 71: box(px, py, px + hw - 1, py + hh - 1); break;
            case 72: box(px + hw, py, px + cw - 2, py + hh - 1); break;
            case 73: box(px, py + hh, px + hw - 1, py + ch - 2); break;
            case 74: box(px + hw, py + hh, px + cw - 2, py + ch - 2); break;
            default: break;
            }
        }
        // Split cells get glyphs only from size 15, where the half and quarter font tables begin
        // to hold usable sizes. The part's own colour is passed on, so symbol picks the glyph
        // colour that contrasts with that fill.
        if (display_ == 1 && cs_ >= 15 && (layers & kCellMarks)) {
            CanvasPoint pos{0, 0};
            if (PartGlyphPosition(shape, part, true, px, py, pos))
                symbol(pos.x, pos.y, entry, colour, false);
        }
    }
}

void CellPainter::symbol(int32_t x, int32_t y, int entry, Rgb colour, bool keepColour)
{
    // The margin of 50 pixels lets a glyph that starts outside the surface still show the portion
    // reaching into it.
    if (x < -50 || y < -50 || x > surface_.limitWidth || y > surface_.limitHeight)
        return;
    const int32_t glyph = entry >= 0 && entry < kSymbolEntries ? table_.glyph[entry] : 0;
    // Code 0 becomes character 33, the first one after the space. The mask keeps the sum within
    // one byte, so code 223 would wrap to 0 and give an empty text.
    const char text[2] = {static_cast<char>((glyph + 33) & 0xFF), 0};
    switch (display_) {
    case 1:
        // Here the colour is that of the fill under the glyph, so it is replaced by its contrast
        // before the text is drawn as in display type 0.
        if (!keepColour)
            colour = ContrastColour(colour);
        [[fallthrough]];
    case 0:
        dc_.setTextColor(colour);
        dc_.drawText(x + 1, y, text);
        break;
    case 2:
        // The cross goes through the same queue as the strokes and is flushed at once, so it is on
        // the canvas before the next drawing call.
        placeFigure(crossFigure(), x, y, std::span<const Rgb>(&colour, 1));
        flushFigures();
        break;
    case 3:
        dc_.fillBox(x, y, x + cw_ - 2, y + ch_ - 2, colour);
        break;
    default:
        break;
    }
}

} // namespace gmh
