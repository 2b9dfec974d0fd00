// The Delete, Select, Select All, Flood Fill and Edit Line cases: which nested clicks their tool
// changes raise while the busy flag holds the dispatcher off, and the modes they leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/ToolBusy.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"

using namespace gmh;

namespace {

// Records the clicks that a tool press sets off and checks the modes, flags and cells left
// afterwards. SetUp wraps the frame's click handler so that a click is noted as id, state and busy
// mark before it goes on to the dispatcher, which may change other tools and so raise further
// clicks inside the first. The tests press a tool, then compare that record or look at the edit
// state and the surface. TearDown puts the plain handler back before the frame goes.
class EditToolModes : public gmh::test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        window_ = open();
        ASSERT_NE(window_, nullptr);
        KeySymbol s;
        s.glyph = 10;
        window_->GMGraph().ColorKey().AddSymbolKey(s);
        window_->view().iSymbolMode = -1;
        window_->view().iActiveEntry = 0;
        // Every click is recorded, with whether the busy flag held it off, then dispatched.
        bars().setClickHandler([this](controls::Tool& t) {
            // Noting the click before dispatching it keeps the record in the order the clicks
            // begin: the pressed tool first, then the ones its handling raises. Noted afterwards,
            // the nested clicks would come first.
            clicks_.push_back(t.ToolID().toStdString() + "=" + std::to_string(t.ToolState()) +
                              (controls::iToolBusy != 0 ? " busy" : ""));
            frame_->dispatcher().SSActiveToolBars1_ToolClick(t);
        });
    }
    void TearDown() override
    {
        // The recorder writes to clicks_, a member that is destroyed before those of the base
        // fixture, so it must not stay installed while the frame is taken down.
        bars().setClickHandler([this](controls::Tool& t) { frame_->dispatcher().SSActiveToolBars1_ToolClick(t); });
        FrameFixture::TearDown();
    }
    void select(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        EditState& e = window_->edit();
        e.iSelX1 = x1;
        e.iSelY1 = y1;
        e.iSelX2 = x2;
        e.iSelY2 = y2;
        e.iSelBox = -1;
    }
    void stitch(int32_t column, int32_t row)
    {
        pbSetSymbolArray(window_->GMGraph().GraphHandle(), column, row, SymbolCell{1, {1, 0, 0, 0}});
    }

    chartwindow::ChartWindow* window_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(EditToolModes, TheBusyFlagHoldsOffExactlyTheNestedClicksOfTheTable)
{
    // The clicks column holds the press itself, then the nested clicks. Those marked busy are
    // changes the dispatcher makes itself and must not handle again; the release of Flood Fill
    // carries no mark, so it is dispatched like a click of its own.
    const struct {
        const char* what;
        std::function<void()> setUp;
        const char* tool;
        std::vector<std::string> clicks;
    } cases[] = {
        {"Delete with a selection", [this] { select(0, 0, 30, 30); }, "ToolDelete",
         {"ToolDelete=1", "ToolDelete=0 busy"}},
        {"Delete while Select is pressed", [this] { press("ToolSelect"); }, "ToolDelete",
         {"ToolDelete=1", "ToolDelete=0 busy"}},
        {"Select while Delete is pressed", [this] { press("ToolDelete"); }, "ToolSelect",
         {"ToolSelect=1", "ToolDelete=0 busy"}},
        {"Select All while Delete is pressed",
         [this] {
             // An empty chart has no used area to select, and the press would then change no tools
             // at all.
             stitch(1, 1);
             press("ToolDelete");
         },
         "ToolSelectAll", {"ToolSelectAll=1", "ToolDelete=0 busy", "ToolSelect=1 busy"}},
        {"Select All", [this] { stitch(1, 1); }, "ToolSelectAll",
         {"ToolSelectAll=1", "ToolSelect=1 busy"}},
        {"Edit Line while Delete is pressed", [this] { press("ToolDelete"); }, "ToolEditLine",
         {"ToolEditLine=1", "ToolDelete=0 busy"}},
        {"Flood Fill without a drawing color", [this] { window_->view().iActiveEntry = -1; },
         "ToolFlood", {"ToolFlood=1", "ToolFlood=0"}},
    };
    for (const auto& c : cases) {
        for (const char* id : {"ToolDelete", "ToolSelect", "ToolEditLine", "ToolFlood"}) {
            // The cases share one window, so tools left pressed by the last one are released here.
            // The scope raises the busy flag so that these releases do not run commands.
            controls::ToolBusyScope quiet;
            tool(id).setToolState(0);
        }
        window_->edit().iSelBox = 0;
        window_->view().iActiveEntry = 0;
        c.setUp();
        // Presses made by the case's own set-up went through the recorder too and are not part of
        // what is compared.
        clicks_.clear();
        press(c.tool);
        EXPECT_EQ(clicks_, c.clicks) << c.what;
        // A flag left raised would hold the dispatcher off for later clicks.
        EXPECT_EQ(controls::iToolBusy, 0) << c.what;
        EXPECT_FALSE(tool("ToolDelete").ToolState() == 1 && tool("ToolSelect").ToolState() == 1) << c.what;
    }
}

TEST_F(EditToolModes, DeleteWithASelectionErasesItOnceAndLeavesNoMode)
{
    stitch(1, 1);
    stitch(5, 5);
    // With 15-pixel cells the 45-pixel rectangle holds 45 / 15 = 3 columns and rows. The stitch at
    // 1, 1 is inside; the one at 5, 5 starts at pixel 75 and must survive.
    window_->view().iCellWidth = window_->view().iCellHeight = 15;
    select(0, 0, 45, 45); // cells 0..2
    press("ToolDelete");
    SymbolCell c;
    pbGetSymbolArray(window_->GMGraph().GraphHandle(), 1, 1, c);
    EXPECT_TRUE(c.isEmpty());
    pbGetSymbolArray(window_->GMGraph().GraphHandle(), 5, 5, c);
    EXPECT_FALSE(c.isEmpty());
    EXPECT_EQ(window_->edit().iSelBox, 0);
    EXPECT_EQ(tool("ToolDelete").ToolState(), 0);

    // Without a selection it turns the erase mode on.
    press("ToolDelete");
    EXPECT_EQ(tool("ToolDelete").ToolState(), 1);
}

TEST_F(EditToolModes, SelectAllSelectsTheUsedAreaOnCellBoundaries)
{
    // Nothing used: nothing selected, no tool changes.
    press("ToolSelectAll");
    EXPECT_EQ(window_->edit().iSelBox, 0);
    EXPECT_EQ(tool("ToolSelect").ToolState(), 0);

    window_->view().iZoom = 4; // 10-pixel cells
    // Works the cell size out from iZoom, so the pixel values below are in 10-pixel cells.
    chartwindow::SetZoom(window_->view());
    stitch(2, 0);
    stitch(5, 3);
    press("ToolSelectAll");
    const EditState& e = window_->edit();
    // The stitches span columns 2 to 5 and rows 0 to 3. The left edge is 2 * 10 = 20, the right (5
    // + 1) * 10 = 60 and the bottom (3 + 1) * 10 = 40.
    EXPECT_EQ((std::vector<int32_t>{e.iSelX1, e.iSelY1, e.iSelX2, e.iSelY2}), (std::vector<int32_t>{20, 0, 60, 40}));
    EXPECT_EQ(e.iSelBox, -1);
    EXPECT_EQ(tool("ToolSelect").ToolState(), 1);

    // Again with a rectangle shown: the old one comes off first, so the surface shows one box.
    const QImage once = window_->Graph().visibleImage().copy();
    press("ToolSelectAll");
    EXPECT_EQ(window_->Graph().visibleImage(), once);
}

TEST_F(EditToolModes, EditLineAndFloodFillStartTheirModes)
{
    press("ToolSelect");
    window_->view().iSymbolMode = 0;
    press("ToolEditLine");
    EXPECT_EQ(window_->edit().iEditLine, -1);
    EXPECT_EQ(window_->edit().iEditLineIndex, -1);
    EXPECT_EQ(tool("ToolSelect").ToolState(), 0);
    // The release raises a click, and its handling ends the line mode.
    tool("ToolEditLine").setToolState(0);
    EXPECT_EQ(window_->edit().iEditLine, 0);

    window_->view().iSymbolMode = -1;
    select(0, 0, 30, 30);
    press("ToolFlood");
    EXPECT_EQ(tool("ToolFlood").ToolState(), 1);
    EXPECT_EQ(window_->edit().iSelBox, 0) << "a shown rectangle is taken off";
}

} // namespace
