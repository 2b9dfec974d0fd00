// The ColorBox strip: which cells a key fills, where a press lands, the framed cell, the
// drawing colour a press or SetActiveSymbol makes, the dialogs it opens, and pictures of the
// strip in every view.
#include <gtest/gtest.h>

#include <QPushButton>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "controls/StatusLine.h"
#include "platform/qt/QtCanvas.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

int CellX(int cell) { return 26 + 20 * cell; }

bool IsBlack(const QImage& image, int x, int y) { return qt::FromQColor(image.pixelColor(x, y)) == kBlack; }

// Outlined cells of the strip (a painted cell has a black outline).
int PaintedCells(ColorBoxStrip& strip)
{
    const QImage& image = strip.picture();
    int n = 0;
    for (int cell = 0; CellX(cell) + 16 < image.width(); ++cell)
        n += IsBlack(image, CellX(cell) - 1, 10) ? 1 : 0;
    return n;
}

// The cell with the selection frame, or -1.
int FramedCell(ColorBoxStrip& strip)
{
    const QImage& image = strip.picture();
    for (int cell = 0; CellX(cell) + 17 < image.width(); ++cell)
        if (IsBlack(image, CellX(cell) - 2, 10) && IsBlack(image, CellX(cell) + 17, 10))
            return cell;
    return -1;
}

class RecordingDialogs : public ColorKeyDialogs {
public:
    std::vector<int32_t> edited;
    int palettes = 0;
    bool ChartMaintenance(bool, int32_t preselect) override
    {
        edited.push_back(preselect);
        return true;
    }
    // Choosing entry 7 as the palette does.
    void SelectFromChart() override
    {
        ++palettes;
        ChartView& v = ChartViews[0];
        v.iBoxFirst = v.iBoxFirstSymbol = v.iActiveEntry = 7;
    }
};

struct Press {
    double x, y;
    int cell;
};

} // namespace

TEST(ColorBoxGeometry, CapacityAndTheCellUnderAPoint)
{
    EXPECT_EQ(ColorBoxCapacity(245), 10);
    EXPECT_EQ(ColorBoxCapacity(45), 0);
    const Press presses[] = {
        {26, 3, 0},   {41, 18, 0},  {41.4, 10, -1}, {42, 10, -1}, {45, 10, -1}, {46, 10, 1},
        {30, 2.9, -1}, {30, 18.1, -1}, {25.9, 10, -1}, {206, 10, 9}, {222, 10, -1},
    };
    for (const Press& p : presses)
        EXPECT_EQ(ColorBoxCellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
}

// A strip scrolled further than its width needs would show empty cells while entries before
// them are hidden: the paint scrolls it back as far as the cells allow, the frame following its
// entry.
TEST(ColorBoxStrip, AStripScrolledPastWhatItsCellsNeedScrollsBackOnThePaint)
{
    struct Case {
        bool lines;
        int32_t entries, first, selected;
        int32_t fittedFirst, fittedSelected;
    };
    const Case cases[] = {
        {true, 5, 3, 1, 0, 4},    // five lines on ten cells: all from the first
        {false, 14, 7, 2, 4, 5},  // fourteen symbols: the last ten
        {false, 14, 4, 0, 4, 0},  // already full: as it was
    };
    for (const Case& c : cases) {
        LoadedWindow w(245 + 40, 400);
        w.key().DeleteColorKey();
        if (c.lines)
            w.addLines(c.entries);
        else
            w.addSymbols(c.entries);
        ChartView& v = w.view();
        v.iSymbolMode = c.lines ? 0 : -1;
        v.iBoxFirst = c.first;
        (c.lines ? v.iBoxFirstLine : v.iBoxFirstSymbol) = c.first;
        (c.lines ? w.window().iColorBoxSelectedLine : w.window().iColorBoxSelectedSymbol) = c.selected;
        w.window().ColorBox().setFixedWidth(245);
        w.window().ColorBoxPaint();
        const std::string which = std::to_string(c.entries) + " from " + std::to_string(c.first);
        EXPECT_EQ(v.iBoxCapacity, 10);
        EXPECT_EQ(v.iBoxFirst, c.fittedFirst) << which;
        EXPECT_EQ(c.lines ? v.iBoxFirstLine : v.iBoxFirstSymbol, c.fittedFirst) << which;
        EXPECT_EQ(c.lines ? w.window().iColorBoxSelectedLine : w.window().iColorBoxSelectedSymbol, c.fittedSelected) << which;
        EXPECT_EQ(PaintedCells(w.window().ColorBox()), std::min(c.entries, 10)) << which;
        EXPECT_EQ(FramedCell(w.window().ColorBox()), c.fittedSelected) << which;
    }
}

TEST(ColorBoxStrip, AnEmptyKeyLeavesTheStripGreyWithTheButton)
{
    LoadedWindow w;
    w.key().DeleteColorKey();
    w.window().ColorBoxPaint();
    EXPECT_EQ(PaintedCells(w.window().ColorBox()), 0);
    EXPECT_TRUE(w.window().ColorBox().ColorTrigger().isVisibleTo(&w.window().ColorBox()));
}

TEST(ColorBoxStrip, APressFramesItsCellAndMakesItsEntryTheDrawingColour)
{
    LoadedWindow w;
    w.key().DeleteColorKey();
    w.addSymbols(6, 500);
    w.key().SetSortOrder(kSortByNumber);
    ChartView& v = w.view();
    v.iSymbolMode = -1;
    v.iBoxFirst = 2;
    ColorBoxStrip& strip = w.window().ColorBox();
    strip.setFixedWidth(26 + 4 * 20 + 4); // four cells: positions 2 to 5
    w.window().iColorBoxSelectedSymbol = 0;
    w.window().ColorBoxPaint();
    ASSERT_EQ(v.iBoxFirst, 2);
    ASSERT_EQ(FramedCell(strip), 0);

    strip.MouseDown(CellX(1) + 16.5, 10); // in the gap after the box: nothing
    EXPECT_EQ(FramedCell(strip), 0);
    strip.MouseDown(CellX(3) + 5, 10);
    EXPECT_EQ(FramedCell(strip), 3);
    EXPECT_EQ(w.window().iColorBoxSelectedSymbol, 3);
    EXPECT_EQ(v.iActiveEntry, w.key().ReverseSortSymbol(5));
    EXPECT_EQ(v.iActiveSymbol, v.iActiveEntry);
    EXPECT_EQ(w.window().StatusLine().caption(0).left(3), QStringLiteral("505"));

    v.iActiveEntry = 1;
    strip.MouseDown(CellX(3) + 5, 10); // the framed cell again: nothing
    EXPECT_EQ(v.iActiveEntry, 1);
    strip.MouseDown(CellX(4) + 5, 10); // past the key's last entry: nothing
    EXPECT_EQ(FramedCell(strip), 3);
}

TEST(ColorBoxStrip, SetActiveSymbolOnASortedScrolledKeyShowsAndFramesThatEntry)
{
    LoadedWindow w(245 + 40, 400);
    w.key().DeleteColorKey();
    // Numbers fall as entries rise, so sorting by number reverses the key.
    for (int i = 0; i < 30; ++i) {
        KeySymbol s;
        s.glyph = 20 + i;
        const int32_t e = w.key().AddSymbolKey(s);
        w.key().SetSymbolFloss(e, test::Floss(std::to_string(900 - i), "S" + std::to_string(i), 10 * i, 100, 50));
    }
    w.key().SetSortOrder(kSortByNumber);
    ChartView& v = w.view();
    v.iSymbolMode = -1;
    v.iBoxFirst = v.iBoxFirstSymbol = 0;
    ColorBoxStrip& strip = w.window().ColorBox();
    strip.setFixedWidth(245);

    struct Case {
        int32_t entry;
        int32_t boxFirst;
        int32_t cell;
    };
    // Entry 4 sorts to position 25: the strip scrolls forward to show it last; entry 29 sorts
    // first: the strip scrolls back.
    for (const Case c : {Case{4, 16, 9}, Case{10, 16, 3}, Case{29, 0, 0}}) {
        int32_t entry = c.entry;
        w.window().SetActiveSymbol(entry);
        EXPECT_EQ(v.iBoxFirst, c.boxFirst) << c.entry;
        EXPECT_EQ(v.iBoxFirstSymbol, c.boxFirst) << c.entry;
        EXPECT_EQ(v.iActiveEntry, c.entry);
        EXPECT_EQ(v.iActiveSymbol, c.entry);
        EXPECT_EQ(w.window().iColorBoxSelectedSymbol, c.cell);
        EXPECT_EQ(FramedCell(strip), c.cell) << c.entry;
        EXPECT_EQ(w.key().ReverseSortSymbol(v.iBoxFirst + c.cell), c.entry);
    }
}

TEST(ColorBoxStrip, DoubleClickOpensTheEditorOnTheDrawingColour)
{
    LoadedWindow w;
    w.key().DeleteColorKey();
    w.addSymbols(3);
    w.addLines(3);
    w.key().SetSortOrder(kSortByNumber);
    RecordingDialogs dialogs;
    ColorKeyDialogsScope scope(dialogs);
    ChartView& v = w.view();
    ColorBoxStrip& strip = w.window().ColorBox();

    v.iActiveEntry = -1;
    strip.DoubleClick();
    v.iSymbolMode = -1;
    v.iActiveEntry = 2;
    strip.DoubleClick();
    v.iSymbolMode = 0;
    v.iActiveEntry = 1;
    strip.DoubleClick();
    EXPECT_EQ(dialogs.edited, (std::vector<int32_t>{2, 1})) << "the entry itself, also under a sort";
    const CGMGraph& graph = w.window().GMGraph();
    EXPECT_EQ(graph.UndoRing()[static_cast<size_t>(graph.UndoSlot())].kind, kUndoSnapshot)
        << "a snapshot is taken before the editor opens";
}

TEST(ColorBoxStrip, TheButtonOpensThePaletteOnlyWhenTheKeyOverflowsTheStrip)
{
    LoadedWindow w(245 + 40, 400);
    w.key().DeleteColorKey();
    w.addSymbols(10);
    RecordingDialogs dialogs;
    ColorKeyDialogsScope scope(dialogs);
    ChartView& v = w.view();
    v.iSymbolMode = -1;
    ColorBoxStrip& strip = w.window().ColorBox();
    strip.setFixedWidth(245);
    strip.ColorTrigger().click();
    EXPECT_EQ(dialogs.palettes, 0);
    w.addSymbols(1);
    w.window().iColorBoxSelectedSymbol = 4;
    strip.ColorTrigger().click();
    EXPECT_EQ(dialogs.palettes, 1);
    // Entry 7 of eleven chosen: the strip shows the last ten, the chosen one framed in its cell.
    EXPECT_EQ(v.iBoxFirst, 1);
    EXPECT_EQ(w.window().iColorBoxSelectedSymbol, 6);
    EXPECT_EQ(FramedCell(strip), 6);
}

TEST(ColorBoxPictures, EverySymbolAndLineView)
{
    LoadedWindow w(420, 300);
    w.key().DeleteColorKey();
    w.addSymbols(8);
    KeySymbol s;
    s.glyph = 60;
    w.key().SetSymbolFloss(w.key().AddSymbolKey(s), test::Floss("0", "None", -1, 0, 0));
    w.addLines(5);
    ChartView& v = w.view();
    ColorBoxStrip& strip = w.window().ColorBox();
    w.window().iColorBoxSelectedSymbol = 1;
    w.window().iColorBoxSelectedLine = 2;
    std::vector<QImage> shots;
    for (int mode = 0; mode < 2; ++mode) {
        v.iSymbolMode = mode == 0 ? -1 : 0;
        for (int view = 0; view <= 4; ++view) {
            (mode == 0 ? v.iSymbolView : v.iLineView) = view;
            w.window().ColorBoxPaint();
            shots.push_back(strip.picture().copy());
            const QString name = QStringLiteral("colorbox-%1-view%2.png").arg(mode == 0 ? "symbols" : "lines").arg(view);
            ASSERT_TRUE(shots.back().save(test::PicturePath(name))) << name.toStdString();
        }
    }
    // Symbols: Symbols, Color, Stitches and Blocks differ; Off shows the Color look. Lines:
    // Styles differs from the rest, which show the floss colours.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(shots[a], shots[b]) << a << " " << b;
    EXPECT_EQ(shots[4], shots[1]);
    EXPECT_NE(shots[5], shots[6]);
    for (int view = 7; view <= 9; ++view)
        EXPECT_EQ(shots[view], shots[6]) << view;
    // In the Color view a dark floss gets a light grey glyph, a light one a black glyph, a floss
    // without colour a white box with a light grey glyph.
    v.iSymbolMode = -1;
    v.iSymbolView = 1;
    w.window().ColorBoxPaint();
    const QImage& image = strip.picture();
    auto glyphColours = [&](int cell) {
        std::set<Rgb> colours;
        for (int y = 3; y <= 18; ++y)
            for (int x = CellX(cell); x <= CellX(cell) + 15; ++x)
                colours.insert(qt::FromQColor(image.pixelColor(x, y)));
        return colours;
    };
    EXPECT_TRUE(glyphColours(8).count(kWhite) && glyphColours(8).count(kLightGrey));
}
