// The drawing-color popup over a lone chart window: its size and swatch layout, a click on a
// swatch, Esc and background clicks, and the color strip's "..." button opening it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "chartwindow/ColorBox.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "chartwindow/WindowFixture.h"
#include "chartwindow/WindowSlots.h"
#include "colorkey/DrawingColorPopup.h"
#include "colorkey/KeyDialogs.h"
#include "colorkey/PictureBox.h"
#include "controls/StatusLine.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

struct SizeCase {
    int32_t capacity;
    bool symbols;
    int32_t upper;
    QSize size;
};

TEST(DrawingColorPopup, SizeFollowsTheStripCapacityAndTheRows)
{
    const SizeCase cases[] = {
        {10, true, 22, {204, 84}},  // 3 rows
        {10, true, 19, {204, 66}},  // 20 entries fill 2 rows exactly
        {10, true, 0, {204, 48}},
        {4, false, 4, {84, 62}},    // 5 lines in 2 rows
        {4, false, 3, {84, 46}},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(DrawingColorPopupSize(c.capacity, c.symbols, c.upper), c.size)
            << c.capacity << (c.symbols ? " symbols " : " lines ") << c.upper;
}

class PopupOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        chartwindow::SetActiveChartWindow(&w_.window());
        w_.view().iBoxCapacity = 10;
    }
    void TearDown() override { chartwindow::SetActiveChartWindow(nullptr); }

    // The centre of entry i's swatch in grid pixels.
    static QPoint swatchCentre(int32_t i, int32_t capacity)
    {
        return {1 + kPopupColumnPitch * (i % capacity) + 9, 1 + kPopupRowPitch * (i / capacity) + 9};
    }

    test::LoadedWindow w_;
};

TEST_F(PopupOnWindow, TwentyThreeSymbolsLieInThreeRowsOfTen)
{
    w_.addSymbols(23);
    SelectFromChart popup(w_.window());
    EXPECT_EQ(popup.size(), QSize(204, 84));
    EXPECT_EQ(popup.Swatches().objectName(), "pnlColor");
    for (int32_t i : {0, 9, 10, 20, 22})
        EXPECT_EQ(popup.SwatchAt(swatchCentre(i, 10).x(), swatchCentre(i, 10).y()), i);
    // The last row holds entries 20 to 22 only; the column between swatches and the places
    // after the last entry belong to none.
    EXPECT_EQ(popup.SwatchAt(swatchCentre(23, 10).x(), swatchCentre(23, 10).y()), -1);
    EXPECT_EQ(popup.SwatchAt(1 + kPopupColumnPitch - 1, 10), -1);
    EXPECT_EQ(popup.SwatchAt(1 + kPopupColumnPitch, 1), 1);
    EXPECT_EQ(popup.SwatchAt(1 + 18, 1 + 18), 0) << "edges included";
    EXPECT_EQ(popup.SwatchAt(0, 10), -1);
    // Above the strip, its first swatch over the strip's first cell.
    const QPoint strip = w_.window().ColorBox().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(popup.geometry().bottom(), strip.y() - 2);
    EXPECT_EQ(popup.mapToGlobal(popup.Swatches().geometry().topLeft()).x() + 1,
              strip.x() + chartwindow::kColorBoxFirstCellX);
}

TEST_F(PopupOnWindow, FiveLinesOnACapacityOfFourTakeTwoRows)
{
    w_.addLines(5);
    w_.view().iSymbolMode = 0;
    w_.view().iBoxCapacity = 4;
    SelectFromChart popup(w_.window());
    EXPECT_EQ(popup.size(), QSize(84, 62));
    EXPECT_EQ(popup.Swatches().objectName(), "pnlLineColor");
    EXPECT_EQ(popup.SwatchAt(swatchCentre(4, 4).x(), swatchCentre(4, 4).y()), 4);
    EXPECT_EQ(popup.SwatchAt(swatchCentre(5, 4).x(), swatchCentre(5, 4).y()), -1);
    // A line swatch is its color; entry 1's floss is (40, 0, 160).
    EXPECT_EQ(popup.Swatches().image().pixelColor(swatchCentre(1, 4) + QPoint(0, 6)), QColor(40, 0, 160));
}

TEST_F(PopupOnWindow, AClickMakesTheEntryTheDrawingColorAndTheStripStartAtItsSortPosition)
{
    w_.addSymbols(23);
    w_.key().SetSortOrder(kSortByLongName);
    const int32_t position = w_.key().SortSymbol(7);
    ASSERT_NE(position, 7) << "the names sort 'Shade 10' before 'Shade 7'";
    SelectFromChart popup(w_.window());
    popup.show();
    QTest::mouseClick(&popup.Swatches(), Qt::LeftButton, {}, swatchCentre(7, 10));
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    const ChartView& v = w_.view();
    EXPECT_EQ(v.iActiveEntry, 7);
    EXPECT_EQ(v.iActiveSymbol, 7) << "kept for the return from line mode";
    EXPECT_EQ(v.iBoxFirst, position);
    EXPECT_EQ(v.iBoxFirstSymbol, position);
    EXPECT_EQ(w_.key().ReverseSortSymbol(v.iBoxFirst), 7) << "the strip's first cell shows entry 7";
}

TEST_F(PopupOnWindow, EscOrAClickBesideTheSwatchesChangesNothing)
{
    w_.addSymbols(23);
    const ChartView before = w_.view();
    auto unchanged = [&] {
        EXPECT_EQ(w_.view().iActiveEntry, before.iActiveEntry);
        EXPECT_EQ(w_.view().iBoxFirst, before.iBoxFirst);
    };
    {
        SelectFromChart popup(w_.window());
        popup.show();
        QTest::keyClick(&popup, Qt::Key_Escape);
        EXPECT_EQ(popup.result(), QDialog::Rejected);
        EXPECT_FALSE(popup.isVisible());
    }
    unchanged();
    const QPoint gaps[] = {swatchCentre(23, 10), {1 + kPopupColumnPitch - 1, 10}};
    for (const QPoint& gap : gaps) {
        SelectFromChart popup(w_.window());
        popup.show();
        QTest::mouseClick(&popup.Swatches(), Qt::LeftButton, {}, gap);
        EXPECT_FALSE(popup.isVisible()) << gap.x() << "," << gap.y();
        EXPECT_EQ(popup.result(), QDialog::Rejected);
    }
    {
        SelectFromChart popup(w_.window());
        popup.show();
        QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(popup.width() - 1, 1));
        EXPECT_FALSE(popup.isVisible()) << "the title strip is background";
    }
    unchanged();
}

struct ViewCase {
    int32_t view;
    bool glyphShown;
    bool filledWithColor;
};

TEST_F(PopupOnWindow, SwatchesDrawAsTheSymbolViewShowsTheKey)
{
    w_.addSymbols(12);
    const ColorKeyColor floss = w_.key().GetSymbolFloss(3);
    const QColor color(floss.red, floss.green, floss.blue);
    // The cell's corner away from the glyph, and the middle where the glyph lies.
    const QPoint corner = swatchCentre(3, 10) + QPoint(8, 8);
    const ViewCase cases[] = {{0, true, false}, {1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}};
    for (const ViewCase& c : cases) {
        w_.view().iSymbolView = c.view;
        SelectFromChart popup(w_.window());
        const QImage image = popup.Swatches().image();
        const QColor background = c.view == 4 ? Qt::black : c.filledWithColor ? color : Qt::white;
        EXPECT_EQ(image.pixelColor(corner), background) << "view " << c.view;
        bool marked = false;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                marked |= image.pixelColor(swatchCentre(3, 10) + QPoint(dx, dy)) != background;
        EXPECT_EQ(marked, c.glyphShown) << "view " << c.view;
    }
}

// The popup drawn where it stands over its chart window, for looking at.
QImage OverWindow(QWidget& window, QWidget& popup)
{
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(popup.mapToGlobal(QPoint(0, 0))), popup.grab());
    return picture;
}

// Presses the strip's "..." button and clicks entry i's swatch in the popup it opens, after
// `whileOpen` has looked at it; false when no popup opened.
bool ChooseWithTheButton(test::LoadedWindow& w, int32_t i, const std::function<void(SelectFromChart&)>& whileOpen = {})
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<SelectFromChart*>(QApplication::activePopupWidget());
        if (!popup)
            popup = qobject_cast<SelectFromChart*>(QApplication::activeModalWidget());
        if (!popup)
            return;
        opened = true;
        if (whileOpen)
            whileOpen(*popup);
        const int32_t capacity = w.view().iBoxCapacity;
        const QPoint centre(1 + kPopupColumnPitch * (i % capacity) + 9, 1 + kPopupRowPitch * (i / capacity) + 9);
        QTest::mouseClick(&popup->Swatches(), Qt::LeftButton, {}, centre);
    });
    w.window().ColorBox().ColorTrigger().click();
    return opened;
}

TEST_F(PopupOnWindow, TheStripsButtonOpensThePopupAndTheChoiceFramesTheFirstCell)
{
    // More entries than the strip of a 700-pixel window shows, in their colors.
    w_.addSymbols(60);
    w_.view().iSymbolView = 1;
    w_.window().show();
    w_.window().FormResize();
    KeyDialogs dialogs;
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    ASSERT_TRUE(ChooseWithTheButton(w_, 12, [&](SelectFromChart& popup) {
        OverWindow(w_.window(), popup).save(test::PicturePath("drawing-color-popup.png"));
    }));
    EXPECT_EQ(w_.view().iActiveEntry, 12);
    EXPECT_EQ(w_.view().iBoxFirst, 12);
    EXPECT_EQ(w_.window().iColorBoxSelectedSymbol, 0);
    w_.window().StatusLine().setSegment(0);
    EXPECT_TRUE(w_.window().StatusLine().segCaption().contains("112")) << "the status names the floss";
}

// The strip shows no empty cells while entries before them are hidden: a choice near the key's
// end fills the strip up to it, a wider window brings the first entries back, a narrower one
// keeps the chosen entry in sight. The frame stays on the chosen entry throughout.
TEST_F(PopupOnWindow, TheLastEntryChosenThenAWiderWindowReachesTheFirstEntryAgain)
{
    w_.addSymbols(40);
    w_.window().show();
    w_.window().FormResize();
    KeyDialogs dialogs;
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    chartwindow::ColorBoxStrip& strip = w_.window().ColorBox();
    const ChartView& v = w_.view();
    // The entry in the framed cell, -1 when the cell the window names has no frame drawn.
    const auto framedEntry = [&] {
        const int32_t cell = w_.window().iColorBoxSelectedSymbol;
        const int x = chartwindow::kColorBoxFirstCellX + chartwindow::kColorBoxCellPitch * cell - 2;
        if (strip.picture().pixelColor(x, 10) != QColor(Qt::black))
            return -1;
        return w_.key().ReverseSortSymbol(v.iBoxFirst + cell);
    };
    // Cells with an entry in them (a painted cell has a black outline).
    const auto filledCells = [&] {
        const QImage& image = strip.picture();
        int n = 0;
        for (int x = chartwindow::kColorBoxFirstCellX - 1; x + 17 < image.width(); x += chartwindow::kColorBoxCellPitch)
            n += image.pixelColor(x, 10) == QColor(Qt::black) ? 1 : 0;
        return n;
    };

    ASSERT_TRUE(ChooseWithTheButton(w_, 39));
    ASSERT_LT(v.iBoxCapacity, 40);
    EXPECT_EQ(v.iActiveEntry, 39);
    EXPECT_EQ(v.iBoxFirst, 40 - v.iBoxCapacity) << "the strip ends with the last entry, not in empty cells";
    EXPECT_EQ(v.iBoxFirstSymbol, v.iBoxFirst);
    EXPECT_EQ(framedEntry(), 39);
    EXPECT_EQ(filledCells(), v.iBoxCapacity);

    struct Width {
        int window;
        int32_t first;
    };
    // The strip spans the window: a window this wide holds n cells.
    const auto holding = [](int n) { return chartwindow::kColorBoxFirstCellX + chartwindow::kColorBoxCellPitch * n; };
    // Wide enough for every entry, then for 30 of them, then wide again.
    for (const Width width : {Width{holding(40) + 10, 0}, Width{holding(30), 10}, Width{holding(45), 0}}) {
        w_.window().resize(width.window, w_.window().height());
        EXPECT_EQ(v.iBoxFirst, width.first) << width.window;
        EXPECT_EQ(framedEntry(), 39) << width.window;
        EXPECT_EQ(filledCells(), std::min(v.iBoxCapacity, 40)) << width.window;
    }
    // All entries shown: the first cell is entry 0, and a press there takes it.
    strip.MouseDown(chartwindow::kColorBoxFirstCellX + 5, 10);
    EXPECT_EQ(v.iActiveEntry, 0);
    strip.ColorTrigger().click();
    EXPECT_EQ(v.iActiveEntry, 0) << "no popup: the strip shows every entry";
}
} // namespace
