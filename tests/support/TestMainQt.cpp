#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

namespace {

// New charts take their key from the palette chart, and the shipped one holds a starting set of
// colors. The tests build the keys they need on charts that start with none, so each test
// process starts as a user who saved an empty palette of their own, which the shipped palette
// never replaces. A test of the first start points the user folders elsewhere; a test with
// folders of its own starts from a copy of these.
void SaveEmptyUserPalette()
{
    constexpr int32_t slot = 11;
    gmh::ChartView& view = gmh::ChartViews[slot];
    view.iBlackboardWidth = view.iBlackboardHeight = 10;
    view.iCellWidth = view.iCellHeight = 10;
    view.iUsedLeft = -1;
    int32_t handle = slot;
    gmh::pbRegister(handle, 1999, view);
    {
        gmh::CGMGraph graph;
        graph.InitVariables(slot, -1);
        graph.setChartName("PALETTE");
        gmh::SetActiveGraph(&graph);
        gmh::SaveChart(slot, {}, false, true, "PALETTE");
        gmh::SetActiveGraph(nullptr);
    }
    gmh::pbUnRegisterInstance(handle);
    gmh::ChartViews[slot] = gmh::ChartView{};
    gmh::ChartHeaders[slot] = gmh::ChartHeader{};
}

} // namespace

int main(int argc, char** argv)
{
    gmh::test::isolateUserFolders();
    SaveEmptyUserPalette();
    gmh::test::keepStartingUserData();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
