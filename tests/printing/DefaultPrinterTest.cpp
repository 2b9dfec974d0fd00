// Printing to the default printer, stood in for: each job is named for what it prints, a job
// the printer refuses is reported with the print system's reason, and the printer's options are
// read afresh whenever a print dialog, preview or job begins, so that a change the user makes
// while the program runs reaches the next print.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <ostream>
#include <string>

#include "KeyPrintFixture.h"
#include "ModalScript.h"
#include "PdfInfo.h"
#include "printing/KeyPrintJob.h"
#include "printing/PrintChartDialog.h"
#include "printing/PrintPreview.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

class DefaultPrinterJobs : public KeyPrintTest {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    StandInPrinter printer;
    qt::PrintSystemScope printerStandInScope{printer};
    // Where the pages of a printer's job are drawn before the printer takes them.
    TempDir temporary;
    ScopedEnv tmpdir{"TMPDIR", temporary.path().string()};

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
};

void Chart(DefaultPrinterJobs& t) { t.printChart(); }
void ChartPreview(DefaultPrinterJobs& t) { t.previewChartAndPrintAll(); }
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

INSTANTIATE_TEST_SUITE_P(
    Jobs, PrintRoutes,
    ::testing::Values(Route{"ChartFromTheDialog", Chart, "Bl\u00fcmchen", "Print Chart-"},
                      Route{"ChartFromThePreview", ChartPreview, "Bl\u00fcmchen", "Print Preview"},
                      Route{"ColorKeyFromThePreview", KeyPreview, "Bl\u00fcmchen Color Key", "Print Preview"}),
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

} // namespace
} // namespace gmh::test
