/*
 * Checks the engine's drawing by painting a small chart onto a RecordingCanvas and reading back
 * the recorded boxes, strokes, texts and pixel runs. The fixture keeps the chart in slot 3 beside
 * the view, the colour key and the glyph table; a test stores cells or lines, sets cell size and
 * display type in the view, and compares the calls made. A stitch part is a key number counted
 * from 1, with 0 for none, so part 1 takes flosses[0]. The grid is tested without a chart, and the
 * row-wise stitch painting is measured against CellPainter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/CellPainting.h"
#include "engine/Engine.h"
#include "engine/EngineDrawing.h"
#include "platform/RecordingCanvas.h"

namespace gmh {
namespace {

ChartView View(int cell, int display)
{
    ChartView v{};
    v.iCellSize = v.iCellWidth = v.iCellHeight = cell;
    // Halving a cell of 1 pixel gives 0, so the half is held to at least 1.
    v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = cell / 2 > 0 ? cell / 2 : 1;
    v.iDisplayType = display;
    v.iBlackboardWidth = v.iBlackboardHeight = 50;
    v.lFabricColor = 0xFFFFFF;
    v.iLineWidth = 3;
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.lGridColor = 0xC0C0C0;
    return v;
}

// Sets the channels and the packed value from one colour, so the entry agrees with itself
// whichever of them a painter reads.
ColorKeyColor Floss(Rgb c)
{
    ColorKeyColor f;
    f.red = RedOf(c);
    f.green = GreenOf(c);
    f.blue = BlueOf(c);
    f.rgb = c;
    return f;
}

class EngineDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        view = View(10, 3);
        int32_t slot = 3;
        pbRegister(slot, 99, view);
        // The helpers and tests name slot 3 directly, so a refused registration has to stop the
        // test here.
        ASSERT_EQ(slot, 3);
        // The key has 108 entries, which makes 109 the first part number past it. Entries not set
        // below stay empty.
        flosses.assign(108, ColorKeyColor::empty());
        flosses[0] = Floss(MakeRgb(200, 0, 0));
        flosses[1] = Floss(MakeRgb(0, 0, 200));
        glyphs.assign(108, 0);
        glyphs[0] = 110;
    }
    void TearDown() override { pbUnRegisterInstance(3); }
    void set(int c, int r, uint8_t shape, uint8_t p1, uint8_t p2 = 0)
    {
        SymbolCell cell;
        cell.shape = shape;
        // Only the first two parts can be given here; the row comparison further down builds its
        // four-part cells directly.
        cell.part = {p1, p2, 0, 0};
        pbSetSymbolArray(3, c, r, cell);
    }

    void drawBlocks(RecordingCanvas& dc, const DrawArea& area = WholeViewArea())
    {
        // The call needs a variable for its last argument; no test here reads what it leaves
        // there.
        int32_t unused = 0;
        pbDrawSymbolsBlocks(3, dc, view, 1, flosses.data(), area, unused);
    }

    ChartView view;
    std::vector<ColorKeyColor> flosses;
    std::vector<int32_t> glyphs;
};

TEST_F(EngineDrawing, BlocksFillTheInsideOfEachStitchedCellOfTheArea)
{
    set(2, 1, 1, 1);
    set(4, 4, 1, 2);
    RecordingCanvas dc({200, 200});
    drawBlocks(dc);
    const auto boxes = dc.callsOf(RecordedCall::FillBox);
    ASSERT_EQ(boxes.size(), 2u);
    // Column 2 starts at 2 x 10 = 20 and row 1 at 10. The box begins one pixel further in and ends
    // at 29 and 19, short of the next cell's border.
    EXPECT_EQ(boxes[0].points[0], (CanvasPoint{21, 11}));
    EXPECT_EQ(boxes[0].points[1], (CanvasPoint{29, 19}));
    EXPECT_EQ(boxes[0].color, MakeRgb(200, 0, 0));
    EXPECT_EQ(boxes[1].color, MakeRgb(0, 0, 200));

    // An area of chart cells takes only its cells; the view origin moves the pixels.
    RecordingCanvas part({200, 200});
    DrawArea area;
    // The area is given in chart cells: (3, 3) to (5, 5) takes in the stitch at (4, 4) and leaves
    // out the one at (2, 1).
    area.first.column = 3;
    area.first.row = 3;
    area.second.column = 5;
    area.second.row = 5;
    // With column 1 at the left edge, column 4 moves to (4 - 1) x 10 + 1 = 31, while row 4 stays
    // at 41.
    view.iFirstCol = 1;
    drawBlocks(part, area);
    ASSERT_EQ(part.calls.size(), 1u);
    EXPECT_EQ(part.calls[0].points[0], (CanvasPoint{31, 41}));

    RecordingCanvas none;
    int32_t unused = 0;
    pbDrawSymbolsBlocks(7, none, view, 1, flosses.data(), WholeViewArea(), unused); // not registered
    EXPECT_TRUE(none.calls.empty());

    // A view origin at the end of the Long range shows no cell of the grid.
    RecordingCanvas far({200, 200});
    // Adding a visible column to this origin overflows 32 bits, and a wrapped result could name a
    // real cell.
    view.iFirstCol = INT32_MAX;
    drawBlocks(far);
    EXPECT_TRUE(far.calls.empty());
}

TEST_F(EngineDrawing, ACellOfAnUnknownShapePaintsNothing)
{
    set(3, 3, 9, 1, 2); // shape codes end at 7: what a damaged file might hold
    for (const int display : {0, 1, 2, 3}) {
        // Assigned to the fixture's member, not to a local, because drawBlocks reads the view from
        // there.
        view = View(20, display);
        RecordingCanvas symbols({200, 200}), stitches({200, 200}), blocks({200, 200});
        pbDrawSymbols(3, symbols, view, glyphs.data(), flosses.data(), WholeViewArea());
        pbDrawSymbolsStitches(3, stitches, view, glyphs.data(), flosses.data(), WholeViewArea());
        drawBlocks(blocks);
        EXPECT_TRUE(symbols.calls.empty()) << display;
        EXPECT_TRUE(stitches.calls.empty()) << display;
        EXPECT_TRUE(blocks.calls.empty()) << display;
    }
}

TEST_F(EngineDrawing, APartThatNamesNoKeyEntryOrThatItsShapeLacksDrawsNoGlyph)
{
    // Damaged cells: only the part a shape has, naming an entry of the key, draws its glyph.
    struct Case {
        const char* what;
        uint8_t shape, p1, p2;
        size_t glyphs;
    };
    // A full stitch goes by its first part alone: 0 gives no glyph although the second part is
    // filled, and 1 with 2 gives one glyph, not two. The parts of a half stitch are judged
    // separately: 200 is past the 108 entries and is skipped, 1 is drawn.
    const Case cases[] = {
        {"full stitch, second part filled", 1, 0, 1, 0},
        {"full stitch, both parts filled", 1, 1, 2, 1},
        {"full stitch, entry past the key", 1, 109, 0, 0},
        {"half stitch, one part past the key", 2, 200, 1, 1},
    };
    for (const Case& c : cases) {
        set(3, 3, c.shape, c.p1, c.p2);
        for (const int display : {0, 1}) {
            view = View(20, display);
            RecordingCanvas dc({200, 200});
            pbDrawSymbols(3, dc, view, glyphs.data(), flosses.data(), WholeViewArea());
            const auto texts = dc.callsOf(RecordedCall::Text);
            EXPECT_EQ(texts.size(), c.glyphs) << c.what << ", view " << display;
            for (const auto& t : texts) {
                // Cell (3, 3) begins at pixel 60 both ways; a glyph further left or up would sit
                // in a neighbouring cell.
                EXPECT_GE(t.points[0].x, 3 * 20) << c.what;
                EXPECT_GE(t.points[0].y, 3 * 20) << c.what;
            }
        }
    }
}

TEST_F(EngineDrawing, SymbolsAndStitchesAreTheMarkLayerOnly)
{
    set(1, 1, 1, 1);
    set(2, 1, 5, 1, 2);
    view = View(20, 0);
    RecordingCanvas dc({200, 200});
    pbDrawSymbols(3, dc, view, glyphs.data(), flosses.data(), WholeViewArea());
    const auto texts = dc.callsOf(RecordedCall::Text);
    // One glyph for the full stitch and two for shape 5. The second part of that shape has glyph
    // number 0, which still draws a character.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, std::string(1, char(143))); // glyph 110 + 33
    // Both axes start at 20 + 1; x then moves by 1 and y by 20 / 8 = 2, which gives (22, 23).
    EXPECT_EQ(texts[0].points[0], (CanvasPoint{20 + 1 + 1, 20 + 1 + 20 / 8}));
    EXPECT_EQ(texts[0].color, kBlack);
    EXPECT_EQ(texts[0].font.face, kSymbolFontFace);
    // A point is 1/72 inch: 10.5 x 96 / 72 = 14, and 5.25 x 96 / 72 = 7 for the smaller glyphs.
    EXPECT_EQ(texts[0].font.height, -14); // 10.5 points at 96 pixels per inch
    EXPECT_EQ(texts[1].font.height, -7);  // halves: 5.25 points
    // A filled box would cover whatever was painted beneath the marks.
    EXPECT_TRUE(dc.callsOf(RecordedCall::FillBox).empty());

    RecordingCanvas stitches({200, 200});
    pbDrawSymbolsStitches(3, stitches, view, glyphs.data(), flosses.data(), WholeViewArea());
    const auto lines = stitches.callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 3u + 4u); // the cross, then a centre line and a leg per half
    EXPECT_EQ(lines[0].penWidth, 4);
    EXPECT_EQ(lines[3].penWidth, 4);  // ((20 - 15) x 4) \ 5
    EXPECT_EQ(lines[0].color, MakeRgb(200, 0, 0));
}

TEST_F(EngineDrawing, OnePixelCellsAreOnePixelInTheLastStitchedPartsColour)
{
    set(0, 0, 1, 1);
    set(1, 0, 2, 1, 2);
    set(2, 0, 1, 0);  // unstitched: nothing
    set(4, 0, 1, 2);
    view = View(1, 3);
    RecordingCanvas dc({100, 100});
    drawBlocks(dc);
    // Columns 0 and 1 touch and share one call although their colours differ. The unstitched
    // column 2 and the empty column 3 end that run, so column 4 opens a second one at pixel 4 + 1
    // = 5.
    const auto runs = dc.callsOf(RecordedCall::Pixels);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].points[0], (CanvasPoint{1, 1}));
    EXPECT_EQ(runs[0].points[1], (CanvasPoint{2, 1}));
    EXPECT_EQ(runs[1].points[0], (CanvasPoint{5, 1}));
    EXPECT_EQ(runs[1].color, MakeRgb(0, 0, 200));
}

TEST_F(EngineDrawing, LinesInTheColourOfTheirViewAndWidthByCellSize)
{
    LineRecord l;
    // The third value, 3, puts an end in the middle of its cell: column 1 gives 10 + 5 = 15 with
    // cells of 10 pixels, and 7 + 3 = 10 with cells of 7, the half rounded down.
    l.start = {1, 1, 3};
    l.end = {4, 1, 3};
    l.keyLine = 1;
    pbSetLineArray(3, 0, l);
    // Even with the smaller cells this line starts at 45 x 7 = 315, beyond the 200 pixels of the
    // canvas.
    LineRecord far;
    far.start = {45, 45, 0};
    far.end = {46, 46, 0};
    pbSetLineArray(3, 1, far);
    LineRecord edge; // at the last column a Long can name, as a damaged file may give it
    // INT32_MAX times the cell size does not fit in 32 bits, and a wrapped product could bring
    // this line back onto the canvas.
    edge.start = {INT32_MAX, 1, 0};
    edge.end = {INT32_MAX, 2, 0};
    pbSetLineArray(3, 2, edge);
    std::vector<ColorKeyColor> lineFlosses(5, ColorKeyColor::empty());
    // Unlike a stitch part, keyLine counts from 0, so entry 1 is lineFlosses[1].
    lineFlosses[1] = Floss(MakeRgb(1, 2, 3));
    struct Case { int lineView, cell; size_t calls; Rgb colour; int width; };
    // Line view 1 takes the colour from the key, 2 draws white and 3 black, while 0 and 4 draw no
    // lines. Cells of 7 pixels thin the pen from the view's width of 3 to 1.
    for (const Case c : {Case{1, 10, 1, MakeRgb(1, 2, 3), 3}, {2, 7, 1, kWhite, 1}, {3, 10, 1, kBlack, 3},
                         {0, 10, 0, 0, 0}, {4, 10, 0, 0, 0}}) {
        view = View(c.cell, 3);
        view.iLineView = c.lineView;
        RecordingCanvas dc({200, 200});
        // This is an upper index: 2 takes in all three stored lines.
        int32_t n = 2;
        pbDrawLines(3, dc, n, view, lineFlosses.data(), WholeViewArea());
        ASSERT_EQ(dc.calls.size(), c.calls) << "view " << c.lineView; // the far lines are off the canvas
        // Nothing was recorded, so calls[0] below would read past the end.
        if (c.calls == 0)
            continue;
        EXPECT_EQ(dc.calls[0].color, c.colour);
        EXPECT_EQ(dc.calls[0].penWidth, c.width);
        EXPECT_EQ(dc.calls[0].points[0], (CanvasPoint{c.cell + c.cell / 2, c.cell + c.cell / 2}));
    }
}

TEST(EngineGridDrawing, StylesAndCountLines)
{
    struct Case { int style; bool cellLines; bool countLines; };
    for (const Case c : {Case{0, true, true}, {1, true, true}, {2, false, true}, {3, true, true}, {4, false, false}}) {
        ChartView view = View(10, 0);
        view.iGridStyle = c.style;
        view.lCountColor = kBlue;
        RecordingCanvas dc({100, 100});
        pbDrawGridPart(dc, view, 100, 100, WholeViewArea());
        bool sawCell = false, sawCount = false;
        for (const RecordedCall& call : dc.calls) {
            // The kind of call tells the two apart: cell lines are strokes in the grid colour,
            // count lines are filled boxes in the count colour.
            sawCell |= call.kind == RecordedCall::Line && call.color == 0xC0C0C0;
            sawCount |= call.kind == RecordedCall::FillBox && call.color == kBlue;
            if (call.kind == RecordedCall::Line && c.style == 3) {
                EXPECT_EQ(call.penStyle, PenStyle::Dot);
            }
        }
        EXPECT_EQ(sawCell, c.cellLines) << "style " << c.style;
        EXPECT_EQ(sawCount, c.countLines) << "style " << c.style;
    }
}

// The engine paints the Stitches view a row at a time from lookup tables; each row must give the
// strokes of the cell painter painting its cells one by one, damaged cells included: unknown
// shapes, entries past the key, parts a shape lacks, the values that mean "empty".
class StitchRowsAsSingleCells : public EngineDrawing, public testing::WithParamInterface<int> {};

TEST_P(StitchRowsAsSingleCells, GiveTheSameStrokes)
{
    const int cellSize = GetParam();
    // Part 108 names the last entry of the key, which is empty, and 109 the first one past it.
    // Shapes 0, 8 and 255 lie outside the known codes 1 to 7.
    const std::vector<SymbolCell> row = {
        {1, {1, 0, 0, 0}},     {1, {108, 0, 0, 0}}, {1, {109, 0, 0, 0}}, {1, {0, 2, 0, 0}},
        {1, {255, 0, 0, 0}},   {0, {1, 2, 0, 0}},   {8, {1, 2, 0, 0}},   {255, {1, 1, 1, 1}},
        {2, {1, 2, 0, 0}},     {2, {0, 200, 0, 0}}, {3, {255, 1, 0, 0}}, {3, {2, 1, 1, 0}},
        {4, {1, 2, 3, 4}},     {4, {0, 2, 0, 255}}, {5, {2, 1, 0, 0}},   {6, {1, 0, 0, 0}},
        {7, {1, 2, 109, 254}}, {7, {0, 0, 0, 3}},   {2, {0, 0, 0, 0}},   {6, {2, 2, 2, 2}},
    };
    flosses[2] = Floss(MakeRgb(0, 120, 0));
    view = View(cellSize, 2);
    view.lFabricColor = MakeRgb(240, 250, 255);
    // Two rows, the second cut by the surface's right edge.
    const int columns = static_cast<int>(row.size());
    // The second row is shifted by 7, so its cells fill columns 7 to 26 and run past the right
    // edge.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < columns; ++c)
            pbSetSymbolArray(3, c + r * 7, r, row[static_cast<size_t>(c)]);
    // The extra pixel lets a sliver of one more column show: with cells of 10 pixels the surface
    // is 201 wide, and column 20 starts at 200.
    const CanvasSize size{columns * cellSize + 1, 2 * cellSize + 1};

    RecordingCanvas rows(size);
    pbDrawSymbolsStitches(3, rows, view, glyphs.data(), flosses.data(), WholeViewArea());

    RecordingCanvas single(size);
    // The painter gets the same key, view and surface size as the engine call, so that a
    // difference can only come from how the strokes are produced.
    const SymbolPaintTable table(glyphs.data(), flosses.data());
    CellPainter::Surface surface;
    surface.background = surface.fabric = view.lFabricColor;
    surface.limitWidth = size.width;
    surface.limitHeight = size.height;
    CellPainter painter(single, view, table, surface);
    // Rounded up so that a partly visible column counts: (201 + 9) / 10 - 1 = 20. In the second
    // row this stops the loop after c = 13.
    const int lastShown = (size.width + cellSize - 1) / cellSize - 1;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < columns && c + r * 7 <= lastShown; ++c)
            painter.paint(row[static_cast<size_t>(c)], (c + r * 7) * cellSize + 1, r * cellSize + 1, false,
                          kCellBothLayers);

    const auto expected = single.callsOf(RecordedCall::Line);
    const auto got = rows.callsOf(RecordedCall::Line);
    // Without this, two empty recordings would pass as equal.
    EXPECT_GT(expected.size(), 20u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Compared by position, so the order of the strokes has to match too; where strokes cross,
        // the later one ends up on top.
        EXPECT_EQ(got[i].points, expected[i].points) << "stroke " << i;
        EXPECT_EQ(got[i].color, expected[i].color) << "stroke " << i;
        EXPECT_EQ(got[i].penWidth, expected[i].penWidth) << "stroke " << i;
    }
}

// The surface grows with the cell size, from 61 by 7 pixels at size 3 to 601 by 61 at size 30.
INSTANTIATE_TEST_SUITE_P(CellSizes, StitchRowsAsSingleCells, testing::Values(3, 5, 10, 20, 30));

} // namespace
} // namespace gmh
