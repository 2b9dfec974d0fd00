// The Font Library Properties dialog: the clamps of its boxes, the blackboard checks, the order
// and result of the glyph block moves with their undo, the spacing alone, and a chart that was
// never a font library.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ChartTextFixture.h"
#include "engine/Engine.h"
#include "import/FontLibraryOptions.h"
#include "import/GlyphGrid.h"

namespace gmh::test {
namespace {

using Order = std::vector<std::pair<int32_t, int32_t>>;

// The helpers split the state in two: makeLibrary writes only header fields, while markBlocks and
// marksAt write and read the cells. A test that needs both must give them the same block size.
class FontLibraryPropertiesTest : public ChartTextFixture {
protected:
    void makeLibrary(int32_t w, int32_t h, int32_t spacing = 1)
    {
        header().iLibraryKind = 1;
        header().iGlyphWidth = w, header().iGlyphHeight = h, header().iCharSpacing = spacing;
        // Characters 32 to 126 are 95 glyphs, which fill the 19 x 5 blocks exactly.
        header().iLineSpacing = 1, header().iFirstChar = 32, header().iLastChar = 126;
    }
    // Each glyph block of a w x h grid marked with its own number at the top-left and the
    // bottom-right cell of a glyph of gw x gh (the whole block by default), on an empty grid.
    // The key holds the 95 entries the marks name, as an undo snapshot of the grid must.
    void markBlocks(int32_t w, int32_t h, int32_t gw = 0, int32_t gh = 0)
    {
        gw = gw > 0 ? gw : w;
        gh = gh > 0 ? gh : h;
        CColorKey& key = window->GMGraph().ColorKey();
        // The loop stops once NoOfSymbols() reaches 94, so a second call on the same chart adds
        // nothing.
        while (key.NoOfSymbols() + 1 < 95)
            ASSERT_GE(key.AddSymbolKey(KeySymbol{key.NoOfSymbols() + 1}), 0);
        // Emptying the grid first keeps marks of an earlier block size from being taken for those
        // of the new one.
        pbInitSymbolArray(window->iInstance, view());
        for (int32_t i = 0; i < 19; ++i)
            for (int32_t j = 0; j < 5; ++j) {
                // Numbers run from 1 for block (0, 0) to 95 for block (18, 4), so no two blocks
                // share one and a swapped pair is noticed.
                const auto n = static_cast<uint8_t>(1 + (i * 5 + j) % 200);
                SymbolCell c;
                c.shape = 1, c.part[0] = n;
                pbSetSymbolArray(window->iInstance, i * w, j * h, c);
                // With 7 x 9 blocks and a 6 x 8 glyph, block (1, 0) is marked at column 7, row 0
                // and at column 12, row 7.
                pbSetSymbolArray(window->iInstance, i * w + gw - 1, j * h + gh - 1, c);
            }
    }
    // Whether every block's marks sit at the corners of a w0 x h0 glyph placed in the w x h grid.
    bool marksAt(int32_t w, int32_t h, int32_t w0, int32_t h0)
    {
        for (int32_t i = 0; i < 19; ++i)
            for (int32_t j = 0; j < 5; ++j) {
                const auto n = static_cast<uint8_t>(1 + (i * 5 + j) % 200);
                SymbolCell a, b;
                pbGetSymbolArray(window->iInstance, i * w, j * h, a);
                pbGetSymbolArray(window->iInstance, i * w + w0 - 1, j * h + h0 - 1, b);
                if (a.part[0] != n || b.part[0] != n)
                    return false;
            }
        return true;
    }
    // Height comes before width here, in the order of the boxes, while makeLibrary takes width
    // first.
    void type(imports::FontLibraryOptions& d, const char* h, const char* w, const char* s)
    {
        d.Parms[0]->setText(h);
        d.Parms[1]->setText(w);
        d.Parms[2]->setText(s);
    }
};

TEST_F(FontLibraryPropertiesTest, BoxesAreClampedWhenTheyLoseTheFocus)
{
    const struct {
        int box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "0", "2"},   {0, "250", "100"}, {0, "3.9", "3"},  {0, "abc", "2"}, {1, "abc", "2"},
        {2, "abc", "0"}, {2, "-1", "-1"},   {2, "-7", "0"},   {2, "250", "100"}, {1, "7x", "7"},
    };
    // The header must be filled before the dialog is built, because its boxes are expected to show
    // these values at once.
    makeLibrary(6, 8);
    imports::FontLibraryOptions d;
    EXPECT_EQ(d.Parms[0]->text(), "8");
    EXPECT_EQ(d.Parms[1]->text(), "6");
    EXPECT_EQ(d.Parms[2]->text(), "1");
    for (const auto& c : cases) {
        d.Parms[c.box]->setText(c.typed);
        d.Parms_LostFocus(c.box);
        EXPECT_EQ(d.Parms[c.box]->text().toStdString(), c.shown) << c.box << " " << c.typed;
    }
}

TEST_F(FontLibraryPropertiesTest, TheBlackboardMustTakeTheNewGrid)
{
    makeLibrary(4, 8);
    view().iBlackboardWidth = 100;
    view().iBlackboardHeight = 40;
    view().iModified = 0;
    imports::FontLibraryOptions d;
    // 19 blocks of 6 columns need 114, which is 14 more than the 100 there are.
    type(d, "8", "6", "1");
    d.OK_Click();
    EXPECT_EQ(prompt_.lastText(), "The blackboard needs to be 14 columns wider to use this cell size");
    EXPECT_EQ(prompt_.asked().back().title, "Library Options");
    // Now the width fits with 95 columns, but 5 blocks of 9 rows need 45 of the 40 rows.
    type(d, "9", "5", "1");
    d.OK_Click();
    EXPECT_EQ(prompt_.lastText(), "The blackboard needs to be 5 rows taller to use this cell size");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(view().iModified, 0);
    EXPECT_EQ(header().iGlyphWidth, 4);
    // 95 columns leave five spare and 5 x 8 rows use all 40, so an exact fit must pass.
    type(d, "8", "5", "1");
    d.OK_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << "exactly 19 x 5 columns is enough";
    EXPECT_EQ(header().iGlyphWidth, 5);
}

TEST_F(FontLibraryPropertiesTest, BlocksMoveInAnOrderThatCoversNoneBeforeItMoved)
{
    // The arguments are the new width and height, then the old ones. When blocks grow, the last
    // goes first: block column 1 moves from column 6 to 7 and would reach column 12, where block
    // column 2 still begins.
    const Order grow = imports::GlyphMoveOrder(7, 9, 6, 8);
    EXPECT_EQ(grow.front(), std::make_pair(18, 4));
    EXPECT_EQ(grow.back(), std::make_pair(0, 0));
    // Shrinking reverses this: block column 2 moves from 14 to 12, onto the old columns 7 to 13 of
    // block column 1, which must have left already.
    const Order shrink = imports::GlyphMoveOrder(6, 8, 7, 9);
    EXPECT_EQ(shrink.front(), std::make_pair(0, 0));
    EXPECT_EQ(shrink.back(), std::make_pair(18, 4));
    // Each direction is ordered by itself: the width grows, so columns run down from 18, while the
    // height shrinks, so rows run up from 0.
    const Order wider = imports::GlyphMoveOrder(7, 7, 6, 8);
    EXPECT_EQ((Order(wider.begin(), wider.begin() + 6)),
              (Order{{18, 0}, {18, 1}, {18, 2}, {18, 3}, {18, 4}, {17, 0}}));
    EXPECT_EQ(grow.size(), 95u);
}

class GlyphMoves : public FontLibraryPropertiesTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GlyphMoves, CellSizeChangeMovesEveryGlyphAndUndoPutsAllBack)
{
    makeLibrary(6, 8, 1);
    markBlocks(6, 8);
    // A value of 13 scrolls the view to column 13, row 6. The expected cells are the same as
    // without scrolling, so the moves must not depend on the view.
    view().iFirstCol = GetParam();
    view().iFirstRow = GetParam() / 2;
    imports::FontLibraryOptions d;
    type(d, "9", "7", "2");
    d.OK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompt_.lastText();
    // The glyphs keep their 6 x 8 size at the top-left of the larger blocks; the bottom-right mark
    // of block (1, 1) goes from (11, 15) to (12, 16).
    EXPECT_TRUE(marksAt(7, 9, 6, 8));
    EXPECT_EQ(header().iGlyphWidth, 7);
    EXPECT_EQ(header().iGlyphHeight, 9);
    EXPECT_EQ(header().iCharSpacing, 2);
    EXPECT_EQ(view().iModified, -1);

    // A single undo has to bring back the cells and all three header values together.
    window->GMGraph().UndoLastAction();
    EXPECT_TRUE(marksAt(6, 8, 6, 8));
    EXPECT_EQ(header().iGlyphWidth, 6);
    EXPECT_EQ(header().iGlyphHeight, 8);
    EXPECT_EQ(header().iCharSpacing, 1);

    imports::FontLibraryOptions shrink;
    // The header changes after the dialog was built, so OK must take the old block size from the
    // header at the click. With the 6 x 8 of its construction it would see no change and move
    // nothing.
    makeLibrary(7, 9);
    markBlocks(7, 9, 6, 8);
    type(shrink, "8", "6", "1");
    shrink.OK_Click();
    EXPECT_TRUE(marksAt(6, 8, 6, 8));
}

INSTANTIATE_TEST_SUITE_P(Scrolled, GlyphMoves, ::testing::Values(0, 13));

TEST_F(FontLibraryPropertiesTest, SpacingAloneIsStoredWithoutUndoStep)
{
    makeLibrary(6, 8, 1);
    markBlocks(6, 8);
    view().iModified = 0;
    const int32_t undoSlot = window->GMGraph().UndoSlot();
    imports::FontLibraryOptions d;
    // Height and width keep the values loaded from the header, so only the spacing differs.
    d.Parms[2]->setText("-1");
    EXPECT_TRUE(marksAt(6, 8, 6, 8)) << "before";
    d.OK_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(header().iCharSpacing, -1);
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(window->GMGraph().UndoSlot(), undoSlot);
    EXPECT_TRUE(marksAt(6, 8, 6, 8));
}

TEST_F(FontLibraryPropertiesTest, AChartThatWasNeverAFontLibraryTakesTheGeometryAndMovesNothing)
{
    header().iGlyphWidth = header().iGlyphHeight = header().iCharSpacing = -1;
    SymbolCell c;
    c.shape = 1, c.part[0] = 1;
    pbSetSymbolArray(window->iInstance, 0, 0, c);
    // This cell lies in block (8, 3) of the coming 6 x 8 grid, so a move of the blocks could reach
    // it.
    pbSetSymbolArray(window->iInstance, 50, 30, c);
    imports::FontLibraryOptions d;
    // The boxes show the stored -1 as it is; the clamp to 2 applies only when a box loses the
    // focus.
    EXPECT_EQ(d.Parms[0]->text(), "-1");
    EXPECT_EQ(d.Parms[2]->text(), "-1");
    type(d, "8", "6", "1");
    d.OK_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(header().iGlyphWidth, 6);
    EXPECT_EQ(header().iGlyphHeight, 8);
    SymbolCell a, b;
    pbGetSymbolArray(window->iInstance, 0, 0, a);
    pbGetSymbolArray(window->iInstance, 50, 30, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, c);
}

} // namespace
} // namespace gmh::test
