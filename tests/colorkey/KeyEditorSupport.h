#pragma once
// Shared by the key editor tests: pictures written under the build folder, the symbol fonts,
// and a chart whose key holds numbered symbol entries.
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "colorkey/FlossTables.h"
#include "document/ChartTestSupport.h"
#include "platform/FixedText.h"
#include "platform/qt/Fonts.h"

namespace gmh::test {

inline QString PicturePath(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(GMH_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    return QString::fromStdString((folder / name).string());
}

// The display row of the current floss table's color with that trimmed number, -1 for none.
inline int32_t FlossDisplayRowOf(const std::string& number)
{
    for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p)
        if (Trim(FixedBytesToString(FlossEntries[static_cast<size_t>(FlossSortIndex[static_cast<size_t>(p)])].Number)) ==
            number)
            return p;
    return -1;
}

inline void EnsureSymbolFonts()
{
    static const bool registered = qt::RegisterSymbolFonts();
    (void)registered;
}

// A chart test whose key gets `n` symbol entries with glyphs 10, 11, ... and a color each.
class KeyChartTest : public ChartTest {
protected:
    void addSymbols(int n, int firstGlyph = 10)
    {
        for (int i = 0; i < n; ++i) {
            KeySymbol s;
            s.glyph = firstGlyph + i;
            const int32_t index = graph->ColorKey().AddSymbolKey(s);
            ColorKeyColor c;
            c.red = 10 * i;
            c.green = 0;
            c.blue = 0;
            c.rgb = c.red;
            c.longName[0] = 'x';
            c.strands = 2;
            graph->ColorKey().SetSymbolFloss(index, c);
        }
    }
    void addLines(std::initializer_list<int32_t> styles)
    {
        for (int32_t style : styles)
            graph->ColorKey().AddLineKey(KeyLine{style, 1.0f, 1.0f});
    }
    std::vector<int32_t> glyphs() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i <= graph->ColorKey().NoOfSymbols(); ++i)
            out.push_back(graph->ColorKey().ChartSymbol(i));
        return out;
    }
};

} // namespace gmh::test
