// The print-chart dialog driven offscreen: what it loads from the chart's records, the rules of
// its boxes, what Print and Preview store, the font choice, the margins refusal, and the
// preview's Back reopening the dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PrintDialogFixture.h"
#include "printing/PrintChartDialog.h"
#include "settings/Options.h"
#include "support/GoldenPicture.h"
#include "support/QtPrint.h"

namespace gmh::test {
namespace {

// Works the dialog's widgets by object name and compares what they show with the chart's records.
// Tests fill the records before the dialog is shown, since it loads from them, and then act as a
// user would. A number box writes to its record as soon as Enter confirms it, while list and
// overlap choices reach the records through PreparePrint, Print or Preview. Tests that go through
// modal windows register their steps with WhenShown before exec, which returns only once the
// dialog closes.
class PrintChartDialog : public PrintDialogTest {
protected:
    std::unique_ptr<printing::GMXPrint2> dialog;

    // Shows the dialog without blocking, so the test goes on at once. A second call destroys the
    // earlier dialog, and references to it or its widgets must not be used after that.
    printing::GMXPrint2& shown()
    {
        dialog = std::make_unique<printing::GMXPrint2>();
        dialog->show();
        return *dialog;
    }
    // Searches the whole widget tree, so controls on any tab are found. It uses EXPECT because
    // ASSERT can only be used in functions returning void.
    template <class W = QPushButton>
    static W* child(QWidget& w, const char* name)
    {
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Types into a box and confirms it with Enter.
    static void type(QWidget& d, const char* box, const char* text)
    {
        // setText alone does not count as finishing an edit; the Return key makes the line edit
        // report it, as it would for a user.
        auto* b = child<QLineEdit>(d, box);
        b->setText(QString::fromLatin1(text));
        QTest::keyClick(b, Qt::Key_Return);
    }
};

TEST_F(PrintChartDialog, OpensOnTheChartsRecords)
{
    // Zero stands for an unset grid count or line width here: loading puts in 10 and 1 and writes
    // them back to the records. Widths are kept in hundredths, so 1 is stored as 100 and 250 shows
    // as 2.5.
    settings().GridCount = 0.0f;
    settings().LineWidth = 0;
    settings().GridWidth = 250;
    settings().BorderSquares = 0;
    settings().ShowCenter = -1;
    settings().NoTitle = 0;
    // Both the record's font name and the shared text font are emptied, so that the box falls back
    // to Arial.
    std::fill(std::begin(settings().FontName), std::end(settings().FontName), uint8_t{' '});
    settings::sTextFont.clear();
    printing::GMXPrint2& d = shown();
    EXPECT_EQ(d.windowTitle(), "Print Chart");
    EXPECT_EQ(Text(d, "GridCount"), "10.");
    EXPECT_FLOAT_EQ(settings().GridCount, 10.0f);
    EXPECT_EQ(Text(d, "LineWidth"), "1");
    EXPECT_EQ(settings().LineWidth, 100);
    EXPECT_EQ(Text(d, "GridThickness"), "2.5");
    EXPECT_EQ(Text(d, "Border"), "");
    EXPECT_EQ(Text(d, "TextFont"), "Arial");
    // A set flag is stored as -1 and a clear one as 0; these two boxes follow ShowCenter and
    // NoTitle.
    EXPECT_TRUE(child<QCheckBox>(d, "Toggles_0")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "Toggles_8")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(d, "OverlapOption_1")->isChecked());
    // A title field never written reads as empty: the chart's name shows, the field gets blanks.
    EXPECT_EQ(Text(d, "ReportTitle"), "Chart:Roses");
    EXPECT_EQ(FixedBytesToString(header().sReportTitle), std::string(60, ' '));
    const char* tabs[] = {"Main", "Layout", "Border", "Format"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.SSActiveTabs1->tabText(i), tabs[i]);
    EXPECT_EQ(child<QComboBox>(d, "SpecialStyle")->itemText(1), "Colored circles");
}

TEST_F(PrintChartDialog, AStoredTitleShowsAndCodesOutsideAListShowTheFirstEntry)
{
    StringToFixedBytes(header().sReportTitle, "  Spring roses ");
    // 9, -1 and 7 lie outside their lists, while grid style 3 is a valid entry and has to survive
    // loading.
    settings().SymbolStyle = 9;
    settings().LineStyle = -1;
    settings().GridStyle = 3;
    settings().Overlap = 7;
    printing::GMXPrint2& d = shown();
    EXPECT_EQ(Text(d, "ReportTitle"), "Spring roses");
    EXPECT_EQ(child<QComboBox>(d, "SymbolStyle")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(d, "BSStyle")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(d, "GridStyle")->currentText(), "Dotted grid");
    EXPECT_TRUE(child<QRadioButton>(d, "OverlapOption_0")->isChecked());
    // Nothing changes until the user prints.
    EXPECT_EQ(settings().SymbolStyle, 9);
    // Copies the selected entries to the records, which is when the codes outside the lists are
    // replaced by 0.
    d.PreparePrint();
    EXPECT_EQ(settings().SymbolStyle, 0);
    EXPECT_EQ(settings().LineStyle, 0);
    EXPECT_EQ(settings().Overlap, 0);
}

// One typed entry and its outcome. Width fields already hold hundredths and Border holds whole
// squares; `message` tells whether the bounds warning must appear, which in these cases only the
// grid count gives.
struct BoxCase {
    const char* box;
    int32_t before;   // the field before (grid counts x 100)
    const char* typed;
    int32_t after;    // the field after (grid counts x 100)
    const char* shown;
    bool message;
};

TEST_F(PrintChartDialog, BoxesTakeTheirLeadingNumberWithinBounds)
{
    // A minus sign and trailing words are dropped: "-12.5 squares" is stored as 12.5. Values
    // outside the bounds are clamped, so a line width of 12.5 becomes 10, stored as 1000. The huge
    // numbers check that clamping also holds for values no float or integer field could take.
    // Empty text differs by box: 3 for the grid count, 1 for the line width, and 0 shown as blank
    // for the border.
    const BoxCase cases[] = {
        {"GridCount", 1000, "150", 9999, "99.99", true},
        {"GridCount", 1000, "2", 300, "3", true},
        {"GridCount", 1000, "", 300, "3", true},
        {"GridCount", 1000, "-12.5 squares", 1250, "12.5", false},
        {"GridCount", 1000, "1e40", 9999, "99.99", true},
        {"GridCount", 1000, "1234567890123456789012345678901234567890", 9999, "99.99", true},
        {"LineWidth", 100, "2.5", 250, "2.5", false},
        {"LineWidth", 100, "12.5", 1000, "10", false},
        {"LineWidth", 100, "0.004", 0, "0", false},
        {"LineWidth", 250, "", 100, "1", false},
        {"LineWidth", 100, "1e300", 1000, "10", false},
        {"GridThickness", 100, "-3", 300, "3", false},
        {"Border", 2, "", 0, "", false},
        {"Border", 0, "-3", 3, "3", false},
        {"Border", 0, "7 squares", 7, "7", false},
        {"Border", 0, "1e40", 999999, "999999", false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- \"" + c.typed + "\"");
        settings().GridCount = static_cast<float>(c.before / 100.0);
        settings().LineWidth = settings().GridWidth = 100;
        settings().BorderSquares = 0;
        const std::string box = c.box;
        // The grid count is a float, so it has no integer field to point to; null selects its own
        // comparison below.
        int32_t* field = box == "LineWidth" ? &settings().LineWidth
                         : box == "GridThickness" ? &settings().GridWidth
                         : box == "Border" ? &settings().BorderSquares
                                           : nullptr;
        if (field)
            *field = c.before;
        printing::GMXPrint2& d = shown();
        // The prompt keeps its history across cases, so only messages added after this point
        // count.
        const size_t asked = prompt.asked().size();
        type(d, c.box, c.typed);
        if (field)
            EXPECT_EQ(*field, c.after);
        else
            EXPECT_NEAR(settings().GridCount * 100.0, c.after, 1e-3);
        EXPECT_EQ(Text(d, c.box), c.shown);
        EXPECT_EQ(prompt.asked().size(), asked + (c.message ? 1 : 0));
        // Checked only when a message is due, since the last text may belong to an earlier case.
        if (c.message) {
            EXPECT_EQ(prompt.lastText(), "Grid count must be between 3 and 99.99");
        }
        EXPECT_TRUE(d.isVisible()); // Enter only confirms the box
    }
}

TEST_F(PrintChartDialog, ACheckBoxClickStoresTheCenterMarksBoxWhicheverIsClicked)
{
    settings().ShowCenter = settings().PageNumbers = 0;
    printing::GMXPrint2& d = shown();
    d.Toggles0->setChecked(true); // not a click: nothing stored yet
    EXPECT_EQ(settings().ShowCenter, 0);
    // The click lands on the page numbers box, yet the record that changes is ShowCenter, taken
    // from the box checked above. PageNumbers stays 0 until the choices are stored for printing.
    child<QCheckBox>(d, "Toggles_1")->click();
    EXPECT_EQ(settings().ShowCenter, -1);
    EXPECT_EQ(settings().PageNumbers, 0);
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares): 77w X 102h");
}

TEST_F(PrintChartDialog, PrintStoresTheChoicesAndPrintsStraightAway)
{
    // One nonzero side border is enough for the common border to be stored as 0. The spare fields
    // start at 5 so that their clearing can be seen.
    settings().BorderSquares = 3;
    settings().SideBorders[2] = 1;
    settings().Spare1 = settings().Spare2 = 5;
    printing::GMXPrint2& d = shown();
    child<QRadioButton>(d, "OverlapOption_2")->setChecked(true);
    child<QCheckBox>(d, "Toggles_1")->setChecked(true);
    child<QComboBox>(d, "BSStyle")->setCurrentIndex(3);
    child(d, "OK")->click();
    EXPECT_EQ(settings().Overlap, 2);
    const int32_t overlap[4] = {0, 1, 0, 1};
    EXPECT_TRUE(std::equal(std::begin(overlap), std::end(overlap), std::begin(settings().OverlapSquares)));
    EXPECT_EQ(settings().PageNumbers, -1);
    EXPECT_EQ(settings().LineStyle, 3);
    EXPECT_EQ(settings().BorderSquares, 0); // the chart's side borders rule
    EXPECT_EQ(settings().Spare1, 0);
    EXPECT_EQ(settings().Spare2, 0);
    EXPECT_EQ(outputs.printedDocuments, 1);
    EXPECT_TRUE(outputs.preview.empty());
    EXPECT_EQ(printing::iPrintDirect, 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(PrintChartDialog, PrintAndPreviewRefuseAPageWithoutSquares)
{
    // A grid count from a file that the page arithmetic cannot use.
    settings().GridCount = 150.0f;
    // Unlike a typed 150, which is cut to 99.99, a stored one is left for the page arithmetic to
    // reject, and the labels say so.
    printing::GMXPrint2& d = shown();
    EXPECT_EQ(Text(d, "DimPage"), "Page Size (squares):invalid margins");
    EXPECT_EQ(Text(d, "DimNoPages"), "No Pages:invalid margins");
    // A refusal must leave the dialog open, which also lets the second button be tried on the same
    // dialog.
    for (const char* button : {"OK", "Preview"}) {
        SCOPED_TRACE(button);
        child(d, button)->click();
        EXPECT_EQ(prompt.lastText(), "Chart cannot be printed;\rmargins are invalid");
        EXPECT_EQ(prompt.asked().back().title, "Print Chart");
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(outputs.printedDocuments, 0);
    EXPECT_TRUE(outputs.preview.empty());
}

TEST_F(PrintChartDialog, BackFromThePreviewReopensTheDialogWithTheStoredChoices)
{
    printing::GMXPrint2 d;
    int reopened = 0;
    // The steps nest in the order the windows open: dialog, preview, dialog again, second preview.
    // Each is registered before the action that opens its window, so that it is waiting when the
    // window appears.
    WhenShown<printing::GMXPrint2>([&](printing::GMXPrint2& first) {
        first.ReportTitle->setText("Typed title");
        // The fixture starts with NoTitle set and overlap 1, so finding this box clear and option
        // 2 chosen after Back proves that Preview stored them.
        first.Toggles8->setChecked(false);
        first.Toggles5->setChecked(true);
        child<QRadioButton>(first, "OverlapOption_2")->setChecked(true);
        WhenShown<printing::PrintPreview>([&](printing::PrintPreview& preview) {
            EXPECT_FALSE(first.isVisible());
            WhenShown<printing::GMXPrint2>([&](printing::GMXPrint2& again) {
                ++reopened;
                // Loaded from the records again: the title from the chart, graph paper clear,
                // the stored choices back.
                EXPECT_EQ(again.ReportTitle->text(), "Chart:Roses");
                EXPECT_FALSE(again.Toggles5->isChecked());
                EXPECT_FALSE(again.Toggles8->isChecked());
                EXPECT_TRUE(child<QRadioButton>(again, "OverlapOption_2")->isChecked());
                // Leaving the preview any other way closes the dialog.
                WhenShown<printing::PrintPreview>([](printing::PrintPreview& p) { child(p, "Close")->click(); });
                child(again, "Preview")->click();
            });
            child(preview, "Back")->click();
        });
        child(first, "Preview")->click();
    });
    d.exec();
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(settings().NoTitle, 0);
    // 120 squares are too wide for one page and need two across, while the 80 rows fit on one page
    // down.
    EXPECT_EQ(outputs.preview.size(), 2u); // the second preview: the chart's two pages, no graph paper
    EXPECT_EQ(printing::ThePrintPreview().iPreviewBack, 0);
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(PrintChartDialog, EscCancelsAndEnterInABoxOnlyConfirmsIt)
{
    printing::GMXPrint2 d;
    WhenShown<printing::GMXPrint2>([&](printing::GMXPrint2& shownDialog) {
        type(shownDialog, "GridCount", "20");
        EXPECT_TRUE(shownDialog.isVisible());
        EXPECT_FLOAT_EQ(settings().GridCount, 20.0f);
        // A line edit does not handle Escape, so the key passes on to the dialog, which closes as
        // cancelled.
        QTest::keyClick(child<QLineEdit>(shownDialog, "Border"), Qt::Key_Escape);
    });
    d.exec();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(outputs.printedDocuments, 0);
    EXPECT_TRUE(outputs.preview.empty());
}

TEST_F(PrintChartDialog, SelectFontStoresTheChoiceAndCancelChangesNothing)
{
    printing::GMXPrint2& d = shown();
    fileDialogs.answerFont(FontChoice{"Liberation Serif", 12.0f, true, false});
    child(d, "SelectFont")->click();
    // The name is padded with blanks to the field's width: 16 characters and 32 blanks fill 48.
    EXPECT_EQ(FixedBytesToString(settings().FontName), "Liberation Serif" + std::string(32, ' '));
    EXPECT_FLOAT_EQ(settings().FontSize, 12.0f);
    EXPECT_EQ(settings().FontBold, -1);
    EXPECT_EQ(settings().FontItalic, 0);
    EXPECT_EQ(Text(d, "TextFont"), "Liberation Serif");
    // An empty answer plays the user cancelling the font dialog; the record and the label must
    // both keep the earlier choice.
    fileDialogs.answerFont(std::nullopt);
    child(d, "SelectFont")->click();
    EXPECT_EQ(FixedBytesToTrimmed(settings().FontName), "Liberation Serif");
    EXPECT_EQ(Text(d, "TextFont"), "Liberation Serif");
    EXPECT_TRUE(prompt.asked().empty());
}

// The dialog as a person sees it, its first and last tabs, against kept pictures.
TEST_F(PrintChartDialog, LooksAsKept)
{
    // Set before the dialog loads, so that the center marks box looks the same in the picture on
    // every run.
    settings().ShowCenter = -1;
    printing::GMXPrint2& d = shown();
    ExpectGoldenPicture(d.grab().toImage(), QStringLiteral("printing"), QStringLiteral("print-dialog.png"));
    // Index 3 is the Format tab; the first picture needs no switch because the dialog opens on
    // Main.
    d.SSActiveTabs1->setCurrentIndex(3);
    ExpectGoldenPicture(d.grab().toImage(), QStringLiteral("printing"), QStringLiteral("print-dialog-format.png"));
}

} // namespace
} // namespace gmh::test
