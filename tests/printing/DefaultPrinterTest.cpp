// Printing to the default printer, stood in for: each job is named for what it prints, a job
// the printer refuses, or a printer gone since the dialog or preview read it, is reported with
// the print system's reason and nothing is printed in its place, the printer's options are
// read afresh whenever a print dialog, preview or job begins, so that a change the user makes
// while the program runs reaches the next print, the user's own options reach the job under the
// program's choices, and the pages are laid out at the resolution the printer's driver prints
// at, so that a grid line one pixel wide prints one dot wide.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KeyPrintFixture.h"
#include "ModalScript.h"
#include "PdfInfo.h"
#include "platform/FileDialogs.h"
#include "printing/KeyPrintJob.h"
#include "printing/PrintChartDialog.h"
#include "printing/PrintPreview.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

class DefaultPrinterJobs : public KeyPrintTest, protected StandInPrinterInUse {
protected:
    ScriptedFileDialogs files;
    FileDialogsScope filesScope{files};

    void SetUp() override
    {
        KeyPrintTest::SetUp();
        printing::UnloadPrintPreview(); // a preview window made under another printer
        addEntries(1);
        setUsed(0, 0, 99, 39);
        for (int32_t row = 0; row < 40; ++row)
            for (int32_t col = 0; col < 100; ++col)
                setCell(col, row, Cell(1, 1));
        settings().GridCount = 12.0f;
        settings().NoTitle = -1;
        // The file's own name (UTF-8), as the caption shows it; the header's field in Windows-1252.
        graph->setChartName("Bl\u00fcmchen");
        StringToFixedBytes(header().sChartName, "Bl\xfc" "mchen");
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        KeyPrintTest::TearDown();
    }

public:
    // Print pressed in the print-chart dialog; the pages across and down its panels showed.
    int printChart()
    {
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        const int pages = dialog.dimensions().iPagesAcross * dialog.dimensions().iPagesDown;
        dialog.OK_Click();
        return pages;
    }
    static void PrintAllWhenShown()
    {
        WhenShown<printing::PrintPreview>(
            [](printing::PrintPreview& preview) { preview.findChild<QPushButton*>("PrintAll")->click(); });
    }
    void previewChartAndPrintAll()
    {
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        PrintAllWhenShown();
        dialog.Preview_Click();
    }
    // File › Print Preview: the dialog run straight into its preview, unseen.
    void previewCommandAndPrintAll()
    {
        printing::GMXPrint2 dialog;
        PrintAllWhenShown();
        dialog.PreviewCommand();
    }
    void previewKeyAndPrintAll()
    {
        PrintAllWhenShown();
        printing::PrintColorKey(choices);
    }
};

struct Route {
    const char* name;
    void (*print)(DefaultPrinterJobs&);
    const char* jobName;      // what the queue and the PDF's title show
    const char* failureTitle; // the title of the message a refused job gives
    int readings;             // the dialogs, previews and jobs begun, each reading the printer once
};

void Chart(DefaultPrinterJobs& t) { t.printChart(); }
void ChartPreview(DefaultPrinterJobs& t) { t.previewChartAndPrintAll(); }
void ChartPreviewCommand(DefaultPrinterJobs& t) { t.previewCommandAndPrintAll(); }
void KeyPreview(DefaultPrinterJobs& t) { t.previewKeyAndPrintAll(); }

void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

class PrintRoutes : public DefaultPrinterJobs, public ::testing::WithParamInterface<Route> {};

TEST_P(PrintRoutes, AJobIsNamedForWhatItPrints)
{
    GetParam().print(*this);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].title, GetParam().jobName);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "the job's pages are not left behind";
    const std::optional<PdfFacts> pdf = ReadPdf(printer.jobs[0].pdf);
    if (!pdf)
        GTEST_SKIP() << "pdfinfo is not installed; the PDF is not read";
    EXPECT_EQ(pdf->title, GetParam().jobName);
}

TEST_P(PrintRoutes, AJobThePrinterRefusesIsReportedWithItsReason)
{
    printer.refusal = "Destination \"Desk\" is not accepting jobs. (Out of paper)";
    GetParam().print(*this);
    EXPECT_TRUE(printer.jobs.empty());
    ASSERT_EQ(prompt.asked().size(), 1u) << "one message, and it is the refusal";
    EXPECT_EQ(prompt.asked()[0].title, GetParam().failureTitle);
    EXPECT_EQ(prompt.lastText(), "printer error\nThe printer Desk did not take the job: Destination \"Desk\" is not "
                                 "accepting jobs. (Out of paper)");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "the refused pages are not left behind";
}

// The server stopped, or the queue removed, while the dialog or the preview was open: the pages
// were laid out for that printer, and a PDF asked for in its place would keep its layout.
TEST_P(PrintRoutes, APrinterGoneBeforeTheJobIsReportedAndNothingIsPrinted)
{
    printer.unreachable = "No default destination. (the print server /run/cups/cups.sock does not answer)";
    printer.unreachableFrom = GetParam().readings; // the job's reading
    GetParam().print(*this);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_TRUE(files.requests().empty()) << "no PDF is asked for in the printer's place";
    ASSERT_EQ(prompt.asked().size(), 1u) << "one message, and it says why";
    EXPECT_EQ(prompt.asked()[0].title, GetParam().failureTitle);
    EXPECT_EQ(prompt.lastText(), "printer error\nThe printer Desk can no longer be reached: No default destination. "
                                 "(the print server /run/cups/cups.sock does not answer)");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "no pages are left behind";
}

// On a remote print server every reading is a round trip, and a large driver's PPD with it.
TEST_P(PrintRoutes, ThePrinterIsReadOnceAsEachDialogPreviewAndJobBegins)
{
    GetParam().print(*this);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.readings, GetParam().readings);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, PrintRoutes,
    ::testing::Values(Route{"ChartFromTheDialog", Chart, "Bl\u00fcmchen", "Print Chart-", 2},
                      Route{"ChartFromThePreview", ChartPreview, "Bl\u00fcmchen", "Print Preview", 3},
                      Route{"ChartFromThePreviewCommand", ChartPreviewCommand, "Bl\u00fcmchen", "Print Preview", 2},
                      Route{"ColorKeyFromThePreview", KeyPreview, "Bl\u00fcmchen Color Key", "Print Preview", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultPrinterJobs, OptionsChangedBetweenTwoPrintsReachTheSecond)
{
    printer.options = {{"media", "iso_a4_210x297mm"}, {"orientation-requested", "4"}};
    const int across = printChart();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].paper.size.id(), QPageSize::A4);
    EXPECT_EQ(printer.jobs[0].paper.orientation, QPageLayout::Landscape);

    // As `lpoptions -o media=Letter -o orientation-requested=3` leaves them.
    printer.options = {{"media", "Letter"}, {"orientation-requested", "3"}};
    const int upright = printChart();
    EXPECT_GT(upright, across) << "the dialog's panels count the pages of the new sheet";
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[1].paper.size.id(), QPageSize::Letter);
    EXPECT_EQ(printer.jobs[1].paper.orientation, QPageLayout::Portrait);

    // Changed again while a preview is shown: what the preview's Print All prints follows.
    printer.options = {{"media", "A4"}, {"landscape", "true"}};
    printing::GMXPrint2 dialog;
    dialog.Form_Activate();
    WhenShown<printing::PrintPreview>([this](printing::PrintPreview& preview) {
        printer.options = {{"media", "Letter"}};
        preview.findChild<QPushButton*>("PrintAll")->click();
    });
    dialog.Preview_Click();
    ASSERT_EQ(printer.jobs.size(), 3u);
    EXPECT_EQ(printer.jobs[2].paper.size.id(), QPageSize::Letter);
    EXPECT_EQ(printer.jobs[2].paper.orientation, QPageLayout::Portrait);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();

    const std::optional<PdfFacts> second = ReadPdf(printer.jobs[1].pdf);
    if (!second)
        GTEST_SKIP() << "pdfinfo is not installed; the PDFs are not read";
    EXPECT_EQ(second->points, QSizeF(612, 792)) << "Letter, upright";
    EXPECT_EQ(second->pages, upright);
    const std::optional<PdfFacts> third = ReadPdf(printer.jobs[2].pdf);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->points, QSizeF(612, 792)) << "laid out again on the sheet the printer has now";
    EXPECT_EQ(third->pages, upright);
    const std::optional<PdfFacts> first = ReadPdf(printer.jobs[0].pdf);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pages, across);
    EXPECT_GT(first->points.width(), first->points.height());
}

// A vertical grid line on a rendered page: its first column and its width, in pixels.
struct GridLine {
    int x = 0;
    int width = 0;
};

// A band of page 1 of a PDF, one to three inches from the top of the sheet, where the chart's
// grid lies, rendered at `dpi` in black and white without smoothing, so that a pixel is a
// printer's dot.
QImage RenderAt(const std::filesystem::path& pdf, int dpi)
{
    const QString file = QString::fromStdString(pdf.string());
    const QString prefix = file.chopped(4);
    QStringList arguments{"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-mono"};
    arguments << "-y" << QString::number(dpi) << "-H" << QString::number(2 * dpi);
    arguments << "-f" << "1" << "-l" << "1" << "-singlefile" << file << prefix;
    EXPECT_EQ(QProcess::execute(QStandardPaths::findExecutable("pdftoppm"), arguments), 0);
    QImage page(prefix + ".pbm");
    EXPECT_FALSE(page.isNull()) << "the rendered page cannot be read";
    return page;
}

// The grid's vertical lines: the columns inked down (nearly) the whole height of the grid,
// which the horizontal lines and the page's text are not.
std::vector<GridLine> VerticalLines(const QImage& rendered)
{
    const QImage page = rendered.convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> ink(static_cast<size_t>(page.width()), 0);
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            ink[static_cast<size_t>(x)] += row[x] < 128 ? 1 : 0;
    }
    const int tallest = *std::max_element(ink.begin(), ink.end());
    std::vector<GridLine> lines;
    for (int x = 0; x < page.width(); ++x) {
        if (ink[static_cast<size_t>(x)] < tallest * 9 / 10)
            continue;
        if (!lines.empty() && lines.back().x + lines.back().width == x)
            ++lines.back().width;
        else
            lines.push_back({x, 1});
    }
    return lines;
}

class PrinterResolution : public DefaultPrinterJobs {
protected:
    void SetUp() override
    {
        DefaultPrinterJobs::SetUp();
        // Empty squares: nothing inks a column down the grid but its lines.
        for (int32_t row = 0; row < 40; ++row)
            for (int32_t col = 0; col < 100; ++col)
                setCell(col, row, SymbolCell{});
        settings().GridStyle = 0; // thin lines, and heavy ones every ten squares
        // A PDF printer's queue: its PPD driver offers these, and prints at 300 by default; an
        // inkjet's 1200x600 beside them.
        printer.ownPaper.dpi = 300;
        printer.driver =
            qt::DriverResolutions{"Resolution", {"150dpi", "300dpi", "600dpi", "1200dpi", "2400dpi", "1200x600dpi"}, "300dpi"};
    }

    // The first page of a job, looked at in the printer's dots: its grid of 12 squares to the
    // inch has thin lines one dot wide, and every tenth line three dots wide.
    void expectLinesInDots(const StandInPrinter::Job& job, int dpi)
    {
        EXPECT_EQ(job.paper.dpi, dpi);
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
        const QImage page = RenderAt(job.pdf, dpi);
        ASSERT_FALSE(page.isNull());
        const std::vector<GridLine> lines = VerticalLines(page);
        ASSERT_GT(lines.size(), 20u);
        std::set<int> widths;
        std::vector<size_t> heavy;
        double narrowest = page.width(), widest = 0.0; // the squares, from line to line
        for (size_t i = 0; i < lines.size(); ++i) {
            widths.insert(lines[i].width);
            if (lines[i].width == 3)
                heavy.push_back(i);
            if (i > 0) {
                const double pitch = (lines[i].x + lines[i].width / 2.0) - (lines[i - 1].x + lines[i - 1].width / 2.0);
                narrowest = std::min(narrowest, pitch);
                widest = std::max(widest, pitch);
            }
        }
        EXPECT_EQ(widths, (std::set<int>{1, 3})) << "thin lines one dot wide, heavy lines three";
        EXPECT_NEAR(narrowest, dpi / 12.0, 1.0) << "squares of a twelfth of an inch";
        EXPECT_NEAR(widest, dpi / 12.0, 1.0) << "squares of a twelfth of an inch";
        ASSERT_GE(heavy.size(), 2u);
        for (size_t k = 1; k < heavy.size(); ++k)
            EXPECT_EQ(heavy[k] - heavy[k - 1], 10u) << "a heavy line every ten squares";
    }
};

struct ResolutionJob {
    const char* name;
    void (*print)(DefaultPrinterJobs&);
    std::map<std::string, std::string> options; // the user's own, over the queue's default
    const char* driverDefault;                  // the resolution the driver prints at unasked
    int dpi;
    const char* asked; // the "Resolution" choice the job asks the driver for; null for none
};

void PrintTo(const ResolutionJob& job, std::ostream* os) { *os << job.name; }

class ResolutionJobs : public PrinterResolution, public ::testing::WithParamInterface<ResolutionJob> {};

TEST_P(ResolutionJobs, PagesAreLaidOutInThePrintersDots)
{
    printer.options = GetParam().options;
    printer.driver->defaultChoice = GetParam().driverDefault;
    EXPECT_EQ(qt::DefaultPaper().dpi, GetParam().dpi) << "the print dialog and the preview lay out on this paper";
    GetParam().print(*this);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const auto& options = printer.jobs[0].options;
    const auto resolution = [&options](const char* name) {
        return std::count_if(options.begin(), options.end(), [name](const auto& o) { return o.first == name; });
    };
    EXPECT_EQ(resolution("printer-resolution"), 0) << "a PPD driver does not read it";
    ASSERT_EQ(resolution("Resolution"), GetParam().asked ? 1 : 0) << "the driver is asked only for a choice the user made";
    if (GetParam().asked) {
        EXPECT_EQ(*std::find_if(options.begin(), options.end(), [](const auto& o) { return o.first == "Resolution"; }),
                  std::make_pair(std::string("Resolution"), std::string(GetParam().asked)));
    }
    expectLinesInDots(printer.jobs[0], GetParam().dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ResolutionJobs,
    ::testing::Values(
        ResolutionJob{"QueueDefault", Chart, {}, "300dpi", 300, nullptr},
        ResolutionJob{"UnevenQueueDefault", Chart, {}, "1200x600dpi", 600, nullptr},
        ResolutionJob{"UsersChoice", Chart, {{"Resolution", "600dpi"}}, "300dpi", 600, "600dpi"},
        ResolutionJob{"UsersChoiceThroughThePreview", ChartPreview, {{"Resolution", "600dpi"}}, "300dpi", 600, "600dpi"},
        ResolutionJob{"ChoiceTheDriverDoesNotOffer", Chart, {{"Resolution", "720dpi"}}, "300dpi", 300, "300dpi"},
        ResolutionJob{"ChoiceNotOfferedOnAnUnevenDefault", Chart, {{"Resolution", "720dpi"}}, "1200x600dpi", 600,
                      "1200x600dpi"},
        ResolutionJob{"IppResolutionAskedOfThePpdDriver", Chart, {{"printer-resolution", "1200dpi"}}, "300dpi", 1200,
                      "1200dpi"}),
    [](const auto& info) { return std::string(info.param.name); });

// As `lpoptions` leaves them: a sheet and its tray, a way up and colour of the user's, two-sided,
// two pages to a sheet; and what the print system names the printer by, which `lp` passes on as
// well. The chart prints in gray tones, as its print settings ask.
TEST_F(DefaultPrinterJobs, TheUsersOwnOptionsReachTheJobUnderTheProgramsChoices)
{
    printer.options = {{"media", "Letter,Tray2"},
                       {"orientation-requested", "4"},
                       {"print-color-mode", "color"},
                       {"ColorModel", "RGB"},
                       {"sides", "two-sided-long-edge"},
                       {"number-up", "2"},
                       {"printer-uri-supported", "ipp://localhost/printers/Desk"}};
    printChart();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"media", "Letter,Tray2"},
        {"orientation-requested", "4"},
        {"print-color-mode", "monochrome"},
        {"number-up", "2"},
        {"printer-uri-supported", "ipp://localhost/printers/Desk"},
        {"sides", "two-sided-long-edge"}};
    EXPECT_EQ(printer.jobs[0].options, expected) << "the sheet, its turn and its tones in the program's words, once";
}

TEST_F(PrinterResolution, AChoiceChangedWhileThePreviewIsShownIsPrintedInTheNewDots)
{
    printer.options = {{"Resolution", "600dpi"}};
    printing::GMXPrint2 dialog;
    dialog.Form_Activate();
    WhenShown<printing::PrintPreview>([this](printing::PrintPreview& preview) {
        printer.options.clear(); // back to the queue's own 300
        preview.findChild<QPushButton*>("PrintAll")->click();
    });
    dialog.Preview_Click();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    expectLinesInDots(printer.jobs[0], 300);
}

} // namespace
} // namespace gmh::test
