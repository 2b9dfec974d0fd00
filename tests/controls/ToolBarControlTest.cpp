/*
 * Tests the tool model with no view attached: state writes, user clicks, tool groups, adding and
 * removing tools, submenus, and the signals and handlers that carry news outward. Each test starts
 * from its own control, and the fixture's handler appends the tool id and the state it reads to
 * one shared list. Expected click lists are mostly compared whole, so an extra click or a wrong
 * order fails just as a missing one does. Some tests clear that list or replace the handler after
 * their set-up.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/ToolBarControl.h"
#include "support/QtPrint.h"
#include "platform/RuntimeError.h"

using gmh::RuntimeError;
using gmh::controls::ToolBarControl;
using gmh::controls::ToolEntry;

namespace {

// The built-in tools with a handler that records every click and the state it saw.
class ToolBarControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state is read inside the handler, not after the write, so the list shows whether the
        // new value was already stored when the click was raised.
        control.setClickHandler([this](gmh::controls::Tool& t) { clicks.emplace_back(t.ToolID(), t.ToolState()); });
    }
    int state(const char* id) { return control.Tools().Item(id).ToolState(); }
    // This is the path of program code. userClick is the user's path, and the two differ for
    // disabled tools and for plain buttons.
    void write(const char* id, int s) { control.Tools().Item(id).setToolState(s); }
    std::vector<QString> entryIds(const char* menu)
    {
        std::vector<QString> ids;
        for (const ToolEntry& e : control.Tools().Item(menu).entries())
            ids.push_back(e.id);
        return ids;
    }

    ToolBarControl control;
    std::vector<std::pair<QString, int>> clicks;
};

using Click = std::pair<QString, int>;

TEST_F(ToolBarControlTest, ChangedStateRaisesOneClickThatSeesTheNewStateAndUnchangedStateNone)
{
    write("ToolSelect", 1);
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolSelect", 1}}));
    write("ToolSelect", 1);
    EXPECT_EQ(clicks.size(), 1u);
    write("ToolSelect", 0);
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolSelect", 1}, {"ToolSelect", 0}}));
    write("ToolSelect", 0);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ToolBarControlTest, PressingOneToolOfAGroupReleasesTheOthersWithoutClicksForThem)
{
    write("ToolFull", 1);
    write("ToolDiagQtr", 1);
    // Drops the two set-up clicks, so that the list below holds only what pressing ToolSticky
    // raised: one entry, and none for ToolDiagQtr, which was pressed until then.
    clicks.clear();
    write("ToolSticky", 1);
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolSticky", 1}}));
    for (const char* id : {"ToolFull", "ToolDiagHalf", "ToolVHHalf", "ToolDiagQtr", "ToolVHQtr", "ToolSpecial", "ToolLines"})
        EXPECT_EQ(state(id), 0) << id;
    EXPECT_EQ(state("ToolSticky"), 1);
    // Other groups keep their pressed tool.
    write("ToolZoom3", 1);
    // ToolLines shares a group with ToolSticky and so releases it, while ToolZoom3 must stay at 1.
    write("ToolLines", 1);
    EXPECT_EQ(state("ToolZoom3"), 1);
    EXPECT_EQ(state("ToolSticky"), 0);
}

// The mouse-mode tools: a press (by code or by the user) releases the tools of its mode groups
// without their clicks; Select and Delete keep each other (their commands rule on that).
TEST_F(ToolBarControlTest, PressingAMouseModeToolReleasesTheOtherModesOfItsGroups)
{
    // Each row presses one tool, then another, and names the tools that must then be up or still
    // pressed. In the first row ToolFlood goes to 1, then code writes 1 to ToolSelect: the only
    // click is ToolSelect with 1, and ToolFlood reads 0. Where ToolSelect and ToolDelete meet,
    // both end at 1.
    const struct {
        const char* pressed;
        const char* pressedLast;
        bool userClick;
        std::vector<const char*> released;
        std::vector<const char*> kept;
    } cases[] = {
        {"ToolFlood", "ToolSelect", false, {"ToolFlood"}, {}},
        {"ToolFlood", "ToolSelect", true, {"ToolFlood"}, {}},
        {"ToolSelect", "ToolFlood", true, {"ToolSelect"}, {}},
        {"ToolEditLine", "ToolSelect", true, {"ToolEditLine"}, {}},
        {"ToolFlood", "ToolDelete", true, {"ToolFlood"}, {}},
        {"ToolDelete", "ToolFlood", false, {"ToolDelete"}, {}},
        {"ToolSelect", "ToolDelete", false, {}, {"ToolSelect"}},
        {"ToolDelete", "ToolSelect", true, {}, {"ToolDelete"}},
        {"ToolFill", "ToolFlood", false, {"ToolFill"}, {}},
    };
    for (const auto& c : cases) {
        // Releases the five tools before each row. One left pressed by the row before would
        // swallow a write of 1 as unchanged, or turn a user click into a release.
        for (const char* id : {"ToolFlood", "ToolSelect", "ToolEditLine", "ToolDelete", "ToolFill"})
            write(id, 0);
        write(c.pressed, 1);
        clicks.clear();
        if (c.userClick)
            control.userClick(c.pressedLast);
        else
            write(c.pressedLast, 1);
        EXPECT_EQ(clicks, (std::vector<Click>{{c.pressedLast, 1}})) << c.pressed << " then " << c.pressedLast;
        EXPECT_EQ(state(c.pressedLast), 1);
        for (const char* id : c.released)
            EXPECT_EQ(state(id), 0) << c.pressed << " then " << c.pressedLast;
        for (const char* id : c.kept)
            EXPECT_EQ(state(id), 1) << c.pressed << " then " << c.pressedLast;
    }
}

TEST_F(ToolBarControlTest, UserClicksFlipTogglesAndKeepGroupToolsPressedUnlessTheGroupAllowsAllUp)
{
    // The states wanted after a first and a second user click. ToolSelect goes to 1 and back to 0,
    // ToolGridStyleThin stays at 1, and the plain button ToolNew reads 0 both times. Two clicks
    // are expected in each row, so a user click raises its event even when the state stays the
    // same, unlike a repeated write.
    struct Case {
        const char* id;
        int afterFirst;
        int afterSecond;
    };
    for (const Case c : {Case{"ToolSelect", 1, 0}, Case{"ToolGridStyleThin", 1, 1}, Case{"ToolUseAsFontLibrary", 1, 0},
                         Case{"ToolFlood", 1, 0}, Case{"ToolAroundAllSymbols", 1, 0}, Case{"ToolNew", 0, 0}}) {
        clicks.clear();
        control.userClick(c.id);
        EXPECT_EQ(state(c.id), c.afterFirst) << c.id;
        control.userClick(c.id);
        EXPECT_EQ(state(c.id), c.afterSecond) << c.id;
        EXPECT_EQ(clicks, (std::vector<Click>{{c.id, c.afterFirst}, {c.id, c.afterSecond}})) << c.id;
    }
    // A user's press in a group releases the rest of it.
    control.userClick("ToolUseAsPatternLibrary");
    // The loop above left this tool at 0, so this click is a press and not a release.
    control.userClick("ToolUseAsFontLibrary");
    EXPECT_EQ(state("ToolUseAsPatternLibrary"), 0);
}

TEST_F(ToolBarControlTest, DisabledToolIgnoresTheUserButNotCode)
{
    control.Tools().Item("ToolCut").setEnabled(false);
    control.userClick("ToolCut");
    EXPECT_TRUE(clicks.empty());
    // A state write does not look at the enabled flag, so program code can still run a tool that
    // the user cannot.
    write("ToolCut", 1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ToolBarControlTest, PlainButtonPressedByCodeRunsEachTimeAndFallsBackUp)
{
    // The handler sees 1, and the state is back at 0 when the write returns. That is why the
    // second write of 1 is a change again and clicks again; a button left at 1 would swallow it.
    write("ToolSave", 1);
    EXPECT_EQ(state("ToolSave"), 0);
    write("ToolSave", 1);
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolSave", 1}, {"ToolSave", 1}}));
}

TEST_F(ToolBarControlTest, WriteInsideTheClickRunsTheClickAgainBeforeTheFirstWriteReturns)
{
    // As a command that finds its press refused and releases its own tool.
    control.setClickHandler([this](gmh::controls::Tool& t) {
        clicks.emplace_back(t.ToolID(), t.ToolState());
        // Writes only when the state is 1. The nested click carries 0 and therefore goes no
        // deeper.
        if (t.ToolState() == 1)
            t.setToolState(0);
        // The -1 marks the end of a handler run and is no tool state. The list thus shows the
        // nesting: the run for 1 starts, the run for 0 starts inside it, the inner run ends, then
        // the outer one.
        clicks.emplace_back(t.ToolID(), -1);
    });
    write("ToolUseAsFontLibrary", 1);
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolUseAsFontLibrary", 1},
                                          {"ToolUseAsFontLibrary", 0},
                                          {"ToolUseAsFontLibrary", -1},
                                          {"ToolUseAsFontLibrary", -1}}));
    EXPECT_EQ(state("ToolUseAsFontLibrary"), 0);
}

TEST_F(ToolBarControlTest, ClickThatRemovesItsOwnToolIsSafe)
{
    control.Tools().Add("window0", 1);
    // The handler removes the very tool whose click is running, so neither userClick nor
    // setToolState may count on finding it in the collection once the handler returns.
    control.setClickHandler([this](gmh::controls::Tool& t) { control.Tools().Remove(t.ToolID()); });
    control.userClick("window0");
    EXPECT_EQ(control.Tools().Find("window0"), nullptr);
    control.Tools().Add("window1", 0);
    control.Tools().Item("window1").setToolState(1);
    EXPECT_EQ(control.Tools().Find("window1"), nullptr);
}

TEST_F(ToolBarControlTest, AddFindAndRemoveTools)
{
    const int before = control.Tools().Count();
    auto& tool = control.Tools().Add("TT02", 1);
    EXPECT_EQ(control.Tools().Count(), before + 1);
    // Compares addresses: Item must give back the object that Add returned, not a copy of it.
    EXPECT_EQ(&control.Tools().Item("TT02"), &tool);
    EXPECT_EQ(tool.kind(), gmh::controls::ToolKind::StateButton);
    EXPECT_EQ(control.Tools().Find("tt02"), nullptr) << "ids are compared exactly";
    // Ids are unique and the kind number must be a known one, so a second TT02 and the kind 7 both
    // throw.
    EXPECT_THROW(control.Tools().Add("TT02", 1), RuntimeError);
    EXPECT_THROW(control.Tools().Add("Bad", 7), RuntimeError);

    control.Tools().Remove("TT02");
    EXPECT_EQ(control.Tools().Count(), before);
    // Caught by hand because the error number is checked as well as the type; FAIL covers the case
    // that nothing is thrown.
    try {
        control.Tools().Remove("TT02");
        FAIL() << "removing a missing tool must fail";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 35601);
    }
    EXPECT_THROW(control.Tools().Item("TT02"), RuntimeError);
}

TEST_F(ToolBarControlTest, RemovingAToolTakesItOutOfEveryMenuAndToolbarAndKeepsTheSeparators)
{
    // "ToolText" sits in the Tools and Library menus and on a toolbar.
    control.Tools().Remove("ToolText");
    for (const char* menu : {"mnuTools", "mnuLibrary"})
        for (const QString& id : entryIds(menu))
            EXPECT_NE(id, "ToolText") << menu;
    for (const auto& bar : control.toolBars())
        for (const ToolEntry& e : bar.entries)
            EXPECT_NE(e.id, "ToolText") << bar.name.toStdString();

    // The Library menu had a separator before "ToolLibraryProperties", then "ToolText", then a
    // separator before "ToolEditPatternList"; removing a tool with a separator moves it on.
    control.Tools().Remove("ToolLibraryProperties");
    // This separator is a flag on the entry it precedes, so removing an entry must not lose it.
    // With ToolText and ToolLibraryProperties gone, ToolEditPatternList is the third entry, index
    // 2.
    const auto& lib = control.Tools().Item("mnuLibrary").entries();
    // An ASSERT, since lib[2] below would read past the end of a shorter list.
    ASSERT_GE(lib.size(), 3u);
    EXPECT_EQ(lib[2].id, "ToolEditPatternList");
    EXPECT_TRUE(lib[2].separatorBefore);

    // Removing a menu takes it off the menu bar.
    control.Tools().Remove("mnuWindow");
    EXPECT_EQ(control.menuBar().size(), 8u);
}

TEST_F(ToolBarControlTest, SubmenuInsertsAtAPositionAndRefusesBadOnes)
{
    auto& window = control.Tools().Item("mnuWindow").SubTools();
    ASSERT_EQ(window.Count(), 3);
    // A tool has to exist in Tools before a menu can list it; window9 below is refused for lack of
    // that.
    control.Tools().Add("window0", 1);
    control.Tools().Add("window1", 1);
    control.Tools().Add("window2", 1);
    // Positions count from 1, and Count() + 1 appends. window0 goes behind the three built-in
    // entries, window1 at 1 goes in front of them, and window2 at 3 then lands between ToolCascade
    // and ToolTileHorizontal.
    window.Add("window0", window.Count() + 1);
    window.Add("window1", 1);
    window.Add("window2", 3);
    EXPECT_EQ(entryIds("mnuWindow"), (std::vector<QString>{"window1", "ToolCascade", "window2", "ToolTileHorizontal",
                                                           "ToolTileVertical", "window0"}));
    // Valid positions run from 1 to Count() + 1, so one step beyond either end throws. ToolNew is
    // no menu and has no list to hand out.
    EXPECT_THROW(window.Add("window0", 0), RuntimeError);
    EXPECT_THROW(window.Add("window0", window.Count() + 2), RuntimeError);
    EXPECT_THROW(window.Add("window9", 1), RuntimeError);
    EXPECT_THROW(control.Tools().Item("ToolNew").SubTools(), RuntimeError);
}

TEST_F(ToolBarControlTest, ChangesAreSignalledForTheView)
{
    QStringList changed;
    int layouts = 0;
    QObject::connect(&control, &ToolBarControl::toolChanged, [&](const QString& id) { changed << id; });
    QObject::connect(&control, &ToolBarControl::layoutChanged, [&] { ++layouts; });
    control.Tools().Item("ToolLast1").setToolCaption("&1 C:\\a.gmx");
    EXPECT_EQ(changed, QStringList{"ToolLast1"});
    control.Tools().Add("TT02", 1);
    control.Tools().Item("ToolSelectFlossTable").SubTools().Add("TT02", 3);
    // One signal for adding the tool and one for listing it in the menu. The caption change above
    // must not count here, as it is reported through toolChanged.
    EXPECT_EQ(layouts, 2);
}

TEST_F(ToolBarControlTest, PopupAndDropDownReachTheirListeners)
{
    QStringList popups;
    QObject::connect(&control, &ToolBarControl::popupRequested, [&](const QString& id, float, float) { popups << id; });
    control.PopupMenu("mnuZoom", 12.0f, 34.0f);
    EXPECT_EQ(popups, QStringList{"mnuZoom"});
    EXPECT_THROW(control.PopupMenu("mnuNothing", 0, 0), RuntimeError);
    EXPECT_THROW(control.PopupMenu("ToolNew", 0, 0), RuntimeError);

    QString dropped;
    float dx = 0, dy = 0;
    control.setDropDownHandler([&](gmh::controls::Tool& t, float& x, float& y) {
        dropped = t.ToolID();
        dx = x;
        dy = y;
    });
    control.userDropDown("ToolViewGrid", 5.0f, 6.0f);
    EXPECT_EQ(dropped, "ToolViewGrid");
    EXPECT_EQ(dx, 5.0f);
    EXPECT_EQ(dy, 6.0f);
    // The drop-down is an event of its own and must not count as a click on the tool.
    EXPECT_TRUE(clicks.empty());
}

} // namespace
