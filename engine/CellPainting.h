#pragma once
// How one symbol cell looks: the single implementation behind both the engine's repaint of
// whole areas and the chart window's painting of one changed cell, so that the two always give
// the same pixels.
//
// A cell is painted in two layers: the fills (colour blocks, the fills of half and quarter
// stitches and the clearing of a split cell) and the marks (glyphs, crosses and stitch
// strokes). The engine paints the fill layer of every cell of an area and then the mark layer
// (blocks before symbols in the Color view); the single-cell painter paints both layers of its
// cell in that order. Glyph positions keep each glyph inside its own part, so the layered order
// gives the pixels of a part-by-part order.
//
// Colours, display types and positions are those of the chart window's cell painter: a part's
// colour is its colour-key entry's first floss (white when the floss has no colour), symbol
// glyphs are character glyph code + 33 of the symbol font, sized by the cell size from the font
// size tables below.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/ChartView.h"
#include "engine/ColorKeyColor.h"
#include "engine/ElementRecords.h"
#include "platform/Canvas.h"

namespace gmh {

// Font sizes in points of symbol glyphs in full, half and quarter stitches, indexed by
// (cell size - 15) \ 5 + 1: cell sizes 10, 15, 20, 25, 30 give 0 to 4 (the full sizes go on
// to two larger cells no zoom level has). Half and quarter sizes are not used below cell size 15.
inline constexpr std::array<float, 7> SymbolFontSizes = {5.25f, 8.25f, 10.5f, 14.25f, 18.0f, 22.5f, 26.25f};
inline constexpr std::array<float, 5> HalfSymbolFontSizes = {0.0f, 4.5f, 5.25f, 9.75f, 10.5f};
inline constexpr std::array<float, 5> QuarterSymbolFontSizes = {0.0f, 2.0f, 4.0f, 5.25f, 10.0f};

// The face symbol glyphs are drawn in on the screen.
inline constexpr const char* kSymbolFontFace = "GMSymbols 96 dpi";

inline constexpr int kSymbolEntries = 108;

// The colour of a floss as painted: its RGB value, white when it has no colour.
Rgb FlossPaintColour(const ColorKeyColor& floss);

// The glyph code and paint colour of each colour-key symbol entry (0 and white past the key).
struct SymbolPaintTable {
    std::array<int32_t, kSymbolEntries> glyph{};
    std::array<Rgb, kSymbolEntries> colour{};

    SymbolPaintTable();
    // From the engine's tables: 108 glyph codes and 108 first flosses (either may be null).
    SymbolPaintTable(const int32_t* glyphs, const ColorKeyColor* flosses);
};

enum CellLayer : unsigned {
    kCellFills = 1,
    kCellMarks = 2,
    kCellBothLayers = 3,
};

class CellPainter {
public:
    struct Surface {
        Rgb background = kWhite; // the picture's background colour: clears split cells, erases
        Rgb fabric = kWhite;     // the view's fabric colour (none paints as white)
        std::string fontFace = kSymbolFontFace;
        float fallbackFontSize = 9.75f; // points, below cell size 10 (the picture's own size)
        // Glyphs, crosses and blocks further right or lower than this (or more than 50 pixels
        // left of or above the surface) are not drawn.
        int32_t limitWidth = 0;
        int32_t limitHeight = 0;
    };

    CellPainter(Canvas& dc, const ChartView& view, const SymbolPaintTable& table, Surface surface);

    // Paints the layers of the cell whose top-left pixel inside the grid lines is (px, py).
    // Part values of 255 count as empty; a cell of shape 0 or above 7 paints nothing. With
    // `erase` the cell's look is painted over.
    void paint(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers);

    // The cells of one row from left to right, the first with its top-left pixel at (px, py):
    // the pixels of painting them one by one. In the Stitches view the strokes of the whole row
    // go to the canvas in one call.
    void paintRow(std::span<const SymbolCell> cells, int32_t px, int32_t py, unsigned layers);

    // Cells of one pixel in the Color and Blocks views are that one pixel: the colour of the
    // last stitched part (a split cell without one clears to the background; erasing paints a
    // full stitch in the fabric colour, a split cell in the background colour). False when the
    // cell paints nothing or the cells are larger.
    bool isOnePixelCell() const { return onePixel_; }
    bool onePixelColour(const SymbolCell& cell, bool erase, Rgb& colour) const;

    // The glyph, cross or block of a symbol entry with its top-left at (x, y), in the view's
    // display type: the Color view turns the colour into light grey on dark colours and black on
    // the others unless `keepColour` is set.
    void paintSymbol(int32_t x, int32_t y, int entry, Rgb colour, bool keepColour) { symbol(x, y, entry, colour, keepColour); }

private:
    void glyphParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers);
    void strokeParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase);
    // The canvas's number for the strokes of the shape's stitched parts (bit p - 1 for part p),
    // one layer a part, from the cell's origin; and for the stitch view's cross. Prepared when
    // first used: a repaint strokes the same few figures at every cell.
    int strokeFigure(int shape, unsigned parts);
    int crossFigure();
    // A single cell's figure, then drawn by flushFigures.
    void placeFigure(int figure, int32_t x, int32_t y, std::span<const Rgb> colours);
    void flushFigures();
    // The Stitches view's marks of a row of cells, the figures of its strokes and crosses
    // gathered for one canvas call: the pixels of painting the cells one by one.
    void stitchRow(std::span<const SymbolCell> cells, int32_t px, int32_t py);
    // The figure a stitched cell of the shape draws with the parts of `parts` (bit p - 1 for
    // part p): the cross for a full stitch, the strokes for the others.
    int rowFigure(int shape, unsigned parts) { return shape == 1 ? crossFigure() : strokeFigure(shape, parts); }
    void fillParts(const SymbolCell& cell, int32_t px, int32_t py, bool erase, unsigned layers);
    // The glyph, cross or block of a symbol entry with its top-left at (x, y).
    void symbol(int32_t x, int32_t y, int entry, Rgb colour, bool keepColour);
    void useFont(int shape);
    // The glyph position of a part the shape uses (false for the others); the Color view's
    // fills place part 3 of square quarters a little lower.
    bool PartGlyphPosition(int shape, int part, bool colourView, int32_t px, int32_t py, CanvasPoint& pos) const;
    Rgb entryColour(int entry) const;

    Canvas& dc_;
    const SymbolPaintTable& table_;
    Surface surface_;
    int32_t display_;
    int32_t cs_, cw_, ch_, hw_, hh_;
    bool onePixel_;
    std::array<FontSpec, 3> fonts_; // full, half, quarter stitches
    std::array<std::array<int, 16>, kMaxShape + 1> strokeFigures_; // -1: not prepared yet
    int crossFigure_ = -1;
    std::array<Rgb, 256> partColour_{}; // the paint colour of each part value
    // What a row's cells look up: whether a part value is drawn (a stroke: any value but 0 and
    // 255; then a cross: one naming a key entry), the parts a shape has in the Stitches view, and
    // the figure of each shape and part set (-1 until first used).
    std::array<uint8_t, 512> stitched_{};
    std::array<uint8_t, 256> shapeParts_{};
    std::array<std::array<int, 16>, kMaxShape + 1> rowFigures_{};
    std::vector<FigurePlace> places_;
    std::vector<Rgb> placeColours_;
    std::vector<FigurePlace> rowPlaces_;
    std::vector<Rgb> rowColours_;
};

// Font size table index of a cell size, or -1 below cell size 10.
int FontSizeIndex(int32_t cellSize);

} // namespace gmh
