// The Stitches menu (drawing tool and mode switch) and the Tools menu's shift, scale and
// auto-backstitch commands in a whole frame.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "FrameFixture.h"
#include "RepaintProbe.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/KeyHousekeeping.h"
#include "document/ViewRecords.h"
#include "editing/ShiftBlock.h"
#include "engine/ElementRecords.h"
#include "frame/ShiftDialog.h"

using namespace gmh;

namespace {

class StitchCommandsFixture : public test::FrameFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use window_
    // without checking it again.
    void SetUp() override
    {
        FrameFixture::SetUp();
        window_ = open();
        ASSERT_NE(window_, nullptr);
    }
    ChartView& view() { return window_->view(); }
    CColorKey& key() { return window_->GMGraph().ColorKey(); }
    // A key of exactly `symbols` symbol entries and `lines` line-style entries.
    void keyOf(int symbols, int lines)
    {
        // The counts are upper indexes: -1 stands for an empty part, and 2 means three entries.
        // Both parts are emptied first so that entries from the window's opening do not add to the
        // ones asked for.
        key().SetNoOfSymbols(-1);
        key().SetNoOfLines(-1);
        for (int i = 0; i < symbols; ++i)
            key().AddSymbolKey(KeySymbol{});
        for (int i = 0; i < lines; ++i)
            key().AddLineKey(KeyLine{});
    }
    // Writes the view's fields directly, without running a tool command. The mode flag is -1 for
    // symbols and 0 for lines; `entry` is what is drawn with now, `kept` the line style waiting
    // for a switch to line mode.
    void drawSymbols(int32_t entry, int32_t kept = 0)
    {
        view().iSymbolMode = -1;
        view().iActiveEntry = entry;
        view().iActiveLine = kept;
    }

    chartwindow::ChartWindow* window_ = nullptr;
};

using StitchCommands = StitchCommandsFixture;
using ToolsCommands = StitchCommandsFixture;

TEST_F(StitchCommands, EachToolSetsItsDrawingToolValue)
{
    keyOf(2, 2);
    const std::pair<const char*, int32_t> tools[] = {
        {"ToolFull", 0},    {"ToolDiagHalf", 1}, {"ToolVHHalf", 2}, {"ToolDiagQtr", 3},
        {"ToolVHQtr", 4},   {"ToolSpecial", 5},  {"ToolLines", 6},  {"ToolSticky", 7},
    };
    for (const auto& [id, value] : tools) {
        bars().userClick(id);
        EXPECT_EQ(view().iTool, value) << id;
        // Values 0 to 5 draw symbols and leave the flag at -1; 6 and 7 draw lines and set it to 0.
        EXPECT_EQ(view().iSymbolMode, value >= 6 ? 0 : -1) << id;
    }
}

TEST_F(StitchCommands, FrenchKnotsDrawWithTheDefaultSymbolAddedWhenTheKeyLacksIt)
{
    keyOf(2, 1);
    drawSymbols(0);
    bars().userClick("ToolSpecial");
    const int32_t knot = FindDefaultKeySymbol(key());
    ASSERT_GE(knot, 0);
    // The key started with two symbols, upper index 1; the default symbol becomes the third, so
    // the index is 2. The second click below finds that symbol and leaves the count alone.
    EXPECT_EQ(key().NoOfSymbols(), 2);
    EXPECT_EQ(view().iActiveEntry, knot);
    bars().userClick("ToolSpecial");
    EXPECT_EQ(key().NoOfSymbols(), 2);
}

TEST_F(StitchCommands, LinesWithAnEmptyLineKeyLeaveNoDrawingColorAndKeepTheSymbolForTheWayBack)
{
    keyOf(3, 0);
    drawSymbols(2);
    bars().userClick("ToolLines");
    // With no line style to draw with, the active entry becomes -1, while symbol entry 2 is parked
    // in iActiveSymbol. Going back swaps them: 2 becomes active again and -1 is parked as the line
    // entry.
    EXPECT_EQ(view().iActiveEntry, -1);
    EXPECT_EQ(view().iActiveSymbol, 2);
    bars().userClick("ToolFull");
    EXPECT_EQ(view().iActiveEntry, 2);
    EXPECT_EQ(view().iActiveLine, -1);
}

TEST_F(StitchCommands, SwitchingModesBackAndForthRestoresEachModesEntry)
{
    keyOf(4, 3);
    drawSymbols(3, 1);
    bars().userClick("ToolSticky");
    EXPECT_EQ(view().iActiveEntry, 1);
    view().iActiveEntry = 2; // another line style chosen while drawing lines
    bars().userClick("ToolDiagQtr");
    EXPECT_EQ(view().iActiveEntry, 3);
    EXPECT_EQ(view().iActiveLine, 2);
    bars().userClick("ToolLines");
    EXPECT_EQ(view().iActiveEntry, 2);
    EXPECT_EQ(view().iActiveSymbol, 3);
}

TEST_F(StitchCommands, StickyAfterLinesChangesOnlyTheDrawingTool)
{
    keyOf(2, 2);
    bars().userClick("ToolLines");
    // The active entry and the parked line entry are made to differ, so a switch that wrongly
    // parked or restored an entry between two line tools would show up.
    view().iActiveEntry = 1;
    view().iActiveSymbol = 0;
    view().iActiveLine = 0;
    const ChartView before = view();
    test::RepaintProbe paint(*window_);
    paint.arm();
    bars().userClick("ToolSticky");
    EXPECT_EQ(view().iTool, 7);
    EXPECT_EQ(view().iActiveEntry, before.iActiveEntry);
    EXPECT_EQ(view().iActiveSymbol, before.iActiveSymbol);
    EXPECT_EQ(view().iActiveLine, before.iActiveLine);
    EXPECT_EQ(view().iSymbolMode, 0);
    EXPECT_FALSE(paint.repainted());
}

// Runs the Shift Chart command, doing `act` on its dialog once it shows.
void shiftWith(controls::ToolBarControl& bars, const std::function<void(QWidget&)>& act)
{
    // The command does not return until its modal dialog closes, so the action has to be queued
    // beforehand and runs inside the dialog's own event loop. Capturing by reference works because
    // this function is still waiting at that point.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dynamic_cast<frame::ShiftDialog*>(dialog), nullptr);
        act(*dialog);
    });
    bars.userClick("ToolShift");
}

void click(QWidget& dialog, const char* name)
{
    auto* b = dialog.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A stitch at 20, 20 and an amount left from a shift before, which the dialog never uses.
TEST_F(ToolsCommands, ShiftMovesTheChartAndRepaintsOnlyWhenItHasAnAmount)
{
    const struct Case {
        const char* what;
        std::vector<const char*> buttons;
        bool repainted;
        int32_t top;
    } cases[] = {
        {"nothing chosen", {"Cancel"}, false, 20},
        {"ten rows down", {"Down", "OK"}, true, 30},
    };
    for (const Case& c : cases) {
        SymbolCell cell{1, {1, 0, 0, 0}};
        keyOf(1, 0);
        chartwindow::StoreSymbolCell(20, 20, cell);
        // Paints the new stitch before the probe is armed, so that a repaint seen later belongs to
        // the shift command.
        window_->GraphPaint();
        // A leftover amount from an earlier shift. The dialog must start from zero: one press of
        // Down gives ten rows, taking the stitch from row 20 to 30, where adding to the leftover
        // would give 60. Cancel must leave 0 behind.
        ShiftRows = 30;
        test::RepaintProbe paint(*window_);
        paint.arm();
        shiftWith(bars(), [&c](QWidget& d) {
            for (const char* button : c.buttons)
                click(d, button);
        });
        EXPECT_EQ(paint.repainted(), c.repainted) << c.what;
        if (!c.repainted) {
            EXPECT_EQ(ShiftRows, 0) << c.what;
        }
        // The used bounds are recomputed from the stored cells before they are read, so they tell
        // where the stitch really is.
        chartwindow::RecalcGraphSize();
        EXPECT_EQ(view().iUsedLeft, 20) << c.what;
        EXPECT_EQ(view().iUsedTop, c.top) << c.what;
        chartwindow::StoreSymbolCell(20, c.top, SymbolCell{}); // the next case starts from an empty chart
    }
}

TEST_F(ToolsCommands, ScaleRefusesAnEmptyChartAfterRecomputingItsUsedSize)
{
    ChartHeaders[static_cast<size_t>(window_->iInstance)].iSavedWidth = 12; // stale
    bars().userClick("ToolResize");
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.asked().back().text, "No chart is present");
    EXPECT_EQ(prompt_.asked().back().title, "Scale");
    // The stale 12 has become 0, which shows that the size was recomputed although the command
    // then refused to go on.
    EXPECT_EQ(ChartHeaders[static_cast<size_t>(window_->iInstance)].iSavedWidth, 0);
}

TEST_F(ToolsCommands, AutoBackstitchToolsArmAndDisarmWithTheirPressedState)
{
    for (const char* id : {"ToolAroundSameSymbol", "ToolAroundAllSymbols"}) {
        bars().userClick(id);
        EXPECT_EQ(tool(id).ToolState(), 1) << id;
        // iAutoBS is a flag with -1 for armed and 0 for off. The cursor has to follow it:
        // something other than the arrow while armed, the arrow again after the second click.
        EXPECT_EQ(window_->edit().iAutoBS, -1) << id;
        EXPECT_NE(window_->Graph().cursor().shape(), Qt::ArrowCursor) << id;
        bars().userClick(id);
        EXPECT_EQ(tool(id).ToolState(), 0) << id;
        EXPECT_EQ(window_->edit().iAutoBS, 0) << id;
        EXPECT_EQ(window_->Graph().cursor().shape(), Qt::ArrowCursor) << id;
    }
}

TEST_F(ToolsCommands, GoingStraightToTheOtherAutoBackstitchToolLeavesItPressedAndArmed)
{
    bars().userClick("ToolAroundSameSymbol");
    // Pressing the second tool also releases the first. That release must not switch off what the
    // second has just armed, so both the flag and the cursor are checked afterwards.
    bars().userClick("ToolAroundAllSymbols");
    EXPECT_EQ(tool("ToolAroundAllSymbols").ToolState(), 1);
    EXPECT_EQ(tool("ToolAroundSameSymbol").ToolState(), 0);
    EXPECT_EQ(window_->edit().iAutoBS, -1);
    EXPECT_NE(window_->Graph().cursor().shape(), Qt::ArrowCursor);
}

} // namespace
