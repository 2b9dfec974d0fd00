// The sheet a default printer's options name, stood in for: a size of the user's own is the
// sheet the print dialog's panels count, the pages are laid out on and the job names, in the
// user's own words, once; and on a printer whose foot strip is wider than the others, a
// landscape chart keeps out of the strip its page's left edge lands on.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PdfInfo.h"
#include "PrintFixture.h"
#include "RenderedPage.h"
#include "printing/PrintChartDialog.h"
#include "printing/PrintPreview.h"
#include "support/InkBox.h"

namespace gmh::test {
namespace {

class PrinterSheet : public PrintChartTest, protected StandInPrinterInUse {
protected:
    void SetUp() override
    {
        printing::UnloadPrintPreview(); // a preview window made under another printer
        open(200, 200);
        addSymbols({Floss(40, 90, 200)});
        setUsed(0, 0, 59, 59);
        for (int32_t row = 0; row < 60; ++row)
            for (int32_t col = 0; col < 60; ++col)
                setCell(col, row, Cell(1, 1));
        settings().GridCount = 12.0f;
        settings().NoTitle = -1;
        printer.ownPaper.dpi = 300;
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        PrintChartTest::TearDown();
    }

    // Print pressed in the print-chart dialog; the printable area its panels showed, in inches.
    QSizeF printChart()
    {
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        const QSizeF printable(dialog.dimensions().fPrintableWidth, dialog.dimensions().fPrintableHeight);
        dialog.OK_Click();
        EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
        return printable;
    }
    std::string jobMedia() const
    {
        const auto& options = printer.jobs.at(0).options;
        std::vector<std::string> media;
        for (const auto& [name, value] : options)
            if (name == "media" || name == "media-col" || name == "PageSize")
                media.push_back(name + "=" + value);
        return media.size() == 1 ? media[0] : "not one size: " + std::to_string(media.size());
    }
};

// The user's saved size and how the job names it.
struct SheetCase {
    const char* name;
    std::map<std::string, std::string> options;
    QSizeF mm;             // the sheet
    const char* jobMedia;  // the one option the job names its sheet by
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class UsersOwnSheet : public PrinterSheet, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(UsersOwnSheet, IsTheSheetThePanelsCountTheLayoutAndTheJobName)
{
    printer.options = GetParam().options;
    const QSizeF printable = printChart();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const double strips = 2 * qt::kDesktopPrinterMarginMm;
    EXPECT_NEAR(printable.width(), (GetParam().mm.width() - strips) / 25.4, 0.01) << "the dialog's printable area";
    EXPECT_NEAR(printable.height(), (GetParam().mm.height() - strips) / 25.4, 0.01);
    const QSizeF laidOut = printer.jobs[0].paper.size.size(QPageSize::Millimeter);
    EXPECT_NEAR(laidOut.width(), GetParam().mm.width(), 0.01);
    EXPECT_NEAR(laidOut.height(), GetParam().mm.height(), 0.01);
    EXPECT_EQ(jobMedia(), GetParam().jobMedia);

    const std::optional<PdfFacts> pdf = ReadPdf(printer.jobs[0].pdf);
    if (!pdf)
        GTEST_SKIP() << "pdfinfo is not installed; the PDF is not read";
    EXPECT_NEAR(pdf->points.width(), GetParam().mm.width() * 72 / 25.4, 1.0);
    EXPECT_NEAR(pdf->points.height(), GetParam().mm.height() * 72 / 25.4, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, UsersOwnSheet,
    ::testing::Values(
        SheetCase{"CustomInMillimetres", {{"media", "Custom.200x300mm"}}, QSizeF(200, 300), "media=Custom.200x300mm"},
        SheetCase{"CustomInInchesBesideATray",
                  {{"media", "Custom.8x9in,Tray2"}},
                  QSizeF(203.2, 228.6),
                  "media=Custom.8x9in,Tray2"},
        SheetCase{"PpdPoints", {{"PageSize", "w288h432"}}, QSizeF(101.6, 152.4), "media=Custom.288x432"},
        SheetCase{"SelfDescribing",
                  {{"media", "na_index-4x6_4x6in"}},
                  QSizeF(101.6, 152.4),
                  "media=na_index-4x6_4x6in"},
        SheetCase{"Collection",
                  {{"media-col", "{media-size={x-dimension=20000 y-dimension=30000} media-type=stationery}"}},
                  QSizeF(200, 300),
                  "media-col={media-size={x-dimension=20000 y-dimension=30000} media-type=stationery}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ink of a job's first page, rendered at `dpi`, in pixels of the page as it lies.
QRect InkOf(const std::filesystem::path& pdf, int dpi)
{
    return InkBox(RenderFirstPage(pdf, dpi, Renderer::Ghostscript));
}

// An inkjet's A4, 19.05 mm at the foot, a quarter inch elsewhere, turned to landscape by the
// user: CUPS lays the page's left edge on the sheet's foot, so the chart's left edge, with the
// page's corner, keeps 19.05 mm from it, and its top edge, which lands on the sheet's left
// edge, a quarter inch.
TEST_F(PrinterSheet, ALandscapeChartKeepsOutOfTheStripItsLeftEdgeLandsOn)
{
    const double quarter = qt::kDesktopPrinterMarginMm, foot = 19.05;
    printer.ownPaper.unprintableMm = QMarginsF(quarter, quarter, quarter, foot);
    printer.options = {{"orientation-requested", "4"}};
    for (float& margin : settings().Margins)
        margin = 0.0f; // the chart's corner at the page's
    printChart();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].paper.layout().margins(), QMarginsF(foot, quarter, quarter, quarter));
    constexpr int kDpi = 100;
    const QRect ink = InkOf(printer.jobs[0].pdf, kDpi);
    if (ink.isNull())
        GTEST_SKIP() << "Ghostscript is not installed; the page is not looked at";
    const auto mm = [](int pixels) { return pixels * 25.4 / kDpi; };
    EXPECT_GE(mm(ink.left()), foot - 0.3) << "the chart's left edge lies on the sheet's foot";
    EXPECT_LE(mm(ink.left()), foot + 1.0);
    EXPECT_GE(mm(ink.top()), quarter - 0.3);
    EXPECT_LE(mm(ink.top()), quarter + 1.0);
}

} // namespace
} // namespace gmh::test
