// The layers of a chart page on recorded pages: symbols in their styles and shapes, the grid's
// widths and phases, backstitch lines and special stitches. The grid corner is at device pixel
// (301, 301): half-inch margins at 600 pixels per inch plus one pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PrintFixture.h"
#include "settings/Options.h"

namespace gmh::test {
namespace {

constexpr int32_t kG = 301;

// Lets the tests write pixels relative to the grid corner: with 40-pixel squares, At(81, 41) lies
// one pixel inside the corner of column 2, row 1.
CanvasPoint At(int32_t x, int32_t y) { return {kG + x, kG + y}; }

class PrintLayers : public PrintChartTest {
protected:
    void SetUp() override
    {
        // The used area is ten by ten squares, so with squares of 60 pixels the grid ends at
        // At(600, 600).
        open(120, 120);
        setUsed(0, 0, 9, 9);
        settings().GridStyle = 4; // no grid unless a test asks for one
    }
    // Reads the first page of the latest preview. The result is a copy, so a test has to ask again
    // after each preview() to see what changed settings draw.
    std::vector<RecordedCall> calls(RecordedCall::Kind kind) { return page(0).callsOf(kind); }
    // Counts lines with exactly these two ends, drawn in either direction. A longer line that
    // merely covers the stretch does not count, which is how whole lines are told from lines drawn
    // square by square.
    int linesBetween(CanvasPoint a, CanvasPoint b)
    {
        const auto lines = calls(RecordedCall::Line);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const RecordedCall& c) {
            return (c.points[0] == a && c.points[1] == b) || (c.points[0] == b && c.points[1] == a);
        }));
    }
};

TEST_F(PrintLayers, AFullStitchAsGlyphOrColouredBlock)
{
    settings().GridCount = 15.0f; // 40-pixel squares
    addSymbols({Floss(200, 100, 50)});
    setCell(2, 1, Cell(1, 1));
    ASSERT_TRUE(preview());
    auto texts = calls(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The square starts at 2 * 40 = 80 across and 1 * 40 = 40 down, and the glyph is anchored one
    // pixel inside it, clear of the grid line. The font is 38 high, the square less a pixel on
    // either side.
    EXPECT_EQ(texts[0].points[0], At(81, 41));
    EXPECT_EQ(texts[0].text, std::string(1, static_cast<char>(10 + 33)));
    EXPECT_EQ(texts[0].color, kBlack);
    EXPECT_EQ(texts[0].font, state.hSymbolFonts[0]);
    EXPECT_EQ(texts[0].font.height, -38);
    EXPECT_TRUE(calls(RecordedCall::FillRect).empty());

    settings().SymbolStyle = 4;
    ASSERT_TRUE(preview());
    EXPECT_TRUE(calls(RecordedCall::Text).empty());
    const auto fills = calls(RecordedCall::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points[0], At(81, 41));
    // The block is shifted by the same pixel as the glyph, so it ends at 121 and 81 and still
    // measures 40 by 40.
    EXPECT_EQ(fills[0].points[1], At(121, 81));
    EXPECT_EQ(fills[0].color, MakeRgb(200, 100, 50));

    settings().SymbolStyle = 1;
    ASSERT_TRUE(preview());
    EXPECT_EQ(calls(RecordedCall::Text).at(0).color, MakeRgb(200, 100, 50));
}

TEST_F(PrintLayers, AHalfStitchFillsItsTriangleAndDrawsItsDividerOnce)
{
    settings().GridCount = 15.0f;
    settings().SymbolStyle = 2;
    addSymbols({Floss(0, 128, 0)});
    setCell(2, 1, Cell(2, 0, 1));
    ASSERT_TRUE(preview());
    const auto triangles = calls(RecordedCall::FillPolygon);
    ASSERT_EQ(triangles.size(), 1u);
    // The half above the diagonal: its corners are the square's top left, bottom right and top
    // right. They stay within 81 to 120 and 41 to 80, while a full block's rectangle runs to 121
    // and 81.
    EXPECT_EQ(triangles[0].points, (std::vector<CanvasPoint>{At(81, 41), At(120, 80), At(120, 41)}));
    const auto texts = calls(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The glyph of the half moves 20 pixels right, half a square, and takes the second symbol font
    // instead of the one for full stitches.
    EXPECT_EQ(texts[0].points[0], At(101, 41));
    EXPECT_EQ(texts[0].color, kWhite);
    EXPECT_EQ(texts[0].font, state.hSymbolFonts[1]);
    EXPECT_EQ(linesBetween(At(81, 41), At(120, 80)), 1);

    // Both halves present: the divider they share is drawn once, the same ink.
    setCell(2, 1, Cell(2, 1, 1));
    ASSERT_TRUE(preview());
    EXPECT_EQ(linesBetween(At(81, 41), At(120, 80)), 1);
    EXPECT_EQ(calls(RecordedCall::FillPolygon).size(), 2u);
}

// The anchors are compared as a list, so the order of drawing counts as well as the places: top,
// left, right, bottom.
TEST_F(PrintLayers, DiagonalQuarterGlyphsSitWhereTheirPartsAre)
{
    settings().GridCount = 20.0f; // 30-pixel squares
    addSymbols({Floss(1, 2, 3)});
    setCell(0, 0, Cell(4, 1, 1, 1, 1));
    ASSERT_TRUE(preview());
    std::vector<CanvasPoint> anchors;
    for (const RecordedCall& c : calls(RecordedCall::Text))
        anchors.push_back(c.points[0]);
    EXPECT_EQ(anchors, (std::vector<CanvasPoint>{At(11, 1), At(2, 12), At(20, 12), At(10, 19)}));
}

TEST_F(PrintLayers, StitchStrokesInTheFlossColourWithAPenOfASixthSquare)
{
    // The count is squares per inch, so 600 / 36 gives squares of exactly 36 pixels. The check of
    // iSquarePixelsX below guards against rounding to 35, which would shift every expected number.
    settings().GridCount = 600.0f / 36.0f; // 36-pixel squares
    settings().SymbolStyle = 5;
    addSymbols({Floss(0, 0, 255)});
    setCell(0, 0, Cell(1, 1));
    ASSERT_TRUE(preview());
    ASSERT_EQ(state.iSquarePixelsX, 36);
    const auto lines = calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The two strokes form a cross inset by 3 pixels, a twelfth of the square, running from 3 to
    // 33. The pen is 36 / 6 = 6 pixels wide.
    EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{At(3, 3), At(33, 33)}));
    EXPECT_EQ(lines[1].points, (std::vector<CanvasPoint>{At(3, 33), At(33, 3)}));
    EXPECT_EQ(lines[0].penWidth, 6);
    EXPECT_EQ(lines[0].color, MakeRgb(0, 0, 255));
    EXPECT_TRUE(calls(RecordedCall::Text).empty());
    EXPECT_EQ(document.PenWidth(), 2.0); // one pixel of 2.4 twips, kept as whole twips

    // Top and bottom halves, squares 40 wide and 60 high.
    settings().GridCount = 15.0f;
    view().fAspect = 1.5f;
    setCell(0, 0, Cell(6, 1, 1));
    ASSERT_TRUE(preview());
    ASSERT_EQ(state.iSquarePixelsY, 60);
    // Each half draws its own stroke along the middle of the square, hence two lines with the same
    // ends, and one upright from its outer edge to the middle. The inset stays 3 on the long side
    // too, so the lower upright starts at 60 - 3 = 57.
    EXPECT_EQ(linesBetween(At(3, 30), At(37, 30)), 2);
    EXPECT_EQ(linesBetween(At(20, 3), At(20, 30)), 1);
    EXPECT_EQ(linesBetween(At(20, 57), At(20, 30)), 1);
}

// An unknown style must neither fail the print nor fall back to glyphs or blocks. The line between
// the left and right halves, at 20 of 40 pixels, does not depend on the style and stays.
TEST_F(PrintLayers, AStoredSymbolStyleOutsideTheListDrawsOnlyDividers)
{
    settings().GridCount = 15.0f;
    settings().SymbolStyle = 9;
    addSymbols({Floss(9, 9, 9)});
    setCell(0, 0, Cell(5, 1, 1));
    ASSERT_TRUE(preview());
    EXPECT_TRUE(calls(RecordedCall::Text).empty());
    EXPECT_TRUE(calls(RecordedCall::FillRect).empty());
    EXPECT_EQ(linesBetween(At(20, 1), At(20, 40)), 1);
}

TEST_F(PrintLayers, BorderSquaresOutsideTheGridAreNotRead)
{
    // Two border squares move the chart's first square to 2 * 60 pixels from the grid corner.
    // Exactly one glyph on the page shows that the squares around the chart yielded no stitches of
    // their own.
    settings().BorderSquares = 2;
    addSymbols({Floss(9, 9, 9)});
    setCell(0, 0, Cell(1, 1));
    ASSERT_TRUE(preview());
    ASSERT_EQ(calls(RecordedCall::Text).size(), 1u);
    EXPECT_EQ(calls(RecordedCall::Text)[0].points[0], At(2 * 60 + 1, 2 * 60 + 1));
}

// Pen widths of the grid lines on the page: {thin, heavy} as drawn.
std::set<int> PenWidths(const std::vector<RecordedCall>& lines)
{
    // A set, so thin and heavy lines that come out equally wide collapse to one entry, as with
    // width 0 below.
    std::set<int> widths;
    for (const RecordedCall& c : lines)
        widths.insert(c.penWidth);
    return widths;
}

TEST_F(PrintLayers, GridWidthsByStyle)
{
    struct Case {
        int32_t style, width;
        std::set<int> pens;
    };
    // Widths are in hundredths. Style 0 has thin and heavy lines, and 150 gives pens of 2 and 4.
    // The pair 49 and 50 in style 2 pins the step from one pixel to two. Style 7 is not a listed
    // style and gets a one-pixel pen even at width 300.
    const Case cases[] = {{0, 100, {1, 3}}, {0, 150, {2, 4}}, {0, 0, {1}},    {1, 200, {2}}, {2, 49, {1}},
                          {2, 50, {2}},     {3, 100, {1, 3}}, {7, 300, {1}}};
    for (const Case& c : cases) {
        settings().GridStyle = c.style;
        settings().GridWidth = c.width;
        ASSERT_TRUE(preview());
        const auto lines = calls(RecordedCall::Line);
        EXPECT_EQ(PenWidths(lines), c.pens) << c.style << " " << c.width;
        // Every style draws the closing edges, vertical ones included.
        EXPECT_GE(linesBetween(At(600, 0), At(600, 600)), 1) << c.style << " " << c.width;
    }
    settings().GridStyle = 4;
    ASSERT_TRUE(preview());
    EXPECT_TRUE(calls(RecordedCall::Line).empty());
}

TEST_F(PrintLayers, SolidLinesAreWholeDottedOnesGoSquareBySquare)
{
    settings().GridStyle = 1;
    ASSERT_TRUE(preview());
    EXPECT_EQ(calls(RecordedCall::Line).size(), 22u + 4u); // every boundary, then the heavy ones again
    // The left edge is both an ordinary boundary and a heavy line, so it is drawn twice. Ten
    // squares have 11 boundaries each way, 22 in all, and heavy lines at 0 and 10 each way add 4.
    EXPECT_EQ(linesBetween(At(0, 0), At(0, 600)), 2);
    settings().GridStyle = 3;
    ASSERT_TRUE(preview());
    const auto lines = calls(RecordedCall::Line);
    const auto dotted = std::count_if(lines.begin(), lines.end(), [](const RecordedCall& c) { return c.penStyle == PenStyle::Dot; });
    // Two directions, 11 boundaries each, 10 pieces per boundary: 220 dotted lines.
    EXPECT_EQ(dotted, 2 * 11 * 10);
    // One piece of the left edge, from the first square's end to the second's. The heavy line over
    // it runs the whole length and so is not counted here.
    EXPECT_EQ(linesBetween(At(0, 60), At(0, 120)), 1);
}

TEST_F(PrintLayers, HeavyLinesKeepTheirPhaseAcrossPages)
{
    setUsed(0, 0, 99, 9); // page columns of 74 and 26 squares
    settings().GridStyle = 2;
    ASSERT_TRUE(preview());
    ASSERT_EQ(outputs.preview.size(), 2u);
    // Keeps only the upright lines and gives their distance from the grid corner, in the order
    // drawn.
    auto verticalHeavy = [](const RecordingCanvas& p) {
        std::vector<int32_t> xs;
        for (const RecordedCall& c : p.callsOf(RecordedCall::Line))
            if (c.points[0].x == c.points[1].x)
                xs.push_back(c.points[0].x - kG);
        return xs;
    };
    // Every tenth square of 60 pixels is 600 apart. The last is at square 70, and the page break
    // at 74 gets no heavy line of its own.
    EXPECT_EQ(verticalHeavy(page(0)), (std::vector<int32_t>{0, 600, 1200, 1800, 2400, 3000, 3600, 4200}));
    // Squares 80 and 90 of the printed area, and the closing edge.
    EXPECT_EQ(verticalHeavy(page(1)), (std::vector<int32_t>{6 * 60, 16 * 60, 26 * 60}));
}

TEST_F(PrintLayers, BackstitchLinesThatTouchThePage)
{
    KeyLine style;
    graph->ColorKey().AddLineKey(style);
    LineRecord l;
    l.start = {2, 2, 8};
    l.end = {5, 2, 8};
    graph->AddLine(false, l);
    l.start = {-9, 1, 8}; // both ends left of the page
    l.end = {-3, 1, 8};
    graph->AddLine(false, l);
    ASSERT_TRUE(preview());
    auto lines = calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 1u);
    // From column 2 to column 5 on row 2, at 60 pixels a square. The line left of the page is
    // missing from the list.
    EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{At(120, 120), At(300, 120)}));
    EXPECT_EQ(lines[0].color, kBlack);
    const int width100 = lines[0].penWidth;

    settings().LineWidth = 0;
    ASSERT_TRUE(preview());
    // A width of 0 prints with the same pen as the fixture's own width, not with a thinner one or
    // none.
    EXPECT_EQ(calls(RecordedCall::Line).at(0).penWidth, width100);

    settings().LineStyle = 3; // a line entry without a floss colour prints white
    ASSERT_TRUE(preview());
    EXPECT_EQ(calls(RecordedCall::Line).at(0).color, kWhite);

    settings().LineStyle = 4;
    ASSERT_TRUE(preview());
    EXPECT_TRUE(calls(RecordedCall::Line).empty());
}

TEST_F(PrintLayers, SpecialStitchesAsGlyphsCirclesAndCrosses)
{
    settings().GridCount = 30.0f; // 20-pixel squares
    addSymbols({Floss(250, 0, 0)});
    SpecialRecord k;
    k.position = {3, 2, 0};
    k.symbol = 1;
    graph->AddSpecial(false, k);
    k.symbol = 0; // no entry: skipped
    graph->AddSpecial(false, k);

    ASSERT_TRUE(preview());
    auto texts = calls(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The glyph box centred on the square's corner, inset a thirtieth of a square.
    EXPECT_EQ(texts[0].points[0], At(61 - 10 + 1, 41 - 10 + 1));
    EXPECT_EQ(texts[0].color, kBlack);
    EXPECT_EQ(texts[0].background, BackgroundMode::Opaque);

    settings().SymbolStyle = 2;
    settings::iTranspSpcl = 1;
    // The result is kept and the global put back before the assertion, because a failing ASSERT
    // leaves the test at once and would let the transparent setting leak into later tests.
    const bool printed = preview();
    settings::iTranspSpcl = 0;
    ASSERT_TRUE(printed);
    texts = calls(RecordedCall::Text);
    EXPECT_EQ(texts.at(0).color, kWhite);
    EXPECT_EQ(texts.at(0).background, BackgroundMode::Transparent);

    settings().SpecialStyle = 1;
    ASSERT_TRUE(preview());
    const auto circles = calls(RecordedCall::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    // The circle is centred on (61, 41), the corner the glyph used, and is 10 pixels across, half
    // a square. The cross below uses the diagonals of the same box.
    EXPECT_EQ(circles[0].points, (std::vector<CanvasPoint>{At(56, 36), At(66, 46)}));
    EXPECT_EQ(circles[0].penWidth, 3);
    EXPECT_EQ(circles[0].brush, MakeRgb(250, 0, 0));

    settings().SpecialStyle = 2;
    ASSERT_TRUE(preview());
    EXPECT_EQ(linesBetween(At(56, 36), At(66, 46)), 1);
    EXPECT_EQ(linesBetween(At(56, 46), At(66, 36)), 1);
}

} // namespace
} // namespace gmh::test
