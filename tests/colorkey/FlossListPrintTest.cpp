// The printed floss list: the columns of a line, the pages, and the shipped DMC table printed
// to a PDF file (no printer in tests) whose text is read back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <filesystem>

#include "KeyEditorSupport.h"
#include "colorkey/FlossListPrint.h"
#include "colorkey/FlossTables.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/PrintOutput.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "support/FolderGoneDialogs.h"
#include "support/PrinterStandIn.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// Green, blue, the name and the DMC equivalent are fixed, so rows differ only by number, red,
// family and item. The ints are narrowed to 16 bits and must fit.
FlossEntry Entry(const char* number, int red, int family = 1, int item = 2)
{
    FlossEntry e;
    StringToFixedBytes(e.Number, number);
    StringToFixedBytes(e.LongName, "Long name");
    StringToFixedBytes(e.DMCEquiv, "310");
    e.Red = static_cast<int16_t>(red);
    e.Green = 128;
    e.Blue = 0;
    e.Family = static_cast<int16_t>(family);
    e.Item = static_cast<int16_t>(item);
    return e;
}

struct LineCase {
    FlossEntry entry;
    int column;  // counted from 1
    std::string text;
};

TEST(FlossListPrint, ColumnsOfALine)
{
    // A number with a value is set to the right in seven places without its leading zeros: 0310
    // gives four blanks and 310, and 12AB counts as 12. One without a value above zero, such as
    // A12 or 0, is printed as text after one blank. The three-digit columns keep the last three
    // digits, so family 1000 comes out as 000.
    const LineCase cases[] = {
        {Entry("0310", 5), 1, "    310 "},
        {Entry("A12", 5), 1, " A12    "},
        {Entry("12AB", 5), 1, "     12 "},
        {Entry("0", 5), 1, " 0      "},
        {Entry("1", 5), 9, "Long name "},
        {Entry("1", 5), 49, "  5 "},
        {Entry("1", 255), 49, "255 "},
        {Entry("1", 5), 53, "128 "},
        {Entry("1", 5, 0), 61, "  0 "},
        {Entry("1", 5, 1000), 61, "000 "},
        {Entry("1", 5, 1, 7), 65, "  7 "},
        {Entry("1", 5), 69, "310    "},
    };
    for (const LineCase& c : cases) {
        const std::string line = FlossListLine(c.entry);
        // The DMC column starts at 69 and is seven wide: 68 + 7 = 75.
        EXPECT_EQ(line.size(), 75u);
        EXPECT_EQ(line.substr(static_cast<size_t>(c.column - 1), c.text.size()), c.text) << "column " << c.column;
    }
}

// The shipped DMC table current; no printer, so the list goes to a PDF file named by script.
class FlossListPrintTable : public ::testing::Test {
protected:
    // ReadFlossTable() takes no argument and works from the globals, so the list of tables and the
    // current index are set first. If the read fails, the fatal assertion keeps the test body from
    // running.
    void SetUp() override
    {
        settings::iFlossSort = 0;
        ListFlossTables();
        iFlossTableCur = 0;
        ASSERT_TRUE(ReadFlossTable());
    }
    // Choices made for a PDF, such as a landscape sheet, outlive the print job and would carry
    // over into the next test.
    void TearDown() override { qt::ForgetPdfChoices(); }
    // Overwrites the first n colors in memory with numbered ones, red running from 0. Entries
    // behind them stay and only LastIndex hides them; n = 0 sets it to -1, an empty table. The
    // table's name is untouched, so titles still say DMC Corporation.
    void useColors(int n)
    {
        for (int i = 0; i < n; ++i) {
            FlossEntries[static_cast<size_t>(i)] = Entry(std::to_string(i + 1).c_str(), i);
            FlossSortIndex[static_cast<size_t>(i)] = i;
        }
        FlossHeader.LastIndex = n - 1;
    }

    // The order of the members matters: the folder must exist before the variable points to it,
    // and each scripted object before the scope that installs it. All are in place before SetUp()
    // lists the tables.
    test::TempDir data_;
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().string()};
    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
    ScriptedFileDialogs files_;
    FileDialogsScope filesScope_{files_};
    test::NoPrinter noPrinter_;
    qt::PrintSystemScope printerScope_{noPrinter_};
};

TEST_F(FlossListPrintTable, FiftyThreeColorsToAPageUnderTheirHeader)
{
    // A page has three header lines and up to 53 colors, 56 lines in all. The 54th color opens a
    // second page of 3 + 1 = 4 lines.
    for (int n : {53, 54}) {
        useColors(n);
        const auto pages = colorkey::FlossListPages();
        ASSERT_EQ(pages.size(), n == 53 ? 1u : 2u) << n;
        EXPECT_EQ(pages[0].size(), 56u);
        EXPECT_EQ(pages[0][0], "List of colors in floss table: " + FixedBytesToString(FlossTables[0].TableName));
        EXPECT_EQ(pages[0][1], "Number  Name                                    Red Grn Blu Fam Itm DMC");
        EXPECT_EQ(pages[0][2], " ");
        if (n == 54) {
            EXPECT_EQ(pages[1].size(), 4u);
            EXPECT_EQ(pages[1][0], pages[0][0]);
            EXPECT_EQ(pages[1][3].substr(0, 8), "     54 ");
        }
    }
    // With LastIndex at -1 there is no page, not even one holding just the header.
    useColors(0);
    EXPECT_TRUE(colorkey::FlossListPages().empty());
}

// pdftotext -layout of a PDF, split into pages.
QStringList PdfPages(const std::filesystem::path& pdf)
{
    QProcess run;
    run.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // The result of the wait is not looked at: if the tool cannot start, the output and the list
    // of pages are empty and the caller's page count fails.
    run.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty piece at the end.
    // Blank last pages of a PDF go with it, uncounted.
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST_F(FlossListPrintTable, TheShippedDmcTablePrintsToAPdfWithTheHeaderOnEveryPage)
{
    const std::filesystem::path pdf = test::PicturePath("floss-list.pdf").toStdString();
    // A list left by an earlier run would let the check for the file pass with nothing printed.
    std::filesystem::remove(pdf);
    files_.answerSave(pdf);
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(pdf).permissions() & perms::mask,
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read)
        << "the usual permissions of a new file the user keeps";
    const QStringList pages = PdfPages(pdf);
    const int colors = FlossHeader.LastIndex + 1;
    // Rounds up to whole pages: 53 colors give 105 / 53 = 1 and 54 give 106 / 53 = 2.
    ASSERT_EQ(pages.size(), (colors + 52) / 53);
    int rows = 0;
    for (int p = 0; p < pages.size(); ++p) {
        // Skipping empty parts drops the blank third header line, so two header lines stand before
        // the rows.
        const QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << "page " << p;
        EXPECT_TRUE(lines[0].trimmed().startsWith("List of colors in floss table: DMC")) << lines[0].toStdString();
        // The text read back keeps the columns' order, not every blank between them.
        EXPECT_EQ(lines[1].simplified(), "Number Name Red Grn Blu Fam Itm DMC");
        const int onPage = static_cast<int>(lines.size()) - 2;
        EXPECT_EQ(onPage, p + 1 < pages.size() ? 53 : colors - 53 * p) << "page " << p;
        rows += onPage;
    }
    EXPECT_EQ(rows, colors);
}

// The first page's width and height in points, as pdfinfo gives them; empty without pdfinfo.
QSizeF PdfPageSize(const std::filesystem::path& pdf)
{
    QProcess run;
    run.start("pdfinfo", {QString::fromStdString(pdf.string())});
    run.waitForFinished(60000);
    // Takes what follows the label, as in "595 x 842 pts (A4)": word 0 is the width, word 2 the
    // height. Without the label a single empty word is left and the size is empty.
    const QStringList words = QString::fromUtf8(run.readAllStandardOutput()).section("Page size:", 1).simplified().split(' ');
    return words.size() > 2 ? QSizeF(words[0].toDouble(), words[2].toDouble()) : QSizeF();
}

TEST_F(FlossListPrintTable, ItsRowsPrintUprightWhenTheRunsSheetLiesLandscape)
{
    const std::string size = qt::DefaultPaper().size.name().toStdString();
    // A chart job first turns the run's default paper to landscape. The list's own dialog is
    // scripted the same way below, so only the list itself can bring the page upright.
    files_.answerSave(data_.path() / "chart.pdf").answerSheet(size, true);
    ASSERT_NE(qt::OpenPrintOutput(qt::DefaultPaper(), false, {"Chart", {}}), nullptr);
    ASSERT_EQ(qt::DefaultPaper().orientation, QPageLayout::Landscape);

    useColors(60);
    const std::filesystem::path pdf = data_.path() / "list.pdf";
    files_.answerSave(pdf).answerSheet(size, true);
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    ASSERT_EQ(files_.sheetsShown().size(), 2u);
    EXPECT_FALSE(files_.sheetsShown()[1].turnable) << "the way up is not offered";
    EXPECT_EQ(qt::DefaultPaper().orientation, QPageLayout::Landscape) << "the run's sheet stays as chosen";
    const QSizeF page = PdfPageSize(pdf);
    if (page.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_LT(page.width(), page.height());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].split('\n', Qt::SkipEmptyParts).size(), 2 + 53) << "every row of the page on the sheet";
}

// A table has no folder of the user's: the PDF is offered where the chart dialogs start, under
// the name its job carries, which a slash in the table's name must not turn into a path.
TEST_F(FlossListPrintTable, ThePdfIsOfferedUnderTheListsNameWhereTheChartDialogsStart)
{
    const test::TempDir charts;
    // The recent files live outside the fixture. Cleared here, they leave the chart below as the
    // one that gives the folder; they are cleared again because that folder goes with the test.
    settings::ClearRecentFiles();
    settings::UpdateRecentFiles((charts.path() / "Roses.gmx").string());
    useColors(3);
    files_.answerSave(std::nullopt).answerSave(std::nullopt);
    PrintFlossList();
    // The name changes between the two prints, so the second job has to read it anew; its slash
    // comes out as an underscore.
    StringToFixedBytes(FlossTables.at(static_cast<size_t>(iFlossTableCur)).TableName, "Anchor/Coats");
    PrintFlossList();
    settings::ClearRecentFiles();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    ASSERT_EQ(files_.requests().size(), 2u);
    EXPECT_EQ(files_.requests()[0].initialName, "DMC Corporation Floss List.pdf");
    EXPECT_EQ(files_.requests()[0].folder, charts.path());
    EXPECT_EQ(files_.requests()[1].initialName, "Anchor_Coats Floss List.pdf");
}

TEST_F(FlossListPrintTable, CancellingThePdfNamePrintsNothingAndAFailureIsReported)
{
    files_.answerSave(std::nullopt);
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty());
    EXPECT_EQ(files_.requests().size(), 1u);

    // A folder that does not exist is refused by the dialog, which is then cancelled.
    files_.answerSave(data_.path() / "no such folder" / "list.pdf");
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    EXPECT_EQ(files_.refusals().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "no such folder"));

    // One removed after the dialog took it fails at the write.
    test::FolderGoneAfterTheDialog gone;
    // Takes the place of the fixture's dialogs until the test ends. The folder is made next, so
    // that it is there when the dialog accepts the name and missing when the list is written.
    const FileDialogsScope goneScope(gone);
    std::filesystem::create_directories(data_.path() / "gone");
    gone.answerSave(data_.path() / "gone" / "list.pdf");
    PrintFlossList();
    // One prompt in the whole test: the cancelled and the refused dialog added none.
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.lastText(), "Path not found or invalid file name entered") << "the words for the error's number";
    EXPECT_EQ(prompt_.asked()[0].title, "Print Floss List");
}

TEST_F(FlossListPrintTable, OnAPrinterTheJobIsNamedForItsTableAndARefusalIsReported)
{
    test::StandInPrinter printer;
    qt::PrintSystemScope printerScope{printer};
    useColors(3);
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    EXPECT_TRUE(files_.requests().empty()) << "no PDF is asked for";
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].title, "DMC Corporation Floss List");
    EXPECT_EQ(printer.jobs[0].paper.orientation, QPageLayout::Portrait);
    EXPECT_EQ(printer.readings, 1) << "the printer is read once, as the job begins";

    // A refused job is not added to the jobs, so their count stays at the one from the first
    // print.
    printer.refusal = "Destination \"Desk\" is not accepting jobs.";
    PrintFlossList();
    EXPECT_EQ(printer.jobs.size(), 1u);
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.asked()[0].title, "Print Floss List");
    EXPECT_EQ(prompt_.lastText(),
              "printer error\nThe printer Desk did not take the job: Destination \"Desk\" is not accepting jobs.");
}

// The list is laid out upright in gray tones: the user's own turn and colour, or a queue whose
// default is turned, cannot undo that, while what else they saved reaches the job.
TEST_F(FlossListPrintTable, OnAPrinterTheListPrintsUprightInGrayWhateverTheUsersOptionsSay)
{
    test::StandInPrinter printer;
    qt::PrintSystemScope printerScope{printer};
    // In IPP, orientation 4 is landscape and 3 is portrait. Turn and color are each given in two
    // ways, and both ways must be overruled.
    printer.options = {{"landscape", "true"},        {"orientation-requested", "4"}, {"print-color-mode", "color"},
                       {"ColorModel", "RGB"},        {"sides", "two-sided-short-edge"}};
    useColors(3);
    PrintFlossList();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].paper.orientation, QPageLayout::Portrait);
    // Of the five options only sides passes unchanged: landscape and ColorModel are gone,
    // orientation and color mode replaced, the paper added. Comparing vectors makes the order
    // count too.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"media", "A4"},
        {"orientation-requested", "3"},
        {"print-color-mode", "monochrome"},
        {"sides", "two-sided-short-edge"}};
    EXPECT_EQ(printer.jobs[0].options, expected);
}

} // namespace
