// The switch-offs of the pending tool modes: what each clears and releases, which releases reach
// the dispatcher, and the armed paste that has no preview yet.
#include <gtest/gtest.h>

#include <QCursor>
#include <vector>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/ToolSwitchOff.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "controls/ToolBusy.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace {

// A chart window with tool bars of its own that record each click. The scope is built from the
// bars, so it must be declared after them. The handler keeps a pointer to this object, which
// therefore must stay where it was made.
struct SwitchOffWindow : LoadedWindow {
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope scope{bars};
    std::vector<std::pair<QString, bool>> clicks;  // tool, with the busy flag
    SwitchOffWindow()
    {
        // The busy flag is read during the click, because it may be back to 0 by the time the test
        // looks.
        bars.setClickHandler([this](controls::Tool& t) { clicks.emplace_back(t.ToolID(), controls::iToolBusy != 0); });
    }
    // Pressing a tool from code runs the click handler too, so the list is emptied and holds only
    // what the switch-off causes.
    void press(const char* id)
    {
        bars.Tools().Item(id).setToolState(1);
        clicks.clear();
    }
    int32_t state(const char* id) { return bars.Tools().Item(id).ToolState(); }
    EditState& edit() { return window().edit(); }
};

} // namespace

TEST(SwitchOff, AnArmedPasteWithoutPreviewIsEndedQuietly)
{
    SwitchOffWindow w;
    w.press("ToolPaste");
    w.edit().iPatternPending = -1;
    // A paste column of -1 means that no preview has been drawn yet, so there is none to take off.
    w.edit().iPasteCol = -1;
    CancelPaste(0);
    EXPECT_EQ(w.edit().iPatternPending, 0);
    EXPECT_EQ(w.state("ToolPaste"), 0);
    ASSERT_EQ(w.clicks.size(), 1u);
    EXPECT_TRUE(w.clicks[0].second) << "the release must not run the paste command again";

    w.press("ToolSelect");
    // Now the other kind of paste, with its preview at column 4. Select stays pressed, so the
    // pointer must go back to the crosshair and not to the arrow.
    w.edit().iPastePending = -1;
    w.edit().iPasteCol = 4;
    CancelPaste(0);
    EXPECT_EQ(w.edit().iPasteCol, -1);
    EXPECT_EQ(w.window().Graph().cursor().hotSpot(), QPoint(15, 15)) << "the crosshair while Select is pressed";
    w.clicks.clear();
    // Both pending flags are already 0, so no tool may be released a second time.
    CancelPaste(0); // nothing armed: nothing happens
    EXPECT_TRUE(w.clicks.empty());
}

TEST(SwitchOff, EachModeIsClearedAndItsToolReleased)
{
    SwitchOffWindow w;
    w.press("ToolAroundAllSymbols");
    iMouseDown = -1;
    w.edit().iAutoBS = -1;
    // Unlike the end of a paste, this release comes with the busy flag at 0, so the dispatcher
    // handles it like a user's click.
    AutoBSToolsOff(0);
    EXPECT_EQ(w.state("ToolAroundAllSymbols"), 0);
    EXPECT_EQ(iMouseDown, 0);
    EXPECT_EQ(w.edit().iAutoBS, 0);
    ASSERT_EQ(w.clicks.size(), 1u);
    EXPECT_FALSE(w.clicks[0].second) << "the release reaches the dispatcher";

    w.window().StatusLine().setSegment(0);
    w.window().StatusLine().setSegCaption(QStringLiteral("identify text"));
    w.edit().iIdentify = -1;
    IdentifyToolOff(0); // the tool is not pressed: the mode and the status line still reset
    EXPECT_EQ(w.edit().iIdentify, 0);
    EXPECT_NE(w.window().StatusLine().caption(0), QStringLiteral("identify text"));

    w.edit().iEditLine = 0;
    w.press("ToolEditLine");
    // The mode flag decides, not the tool: with iEditLine at 0 the pressed tool stays pressed.
    EditLineToolOff(0); // line editing off: nothing
    EXPECT_EQ(w.state("ToolEditLine"), 1);
    w.edit().iEditLine = -1;
    EditLineToolOff(0);
    EXPECT_EQ(w.state("ToolEditLine"), 0);
    EXPECT_EQ(w.edit().iEditLine, 0);

    w.press("ToolSelect");
    SelectToolOff(0);
    EXPECT_EQ(w.state("ToolSelect"), 0);
    EXPECT_EQ(w.window().Graph().cursor().shape(), Qt::ArrowCursor);
}

TEST(SwitchOff, TheSelectionBoxComesOffWithThePenThatDrewIt)
{
    SwitchOffWindow w;
    w.window().GraphPaint();
    // Copied before any box is drawn, as the later checks compare the live surface with it.
    const QImage clean = w.window().Graph().visibleImage().copy();
    EditState& e = w.edit();
    EraseSelectionBox(0); // none shown: nothing
    EXPECT_EQ(w.window().Graph().visibleImage(), clean);
    e.iSelX1 = 20;
    e.iSelY1 = 25;
    e.iSelX2 = 140;
    e.iSelY2 = 95;
    w.window().iSelBoxWidth = 3;
    w.window().DrawSelectionBox();
    // The box was drawn directly, so the test marks it as shown. EraseSelectionBox does nothing
    // without this flag, as its first call above shows.
    e.iSelBox = -1;
    EXPECT_NE(w.window().Graph().visibleImage(), clean);
    EraseSelectionBox(0);
    // The box must vanish without a trace, which needs the same corners and the same pen width of
    // 3 as when it was drawn.
    EXPECT_EQ(w.window().Graph().visibleImage(), clean);
    EXPECT_EQ(e.iSelBox, 0);
    EXPECT_EQ(e.iSelX1, -1);
    EXPECT_FALSE(w.bars.Tools().Item("ToolCut").Enabled()) << "the tools that need a selection follow";
}

TEST(ChartWindowSlots, AWindowThatCannotBeMadeIsReported)
{
    // Takes the message box's place for this test, so the message can be read and nothing waits
    // for an answer.
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    int32_t result = 0;
    NewChartWindow(result); // no frame holds windows here
    EXPECT_EQ(result, -1);
    EXPECT_EQ(prompt.lastText(),
              "There was a problem starting a new chart instance. You should close all open charts and exit the program");
    // A failed start must leave slot 0 free for the next chart.
    EXPECT_EQ(iInstanceUsed[0], 0);
}
