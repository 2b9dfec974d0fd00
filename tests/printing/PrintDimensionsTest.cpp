// The print-chart dialog's page panels and its Fit To Page and Center buttons, on the worked
// example's page (4800 x 6300 pixels at 600 per inch, 120 x 80 squares, grid count 10).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "PrintDialogFixture.h"
#include "printing/PrintChartDialog.h"
#include "support/QtPrint.h"

namespace gmh::test {
namespace {

// Each test writes the chart's records first and then calls load(), as the dialog is activated on
// whatever the records hold at that moment. The tests then read the panel texts, press buttons by
// object name and check the settings record and the scripted prompt.
class PrintDimensions : public PrintDialogTest {
protected:
    // Each load() replaces and destroys the previous dialog, so a reference from an earlier load()
    // is dangling after the next one.
    std::unique_ptr<printing::GMXPrint2> dialog;

    // A fresh dialog activated on the records as they are.
    printing::GMXPrint2& load()
    {
        dialog = std::make_unique<printing::GMXPrint2>();
        dialog->Form_Activate();
        return *dialog;
    }
    // findChild returns null for a name that no QPushButton in the dialog has, so the name must
    // match the object name exactly.
    void click(const char* name) { dialog->findChild<QPushButton*>(name)->click(); }
};

struct PanelCase {
    const char* name;
    float gridCount;
    float aspect;
    bool centerMarks;
    bool pageNumbers;
    bool overlap;
    const char* page;
    const char* pages;
};

TEST_F(PrintDimensions, PanelsShowWhatThePrintJobLaysOut)
{
    // The expected sizes follow from the pixels less three. At grid count 10 a square is 60
    // pixels: 4797 / 60 gives 79 across and 6297 / 60 gives 104 down. A strip of 150 pixels leaves
    // 4647 / 60 = 77 across. Grid count 2 shows the overlap in the page count: pages of 15 squares
    // that share one advance by 14, so 120 columns need 9 pages instead of 8, and 80 rows need 5
    // instead of 4.
    const PanelCase cases[] = {
        {"worked example", 10, 1, false, false, true, "Page Size (squares): 79w X 104h", "No Pages: 2 wide X 1 long = 2"},
        // One strip down for both page numbers and centre marks, as the job keeps.
        {"both strips", 10, 1, true, true, true, "Page Size (squares): 77w X 102h", "No Pages: 2 wide X 1 long = 2"},
        {"centre marks", 10, 1, true, false, true, "Page Size (squares): 77w X 102h", "No Pages: 2 wide X 1 long = 2"},
        {"page numbers", 10, 1, false, true, true, "Page Size (squares): 79w X 102h", "No Pages: 2 wide X 1 long = 2"},
        {"tall squares", 10, 1.25f, false, false, true, "Page Size (squares): 79w X 83h", "No Pages: 2 wide X 1 long = 2"},
        {"wide squares", 10, 0.8f, false, false, true, "Page Size (squares): 63w X 104h", "No Pages: 2 wide X 1 long = 2"},
        {"no overlap", 10, 1, false, false, false, "Page Size (squares): 79w X 104h", "No Pages: 2 wide X 1 long = 2"},
        {"grid count 2", 2, 1, false, false, true, "Page Size (squares): 15w X 20h", "No Pages: 9 wide X 5 long = 45"},
        {"grid count 99.99", 99.99f, 1, false, false, true, "Page Size (squares): 799w X 1049h",
         "No Pages: 1 wide X 1 long = 1"},
        {"grid count 100", 100, 1, false, false, true, "Page Size (squares):invalid margins", "No Pages:invalid margins"},
        {"grid count 1.5", 1.5f, 1, false, false, true, "Page Size (squares):invalid margins", "No Pages:invalid margins"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings().GridCount = c.gridCount;
        view().fAspect = c.aspect;
        settings().ShowCenter = c.centerMarks ? -1 : 0;
        settings().PageNumbers = c.pageNumbers ? -1 : 0;
        settings().Overlap = c.overlap ? 1 : 0;
        // Overlap needs both the switch and the number of squares, so the two change together;
        // otherwise a row would inherit the squares of the row before.
        settings().OverlapSquares[1] = settings().OverlapSquares[3] = c.overlap ? 1 : 0;
        printing::GMXPrint2& d = load();
        EXPECT_EQ(Text(d, "DimPage"), c.page);
        EXPECT_EQ(Text(d, "DimNoPages"), c.pages);
        // The chart size and the printable area don't depend on the grid count, so they are
        // expected in the rows with invalid margins too.
        EXPECT_EQ(Text(d, "DimGraph"), "Chart Size: 120 wide X 80 long");
        EXPECT_EQ(Text(d, "DimPhysical"), "Printable Area(in): 8.0w  X 10.5h");
    }
    // A grid count out of range shows in the panels only; activating the dialog raises no message.
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(PrintDimensions, SquareSizesFollowTheAspect)
{
    // The shorter side of a square keeps the 600 / 10 = 60 pixels and the other side grows: 60 x
    // 1.25 = 75 high here, and 60 / 0.8 = 75 wide for the second aspect.
    view().fAspect = 1.25f;
    EXPECT_EQ(load().dimensions().iSquareWidth, 60);
    EXPECT_EQ(dialog->dimensions().iSquareHeight, 75);
    view().fAspect = 0.8f;
    EXPECT_EQ(load().dimensions().iSquareWidth, 75);
    EXPECT_EQ(dialog->dimensions().iSquareHeight, 60);
}

TEST_F(PrintDimensions, TheCheckBoxesTakeEffectAtOnce)
{
    // The dialog is loaded once, so the new panel text can only come from the clicks. The page
    // number box stays ticked when graph paper is chosen, and its strip is still given back: 102
    // rows become 104.
    printing::GMXPrint2& d = load();
    d.Toggles1->click();
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares): 79w X 102h");
    d.Toggles5->click(); // graph paper keeps no strips
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares): 79w X 104h");
}

TEST_F(PrintDimensions, AChartWithoutUsedCellsSaysSoInEveryPanel)
{
    // An edge of -1 marks a chart without used cells.
    setUsed(-1, -1, -1, -1);
    printing::GMXPrint2& d = load();
    EXPECT_EQ(Text(d, "DimGraph"), "Chart Size: no chart present");
    EXPECT_EQ(Text(d, "DimNoPages"), "No Pages: no chart present");
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares): no chart");
    EXPECT_EQ(Text(d, "DimPhysical"), "Page Printable Area(in): no chart");
}

TEST_F(PrintDimensions, FitToPageSetsTheGridCountThatFillsOnePage)
{
    printing::GMXPrint2& d = load();
    click("FitToPage");
    EXPECT_TRUE(prompt.asked().empty());
    // A square of 0.06 inch puts the 120 columns into 7.2 of the 8 inches. The record holds the
    // unrounded 16.6667 at this point, while the box shows two decimals; the tolerance is tight
    // enough to tell it from 16.67.
    EXPECT_NEAR(settings().GridCount, 1.0f / 0.06f, 1e-3);
    EXPECT_EQ(Text(d, "GridCount"), "16.67");
    EXPECT_EQ(d.dimensions().iSquareWidth, 36);
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares): 133w X 174h");
    EXPECT_EQ(Text(d, "DimNoPages"), "No Pages: 1 wide X 1 long = 1");
    // Print reads the box back: the fitted count stays.
    d.PreparePrint();
    EXPECT_NEAR(settings().GridCount, 16.67f, 1e-4);
}

TEST_F(PrintDimensions, FitToPageHoldsTheGridCountToItsBoundsAndShowsThem)
{
    // Five squares over 8 inches would be 1.6 inches each, a grid count of 0.625, which is raised
    // to 2. A thousand squares would need a count of at least 125, which is lowered to 99.99.
    struct {
        int32_t size;
        float count;
        const char* box;
        const char* message;
    } cases[] = {{5, 2.0f, "2.", "Chart is too small to fit to a page"},
                 {1000, 99.99f, "99.99", "Chart is too large to fit to a page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        setUsed(0, 0, c.size - 1, c.size - 1);
        printing::GMXPrint2& d = load();
        click("FitToPage");
        EXPECT_EQ(prompt.lastText(), c.message);
        EXPECT_EQ(prompt.asked().back().title, "Print Chart");
        EXPECT_FLOAT_EQ(settings().GridCount, c.count);
        EXPECT_EQ(Text(d, "GridCount"), c.box);
        // Both bounds are counts the page arithmetic takes.
        EXPECT_TRUE(d.dimensions().valid);
        // PreparePrint takes the count from the box, so even the text "2." has to read back as the
        // bound itself.
        d.PreparePrint();
        EXPECT_FLOAT_EQ(settings().GridCount, c.count);
    }
}

TEST_F(PrintDimensions, FitToPageWithNoRoomSaysSo)
{
    settings().Margins[2] = settings().Margins[3] = 5.0f;
    load();
    click("FitToPage");
    EXPECT_EQ(prompt.lastText(), "Grid count could not be calculated to fit the chart to a page");
    // Without a result the old count stays, unlike a fit beyond the bounds, which stores the
    // bound.
    EXPECT_FLOAT_EQ(settings().GridCount, 10.0f);
}

TEST_F(PrintDimensions, CenterRefusesAGridCountOutsideItsRange)
{
    settings().GridCount = 1.5f;
    load();
    click("Center");
    EXPECT_EQ(prompt.lastText(), "Grid count must be between 2 and 99.99 for this option");
    EXPECT_EQ(prompt.asked().back().title, "Print Chart");
}

// Centring needs three pixels of the page left over beside the whole squares the chart puts on
// it. The page is 4800 x 6300 pixels: squares of 60 (grid count 10), 300 (2) and 6 (99.99)
// divide its width exactly, so a chart that fills the width leaves -3 there.
struct CenterCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    float gridCount;
    int32_t width, height; // used squares
    bool centerMarks;
    bool centred;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const CenterCase& c, std::ostream* os) { *os << c.name; }
};

class CenterButton : public PrintDimensions, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterButton, LeavesRoomOrSaysTheMarginsCouldNotBeCalculated)
{
    const CenterCase& c = GetParam();
    settings().GridCount = c.gridCount;
    settings().ShowCenter = c.centerMarks ? -1 : 0;
    setUsed(0, 0, c.width - 1, c.height - 1);
    printing::GMXPrint2& d = load();
    // Taken before the click, to show that centring leaves the page count as it was.
    const QString panel = Text(d, "DimNoPages");
    click("Center");
    if (c.centred) {
        EXPECT_TRUE(prompt.asked().empty());
    } else {
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.lastText(), "Margins could not be calculated to center the chart");
        EXPECT_EQ(prompt.asked().back().title, "Print Chart");
    }
    EXPECT_EQ(Text(d, "DimNoPages"), panel);
}

// At 60 pixels a square, 79 columns take 4740 and leave 60 - 3 = 57 pixels, while 80 leave -3. At
// the top count 799 columns of 6 pixels take 4794 and leave exactly the three pixels needed. With
// strips 4650 pixels remain, 77 squares take 4620, and 27 are left.
INSTANTIATE_TEST_SUITE_P(
    Leftover, CenterButton,
    ::testing::Values(CenterCase{"ThousandSquaresFillTheWidth", 10, 1000, 1000, false, false},
                      CenterCase{"TheWorkedExampleFillsTheWidth", 10, 120, 80, false, false},
                      CenterCase{"OneSquareShortOfTheWidth", 10, 79, 80, false, true},
                      CenterCase{"ExactlyTheWidth", 10, 80, 80, false, false},
                      CenterCase{"FillsTheHeight", 10, 50, 105, false, false},
                      // The strip for centre marks takes 150 pixels of each direction.
                      CenterCase{"StripsLeaveRoomBesideAFullPage", 10, 120, 80, true, true},
                      CenterCase{"GridCountTwo", 2, 15, 20, false, true},
                      CenterCase{"GridCountTwoFillsTheWidth", 2, 16, 20, false, false},
                      CenterCase{"GridCountAtItsTop", 99.99f, 799, 1000, false, true},
                      CenterCase{"GridCountAtItsTopFillsTheWidth", 99.99f, 800, 1000, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDimensions, CenterWithASquareLargerThanThePageSaysSo)
{
    // A square is 600 / 3 = 200 pixels, but the paper set below is only 0.3 x 600 = 180 pixels
    // each way, so not one whole square fits.
    settings().GridCount = 3.0f;
    printer.ownPaper = {QPageSize(QSizeF(0.3, 0.3), QPageSize::Inch), 600, QPageLayout::Portrait, {}};
    load();
    click("Center");
    EXPECT_EQ(prompt.lastText(), "Margins could not be calculated to center the chart");
}

} // namespace
} // namespace gmh::test
