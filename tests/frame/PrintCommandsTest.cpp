// The File menu's print entries reach the print dialogs through the toolbar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "FrameFixture.h"
#include "printing/KeyPrintDialog.h"
#include "printing/PrintChartDialog.h"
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

TEST_F(PrintCommands, PrintChartShowsThePrintChartDialog)
{
    ASSERT_NE(open(), nullptr);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<printing::GMXPrint2*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Print Chart");
        d->findChild<QPushButton*>("Cancel")->click();
    });
    press("ToolPrintGraph");
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintCommands, PrintColorKeyShowsThePrintColorKeyDialog)
{
    ASSERT_NE(open(), nullptr);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<printing::GMXPrntG*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Print Color Key");
        d->findChild<QPushButton*>("Cancel")->click();
    });
    press("ToolPrintChart");
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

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
