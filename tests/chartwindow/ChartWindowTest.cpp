// The chart window as a whole: emptied for a new chart, resized, activated and deactivated, and
// a paint that fails on the way.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <filesystem>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/PainterContext.h"
#include "chartwindow/WindowReset.h"
#include "controls/FrameToolBars.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

// A window with the frame's tool set, a key, lines, a scrolled view and pending tool modes.
struct BusyWindow : LoadedWindow {
    // Declared before the scope that is built on it: members are destroyed in reverse order, so
    // the tool bars outlive the scope.
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope scope{bars};

    BusyWindow()
    {
        // InitChartWindow takes no window and works on the active one, so this has to be set
        // before a test calls it.
        SetActiveChartWindow(&window());
        addSymbols(4);
        addLines(2);
        CGMGraph& g = window().GMGraph();
        LineRecord line;
        line.start = {2, 2, 0};
        line.end = {40, 30, 0};
        g.AddLine(false, line);
        g.setChartName("flowers");
        // These values all differ from those of an empty chart, so a reset that forgets one of
        // them is noticed.
        view().iModified = -1;
        view().iActiveEntry = 3;
        window().HScroll1().setValue(20);
        window().VScroll1().setValue(10);
    }
    int32_t state(const char* id) { return bars.Tools().Item(id).ToolState(); }
};

// A painter context whose special stitches cannot be read: a run-time error inside the paint.
struct FailingContext : PainterContext {
    // The error leaves the paint by way of this call; its number 7 turns up again in the message
    // the window shows.
    int32_t countSpecials() const override { throw RuntimeError(7, "Out of memory"); }
};

} // namespace

TEST(ChartWindow, InitChartWindowEmptiesTheChartAndSwitchesThePendingModesOff)
{
    BusyWindow w;
    w.bars.Tools().Item("ToolSelect").setToolState(1);
    EditState& e = w.window().edit();
    e.iSelX1 = e.iSelY1 = 10;
    e.iSelX2 = e.iSelY2 = 60;
    // The box is drawn and then flagged as showing, so that surface and flag agree before the
    // reset has to take it off.
    w.window().DrawSelectionBox();
    e.iSelBox = -1;
    e.iAutoBS = -1;
    e.iPastePending = -1;

    InitChartWindow();

    CGMGraph& g = w.window().GMGraph();
    // Both counts are upper indexes, so -1 means no entries and 0 would mean one.
    EXPECT_EQ(g.ColorKey().NoOfSymbols(), -1);
    EXPECT_EQ(g.iCountLines(), -1);
    EXPECT_EQ(g.ChartName(), "untitled");
    // The header keeps the name in a field of fixed length, so only its beginning is compared.
    EXPECT_TRUE(FixedBytesToString(ChartHeaders[0].sChartName).starts_with("untitled"));
    EXPECT_EQ(w.view().iModified, 0);
    EXPECT_EQ(w.view().iActiveEntry, -1);
    EXPECT_EQ(w.view().iUsedLeft, -1);
    EXPECT_EQ(w.window().HScroll1().value(), 0);
    EXPECT_EQ(w.window().VScroll1().value(), 0);
    EXPECT_EQ(e.iSelBox, 0) << "the selection box comes off the surface";
    EXPECT_EQ(e.iAutoBS, 0);
    EXPECT_EQ(e.iPastePending, 0);
    EXPECT_EQ(w.state("ToolSelect"), 0);
}

TEST(ChartWindow, ResetActiveColorTakesTheFirstEntryWhereThereIsOne)
{
    struct Case {
        int32_t symbolMode;
        int symbols;
        int32_t active;
    };
    const Case cases[] = {
        {-1, 3, 0},  // symbol mode, a key: the first symbol entry
        {-1, 0, -1}, // symbol mode, no symbol entry: nothing to take
        {0, 0, 0},   // line mode: the first line entry
    };
    // Each case gets a fresh window whose key is emptied first, so the symbols added are the only
    // ones there.
    for (const Case& c : cases) {
        LoadedWindow w;
        SetActiveChartWindow(&w.window());
        w.key().DeleteColorKey();
        w.addSymbols(c.symbols);
        w.view().iSymbolMode = c.symbolMode;
        // Starting from -1, the first and last cases pass only if the entry is really set, while
        // the second must leave it alone.
        w.view().iActiveEntry = -1;
        ResetActiveColor();
        EXPECT_EQ(w.view().iActiveEntry, c.active) << c.symbolMode << " " << c.symbols;
    }
}

TEST(ChartWindow, AResizeFitsSurfaceScrollStepsAndRangesToTheWindow)
{
    LoadedWindow w(700, 500);
    ChartView& v = w.view();
    // The window shrinks and then grows past its first size, so values kept from an earlier size
    // would show up.
    for (const QSize size : {QSize(700, 500), QSize(400, 300), QSize(900, 650)}) {
        w.window().resize(size);
        // Called directly, so the test does not depend on when Qt delivers the resize event.
        w.window().FormResize();
        const ChartSurface& surface = w.window().Graph();
        // The surface ends one pixel short of the scroll bars.
        EXPECT_EQ(surface.width(), w.window().VScroll1().x() - 1) << size.width();
        EXPECT_EQ(surface.height(), w.window().HScroll1().y() - 1) << size.height();
        const int32_t cols = surface.scaleWidth() / v.iCellWidth;
        const int32_t rows = surface.scaleHeight() / v.iCellHeight;
        // A page is the number of whole cells rounded down to tens, but at least 10: 47 columns
        // give 40, and 7 columns give 10.
        EXPECT_EQ(w.window().HScroll1().pageStep(), std::max(10, cols / 10 * 10)) << size.width();
        EXPECT_EQ(w.window().VScroll1().pageStep(), std::max(10, rows / 10 * 10)) << size.height();
        // The last scroll position puts the blackboard's end at the window's edge; when everything
        // fits, the range is 0 instead of negative.
        EXPECT_EQ(w.window().HScroll1().maximum(), std::max(0, v.iBlackboardWidth - v.iVisibleCols));
        EXPECT_EQ(w.window().VScroll1().maximum(), std::max(0, v.iBlackboardHeight - v.iVisibleRows));
    }
}

TEST(ChartWindow, DeactivationReleasesTheWindowsToolsAndActivationTakesItBack)
{
    BusyWindow w;
    EditState& e = w.window().edit();
    w.bars.Tools().Item("ToolSelect").setToolState(1);
    e.iSelX1 = e.iSelY1 = 10;
    e.iSelX2 = e.iSelY2 = 60;
    w.window().DrawSelectionBox();
    e.iSelBox = -1;
    e.iAutoBS = -1;

    w.window().Deactivate();
    EXPECT_EQ(w.state("ToolSelect"), 0);
    EXPECT_EQ(w.state("ToolFlood"), 0);
    EXPECT_EQ(e.iSelBox, 0);
    EXPECT_EQ(e.iAutoBS, 0);

    // With no active window left, the checks below can only pass if Activate itself sets it again.
    SetActiveChartWindow(nullptr);
    w.window().Activate();
    EXPECT_EQ(ActiveChartWindow(), &w.window());
    // The cast gives the address of the window's PainterContext base, which is what the active
    // context refers to.
    EXPECT_EQ(&ActivePainterContext(), static_cast<PainterContext*>(&w.window()));
    ASSERT_NE(ActiveGraph, nullptr);
    EXPECT_EQ(ActiveGraph, &w.window().GMGraph());
    // The activation paints: the surface is the whole paint of the chart.
    const QImage surface = w.window().Graph().visibleImage().copy();
    // The copy above was taken before this repaint, so it still holds the pixels that the
    // activation left.
    w.window().GraphPaint();
    EXPECT_EQ(surface, w.window().Graph().visibleImage());
}

TEST(ChartWindow, APaintThatFailsSaysSoAndTheWindowPaintsAgainAfterwards)
{
    LoadedWindow w;
    SetActiveChartWindow(&w.window());
    // With the key emptied, the symbol added next is entry 0, which a part value of 1 refers to.
    w.key().DeleteColorKey();
    w.addSymbols(1);
    // A stitched cell that the surface does not show yet; in the Blocks view its middle takes
    // the colour of the first floss of addSymbols.
    pbSetSymbolArray(w.window().GMGraph().GraphHandle(), 3, 2, SymbolCell{1, {1, 0, 0, 0}});
    ChartView& v = w.view();
    v.iSymbolView = v.iDisplayType = 3;
    const QColor floss(0, 255, 0);
    // The middle of column 3, row 2 in an unscrolled view: with 10-pixel cells this is (35, 25).
    const QPoint middle(3 * v.iCellWidth + v.iCellWidth / 2, 2 * v.iCellHeight + v.iCellHeight / 2);
    // Reads the surface afresh at each call, so it can be used both after the failed paint and
    // after the good one.
    const auto shown = [&] { return w.window().Graph().visibleImage().pixelColor(middle); };
    {
        FailingContext failing;
        InstallPainterContext(&failing);
        w.window().GraphPaint();
        // Makes the window the painter context again while the failing one still exists; otherwise
        // the installed pointer would outlive its object.
        SetActiveChartWindow(&w.window());
    }
    ASSERT_EQ(w.prompt().asked().size(), 1u);
    EXPECT_EQ(w.prompt().lastText(), "Unexpected error encountered: 7; Save your work if possible");
    ASSERT_NE(shown(), floss) << "the failed paint left the surface as it was";
    w.window().GraphPaint();
    // Still one message: the second paint raised no error of its own.
    EXPECT_EQ(w.prompt().asked().size(), 1u);
    EXPECT_EQ(shown(), floss) << "the next paint shows the chart";
}

// A chart of ten colours written by the program's own writer, for opening in the running
// program (build/pictures/ten-colors.gmx: its ColorBox must show the ten colours).
TEST(ChartWindow, ATenColorChartWrittenByTheWriterKeepsItsTenColors)
{
    LoadedWindow w;
    SetActiveChartWindow(&w.window());
    w.key().DeleteColorKey();
    w.addSymbols(10);
    const int32_t handle = w.window().GMGraph().GraphHandle();
    for (int32_t c = 0; c < 40; ++c)
        for (int32_t r = 0; r < 30; ++r) {
            SymbolCell cell;
            cell.shape = 1;
            // Blocks of 4 by 3 cells run through the values 1 to 10, since 0 would be an empty
            // part: column 8, row 6 gives 1 + (2 + 2) % 10 = 5. Row 0 alone already uses all ten.
            cell.part[0] = static_cast<uint8_t>(1 + (c / 4 + r / 3) % 10);
            pbSetSymbolArray(handle, c, r, cell);
        }
    w.window().GMGraph().setChartName("ten-colors");
    const std::filesystem::path folder = gmh::test::PicturePath(QString()).toStdString();
    // A file left by an earlier run is removed, so the one found after saving must be new.
    if (const auto old = FindCaseInsensitive(folder, "ten-colors.gmx"); !old.empty())
        std::filesystem::remove(old);
    ASSERT_TRUE(SaveChart(0, folder, false, false));
    // Looked up without regard to case, because the spelling on disk is left to the writer.
    const std::filesystem::path written = FindCaseInsensitive(folder, "ten-colors.gmx");
    ASSERT_FALSE(written.empty());

    // The key is emptied before reading, so the colours counted below can only come from the file.
    w.key().DeleteColorKey();
    EXPECT_TRUE(ReadChart(0, w.view(), folder, written.filename().string(), false, false).read);
    // An upper index again: 9 stands for ten colours.
    EXPECT_EQ(w.key().NoOfSymbols(), 9);
}
