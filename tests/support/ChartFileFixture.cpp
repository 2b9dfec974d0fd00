/*
 * Lays out chart files of versions 5000 to 5050 as bytes from an FxChart. BuildChartFile writes
 * the 16-bit version number, then the header from BuildStoredHeader, then the lists in a fixed
 * order: patterns, symbols with their colors, line styles, lines, specials, the dropped kinds and
 * last the cells. Versions up to 5030 store most numbers in 16 bits, later ones in 32. Header
 * fields go to explicit offsets of a zeroed image of fixed size, while the lists are appended, so
 * the order of the add calls is itself the file layout.
 */
#include "support/ChartFileFixture.h"

#include <cstring>
#include <stdexcept>

namespace gmh::test {

namespace {

// Little-endian bytes laid at explicit offsets of a record, or appended to a file.
struct Image {
    // The at functions need their offsets inside the size given at construction, since b.at throws
    // std::out_of_range beyond it; the add functions grow the vector.
    std::vector<uint8_t> b;

    explicit Image(size_t size = 0) : b(size, 0) {}
    void at16(size_t o, int v)
    {
        // The casts keep the low bytes, so -1 becomes FF FF and 5050 (0x13BA) becomes BA 13.
        b.at(o) = static_cast<uint8_t>(v);
        b.at(o + 1) = static_cast<uint8_t>(v >> 8);
    }
    void at32(size_t o, int v)
    {
        for (int i = 0; i < 4; ++i)
            b.at(o + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }
    void atF32(size_t o, float f)
    {
        uint32_t u;
        // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is stored
        // as 00 00 80 3F.
        std::memcpy(&u, &f, 4);
        at32(o, static_cast<int>(u));
    }
    void atText(size_t o, size_t width, const std::string& t)
    {
        // Short text is padded with spaces, not zeros, and text longer than the field is cut
        // without a terminator.
        for (size_t i = 0; i < width; ++i)
            b.at(o + i) = i < t.size() ? static_cast<uint8_t>(t[i]) : ' ';
    }
    void add8(int v) { b.push_back(static_cast<uint8_t>(v)); }
    void add16(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void add32(int v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    void addF32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        add32(static_cast<int>(u));
    }
    void addText(size_t width, const std::string& t)
    {
        for (size_t i = 0; i < width; ++i)
            b.push_back(i < t.size() ? static_cast<uint8_t>(t[i]) : ' ');
    }
    void addZeros(size_t n) { b.insert(b.end(), n, 0); }
    void append(const Image& o) { b.insert(b.end(), o.b.begin(), o.b.end()); }
};

// The headers store the index of the last entry, so three entries give 2 and an empty list gives
// -1. An override is taken as it is, with nothing subtracted.
int countOf(const std::optional<int>& override, size_t size)
{
    return override ? *override : static_cast<int>(size) - 1;
}

struct Counts {
    int symbols, floss, lineStyles, lines, specials, patterns;
};

Counts countsOf(const FxChart& c)
{
    // The floss count comes from the symbols too, because the file gets one color per symbol
    // entry.
    return {countOf(c.symbolCount, c.symbols.size()), countOf(c.flossCount, c.symbols.size()),
            countOf(c.lineStyleCount, c.lineStyles.size()), countOf(c.lineCount, c.lines.size()),
            countOf(c.specialCount, c.specials.size()), countOf(c.patternCount, c.patterns.size())};
}

// 13 counts and figures in the order the headers of every version keep them.
std::vector<int> thirteen(const FxChart& c, const Counts& n)
{
    // The order matters, as the callers place value i at base + i * field width. With 16-bit
    // fields from 178 the 13 values end at 204, where the fabric color of version 5000 starts.
    return {n.symbols, n.lines, n.specials, c.stitches - 1, n.floss, c.threadCount, c.aspectHeight, c.aspectWidth,
            c.savedWidth, c.savedHeight, n.lineStyles, c.savedLeft, c.savedTop};
}

// The current header's memory layout up to the remarks (offsets below 1095), shared by 5040,
// 5041 and 5050.
void currentFront(Image& h, const FxChart& c, const Counts& n)
{
    h.atText(0, 256, c.name);
    // Empty text still fills the field, here with 52 spaces where the image had zeros.
    h.atText(256, 52, "");
    h.atText(308, 60, c.reportTitle);
    h.atText(368, 4, "s2");
    for (size_t o : {372, 432, 492, 552})
        h.atText(o, 60, "spare");
    h.atText(612, 20, "s7");
    h.atText(632, 60, "s8");
    h.atText(692, 16, c.fabricName);
    h.at32(708, c.fabricColor);
    const auto t = thirteen(c, n);
    for (size_t i = 0; i < t.size(); ++i)
        h.at32(712 + 4 * i, t[i]);
    h.at32(764, c.zoomCode);
    h.at32(768, n.patterns);
    h.at32(772, c.delGrid - 1);
    h.at32(776, c.annotations - 1);
    h.at32(780, c.libraryKind);
    for (size_t o = 784; o <= 808; o += 4)
        h.at32(o, -1);
    h.at32(812, 2);  // grid style
    h.at32(816, 10); // count every
    h.atText(840, 255, c.remarks);
}

Image header(int v, const FxChart& c, const Counts& n)
{
    // The shortest header: an 8-byte name and no report title, remarks, zoom or pattern count, so
    // those values of the chart don't reach the file.
    if (v == 5000) {
        Image h(220);
        h.atText(0, 8, c.name);
        const auto t = thirteen(c, n);
        for (size_t i = 0; i < t.size(); ++i)
            h.at16(178 + 2 * i, t[i]);
        h.at32(204, c.fabricColor);
        h.at16(210, 77);
        return h;
    }
    if (v == 5010 || v == 5020) {
        Image h(529);
        h.atText(0, 8, c.name);
        h.atText(8, 30, c.reportTitle);
        h.atText(38, 4, "s2");
        for (size_t o : {42, 72, 102, 132})
            h.atText(o, 30, "spare");
        h.atText(162, 20, "s7");
        h.atText(182, 50, "s8");
        const auto t = thirteen(c, n);
        for (size_t i = 0; i < t.size(); ++i)
            h.at16(232 + 2 * i, t[i]);
        h.at32(258, c.fabricColor);
        h.at16(262, c.zoomCode);
        h.at16(264, n.patterns);
        h.at16(266, c.delGrid - 1);
        // 274 + 255 is 529, so the remarks end exactly with the header.
        h.atText(274, 255, c.remarks);
        return h;
    }
    if (v == 5030) {
        Image h(949);
        h.atText(0, 8, c.name);
        h.atText(60, 60, c.reportTitle);
        h.atText(120, 4, "s2");
        for (size_t o : {124, 184, 244, 304})
            h.atText(o, 60, "spare");
        h.atText(364, 20, "s7");
        h.atText(384, 60, "s8");
        const auto t = thirteen(c, n);
        for (size_t i = 0; i < t.size(); ++i)
            h.at16(444 + 2 * i, t[i]);
        h.at32(470, c.fabricColor);
        h.at16(474, c.zoomCode);
        h.at16(476, n.patterns);
        h.at16(478, c.delGrid - 1);
        h.at16(480, c.annotations - 1);
        h.atText(486, 255, c.remarks);
        h.atF32(779, 10.0f); // grid count
        h.at16(799, 100);    // grid width
        return h;
    }
    if (v == 5040 || v == 5041) {
        Image h(1511);
        currentFront(h, c, n);
        // The print section's front half as the current one, one byte earlier.
        h.at32(1104 - 1, 1); // line width code: 200
        h.atText(1112 - 1, 48, "Stored Font");
        h.atF32(1220 - 1, 10.0f);
        h.at32(1240 - 1, 100);
        if (v == 5041)
            h.atF32(1339, 12.0f);
        h.at32(1359 + 9 * 4, 1); // PrintExtras Long 10, stored without the factor 100
        return h;
    }
    // Reached by whatever version the branches above didn't return for, in BuildChartFile's terms
    // 5050.
    Image h(1527);
    currentFront(h, c, n);
    h.at32(1104 - 1, 100); // line width
    h.atText(1112 - 1, 48, "Liberation Sans");
    h.atF32(1220 - 1, 10.0f);
    h.at32(1240 - 1, 100);
    h.atF32(1352 - 1, 10.0f);
    h.at32(1384 - 1, 100);
    h.at32(1408 - 1, 100);
    h.at32(1412 - 1, 50);
    return h;
}

// Adds 104 bytes: 68 of text and single zero bytes, four 32-bit color values, 8 for the equivalent
// and three more numbers. The zero bytes bring the numbers to multiples of four within the record.
void addColor104(Image& f, const FxColor& c)
{
    f.addText(3, c.company);
    f.add8(0);
    f.addText(7, c.number);
    f.add8(0);
    f.addText(40, c.longName);
    f.addText(15, c.shortName);
    f.add8(0);
    f.add32(c.none ? -1 : c.red);
    f.add32(c.green);
    f.add32(c.blue);
    // The three parts packed with red lowest: red 1, green 2, blue 0 gives 513. No color is stored
    // as white here and as -1 in the red field.
    f.add32(c.none ? 0xFFFFFF : c.red + 256 * c.green + 65536 * c.blue);
    f.addText(7, c.equivalent);
    f.add8(0);
    f.add32(c.family);
    f.add32(c.item);
    f.add32(c.strands);
}

// Adds 62 bytes of text and four 16-bit numbers, 70 in all; company, equivalent, family and item
// are left out.
void addColor70(Image& f, const FxColor& c)
{
    f.addText(7, c.number);
    f.addText(40, c.longName);
    f.addText(15, c.shortName);
    f.add16(c.none ? -1 : c.red);
    f.add16(c.green);
    f.add16(c.blue);
    f.add16(0);
}

// Adds 88 bytes with no filler between the texts. The three nines stand before the real color, so
// a reader that takes its color from the wrong place gets 9, 9, 9.
void addFloss88(Image& f, const FxColor& c)
{
    f.addText(3, c.company);
    f.addText(7, c.number);
    f.addText(40, c.longName);
    f.addText(15, c.shortName);
    f.add16(9), f.add16(9), f.add16(9);
    f.add16(c.none ? -1 : c.red);
    f.add16(c.green);
    f.add16(c.blue);
    f.addText(7, c.equivalent);
    f.add16(c.family);
    f.add16(c.item);
}

void addOldColor(Image& f, int v, const FxColor& c)
{
    if (v == 5000)
        addColor70(f, c);
    else
        addFloss88(f, c);
}

} // namespace

void FxChart::poke16(size_t offset, int v)
{
    // Only recorded here; BuildStoredHeader applies the pokes in the order they were made, so a
    // later one wins where two overlap.
    headerPokes.push_back({offset, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}});
}

void FxChart::poke32(size_t offset, int v)
{
    std::vector<uint8_t> b;
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    headerPokes.push_back({offset, b});
}

void FxChart::pokeF32(size_t offset, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    poke32(offset, static_cast<int>(u));
}

void FxChart::pokeText(size_t offset, size_t width, const std::string& text)
{
    std::vector<uint8_t> b(width, ' ');
    for (size_t i = 0; i < width && i < text.size(); ++i)
        b[i] = static_cast<uint8_t>(text[i]);
    headerPokes.push_back({offset, b});
}

std::vector<uint8_t> BuildStoredHeader(int v, const FxChart& c)
{
    // Pokes go in after the whole layout so that they can replace counts and other fields. Offsets
    // count from the header's start, two bytes less than in the file, and one past the header's
    // end throws.
    Image h = header(v, c, countsOf(c));
    for (const auto& [offset, bytes] : c.headerPokes)
        for (size_t i = 0; i < bytes.size(); ++i)
            h.b.at(offset + i) = bytes[i];
    return h.b;
}

std::vector<uint8_t> BuildChartFile(int v, const FxChart& c)
{
    const bool old = v <= 5030;
    Image f;
    f.add16(v);
    const std::vector<uint8_t> header = BuildStoredHeader(v, c);
    f.b.insert(f.b.end(), header.begin(), header.end());

    for (const auto& p : c.patterns) {
        if (v == 5000)
            break; // 5000 keeps no pattern count
        if (v <= 5030) {
            f.addText(8, p.name);
            f.add16(p.left), f.add16(p.top), f.add16(p.right), f.add16(p.bottom);
        } else {
            // A pattern record takes 16 bytes up to 5030, 24 in 5040 and 5041, and 116 in 5050.
            f.addText(v <= 5041 ? 8 : 100, p.name);
            f.add32(p.left), f.add32(p.top), f.add32(p.right), f.add32(p.bottom);
        }
    }

    if (old) {
        // The whole table of 4-byte entries comes first, then the order table in 5030, then the
        // colors.
        for (size_t i = 0; i < c.symbols.size(); ++i) {
            const auto& s = c.symbols[i];
            f.add16(s.glyph);
            // An entry without a color gets -1, yet its color record is still written below, so
            // the positions of the following ones hold: with the second of three colorless, the
            // indexes are 0, -1, 2.
            f.add16(s.flossIndex ? *s.flossIndex : (s.color.none ? -1 : static_cast<int>(i)));
        }
        if (v == 5030)
            for (size_t i = 0; i < c.symbols.size(); ++i)
                f.add16(c.order.empty() ? static_cast<int>(i) : c.order[i]);
        for (const auto& s : c.symbols)
            addOldColor(f, v, s.color);
    } else {
        for (const auto& s : c.symbols) {
            f.add32(s.glyph);
            // With the glyph and the zeros this makes 32 bytes per entry; all entries precede the
            // first color.
            f.add32(0), f.add32(0), f.add32(-1), f.add32(0), f.add32(0);
            f.addZeros(8);
        }
        for (const auto& s : c.symbols) {
            addColor104(f, s.color);
            // Version 5050 stores a pair of colors for each symbol, so a missing second one is
            // written as no color to keep the records at 208 bytes.
            if (v == 5050)
                addColor104(f, s.color2 ? *s.color2 : fxNoColor());
        }
    }

    // Up to 5041 a line style is only its color; the code and the factors are not stored.
    if (v <= 5041) {
        for (const auto& l : c.lineStyles) {
            if (old)
                addOldColor(f, v, l.color);
            else
                addColor104(f, l.color);
        }
    } else if (v == 5050) {
        // All 12-byte code and factor records come before the color pairs, so this takes two
        // passes.
        for (const auto& l : c.lineStyles) {
            f.add32(l.code);
            f.addF32(l.factor1);
            f.addF32(l.factor2);
        }
        for (const auto& l : c.lineStyles) {
            addColor104(f, l.color);
            addColor104(f, l.color2 ? *l.color2 : fxNoColor());
        }
    }

    for (const auto& l : c.lines) {
        if (old) {
            f.add16(l.c1), f.add16(l.r1), f.add8(l.a1), f.add16(l.c2), f.add16(l.r2), f.add8(l.a2), f.add16(l.style);
        } else {
            f.add32(l.c1), f.add32(l.r1), f.add8(l.a1), f.add32(l.c2), f.add32(l.r2), f.add8(l.a2), f.add32(l.style);
        }
    }
    for (const auto& s : c.specials) {
        if (old)
            f.add16(s.column), f.add16(s.row);
        else
            f.add32(s.column), f.add32(s.row);
        f.add8(s.anchor);
        f.add8(s.symbol);
    }
    // Dropped kinds: filled with a recognisable byte so that a reader that takes them for
    // something else shows it.
    // Version 5000 keeps no deleted-grid count, versions before 5030 no annotation count.
    if (v != 5000)
        f.b.insert(f.b.end(), static_cast<size_t>(c.delGrid) * (old ? 6 : 12), 0xD7);
    if (v != 5010) // 5010 files carry a stitch count that nothing reads
        f.b.insert(f.b.end(), static_cast<size_t>(c.stitches) * (old ? 16 : 46), 0x5A);
    // The size of one annotation record, which differs by version; the filler has to match it or
    // the cells that follow would start at the wrong place.
    const size_t annotate = v == 5030 ? 157 : (v == 5040 || v == 5041) ? 324 : 332;
    if (v >= 5030)
        f.b.insert(f.b.end(), static_cast<size_t>(c.annotations) * annotate, 0xA7);

    // Cells have no count in the header and run to the end of the file, in records of 10 bytes for
    // old versions and 14 for newer ones.
    for (const auto& cell : c.cells) {
        if (old) {
            f.add16(cell.column), f.add16(cell.row), f.add8(0);
            // Shape 0 stays a zero byte, while 1 becomes the character '0' and 7 becomes '6'.
            f.add8(cell.shape == 0 ? 0 : '0' + cell.shape - 1);
        } else {
            f.add32(cell.column), f.add32(cell.row), f.add8(0);
            f.add8(cell.shape);
        }
        f.add8(cell.p1), f.add8(cell.p2), f.add8(cell.p3), f.add8(cell.p4);
    }
    // Must come last: fewer bytes than a cell record here leave a partial cell at the end.
    f.b.insert(f.b.end(), c.trailing.begin(), c.trailing.end());
    return f.b;
}

} // namespace gmh::test
