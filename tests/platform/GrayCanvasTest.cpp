// Drawing in gray tones: every colour reaches the canvas drawn on as the gray of its lightness,
// and the shapes, places and settings as they were given.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GrayCanvas.h"
#include "platform/RecordingCanvas.h"

namespace gmh {
namespace {

constexpr Rgb kGray(int level) { return MakeRgb(level, level, level); }

TEST(GrayOf, WeighsRedGreenAndBlueAsPrintDriversDo)
{
    // The three pure colours below give 87, 127 and 39, which add up to 253, yet white stays 255:
    // the parts cannot be rounded one by one and then added.
    EXPECT_EQ(GrayOf(kWhite), kWhite);
    EXPECT_EQ(GrayOf(kBlack), kBlack);
    EXPECT_EQ(GrayOf(MakeRgb(255, 0, 0)), kGray(87));
    EXPECT_EQ(GrayOf(MakeRgb(0, 255, 0)), kGray(127));
    EXPECT_EQ(GrayOf(MakeRgb(0, 0, 255)), kGray(39));
    EXPECT_EQ(GrayOf(kGray(130)), kGray(130)) << "a gray stays itself";
    EXPECT_EQ(GrayOf(kPaletteRelative | MakeRgb(255, 0, 0)), kGray(87)) << "the flag callers may add is no colour";
}

TEST(GrayCanvas, PassesEveryColourOnAsItsGray)
{
    const Rgb red = MakeRgb(255, 0, 0), green = MakeRgb(0, 255, 0), blue = MakeRgb(0, 0, 255);
    RecordingCanvas page({200, 200}, 600);
    GrayCanvas gray(page);
    // Setting the pen, brush or text colour records no call of its own; the values appear in the
    // next shape or text that uses them.
    gray.setPen(red, 3, PenStyle::Dot);
    gray.setBrush(green);
    gray.drawRectangle(1, 2, 30, 40);
    gray.fillRect(5, 6, 7, 8, blue);
    gray.fillBox(5, 6, 7, 8, red);
    const std::vector<CanvasPoint> triangle{{0, 0}, {10, 0}, {0, 10}};
    gray.fillPolygon(triangle, green);
    gray.setPixel(9, 9, blue);
    const std::vector<Rgb> pixels{red, green};
    // Two pixels wide and one high, so the span must hold two colours.
    gray.drawPixels(20, 20, 2, 1, pixels);
    gray.setTextColor(blue);
    gray.drawText(50, 60, "Key");

    // One call for each of the seven drawing steps, in order; stops here if any is missing, since
    // the lines below index up to 6.
    ASSERT_EQ(page.calls.size(), 7u);
    const RecordedCall& outlined = page.calls[0];
    EXPECT_EQ(outlined.kind, RecordedCall::Rectangle);
    EXPECT_EQ(outlined.color, kGray(87));
    EXPECT_EQ(outlined.penWidth, 3);
    EXPECT_EQ(outlined.penStyle, PenStyle::Dot);
    EXPECT_EQ(outlined.brush, kGray(127));
    EXPECT_EQ(outlined.points, (std::vector<CanvasPoint>{{1, 2}, {30, 40}}));
    EXPECT_EQ(page.calls[1].color, kGray(39));
    EXPECT_EQ(page.calls[2].color, kGray(87));
    EXPECT_EQ(page.calls[3].color, kGray(127));
    EXPECT_EQ(page.calls[3].points, triangle);
    EXPECT_EQ(page.calls[4].color, kGray(39));
    EXPECT_EQ(page.calls[5].kind, RecordedCall::Pixels);
    // The recorded colour matches the first pixel, red.
    EXPECT_EQ(page.calls[5].color, kGray(87));
    EXPECT_EQ(page.calls[6].text, "Key");
    EXPECT_EQ(page.calls[6].color, kGray(39));
}

// Figures are handed to the canvas drawn on by their own numbers there, however many were
// prepared before on either canvas.
TEST(GrayCanvas, DrawsFiguresInGrayWhereverTheyGo)
{
    RecordingCanvas page({200, 200}, 600);
    LineFigure before;
    // Takes a figure number on the page before the gray canvas exists, so a count begun by the
    // gray canvas would not match the page's. Mixing up the two would draw this short line instead
    // of the cross.
    before.layers = {{{0, 0, 1, 1}}};
    (void)page.prepareFigure(before);
    GrayCanvas gray(page);
    LineFigure cross;
    cross.penWidth = 2;
    // Two layers of one line each, given as start x, start y, end x, end y; each layer takes a
    // colour of its own.
    cross.layers = {{{0, 0, 4, 4}}, {{0, 4, 4, 0}}};
    const int number = gray.prepareFigure(cross);
    // A place holds the figure's number, its x and y, and the index of the colour for its first
    // layer; later layers take the colours that follow.
    const std::vector<FigurePlace> places{{number, 10, 20, 0}, {number, 30, 40, 1}};
    const std::vector<Rgb> colours{MakeRgb(255, 0, 0), MakeRgb(0, 0, 255)};
    gray.drawFigures(places, colours);

    const std::vector<RecordedCall> lines = page.callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Place by place and layer by layer, the line is shifted by the place: 0,0 to 4,4 at 10,20
    // becomes 10,20 to 14,24.
    EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{10, 20}, {14, 24}}));
    EXPECT_EQ(lines[0].color, kGray(87));
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[1].points, (std::vector<CanvasPoint>{{10, 24}, {14, 20}}));
    EXPECT_EQ(lines[1].color, kGray(39));
    EXPECT_EQ(lines[2].points, (std::vector<CanvasPoint>{{30, 40}, {34, 44}}));
    // The second place starts at colour 1, blue, so its second layer asks for index 2, one past
    // the two colours.
    EXPECT_EQ(lines[2].color, kGray(39));
    EXPECT_EQ(lines[3].color, kBlack) << "a layer past the colours given is black";
}

} // namespace
} // namespace gmh
