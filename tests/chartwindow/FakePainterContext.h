/*
 * Feeds the painters under test from plain public fields. Constructing the object installs it as
 * the painter context and destroying it installs null, so it has to be alive while anything is
 * painted. A test fills the vectors and the view, then calls a painter, whose questions the
 * overrides answer from the fields as they stand at that moment. ViewAt builds a matching view,
 * and glyphTable and flossTable turn the same entries into fixed-size tables.
 */
#pragma once
// A painter context for tests: a colour key of a few entries, special stitches and patterns,
// the active view, and an optional silhouette picture.
#include <vector>

#include "chartwindow/PainterContext.h"

namespace gmh::test {

class FakePainterContext : public chartwindow::PainterContext {
public:
    FakePainterContext() { chartwindow::InstallPainterContext(this); }
    ~FakePainterContext() override { chartwindow::InstallPainterContext(nullptr); }

    int32_t handle = 0;
    std::vector<int32_t> glyphs;            // glyph code of each symbol entry
    std::vector<Rgb> symbolColours;         // first floss RGB of each entry; -1 = no colour
    std::vector<Rgb> lineColours;
    std::vector<chartwindow::LineStyleEntry> lineStyles;
    std::vector<SpecialRecord> specials;
    std::vector<PatternRecord> patterns;
    ChartView view{};
    CanvasSize graph{400, 300};
    chartwindow::FontLibraryLayout library;
    chartwindow::SpecialsView specialsKind = chartwindow::kSpecialsColor;
    Picture* silhouettePicture = nullptr;
    int repaints = 0;

    int32_t graphHandle() const override { return handle; }
    int32_t chartSymbol(int32_t e) const override { return e >= 0 && e < int32_t(glyphs.size()) ? glyphs[e] : 0; }
    ColorKeyColor symbolFloss(int32_t e) const override { return floss(symbolColours, e); }
    ColorKeyColor lineFloss(int32_t e) const override { return floss(lineColours, e); }
    chartwindow::LineStyleEntry keyLine(int32_t e) const override
    {
        return e >= 0 && e < int32_t(lineStyles.size()) ? lineStyles[e] : chartwindow::LineStyleEntry{};
    }
    // An upper index, not a size: three specials give 2 and an empty list gives -1, so callers
    // loop while i <= count.
    int32_t countSpecials() const override { return int32_t(specials.size()) - 1; }
    // at() throws on a bad index, so a painter that runs past the upper index fails its test.
    SpecialRecord special(int32_t i) const override { return specials.at(i); }
    int32_t countPatterns() const override { return int32_t(patterns.size()) - 1; }
    PatternRecord pattern(int32_t i) const override { return patterns.at(i); }
    const ChartView* activeView() const override { return &view; }
    CanvasSize graphSize() const override { return graph; }
    chartwindow::FontLibraryLayout fontLibrary(int32_t) const override { return library; }
    chartwindow::SpecialsView specialsView() const override { return specialsKind; }
    Picture* silhouette() override { return silhouettePicture; }
    void graphPaint() override { ++repaints; }

    // The key's tables as the engine's draw calls take them.
    std::vector<int32_t> glyphTable() const
    {
        // The table keeps 108 entries however few the test set; those past the end of glyphs stay
        // 0.
        std::vector<int32_t> t(108, 0);
        for (int i = 0; i < 108; ++i)
            t[i] = chartSymbol(i);
        return t;
    }
    std::vector<ColorKeyColor> flossTable() const
    {
        std::vector<ColorKeyColor> t(108);
        for (int i = 0; i < 108; ++i)
            t[i] = symbolFloss(i);
        return t;
    }

private:
    // An index out of range and a negative colour both leave the empty colour, so a test can give
    // an entry without floss as -1.
    static ColorKeyColor floss(const std::vector<Rgb>& colours, int32_t e)
    {
        ColorKeyColor c = ColorKeyColor::empty();
        if (e >= 0 && e < int32_t(colours.size()) && colours[e] >= 0) {
            c.red = RedOf(colours[e]);
            c.green = GreenOf(colours[e]);
            c.blue = BlueOf(colours[e]);
            c.rgb = colours[e];
        }
        return c;
    }
};

// A view of square cells at a zoom's cell size, in a display type.
inline ChartView ViewAt(int32_t cellSize, int32_t displayType = 0)
{
    ChartView v{};
    v.fAspect = 1.0f;
    v.iCellSize = v.iCellWidth = v.iCellHeight = cellSize;
    // Half a cell never drops to 0: a cell size of 7 gives 3, and 1 gives 1 where the division
    // alone would give 0.
    v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = cellSize / 2 > 0 ? cellSize / 2 : 1;
    v.iSymbolView = v.iDisplayType = displayType;
    v.iBlackboardWidth = v.iBlackboardHeight = 100;
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.lGridColor = 0xC0C0C0;
    v.lFabricColor = 0xFFFFFF;
    v.iLineWidth = 3;
    v.iLineView = 1;
    return v;
}

} // namespace gmh::test
