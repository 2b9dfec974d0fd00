/*
 * Translates single view fields into pressed toolbar tools. Each setter hands its field and a
 * table of tool names to pressFor, which uses the value as an index and presses the match. The
 * order of names in a table is therefore the meaning of the field's values, and reordering one
 * would press the wrong tool.
 */
#include "chartwindow/ToolbarViewSync.h"

#include <array>
#include <cstdint>

namespace gmh::chartwindow {

namespace {

// Presses tools[value - first] when value lies in range, else `otherwise` when given.
template <std::size_t N>
void pressFor(controls::ToolBarControl& toolbar, int32_t value, int32_t first, const std::array<const char*, N>& tools,
              const char* otherwise = nullptr)
{
    const char* id = otherwise;
    // The range is checked before the subtraction, so the index cannot be negative or reach N.
    // With first 1 and five tools, values 1 to 5 map to indexes 0 to 4.
    if (value >= first && value < first + static_cast<int32_t>(N))
        id = tools[static_cast<std::size_t>(value - first)];
    if (id)
        toolbar.Tools().Item(QString::fromLatin1(id)).setToolState(1);
}

} // namespace

void SetKeySort(controls::ToolBarControl& toolbar, const ChartView& view)
{
    static constexpr std::array tools{"ToolNoSort", "ToolSortByNumber", "ToolSortByFamily", "ToolSortByShortName",
                                      "ToolSortByLongName"};
    // No fallback is given, so an unknown sort value leaves the toolbar as it is.
    pressFor(toolbar, view.iKeySort, 0, tools);
}

void SetViewGridType(controls::ToolBarControl& toolbar, const ChartView& view)
{
    static constexpr std::array tools{"ToolGridStyleFull", "ToolGridStyleThin", "ToolGridStyleCounting",
                                      "ToolGridStyleDotted", "ToolGridStyleOff"};
    pressFor(toolbar, view.iGridStyle, 0, tools);
}

void SetViewLineType(controls::ToolBarControl& toolbar, const ChartView& view)
{
    static constexpr std::array tools{"ToolLinesStyles", "ToolLinesColor", "ToolLinesWhite", "ToolLinesBlack",
                                      "ToolLinesOff"};
    pressFor(toolbar, view.iLineView, 0, tools);
}

void SetViewLineWidth(controls::ToolBarControl& toolbar, const ChartView& view)
{
    static constexpr std::array tools{"ToolLineWidth1", "ToolLineWidth2", "ToolLineWidth3", "ToolLineWidth4",
                                      "ToolLineWidth5"};
    // Widths count from 1: width 3 takes index 2, "ToolLineWidth3", while 0 and 6 press nothing.
    pressFor(toolbar, view.iLineWidth, 1, tools);
}

void SetViewSpecialType(controls::ToolBarControl& toolbar, const ChartView& view)
{
    pressFor(toolbar, view.iSpecialView, 0, kSpecialViewTools);
}

void SetViewStitchType(controls::ToolBarControl& toolbar, const ChartView& view)
{
    static constexpr std::array tools{"ToolSymbolsSymbols", "ToolSymbolsColor", "ToolSymbolsStitches",
                                      "ToolSymbolsBlocks"};
    // The fallback makes this setter press a tool for any value: 2 gives "ToolSymbolsStitches", 4
    // or -1 gives "ToolSymbolsOff".
    pressFor(toolbar, view.iSymbolView, 0, tools, "ToolSymbolsOff");
}

void SetViewAnnotate() {}

} // namespace gmh::chartwindow
