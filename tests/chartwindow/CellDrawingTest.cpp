/*
 * Checks the painting of single chart cells in two ways: by comparing real pixels with a full
 * repaint, and by reading back the calls that a RecordingCanvas has noted. Each test first sets up
 * a FakePainterContext with a filled key and a view of a given cell size and display type, then
 * draws through a Picture laid over the canvas. Tests that need a stored chart register it under
 * kSlot and unregister it at their end, because they share that slot.
 */
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "chartwindow/CellDrawing.h"
#include "platform/RecordingCanvas.h"

namespace gmh::chartwindow {
namespace {

using test::kSlot;

// Parts left out are 0, which means an empty part.
SymbolCell Cell(uint8_t shape, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0)
{
    SymbolCell c;
    c.shape = shape;
    c.part = {p1, p2, p3, p4};
    return c;
}

// Every shape with every part, on columns 1, 3, ... of row 1, and a full stitch of each entry.
std::vector<std::pair<int, SymbolCell>> Cells()
{
    // The empty columns between the cells keep neighbours apart. The last one used is 19, so the
    // 21 columns of the test surface hold them all.
    return {{1, Cell(1, 1)},        {3, Cell(2, 2, 3)},       {5, Cell(3, 4, 5)},  {7, Cell(4, 6, 7, 8, 9)},
            {9, Cell(5, 10, 11)},   {11, Cell(6, 12, 1)},     {13, Cell(7, 2, 6, 8, 4)}, {15, Cell(1, 8)},
            {17, Cell(1, 9)},       {19, Cell(1, 12)}};
}

// A cell painted by itself gives the pixels of the full repaint of the same chart, in every
// display type and cell size the window uses.
TEST(DrawCell, AgreesPixelForPixelWithTheEnginesFullRepaint)
{
    // Glyphs are compared as pixels here, so the symbol fonts have to be there before anything is
    // painted.
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    test::FakePainterContext context;
    test::FillKey(context);
    for (int cell : {1, 3, 5, 7, 10, 15, 20, 25, 30}) {
        for (int display : {0, 1, 2, 3, 4}) {
            ChartView view = test::ViewAt(cell, display);
            // The window never paints Symbols or Color below cell size 10, nor Stitches at 1.
            if ((cell < 10 && display <= 1) || (cell < 2 && display == 2))
                continue;
            // An off-white fabric makes a surface that was wrongly left white differ from the
            // expected one.
            view.lFabricColor = MakeRgb(250, 245, 230);
            context.view = view;
            test::RegisterChart(view);
            for (const auto& [col, c] : Cells())
                pbSetSymbolArray(kSlot, col, 1, c);
            const int width = 21 * cell + 10, height = 3 * cell + 10;
            context.graph = {width, height};
            // This picture comes from the cells stored in the registered chart, while the one
            // below is built from the same list by separate DrawCell calls.
            const QImage full = test::FullRepaint(view, context, width, height);

            QImage single = qt::MakeSurfaceImage(width, height);
            // Fabric and grid go down before the cells, since DrawCell paints only its own cell
            // and adds neither for the rest of the surface.
            single.fill(qt::ToQColor(view.lFabricColor));
            qt::QtCanvas dc(single);
            pbDrawGridPart(dc, view, width, height, WholeViewArea());
            Picture picture(dc);
            picture.backColor = view.lFabricColor;
            picture.fontName = "GMSymbols 96 dpi";
            // The pairs are copied because DrawCell may change the cell it is given. The point
            // passed is the middle of the cell: at size 20, column 3 gives x = 70 and row 1 gives
            // y = 30.
            for (auto [col, c] : Cells())
                DrawCell(c, picture, view, 0, static_cast<float>(col * cell + cell / 2), static_cast<float>(cell + cell / 2));
            // Painting has to be finished before the image is read for the comparison.
            dc.end();
            EXPECT_EQ(single, full) << "cell size " << cell << " display type " << display;

            // The next round registers its own view under the same slot.
            pbUnRegisterInstance(kSlot);
        }
    }
}

TEST(DrawCell, PartsOf255AreEmptyAndPositionsLeftOfThePictureDrawNothing)
{
    test::FakePainterContext context;
    test::FillKey(context);
    const ChartView view = test::ViewAt(20, 3);
    RecordingCanvas dc;
    Picture picture(dc);
    SymbolCell cell = Cell(5, 255, 2);
    DrawCell(cell, picture, view, 0, 45, 45);
    // DrawCell writes the cleaned value back: the caller's 255 has become 0.
    EXPECT_EQ(cell.part[0], 0);
    // The cell cleared, then only part 2 (the right half) filled.
    const auto boxes = dc.callsOf(RecordedCall::FillBox);
    ASSERT_EQ(boxes.size(), 2u);
    // The point 45 lies in column 2, whose cell starts at 40. The box begins one pixel further in,
    // at 41, and the right half another 10 pixels on, at 51.
    EXPECT_EQ(boxes[1].points[0], (CanvasPoint{41 + 10, 41}));

    RecordingCanvas none;
    Picture other(none);
    SymbolCell full = Cell(1, 1);
    // The division truncates towards zero, so whole positions from -19 to -1 still count as column
    // 0.
    DrawCell(full, other, view, 0, -15, 5);  // nint(-15) \ 20 = 0: still column 0
    EXPECT_FALSE(none.calls.empty());
    // Emptied so that the next check sees the calls of the second draw alone.
    none.calls.clear();
    DrawCell(full, other, view, 0, -20, 5);  // column -1
    EXPECT_TRUE(none.calls.empty());
}

// The chart surface is composed on the fabric, whatever background the picture was last given:
// erasing paints the fabric as a whole paint shows it, for full and split cells alike.
TEST(DrawCell, ErasingPaintsTheFabricInEveryView)
{
    test::FakePainterContext context;
    test::FillKey(context);
    // The two colours differ in every channel, so erasing with the picture's background instead of
    // the fabric would be noticed.
    const Rgb fabric = MakeRgb(1, 2, 3), background = MakeRgb(4, 5, 6);
    // The kind is the call by which that display type paints a cell: boxes for 1 and 3, lines for
    // 2, text for 0.
    struct Case { int display; uint8_t shape; RecordedCall::Kind kind; Rgb first; };
    for (const Case c : {Case{3, 1, RecordedCall::FillBox, fabric}, {1, 1, RecordedCall::FillBox, fabric},
                         {2, 1, RecordedCall::Line, fabric}, {0, 1, RecordedCall::Text, fabric},
                         {3, 2, RecordedCall::FillBox, fabric}, {2, 2, RecordedCall::Line, fabric},
                         {0, 2, RecordedCall::Text, fabric}}) {
        ChartView view = test::ViewAt(20, c.display);
        view.lFabricColor = fabric;
        RecordingCanvas dc;
        Picture picture(dc);
        picture.backColor = background;
        SymbolCell cell = Cell(c.shape, 1, 2);
        // The -1 asks for erasing, where the other tests pass 0 to draw.
        DrawCell(cell, picture, view, -1, 5, 5);
        const auto calls = dc.callsOf(c.kind);
        ASSERT_FALSE(calls.empty()) << c.display << "/" << int(c.shape);
        EXPECT_EQ(calls[0].color, c.first) << c.display << "/" << int(c.shape);
        EXPECT_EQ(dc.callsOf(RecordedCall::FillPolygon).size(), 0u);
    }
}

TEST(DrawCellSymbol, ColorViewGlyphsAreGreyOnDarkAndBlackOnLightFills)
{
    test::FakePainterContext context;
    test::FillKey(context);
    const ChartView view = test::ViewAt(20, 1);
    for (const auto& [fill, glyph] : {std::pair{MakeRgb(20, 20, 20), kLightGrey}, {MakeRgb(240, 240, 200), kBlack}}) {
        RecordingCanvas dc;
        Picture picture(dc);
        // The glyph colour is chosen from the picture's foreColor, so setting it stands for a cell
        // already filled with that colour.
        picture.foreColor = fill;
        DrawCellSymbol(picture, view, 10, 10, 0, 0);
        // One call means the glyph alone, with no box painted behind it.
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].color, glyph);
        EXPECT_EQ(dc.calls[0].text, std::string(1, char(143)));
    }
}

TEST(DrawCellOnSilhouette, TheLastStitchedPartsColourStays)
{
    test::FakePainterContext context;
    test::FillKey(context);
    context.handle = kSlot;
    context.view = test::ViewAt(10, 3);
    // With 10-pixel cells the point (25, 25) is column 2 of the view, which the first column 5
    // turns into chart column 7; the row is 2.
    context.view.iFirstCol = 5;
    test::RegisterChart(context.view);
    pbSetSymbolArray(kSlot, 7, 2, Cell(7, 1, 0, 2, 0));
    RecordingCanvas condensed({100, 100});
    Picture silhouette(condensed);
    DrawCellOnSilhouette(0, 25, 25); // no silhouette shown: nothing
    EXPECT_TRUE(condensed.calls.empty());
    // The silhouette is found through the painter context, not passed as an argument, so setting
    // it here is what makes the same call draw.
    context.silhouettePicture = &silhouette;
    DrawCellOnSilhouette(0, 25, 25);
    // One call for each of the two filled parts; the empty parts 2 and 4 add none.
    ASSERT_EQ(condensed.calls.size(), 2u);
    // Column 7 and row 2 of the chart, each moved on by one, since the silhouette has one pixel
    // for a cell.
    EXPECT_EQ(condensed.calls.back().points[0], (CanvasPoint{8, 3}));
    EXPECT_EQ(condensed.calls.back().color, MakeRgb(30, 60, 160));
    pbUnRegisterInstance(kSlot);
}

} // namespace
} // namespace gmh::chartwindow
