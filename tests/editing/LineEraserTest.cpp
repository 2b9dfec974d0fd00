// The line eraser: every line near the click goes, each with its own undo entry, painted out.
#include "editing/GridTestSupport.h"
#include "editing/LineEraser.h"

namespace gmh::test {
namespace {

class LineEraserTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        load({"......", "......", "......", "......"});
    }
};

TEST_F(LineEraserTest, TwoCrossingLinesGoWithOneClickAndComeBackOneUndoAtATime)
{
    graph->AddLine(false, line(0, 0, 4, 4));
    graph->AddLine(false, line(5, 0, 5, 4)); // far from the click
    graph->AddLine(false, line(0, 4, 4, 0));
    view().iFirstCol = 1; // the view starts one column in: the click and the painted lines are in its cells
    DeleteLinesAtPoint(*graph, view(), 10.0f, 20.0f);
    EXPECT_EQ(lines(), (std::vector<LineRecord>{line(5, 0, 5, 4)}));
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(editHooks.calls, (std::vector<std::string>{"DrawLineOnScreen -1,0 -1", "DrawLineOnScreen -1,4 -1"}));
    undo();
    EXPECT_EQ(lines().size(), 2u);
    undo();
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(LineEraserTest, AClickFarFromEveryLineChangesNothing)
{
    graph->AddLine(false, line(0, 0, 4, 0));
    DeleteLinesAtPoint(*graph, view(), 30.0f, 30.0f);
    EXPECT_EQ(graph->iCountLines(), 0);
    EXPECT_EQ(view().iModified, 0);
    EXPECT_TRUE(editHooks.calls.empty());
}

TEST_F(LineEraserTest, TheLastLineGoneEndsTheSearch)
{
    graph->AddLine(false, line(0, 0, 4, 0));
    DeleteLinesAtPoint(*graph, view(), 20.0f, 0.0f);
    EXPECT_EQ(graph->iCountLines(), -1);
    DeleteLinesAtPoint(*graph, view(), 20.0f, 0.0f);
    EXPECT_EQ(editHooks.calls.size(), 1u);
}

} // namespace
} // namespace gmh::test
