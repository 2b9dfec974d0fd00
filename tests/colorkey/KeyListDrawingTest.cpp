/*
 * Checks the key editor's list by its geometry and by the pixels it paints. The geometry test maps
 * points to entries without drawing; the others paint a working copy into an image through a
 * canvas and then read colors back from the cells. Pixels are compared without their alpha byte,
 * and a canvas is ended before its image is read. The symbol fonts must be registered before
 * glyphs are drawn, which the fixture does for its tests.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "KeyEditorSupport.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/KeyWorkingCopy.h"
#include "platform/qt/QtCanvas.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

ColorKeyColor Colored(int r, int g, int b)
{
    ColorKeyColor c;
    c.red = r;
    c.green = g;
    c.blue = b;
    // The packed value repeats the three components, so both forms have to be set together.
    c.rgb = MakeRgb(r, g, b);
    return c;
}

// A list picture of a working copy with three symbol entries: dark, light and without color.
class KeyEditorList : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureSymbolFonts();
        copy.Load(CColorKey(), true);
        // These are last indexes, so 2 means three entries.
        copy.EntryCount = copy.KeptCount = 2;
        const ColorKeyColor colors[] = {Colored(20, 20, 90), Colored(250, 240, 120), ColorKeyColor::empty()};
        for (size_t i = 0; i < 3; ++i) {
            copy.KeySymbols[i].glyph = 30 + static_cast<int>(i);
            copy.SymbolColor1[i] = colors[i];
        }
    }
    QImage draw(int32_t view)
    {
        QImage image = qt::MakeSurfaceImage(202, KeyListHeight(true));
        image.fill(QColor(0xC0, 0xC0, 0xC0));
        qt::QtCanvas dc(image);
        RedrawKeyList(dc, copy, view);
        dc.end();
        return image;
    }
    // The colors seen inside the cell of entry i.
    static std::set<QRgb> CellColors(const QImage& image, int32_t i)
    {
        std::set<QRgb> out;
        const CanvasPoint o = KeyListCellOrigin(i);
        // Both bounds are included, so the outermost pixels of the cell count too. A view that
        // should show one flat color must therefore give a set with a single member.
        for (int y = o.y; y <= o.y + kListCellSize; ++y)
            for (int x = o.x; x <= o.x + kListCellSize; ++x)
                out.insert(image.pixel(x, y) & 0xFFFFFF);
        return out;
    }
    // The bottom left pixel of the cell, where the fill is expected to show without the glyph.
    static QRgb Corner(const QImage& image, int32_t i)
    {
        const CanvasPoint o = KeyListCellOrigin(i);
        return image.pixel(o.x, o.y + kListCellSize) & 0xFFFFFF;
    }

    KeyWorkingCopy copy;
};

TEST(KeyEditorListGeometry, HitTestSizeAndToggleOrder)
{
    struct Case {
        int x, y;
        int32_t entry;
    };
    // Cells start at 5 and repeat every 24 pixels, with 20 pixels that react: x 5 to 24 is entry
    // 0, 25 to 28 is the gap and 29 starts entry 1. A row has eight cells, so y 29 starts entry 8,
    // and two columns further is entry 10.
    const Case cases[] = {{5, 5, 0}, {24, 24, 0}, {25, 10, -1}, {28, 10, -1}, {29, 5, 1}, {4, 10, -1},
                          {5 + 24 * 7 + 19, 5, 7}, {5, 29, 8}, {5, 25, -1}, {5 + 24 * 2, 5 + 24, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyListHitTest(10, c.x, c.y), c.entry) << c.x << "," << c.y;
    // The first argument is the last index. The point lies in cell 2, but the entries end at 1.
    EXPECT_EQ(KeyListHitTest(1, 5 + 24 * 2, 5), -1) << "an empty cell selects nothing";
    // Fourteen rows of 24 pixels plus 10 make 346; the single row of the line part makes 34.
    EXPECT_EQ(KeyListHeight(true), 346);
    EXPECT_EQ(KeyListHeight(false), 34);
    // The symbol views go round through 0 to 3 and the line views swap 0 and 1; a view outside the
    // round stays as it is.
    const int32_t symbolViews[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}, {9, 9}};
    for (const auto& v : symbolViews)
        EXPECT_EQ(ToggledKeyListView(v[0], true), v[1]);
    const int32_t lineViews[][2] = {{0, 1}, {1, 0}, {3, 3}};
    for (const auto& v : lineViews)
        EXPECT_EQ(ToggledKeyListView(v[0], false), v[1]);
}

TEST_F(KeyEditorList, EachViewFillsAndMarksItsCellsAsItShould)
{
    const QRgb white = 0xFFFFFF, grey = 0xC0C0C0, black = 0;
    const QRgb dark = qRgb(20, 20, 90) & 0xFFFFFF, light = qRgb(250, 240, 120) & 0xFFFFFF;

    QImage symbols = draw(0);
    EXPECT_EQ(Corner(symbols, 0), white);
    EXPECT_TRUE(CellColors(symbols, 0).count(black)) << "glyph in black";

    QImage color = draw(1);
    EXPECT_EQ(Corner(color, 0), dark);
    EXPECT_TRUE(CellColors(color, 0).count(grey)) << "a dark color takes a light grey glyph";
    EXPECT_FALSE(CellColors(color, 0).count(black));
    EXPECT_EQ(Corner(color, 1), light);
    EXPECT_TRUE(CellColors(color, 1).count(black));
    EXPECT_EQ(Corner(color, 2), white) << "an entry without color shows white";

    QImage blocks = draw(3);
    EXPECT_EQ(CellColors(blocks, 0), std::set<QRgb>{dark});

    QImage off = draw(4);
    EXPECT_EQ(CellColors(off, 1), std::set<QRgb>{black});
    EXPECT_EQ(CellColors(off, 3), std::set<QRgb>{grey}) << "cells past the last entry are grey";
    // The last of the 108 cells is painted as well.
    EXPECT_EQ(CellColors(off, 107), std::set<QRgb>{grey});

    QImage stitches = draw(2);
    EXPECT_EQ(Corner(stitches, 0), white);
    EXPECT_TRUE(CellColors(stitches, 0).count(dark)) << "the stitch mark in the key color";
}

TEST_F(KeyEditorList, RedrawingKeepsTheFrameWhereItWas)
{
    QImage image = qt::MakeSurfaceImage(202, KeyListHeight(true));
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    qt::QtCanvas dc(image);
    RedrawKeyList(dc, copy, 0);
    HighlightKeyEntry(dc, 1);
    // Entry 1 remains, now as the last one, so the second drawing covers a shorter list around the
    // same frame.
    copy.EntryCount = 1;
    RedrawKeyList(dc, copy, 0);
    dc.end();
    const CanvasPoint o = KeyListCellOrigin(1);
    // The top edge of the frame runs two pixels above the cell and is 24 pixels long. A solid line
    // would give 24 black pixels and an erased one 0.
    int dots = 0;
    for (int x = o.x - 2; x <= o.x + 21; ++x)
        dots += (image.pixel(x, o.y - 2) & 0xFFFFFF) == 0 ? 1 : 0;
    EXPECT_GT(dots, 4) << "the dotted frame stays";
    EXPECT_LT(dots, 24) << "and is dotted";
    qt::QtCanvas again(image);
    UnhighlightKeyEntry(again, 1);
    again.end();
    for (int x = o.x - 2; x <= o.x + 21; ++x)
        EXPECT_EQ(image.pixel(x, o.y - 2) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(KeyEditorList, AnEmptyLinePartShowsFiveGreyCellsAndBlankPreviews)
{
    KeyWorkingCopy lines;
    lines.Load(CColorKey(), false);
    QImage image = qt::MakeSurfaceImage(202, KeyListHeight(false));
    // The white list and the black preview start in colors that differ from the expected ones, so
    // the grey cells and the white center have to be painted.
    image.fill(Qt::white);
    qt::QtCanvas dc(image);
    RedrawKeyList(dc, lines, 0);
    QImage preview = qt::MakeSurfaceImage(60, 60);
    preview.fill(Qt::black);
    qt::QtCanvas pdc(preview);
    DrawBaseLine(pdc, lines);
    pdc.end();
    dc.end();
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(CellColors(image, i), std::set<QRgb>{0xC0C0C0}) << i;
    EXPECT_EQ(preview.pixel(30, 30) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
