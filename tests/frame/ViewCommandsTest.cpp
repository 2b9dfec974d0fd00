// The View menu's commands in a whole frame: zoom and its limits, the view families with their
// skip-if-unchanged rule, the status tools, the toggles and the popups.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "FrameFixture.h"
#include "RepaintProbe.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/StatusLine.h"
#include "controls/ToolBusy.h"
#include "document/ViewRecords.h"
#include "platform/RuntimeError.h"
#include "platform/qt/Topmost.h"
#include "settings/Options.h"

using namespace gmh;

namespace {

// Clicks the View commands on the frame's tools and menu, then reads the outcome from the chart's
// view fields, the tool states, the status line and the prompts. SetUp opens one chart window and
// puts a probe on the Select tool, so that runs("ToolSelect") tells whether a command released it.
// The silhouette window and the shown-segment flags are globals that lie outside the chart window.
// Where a repaint matters, the probe is armed right before the click, since earlier drawing would
// otherwise count as the command's.
class ViewCommands : public test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        window_ = open();
        ASSERT_NE(window_, nullptr);
        probe("ToolSelect");
    }
    void TearDown() override
    {
        // The silhouette is reached through a global, not through the chart window, so one that a
        // test leaves open is unloaded here, while the frame still stands.
        chartwindow::UnloadSilhouette();
        FrameFixture::TearDown();
    }
    // The Select tool pressed and a box shown, as a selection leaves them.
    void selectWithBox()
    {
        // The busy scope lets the tool change state without running its command. The tests rely on
        // this: after this helper they expect runs("ToolSelect") to be empty or to hold just the
        // release.
        controls::ToolBusyScope busy;
        tool("ToolSelect").setToolState(1);
        window_->edit().iSelBox = -1;
    }
    ChartView& view() { return window_->view(); }
    // A state tool of that id; the built-in layout holds only one of the status tools.
    controls::Tool& stateTool(const char* id)
    {
        // The lookup comes first, so a tool the layout already holds is used as it is and not
        // added a second time.
        controls::Tool* t = bars().Tools().Find(QString::fromLatin1(id));
        return t ? *t : bars().Tools().Add(QString::fromLatin1(id), 1);
    }

    // Set anew for each test. view() and selectWithBox() use it unchecked, which holds because a
    // failed assertion in SetUp keeps the test body from running.
    chartwindow::ChartWindow* window_ = nullptr;
};

// Each zoom tool is clicked at the end of the scale it cannot pass: 8 for zooming in, 0 for
// zooming out. The command has to stop before any side effect, so Select stays pressed and the box
// stays shown.
TEST_F(ViewCommands, ZoomAtItsLimitsChangesNothingAndKeepsSelectAndTheBox)
{
    for (const auto& [id, level] : {std::pair{"ToolZoomIn", 8}, std::pair{"ToolZoomOut", 0}}) {
        view().iZoom = level;
        // The level was written straight into the view, so it is applied here, before the probe is
        // armed; a repaint caused by this call must not count as the click's.
        chartwindow::SetZoom(view());
        selectWithBox();
        test::RepaintProbe paint(*window_);
        paint.arm();
        bars().userClick(id);
        EXPECT_EQ(view().iZoom, level) << id;
        EXPECT_FALSE(paint.repainted()) << id;
        EXPECT_EQ(tool("ToolSelect").ToolState(), 1) << id;
        EXPECT_NE(window_->edit().iSelBox, 0) << id;
        EXPECT_TRUE(runs("ToolSelect").empty()) << id;
    }
}

// Levels count from 0, so the fifth level is iZoom 4. One step in gives iZoom 5 and cells of 15,
// and one step out returns to 4 and cells of 10.
TEST_F(ViewCommands, ZoomInFromFiveReleasesSelectAndShowsFifteenPixelCells)
{
    view().iZoom = 4;
    chartwindow::SetZoom(view());
    selectWithBox();
    test::RepaintProbe paint(*window_);
    paint.arm();
    bars().userClick("ToolZoomIn");
    EXPECT_EQ(view().iZoom, 5);
    EXPECT_EQ(view().iCellSize, 15);
    EXPECT_TRUE(paint.repainted());
    EXPECT_EQ(tool("ToolSelect").ToolState(), 0);
    // The release ran the Select command nested, which takes the box away.
    EXPECT_EQ(runs("ToolSelect"), std::vector<std::string>{"ToolSelect=0"});
    // The zoom tools are numbered one above the stored level: ToolZoom6 goes with iZoom 5, just as
    // ToolZoom3 stores 2 in the family cases below.
    EXPECT_EQ(tool("ToolZoom6").ToolState(), 1);

    bars().userClick("ToolZoomOut");
    EXPECT_EQ(view().iZoom, 4);
    EXPECT_EQ(view().iCellSize, 10);
}

// One menu item, the view field it sets and the value expected there. The pointer to member lets a
// single loop check items that write to different fields.
struct FamilyCase {
    const char* id;
    int32_t ChartView::*field;
    int32_t value;
    // True for the items that draw again even when the field already holds their value.
    bool repaintsWhenUnchanged;
};

// Every item is clicked twice: first from a different value, which has to repaint, then with its
// own value in place, where the repaint depends on the family.
TEST_F(ViewCommands, FamilyItemsStoreTheirValueAndOnlyLinesAndZoomRepaintWhenUnchanged)
{
    const FamilyCase cases[] = {
        {"ToolSymbolsBlocks", &ChartView::iSymbolView, 3, false},
        {"ToolSymbolsOff", &ChartView::iSymbolView, 4, false},
        {"ToolGridStyleDotted", &ChartView::iGridStyle, 3, false},
        {"ToolGridStyleFull", &ChartView::iGridStyle, 0, false},
        {"ToolSpecialsStitches", &ChartView::iSpecialView, 3, false},
        {"ToolLineWidth4", &ChartView::iLineWidth, 4, false},
        {"ToolLinesBlack", &ChartView::iLineView, 3, true},
        {"ToolLinesStyles", &ChartView::iLineView, 0, true},
        {"ToolZoom3", &ChartView::iZoom, 2, true},
    };
    test::RepaintProbe paint(*window_);
    for (const FamilyCase& c : cases) {
        // Picks a start value that differs from the expected one, so the first click is a real
        // change. ToolSymbolsBlocks expects 3 and starts from 0; ToolGridStyleFull expects 0 and
        // so starts from 1.
        view().*c.field = c.value == 0 ? 1 : 0;
        paint.arm();
        bars().userClick(c.id);
        EXPECT_EQ(view().*c.field, c.value) << c.id;
        EXPECT_TRUE(paint.repainted()) << c.id << " changed";

        // Armed again so that the first click's repaint is not taken for one of the second click.
        paint.arm();
        bars().userClick(c.id);
        EXPECT_EQ(view().*c.field, c.value) << c.id;
        EXPECT_EQ(paint.repainted(), c.repaintsWhenUnchanged) << c.id << " unchanged";
    }
    // The zoom items neither cancel tool modes nor release Select.
    EXPECT_TRUE(runs("ToolSelect").empty());
}

TEST_F(ViewCommands, SpecialsOffLeavesTheSilhouetteAndTheOtherSpecialsRedrawIt)
{
    bars().userClick("ToolViewSilhouette");
    ASSERT_NE(chartwindow::Silhouette(), nullptr);
    test::SilhouetteProbe silhouette;
    // Color and White each follow a different item, so their clicks do change the value and the
    // skip-if-unchanged rule cannot hold back the redraw expected of them.
    for (const auto& [id, redraws] : {std::pair{"ToolSpecialsOff", false}, std::pair{"ToolSpecialsColor", true},
                                      std::pair{"ToolSpecialsWhite", true}}) {
        silhouette.arm();
        bars().userClick(id);
        EXPECT_EQ(silhouette.redrawn(), redraws) << id;
    }
}

// Three things have to agree after every step: the silhouette pointer, the iSilhouetteShown flag
// and the pressed state of the tool.
TEST_F(ViewCommands, TheSilhouetteToggleOpensAndClosesTheWindowEitherWay)
{
    bars().userClick("ToolViewSilhouette");
    ASSERT_NE(chartwindow::Silhouette(), nullptr);
    EXPECT_NE(chartwindow::iSilhouetteShown, 0);
    EXPECT_EQ(tool("ToolViewSilhouette").ToolState(), 1);

    bars().userClick("ToolViewSilhouette");
    EXPECT_EQ(chartwindow::Silhouette(), nullptr);
    EXPECT_EQ(chartwindow::iSilhouetteShown, 0);

    // Closed by its own close box: the tool comes up, and the next click opens it again.
    bars().userClick("ToolViewSilhouette");
    ASSERT_NE(chartwindow::Silhouette(), nullptr);
    chartwindow::Silhouette()->close();
    EXPECT_EQ(tool("ToolViewSilhouette").ToolState(), 0);
    EXPECT_EQ(chartwindow::iSilhouetteShown, 0);
    // This click opens the window only because closing it released the tool; a tool still pressed
    // would be released by the click instead.
    bars().userClick("ToolViewSilhouette");
    EXPECT_NE(chartwindow::Silhouette(), nullptr);
    EXPECT_NE(chartwindow::iSilhouetteShown, 0);
}

// The stored value is 1 or 0, unlike flags such as iStatusShown, which hold -1 for on. Three
// clicks in a row give 1, 0, 1, and each one repaints.
TEST_F(ViewCommands, ShowCenterStoresTheToolStateOneOrZero)
{
    test::RepaintProbe paint(*window_);
    for (const int32_t expected : {1, 0, 1}) {
        paint.arm();
        bars().userClick("ToolShowCenter");
        EXPECT_EQ(view().iShowCenter, expected);
        EXPECT_TRUE(paint.repainted());
    }
}

TEST_F(ViewCommands, StatusToolsShowOrHideTheirSegmentAndSegmentZeroTakesTheRest)
{
    struct StatusCase {
        const char* id;
        // Indexes both the status line's segments and settings::iStatusShown, so the two must keep
        // the same order.
        int entry;
        int width;
    };
    const StatusCase cases[] = {
        {"ToolStatusGraphSize", 1, 90},     {"ToolStatusCursorLocation", 2, 80},
        {"ToolStatusFabricColor", 3, 150},  {"ToolStatusZoomLevel", 4, 15},
        {"ToolStatusBlackboardLocation", 5, 66}, {"ToolStatusIdentifyColor", 6, 170},
    };
    controls::StatusLine& status = window_->StatusLine();
    // What segment 0 and a shown segment take together (a shown segment has its bevels).
    const auto span = [&status](int entry) {
        // segBevelSize() takes no entry, unlike width(), so the segment is set before its bevels
        // are read.
        status.setSegment(entry);
        const int bevels = status.width(entry) > 0 ? 2 * status.segBevelSize() : 0;
        return status.width(0) + status.width(entry) + bevels;
    };
    for (const StatusCase& c : cases) {
        for (const int state : {1, 0}) {
            controls::Tool& t = stateTool(c.id);
            {
                // Puts the tool in the opposite state without running its command, so that the
                // call below is a real change. The segment itself is not touched, and the span is
                // measured from whatever it shows at that moment.
                controls::ToolBusyScope busy;
                t.setToolState(1 - state);
            }
            const int before = span(c.entry);
            t.setToolState(state);
            EXPECT_EQ(settings::iStatusShown[static_cast<size_t>(c.entry)], state == 1 ? -1 : 0) << c.id;
            EXPECT_EQ(status.width(c.entry), state == 1 ? c.width : 0) << c.id;
            // Space only moves between the two segments. When a hidden segment 1 appears with a
            // width of 90, segment 0 has to shrink by 90 plus two bevels, which leaves the sum as
            // it was.
            EXPECT_EQ(span(c.entry), before) << c.id << " state " << state;
        }
    }
}

// The View menu as a person opens it: its "Status Line Segments" submenu holds a toggle for
// every segment, ticked as the start left them shown, and each one shows or hides its segment.
TEST_F(ViewCommands, TheViewMenuReachesEveryStatusSegment)
{
    // Gives null for a null menu as well as for a missing caption, so a View menu that was not
    // found ends at the assertion below and not in a crash.
    const auto submenu = [](QMenu* menu, const QString& text) -> QMenu* {
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (a->text() == text)
                return a->menu();
        return nullptr;
    };
    QMenu* viewMenu = nullptr;
    for (QAction* a : frame_->menuBar()->actions())
        if (a->text() == "&View")
            viewMenu = a->menu();
    QMenu* segments = submenu(viewMenu, "Status Line Segments");
    ASSERT_NE(segments, nullptr);

    // The rows stand in segment order, because the loop uses the row number as the segment number.
    // The width 0 of the first row is never compared: that segment takes the remaining space and
    // has no fixed width.
    const struct {
        const char* caption;
        bool shownAtStart;
        int width;
    } entries[] = {{"Drawing Color", true, 0},  {"Chart Size", true, 90},           {"Cursor Location", true, 80},
                   {"Fabric Color", true, 150}, {"Zoom Level", false, 15},          {"Blackboard Location", true, 66},
                   {"Identify Color", false, 170}};
    const QList<QAction*> actions = segments->actions();
    // Fatal on a wrong count, since the loop below indexes the actions by entry.
    ASSERT_EQ(actions.size(), 7);
    controls::StatusLine& status = window_->StatusLine();
    for (int entry = 0; entry < 7; ++entry) {
        const auto& e = entries[entry];
        QAction* action = actions[entry];
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(action->text(), e.caption);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->isChecked(), e.shownAtStart);
        status.setSegment(entry);
        if (entry == 0) {
            action->trigger(); // the drawing color stays shown
            EXPECT_TRUE(action->isChecked());
            EXPECT_GT(status.width(0), 0);
            continue;
        }
        EXPECT_EQ(status.width(entry), e.shownAtStart ? e.width : 0);
        // One trigger turns each segment away from its start state. Chart Size goes from 90 to 0
        // with its flag at 0, while Zoom Level goes from 0 to 15 with its flag at -1.
        action->trigger();
        EXPECT_EQ(settings::iStatusShown[static_cast<size_t>(entry)], e.shownAtStart ? 0 : -1);
        EXPECT_EQ(status.width(entry), e.shownAtStart ? 0 : e.width);
        EXPECT_EQ(action->isChecked(), !e.shownAtStart);
    }
}

// A silhouette window whose load fails tells where it stopped and what the error was.
TEST_F(ViewCommands, ASilhouetteThatCannotStayOnTopSaysWhereItsLoadStopped)
{
    struct FailingStacking : qt::WindowStacking {
        void setTopmost(QWidget&, bool onTop) override
        {
            // Fails only when a window is put on top; a call that takes it off passes quietly.
            if (onTop)
                throw RuntimeError(5, "Invalid procedure call or argument", "Desktop");
        }
    } stacking;
    // Declared after the stacking object, so it is destroyed first and never refers to one that is
    // gone.
    qt::WindowStackingScope failing(stacking);
    bars().userClick("ToolViewSilhouette");
    // Two prompts are needed before they are indexed. The first names the point reached, the
    // second joins the error's number, description and source; the last check rules out a third.
    ASSERT_GE(prompt_.asked().size(), 2u);
    EXPECT_EQ(prompt_.asked()[0].text, "The attempted action could not be completed:point 2");
    EXPECT_EQ(prompt_.asked()[0].title, "Silhouette");
    EXPECT_EQ(prompt_.asked()[1].text, "Error: 5 Invalid procedure call or argument Desktop");
    EXPECT_EQ(prompt_.asked()[1].title, "Silhouette");
    EXPECT_EQ(prompt_.asked().size(), 2u);
}

TEST_F(ViewCommands, TheDrawingColorToolStaysPressedAndSegmentZeroShown)
{
    stateTool("ToolStatusDrawingColor").setToolState(1);
    EXPECT_EQ(tool("ToolStatusDrawingColor").ToolState(), 1);
    // On an ordinary toggle this click would release the pressed tool; here the state has to come
    // back as 1.
    bars().userClick("ToolStatusDrawingColor");
    EXPECT_EQ(tool("ToolStatusDrawingColor").ToolState(), 1);
    EXPECT_EQ(settings::iStatusShown[0], -1);
    EXPECT_GT(window_->StatusLine().width(0), 0);
}

// With two charts open, the tool acts on the active one, which is the window opened last. The
// first window's status line shows that the command does not reach the others.
TEST_F(ViewCommands, ReleasingViewStatusLineHidesTheActiveWindowsStatusLineOnly)
{
    chartwindow::ChartWindow* first = window_;
    chartwindow::ChartWindow* second = open();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(chartwindow::ActiveChartWindow(), second);
    ASSERT_EQ(tool("ToolViewStatus").ToolState(), 1);
    bars().userClick("ToolViewStatus");
    EXPECT_FALSE(second->StatusLine().isVisible());
    EXPECT_TRUE(first->StatusLine().isVisible());
    bars().userClick("ToolViewStatus");
    EXPECT_TRUE(second->StatusLine().isVisible());
}

TEST_F(ViewCommands, TheViewPopupsOpenOnceAtThePointerAndZoomReleasesSelect)
{
    QSignalSpy popups(&bars(), &controls::ToolBarControl::popupRequested);
    const std::pair<const char*, const char*> cases[] = {{"ToolViewSymbols", "mnuSymbols"},
                                                         {"ToolViewGrid", "mnuGridStyle"},
                                                         {"ToolViewLines", "mnuLines"},
                                                         {"ToolZoom", "mnuZoom"}};
    // Select is pressed once for all four clicks, and exactly one release is expected after them.
    selectWithBox();
    for (const auto& [id, menu] : cases) {
        // Emptied before each click, so the count of 1 belongs to that click alone.
        popups.clear();
        bars().userClick(id);
        ASSERT_EQ(popups.count(), 1) << id;
        EXPECT_EQ(popups.at(0).at(0).toString(), QString::fromLatin1(menu));
    }
    EXPECT_EQ(tool("ToolSelect").ToolState(), 0);
    EXPECT_EQ(runs("ToolSelect"), std::vector<std::string>{"ToolSelect=0"});
}

TEST_F(ViewCommands, RulerSaysItIsNotImplementedAndRedrawRepaints)
{
    bars().userClick("ToolRuler");
    EXPECT_EQ(prompt_.lastText(), "This feature is not implemented");
    test::RepaintProbe paint(*window_);
    paint.arm();
    bars().userClick("ToolRedraw");
    EXPECT_TRUE(paint.repainted());
}

} // namespace
