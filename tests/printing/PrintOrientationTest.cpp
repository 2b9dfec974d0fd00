// The sheet a print lies on. Without a printer the PDF prompt offers the paper size and the way
// up beside the file name; the sheet chosen there holds for the rest of the run. A chart wider
// than it is high needs fewer pages across the long side, and the print dialog's page panels,
// the preview and the printed PDF all count the pages of the sheet in effect.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <map>
#include <string>

#include "PdfInfo.h"
#include "PrintFixture.h"
#include "platform/FileDialogs.h"
#include "printing/PreviewPages.h"
#include "printing/PrintChartDialog.h"
#include "printing/PrintPreview.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

class PrintOrientation : public PrintChartTest {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    TempDir folder;
    std::string sheetName; // the first sheet of the run, by the name the prompt offers

    void SetUp() override
    {
        PrintChartTest::SetUp();
        qt::ForgetPdfChoices();
        printing::UnloadPrintPreview(); // a preview document on the run's first sheet
        sheetName = qt::DefaultPaper().size.name().toStdString();
        setUsed(0, 0, 99, 39);
        addSymbols({Floss(40, 90, 200)});
        for (int32_t row = 0; row < 40; ++row)
            for (int32_t col = 0; col < 100; ++col)
                setCell(col, row, Cell(1, 1));
        settings().GridCount = 12.0f;
        settings().NoTitle = -1;
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        qt::ForgetPdfChoices();
        PrintChartTest::TearDown();
    }

    // The pages across and down that the print dialog's panels show.
    int panelPages()
    {
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        EXPECT_TRUE(dialog.dimensions().valid);
        return dialog.dimensions().iPagesAcross * dialog.dimensions().iPagesDown;
    }
    // Print pressed in the print dialog, the PDF prompt answered with `landscape`.
    std::filesystem::path printFromDialog(const std::string& name, bool landscape)
    {
        const std::filesystem::path pdf = folder / name;
        dialogs.answerSave(pdf).answerSheet(sheetName, landscape);
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        dialog.OK_Click();
        EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
        return pdf;
    }
    // The preview built as the dialog's Preview builds it; its page count.
    int previewPages()
    {
        printing::GMXPrint2 dialog;
        dialog.Form_Activate();
        dialog.PreparePrint();
        printing::iPrintDirect = 0;
        EXPECT_TRUE(printing::ThePrintPreview().InitializeAndPrint(dialog.printOptions()));
        return printing::ThePrintPreview().pages().pageCount();
    }
    // "Print All" in the preview, the PDF prompt answered with `landscape`.
    std::filesystem::path printAllFromPreview(const std::string& name, bool landscape)
    {
        const std::filesystem::path pdf = folder / name;
        dialogs.answerSave(pdf).answerSheet(sheetName, landscape);
        printing::ThePrintPreview().findChild<QPushButton*>("PrintAll")->click();
        EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
        return pdf;
    }
    bool landscapeInEffect() const
    {
        return printing::ThePrintPreview().VSPrinter1().paper().orientation == QPageLayout::Landscape;
    }
};

TEST_F(PrintOrientation, LandscapeChosenAtThePdfPromptLaysTheChartOutOnFewerPagesEverywhere)
{
    const int upright = panelPages();
    EXPECT_EQ(previewPages(), upright);
    ASSERT_FALSE(landscapeInEffect());

    const std::filesystem::path across = printFromDialog("across.pdf", true);
    ASSERT_EQ(dialogs.sheetsShown().size(), 1u);
    EXPECT_FALSE(dialogs.sheetsShown()[0].landscape) << "the prompt starts from the sheet in effect";
    EXPECT_EQ(dialogs.sheetsShown()[0].size, sheetName);
    ASSERT_TRUE(landscapeInEffect()) << "the choice holds for the run";
    const int turned = panelPages();
    EXPECT_LT(turned, upright) << "a wide chart needs fewer pages across the long side";
    EXPECT_EQ(previewPages(), turned);

    const std::optional<PdfFacts> pdf = ReadPdf(across);
    if (!pdf)
        GTEST_SKIP() << "pdfinfo is not installed; the PDF is not read";
    EXPECT_EQ(pdf->pages, turned) << "the page loop follows the sheet chosen, the panels agree";
    EXPECT_GT(pdf->points.width(), pdf->points.height());

    // Printed from the landscape preview, the prompt shows landscape; upright chosen there lays
    // the chart out again on the upright sheet, and that is what prints.
    const std::optional<PdfFacts> same = ReadPdf(printAllFromPreview("same.pdf", true));
    ASSERT_TRUE(same);
    EXPECT_TRUE(dialogs.sheetsShown().back().landscape);
    EXPECT_EQ(same->pages, turned);
    EXPECT_EQ(same->points, pdf->points);

    previewPages();
    const std::optional<PdfFacts> back = ReadPdf(printAllFromPreview("upright.pdf", false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pages, upright);
    EXPECT_LT(back->points.width(), back->points.height());
    EXPECT_FALSE(landscapeInEffect());
    EXPECT_EQ(panelPages(), upright);
}

TEST_F(PrintOrientation, CancellingThePdfPromptKeepsTheSheet)
{
    dialogs.answerSave(std::nullopt).answerSheet(sheetName, true);
    printing::GMXPrint2 dialog;
    dialog.Form_Activate();
    dialog.OK_Click();
    EXPECT_FALSE(landscapeInEffect());
    EXPECT_EQ(qt::DefaultPaper().orientation, QPageLayout::Portrait);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A printer's default options as CUPS gives them: the queue's defaults with lpoptions over them.
struct OptionsCase {
    const char* name;
    std::map<std::string, std::string> options;
    std::optional<QPageSize::PageSizeId> size;
    std::optional<QPageLayout::Orientation> orientation;
};

class PrinterOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PrinterOptions, GiveTheSheetTheyAskFor)
{
    const qt::PrinterSheet sheet = qt::SheetFromPrinterOptions(GetParam().options);
    ASSERT_EQ(sheet.size.has_value(), GetParam().size.has_value());
    if (sheet.size) {
        EXPECT_EQ(sheet.size->id(), *GetParam().size) << sheet.size->name().toStdString();
    }
    EXPECT_EQ(sheet.orientation, GetParam().orientation);
}

using Sizes = QPageSize;
using Way = QPageLayout;
INSTANTIATE_TEST_SUITE_P(
    Cups, PrinterOptions,
    ::testing::Values(
        OptionsCase{"None", {{"copies", "1"}}, std::nullopt, std::nullopt},
        OptionsCase{"LandscapeWord", {{"landscape", ""}}, std::nullopt, Way::Landscape},
        OptionsCase{"LandscapeFalse", {{"landscape", "false"}, {"orientation-requested", "3"}}, std::nullopt,
                    Way::Portrait},
        OptionsCase{"QuarterTurn", {{"orientation-requested", "4"}}, std::nullopt, Way::Landscape},
        OptionsCase{"ReverseQuarterTurn", {{"orientation-requested", "5"}}, std::nullopt, Way::Landscape},
        OptionsCase{"Upright", {{"orientation-requested", "3"}}, std::nullopt, Way::Portrait},
        OptionsCase{"UnknownTurn", {{"orientation-requested", "9"}}, std::nullopt, std::nullopt},
        OptionsCase{"PpdName", {{"PageSize", "a4"}}, Sizes::A4, std::nullopt},
        OptionsCase{"IppName", {{"media", "na_letter_8.5x11in"}}, Sizes::Letter, std::nullopt},
        OptionsCase{"IppMillimetres", {{"media", "iso_a3_297x420mm"}}, Sizes::A3, std::nullopt},
        OptionsCase{"MediaWithTray", {{"media", "Tray1,Legal"}}, Sizes::Legal, std::nullopt},
        OptionsCase{"PageSizeOverMedia", {{"media", "A4"}, {"PageSize", "Letter"}}, Sizes::Letter, std::nullopt},
        OptionsCase{"UnknownSize", {{"media", "Custom.0x20"}}, std::nullopt, std::nullopt},
        OptionsCase{"Both", {{"media", "iso_a4_210x297mm"}, {"orientation-requested", "4"}}, Sizes::A4,
                    Way::Landscape}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
