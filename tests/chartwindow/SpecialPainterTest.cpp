/*
 * Draws knots and font labels onto a recording canvas and checks the recorded calls, their
 * positions, colours, pens and texts, instead of pixels. The painters are not handed the
 * FakePainterContext, yet they take symbols, knots, glyphs and library data from it, so each test
 * creates one before it draws. ViewAt supplies the cell size that the expected positions are
 * worked out from. Recorded calls pile up on the canvas, so a test that draws in several steps
 * clears them or counts the sum.
 */
#include <gtest/gtest.h>

#include "FakePainterContext.h"
#include "chartwindow/SpecialPainter.h"
#include "platform/RecordingCanvas.h"

namespace gmh::chartwindow {
namespace {

// The anchor is the third member of the position. The casts are needed because a braced list does
// not accept an int for a byte.
SpecialRecord Knot(int column, int row, int anchor, int symbol)
{
    SpecialRecord s;
    s.position = {column, row, static_cast<uint8_t>(anchor)};
    s.symbol = static_cast<uint8_t>(symbol);
    return s;
}

TEST(DrawSpecials, NothingWithoutKnotsOrBelowCellSize10AndTheAreaBoundsIncluded)
{
    test::FakePainterContext context;
    context.symbolColours = {MakeRgb(9, 8, 7)};
    RecordingCanvas dc;
    Picture picture(dc);
    picture.fontName = "Other";
    DrawSpecials(picture, WholeViewArea(), test::ViewAt(20));
    // With no knots the painter leaves before it touches the font.
    EXPECT_EQ(picture.fontName, "Other");
    EXPECT_TRUE(dc.calls.empty());

    context.specials = {Knot(2, 2, 0, 1), Knot(5, 5, 0, 1), Knot(6, 5, 0, 1)};
    DrawSpecials(picture, WholeViewArea(), test::ViewAt(7));
    EXPECT_TRUE(dc.calls.empty());
    // With knots present the symbol font is chosen even though cells of 7 are too small for
    // anything to be drawn.
    EXPECT_EQ(picture.fontName, "GMSymbols 96 dpi");

    DrawArea area;
    area.first = {2, 2, 0};
    area.second = {5, 5, 0};
    DrawSpecials(picture, area, test::ViewAt(20));
    const auto discs = dc.callsOf(RecordedCall::Ellipse);
    ASSERT_EQ(discs.size(), 2u); // the knot on the area's border is drawn, the one beyond it not
    EXPECT_EQ(discs[0].brush, MakeRgb(9, 8, 7));
    // Column 2 at 20 pixels a cell is 40, and the disc's box begins 6 pixels up and left of that.
    EXPECT_EQ(discs[0].points[0], (CanvasPoint{40 - 6, 40 - 6}));
}

TEST(DrawSpecialStitch, GlyphViewsSitUpAndLeftAndTheFiftyPixelMarginHolds)
{
    test::FakePainterContext context;
    context.glyphs = {110};
    context.specialsKind = kSpecialsBlack;
    ChartView view = test::ViewAt(20);
    RecordingCanvas dc({200, 200});
    Picture picture(dc);
    DrawSpecialStitch(Knot(3, 3, 0, 1), kTrue16, picture, view);
    const auto texts = dc.callsOf(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (CanvasPoint{60 - 7, 60 - 7}));
    EXPECT_EQ(texts[0].color, kBlack);
    // Glyph 110 goes out as the single character 143, which is 33 higher.
    EXPECT_EQ(texts[0].text, std::string(1, char(143)));

    // Colour view: measured before the anchor, 50 pixels left of the picture is drawn, 51 not.
    context.specialsKind = kSpecialsColor;
    view.iFirstCol = 5;
    dc.calls.clear();
    DrawSpecialStitch(Knot(3, 0, 1, 1), kTrue16, picture, view);        // x = -40
    view.iCellWidth = 25;
    DrawSpecialStitch(Knot(3, 0, 0, 1), kTrue16, picture, view);        // x = -50
    view.iCellWidth = 26;
    DrawSpecialStitch(Knot(3, 0, 0, 1), kTrue16, picture, view);        // x = -52
    // Two of the three knots are drawn. The first column is 5, so column 3 stands at -2 cells:
    // -40, -50 and, beyond the margin, -52.
    EXPECT_EQ(dc.callsOf(RecordedCall::Ellipse).size(), 2u);

    // Erasing paints the fabric colour; none paints as white.
    view = test::ViewAt(20);
    view.lFabricColor = -1;
    context.specialsKind = kSpecialsStitches;
    dc.calls.clear();
    DrawSpecialStitch(Knot(1, 1, 2, 1), kFalse16, picture, view);
    const auto strokes = dc.callsOf(RecordedCall::Line);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].color, kWhite);
    EXPECT_EQ(strokes[0].penWidth, 4);
    EXPECT_EQ(strokes[0].points[0], (CanvasPoint{20 - 6, 30 - 6})); // anchor 2: half a cell down
}

TEST(DrawLabelText, CodesAreHeldTo32To255AndTheLoopRunsOnceWhenFirstPassesLast)
{
    test::FakePainterContext context;
    ChartView view = test::ViewAt(10);
    struct Case { int first, last; size_t labels; const char* firstText; };
    // The number of labels is last - first + 1 after both ends are held to the range: 126 - 32 + 1
    // = 95, and 32 to 255 gives 224. From 90 to 40 only the first code, Z, is drawn, and 300 to
    // 400 shrinks to 255 alone.
    for (const Case c : {Case{32, 126, 95, "sp"}, {-1000, 2000000000, 224, "sp"}, {90, 40, 1, "Z"}, {300, 400, 1, "\xff"}}) {
        context.library = {6, 8, c.first, c.last};
        RecordingCanvas dc;
        Picture picture(dc);
        picture.drawMode = kDrawModeCopyPen;
        DrawLabelText(0, picture, WholeViewArea(), view);
        const auto texts = dc.callsOf(RecordedCall::Text);
        ASSERT_EQ(texts.size(), c.labels) << c.first << ".." << c.last;
        EXPECT_EQ(texts[0].text, c.firstText);
        EXPECT_EQ(texts[0].color, kRed);
        EXPECT_EQ(texts[0].font.face, "Arial");
        // The caller's draw mode must still be in place after the labels are drawn.
        EXPECT_EQ(picture.drawMode, kDrawModeCopyPen);
        if (c.labels == 95) {
            EXPECT_EQ(texts[19].points[0], (CanvasPoint{1, 8 * 10 - 1})); // the second row of 19
        }
    }
}

} // namespace
} // namespace gmh::chartwindow
