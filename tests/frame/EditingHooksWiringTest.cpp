// The editing commands reach the active chart window through the hooks the frame installs.
#include "FrameFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/WindowEditingHooks.h"
#include "document/ViewRecords.h"
#include "editing/EraseFill.h"
#include "engine/Engine.h"

namespace gmh::test {
namespace {

using EditingHooksWiring = FrameFixture;

// Runs a fill by calling the editing function directly and checks that it reaches the open window.
// The frame must exist first, because it installs the hooks; the result is then read from the
// engine's cells and from the window's modified flag.
TEST_F(EditingHooksWiring, TheFrameInstallsTheWindowsHooksAndAFillRunsThroughThem)
{
    EXPECT_NE(dynamic_cast<chartwindow::WindowEditingHooks*>(&CurrentEditingHooks()), nullptr);
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    EditState edit;
    edit.iSelBox = -1;
    // Five cells each way from the origin, which makes 4, 4 the last cell inside the area.
    edit.iSelX2 = 5 * w->view().iCellWidth;
    edit.iSelY2 = 5 * w->view().iCellHeight;
    FillSelection(w->GMGraph(), w->view(), edit);
    SymbolCell c;
    pbGetSymbolArray(w->iInstance, 4, 4, c);
    EXPECT_EQ(c.shape, kShapeFull);
    EXPECT_EQ(w->view().iModified, -1);
}

} // namespace
} // namespace gmh::test
