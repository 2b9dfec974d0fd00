/*
 * Checks the cell grid from which symbols and line styles are picked, first drawn straight onto an
 * off-screen image and then inside its dialogs with real mouse and key events. The caller sends
 * marks for cells already in use before the grid is activated; activation turns them into grey
 * cells and clears the flags, which from then on carry the user's picks. A released click is
 * mapped to a cell and either changes the choice or raises a message that a scripted prompt
 * records. The results are read back from the flags, from the current cell and from the pixels.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "KeyEditorSupport.h"
#include "colorkey/PictureBox.h"
#include "colorkey/PickerGrid.h"
#include "colorkey/SymbolPickers.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/QtCanvas.h"
#include "support/GoldenPicture.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// A point on the grid and the cell expected there, or -1 for a gap, a margin or a place past the
// last cell.
struct HitCase {
    int x, y, cell;
};

TEST(SymbolPicker, HitTestCountsEdgesAndLeavesGapsAndMarginsEmpty)
{
    // Cells are 20 pixels wide at a pitch of 21, starting at 2: x from 2 to 21 hits column 0, 22
    // is the gap, and 23 starts column 1. Twenty columns make a row, so (2, 23) is cell 20. The
    // last row is row 8 at y = 170, where column 13 is 8 * 20 + 13 = 173, the last cell, and
    // column 14 is already empty.
    const HitCase cases[] = {
        {2, 2, 0},       {21, 21, 0},     {22, 2, -1},     {23, 2, 1},     {1, 5, -1},     {5, 1, -1},
        {401, 2, 19},    {420, 2, 19},    {421, 10, -1},   {426, 10, -1},  {2, 23, 20},    {10, 22, -1},
        {2 + 21 * 13, 170, 173}, {2 + 21 * 13 + 19, 170 + 8, 173}, {2 + 21 * 14, 170, -1}, {300, 190, -1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(PickerHitTest(kSymbolPickerCells, c.x, c.y), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(PickerHitTest(kLinePickerCells, 2 + 21 * 5, 5), -1) << "the line picker has five cells";
}

class SymbolPickerGrid : public ::testing::Test {
protected:
    // The order of these members matters: the canvas paints on the image and the scope refers to
    // the prompt, so each must be built after, and destroyed before, the one it uses.
    QImage image = qt::MakeSurfaceImage(427, 195);
    qt::QtCanvas dc{image};
    ScriptedPrompt prompt;
    PromptScope scope{prompt};

    static void click(PickerGrid& grid, Canvas& dc, int cell)
    {
        // Calls the grid's release handler directly with a point inside the cell, so no widget or
        // event loop is involved.
        const CanvasPoint o = PickerCellOrigin(cell);
        grid.Release(dc, o.x + 5, o.y + 5);
    }
    static std::vector<int32_t> picked(const PickerGrid& grid)
    {
        // Collects the cells whose flag is not 0, in ascending order, so the order of the clicks
        // does not matter to the comparisons.
        std::vector<int32_t> out;
        for (int k = 0; k < grid.cellCount(); ++k) {
            int32_t v = 0;
            grid.ReceiveHitArray(k, v);
            if (v != 0)
                out.push_back(k);
        }
        return out;
    }
    QRgb pixel(int x, int y)
    {
        // Painting is ended before the image is read. The mask drops the alpha byte so that colors
        // compare as plain RGB values.
        dc.end();
        return image.pixel(x, y) & 0xFFFFFF;
    }
};

TEST_F(SymbolPickerGrid, CallerMarksBecomeGreyInKeyCellsThatRefuseClicks)
{
    PickerGrid grid(PickerKind::Symbol);
    grid.MultiSelect = -1;
    // Marks must be sent before Activate. There they become the in-key state and the flags are
    // emptied, so the same array can return the user's picks afterwards.
    grid.SendHitArray(7, -1);
    grid.SendHitArray(173, -1);
    grid.Activate(dc);
    EXPECT_TRUE(picked(grid).empty()) << "after drawing the flags hold only the user's picks";
    EXPECT_TRUE(grid.inKey(7));
    // One pixel in from the origin is the cell's fill; the origin itself belongs to the frame,
    // which other tests read.
    EXPECT_EQ(pixel(PickerCellOrigin(7).x + 1, PickerCellOrigin(7).y + 1), 0xC0C0C0u);
    click(grid, dc, 7);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "This symbol is already in the color key");
    EXPECT_EQ(prompt.asked()[0].title, "Change Color Key");
    EXPECT_TRUE(picked(grid).empty());
}

TEST_F(SymbolPickerGrid, MultiChoiceTogglesAndCancelDropsEveryPick)
{
    PickerGrid grid(PickerKind::Symbol);
    grid.MultiSelect = -1;
    grid.Activate(dc);
    for (int k : {3, 40, 160})
        click(grid, dc, k);
    // The second click on 40 takes the pick back, leaving 3 and 160, and repaints its frame white.
    click(grid, dc, 40);
    EXPECT_EQ(picked(grid), (std::vector<int32_t>{3, 160}));
    EXPECT_EQ(pixel(PickerCellOrigin(40).x, PickerCellOrigin(40).y), 0xFFFFFFu) << "a cell picked twice is framed white";
    EXPECT_EQ(pixel(PickerCellOrigin(3).x, PickerCellOrigin(3).y), 0xFF0000u) << "a picked cell is framed red";
    grid.Cancel();
    EXPECT_TRUE(picked(grid).empty());
    EXPECT_EQ(grid.Current, -1);
}

TEST_F(SymbolPickerGrid, SingleChoiceMovesTheFrameAndKeepsTheEntrysOwnCellUntilMoved)
{
    PickerGrid grid(PickerKind::Symbol);
    grid.SendHitArray(110, -1);
    grid.SendHitArray(5, -1);
    // MultiSelect is left alone, so the grid is in single choice. Current names the entry's own
    // cell, which is also marked as in the key; Activate must not reset it.
    grid.Current = 110;
    grid.Activate(dc);
    EXPECT_EQ(grid.Current, 110) << "OK without a click returns the entry's own cell";
    click(grid, dc, 110);
    click(grid, dc, 5);
    EXPECT_EQ(prompt.asked().size(), 2u) << "grey cells, the entry's own included, refuse";
    click(grid, dc, 20);
    click(grid, dc, 20);
    EXPECT_EQ(grid.Current, 20) << "clicking the marked cell again leaves it marked";
    // Moving the choice to 20 must also remove the frame from the cell chosen before.
    EXPECT_EQ(pixel(PickerCellOrigin(110).x, PickerCellOrigin(110).y), 0xFFFFFFu);
    grid.Cancel();
    EXPECT_EQ(grid.Current, -1);
}

TEST_F(SymbolPickerGrid, NoMarksGiveAllWhiteCellsAndCellsOutsideTheGridAreRefused)
{
    PickerGrid grid(PickerKind::Line);
    grid.MultiSelect = -1;
    grid.Activate(dc);
    for (int k = 0; k < kLinePickerCells; ++k)
        EXPECT_FALSE(grid.inKey(k));
    // One index below and one above the valid range of 0 to 4. The try block is used where the
    // error's number is checked too, and ADD_FAILURE is reached only if nothing was thrown.
    for (int bad : {-1, 5}) {
        int32_t v = 0;
        try {
            grid.SendHitArray(bad, -1);
            ADD_FAILURE() << bad << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
        }
        EXPECT_THROW(grid.ReceiveHitArray(bad, v), RuntimeError);
    }
}

// Each line sample stays inside its cell: the pixel columns beside a cell keep the grid's colors.
TEST_F(SymbolPickerGrid, LineSamplesAreClippedToTheirCells)
{
    PickerGrid grid(PickerKind::Line);
    grid.Activate(dc);
    for (int k = 0; k < kLinePickerCells; ++k) {
        const CanvasPoint o = PickerCellOrigin(k);
        int dark = 0;
        // Looks for black pixels along a row through the middle of the cell, leaving out its
        // edges, so that a frame cannot pass for the sample.
        for (int x = o.x + 1; x < o.x + 19; ++x)
            dark += pixel(x, o.y + 9) == 0 ? 1 : 0;
        EXPECT_GT(dark, 0) << "line cell " << k << " shows its style";
        for (int x = o.x - 2; x <= o.x + 22; ++x)
            EXPECT_EQ(pixel(x, o.y + 22), 0xFFFFFFu) << "nothing drawn below cell " << k;
    }
    for (int x = PickerCellOrigin(4).x + 21; x < 427; ++x)
        EXPECT_EQ(pixel(x, 11), 0xFFFFFFu) << "nothing drawn right of the last cell";
}

TEST(SymbolPickerDialog, EscapeCancelsAndAClickOnTheBoxPicks)
{
    test::EnsureSymbolFonts();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    {
        SelectSymbol picker;
        picker.grid().MultiSelect = -1;
        picker.show();
        const CanvasPoint o = PickerCellOrigin(42);
        // Offset 19 is the outermost pixel of a 20-pixel cell, so this also checks that the box
        // passes its coordinates on unshifted.
        QTest::mouseClick(&picker.box(), Qt::LeftButton, {}, QPoint(o.x + 19, o.y + 19));
        int32_t v = 0;
        picker.grid().ReceiveHitArray(42, v);
        EXPECT_EQ(v, -1) << "the last pixel of the cell hits it";
        // Escape has to act as a cancel: the flag set to -1 by the click goes back to 0 and the
        // dialog closes. The grid can still be read because the dialog object lives on.
        QTest::keyClick(&picker, Qt::Key_Escape);
        picker.grid().ReceiveHitArray(42, v);
        EXPECT_EQ(v, 0);
        EXPECT_FALSE(picker.isVisible());
    }
    SelectLine lines;
    EXPECT_EQ(lines.windowTitle(), "Select A Line Style");
    EXPECT_EQ(lines.size(), QSize(427, 231));
    auto* ok = lines.findChild<QPushButton*>("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(344, 192, 73, 25));
    EXPECT_FALSE(ok->isDefault());
}

// Five symbols of the key marked, three more chosen by clicks: the picker as kept.
TEST(SymbolPickerDialog, PictureWithFiveCellsInTheKey)
{
    test::EnsureSymbolFonts();
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    SelectSymbol picker;
    picker.grid().MultiSelect = -1;
    for (int k : {0, 12, 57, 110, 173})
        picker.grid().SendHitArray(k, -1);
    picker.show();
    // None of these three cells is among the five marked ones, so each click is accepted and no
    // message is raised. The marks were sent before show(), ahead of the clicks.
    for (int k : {30, 31, 99}) {
        const CanvasPoint o = PickerCellOrigin(k);
        QTest::mouseClick(&picker.box(), Qt::LeftButton, {}, QPoint(o.x + 3, o.y + 3));
    }
    test::ExpectGoldenPicture(picker.grab().toImage(), QStringLiteral("colorkey"), QStringLiteral("symbol-picker.png"));
}

} // namespace
