#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/DrawingHelpers.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::qt {
namespace {

Rgb At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

TEST(QtCanvas, FillRectLeavesOutRightAndBottomEdgesFillBoxPaintsThem)
{
    QImage image = MakeSurfaceImage(20, 20);
    {
        QtCanvas dc(image);
        FillRectangle(dc, 8, 8, 2, 2, kRed); // corners in either order
        dc.fillBox(12, 12, 14, 14, kBlue);
    }
    EXPECT_EQ(At(image, 2, 2), kRed);
    EXPECT_EQ(At(image, 7, 7), kRed);
    EXPECT_EQ(At(image, 8, 7), kWhite);
    EXPECT_EQ(At(image, 7, 8), kWhite);
    EXPECT_EQ(At(image, 12, 12), kBlue);
    EXPECT_EQ(At(image, 14, 14), kBlue);
    EXPECT_EQ(At(image, 15, 14), kWhite);
}

TEST(QtCanvas, XorDrawingTwiceRestoresTheSurfaceAndCopyModeReturns)
{
    QImage image = MakeSurfaceImage(40, 40);
    {
        QtCanvas dc(image);
        dc.fillBox(0, 0, 39, 19, MakeRgb(10, 200, 30));
    }
    const QImage before = image.copy();
    QtCanvas dc(image);
    dc.setRasterMode(RasterMode::XorPen);
    dc.setPen(kLightGrey, 1, PenStyle::Dot);
    dc.setNullBrush();
    dc.drawRectangle(3, 3, 30, 30);
    dc.setPen(kLightGrey, 1, PenStyle::Solid);
    dc.drawLine(0, 1, 10, 1);
    dc.end();
    EXPECT_NE(image, before);
    EXPECT_EQ(At(image, 4, 1), MakeRgb(10 ^ 0xC0, 200 ^ 0xC0, 30 ^ 0xC0));
    dc.drawLine(0, 1, 10, 1);
    dc.setPen(kLightGrey, 1, PenStyle::Dot);
    dc.drawRectangle(3, 3, 30, 30);
    dc.end();
    EXPECT_EQ(image, before);

    // Text keeps its colour in exclusive-or mode.
    dc.setFont(FontSpec{"Arial", -20, 700});
    dc.setTextColor(kRed);
    dc.drawText(2, 18, "W");
    dc.end();
    bool red = false;
    for (int y = 18; y < 40; ++y)
        for (int x = 2; x < 20; ++x)
            red |= At(image, x, y) == kRed;
    EXPECT_TRUE(red);

    dc.setRasterMode(RasterMode::CopyPen);
    dc.setPen(kBlack, 1, PenStyle::Solid);
    dc.drawLine(0, 35, 10, 35);
    dc.end();
    EXPECT_EQ(At(image, 0, 35), kBlack);
    EXPECT_EQ(At(image, 10, 35), kBlack); // both end pixels
}

TEST(QtCanvas, TrianglesFillWithoutOutlineAndClipLimitsDrawing)
{
    QImage image = MakeSurfaceImage(30, 30);
    {
        QtCanvas dc(image);
        dc.setPen(kRed, 3, PenStyle::Solid);
        FillTriangle(dc, {CanvasPoint{0, 0}, CanvasPoint{20, 0}, CanvasPoint{0, 20}}, kBlue);
        dc.setClipRect(0, 25, 10, 30);
        dc.drawLine(0, 22, 29, 29);
        dc.clearClip();
    }
    EXPECT_EQ(At(image, 3, 3), kBlue);
    EXPECT_EQ(At(image, 19, 19), kWhite);
    EXPECT_EQ(At(image, 29, 29), kWhite); // outside the clip
    int red = 0;
    for (int y = 25; y < 30; ++y)
        for (int x = 0; x < 10; ++x)
            red += At(image, x, y) == kRed;
    EXPECT_GT(red, 0);
}

TEST(QtCanvas, LinesAndShapesReachingFarBeyondTheImagePaintTheirPartOfIt)
{
    // A damaged chart can put a line end a billion pixels away: the part that crosses the image
    // is painted, without walking the rest pixel by pixel or summing it in 32 bits.
    QImage image = MakeSurfaceImage(40, 40);
    {
        QtCanvas dc(image);
        dc.setPen(kRed, 1, PenStyle::Solid);
        dc.drawLine(-1'000'000'000, 5, 1'000'000'000, 5);
        dc.setPen(kBlue, 3, PenStyle::Solid);
        dc.drawLine(20, -2'000'000'000, 20, 2'000'000'000);
        const CanvasPoint band[4] = {{0, 30}, {INT32_MAX, 30}, {INT32_MAX, 35}, {0, 35}};
        dc.fillPolygon(band, MakeRgb(0, 160, 0));
    }
    for (const int x : {0, 10, 39})
        EXPECT_EQ(At(image, x, 5), kRed) << x;
    for (const int y : {0, 20, 39})
        EXPECT_EQ(At(image, 20, y), kBlue) << y;
    for (const int x : {0, 25, 39})
        EXPECT_EQ(At(image, x, 32), MakeRgb(0, 160, 0)) << x;
    EXPECT_EQ(At(image, 10, 20), kWhite);
}

TEST(QtCanvas, TextSitsBelowItsTopLeftAndIsMeasured)
{
    QImage image = MakeSurfaceImage(60, 40);
    QtCanvas dc(image);
    std::string text;
    TextRectangle rect;
    const FontSpec font = MakeFont(12, dc, 0, 700, 0, 0, "  Arial ");
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.height, -16); // 12 points at 96 pixels per inch
    MeasureText(text, dc, font, rect);
    EXPECT_EQ(text, " ");
    EXPECT_GT(rect.bottom, 12);
    EXPECT_EQ(dc.font(), FontSpec{}); // the canvas keeps its own font

    dc.setFont(font);
    dc.drawText(10, 10, "HH");
    dc.end();
    bool inkAbove = false, ink = false;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 10; ++y)
            inkAbove |= At(image, x, y) != kWhite;
        for (int y = 10; y < 30; ++y)
            ink |= At(image, x, y) != kWhite;
    }
    EXPECT_FALSE(inkAbove);
    EXPECT_TRUE(ink);
}

TEST(QtCanvas, AnExcludedRectangleStaysBlankUntilTheClipIsCleared)
{
    QImage image = MakeSurfaceImage(30, 30);
    QtCanvas dc(image);
    dc.excludeClipRect(10, 10, 20, 20);
    dc.fillRect(0, 0, 30, 30, kRed);
    dc.setPen(kBlue, 1, PenStyle::Solid);
    dc.drawLine(0, 15, 29, 15);
    dc.clearClip();
    dc.fillRect(0, 25, 30, 30, kBlue);
    dc.excludeClipRect(0, 25, 5, 30); // out of the whole surface again, after the clear
    dc.fillRect(0, 28, 30, 30, kRed);
    dc.end();
    EXPECT_EQ(At(image, 9, 9), kRed);
    EXPECT_EQ(At(image, 10, 10), kWhite);
    EXPECT_EQ(At(image, 19, 15), kWhite);
    EXPECT_EQ(At(image, 20, 15), kBlue);
    EXPECT_EQ(At(image, 20, 20), kRed);
    EXPECT_EQ(At(image, 2, 29), kBlue);
    EXPECT_EQ(At(image, 6, 29), kRed);
}

// Figures drawn at once must give the pixels of their segments drawn one by one, wherever they
// lie: wholly on the image, cut by each edge, reaching far beyond it, and for every pen width
// the stitch strokes use (the narrow pens are walked, the wide ones filled as bands and discs).
// A figure of a few pixels (the strokes of the smallest cells) is stamped, and must match too,
// also with fewer colours given than it has layers.
class FigureAsItsSegments : public ::testing::TestWithParam<int> {};

TEST_P(FigureAsItsSegments, GivesTheSamePixelsEverywhere)
{
    const int width = GetParam();
    // Layers that overlap (the later one must win), with segments in every direction, axis-aligned
    // ones, ends in either order and a single point.
    LineFigure figure;
    figure.penWidth = width;
    figure.layers = {{{1, 1, 12, 12}, {0, 9, 5, 4}, {6, 0, 6, 10}},
                     {{12, 1, 1, 12}, {3, 6, 11, 6}, {7, 7, 7, 7}},
                     {},
                     {{-2, 3, 2, -3}, {13, 13, 9, 2}}};
    LineFigure far;
    far.penWidth = width;
    far.layers = {{{0, 0, 3, 3}, {2, 2, 2'000'000'000, 5}}};
    LineFigure small;
    small.penWidth = width;
    small.layers = {{{1, 1, 0, 0}}, {{1, 0, 2, -1}, {2, -1, 0, 1}}};
    const Rgb colours[] = {kRed, kBlue, MakeRgb(0, 160, 0), MakeRgb(200, 100, 0), kBlack};
    const CanvasPoint places[] = {{20, 20}, {-5, 10}, {10, -6}, {32, 20}, {20, 34}, {-10, -10}, {60, 60}, {38, 38}};
    const CanvasPoint smallPlaces[] = {{3, 3},   {6, 3},   {9, 3},   {12, 4},  {15, 5},
                                       {0, 0},   {38, 20}, {20, 39}, {-1, 20}, {30, 1}};

    QImage batched = MakeSurfaceImage(40, 40);
    QImage single = MakeSurfaceImage(40, 40);
    {
        QtCanvas dc(batched);
        const int number = dc.prepareFigure(figure);
        EXPECT_EQ(dc.prepareFigure(figure), number);
        const int farNumber = dc.prepareFigure(far);
        EXPECT_NE(farNumber, number);
        std::vector<FigurePlace> row;
        for (const CanvasPoint& p : places)
            row.push_back({number, p.x, p.y, static_cast<uint32_t>(row.size() % 2)});
        row.push_back({farNumber, 5, 30, 3});
        const int smallNumber = dc.prepareFigure(small);
        for (const CanvasPoint& p : smallPlaces)
            row.push_back({smallNumber, p.x, p.y, static_cast<uint32_t>(row.size() % 5)});
        dc.drawFigures(row, colours);
    }
    {
        QtCanvas dc(single);
        int i = 0;
        auto draw = [&](const LineFigure& f, CanvasPoint p, size_t first) {
            for (size_t layer = 0; layer < f.layers.size(); ++layer) {
                dc.setPen(colours[first + layer], width, PenStyle::Solid);
                for (const CanvasLine& l : f.layers[layer])
                    dc.drawLine(l.x1 + p.x, l.y1 + p.y, l.x2 + p.x, l.y2 + p.y);
            }
        };
        for (const CanvasPoint& p : places)
            draw(figure, p, static_cast<size_t>(i++ % 2));
        draw(far, {5, 30}, 3);
        i = static_cast<int>(std::size(places)) + 1;
        for (const CanvasPoint& p : smallPlaces) {
            const size_t first = static_cast<size_t>(i++ % 5);
            for (size_t layer = 0; layer < small.layers.size(); ++layer) {
                dc.setPen(first + layer < std::size(colours) ? colours[first + layer] : kBlack, width, PenStyle::Solid);
                for (const CanvasLine& l : small.layers[layer])
                    dc.drawLine(l.x1 + p.x, l.y1 + p.y, l.x2 + p.x, l.y2 + p.y);
            }
        }
    }
    EXPECT_NE(batched, MakeSurfaceImage(40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(batched, x, y), At(single, x, y)) << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(PenWidths, FigureAsItsSegments, ::testing::Values(1, 2, 3, 4, 8, 12));

// Lines of one pen and boxes of one colour handed over together must give the pixels of drawing
// them one by one, whatever order the canvas paints them in: columns over the same rows and rows
// of their own among them (a grid), out of order, reversed, crossing each edge, reaching far off
// the image, for each pen the grid and line painters use, in exclusive-or and under a clip.
struct TogetherCase {
    const char* name;
    int width;
    PenStyle style;
    bool xorMode;
    bool clipped;
};

class LinesAndBoxesTogether : public ::testing::TestWithParam<TogetherCase> {};

TEST_P(LinesAndBoxesTogether, GiveThePixelsOfOneByOne)
{
    const TogetherCase c = GetParam();
    std::vector<CanvasLine> lines;
    for (int x = 0; x <= 42; x += 3)
        lines.push_back({x, 0, x, 40});
    for (int y = 40; y >= -2; y -= 4)
        lines.push_back({-1, y, 45, y});
    lines.insert(lines.end(), {{5, 30, 5, 2}, {38, 7, 2, 7}, {9, 9, 9, 9}, {1, 2, 30, 17}, {20, 39, 8, 1},
                               {-3, 12, 2'000'000'000, 12}, {7, -2'000'000'000, 7, 20}, {41, 5, 41, 12}});
    const std::vector<CanvasLine> boxes = {{10, 3, 11, 30}, {25, 3, 26, 30}, {0, 20, 39, 21}, {0, 37, 39, 37},
                                           {0, 10, 39, 10}, {30, 35, 20, 33}, {-5, -5, 2, 2}, {36, 30, 50, 34},
                                           {0, 5, 39, 5},   {10, 3, 11, 30}, {14, 18, 14, 18}, {0, 1, 39, 1},
                                           {60, 60, 70, 70}};
    const Rgb boxColour = MakeRgb(0, 150, 60);
    auto paint = [&](bool together) {
        QImage image = MakeSurfaceImage(40, 40);
        QtCanvas dc(image);
        for (int y = 0; y < 40; y += 2)
            dc.fillBox(0, y, 39, y, MakeRgb(250, 200, 90)); // something under an exclusive-or
        if (c.xorMode)
            dc.setRasterMode(RasterMode::XorPen);
        if (c.clipped)
            dc.setClipRect(3, 4, 33, 36);
        dc.setPen(kBlue, c.width, c.style);
        if (together) {
            dc.drawLines(lines);
            dc.fillBoxes(boxes, boxColour);
        } else {
            for (const CanvasLine& l : lines)
                dc.drawLine(l.x1, l.y1, l.x2, l.y2);
            for (const CanvasLine& b : boxes)
                dc.fillBox(b.x1, b.y1, b.x2, b.y2, boxColour);
        }
        dc.end();
        return image;
    };
    const QImage together = paint(true);
    const QImage single = paint(false);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(together, x, y), At(single, x, y)) << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Pens, LinesAndBoxesTogether,
    ::testing::Values(TogetherCase{"OnePixel", 1, PenStyle::Solid, false, false},
                      TogetherCase{"TwoPixels", 2, PenStyle::Solid, false, false},
                      TogetherCase{"ThreePixels", 3, PenStyle::Solid, false, false},
                      TogetherCase{"Wide", 5, PenStyle::Solid, false, false},
                      TogetherCase{"Dotted", 1, PenStyle::Dot, false, false},
                      TogetherCase{"NoPen", 1, PenStyle::Null, false, false},
                      TogetherCase{"ExclusiveOr", 1, PenStyle::Solid, true, false},
                      TogetherCase{"Clipped", 2, PenStyle::Solid, false, true}),
    [](const ::testing::TestParamInfo<TogetherCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::qt
