// The File menu's print entries reach the print dialogs through the toolbar; each reads the
// default printer once for every dialog, preview and job it begins, and without a printer
// offers its PDF under the name of what it prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "FrameFixture.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "engine/Engine.h"
#include "platform/FileDialogs.h"
#include "printing/PageSink.h"
#include "printing/PrintPreview.h"
#include "settings/RecentFiles.h"
#include "support/PrinterStandIn.h"

namespace gmh::test {
namespace {

class PrintCommands : public FrameFixture {
protected:
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        FrameFixture::TearDown();
    }
};

// A print entry of the File menu and the dialog it shows modal.
struct DialogCommand {
    const char* command;
    const char* dialogClass;
    const char* title;
};

class PrintDialogCommands : public PrintCommands, public ::testing::WithParamInterface<DialogCommand> {};

TEST_P(PrintDialogCommands, ShowTheirDialogAndAskNothingMore)
{
    const DialogCommand& row = GetParam();
    ASSERT_NE(open(), nullptr);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->inherits(row.dialogClass)) << d->metaObject()->className();
        shown = true;
        EXPECT_EQ(d->windowTitle(), row.title);
        d->findChild<QPushButton*>("Cancel")->click();
    });
    press(row.command);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

INSTANTIATE_TEST_SUITE_P(FileMenu, PrintDialogCommands,
                         ::testing::Values(DialogCommand{"ToolPrintGraph", "gmh::printing::GMXPrint2", "Print Chart"},
                                           DialogCommand{"ToolPrintChart", "gmh::printing::GMXPrntG", "Print Color Key"}),
                         [](const auto& info) { return std::string(info.param.command); });

TEST_F(PrintCommands, PrintPreviewGoesStraightToThePreviewJob)
{
    ASSERT_NE(open(), nullptr);
    // An empty chart: the job says so, and no preview opens.
    press("ToolPrintPreview");
    EXPECT_EQ(prompt_.lastText(), "There is no chart to print");
    EXPECT_FALSE(printing::ThePrintPreview().isVisible());
}

// A print command as the frame dispatches it, on a stitched chart; every window the command
// shows is answered as the user would print: Print in the dialogs, Print All in the preview.
class PrintCommandsPrinting : public PrintCommands {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    // Where the pages of a printer's job are drawn before the printer takes them.
    TempDir temporary;
    ScopedEnv tmpdir{"TMPDIR", temporary.path().string()};

    void SetUp() override
    {
        PrintCommands::SetUp();
        printing::UnloadPrintPreview(); // a preview window made under another printer
    }

    chartwindow::ChartWindow* stitchedChart()
    {
        chartwindow::ChartWindow* w = open();
        if (w)
            for (int32_t col = 2; col < 12; ++col)
                pbSetSymbolArray(w->GMGraph().GraphHandle(), col, 3, SymbolCell{1, {1, 0, 0, 0}});
        return w;
    }

    // Answers each modal window as it shows, until the command returns. A button is clicked
    // once the timer's call has returned: a modal window it opens would otherwise hold the
    // timer, which does not fire inside its own call.
    void answerWindows(std::function<void()> previewShown = [] {})
    {
        auto* timer = new QTimer(frame_.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, previewShown] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || !shown->isVisible())
                return;
            QPushButton* button = nullptr;
            if (shown == &printing::ThePrintPreview()) {
                previewShown();
                button = shown->findChild<QPushButton*>("PrintAll");
            } else {
                button = shown->findChild<QPushButton*>("OK");
            }
            if (!button)
                return;
            timer->stop();
            QTimer::singleShot(0, button, [timer, button] {
                timer->start();
                button->click();
            });
        });
        timer->start();
    }
};

// With a default printer that counts how often it is read.
struct CountedCommand {
    const char* command;
    int readingsAsThePreviewShows; // the dialog and the preview begun by then
    int readings;                  // and the job
};

void PrintTo(const CountedCommand& row, std::ostream* os) { *os << row.command; }

class PrintCommandReadings : public PrintCommandsPrinting, public ::testing::WithParamInterface<CountedCommand> {
protected:
    StandInPrinter printer;
    qt::PrintSystemScope printerScope{printer};
};

// On a remote print server every reading is a round trip, and a large driver's PPD with it.
TEST_P(PrintCommandReadings, ReadThePrinterOnceForEachDialogPreviewAndJob)
{
    ASSERT_NE(stitchedChart(), nullptr);
    int readingsAsShown = -1;
    answerWindows([&] { readingsAsShown = printer.readings; });
    press(GetParam().command);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    ASSERT_EQ(printer.jobs.size(), 1u) << "printed once";
    EXPECT_EQ(readingsAsShown, GetParam().readingsAsThePreviewShows);
    EXPECT_EQ(printer.readings, GetParam().readings);
}

INSTANTIATE_TEST_SUITE_P(FileMenu, PrintCommandReadings,
                         ::testing::Values(CountedCommand{"ToolPrintPreview", 1, 2},
                                           CountedCommand{"ToolPrintGraph", -1, 2},
                                           CountedCommand{"ToolPrintChart", 1, 2}),
                         [](const auto& info) { return std::string(info.param.command); });

// With no printer, each print asks for a PDF file.
class PrintCommandsToPdf : public PrintCommandsPrinting {
protected:
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope{noPrinter};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    TempDir chartFolder;

    void SetUp() override
    {
        PrintCommandsPrinting::SetUp();
        qt::ForgetPdfChoices();
        settings::ClearRecentFiles();
    }
    void TearDown() override
    {
        qt::ForgetPdfChoices();
        settings::ClearRecentFiles();
        PrintCommandsPrinting::TearDown();
    }
};

TEST_F(PrintCommandsToPdf, OfferTheChartsNameInItsFolderThenWhereTheLastPdfWent)
{
    chartwindow::ChartWindow* w = stitchedChart();
    ASSERT_NE(w, nullptr);
    // As a chart opened from a file has it.
    w->sGraphFolder = chartFolder.path().string() + "/";
    NameChart(ChartHeaders.at(static_cast<size_t>(w->iInstance)), w->GMGraph(), "Roses");
    const TempDir elsewhere;
    dialogs.answerSave(elsewhere.path() / "first.pdf").answerSave(std::nullopt);
    answerWindows();
    press("ToolPrintGraph");
    press("ToolPrintChart");
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "first.pdf"));
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].initialName, "Roses.pdf");
    EXPECT_EQ(dialogs.requests()[0].folder, chartFolder.path());
    EXPECT_EQ(dialogs.requests()[1].initialName, "Roses Color Key.pdf");
    EXPECT_EQ(dialogs.requests()[1].folder, elsewhere.path()) << "where the PDF before went";
}

// An untitled chart has no folder of its own: its PDF is offered where the chart dialogs
// start, which are never the program's own data folders.
TEST_F(PrintCommandsToPdf, OfferAnUntitledChartsPdfWhereTheChartDialogsStart)
{
    const TempDir charts;
    settings::UpdateRecentFiles((charts.path() / "Tulips.gmx").string());
    ASSERT_NE(stitchedChart(), nullptr);
    dialogs.answerSave(std::nullopt);
    answerWindows();
    press("ToolPrintPreview");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].initialName, "untitled.pdf");
    EXPECT_EQ(dialogs.requests()[0].folder, charts.path());
}

} // namespace
} // namespace gmh::test
