// The paste: where the block lands, what it leaves alone, what it refuses, and a copy pasted
// back giving the chart it came from.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "editing/ClipboardCopy.h"
#include "editing/ClipboardTestSupport.h"
#include "editing/GridTestSupport.h"
#include "editing/Paste.h"
#include "editing/PasteKeyMerge.h"
#include "settings/Options.h"
#include "support/FakeClipboard.h"

namespace gmh::test {
namespace {

class PasteFromClipboardTest : public GridTest {
protected:
    FakeClipboard clipboard;
    void TearDown() override
    {
        settings::iOneEndIn = 0;
        GridTest::TearDown();
    }
    // Pastes with the block's top-left cell on (column, row) of a view shown from its corner.
    void pasteAt(int32_t column, int32_t row)
    {
        PasteFromClipboard(*graph, view(), static_cast<float>(column * 10 + 3), static_cast<float>(row * 10 + 3));
    }
    std::string twoSymbolBlock(const std::string& size, const std::string& cells)
    {
        BlockText t;
        t.size = size;
        t.glyphs = {0, 1};
        t.cells = cells;
        return t.text();
    }
};

TEST_F(PasteFromClipboardTest, PutsTheBlockOnTheClickedCellOfTheScrolledView)
{
    open(40, 20);
    view().iFirstCol = 10;
    clipboard.setText(GoldenTwoCellBlock());
    PasteFromClipboard(*graph, view(), 57.0f, 73.0f);
    EXPECT_EQ(cellAt(15, 7), cell(1, 1));
    EXPECT_EQ(cellAt(16, 7), SymbolCell{});
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(PasteFromClipboardTest, LeavesTheChartUnderEmptyBlockCellsAndWritesWhatLandsOnTheChart)
{
    load({"....", "2222", "...."});
    addKeyEntries(2);
    // Three columns of two rows, column by column: 1 over empty, empty over 2, 2 over 1; the
    // third column lands off the chart.
    clipboard.setText(twoSymbolBlock("0003" "0002", "1\x01" "0" "0" "1\x02" "1\x02" "1\x01"));
    pasteAt(2, 0);
    EXPECT_EQ(grid(), (Grid{"..1.", "2222", "...."}));
    undo();
    EXPECT_EQ(grid(), (Grid{"....", "2222", "...."}));
}

TEST_F(PasteFromClipboardTest, MergesSymbolsOfCellsBeyondTheEdge)
{
    load({"...", "..."});
    BlockText t;
    t.size = "0003" "0001";
    t.glyphs = {5, 6, 7};
    t.cells = "1\x01" "0" "1\x03";
    clipboard.setText(t.text());
    pasteAt(1, 0);
    EXPECT_EQ(cellAt(1, 0), cell(1, 1));
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 1); // the third symbol, used off the chart, came along
    EXPECT_EQ(graph->ColorKey().GetKeySymbol(1).glyph, 7);
}

TEST_F(PasteFromClipboardTest, ReadsADenseBlockWiderAndTallerThanTheChartInStep)
{
    load({"..", ".."});
    addKeyEntries(2);
    // 3 × 3 block, column by column; its diagonal holds symbol 2.
    clipboard.setText(twoSymbolBlock("0003" "0003", "1\x02" "0" "0" "0" "1\x02" "0" "0" "0" "1\x02"));
    pasteAt(0, 0);
    EXPECT_EQ(grid(), (Grid{"2.", ".2"}));
}

TEST_F(PasteFromClipboardTest, TakesLinesAndKnotsOnlyWhereTheyLandOnTheChart)
{
    load({"....", "....", "...."});
    addKeyEntries(1, 1);
    BlockText t;
    t.lineStyles = 1;
    t.lines = {"0000" "0000" "00" "0002" "0001" "00" "00",  // lands on the right border line: taken
               "0000" "0000" "00" "0003" "0000" "00" "00"}; // beyond it
    t.specials = {"0000" "0000" "00\x01", "0002" "0000" "00\x01"};
    clipboard.setText(t.text());
    pasteAt(2, 1);
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(2, 1, 4, 2)}));
    // The block's symbol (glyph 110) is not in the key: it is added as entry 1.
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(2, 1, 2)}));
    EXPECT_EQ(graph->ColorKey().NoOfLines(), 0);
}

// The used area takes in the cell of each end of a pasted line, an end on the border line
// standing for the last column or row.
TEST_F(PasteFromClipboardTest, WidensTheUsedAreaToTheCellsOfBothLineEnds)
{
    struct Case {
        std::string line;
        int32_t column, row;
        std::array<int32_t, 4> used; // left, top, right, bottom
    };
    const Case cases[] = {
        {"0000" "0000" "00" "0006" "0003" "00" "00", 3, 4, {3, 4, 9, 7}},
        {"0006" "0003" "00" "0000" "0000" "00" "00", 3, 4, {3, 4, 9, 7}},
        {"0000" "0002" "00" "0004" "0002" "00" "00", 8, 0, {8, 2, 11, 2}}, // ends on the right border line
        {"0001" "0000" "00" "0001" "0002" "00" "00", 0, 8, {1, 8, 1, 9}},  // ends on the bottom border line
    };
    for (const Case& c : cases) {
        load(Grid(10, std::string(12, '.')));
        view().iUsedLeft = view().iUsedTop = view().iUsedRight = view().iUsedBottom = -1; // nothing used
        BlockText t;
        t.lineStyles = 1;
        t.lines = {c.line};
        t.cells = "0" "0";
        clipboard.setText(t.text());
        pasteAt(c.column, c.row);
        ASSERT_EQ(lines().size(), 1u) << c.line;
        const ChartView& v = view();
        EXPECT_EQ((std::array{v.iUsedLeft, v.iUsedTop, v.iUsedRight, v.iUsedBottom}), c.used) << c.line;
    }
}

// A full key falls back on a chart style without colors: the style takes the block style's
// colors unless lines already on the chart draw with it.
TEST_F(PasteFromClipboardTest, FillsInTheColorsOfAStyleNoChartLineDrawsWith)
{
    const ColorKeyColor red = MakeColor("DMC", "321", "Red", 200, 16, 46);
    for (const int32_t drawnWith : {0, 1}) {
        load({"....", "...."});
        CColorKey& key = graph->ColorKey();
        for (int32_t code : {0, 3, 7, 12, 16})
            key.AddLineKey(KeyLine{code, 1.0f, 1.0f});
        graph->AddLine(false, line(0, 0, 0, 1, drawnWith));
        BlockText t;
        t.lineStyles = 1;
        t.lineStyle = "030202" + ColorText("DMC", "321", "Red", 200, 16, 46) + "\xFF"; // code 3, widths 2
        t.lines = {"0000" "0000" "00" "0001" "0000" "00" "00"};
        t.cells = "0" "0";
        clipboard.setText(t.text());
        pasteAt(2, 1);
        ASSERT_EQ(prompt.unanswered(), 0) << prompt.lastText();
        EXPECT_EQ(lines().back(), line(2, 1, 3, 1, 1));
        EXPECT_EQ(key.NoOfLines(), 4);
        if (drawnWith == 1) {
            EXPECT_LT(key.GetLineFloss(1).red, 0);
        } else {
            EXPECT_TRUE(SameColor(key.GetLineFloss(1), red));
            EXPECT_LT(key.GetLineFloss2(1).red, 0);
        }
        EXPECT_LT(key.GetLineFloss(0).red, 0) << "a style the block did not use";
    }
}

TEST_F(PasteFromClipboardTest, RefusesOtherTextWithoutASnapshot)
{
    load({".."});
    clipboard.setText("Dear diary");
    pasteAt(0, 0);
    EXPECT_EQ(prompt.lastText(), "Clipboard data is not formatted for Gridmoor Home");
    EXPECT_EQ(prompt.asked().back().title, "Paste");
    EXPECT_EQ(view().iModified, 0);
    undo();
    EXPECT_TRUE(saidNothingToUndo());
}

// Texts a paste must refuse whole: the chart, its key and the undo ring stay as they were.
TEST_F(PasteFromClipboardTest, RefusesAMalformedBlockWithoutTouchingTheChart)
{
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"cut in its cells", twoSymbolBlock("0003" "0001", "1\x01" "1\x02")},
        {"part of code 0", twoSymbolBlock("0002" "0001", std::string("1\x01" "1") + '\0')},
        {"shape 9", twoSymbolBlock("0002" "0001", "1\x01" "9\x01\x01")},
        {"part naming a third symbol", twoSymbolBlock("0002" "0001", "1\x01" "1\x03")},
        {"glyph 175", [] { BlockText t; t.glyphs = {175}; return t.text(); }()},
        {"style of a line the block lacks", [] { BlockText t; t.lines = {"0000" "0000" "00" "0001" "0000" "00" "00"}; return t.text(); }()},
        {"negative height", "GMHOME5.00001-001" + GoldenTwoCellBlock().substr(17)},
    };
    for (const auto& [name, text] : texts) {
        load({"1.", ".."});
        addKeyEntries(1);
        clipboard.setText(text);
        pasteAt(0, 0);
        EXPECT_EQ(grid(), (Grid{"1.", ".."})) << name;
        EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 0) << name;
        EXPECT_EQ(graph->iCountLines(), -1) << name;
        EXPECT_EQ(prompt.asked().back().title, "Paste") << name;
        EXPECT_EQ(prompt.lastText().rfind("Paste action could not be completed", 0), 0u) << name << prompt.lastText();
        EXPECT_EQ(view().iModified, 0) << name;
        undo();
        EXPECT_TRUE(saidNothingToUndo()) << name;
    }
}

TEST_F(PasteFromClipboardTest, GivesADrawingColorToASymbolChartWithoutOne)
{
    load({"..", ".."});
    view().iActiveEntry = -1;
    clipboard.setText(GoldenTwoCellBlock());
    pasteAt(0, 0);
    EXPECT_EQ(view().iActiveEntry, 0);
    EXPECT_EQ(graph->ColorKey().GetKeySymbol(0).glyph, 110);
}

TEST_F(PasteFromClipboardTest, PastingTheSameBlockTwiceAddsItsSymbolsOnce)
{
    load({"....", "...."});
    clipboard.setText(twoSymbolBlock("0002" "0001", "1\x01" "1\x02"));
    pasteAt(0, 0);
    pasteAt(2, 1);
    EXPECT_EQ(grid(), (Grid{"12..", "..12"}));
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 1);
}

TEST_F(PasteFromClipboardTest, ReadsThePasteSizeFromTheHeaderHeldToTheChart)
{
    struct Case {
        std::string text;
        int32_t width, height;
    };
    // The chart is 20 × 10; the size before each reading is 7 × 3.
    const std::vector<Case> cases = {
        {"GMHOME5.000050004", 5, 4},
        {"GMHOME5,000200010", 20, 10},
        {"GMHOME5.0-0010002", 20, 2},
        {"GMHOME5.000210011", 20, 10},
        {"Not a block at all", 7, 3},
        // Sizes no int holds count as out of range.
        {"GMHOME5.000019E59", 1, 10},
        {"GMHOME5.09E90002x", 20, 2},
        {"GMHOME5.0-9E90002", 20, 2},
    };
    for (const Case& c : cases) {
        PasteWidth = 7;
        PasteHeight = 3;
        clipboard.setText(c.text);
        ReadPasteSize(view());
        EXPECT_EQ(PasteWidth, c.width) << c.text;
        EXPECT_EQ(PasteHeight, c.height) << c.text;
    }
    PasteWidth = 50;
    ReadPasteSize(view());
    EXPECT_EQ(PasteWidth, 20);
}

// ---- a copy pasted back ----------------------------------------------------------------

// A chart with every kind of element: cells of every shape, lines with every anchor on every
// edge (the border lines included), knots with and without a symbol, line styles of every
// width, colors present and absent, text fields holding any byte.
class PasteRoundTrip : public PasteFromClipboardTest, public ::testing::WithParamInterface<std::tuple<unsigned, bool>> {
protected:
    std::mt19937 random{std::get<0>(GetParam())};
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); }

    ColorKeyColor anyColor()
    {
        if (pick(0, 3) == 0)
            return ColorKeyColor::empty();
        ColorKeyColor c = MakeColor("DMC", std::to_string(pick(1, 999)), "x", pick(0, 255), pick(0, 255), pick(0, 255));
        for (uint8_t& b : c.longName)
            b = static_cast<uint8_t>(pick(1, 255));
        c.family = pick(0, 30);
        return c;
    }
    void fillKey()
    {
        CColorKey& key = graph->ColorKey();
        // Distinct glyphs: two equal entries are one entry to a paste.
        const int32_t first = pick(0, 150);
        for (int i = pick(1, 20); i > 0; --i) {
            const int32_t n = key.AddSymbolKey(KeySymbol{first + i});
            key.SetSymbolFloss(n, anyColor());
            key.SetSymbolFloss2(n, anyColor());
        }
        const float widths[] = {0.9f, 1.0f, 2.0f, 3.0f};
        for (int i = pick(1, 5); i > 0; --i) {
            const int32_t n = key.AddLineKey(KeyLine{LineCodeFor(i), widths[pick(0, 3)], widths[pick(0, 3)]});
            key.SetLineFloss(n, anyColor());
            key.SetLineFloss2(n, anyColor());
        }
    }
    static int32_t LineCodeFor(int i) { return std::array{0, 3, 7, 12, 16}[static_cast<size_t>(i - 1)]; }
    CellPoint anyEnd(int32_t w, int32_t h)
    {
        static constexpr uint8_t kAnchors[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
        for (;;) {
            CellPoint p{pick(0, w), pick(0, h), kAnchors[pick(0, 11)]};
            const bool right = p.column == w, bottom = p.row == h;
            // On the border lines only the points that lie on them.
            if ((!right || p.anchor == 0 || p.anchor == 2) && (!bottom || p.anchor == 0 || p.anchor == 1))
                return p;
        }
    }
    void fillChart(int32_t w, int32_t h)
    {
        CColorKey& key = graph->ColorKey();
        const int32_t symbols = key.NoOfSymbols() + 1;
        for (int32_t c = 0; c < w; ++c)
            for (int32_t r = 0; r < h; ++r) {
                SymbolCell s;
                s.shape = static_cast<uint8_t>(pick(0, 7));
                for (int i = 0; i < SymbolCell::partsOfShape(s.shape); ++i)
                    s.part[static_cast<size_t>(i)] = static_cast<uint8_t>(pick(0, symbols));
                setCell(c, r, s);
            }
        for (int i = 0; i < 40; ++i) {
            LineRecord l;
            l.start = anyEnd(w, h);
            l.end = anyEnd(w, h);
            l.keyLine = pick(0, key.NoOfLines());
            graph->AddLine(false, l);
        }
        for (int32_t c = 0; c < w; c += 2)
            for (int32_t r = 0; r < h; r += 3)
                graph->AddSpecial(false, knot(c, r, static_cast<uint8_t>(pick(0, symbols)), static_cast<uint8_t>(pick(0, 2))));
    }
    struct Snapshot {
        std::vector<SymbolCell> cells;
        std::vector<LineRecord> lines;
        std::vector<SpecialRecord> specials;
        int32_t symbols, lineStyles;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot(int32_t w, int32_t h)
    {
        Snapshot s{{}, lines(), specials(), graph->ColorKey().NoOfSymbols(), graph->ColorKey().NoOfLines()};
        for (int32_t c = 0; c < w; ++c)
            for (int32_t r = 0; r < h; ++r)
                s.cells.push_back(cellAt(c, r));
        return s;
    }
};

TEST_P(PasteRoundTrip, ACopyOfTheWholeChartPastedBackGivesTheSameChart)
{
    constexpr int32_t w = 9, h = 7;
    load(Grid(h, std::string(w, '.')));
    fillKey();
    fillChart(w, h);
    settings::iOneEndIn = std::get<1>(GetParam()) ? -1 : 0;
    const Snapshot before = snapshot(w, h);
    select(0, 0, w - 1, h - 1);
    ASSERT_TRUE(CopyBlockToClipboard(*graph, view(), edit));
    for (int32_t c = 0; c < w; ++c)
        for (int32_t r = 0; r < h; ++r)
            setCell(c, r, SymbolCell{});
    graph->setiCountLines(-1);
    graph->setiCountSpecials(-1);
    pasteAt(0, 0);
    EXPECT_EQ(prompt.unanswered(), 0) << prompt.lastText();
    const Snapshot after = snapshot(w, h);
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_EQ(after.specials, before.specials);
    EXPECT_EQ(after.symbols, before.symbols);
    EXPECT_EQ(after.lineStyles, before.lineStyles);
}

INSTANTIATE_TEST_SUITE_P(Charts, PasteRoundTrip, ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u, 5u, 6u), ::testing::Bool()));

TEST_F(PasteFromClipboardTest, KeepsEveryByteOfAColorThroughTheClipboard)
{
    load({"1."});
    ColorKeyColor color = MakeColor("DMC", "1", "x", 1, 2, 3);
    for (size_t i = 0; i < sizeof color.longName; ++i)
        color.longName[i] = static_cast<uint8_t>(1 + i);
    for (size_t i = 0; i < sizeof color.shortName; ++i)
        color.shortName[i] = static_cast<uint8_t>(128 + 8 * i);
    color.number[0] = 9;
    color.number[1] = 10;
    color.number[2] = 13;
    color.number[3] = 255;
    const int32_t n = graph->ColorKey().AddSymbolKey(KeySymbol{3});
    graph->ColorKey().SetSymbolFloss(n, color);
    select(0, 0, 0, 0);
    ASSERT_TRUE(CopyBlockToClipboard(*graph, view(), edit));
    load({"..", ".."});
    pasteAt(1, 1);
    EXPECT_EQ(cellAt(1, 1), cell(1, 1));
    EXPECT_TRUE(SameColor(graph->ColorKey().GetSymbolFloss(0), color));
}

} // namespace
} // namespace gmh::test
