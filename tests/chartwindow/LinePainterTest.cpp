/*
 * Checks how chart lines become canvas calls: anchor points to pixels, clipping, then the styled
 * strokes and marks. The drawing tests run a painter on a RecordingCanvas and examine the recorded
 * calls, with their kind, points, colour and pen, instead of pixels. Line and Surface build the
 * input, and the painters may write to both, so the tests make fresh ones for each run. Where a
 * FakePainterContext is declared it comes before the drawing, because it installs itself as the
 * source of colours, styles and view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FakePainterContext.h"
#include "chartwindow/LinePainter.h"
#include "platform/RecordingCanvas.h"

namespace gmh::chartwindow {
namespace {

// The style goes into keyLine, the field that otherwise names a colour key entry; DrawStyledLine
// is called directly here, with no key lookup in between.
LineRecord Line(int c1, int r1, int a1, int c2, int r2, int a2, int style)
{
    LineRecord l;
    l.start.column = c1;
    l.start.row = r1;
    l.start.anchor = static_cast<uint8_t>(a1);
    l.end.column = c2;
    l.end.row = r2;
    l.end.anchor = static_cast<uint8_t>(a2);
    l.keyLine = style;
    return l;
}

// The clip runs from the default left and top to the given size, and one cell size serves both the
// marks and the anchors, so column 2 of 20-pixel cells lies at x = 40.
LineDrawParams Surface(int cell, int width = 400, int height = 300)
{
    LineDrawParams p;
    p.fPenFactor = 0.4f;
    p.lClipRight = width;
    p.lClipBottom = height;
    p.iStyleCell = p.iAnchorCellWidth = p.iAnchorCellHeight = cell;
    return p;
}

TEST(AnchorPointToPixel, EachAnchorCodeAndTheOffset)
{
    // Codes 0, 8 and the out-of-range 13 all give the corner. The far points expect 28, where
    // cutting 7.5 down would give 27, so they sit 2 pixels inside the far edge just as the near
    // ones at 22 sit inside the near edge.
    struct Case { int anchor, x, y; };
    // Column 2, row 3 of 10-pixel cells: the corner is (20, 30).
    for (const Case c : {Case{0, 20, 30}, {1, 25, 30}, {2, 20, 35}, {3, 25, 35}, {4, 22, 32}, {5, 25, 32},
                         {6, 28, 32}, {7, 22, 35}, {8, 20, 30}, {9, 28, 35}, {10, 22, 38}, {11, 25, 38},
                         {12, 28, 38}, {13, 20, 30}}) {
        IntPoint p;
        CellPoint cp;
        cp.column = 2;
        cp.row = 3;
        cp.anchor = static_cast<uint8_t>(c.anchor);
        AnchorPointToPixel(cp, p, 10, 10, 0);
        EXPECT_EQ(p, (IntPoint{c.x, c.y})) << "anchor " << c.anchor;
    }
    IntPoint p;
    CellPoint corner;
    corner.column = 1;
    AnchorPointToPixel(corner, p, 22, 22, 3); // half the offset, truncated, on both coordinates
    // Column 1 of 22-pixel cells is x = 22 and row 0 is y = 0; an offset of 3 adds 3 / 2 = 1 to
    // each.
    EXPECT_EQ(p, (IntPoint{23, 1}));
}

TEST(ClipLineToRect, InsideSameSideAndCrossings)
{
    // The right and bottom values count as inside: clipped ends land on x = 100 and y = 50
    // themselves.
    const ClipRect r{0, 0, 100, 50};
    struct Case { IntPoint s, e, cs, ce; };
    for (const Case c : {
             Case{{10, 10}, {90, 40}, {10, 10}, {90, 40}},        // inside: unchanged
             Case{{-10, -5}, {-20, 40}, {0, 0}, {0, 0}},          // both left: nothing
             Case{{10, 60}, {90, 70}, {0, 0}, {0, 0}},            // both below
             Case{{50, -20}, {50, 80}, {50, 0}, {50, 50}},        // vertical through top and bottom
             Case{{50, 80}, {50, -20}, {50, 50}, {50, 0}},        // the same drawn upward
             Case{{-50, 25}, {150, 25}, {0, 25}, {100, 25}},      // horizontal through both sides
             Case{{150, 25}, {-50, 25}, {100, 25}, {0, 25}},      // right to left
             Case{{-10, -10}, {60, 60}, {0, 0}, {50, 50}},        // diagonal through two corners
         }) {
        // The function changes both ends in place, so it gets copies. A line that misses the
        // rectangle comes back with both ends at (0, 0), which makes it a line of no length.
        IntPoint s = c.s, e = c.e;
        ClipLineToRect(s, e, r);
        EXPECT_EQ(s, c.cs) << c.s.x << "," << c.s.y << " " << c.e.x << "," << c.e.y;
        EXPECT_EQ(e, c.ce) << c.s.x << "," << c.s.y << " " << c.e.x << "," << c.e.y;
    }
}

TEST(DrawStyledLine, ALineOutsideOrOfZeroLengthDrawsNothingAndKeepsTheBackgroundMode)
{
    test::FakePainterContext context;
    for (int style = 0; style < kLineStyleCount; ++style) {
        RecordingCanvas dc;
        // Set to a value the painter would change when it draws, so that returning early without
        // touching the mode can be told from drawing.
        dc.setBackgroundMode(BackgroundMode::Opaque);
        LineDrawParams p = Surface(20);
        LineRecord outside = Line(30, 1, 0, 40, 5, 3, style); // both right of the 400-pixel clip
        DrawStyledLine(dc, outside, p);
        LineRecord point = Line(3, 3, 3, 3, 3, 3, style);
        DrawStyledLine(dc, point, p);
        // Anchor 4 lies inside the cell, which covers equal ends away from the corner and the
        // centre.
        LineRecord samePixel = Line(3, 3, 4, 3, 3, 4, style);
        DrawStyledLine(dc, samePixel, p);
        EXPECT_TRUE(dc.calls.empty()) << "style " << style;
        EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Opaque);
    }
}

TEST(DrawStyledLine, ColourModesAndTheirEntryField)
{
    test::FakePainterContext context;
    context.lineColours = {MakeRgb(10, 20, 30), -1};
    // With no fabric colour set, mode -1 is expected to draw in white.
    context.view.lFabricColor = -1;
    struct Case { int mode, entry; Rgb colour; int entryAfter; };
    // Modes -1 and 0 leave keyLine at 7, while the modes from 1 up set it to 0. Mode 3 takes the
    // colour of the entry first: entry 0 gives (10, 20, 30), and entry 1, which has no colour,
    // gives white. The unknown mode 9 falls back to black.
    for (const Case c : {Case{-1, 7, kWhite, 7}, {0, 7, kBlack, 7}, {1, 7, kBlack, 0}, {2, 7, kWhite, 0},
                         {3, 0, MakeRgb(10, 20, 30), 0}, {3, 1, kWhite, 0}, {9, 0, kBlack, 0}}) {
        RecordingCanvas dc;
        LineDrawParams p = Surface(20);
        p.iColorMode = c.mode;
        LineRecord l = Line(1, 1, 0, 5, 1, 0, c.entry);
        DrawStyledLine(dc, l, p);
        // The painter writes to the caller's record, so the field is read after the call.
        EXPECT_EQ(l.keyLine, c.entryAfter) << "mode " << c.mode;
        ASSERT_FALSE(dc.calls.empty()) << "mode " << c.mode;
        EXPECT_EQ(dc.calls[0].color, c.colour) << "mode " << c.mode;
        EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Transparent);
    }
}

// Marks are laid out from the start point toward the end point, whichever way a line runs.
TEST(DrawStyledLine, RepeatingStylesWalkFromTheStartInBothDirections)
{
    test::FakePainterContext context;
    for (int style : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        for (bool leftward : {false, true}) {
            RecordingCanvas dc;
            LineDrawParams p = Surface(20);
            LineRecord l = leftward ? Line(12, 2, 0, 2, 2, 0, style) : Line(2, 2, 0, 12, 2, 0, style);
            DrawStyledLine(dc, l, p);
            std::vector<int> xs;
            for (const RecordedCall& c : dc.calls) {
                // The line is 200 pixels long, from x = 40 to 240, so a level stroke of more than
                // 100 pixels can't be a single mark.
                if (c.kind == RecordedCall::Line && c.points[0].y == c.points[1].y && std::abs(c.points[1].x - c.points[0].x) > 100)
                    continue; // the main stroke
                if (c.kind == RecordedCall::Ellipse || c.kind == RecordedCall::Polygon || c.kind == RecordedCall::Line) {
                    // The mean x of a call's points stands for the mark's position, whatever its
                    // shape.
                    int sum = 0;
                    for (const CanvasPoint& pt : c.points)
                        sum += pt.x;
                    xs.push_back(sum / static_cast<int>(c.points.size()));
                }
            }
            ASSERT_GE(xs.size(), 4u) << "style " << style;
            // Marks cover the line from end to end and come in order from the start.
            for (size_t i = 1; i < xs.size(); ++i) {
                // One pixel of slack allows for the whole-number division in the mean.
                if (leftward)
                    EXPECT_LE(xs[i], xs[i - 1] + 1) << "style " << style;
                else
                    EXPECT_GE(xs[i], xs[i - 1] - 1) << "style " << style;
            }
            const int first = xs.front(), last = xs.back();
            // The first and last marks may lie up to one 20-pixel cell away from the line's ends.
            EXPECT_LE(std::abs(first - (leftward ? 240 : 40)), 20) << "style " << style;
            EXPECT_LE(std::abs(last - (leftward ? 40 : 240)), 20) << "style " << style;
        }
    }
}

TEST(DrawStyledLine, TheFirstDotOfStyle7LiesAlongTheAngleFromTheStart)
{
    test::FakePainterContext context;
    for (bool leftward : {false, true}) {
        RecordingCanvas dc;
        LineDrawParams p = Surface(30);
        LineRecord l = leftward ? Line(10, 2, 0, 2, 2, 0, 7) : Line(2, 2, 0, 10, 2, 0, 7);
        DrawStyledLine(dc, l, p);
        const auto dots = dc.callsOf(RecordedCall::Ellipse);
        ASSERT_FALSE(dots.empty());
        const int r = 5; // nint(1 x nint(30 / 6))
        // The ellipse is recorded by two opposite corners of its box, so their middle is the dot's
        // centre. For the leftward line that is 305, just outside the line's own span of 60 to
        // 300.
        const int cx = (dots[0].points[0].x + dots[0].points[1].x) / 2;
        // θ is 0 both ways, so the first dot sits r pixels right of the start.
        EXPECT_EQ(cx, (leftward ? 300 : 60) + r);
        EXPECT_EQ(dots[0].brush, kBlack);
    }
}

TEST(DrawStyledLine, CrossbarsOnALineOnePixelOffHorizontalAreFullLength)
{
    test::FakePainterContext context;
    for (int style : {9, 10, 15, 16, 17}) {
        for (int dy : {1, -1}) {
            RecordingCanvas dc;
            LineDrawParams p = Surface(30);
            // The ends are given in pixels here. Read as 30-pixel cells, column 20 would be x =
            // 600, beyond the 400-pixel clip, and one row would be 30 pixels instead of the single
            // pixel this test needs.
            p.iPixelEnds = 1;
            LineRecord l = Line(20, 50, 0, 200, 50 + dy, 0, style);
            DrawStyledLine(dc, l, p);
            const auto bars = dc.callsOf(RecordedCall::Polygon);
            ASSERT_FALSE(bars.empty());
            // The first two corners of a bar span its length; the absolute value makes the check
            // independent of which way the line slopes.
            const int height = std::abs(bars[0].points[1].y - bars[0].points[0].y);
            EXPECT_GE(height, 4) << "style " << style << " dy " << dy; // 2 x nint(30/5 x 0.4) or more
        }
    }
}

TEST(DrawStyledLine, OnePixelCellsGiveNoMarksAndZeroFactorsCountAsOne)
{
    test::FakePainterContext context;
    // Every style ends; those whose step rounds to 0 at one pixel a cell draw no marks (styles
    // 6 and 12 to 14 step by fractions of a pixel and still draw).
    for (int style = 0; style < kLineStyleCount; ++style) {
        RecordingCanvas dc;
        LineDrawParams p = Surface(1);
        p.fPenFactor = 1.0f;
        LineRecord l = Line(1, 1, 0, 90, 40, 0, style);
        DrawStyledLine(dc, l, p);
        const bool mainStroke = style <= 2;
        const bool fractionalStep = style == 6 || (style >= 12 && style <= 14);
        // For the styles with a fractional step it is enough that the call returns; the number of
        // their marks is not fixed here.
        if (!fractionalStep) {
            EXPECT_EQ(dc.calls.size(), mainStroke ? 1u : 0u) << "style " << style;
        }
    }
    RecordingCanvas dc;
    LineDrawParams p = Surface(20);
    p.fSizeFactor = 0.0f;
    p.fWidthFactor = 0.0f;
    LineRecord l = Line(1, 1, 0, 9, 1, 0, 3);
    DrawStyledLine(dc, l, p);
    // The replaced factors are written back to the caller's parameters, so a caller that reuses
    // them sees 1 and not 0.
    EXPECT_EQ(p.fSizeFactor, 1.0f);
    EXPECT_EQ(p.fWidthFactor, 1.0f);
    EXPECT_FALSE(dc.calls.empty());
}

TEST(DrawLineOnScreen, DrawsTheEntrysStyleAndMirrorsAPlainLineOnTheSilhouette)
{
    test::FakePainterContext context;
    context.view = test::ViewAt(20);
    // The line's columns count from the view's first column. On the silhouette, at one pixel a
    // cell, columns 1 and 6 therefore become x = 6 and 11.
    context.view.iFirstCol = 5;
    context.lineStyles = {{12, 1.0f, 1.0f}};
    RecordingCanvas condensed({100, 100});
    Picture silhouette(condensed);
    // The context keeps a bare pointer, so the picture and its canvas have to outlive the drawing
    // calls below.
    context.silhouettePicture = &silhouette;
    RecordingCanvas dc;
    DrawLineOnScreen(Line(1, 1, 0, 6, 1, 0, 0), dc, 0);
    EXPECT_FALSE(dc.callsOf(RecordedCall::Polygon).empty()); // diamonds
    const auto plain = condensed.callsOf(RecordedCall::Line);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].points[0], (CanvasPoint{6, 1}));
    EXPECT_EQ(plain[0].points[1], (CanvasPoint{11, 1}));
    EXPECT_EQ(plain[0].color, kBlack);

    RecordingCanvas erased;
    context.view.lFabricColor = MakeRgb(1, 2, 3);
    // The last argument of -1 draws in the fabric colour, which is how a line is erased; every
    // recorded call has to carry that colour, marks included.
    DrawLineOnScreen(Line(1, 1, 0, 6, 1, 0, 0), erased, -1);
    for (const RecordedCall& c : erased.calls)
        EXPECT_EQ(c.color, MakeRgb(1, 2, 3));
}

TEST(DrawLineBetweenCells, WidthByCellSizeAndTheDrawingModeRestored)
{
    for (int cell : {7, 20}) {
        RecordingCanvas dc;
        // A mode other than the one the painter uses, so the last check shows that the old mode is
        // put back.
        dc.setRasterMode(RasterMode::XorPen);
        ChartView view = test::ViewAt(cell);
        DrawLineBetweenCells(Line(1, 1, 3, 2, 2, 0, 0), MakeRgb(9, 9, 9), dc, view);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].raster, RasterMode::CopyPen);
        EXPECT_EQ(dc.calls[0].penWidth, cell < 10 ? 1 : 3);
        // Anchor 3 is the cell's centre: 7 + 3 = 10 for the small cell and 20 + 10 = 30 for the
        // large one. The pen is 1 pixel wide below a cell size of 10 and otherwise the view's line
        // width of 3.
        EXPECT_EQ(dc.calls[0].points[0], (CanvasPoint{cell + cell / 2, cell + cell / 2}));
        EXPECT_EQ(dc.rasterMode(), RasterMode::XorPen);
    }
}

} // namespace
} // namespace gmh::chartwindow
