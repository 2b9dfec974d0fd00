// The File menu's print entries reach the print dialogs through the toolbar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "FrameFixture.h"
#include "printing/PrintPreview.h"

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

} // namespace
} // namespace gmh::test
