// The import window: sources, the File menu's commands, flips and turns with their band, zoom,
// view sizes and status, and the frame's command that shows it.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PictureBytes.h"
#include "ImportWindowFixture.h"
#include "chartwindow/ChartWindow.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "colorkey/FlossTableFile.h"
#include "document/ColorKey.h"
#include "document/ChartObject.h"
#include "chartwindow/ChartSurface.h"
#include "frame/MainFrame.h"
#include "import/ImportWindow.h"
#include "platform/FileDialogs.h"
#include "platform/Paths.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

class ImportWindow : public ImportWindowFixture {};

TEST_F(ImportWindow, OpeningAPictureFillsTheViewsAndTheStatus)
{
    const std::string path = writePicture(300, 200);
    open(path);
    Import2& w = window();
    EXPECT_EQ(w.windowTitle(), "Import Bitmap");
    EXPECT_EQ(iImportOpen, -1);
    ASSERT_TRUE(w.hasPicture());
    EXPECT_EQ(w.iImageWidth, 300);
    EXPECT_EQ(w.iImageHeight, 200);
    EXPECT_EQ(w.WorkingImage.width(), 300);
    EXPECT_EQ(w.DisplayImage->picture().height(), 200);
    EXPECT_EQ(segment(0), path);
    EXPECT_EQ(segment(1), "Colors Possible: 256");
    EXPECT_EQ(segment(2), "Size: 300w X 200h");
    EXPECT_EQ(segment(3), "Colors used:  4");
    EXPECT_EQ(w.OrigSize->text(), "Working Image Width: 300 Height: 200");
    EXPECT_TRUE(w.ImportOptions->isVisibleTo(&w));
    EXPECT_EQ(w.ScaleSize[0]->text(), "300");
    EXPECT_EQ(w.ScaleSize[1]->text(), "200");
    EXPECT_EQ(dialogs_.requests().back().title, "Open File");
    EXPECT_EQ(dialogs_.requests().back().filter.rfind("Graphics|", 0), 0u);
}

TEST_F(ImportWindow, AnUnreadableFileOrACancelledDialogLeavesTheWindowAsItWas)
{
    const std::string good = writePicture(40, 30);
    open(good);
    const QString bad = dir_.filePath("bad.png");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n not really a picture");
    }
    open(bad.toStdString());
    EXPECT_EQ(prompt_.lastText(), "Open error; type of requested file may not be a supported file type");
    dialogs_.answerOpen(std::nullopt);
    window().FileItem(0);
    EXPECT_EQ(window().iImageWidth, 40);
    EXPECT_EQ(window().DisplayImage->picture().width(), 40);
    EXPECT_EQ(segment(0), good);
    EXPECT_EQ(segment(2), "Size: 40w X 30h");
}

// A BMP stored top row first (a negative height) shows the colors its bits allow and its size,
// as one stored bottom row first does.
TEST_F(ImportWindow, ABmpStoredTopRowFirstShowsItsBitsAndSize)
{
    struct Case {
        uint16_t bits;
        std::string palette, row;
        float colorsPossible;
        const char* segment1;
    };
    const Case cases[] = {{24, "", test::Row24(5, 200, 40, 10), 65536, "Colors Possible: 256"},
                          {1, std::string("\0\0\0\0\xFF\xFF\xFF\0", 8), std::string("\xA8\0\0\0", 4), 2, "Colors Possible: 2"}};
    for (const Case& c : cases) {
        const QString path = dir_.filePath(QString("top-down-%1.bmp").arg(c.bits));
        std::ofstream(path.toStdString(), std::ios::binary) << test::InfoHeaderBmp(5, -3, c.bits, c.palette, c.row + c.row + c.row);
        open(path.toStdString());
        ASSERT_EQ(segment(0), path.toStdString()) << c.bits;
        EXPECT_EQ(window().fColorsPossible, c.colorsPossible) << c.bits;
        EXPECT_EQ(segment(1), c.segment1);
        EXPECT_EQ(segment(2), "Size: 5w X 3h");
        EXPECT_EQ(window().OrigSize->text(), "Working Image Width: 5 Height: 3");
    }
}

// A BMP shows the colors its own pixels allow: 1-, 4- and 8-bit files as a common converter
// writes them (tests/import/pictures/, by ImageMagick: one-bit.bmp `-monochrome -compress None
// BMP3:`, four-bit.bmp `-type palette -colors 16 -compress None BMP3:` of a 3-color picture, the
// eight-bit ones `-type palette -compress None` and `-compress RLE` of a 20-color one), and
// run-length rows of 4 bits, laid out here as the converter writes none. Qt reads 4-bit pixels as
// 8-bit ones.
TEST_F(ImportWindow, ABmpShowsTheColorsItsOwnBitsAllow)
{
    std::string rle4;  // six pixels a row, one run of two alternating entries each, bottom row first
    for (const char entries : {'\x01', '\x12', '\x20', '\x01'})
        rle4 += {'\x06', entries, '\0', '\0'};
    rle4 += {'\0', '\x01'};
    const std::string palette("\x0a\x28\xc8\0\xdc\x78\x0a\0\xfa\xfa\xfa\0", 12);
    std::ofstream(dir_.filePath("four-bit-rle.bmp").toStdString(), std::ios::binary)
        << test::InfoHeaderBmp(6, 4, 4, palette, rle4, 40, 2);

    struct Case {
        std::string path;
        float colorsPossible;
        const char* segment1;
    };
    const std::string fixtures = GMH_SOURCE_DIR "/tests/import/pictures/";
    const Case cases[] = {{fixtures + "one-bit.bmp", 2, "Colors Possible: 2"},
                          {fixtures + "four-bit.bmp", 16, "Colors Possible: 16"},
                          {dir_.filePath("four-bit-rle.bmp").toStdString(), 16, "Colors Possible: 16"},
                          {fixtures + "eight-bit.bmp", 256, "Colors Possible: 256"},
                          {fixtures + "eight-bit-rle.bmp", 256, "Colors Possible: 256"}};
    for (const Case& c : cases) {
        open(c.path);
        ASSERT_EQ(segment(0), c.path);
        EXPECT_EQ(window().fColorsPossible, c.colorsPossible) << c.path;
        EXPECT_EQ(segment(1), c.segment1) << c.path;
    }
}

// A TGA shows the colors its header's bits allow, whichever of its kinds a writer made: 8-bit
// indexes or gray levels 256, 16-bit pixels as many as 24-bit ones.
TEST_F(ImportWindow, ATgaShowsTheColorsItsHeaderAllows)
{
    struct Case {
        const char* name;
        test::TgaLayout layout;
        std::string pixels;
        float colorsPossible;
    };
    const Case cases[] = {
        {"gray.tga", {.imageType = 11, .bits = 8, .footer = false}, std::string("\x85\x40\x85\x80", 4), 256},
        {"mapped.tga", {.imageType = 1, .bits = 8, .mapEntryBits = 24, .map = std::string("\0\0\xFF\xFF\0\0", 6)},
         std::string("\0\1\0\1\0\1\1\0\1\0\1\0", 12), 256},
        {"sixteen.tga", {.imageType = 2, .bits = 16, .topRowFirst = true}, std::string(24, '\x1F'), 65536},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.filePath(c.name).toStdString();
        std::ofstream(path, std::ios::binary) << test::Tga(c.layout, 6, 2, c.pixels);
        open(path);
        ASSERT_EQ(segment(0), path) << prompt_.lastText();
        EXPECT_EQ(window().fColorsPossible, c.colorsPossible) << c.name;
        EXPECT_EQ(segment(1), "Colors Possible: 256") << c.name;
        EXPECT_EQ(segment(2), "Size: 6w X 2h") << c.name;
    }
}

TEST_F(ImportWindow, WithoutAPictureTheCommandsRefuse)
{
    struct Case {
        std::function<void(Import2&)> run;
        const char* title;
    };
    const Case cases[] = {
        {[](Import2& w) { w.FileItem(4); }, "Import"},
        {[](Import2& w) { w.FileItem(6); }, "Import"},
        {[](Import2& w) { w.FlipItem(0); }, "Flip"},
        {[](Import2& w) { w.RotateItem(1); }, "Rotate"},
    };
    for (const Case& c : cases) {
        c.run(window());
        ASSERT_FALSE(prompt_.asked().empty());
        EXPECT_EQ(prompt_.asked().back().text, "No image is present");
        EXPECT_EQ(prompt_.asked().back().title, c.title);
    }
    EXPECT_FALSE(window().ImportOptions->isVisibleTo(&window()));
}

TEST_F(ImportWindow, AClipboardWithoutAPictureChangesNothing)
{
    // The clipboard is the session's: a picture another test pasted may still be on it.
    QGuiApplication::clipboard()->clear();
    window().FileItem(3);
    EXPECT_EQ(prompt_.lastText(), "There is no image on the clipboard to paste");
    EXPECT_FALSE(window().hasPicture());
}

TEST_F(ImportWindow, APastedPictureHasNoTitleAndAFailedPasteKeepsIt)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(0xFF2040A0u);
    QGuiApplication::clipboard()->setImage(picture);
    window().FileItem(3);
    Import2& w = window();
    ASSERT_TRUE(w.hasPicture()) << prompt_.lastText();
    EXPECT_EQ(w.iImageWidth, 30);
    EXPECT_EQ(segment(0), "");
    EXPECT_EQ(segment(1), "Colors Possible: 256");
    EXPECT_EQ(segment(3), "Colors used:  1");
    EXPECT_EQ(w.ScaleSize[0]->text(), "30");

    QGuiApplication::clipboard()->setText("no picture");
    w.FileItem(3);
    EXPECT_EQ(prompt_.lastText(), "There is no image on the clipboard to paste");
    EXPECT_EQ(prompt_.asked().back().title, "Import");
    EXPECT_EQ(w.iImageWidth, 30);
    EXPECT_EQ(w.WorkingImage.pixel(0, 0), 0xFF2040A0u);
}

// A picture is shown and counted in its own colors, whatever the floss table: in the view as
// loaded and the working view, when opened from a GIF (the first picture of the window: a GIF's
// info once gave no bits, so nothing was counted) or pasted, and still after a conversion, which
// leans only the copy it reduces toward the threads.
TEST_F(ImportWindow, APictureIsShownAndCountedInItsOwnColors)
{
    UseFlossTable(test::ShippedDmc());
    const std::array<uint32_t, 4> colors{0x0000FF, 0x00A000, 0xFFFFFF, 0x5A3214};
    constexpr int kWidth = 40, kHeight = 30;
    const auto quadrant = [](int x, int y) { return uint8_t((x < kWidth / 2 ? 0 : 1) + (y < kHeight / 2 ? 0 : 2)); };
    std::vector<uint8_t> indexes;
    QImage pasted(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            indexes.push_back(quadrant(x, y));
            pasted.setPixel(x, y, 0xFF000000u | colors[quadrant(x, y)]);
        }
    const std::string gif = dir_.filePath("four.gif").toStdString();
    std::ofstream(gif, std::ios::binary) << test::FourColorGif(kWidth, kHeight, colors, indexes);

    Import2& w = window();
    const auto expectOwnColors = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [view, picture] : {std::pair{"as loaded", &w.OriginalImage->picture()},
                                            std::pair{"working", &w.DisplayImage->picture()},
                                            std::pair{"committed", &w.WorkingImage}})
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1},
                                      std::pair{kWidth - 1, kHeight - 1}})
                EXPECT_EQ(picture->pixel(x, y), 0xFF000000u | colors[quadrant(x, y)]) << view << " at " << x << ", " << y;
        EXPECT_EQ(segment(1), "Colors Possible: 256");
        EXPECT_EQ(segment(3), "Colors used:  4");
    };
    const std::vector<std::pair<const char*, std::function<void()>>> routes{
        {"file", [&] { open(gif); }},
        {"clipboard", [&] {
             QGuiApplication::clipboard()->setImage(pasted);
             w.FileItem(3);
         }}};
    for (const auto& [route, take] : routes) {
        SCOPED_TRACE(route);
        take();
        ASSERT_TRUE(w.hasPicture()) << prompt_.lastText();
        expectOwnColors("taken in");
        w.FileItem(4);
        chartwindow::ChartWindow* chart = chartwindow::ActiveChartWindow();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GMGraph().ColorKey().NoOfSymbols(), 3) << "four colors, four threads";
        expectOwnColors("converted");
    }
}

TEST_F(ImportWindow, FlipsAndTurnsCarryTheBand)
{
    open(writePicture(300, 200));
    Import2& w = window();
    w.trimBand = {10, 20, 110, 70};
    w.FlipItem(0);
    EXPECT_EQ(w.trimBand.left, 190);
    EXPECT_EQ(w.trimBand.right, 290);
    w.FlipItem(0);
    w.RotateItem(0);
    EXPECT_EQ(w.iImageWidth, 200);
    EXPECT_EQ(w.iImageHeight, 300);
    EXPECT_EQ(w.trimBand.left, 130);
    EXPECT_EQ(w.trimBand.top, 10);
    EXPECT_EQ(w.trimBand.right, 180);
    EXPECT_EQ(w.trimBand.bottom, 110);
    EXPECT_EQ(segment(2), "Size: 51w X 101h");
    EXPECT_EQ(w.OrigSize->text(), "Working Image Width: 200 Height: 300");

    // Restore brings back the loaded picture with its own size.
    w.FileItem(6);
    EXPECT_EQ(w.iImageWidth, 300);
    EXPECT_EQ(w.iImageHeight, 200);
    EXPECT_EQ(w.OrigSize->text(), "Working Image Width: 300 Height: 200");
}

TEST(ImportBand, TurnsAndMirrorsTable)
{
    struct Case {
        int degrees;
        TrimBand expected;
    };
    const TrimBand band{10, 20, 110, 70};
    for (const Case& c : {Case{90, {130, 10, 180, 110}}, Case{180, {190, 130, 290, 180}}, Case{270, {20, 190, 70, 290}},
                          Case{45, band}}) {
        const TrimBand b = TurnBand(band, c.degrees, 300, 200);
        EXPECT_EQ(b.left, c.expected.left) << c.degrees;
        EXPECT_EQ(b.top, c.expected.top) << c.degrees;
        EXPECT_EQ(b.right, c.expected.right) << c.degrees;
        EXPECT_EQ(b.bottom, c.expected.bottom) << c.degrees;
    }
    const TrimBand f = FlipBand(band, 200);
    EXPECT_EQ(f.top, 130);
    EXPECT_EQ(f.bottom, 180);
}

TEST_F(ImportWindow, ZoomStepsOfTenNeverBelowTenAndViewsHeldToTheirAreas)
{
    open(writePicture(1000, 800));
    Import2& w = window();
    w.DisplayViewArea = QRect(w.DisplayViewArea.topLeft(), QSize(400, 300));
    w.OriginalViewArea = QRect(w.OriginalViewArea.topLeft(), QSize(500, 350));
    w.LayoutImageViews();
    EXPECT_EQ(w.DisplayScroll->size(), QSize(402, 302));
    EXPECT_EQ(w.OriginalImage->size(), QSize(500, 350));
    for (int i = 0; i < 9; ++i)
        w.ZoomOut_Click();
    EXPECT_EQ(w.DisplayImage->zoom(), 10);
    EXPECT_EQ(w.DisplayScroll->size(), QSize(102, 82));
    w.ZoomOut_Click();
    EXPECT_EQ(w.DisplayImage->zoom(), 10);
    w.ZoomIn_Click();
    EXPECT_EQ(w.DisplayImage->zoom(), 20);
    w.FileItem(6);
    EXPECT_EQ(w.DisplayImage->zoom(), 100);
}

TEST_F(ImportWindow, ScrollBarsShowOnlyWhileThePictureIsLargerThanItsArea)
{
    open(writePicture(300, 200));
    Import2& w = window();
    w.DisplayViewArea = QRect(w.DisplayViewArea.topLeft(), QSize(400, 300));
    w.LayoutImageViews();
    EXPECT_EQ(w.DisplayScroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.DisplayScroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 10; ++i)
        w.ZoomIn_Click();
    EXPECT_EQ(w.DisplayScroll->size(), QSize(402, 302));
    EXPECT_EQ(w.DisplayScroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.DisplayScroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (int i = 0; i < 10; ++i)
        w.ZoomOut_Click();
    // Back at its own size the whole picture shows, with no bar over it.
    EXPECT_EQ(w.DisplayScroll->viewport()->size(), QSize(300, 200));
}

TEST_F(ImportWindow, StatusSegmentsAreLaidOutFromTheRight)
{
    Import2& w = window();
    controls::StatusLine& s = *w.PictureStatus;
    w.LayoutStatusSegments();
    EXPECT_EQ(s.width(3), 0);
    EXPECT_EQ(s.width(4), 0);
    EXPECT_EQ(s.width(5), 0);
    EXPECT_EQ(s.width(1), QFontMetrics(w.font()).horizontalAdvance("  "));
    s.setSegment(0);
    s.setSegCaption(QString(400, 'x'));
    w.LayoutStatusSegments();
    s.setSegment(0);
    EXPECT_EQ(s.segAlignment(), controls::StatusLine::AlignRight);
}

// Each segment shows its longest text whole: the largest pictures the import takes, at the most
// colours, reported as a file's picture is. (Segment 0 takes the rest and shows the end of a long
// file name.)
TEST_F(ImportWindow, EachStatusSegmentHoldsTheLongestTextItShows)
{
    Import2& w = window();
    controls::StatusLine& s = *w.PictureStatus;
    const auto longest = static_cast<int32_t>(kLargestPicturePixels);
    const struct {
        PictureInfo info;
        float colorsUsed;
    } cases[] = {
        {{2560, 1600, 24}, 256},
        {{longest, 1, 8}, 256},
        {{1, longest, 4}, 16},
        {{8192, 8192, 1}, 2},
        {{longest, longest, 32}, 256}, // more than the import takes, but no wider a text
    };
    const QFontMetrics metrics(s.font());
    for (const auto& c : cases) {
        w.ShowFileInfo(c.info);
        s.setSegment(3);
        s.setSegCaption(QString::fromStdString(ColorsUsedText(c.colorsUsed)));
        w.LayoutStatusSegments();
        for (int segment = 1; segment <= 3; ++segment)
            EXPECT_LE(metrics.horizontalAdvance(s.caption(segment)), s.textRect(segment).width())
                << "\"" << s.caption(segment).toStdString() << "\" is cut in segment " << segment;
    }
}

// The size segment holds the longest size of a picture the import takes, and no more: the file
// name beside it (and the conversion's gauge over that) keeps the rest of the line. The import
// bounds a picture's pixels, not each side, so the sides' digits together are fewest both ways:
// the longest texts split the bound between the sides. A trim band over a picture zoomed in is
// measured in screen pixels and may be longer still: the segment then holds it too.
TEST_F(ImportWindow, TheSizeSegmentHoldsTheLongestSizeAndTheFileNameTakesTheRest)
{
    Import2& w = window();
    w.resize(1200, 800);
    QApplication::processEvents();
    controls::StatusLine& s = *w.PictureStatus;
    const QFontMetrics metrics(s.font());
    const int b = s.segBevelSize();
    const auto digits = [](int64_t n) { return static_cast<int>(std::to_string(n).size()); };
    int mostDigits = 0;
    for (int64_t side = 1; side <= kLargestPicturePixels; side *= 10) {
        const int64_t other = kLargestPicturePixels / side;
        mostDigits = std::max(mostDigits, digits(side) + digits(other));
        for (const auto& [x, y] : {std::pair{side, other}, std::pair{other, side}}) {
            w.ShowFileInfo({static_cast<int32_t>(x), static_cast<int32_t>(y), 24});
            w.LayoutStatusSegments();
            EXPECT_LE(metrics.horizontalAdvance(s.caption(2)), s.textRect(2).width())
                << "\"" << s.caption(2).toStdString() << "\" is cut";
        }
    }
    ASSERT_EQ(mostDigits, 9);
    // Narrower than a size one digit longer than any picture's would take, in the font's widest
    // digit with the same three blanks after it.
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    const QString longer = "Size: " + QString(5, widest) + "w X " + QString(mostDigits + 1 - 5, widest) + "h   ";
    EXPECT_LT(s.width(2), metrics.horizontalAdvance(longer));
    EXPECT_GT(s.width(0), 0);
    // The file name's segment runs up to the next one.
    EXPECT_EQ(s.width(0), s.left(1) - 4 * b);

    // A band over all of a 1000 × 1000 picture at 1100 %: 11000 screen pixels each way.
    open(writePicture(1000, 1000));
    while (w.DisplayImage->zoom() < 1100)
        w.ZoomIn_Click();
    w.FileItem(5);
    w.DisplayImage_MouseDown(QPoint(0, 0));
    w.DisplayImage_MouseMove(QPoint(10999, 10999));
    w.RefreshSizeStatus();
    ASSERT_EQ(segment(2), "Size: 11000w X 11000h");
    EXPECT_LE(metrics.horizontalAdvance(s.caption(2)), s.textRect(2).width()) << "the band's size is cut";
    EXPECT_EQ(s.width(0), s.left(1) - 4 * b);
}

TEST_F(ImportWindow, ActivationWithoutAChartWindowOpensOne)
{
    for (auto* sub : frame_->mdiArea()->subWindowList())
        sub->close();
    QApplication::processEvents();
    ASSERT_EQ(chartwindow::ActiveChartWindow(), nullptr);
    window().Form_Activate();
    ASSERT_NE(chartwindow::ActiveChartWindow(), nullptr);
    window().Form_Activate();
    EXPECT_EQ(window().iChartSlot, chartwindow::ActiveChartWindow()->iInstance);
}

TEST_F(ImportWindow, TheFramesImportCommandShowsTheWindowAndExitClosesIt)
{
    ASSERT_TRUE(controls::PressFrameTool("ToolImport"));
    Import2* w = LoadedImportWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(iImportOpen, -1);
    w->FileItem(9);
    EXPECT_EQ(iImportOpen, 0);
    EXPECT_EQ(LoadedImportWindow(), nullptr);
    QApplication::processEvents();
}

// A photograph opened, set to 80 × 60 squares and 30 colors and converted; the window and the
// chart are written under <build>/pictures to be looked at.
TEST_F(ImportWindow, APhotographIsConvertedIntoTheChartWindow)
{
    const std::string photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    if (!QFile::exists(QString::fromStdString(photo)))
        GTEST_SKIP() << "mate-backgrounds is not installed";
    UseFlossTable(test::ShippedDmc());
    chartwindow::ChartWindow* chart = chartwindow::ActiveChartWindow();
    ASSERT_NE(chart, nullptr);
    chart->parentWidget()->resize(900, 640);

    Import2& w = window();
    w.resize(1400, 900);
    open(photo);
    ASSERT_TRUE(w.hasPicture());
    w.ScaleSize[0]->setText("80");
    w.ScaleSize[1]->setText("60");
    w.NoColors->setText("30");
    w.FileItem(4);
    // NoOfSymbols is the upper index: 30 entries.
    EXPECT_EQ(chart->GMGraph().ColorKey().NoOfSymbols(), 29);
    EXPECT_FALSE(w.Gauge->isVisible());
    EXPECT_EQ(w.WorkingImage.width(), 2560) << "the working picture keeps its size";
    // The whole photograph in view.
    for (int i = 0; i < 9; ++i)
        w.ZoomOut_Click();

    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/import-window.png")));
    chart->GraphPaint();
    ASSERT_TRUE(chart->Graph().visibleImage().save(dir + QStringLiteral("/imported-chart.png")));
}

} // namespace
