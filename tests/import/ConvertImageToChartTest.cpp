// Convert into a chart window: the commit, and the checks that keep a chart whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <fstream>
#include <iterator>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/FlossTableFile.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/MainFrame.h"
#include "import/ConvertImageToChart.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "import/ThreadLean.h"
#include "platform/Paths.h"
#include "platform/FixedText.h"
#include "PictureConversionFixture.h"

using namespace gmh;
using namespace gmh::imports;
using gmh::test::Raster;

namespace {

// Reads one square through the engine handle. The const_cast is needed because GMGraph() is called
// on a non-const window, while the checks want to pass a const one.
SymbolCell CellAt(const chartwindow::ChartWindow& w, int32_t x, int32_t y)
{
    SymbolCell c{};
    pbGetSymbolArray(const_cast<chartwindow::ChartWindow&>(w).GMGraph().GraphHandle(), x, y, c);
    return c;
}

// Black 6 pixels, red 4, green 2.
Raster ThreeColors()
{
    // Each string is a row and each digit picks a color by its position in the list, so the
    // picture is 4 wide and 3 high.
    return test::Picture({"0011", "0012", "0012"}, {0xFF000000u, 0xFFE31D42u, 0xFF07731Bu});
}

// Something the user drew before: a key entry and a stitch at (50, 50).
void DrawSomething(chartwindow::ChartWindow& w)
{
    KeySymbol s;
    s.glyph = 40;
    const int32_t e = w.GMGraph().ColorKey().AddSymbolKey(s);
    // The key must have been empty, since Untouched looks for the entry at index 0. A fatal
    // assertion in a helper ends only the helper, so the calling test would still run on.
    ASSERT_EQ(e, 0);
    SymbolCell c{};
    c.shape = 1;
    // A part holds the key index plus one: 1 means entry 0, and 0 means no entry.
    c.part[0] = 1;
    pbSetSymbolArray(w.GMGraph().GraphHandle(), 50, 50, c);
    w.GMGraph().setChartName("/charts/mine");
}

// Compares everything DrawSomething left behind. NoOfSymbols() is the highest index in the key,
// not a count, so 0 here means exactly one entry. The modified flag is not compared.
bool Untouched(chartwindow::ChartWindow& w)
{
    return w.GMGraph().ColorKey().NoOfSymbols() == 0 && w.GMGraph().ColorKey().ChartSymbol(0) == 40 &&
           CellAt(w, 50, 50).shape == 1 && w.GMGraph().ChartName() == "/charts/mine";
}

// No window is passed: the conversion finds its target itself. The number of colors is a limit
// given as text; with 108, the three-color picture still yields only three entries.
bool Convert(const Raster& r, const std::string& colors = "108")
{
    ConversionSettings s;
    s.NoColors = colors;
    return ConvertImageToChart(r.view(), 256, s);
}

} // namespace

TEST_F(PictureConversion, ConvertMakesTheActiveChartAnUntitledChartOfThePicture)
{
    chartwindow::ChartWindow* w = OpenChartWindow();
    ASSERT_NE(w, nullptr);
    UseFlossTable(test::SomeFloss());
    DrawSomething(*w);
    // An undo step from before the conversion, so that the barrier checked below has something to
    // cut off.
    w->GMGraph().PushUndoSymbol(0, 1, 1, SymbolCell{});

    // A limit of 2 for three colors forces one of them to share another's entry.
    ASSERT_TRUE(Convert(ThreeColors(), "2"));
    const CColorKey& key = w->GMGraph().ColorKey();
    // The highest index is 1, so there are two entries.
    ASSERT_EQ(key.NoOfSymbols(), 1);
    // The glyphs now follow the entry order; the glyph 40 that DrawSomething gave entry 0 must not
    // survive.
    EXPECT_EQ(key.ChartSymbol(0), 0);
    EXPECT_EQ(key.ChartSymbol(1), 1);
    EXPECT_EQ(Trim(FixedBytesToString(key.GetSymbolFloss(0).number)), "310");
    EXPECT_EQ(Trim(FixedBytesToString(key.GetSymbolFloss(1).number)), "666");
    EXPECT_EQ(key.GetSymbolFloss(1).strands, 0);
    EXPECT_EQ(key.GetKeySymbol(0).spare[2], -1);
    // Full stitches of the key entries; the old stitch is gone.
    const int want[3][4] = {{1, 1, 2, 2}, {1, 1, 2, 1}, {1, 1, 2, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const SymbolCell c = CellAt(*w, x, y);
            EXPECT_EQ(c.shape, 1);
            // The parts are key index plus one. The two green pixels, at (3, 1) and (3, 2), come
            // out as 1: with no entry left for green they join black, which then covers 8 squares
            // against red's 4.
            EXPECT_EQ(c.part[0], want[y][x]);
            EXPECT_EQ(c.part[1], 0);
        }
    EXPECT_TRUE(CellAt(*w, 50, 50).isEmpty());
    // Column 4 is the first one beyond the picture's width.
    EXPECT_EQ(CellAt(*w, 4, 0).shape, 0);
    EXPECT_EQ(w->GMGraph().ChartName(), "untitled");
    EXPECT_EQ(FixedBytesToTrimmed(ChartHeaders[size_t(w->iInstance)].sChartName), "untitled");
    // -1 marks a chart as modified and 0 as unmodified, so the converted chart counts as unsaved
    // work.
    EXPECT_EQ(w->view().iModified, -1);
    EXPECT_EQ(w->view().iActiveEntry, 0);
    EXPECT_EQ(w->GMGraph().UndoRing()[size_t(w->GMGraph().UndoSlot())].kind, kUndoBarrier);
    EXPECT_EQ(ChartHeaders[size_t(w->iInstance)].iSavedWidth, 4);
    EXPECT_EQ(ChartHeaders[size_t(w->iInstance)].iSavedHeight, 3);
    EXPECT_TRUE(w->parentWidget()->windowTitle().startsWith(QStringLiteral("1:")));
    EXPECT_TRUE(w->parentWidget()->windowTitle().endsWith(QStringLiteral("untitled")));
    EXPECT_EQ(frame_->toolBars().Tools().Item(QStringLiteral("window0")).ToolCaption(),
              QStringLiteral("&1:untitled 0"));
    // DrawSomething does not set the modified flag, so no offer to save was due.
    EXPECT_TRUE(prompt_.asked().empty());
}

TEST_F(PictureConversion, AnEmptyFlossTableOrNoPictureLeavesTheChartAsItWas)
{
    chartwindow::ChartWindow* w = OpenChartWindow();
    ASSERT_NE(w, nullptr);
    DrawSomething(*w);
    UseFlossTable({});
    EXPECT_FALSE(Convert(ThreeColors()));
    EXPECT_EQ(prompt_.lastText(), "The current floss table has no colors to match the picture with");
    EXPECT_EQ(prompt_.asked().back().title, "Import");
    EXPECT_TRUE(Untouched(*w));

    // With colors available again, the next refusal can only come from the missing picture.
    UseFlossTable(test::SomeFloss());
    EXPECT_FALSE(Convert(Raster{}));
    EXPECT_EQ(prompt_.lastText(), "No image is present");
    EXPECT_TRUE(Untouched(*w));
}

TEST_F(PictureConversion, AModifiedChartIsOfferedForSavingFirst)
{
    struct Case {
        MsgResult answer;
        bool saveSucceeds;
        bool converts;
    };
    const Case cases[] = {
        {MsgResult::Cancel, false, false},
        {MsgResult::Yes, false, false},  // a failed or cancelled save keeps the chart
        {MsgResult::Yes, true, true},
        {MsgResult::No, false, true},
    };
    UseFlossTable(test::SomeFloss());
    for (const Case& c : cases) {
        // Each case gets a window of its own, because an earlier case may have replaced its chart.
        chartwindow::ChartWindow* w = OpenChartWindow();
        ASSERT_NE(w, nullptr);
        DrawSomething(*w);
        w->view().iModified = -1;
        int saves = 0;
        const int32_t slot = w->iInstance;
        // Stands in for the real save. The conversion learns the outcome from the chart's modified
        // flag: cleared means saved, still -1 means the save failed or was cancelled and the
        // conversion must stop.
        frame_->toolBars().setClickHandler([&](controls::Tool& t) {
            if (t.ToolID() == QStringLiteral("ToolSave") && t.ToolState() == 1) {
                ++saves;
                if (c.saveSucceeds)
                    ChartViews[size_t(slot)].iModified = 0;
            }
        });
        prompt_.answer(c.answer);
        EXPECT_EQ(Convert(ThreeColors()), c.converts) << int(c.answer);
        EXPECT_EQ(prompt_.lastText(), "Save changes to: /charts/mine");
        EXPECT_EQ(prompt_.asked().back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(saves, c.answer == MsgResult::Yes ? 1 : 0);
        EXPECT_EQ(Untouched(*w), !c.converts);
        // The handler refers to locals of this pass, so it must be removed before they go out of
        // scope.
        frame_->toolBars().setClickHandler({});
        // A converted chart is marked modified again, so the flag is cleared in every case before
        // the window closes.
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

TEST_F(PictureConversion, APictureWiderThanAThousandIsTruncatedWithAMessage)
{
    chartwindow::ChartWindow* w = OpenChartWindow();
    ASSERT_NE(w, nullptr);
    UseFlossTable(test::SomeFloss());
    ASSERT_EQ(w->view().iBlackboardWidth, 200);
    // Five columns too many, while the 205 rows need more than the picture's width limit alone
    // would show: both sides of the board have to change.
    ASSERT_TRUE(Convert(test::Flat(1005, 205, 0xFF808080u)));
    EXPECT_EQ(w->view().iBlackboardWidth, 1000);
    EXPECT_EQ(w->view().iBlackboardHeight, 210);
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.lastText(), "The image is too wide, it will be truncated");
    EXPECT_EQ(prompt_.asked().back().title, "Import");
    // The last column kept, in the picture's last row. Row 205 below it lies on the 210-row board
    // but outside the picture, so it stays empty.
    EXPECT_EQ(CellAt(*w, 999, 204).shape, 1);
    EXPECT_EQ(CellAt(*w, 999, 205).shape, 0);
    // The scroll range must have grown with the board, or the last columns could not be reached.
    EXPECT_GE(w->HScroll1().maximum(), 1000 - w->view().iVisibleCols);
}

TEST_F(PictureConversion, TheTargetIsTheActiveChartWindow)
{
    chartwindow::ChartWindow* first = OpenChartWindow();
    chartwindow::ChartWindow* second = OpenChartWindow();
    ASSERT_TRUE(first && second);
    UseFlossTable(test::SomeFloss());
    DrawSomething(*first);
    // The window opened last is the active one; the rest of the test depends on it.
    ASSERT_EQ(chartwindow::ActiveChartWindow(), second);
    ASSERT_TRUE(Convert(ThreeColors()));
    EXPECT_TRUE(Untouched(*first));
    // Highest index 2: all three colors fit within the default limit.
    EXPECT_EQ(second->GMGraph().ColorKey().NoOfSymbols(), 2);
}

// A photograph of Debian's mate-backgrounds, opened, converted to 120 × 75 squares against the
// shipped DMC table and shown at two zooms, written under <build>/pictures to be looked at.
TEST_F(PictureConversion, APhotographBecomesAChartToLookAt)
{
    const std::string photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    if (!QFile::exists(QString::fromStdString(photo)))
        GTEST_SKIP() << "mate-backgrounds is not installed";
    chartwindow::ChartWindow* w = OpenChartWindow();
    ASSERT_NE(w, nullptr);
    w->parentWidget()->resize(900, 640);
    UseFlossTable(test::ShippedDmc());

    IndexedImage picture;
    // Taken in as the import window takes it.
    ASSERT_TRUE(OpenPictureFile(photo, picture, ThreadColors(test::ShippedDmc())));
    ConversionSettings s;
    s.ScaleWidth = "120";
    s.ScaleHeight = "75";
    std::vector<int32_t> progress;
    ASSERT_TRUE(ConvertImageToChart(picture.view(), 65536, s, [&](int32_t p) { progress.push_back(p); }));
    EXPECT_EQ(progress.size(), 121u);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(picture.width(), 2560);  // the picture keeps its size; only a copy was resized
    // Highest index 107, so the key holds 108 entries.
    EXPECT_EQ(w->GMGraph().ColorKey().NoOfSymbols(), 107);
    // The last square of the 120 × 75 chart is filled, and the one to its right is not.
    EXPECT_EQ(CellAt(*w, 119, 74).shape, 1);
    EXPECT_EQ(CellAt(*w, 120, 74).shape, 0);

    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    // QImage::save does not create missing folders, so the folder has to exist before the first
    // picture is written.
    QDir().mkpath(dir);
    ASSERT_TRUE(picture.toRgb().scaled(640, 400).save(dir + QStringLiteral("/import-ladybird-256.png")));
    ChartView& v = w->view();
    for (int zoom : {0, 2}) {
        v.iZoom = zoom;
        v.iSymbolView = 1;
        chartwindow::SetZoom(v);
        // The window is painted again after each zoom change, so that the saved image shows the
        // new zoom. Zooms 0 and 2 go to files numbered 1 and 3.
        w->GraphPaint();
        ASSERT_TRUE(w->Graph().visibleImage().save(dir + QStringLiteral("/import-ladybird-zoom%1.png").arg(zoom + 1)));
    }
}
