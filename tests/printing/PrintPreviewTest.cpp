// The preview window: its buttons, the page shown, what "Back" tells the dialog, and a grab of
// the window with a sample chart.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "PrintFixture.h"
#include "platform/qt/Fonts.h"
#include "printing/PreviewPages.h"
#include "printing/PrintPreview.h"

namespace gmh::test {
namespace {

// Previews recorded as pictures, as in the program; printing recorded as canvas calls.
class PicturePreviewOutputs : public RecordingOutputs {
public:
    // Only the preview's pages are replaced. Printing still goes through the recording base, so
    // tests can count printed pages and see which preview pictures were replayed.
    std::unique_ptr<printing::PageSink> previewPages(const qt::PaperSetup& paper) override
    {
        return printing::MakePicturePages(paper);
    }
};

// The window is created after the picture outputs are in force, and every test gets a new one.
// Tests steer it through the global iPrintDirect: 0 builds a preview, -1 prints at once.
class PrintPreview : public PrintChartTest {
protected:
    PicturePreviewOutputs pictures;
    printing::PageOutputsScope picturesScope{pictures};
    std::unique_ptr<printing::PrintPreview> window;

    void SetUp() override
    {
        open(300, 300);
        window = std::make_unique<printing::PrintPreview>();
        // A fixed sheet and resolution keep the page counts the same on every machine.
        window->VSPrinter1().setPaper(LetterAt600());
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it set up.
        window.reset();
        PrintChartTest::TearDown();
    }
    // Looks the button up by object name, not by caption, and gives null when there is none.
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    // Six pages: two page columns of three.
    void buildPreview()
    {
        // 100 columns by 250 rows take two pages across and three down. The ASSERTs here leave
        // only this helper, so a failed build does not by itself stop the calling test.
        setUsed(0, 0, 99, 249);
        settings().PageNumbers = -1;
        printing::iPrintDirect = 0;
        ASSERT_TRUE(window->InitializeAndPrint(options));
        window->show();
        ASSERT_EQ(window->pages().pageCount(), 6);
    }
};

TEST_F(PrintPreview, TheWindowAndItsButtons)
{
    EXPECT_EQ(window->windowTitle(), "Print Preview");
    const char* names[] = {"PrintPage", "PrintAll", "Back", "Close"};
    const char* captions[] = {"Print Page", "Print All", "Back", "Close"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(button(names[i]), nullptr) << names[i];
        EXPECT_EQ(button(names[i])->text(), captions[i]);
    }
    buildPreview();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(PrintPreview, PrintPagePrintsOnlyThePageShown)
{
    buildPreview();
    // Pages are numbered from 1 in the window but from 0 in previewPage, so page 4 shown is
    // previewPage(3) below. Comparing the replayed picture with it proves that the recorded page
    // itself was printed, not merely some single page.
    window->pages().showPage(4);
    EXPECT_EQ(window->pages().currentPage(), 4);
    button("PrintPage")->click();
    EXPECT_EQ(pictures.printedDocuments, 1);
    EXPECT_EQ(pictures.printed.size(), 1u);
    ASSERT_EQ(pictures.replayed.size(), 1u);
    EXPECT_EQ(pictures.replayed[0], window->VSPrinter1().previewPage(3));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->iPreviewBack, 0);
}

TEST_F(PrintPreview, PrintAllPrintsEveryPage)
{
    buildPreview();
    button("PrintAll")->click();
    EXPECT_EQ(pictures.printed.size(), 6u);
    // Six replays for six pages: printing from the preview reuses the recorded pictures.
    EXPECT_EQ(pictures.replayed.size(), 6u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->iPreviewBack, 0);
}

TEST_F(PrintPreview, BackTellsTheDialogAndTheNextShowingStartsAfresh)
{
    buildPreview();
    // exec() blocks until the window closes, so the click is queued first and runs once its event
    // loop starts.
    QTimer::singleShot(0, [this] { button("Back")->click(); });
    window->exec();
    EXPECT_EQ(window->iPreviewBack, -1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(pictures.printed.empty());

    QTimer::singleShot(0, [this] {
        // Runs inside the second showing, before any button is pressed: the -1 left by Back must
        // already be cleared, or Close would look like Back to the dialog.
        EXPECT_EQ(window->iPreviewBack, 0);
        button("Close")->click();
    });
    window->exec();
    EXPECT_EQ(window->iPreviewBack, 0);
    EXPECT_TRUE(pictures.printed.empty());
}

TEST_F(PrintPreview, ADirectJobHidesTheWindowAndKeepsNoPreview)
{
    setUsed(0, 0, 9, 9);
    window->show();
    printing::iPrintDirect = -1;
    ASSERT_TRUE(window->InitializeAndPrint(options));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(pictures.printed.size(), 1u);
    EXPECT_EQ(window->pages().pageCount(), 0);
    // The job resets the flag, so a later call builds a preview unless direct printing is asked
    // for again.
    EXPECT_EQ(printing::iPrintDirect, 0);
}

TEST_F(PrintPreview, ThePreviewShowsThePagesAsPrinted)
{
    // The red pixels counted below come from glyphs, so the symbol fonts have to be registered
    // before the pages are drawn.
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    setUsed(0, 0, 119, 79);
    addSymbols({Floss(255, 0, 0), Floss(40, 90, 200)});
    for (int32_t row = 0; row < 80; ++row)
        for (int32_t col = 0; col < 120; ++col)
            setCell(col, row, Cell(1, col < 60 ? 1 : 2));
    // This style draws glyphs in the floss colour, which makes the left 60 columns red and the
    // right 60 blue.
    settings().SymbolStyle = 1;
    settings().PageNumbers = settings().ShowCenter = -1;
    settings().Overlap = 2;
    settings().OverlapSquares[1] = settings().OverlapSquares[3] = 1;
    options.title = "Colored block";
    printing::iPrintDirect = 0;
    ASSERT_TRUE(window->InitializeAndPrint(options));
    window->show();
    window->resize(1000, 760);
    ASSERT_EQ(window->pages().pageCount(), 2);
    window->pages().showPage(1);
    const QImage first = window->pages().renderPage(1);
    int red = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, y);
            // Neither white paper, black ink nor the blue floss passes: white has too much green,
            // black too little red, and the blue floss has a red of only 40.
            red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 100); // the red glyphs of the left half
    // Saving does not create the folder, so it is made first. The test checks only that the
    // picture is written; its look is left to the eye.
    QDir().mkpath(QStringLiteral(GMH_BINARY_DIR "/pictures"));
    ASSERT_TRUE(window->grab().save(QStringLiteral(GMH_BINARY_DIR "/pictures/print-preview.png")));
}

} // namespace
} // namespace gmh::test
