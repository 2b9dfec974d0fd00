// The Edit menu's commands run through the toolbar model, as a click runs them.
#include <QCoreApplication>

#include "FrameFixture.h"
#include "chartwindow/ChartSurface.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "engine/Engine.h"

namespace gmh::test {
namespace {

// Presses the Edit tools on a chart window and checks the cells, the clipboard, the selection and
// the prompts they leave. SetUp opens one window, adds a symbol to its color key and makes entry 0
// the drawing color. The tests then place cells through the engine, write a selection straight
// into the window's edit state, press a tool by its id and read the cells back. Cells are given in
// columns and rows but the selection is kept in pixels, so select relies on the view's scroll
// position and cell size at the time of the call.
class EditCommandsTest : public FrameFixture {
protected:
    chartwindow::ChartWindow* w = nullptr;

    void SetUp() override
    {
        FrameFixture::SetUp();
        w = open();
        ASSERT_NE(w, nullptr);
        KeySymbol s;
        s.glyph = 12;
        w->GMGraph().ColorKey().AddSymbolKey(s);
        w->view().iActiveEntry = 0;
    }
    void setCell(int32_t c, int32_t r, uint8_t entry) { pbSetSymbolArray(w->iInstance, c, r, SymbolCell{1, {entry, 0, 0, 0}}); }
    SymbolCell cellAt(int32_t c, int32_t r)
    {
        SymbolCell cell;
        pbGetSymbolArray(w->iInstance, c, r, cell);
        return cell;
    }
    void select(int32_t c0, int32_t r0, int32_t c1, int32_t r1)
    {
        EditState& e = w->edit();
        const ChartView& v = w->view();
        // -1 is the "on" value of these flags and 0 the "off" value, so the commands see a shown
        // selection.
        e.iSelBox = -1;
        e.iSelX1 = (c0 - v.iFirstCol) * v.iCellWidth;
        e.iSelY1 = (r0 - v.iFirstRow) * v.iCellHeight;
        // The far edges lie one cell beyond the last one selected, hence the + 1. In an unscrolled
        // view with 10-pixel cells, columns 1 to 2 give x from 10 to 30.
        e.iSelX2 = (c1 + 1 - v.iFirstCol) * v.iCellWidth;
        e.iSelY2 = (r1 + 1 - v.iFirstRow) * v.iCellHeight;
    }
    void click(const char* id) { press(QString::fromLatin1(id)); }
};

TEST_F(EditCommandsTest, CopyPutsTheSelectionOnTheClipboardAndDropsTheSelection)
{
    setCell(1, 1, 1);
    select(1, 1, 2, 1);
    click("ToolCopy");
    ASSERT_TRUE(clipboard_.text().has_value());
    // The block opens with a 9-character mark, then width and height in four digits each: 9 + 4 +
    // 4 = 17. Columns 1 to 2 of row 1 are 2 wide and 1 high.
    EXPECT_EQ(clipboard_.text()->substr(0, 17), "GMHOME5.0" "0002" "0001");
    EXPECT_EQ(w->edit().iSelBox, 0);
    EXPECT_EQ(cellAt(1, 1), (SymbolCell{1, {1, 0, 0, 0}}));
    EXPECT_EQ(PasteWidth, 2);
}

TEST_F(EditCommandsTest, CutErasesOnlyWhatWasCopied)
{
    setCell(1, 1, 1);
    select(1, 1, 1, 1);
    // With the clipboard refusing the text, the cut must stop before it erases, or the stitch
    // would be lost with no copy of it. The selection stays too, so the second press can cut the
    // same area.
    clipboard_.refuse = true;
    click("ToolCut");
    EXPECT_EQ(prompt_.lastText(), "Could not complete clipboard copy521");
    EXPECT_EQ(cellAt(1, 1), (SymbolCell{1, {1, 0, 0, 0}}));
    EXPECT_EQ(w->edit().iSelBox, -1);

    clipboard_.refuse = false;
    click("ToolCut");
    EXPECT_EQ(cellAt(1, 1), SymbolCell{});
    EXPECT_EQ(w->edit().iSelBox, 0);
    click("ToolUndo");
    EXPECT_EQ(cellAt(1, 1), (SymbolCell{1, {1, 0, 0, 0}}));
}

TEST_F(EditCommandsTest, CommandsNeedingASelectionSaySoAndChangeNothing)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"ToolCut", ""}, {"ToolCopy", ""}, {"ToolFill", ""}, {"ToolFlipCopyT", "Flip Copy"}, {"ToolFlipCopyR", "Flip Copy"}};
    for (const auto& [id, title] : cases) {
        const size_t before = prompt_.asked().size();
        click(id);
        // The count must rise by exactly one. The assertion also protects the lines below, which
        // read the last prompt and need one to be there.
        ASSERT_EQ(prompt_.asked().size(), before + 1) << id;
        EXPECT_EQ(prompt_.lastText(), "No area is selected") << id;
        EXPECT_EQ(prompt_.asked().back().title, title) << id;
    }
    EXPECT_FALSE(clipboard_.text().has_value());
    EXPECT_EQ(tool("ToolFill").ToolState(), 0);
}

TEST_F(EditCommandsTest, FillWithoutADrawingColorSaysSoOnceAndReleasesItsTool)
{
    // Undoes the drawing color set in SetUp; -1 stands for no entry, since 0 is already the first
    // one.
    w->view().iActiveEntry = -1;
    select(0, 0, 1, 1);
    const size_t before = prompt_.asked().size();
    click("ToolFill");
    EXPECT_EQ(prompt_.asked().size(), before + 1);
    EXPECT_EQ(prompt_.lastText(), "No drawing color is selected");
    EXPECT_EQ(tool("ToolFill").ToolState(), 0);
    EXPECT_EQ(cellAt(0, 0), SymbolCell{});
}

TEST_F(EditCommandsTest, PastePressedArmsThePasteAndReleasedEndsIt)
{
    setCell(0, 0, 1);
    select(0, 0, 1, 0);
    click("ToolCopy");
    click("ToolPaste");
    EXPECT_EQ(w->edit().iPastePending, -1);
    EXPECT_EQ(w->edit().iPasteCol, -1);
    EXPECT_EQ(tool("ToolPaste").ToolState(), 1);
    // Changing the state from code raises a click as well, and that click with state 0 is what
    // ends the pending paste.
    tool("ToolPaste").setToolState(0);
    EXPECT_EQ(w->edit().iPastePending, 0);
}

TEST_F(EditCommandsTest, PasteOfATextThatIsNoBlockEndsThePasteWithAMessage)
{
    // The mark at the front is right but no sizes follow, so recognising the mark alone is not
    // enough to accept the text.
    clipboard_.setText("GMHOME5.0 but nothing after");
    click("ToolPaste");
    EXPECT_EQ(prompt_.lastText(), "Clipboard data is invalid");
    EXPECT_EQ(prompt_.asked().back().title, "Paste Highlight");
    EXPECT_EQ(w->edit().iPastePending, 0);
}

TEST_F(EditCommandsTest, PlaceholdersSaySo)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ToolRedo", "This feature is not implemented"}, {"ToolContext", "not yet done"}};
    for (const auto& [id, text] : cases) {
        click(id);
        EXPECT_EQ(prompt_.lastText(), text) << id;
    }
}

TEST_F(EditCommandsTest, FlipsAndRotateTurnTheSelection)
{
    // One stitch is followed round the 2 by 2 selection, each command starting from the last
    // result: 0, 0 goes right to 1, 0, down to 1, 1, and a clockwise quarter turn takes it to 0,
    // 1. The selection must outlast the flips for this to work.
    setCell(0, 0, 1);
    select(0, 0, 1, 1);
    click("ToolFlipH");
    EXPECT_EQ(cellAt(1, 0), (SymbolCell{1, {1, 0, 0, 0}}));
    click("ToolFlipV");
    EXPECT_EQ(cellAt(1, 1), (SymbolCell{1, {1, 0, 0, 0}}));
    click("ToolRotate");
    EXPECT_EQ(cellAt(0, 1), (SymbolCell{1, {1, 0, 0, 0}}));
    click("ToolFlipCopyR");
    // The copy is mirrored about the right edge of columns 0 to 1, so column c lands on 3 - c and
    // the stitch in column 0 appears in column 3.
    EXPECT_EQ(cellAt(3, 1), (SymbolCell{1, {1, 0, 0, 0}}));
}

} // namespace
} // namespace gmh::test
