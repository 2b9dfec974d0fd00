// What a user sees after an action is the chart: the program as main() starts it, driven by
// mouse events on the chart surface and clicks on the toolbar; after each action the surface
// equals a fresh whole paint of the same chart, the strip a fresh strip, the status line a fresh
// recount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <vector>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "KeyColors.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusTexts.h"
#include "chartwindow/WindowGlobals.h"
#include "colorkey/MergeDialog.h"
#include "controls/StatusLine.h"
#include "controls/ToolBarControl.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/ProgramStart.h"
#include "frame/RecoverSnapshot.h"
#include "frame/SnapshotFiles.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"
#include "platform/qt/PrintOutput.h"
#include "printing/PageSink.h"
#include "printing/PrintPreview.h"
#include "support/FakeClipboard.h"
#include "support/PrinterStandIn.h"

namespace gmh::test {
namespace {

// Runs `act` on the modal dialog the next command opens.
void OnNextDialog(std::function<void(QDialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class ScreenAfterActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        w = chartwindow::ActiveChartWindow();
        ASSERT_NE(w, nullptr);
        if (QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow())
            sub->resize(560, 460);
        Settle();
        // Three symbols (glyphs that differ between the symbol font and a text font) and a line.
        CColorKey& key = w->GMGraph().ColorKey();
        const ColorKeyColor colours[] = {PlainFloss(200, 30, 40), PlainFloss(30, 120, 200), PlainFloss(40, 160, 60)};
        const int32_t glyphs[] = {30, 35, 12};
        for (int i = 0; i < 3; ++i) {
            const int32_t n = key.AddSymbolKey(KeySymbol{glyphs[i]});
            key.SetSymbolFloss(n, colours[i]);
        }
        key.AddLineKey(KeyLine{});
        key.SetLineFloss(0, colours[1]);
        w->view().iActiveEntry = 0;
        w->view().iActiveSymbol = 0;
        w->GraphPaint();
        w->ColorBoxPaint();
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        for (auto* sub : frame_->mdiArea()->subWindowList())
            sub->close();
        frame_.reset();
        chartwindow::iStickyChain = 0;
        chartwindow::iLineStarted = 0;
    }

    controls::Tool& tool(const char* id) { return frame_->toolBars().Tools().Item(QString::fromLatin1(id)); }
    // A user's click on a menu entry or toolbar button.
    void click(const char* id) { frame_->toolBars().userClick(QString::fromLatin1(id)); }

    QPoint cellCentre(int column, int row) const
    {
        const ChartView& v = w->view();
        return {(column - v.iFirstCol) * v.iCellWidth + v.iCellWidth / 2, (row - v.iFirstRow) * v.iCellHeight + v.iCellHeight / 2};
    }
    // A left-button drag over the cells from (c0, r0) to (c1, r1), cell by cell.
    void drag(int c0, int r0, int c1, int r1, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget& surface = w->Graph();
        QTest::mousePress(&surface, button, Qt::NoModifier, cellCentre(c0, r0));
        const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = cellCentre(c0 + (c1 - c0) * i / steps, r0 + (r1 - r0) * i / steps);
            QMouseEvent move(QEvent::MouseMove, p, surface.mapToGlobal(p), Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(&surface, &move);
        }
        QTest::mouseRelease(&surface, button, Qt::NoModifier, cellCentre(c1, r1));
    }
    void clickCell(int c, int r) { drag(c, r, c, r); }

    // The surface as shown against a fresh whole paint of the same chart at the same place.
    ::testing::AssertionResult surfaceIsAFreshPaint()
    {
        const QImage shown = w->Graph().visibleImage().copy();
        w->GraphPaint();
        const QImage fresh = w->Graph().visibleImage().copy();
        return sameImage(shown, fresh, "surface");
    }
    ::testing::AssertionResult stripIsAFreshPaint()
    {
        const QImage shown = w->ColorBox().picture().copy();
        w->ColorBoxPaint();
        return sameImage(shown, w->ColorBox().picture().copy(), "strip");
    }
    static ::testing::AssertionResult sameImage(const QImage& shown, const QImage& fresh, const char* what)
    {
        if (shown.size() != fresh.size())
            return ::testing::AssertionFailure() << what << " size differs";
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                    if (differ++ == 0)
                        first = {x, y};
                }
        if (differ == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << ": " << differ << " pixels differ from a fresh paint, first at ("
                                             << first.x() << ", " << first.y() << ")";
    }
    // A recount of the used size of the shown chart, into copies of its view and header.
    std::pair<ChartView, ChartHeader> recount() const
    {
        const size_t slot = static_cast<size_t>(w->iInstance);
        std::pair<ChartView, ChartHeader> fresh{ChartViews[slot], ChartHeaders[slot]};
        RecalcUsedSize(w->GMGraph(), fresh.first, fresh.second);
        return fresh;
    }
    // The used size in status segment 1 against a recount of the same chart.
    ::testing::AssertionResult statusLineIsAFreshRecount()
    {
        const QString shown = w->StatusLine().caption(1), recounted = chartwindow::GraphSizeText(recount().first);
        if (shown == recounted)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the status line shows " << shown.toStdString() << ", a recount gives "
                                             << recounted.toStdString();
    }
    SymbolCell cellAt(int c, int r)
    {
        SymbolCell cell;
        pbGetSymbolArray(w->iInstance, c, r, cell);
        return cell;
    }
    const ChartHeader& header() { return ChartHeaders[static_cast<size_t>(w->iInstance)]; }

    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
    FakeClipboard clipboard_;
    std::unique_ptr<frame::MainFrame> frame_;
    chartwindow::ChartWindow* w = nullptr;
};

TEST_F(ScreenAfterActions, AStrokeShowsWhatAWholePaintShowsInEveryDisplayType)
{
    click("ToolFull");
    for (const char* view : {"ToolSymbolsSymbols", "ToolSymbolsColor", "ToolSymbolsStitches", "ToolSymbolsBlocks"}) {
        click(view);
        for (int entry = 0; entry < 3; ++entry) {
            w->view().iActiveEntry = entry;
            drag(1, 2 + entry, 6, 2 + entry);
            EXPECT_TRUE(surfaceIsAFreshPaint()) << view << " entry " << entry;
        }
    }
}

TEST_F(ScreenAfterActions, UndoOfAStrokeAndOfALineLeavesWhatAWholePaintShows)
{
    click("ToolFull");
    drag(2, 2, 5, 2);
    ASSERT_EQ(cellAt(3, 2).shape, 1);
    for (int i = 0; i < 4; ++i)
        click("ToolUndo");
    EXPECT_EQ(cellAt(3, 2).shape, 0);
    EXPECT_TRUE(surfaceIsAFreshPaint()) << "undone cells";

    click("ToolLines");
    drag(2, 6, 8, 9);
    ASSERT_EQ(w->GMGraph().iCountLines(), 0);
    click("ToolUndo");
    EXPECT_EQ(w->GMGraph().iCountLines(), -1);
    EXPECT_TRUE(surfaceIsAFreshPaint()) << "undone line";
}

TEST_F(ScreenAfterActions, ClearColorKeyThenUndoShowsTheKeyAgainInTheStrip)
{
    click("ToolFull");
    drag(2, 2, 4, 2);
    prompt_.answer(MsgResult::Yes);
    click("ToolClearChartAll");
    ASSERT_EQ(w->GMGraph().ColorKey().NoOfSymbols(), -1) << prompt_.lastText();
    EXPECT_TRUE(stripIsAFreshPaint());
    click("ToolUndo");
    EXPECT_EQ(w->GMGraph().ColorKey().NoOfSymbols(), 2) << prompt_.lastText();
    EXPECT_TRUE(stripIsAFreshPaint()) << "after the undo";
    EXPECT_TRUE(surfaceIsAFreshPaint());
    EXPECT_GE(w->view().iActiveEntry, 0) << "a drawing colour";
}

TEST_F(ScreenAfterActions, FloodFillIsReleasedBySelectAndTheSelectionDragFillsNothing)
{
    click("ToolFull");
    drag(2, 2, 6, 2);
    click("ToolFlood");
    ASSERT_EQ(tool("ToolFlood").ToolState(), 1) << prompt_.lastText();
    click("ToolSelect");
    EXPECT_EQ(tool("ToolSelect").ToolState(), 1);
    EXPECT_EQ(tool("ToolFlood").ToolState(), 0);
    drag(8, 8, 12, 12);
    EXPECT_EQ(cellAt(10, 10).shape, 0) << "the drag selected, it did not flood-fill";
    EXPECT_NE(w->edit().iSelBox, 0);
}

// Flood Fill stays pressed, greyed, while a line tool draws: a click then draws the line and
// never floods the chart with the line color's number standing for a symbol.
TEST_F(ScreenAfterActions, AFloodFillLeftPressedDoesNotFloodInLineMode)
{
    click("ToolFull");
    drag(2, 2, 6, 2);
    click("ToolFlood");
    ASSERT_EQ(tool("ToolFlood").ToolState(), 1) << prompt_.lastText();
    click("ToolSticky");
    ASSERT_EQ(w->view().iSymbolMode, 0);
    clickCell(10, 10);
    EXPECT_EQ(cellAt(10, 10).shape, 0) << "the click started a line, it did not flood-fill";
    EXPECT_EQ(cellAt(2, 2).shape, cellAt(6, 2).shape);
    EXPECT_NE(chartwindow::iStickyChain, 0);
    EXPECT_TRUE(surfaceIsAFreshPaint());
}

TEST_F(ScreenAfterActions, TheUsedSizeFollowsDrawingUndoAndFlips)
{
    click("ToolFull");
    drag(2, 2, 5, 2);
    EXPECT_EQ(header().iSavedWidth, 4);
    EXPECT_EQ(header().iSavedHeight, 1);
    click("ToolFlipH");
    const ChartView& v = w->view();
    EXPECT_EQ(v.iUsedLeft, v.iBlackboardWidth - 6);
    EXPECT_EQ(v.iUsedRight, v.iBlackboardWidth - 3);
    click("ToolUndo");
    EXPECT_EQ(v.iUsedLeft, 2);
    click("ToolFlood");
    clickCell(20, 20);
    EXPECT_EQ(header().iSavedWidth, v.iBlackboardWidth);
    click("ToolUndo");
    EXPECT_EQ(header().iSavedWidth, 4);
    EXPECT_EQ(w->StatusLine().caption(1).toStdString(), "sz:4wX1h");
}

TEST_F(ScreenAfterActions, ACommandEndsAPendingStickyLineAndTakesItsBandOff)
{
    for (const char* command : {"ToolRedraw", "ToolZoomIn", "ToolLinesColor", "ToolZoomOut"}) {
        click("ToolSticky");
        clickCell(3, 3);
        QTest::mouseMove(&w->Graph(), cellCentre(7, 5));
        QMouseEvent move(QEvent::MouseMove, cellCentre(7, 5), w->Graph().mapToGlobal(cellCentre(7, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w->Graph(), &move);
        ASSERT_NE(chartwindow::iStickyChain, 0) << command;
        click(command);
        EXPECT_EQ(chartwindow::iStickyChain, 0) << command;
        EXPECT_TRUE(surfaceIsAFreshPaint()) << command;
    }
}

TEST_F(ScreenAfterActions, APasteThatAddsKeyEntriesShowsThemInTheStrip)
{
    click("ToolFull");
    drag(2, 2, 4, 2);
    w->view().iActiveEntry = 1;
    drag(2, 3, 4, 3);
    click("ToolSelectAll");
    click("ToolCopy");
    ASSERT_TRUE(clipboard_.text().has_value()) << prompt_.lastText();
    // A chart with only the first entry: the paste brings the second one in.
    CColorKey& key = w->GMGraph().ColorKey();
    w->GMGraph().DeleteSymbolFromAll(2);
    w->GMGraph().DeleteSymbolFromAll(1);
    w->view().iActiveEntry = 0;
    w->GraphPaint();
    w->ColorBoxPaint();
    ASSERT_EQ(key.NoOfSymbols(), 0);
    click("ToolPaste");
    ASSERT_NE(w->edit().iPastePending, 0) << prompt_.lastText();
    clickCell(10, 10);
    EXPECT_EQ(key.NoOfSymbols(), 1);
    EXPECT_TRUE(stripIsAFreshPaint());
}

// A command that changes where the stitches lie leaves the status line and the header with the
// size a fresh recount gives.
class UsedSizeAfterCommand : public ScreenAfterActions, public ::testing::WithParamInterface<const char*> {};

TEST_P(UsedSizeAfterCommand, TheStatusLineAndTheHeaderShowAFreshRecount)
{
    // Stitches on columns 2 to 6 of row 2, and a selection of columns 2 to 8, rows 2 to 4: each
    // command below moves an edge of the used area.
    click("ToolFull");
    drag(2, 2, 6, 2);
    click("ToolSelect");
    drag(1, 1, 8, 4); // the corners snap to the grid lines nearest the cell centres
    ASSERT_NE(w->edit().iSelBox, 0);
    const std::string before = w->StatusLine().caption(1).toStdString();
    ASSERT_EQ(before, "sz:5wX1h");

    prompt_.answer(MsgResult::Yes);
    click(GetParam());
    const auto [fresh, recounted] = recount();
    ASSERT_NE(chartwindow::GraphSizeText(fresh).toStdString(), before) << "the command changed the used area";
    EXPECT_TRUE(statusLineIsAFreshRecount());
    EXPECT_EQ(header().iSavedWidth, recounted.iSavedWidth);
    EXPECT_EQ(header().iSavedHeight, recounted.iSavedHeight);
}

INSTANTIATE_TEST_SUITE_P(Commands, UsedSizeAfterCommand,
                         ::testing::Values("ToolFlipCopyL", "ToolFlipCopyR", "ToolFlipCopyT", "ToolFlipCopyB",
                                           "ToolFill", "ToolClearChartAll", "ToolClearChartSymbols"),
                         [](const auto& info) { return std::string(info.param); });

// The click that places a paste acts on the press alone: with the sticky-line tool pressed its
// release starts no line.
TEST_F(ScreenAfterActions, APastePlacedWithTheStickyToolPressedLeavesNoLinePending)
{
    click("ToolFull");
    drag(2, 2, 4, 3);
    click("ToolSelectAll");
    click("ToolCopy");
    ASSERT_TRUE(clipboard_.text().has_value()) << prompt_.lastText();
    click("ToolSticky");
    click("ToolPaste");
    ASSERT_NE(w->edit().iPastePending, 0) << prompt_.lastText();
    clickCell(10, 10);
    EXPECT_EQ(cellAt(10, 10).shape, 1) << "the block was placed";
    EXPECT_EQ(chartwindow::iStickyChain, 0);
    EXPECT_EQ(chartwindow::iLineStarted, 0);
    EXPECT_TRUE(surfaceIsAFreshPaint());
}

TEST_F(ScreenAfterActions, TheSilhouetteTakesANewBlackboardSizeAndAPaintsLines)
{
    click("ToolViewSilhouette");
    ASSERT_NE(chartwindow::iSilhouetteShown, 0);
    Settle();
    auto silhouetteIsFresh = [] {
        const QImage shown = chartwindow::Silhouette()->Condensed().image().copy();
        chartwindow::PrepareSilhouetteView();
        chartwindow::DrawSilhouette();
        const QImage fresh = chartwindow::Silhouette()->Condensed().image().copy();
        return ScreenAfterActions::sameImage(shown, fresh, "silhouette");
    };
    prompt_.answer(MsgResult::Yes).answer(MsgResult::Yes);
    OnNextDialog([](QDialog& d) {
        for (const char* field : {"Text10", "Text11"}) {
            auto* e = d.findChild<QLineEdit*>(field);
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->setText(QStringLiteral("150"));
            emit e->editingFinished();
        }
        d.findChild<QPushButton*>("OK")->click();
    });
    click("ToolProperties");
    ASSERT_EQ(w->view().iBlackboardWidth, 150) << prompt_.lastText();
    EXPECT_TRUE(silhouetteIsFresh()) << "after the resize";

    // A line stored without its own painting shows on the silhouette with the next paint, and
    // after each line view's command as that view shows it. At one pixel a cell, the line from
    // the corner of cell (10, 10) to that of (60, 40) crosses these pixels exactly.
    LineRecord line;
    line.start = {10, 10, 0};
    line.end = {60, 40, 0};
    w->GMGraph().AddLine(false, line);
    const QPoint crossed[] = {{20, 16}, {35, 25}, {50, 34}};
    const QColor floss(30, 120, 200); // the line entry's floss
    const QColor fabric = chartwindow::Silhouette()->Condensed().image().pixelColor(100, 5);
    ASSERT_EQ(w->view().iLineView, 1) << "the program's default: Color";
    const auto lineShows = [&](const QColor& colour) {
        const QImage& image = chartwindow::Silhouette()->Condensed().image();
        for (const QPoint& p : crossed)
            if (image.pixelColor(p) != colour)
                return ::testing::AssertionFailure() << "(" << p.x() << ", " << p.y() << ") is " << image.pixelColor(p).name().toStdString();
        return ::testing::AssertionSuccess();
    };
    w->GraphPaint();
    EXPECT_TRUE(lineShows(floss)) << "after a paint";
    struct LineView {
        const char* tool;
        QColor colour;
    };
    for (const LineView& view : {LineView{"ToolLinesStyles", Qt::black}, LineView{"ToolLinesBlack", Qt::black},
                                 LineView{"ToolLinesOff", fabric}, LineView{"ToolLinesColor", floss},
                                 LineView{"ToolLinesStyles", Qt::black}}) {
        click(view.tool);
        EXPECT_TRUE(lineShows(view.colour)) << view.tool;
        EXPECT_TRUE(silhouetteIsFresh()) << view.tool;
        EXPECT_TRUE(lineShows(view.colour)) << view.tool << ", drawn afresh";
    }
}

// A small busy scene: stitched cells, a line and two knots among them, count lines every five
// cells; the shown silhouette. What a tool changes lies under, over and beside all of them.
class ScreenOverABusyScene : public ScreenAfterActions {
protected:
    void SetUp() override
    {
        ScreenAfterActions::SetUp();
        CGMGraph& g = w->GMGraph();
        for (int c = 1; c < 10; ++c)
            for (int r = 2; r < 6; ++r)
                pbSetSymbolArray(g.GraphHandle(), c, r,
                                 SymbolCell{uint8_t(1 + (c + 2 * r) % 7), {uint8_t(1 + (c + r) % 3), 1, 2, 3}});
        LineRecord line;
        line.start = {2, 2, 0};
        line.end = {8, 5, 0};
        g.AddLine(false, line);
        line.start = {1, 4, 0};
        line.end = {9, 4, 0};
        g.AddLine(false, line);
        g.AddSpecial(false, SpecialRecord{{4, 3, 0}, 1});
        g.AddSpecial(false, SpecialRecord{{6, 4, 1}, 2});
        w->view().iCountEveryCols = w->view().iCountEveryRows = 5;
        click("ToolViewSilhouette");
        ASSERT_NE(chartwindow::iSilhouetteShown, 0);
        Settle();
        w->GraphPaint();
        chartwindow::DrawSilhouette();
    }
    // A drag through the given points of the surface.
    void dragThrough(const std::vector<QPoint>& path)
    {
        QWidget& surface = w->Graph();
        QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, path.front());
        for (const QPoint& p : path) {
            QMouseEvent move(QEvent::MouseMove, p, surface.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&surface, &move);
        }
        QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, path.back());
    }
    // A point of the cell at a fraction of its width and height from its top-left corner.
    QPoint inCell(int column, int row, double fx, double fy) const
    {
        const ChartView& v = w->view();
        return {(column - v.iFirstCol) * v.iCellWidth + int(v.iCellWidth * fx),
                (row - v.iFirstRow) * v.iCellHeight + int(v.iCellHeight * fy)};
    }
    ::testing::AssertionResult silhouetteIsFresh()
    {
        const QImage shown = chartwindow::Silhouette()->Condensed().image().copy();
        chartwindow::DrawSilhouette();
        return sameImage(shown, chartwindow::Silhouette()->Condensed().image().copy(), "silhouette");
    }
};

class StrokeOverABusyScene : public ScreenOverABusyScene, public ::testing::WithParamInterface<const char*> {};

// Every stitch tool and the erase tool, in every display type: the cells a stroke changes show
// what a whole paint shows there, the lines, knots and count lines over them included.
TEST_P(StrokeOverABusyScene, TheChangedCellsShowWhatAWholePaintShows)
{
    click(GetParam());
    int entry = 0;
    for (const char* view : {"ToolSymbolsSymbols", "ToolSymbolsColor", "ToolSymbolsStitches", "ToolSymbolsBlocks"}) {
        click(view);
        for (int row = 2; row < 6; ++row) {
            w->view().iActiveEntry = entry++ % 3;
            std::vector<QPoint> path;
            for (int c = 1; c < 10; ++c)
                path.push_back(inCell(c, row, c % 2 ? 0.3 : 0.7, row % 2 ? 0.7 : 0.3));
            dragThrough(path);
            EXPECT_TRUE(surfaceIsAFreshPaint()) << view << " row " << row;
            EXPECT_TRUE(silhouetteIsFresh()) << view << " row " << row;
        }
    }
    // Down the last column shown: the silhouette's frame of the view runs through its cells.
    const int x = w->Graph().width() - 3;
    std::vector<QPoint> path;
    for (int y = 5; y < 6 * w->view().iCellHeight; y += w->view().iCellHeight / 2)
        path.push_back({x - (y / 3) % 4, y});
    dragThrough(path);
    EXPECT_TRUE(surfaceIsAFreshPaint()) << "last column";
    EXPECT_TRUE(silhouetteIsFresh()) << "last column";
}

INSTANTIATE_TEST_SUITE_P(Tools, StrokeOverABusyScene,
                         ::testing::Values("ToolFull", "ToolDiagHalf", "ToolVHHalf", "ToolDiagQtr", "ToolVHQtr",
                                           "ToolDelete"));

// A knot placed over stitches, on a line, and over a knot already there; a line drawn over
// knots and stitches: the surface shows what a whole paint shows, in every knot and line view.
TEST_F(ScreenOverABusyScene, KnotsAndLinesShowWhatAWholePaintShows)
{
    for (const char* look : {"ToolSpecialsColor", "ToolSpecialsStitches", "ToolSpecialsBlack", "ToolSpecialsWhite"}) {
        click(look);
        click("ToolSpecial");
        for (const QPoint at : {inCell(4, 3, 0.05, 0.05), inCell(6, 4, 0.5, 0.05), inCell(3, 4, 0.05, 0.05)}) {
            dragThrough({at});
            EXPECT_TRUE(surfaceIsAFreshPaint()) << look << " knot at " << at.x() << "," << at.y();
        }
    }
    for (const char* look : {"ToolLinesColor", "ToolLinesStyles", "ToolLinesBlack"}) {
        click(look);
        click("ToolLines");
        dragThrough({inCell(1, 2, 0, 0), inCell(5, 4, 0, 0), inCell(9, 5, 0, 0)});
        EXPECT_TRUE(surfaceIsAFreshPaint()) << look;
        EXPECT_TRUE(silhouetteIsFresh()) << look;
    }
}

// The erase tool with the line tool takes the lines under a press off: the cells, knots and
// lines they crossed show again, on the surface and on the silhouette.
TEST_F(ScreenOverABusyScene, ErasingALineShowsWhatAWholePaintShows)
{
    click("ToolLinesColor");
    click("ToolDelete");
    click("ToolLines");
    dragThrough({inCell(5, 4, 0, 0)});
    ASSERT_LT(w->GMGraph().iCountLines(), 1) << "a line taken off";
    EXPECT_TRUE(surfaceIsAFreshPaint());
    EXPECT_TRUE(silhouetteIsFresh());
}

// A whole paint while a sticky chain waits for its next point: the chain's band, its end's
// circle included, stays on the surface, so that the next click and Esc take it off again
// instead of putting it back.
class WholePaintDuringAStickyChain : public ScreenOverABusyScene, public ::testing::WithParamInterface<const char*> {
protected:
    void moveTo(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, w->Graph().mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w->Graph(), &move);
    }
    // The surface against a fresh paint of the chart with the band of the waiting chain over it.
    ::testing::AssertionResult surfaceIsAFreshPaintWithTheBand()
    {
        const QImage shown = w->Graph().visibleImage().copy();
        const int32_t chain = chartwindow::iStickyChain;
        chartwindow::iStickyChain = 0;
        w->GraphPaint();
        chartwindow::iStickyChain = chain;
        if (chain != 0)
            w->DrawRubberBandLine();
        return sameImage(shown, w->Graph().visibleImage().copy(), "surface");
    }
};

TEST_P(WholePaintDuringAStickyChain, LeavesTheBandForTheNextClickAndEscToTakeOff)
{
    const std::string repaint = GetParam();
    for (int i = 0; i < 8 && w->view().iCellSize <= 5; ++i)
        click("ToolZoomIn");
    ASSERT_GT(w->view().iCellSize, 5) << "cells large enough for the band's end circle";
    click("ToolLinesColor");
    if (repaint == "erase press on a line")
        click("ToolDelete");
    click("ToolSticky");
    const QPoint start = inCell(2, 7, 0, 0), onALine = inCell(3, 4, 0, 0);
    dragThrough({start});
    ASSERT_NE(chartwindow::iStickyChain, 0);
    moveTo(onALine);

    if (repaint == "erase press on a line") {
        ASSERT_EQ(tool("ToolDelete").ToolState(), 1);
        const int32_t lines = w->GMGraph().iCountLines();
        QTest::mousePress(&w->Graph(), Qt::LeftButton, Qt::NoModifier, onALine);
        ASSERT_LT(w->GMGraph().iCountLines(), lines) << "the press took a line off";
        EXPECT_TRUE(surfaceIsAFreshPaintWithTheBand()) << "after the press";
        QTest::mouseRelease(&w->Graph(), Qt::LeftButton, Qt::NoModifier, onALine);
    } else {
        frame_->mdiArea()->activeSubWindow()->resize(600, 500);
        Settle();
        EXPECT_TRUE(surfaceIsAFreshPaintWithTheBand()) << "after the resize";
        dragThrough({onALine});
    }
    EXPECT_TRUE(surfaceIsAFreshPaintWithTheBand()) << "after the segment";
    // A second click on the chain point adds no segment (with the erase tool its press takes
    // the new segment off again).
    dragThrough({onALine});
    ASSERT_NE(chartwindow::iStickyChain, 0);
    EXPECT_TRUE(surfaceIsAFreshPaintWithTheBand()) << "after a click on the chain point";
    QTest::keyClick(&w->Graph(), Qt::Key_Escape);
    EXPECT_EQ(chartwindow::iStickyChain, 0);
    EXPECT_TRUE(surfaceIsAFreshPaint()) << "after Esc";
}

INSTANTIATE_TEST_SUITE_P(Repaints, WholePaintDuringAStickyChain,
                         ::testing::Values("erase press on a line", "window resized"), [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// The wheel turned while a straight line is dragged scrolls the chart under its band: the band
// stays where the pointer drew it, whole, and the release leaves a surface a whole paint shows.
TEST_F(ScreenOverABusyScene, AScrollDuringALineDragKeepsItsBandWhole)
{
    click("ToolLinesColor");
    click("ToolLines");
    QWidget& surface = w->Graph();
    const QPoint from = inCell(2, 7, 0, 0), to = inCell(9, 9, 0, 0);
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, surface.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &move);
    ASSERT_NE(chartwindow::iLineStarted, 0);
    for (QScrollBar* bar : {&w->HScroll1(), &w->VScroll1()})
        for (const int value : {2, 1}) {
            bar->setValue(value);
            EXPECT_TRUE(surfaceIsAFreshPaint()) << (bar == &w->HScroll1() ? "across to " : "down to ") << value;
        }
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(chartwindow::iLineStarted, 0);
    EXPECT_TRUE(surfaceIsAFreshPaint()) << "after the release";
}

// A merge changes the colour of cells all over the chart: the silhouette shows them anew.
TEST_F(ScreenOverABusyScene, AMergeShowsOnTheSilhouette)
{
    click("ToolFull"); // the merge of symbols, not of lines
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<colorkey::MergeSymbols*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        const CanvasPoint from = colorkey::MergeCellOrigin(2), to = colorkey::MergeCellOrigin(0);
        d->FromReleased(from.x + 9, from.y + 9);
        d->ToReleased(to.x + 9, to.y + 9);
        d->MergeClicked();
        d->OkClicked();
    });
    click("ToolChartMerge");
    ASSERT_EQ(w->GMGraph().ColorKey().NoOfSymbols(), 1) << prompt_.lastText();
    EXPECT_TRUE(silhouetteIsFresh());
    EXPECT_TRUE(surfaceIsAFreshPaint());
}

// A chart recovered from a snapshot set opens in a new window: what it shows there, its used
// size included, is what a fresh paint and a fresh recount of the rebuilt chart give.
TEST_F(ScreenOverABusyScene, ARecoveredChartShowsWhatAFreshPaintAndRecountShow)
{
    const std::filesystem::path folder = CGMGraph::SnapshotFolder();
    const auto before = frame::CompleteSnapshotSets(frame::SnapshotFileNames(folder));
    click("ToolFlipH"); // keeps the busy scene in a snapshot set
    std::string taken;
    for (const std::string& set : frame::CompleteSnapshotSets(frame::SnapshotFileNames(folder)))
        if (std::find(before.begin(), before.end(), set) == before.end())
            taken = set;
    ASSERT_FALSE(taken.empty()) << prompt_.lastText();

    chartwindow::ChartWindow* flipped = w;
    OnNextDialog([taken](QDialog& d) {
        auto& recover = dynamic_cast<frame::RecoverSnapshot&>(d);
        const auto found = recover.list()->findItems(QString::fromStdString(taken), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        recover.list()->setCurrentItem(found.front());
        recover.OK_Click();
    });
    click("ToolRecoverFromSnapshot");
    w = chartwindow::ActiveChartWindow();
    ASSERT_NE(w, flipped) << prompt_.lastText();
    ASSERT_EQ(w->GMGraph().iCountLines(), 1) << "the busy scene's two lines";
    Settle();
    EXPECT_TRUE(surfaceIsAFreshPaint());
    EXPECT_TRUE(stripIsAFreshPaint());
    EXPECT_TRUE(statusLineIsAFreshRecount());
    EXPECT_TRUE(silhouetteIsFresh());
}

// Cells too small for the surface to show lines: a new line still shows on the silhouette.
TEST_F(ScreenOverABusyScene, ALineDrawnAtTheSmallestCellsShowsOnTheSilhouette)
{
    for (int i = 0; i < 8 && w->view().iCellSize >= 3; ++i)
        click("ToolZoomOut");
    ASSERT_LT(w->view().iCellSize, 3);
    click("ToolLinesColor");
    click("ToolLines");
    dragThrough({QPoint(10, 10), QPoint(40, 30), QPoint(80, 50)});
    ASSERT_EQ(w->GMGraph().iCountLines(), 2) << prompt_.lastText();
    EXPECT_TRUE(silhouetteIsFresh());
    EXPECT_TRUE(surfaceIsAFreshPaint());
}

// A short scroll: the strokes and glyphs of the column or row scrolled out of view reach into
// the first one shown; a whole paint does not draw them.
TEST_F(ScreenOverABusyScene, AShortScrollShowsWhatAWholePaintShows)
{
    for (const char* view : {"ToolSymbolsStitches", "ToolSymbolsSymbols", "ToolSymbolsColor"}) {
        click(view);
        for (const char* zoom : {"", "ToolZoomIn", "ToolZoomIn", "ToolZoomOut", "ToolZoomOut", "ToolZoomOut"}) {
            if (*zoom)
                click(zoom);
            for (QScrollBar* bar : {&w->HScroll1(), &w->VScroll1()})
                for (const int to : {1, 2, 4, 3, 0}) {
                    bar->setValue(to);
                    EXPECT_TRUE(surfaceIsAFreshPaint()) << view << (bar == &w->HScroll1() ? " across to " : " down to ")
                                                        << to << " at cell size " << w->view().iCellSize;
                }
        }
    }
}

// Print Chart of a chart drawn by mouse: the PDF shows the stitched cells.
TEST_F(ScreenAfterActions, PrintChartOfAHandDrawnChartPrintsTheStitches)
{
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope{noPrinter};
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    const std::filesystem::path dir = GMH_BINARY_DIR "/pictures";
    std::filesystem::create_directories(dir);
    const std::filesystem::path pdf = dir / "print-hand-drawn.pdf";
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);

    click("ToolFull");
    for (int row = 3; row < 13; ++row)
        drag(3, row, 22, row);
    ASSERT_EQ(cellAt(12, 8).shape, 1);

    OnNextDialog([](QDialog& d) { d.findChild<QPushButton*>("OK")->click(); });
    click("ToolPrintGraph");
    EXPECT_NE(prompt_.lastText(), "There is no chart to print");
    EXPECT_EQ(header().iSavedWidth, 20);
    EXPECT_EQ(header().iSavedHeight, 10);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << prompt_.lastText();

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    const QString prefix = QString::fromStdString((dir / "print-hand-drawn").string());
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "50", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf.string()), prefix}), 0);
    const QImage page(prefix + "-1.png");
    ASSERT_FALSE(page.isNull());
    // The 20 by 10 stitched squares print their symbols: a dark block at the top of the page,
    // far more ink than the grid of an empty chart and the caption.
    int dark = 0;
    for (int y = 0; y < page.height() / 4; ++y)
        for (int x = 0; x < page.width() / 2; ++x)
            dark += qGray(page.pixel(x, y)) < 110;
    EXPECT_GT(dark, 800) << "the stitched squares show on the page";
}

TEST_F(ScreenAfterActions, PrintPreviewOfAHandDrawnChartCountsItsSizeFirst)
{
    click("ToolFull");
    drag(3, 3, 12, 3);
    bool previewed = false;
    QTimer::singleShot(0, [&previewed] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            previewed = shown == &printing::ThePrintPreview();
            shown->close();
        }
    });
    click("ToolPrintPreview");
    EXPECT_NE(prompt_.lastText(), "There is no chart to print");
    EXPECT_EQ(header().iSavedWidth, 10);
    EXPECT_TRUE(previewed);
}

} // namespace
} // namespace gmh::test
