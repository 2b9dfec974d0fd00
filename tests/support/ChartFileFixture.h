#pragma once
// Chart files of every version laid out byte by byte, field by field at the offsets of the file
// layouts, for the reader's tests. Deliberately independent of the program's writer and record
// code: a fault shared by the writer and the reader would otherwise go unseen.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gmh::test {

struct FxColor {
    bool none = false; // red -1
    std::string company = "DMC";
    std::string number = "310";
    std::string longName = "Black";
    std::string shortName = "Blk";
    int red = 0, green = 0, blue = 0;
    std::string equivalent = "310";
    int family = 1, item = 2, strands = 2;
};

struct FxSymbol {
    int glyph = 110;
    FxColor color;
    std::optional<FxColor> color2; // 5050 only
    // Old files: the entry's floss-list index (the list holds one color per symbol entry, in
    // entry order); unset = its own position, or -1 when the color is none.
    std::optional<int> flossIndex;
};

struct FxLineStyle {
    int code = 0; // 5050 only
    float factor1 = 1.0f, factor2 = 1.0f;
    FxColor color;
    std::optional<FxColor> color2;
};

struct FxLine {
    int c1, r1, a1, c2, r2, a2, style;
};
struct FxSpecial {
    int column, row, anchor, symbol;
};
struct FxCell {
    int column, row, shape; // shape 0 to 7; old versions store it as the character '0' + shape - 1
    int p1, p2 = 0, p3 = 0, p4 = 0;
};
struct FxPattern {
    std::string name;
    int left, top, right, bottom;
};

// A chart to lay out. Counts written into the header are the sizes of the lists minus one
// unless overridden (to make malformed files).
struct FxChart {
    std::string name = "Rose";
    std::string reportTitle = "Rose title";
    std::string remarks = "Some remarks";
    std::string fabricName = "Aida";
    int fabricColor = 0xFFFFFF;
    int threadCount = 14, aspectHeight = 1, aspectWidth = 1;
    int savedLeft = 0, savedTop = 0, savedWidth = 10, savedHeight = 10;
    int zoomCode = 5;
    int libraryKind = 0;
    std::vector<FxPattern> patterns;
    std::vector<FxSymbol> symbols;
    std::vector<int> order; // 5030: the order table (empty = identity)
    std::vector<FxLineStyle> lineStyles;
    std::vector<FxLine> lines;
    std::vector<FxSpecial> specials;
    int delGrid = 0, stitches = 0, annotations = 0; // how many records of each dropped kind
    std::vector<FxCell> cells;
    std::vector<uint8_t> trailing; // bytes after the last cell (a partial record)

    std::optional<int> symbolCount, flossCount, lineStyleCount, lineCount, specialCount, patternCount;

    // Raw bytes put into the stored header at a stored offset after it is laid out.
    std::vector<std::pair<size_t, std::vector<uint8_t>>> headerPokes;
    void poke16(size_t offset, int v);
    void poke32(size_t offset, int v);
    void pokeF32(size_t offset, float v);
    // A text field: `text` padded with spaces (or cut) to `width` bytes.
    void pokeText(size_t offset, size_t width, const std::string& text);
};

std::vector<uint8_t> BuildChartFile(int version, const FxChart& chart);
// The header alone as the file of `version` stores it after the version number, pokes applied.
std::vector<uint8_t> BuildStoredHeader(int version, const FxChart& chart);

inline FxColor fxColor(const std::string& number, int red = 0, int green = 0, int blue = 0)
{
    FxColor c;
    c.number = number;
    c.red = red, c.green = green, c.blue = blue;
    return c;
}
inline FxColor fxNoColor()
{
    FxColor c;
    c.none = true;
    return c;
}
inline FxSymbol fxSymbol(int glyph, const FxColor& color = FxColor(), std::optional<FxColor> color2 = std::nullopt)
{
    FxSymbol s;
    s.glyph = glyph;
    s.color = color;
    s.color2 = color2;
    return s;
}
inline FxLineStyle fxLineStyle(int code, const FxColor& color = FxColor())
{
    FxLineStyle l;
    l.code = code;
    l.color = color;
    return l;
}

} // namespace gmh::test
