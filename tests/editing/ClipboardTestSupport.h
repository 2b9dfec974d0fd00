#pragma once
// Block texts for the clipboard tests, laid out field by field apart from the program's writers.
#include <string>
#include <string_view>
#include <vector>

#include "document/ChartTestSupport.h"
#include "editing/ClipboardBlock.h"
#include "platform/FixedText.h"

namespace gmh::test {

// The dense 2 × 1 block of one symbol (glyph 110, no colors) holding a full stitch of it and an
// empty cell, no lines and no special stitches: 60 characters.
inline std::string GoldenTwoCellBlock()
{
    std::string t = "GMHOME5.0" "0002" "0001";
    t += '\x01';                                         // no line styles
    t += '\x02';                                         // one symbol entry
    t += std::string{'\x6F', '\x02', '\x02', '\x01', '\x02', '\x02'}; // glyph 110, values 0 0 -1 0 0
    t += "\xFF\xFF";                                     // no colors
    t += "000000000000000000000000000000";               // five empty element sections
    t += "1\x01" "0";
    return t;
}

// A block text put together from its sections; every key entry has no colors.
struct BlockText {
    std::string_view tag = kDenseBlockTag;
    std::string size = "0002" "0001";
    int lineStyles = 0;              // entries of `lineStyle`
    std::string lineStyle = "000101\xFF\xFF"; // code 0, widths 1 and 1, no colors
    std::vector<int> glyphs = {110}; // symbol entries
    std::vector<std::string> annotations, lines, specials, delGrid, stitches;
    std::string lineCountOverride;
    std::string cells = "1\x01" "0";

    std::string text() const
    {
        std::string t(tag);
        t += size;
        t += static_cast<char>(lineStyles + 1);
        for (int i = 0; i < lineStyles; ++i)
            t += lineStyle;
        t += static_cast<char>(glyphs.size() + 1);
        for (int g : glyphs)
            t += std::string{static_cast<char>(g + 1), '\x02', '\x02', '\x01', '\x02', '\x02', '\xFF', '\xFF'};
        auto section = [&t](const std::vector<std::string>& records, const std::string& count) {
            t += count.empty() ? FormatCount(records.size()) : count;
            for (const std::string& r : records)
                t += r;
        };
        section(annotations, "");
        section(lines, lineCountOverride);
        section(specials, "");
        section(delGrid, "");
        section(stitches, "");
        return t + cells;
    }
    static std::string FormatCount(size_t n)
    {
        std::string s = std::to_string(n);
        return std::string(6 - s.size(), '0') + s;
    }
};

// The block text of a present color as MakeColor makes it: family and item 0, two strands.
inline std::string ColorText(std::string_view company, std::string_view number, std::string_view name, int red,
                             int green, int blue)
{
    const auto field = [](std::string_view v, size_t width) { return std::string(v) + std::string(width - v.size(), ' '); };
    const auto three = [](int v) { return std::string(v < 100 ? (v < 10 ? "00" : "0") : "") + std::to_string(v); };
    return " " + field(number, 7) + field(name, 40) + field(name, 15) + field(company, 3) + field("", 7) + three(red) +
           three(green) + three(blue) + "000" "000" "002";
}

// A present floss color: family and item 0, two strands.
inline ColorKeyColor MakeColor(std::string_view company, std::string_view number, std::string_view name, int32_t red,
                               int32_t green, int32_t blue)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, company);
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, name);
    StringToFixedBytes(c.shortName, name);
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.rgb = red + 256 * green + 65536 * blue;
    c.strands = 2;
    return c;
}

} // namespace gmh::test
