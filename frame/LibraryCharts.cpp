/*
 * Marks a slot's chart as a font or pattern library and measures whether its blackboard holds the
 * glyph grid, which needs the glyph size that marking as a font library fills in first.
 */
#include "frame/LibraryCharts.h"

#include <string>

#include "document/ChartHeader.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh::frame {

namespace {

constexpr int32_t kGlyphColumns = 19;
constexpr int32_t kGlyphRows = 5;

void markAs(int32_t iInstance, int32_t kind)
{
    ChartHeaders[static_cast<size_t>(iInstance)].iLibraryKind = kind;
    ChartViews[static_cast<size_t>(iInstance)].iModified = -1;
}

} // namespace

void UseAsFontLibrary(int32_t iInstance)
{
    markAs(iInstance, 1);
    ChartHeader& h = ChartHeaders[static_cast<size_t>(iInstance)];
    // The width decides for both: a missing width resets the height too.
    if (h.iGlyphWidth < 1) {
        h.iGlyphWidth = 6;
        h.iGlyphHeight = 8;
    }
    // This one setting likewise decides for the spacings and the character range. Characters 32 to
    // 126 are 95, exactly 19 by 5.
    if (h.iLibraryParam < 1) {
        h.iLibraryParam = 3;
        h.iLineSpacing = 1;
        h.iCharSpacing = 1;
        h.iFirstChar = 32;
        h.iLastChar = 126;
    }
}

void CheckLibrarySize(int32_t iInstance, int32_t& tooSmall)
{
    tooSmall = 0;
    const ChartHeader& h = ChartHeaders[static_cast<size_t>(iInstance)];
    const ChartView& v = ChartViews[static_cast<size_t>(iInstance)];
    // Positive means missing cells: glyphs 6 by 8 need 114 by 40, so a blackboard of 100 by 30
    // lacks 14 columns and 10 rows.
    const int64_t columns = int64_t{h.iGlyphWidth} * kGlyphColumns - v.iBlackboardWidth;
    const int64_t rows = int64_t{h.iGlyphHeight} * kGlyphRows - v.iBlackboardHeight;
    if (columns < 1 && rows < 1)
        return;
    tooSmall = -1;
    std::string text = "The blackboard is not large enough to make a library.\r";
    if (columns > 0) {
        text += "It needs" + NumberText(columns) + " more columns";
        if (rows > 0)
            text += " and" + NumberText(rows) + " more rows";
    } else {
        text += "It needs" + NumberText(rows) + " more rows";
    }
    text += ".";
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, {});
}

void UseAsPatternLibrary(int32_t iInstance) { markAs(iInstance, 2); }

} // namespace gmh::frame
