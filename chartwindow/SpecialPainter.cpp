/*
 * Draws what lies over cells and lines: special stitches and the exclusive-or labels of library
 * charts, placed by the view's scroll origin and cell size, with chart data from the active
 * painter context. DrawSpecials picks the stitches inside the area and hands each to
 * DrawSpecialStitch, which can also be called alone but leaves setting the symbol font to its
 * caller. Both label functions start with PrepareLabels and put back the drawing mode it returns;
 * font and colours stay changed.
 */
#include "chartwindow/SpecialPainter.h"

#include <algorithm>
#include <string>

#include "chartwindow/PainterContext.h"
#include "engine/CellPainting.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh::chartwindow {

namespace {

// Font, colours and drawing mode of the library labels; gives the drawing mode to put back.
int PrepareLabels(Picture& picture, const ChartView& view)
{
    picture.fontName = "Arial";
    picture.fontSize = view.iCellSize;
    picture.fontTransparent = true;
    picture.dc().setTextColor(kRed);
    picture.foreColor = kRed;
    const int old = picture.drawMode;
    // Drawing the same labels a second time in this mode removes them.
    picture.drawMode = kDrawModeXorPen;
    return old;
}

} // namespace

void DrawSpecials(Picture& picture, const PaintArea& area, const ChartView& view)
{
    PainterContext& context = ActivePainterContext();
    // The highest index, so -1 means none and the loop includes n.
    const int32_t n = context.countSpecials();
    if (n < 0)
        return;
    picture.fontName = kSymbolFontFace;
    for (int32_t i = 0; i <= n; ++i) {
        const SpecialRecord special = context.special(i);
        const CellPoint& p = special.position;
        if (area.first.column >= 0 && (p.column < area.first.column || p.column > area.second.column ||
                                       p.row < area.first.row || p.row > area.second.row))
            continue;
        DrawSpecialStitch(special, kTrue16, picture, view);
    }
}

void DrawSpecialStitch(const SpecialRecord& special, int16_t show, Picture& picture, const ChartView& view)
{
    const int32_t cs = view.iCellSize;
    if (cs < 10)
        return;
    PainterContext& context = ActivePainterContext();
    const SpecialsView kind = context.specialsView();
    const bool glyphView = kind == kSpecialsWhite || kind == kSpecialsBlack;
    const int32_t hw = view.iHalfCellWidth, hh = view.iHalfCellHeight;
    // Column 12 in a view starting at column 10 with 16 pixel cells gives x = 32.
    int32_t x = (special.position.column - view.iFirstCol) * view.iCellWidth;
    int32_t y = (special.position.row - view.iFirstRow) * view.iCellHeight;
    if (glyphView) {
        // Circle and cross are centred on x, y, but text starts there, so a glyph moves back by
        // three quarters of a half cell: 6 pixels for a half cell of 8.
        x -= (3 * hw) / 4;
        y -= (3 * hh) / 4;
    }
    // Skips stitches out of sight; the 50 pixel margin keeps those that start left of or above the
    // edge and may still reach into the picture.
    if (x < -50 || y < -50 || x > picture.scaleWidth() || y > picture.scaleHeight())
        return;
    // Anchor 1 moves the stitch half a cell right, 2 half a cell down; other values leave it on
    // the cell's corner.
    if (special.position.anchor == 1)
        x += hw;
    else if (special.position.anchor == 2)
        y += hh;
    picture.currentX = x;
    picture.currentY = y;
    // Symbols count from 1, key entries from 0.
    const int entry = special.symbol - 1;
    Rgb colour = kBlack;
    if (!show)
        colour = view.lFabricColor == -1 ? kWhite : (view.lFabricColor & 0xFFFFFF);
    else if (kind == kSpecialsWhite)
        colour = kWhite;
    else if (kind == kSpecialsColor || kind == kSpecialsStitches)
        colour = FlossPaintColour(context.symbolFloss(entry));
    picture.foreColor = colour;
    const int32_t r = cs / 3;
    switch (kind) {
    case kSpecialsWhite:
    case kSpecialsBlack: {
        picture.fontSize = SymbolFontSizes[std::max(0, FontSizeIndex(cs))];
        const int32_t glyph = context.chartSymbol(entry);
        picture.print(std::string(1, static_cast<char>((glyph + 33) & 0xFF)));
        break;
    }
    case kSpecialsColor:
        picture.fillColor = colour;
        picture.fillSolid = true;
        picture.circle(x, y, r, colour);
        // Put back so that later shapes are not filled.
        picture.fillSolid = false;
        break;
    case kSpecialsStitches:
        picture.drawWidth = cs < 20 ? 2 : 4;
        picture.line(x - r, y - r, x + r, y + r, colour);
        picture.line(x - r, y + r, x + r, y - r, colour);
        picture.drawWidth = 1;
        break;
    default:
        break;
    }
}

void DrawLabelText(int32_t slot, Picture& picture, const PaintArea& /*area*/, const ChartView& view)
{
    const FontLibraryLayout layout = ActivePainterContext().fontLibrary(slot);
    const int old = PrepareLabels(picture, view);
    const int32_t first = std::clamp(layout.firstChar, 32, 255);
    const int32_t last = std::clamp(layout.lastChar, 32, 255);
    int32_t c = first;
    do {
        const int32_t n = c - first;
        // Glyphs lie 19 to a row: with first 32, character 65 gives n = 33, so glyph column 14 in
        // glyph row 1.
        picture.currentX = (layout.glyphWidth * (n % 19) - view.iFirstCol) * view.iCellWidth + 1;
        picture.currentY = (layout.glyphHeight * (n / 19) - view.iFirstRow) * view.iCellHeight - 1;
        picture.print(c == 32 ? std::string("sp") : std::string(1, static_cast<char>(c)));
        // c is wider than a byte, so it can pass 255 and end the loop.
        ++c;
    } while (c <= last);
    picture.drawMode = old;
}

void DrawPatternNames(int32_t /*slot*/, Picture& picture, const PaintArea& /*area*/, const ChartView& view)
{
    PainterContext& context = ActivePainterContext();
    const int old = PrepareLabels(picture, view);
    for (int32_t i = 0; i <= context.countPatterns(); ++i) {
        const PatternRecord pattern = context.pattern(i);
        // Positions are chart cells, so each name scrolls with its pattern.
        picture.currentX = (pattern.left - view.iFirstCol) * view.iCellWidth + 3;
        picture.currentY = (pattern.top - view.iFirstRow) * view.iCellHeight + 1;
        picture.print(FixedBytesToString(pattern.name));
    }
    picture.drawMode = old;
}

} // namespace gmh::chartwindow
