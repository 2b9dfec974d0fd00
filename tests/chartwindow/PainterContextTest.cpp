/*
 * Builds a chart in slot 2, makes it active through the global ActiveGraph and checks what the
 * shared painter context returns, then repeats some checks with no active chart.
 */
#include <gtest/gtest.h>

#include "chartwindow/PainterContext.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"

namespace gmh::chartwindow {
namespace {

// Without a window's context the painters read the active chart, its slot's view and header.
TEST(PainterContext, TheDocumentOnlyContextReadsTheActiveChart)
{
    CGMGraph chart;
    // The 2 comes back as graphHandle and is the index of the header and view entries set below.
    chart.InitVariables(2, 5);
    KeySymbol symbol;
    symbol.glyph = 42;
    ASSERT_EQ(chart.ColorKey().AddSymbolKey(symbol), 0);
    ColorKeyColor floss;
    floss.red = 10;
    floss.green = 20;
    floss.blue = 30;
    floss.rgb = MakeRgb(10, 20, 30);
    floss.longName[0] = 'x';
    chart.ColorKey().SetSymbolFloss(0, floss);
    SpecialRecord knot;
    knot.position = {3, 4, 0};
    knot.symbol = 1;
    chart.AddSpecial(false, knot);
    ChartHeaders[2].iGlyphWidth = 6;
    ChartViews[2].iCellSize = 20;

    CGMGraph* previous = ActiveGraph;
    ActiveGraph = &chart;
    PainterContext& context = ActivePainterContext();
    EXPECT_EQ(context.graphHandle(), 2);
    EXPECT_EQ(context.chartSymbol(0), 42);
    EXPECT_EQ(context.symbolFloss(0).rgb, MakeRgb(10, 20, 30));
    // One special was added, yet the result is 0: it is the last valid index, so no chart gives
    // -1.
    EXPECT_EQ(context.countSpecials(), 0);
    EXPECT_EQ(context.special(0), knot);
    EXPECT_EQ(context.activeView(), &ChartViews[2]);
    EXPECT_EQ(context.fontLibrary(2).glyphWidth, 6);
    EXPECT_EQ(context.specialsView(), kSpecialsOff);

    // The reference obtained earlier is reused, so its answers must follow ActiveGraph at each
    // call.
    ActiveGraph = nullptr;
    EXPECT_EQ(context.graphHandle(), -1);
    EXPECT_EQ(context.activeView(), nullptr);
    EXPECT_EQ(context.countSpecials(), -1);
    ActiveGraph = previous;
}

} // namespace
} // namespace gmh::chartwindow
