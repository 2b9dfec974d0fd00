// The Chart Text dialog driven offscreen: what a first opening shows, the refusals of Test and
// OK, the settings remembered for the run, the paste armed by OK and placed in the chart, and
// pictures of the dialog after Test.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ChartTextFixture.h"
#include "editing/ClipboardBlock.h"
#include "editing/Paste.h"
#include "engine/Engine.h"

namespace gmh::test {
namespace {

// Works the Chart Text dialog through its widgets and click methods, without a modal loop, and
// reads the results from the prompts, the remembered settings, the clipboard and the edit state.
// An accepted OK leaves a text block on the clipboard and arms the paste, which PasteFromClipboard
// then places in the chart. The settings live in globals, so a dialog built later in the same test
// sees what an earlier one stored.
class ChartTextTest : public ChartTextFixture {
protected:
    bool accepted(const imports::TextToGraph& d) { return d.result() == QDialog::Accepted; }
    void trueType(imports::TextToGraph& d, const char* text, const char* size = "12")
    {
        d.FontOption[0]->setChecked(true);
        d.TextIn->setText(text);
        // The font has to be in the list: findText gives -1 for a missing one, which would clear
        // the selection.
        d.TextFont->setCurrentIndex(d.TextFont->findText("Liberation Sans"));
        // Typed into the edit field, not picked from the list, so tests can enter sizes such as
        // "-8" or "abc".
        d.TextSize->setEditText(size);
    }
    // The texts of the prompts so far, oldest first. They pile up until prompt_ is replaced, so a
    // test with several parts assigns a fresh ScriptedPrompt in between.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& a : prompt_.asked())
            texts.push_back(a.text);
        return texts;
    }
};

TEST_F(ChartTextTest, FirstOpeningOffersTheFontsSizesAndShippedLibrary)
{
    imports::TextToGraph d;
    EXPECT_EQ(d.windowTitle(), "Chart Text");
    EXPECT_FALSE(d.FontOption[0]->isChecked());
    EXPECT_FALSE(d.FontOption[1]->isChecked());
    EXPECT_EQ(d.TextSize->currentText(), "8");
    EXPECT_EQ(d.TextSize->count(), 12);
    // The expected font follows the machine: Arial where it is listed, Liberation Sans otherwise.
    const QString wanted = d.TextFont->findText("Arial") >= 0 ? "Arial" : "Liberation Sans";
    EXPECT_EQ(d.TextFont->currentText(), wanted);
    EXPECT_EQ(d.LibraryFont->currentText(), "Gridmoor");
    EXPECT_EQ(d.TextIn->maxLength(), 99);
    for (const char* name : {"TextIn", "FontOption0", "FontOption1", "TextFont", "TextSize", "TextBold",
                             "TextItalic", "LibraryFont", "VisibleBox", "Test", "OK", "Cancel"})
        EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(ChartTextTest, ASingleScreenFontIsListed)
{
    const std::vector<std::string> saved = qt::sScreenFonts;
    qt::sScreenFonts = {"Liberation Mono"};
    imports::TextToGraph d;
    // The list is a global, so it is put back before the first assertion, which could leave the
    // test early. The dialog has filled its own list by then.
    qt::sScreenFonts = saved;
    ASSERT_EQ(d.TextFont->count(), 1);
    EXPECT_EQ(d.TextFont->currentText(), "Liberation Mono");
}

// Each block lacks one thing: the font type, then the text, then the drawing color. The old
// clipboard text has to survive all of them, which shows that no refused OK wrote a block.
TEST_F(ChartTextTest, TestAndOkRefuseWithoutFontTypeTextOrDrawingColor)
{
    clipboard_.setText("old text");
    {
        imports::TextToGraph d;
        d.TextIn->setText("A");
        d.Test_Click();
        d.OK_Click();
        EXPECT_EQ(shown(), (std::vector<std::string>{"Please choose a font type", "Please choose a font type"}));
        EXPECT_FALSE(accepted(d));
    }
    prompt_ = ScriptedPrompt();
    {
        imports::TextToGraph d;
        // Blanks alone count as no text.
        trueType(d, "   ");
        d.Test_Click();
        d.OK_Click();
        EXPECT_EQ(shown(), (std::vector<std::string>{"No text has been entered", "No text has been entered"}));
        EXPECT_FALSE(accepted(d));
    }
    prompt_ = ScriptedPrompt();
    // Starts from 0 so that the check after the refused OK can tell whether the font type was
    // stored.
    imports::iLastTextFontType = 0;
    {
        // Takes back the active entry that the fixture's SetUp set to 0, leaving no drawing color.
        // OK needs one, the preview does not.
        view().iActiveEntry = -1;
        imports::TextToGraph d;
        trueType(d, "A");
        d.OK_Click();
        EXPECT_EQ(shown(), std::vector<std::string>{"There must be at least one symbol in the color key"});
        EXPECT_EQ(imports::iLastTextFontType, 0) << "refused before anything is remembered";
        EXPECT_FALSE(accepted(d));
        EXPECT_TRUE(d.Test_Click()) << "Test still previews";
    }
    for (const auto& a : prompt_.asked())
        EXPECT_EQ(a.title, "Chart Text");
    EXPECT_EQ(clipboard_.text(), std::optional<std::string>("old text"));
    EXPECT_EQ(edit().iPastePending, 0);
}

// Zero, a negative number and a word are refused alike by Test and by OK, each with its own
// prompt, so every size gives the same text twice.
TEST_F(ChartTextTest, ASizeThatIsNoPositiveNumberPastesNothing)
{
    clipboard_.setText("old text");
    for (const char* size : {"0", "-8", "abc"}) {
        prompt_ = ScriptedPrompt();
        imports::TextToGraph d;
        trueType(d, "Gridmoor", size);
        EXPECT_FALSE(d.Test_Click());
        d.OK_Click();
        EXPECT_EQ(shown(), (std::vector<std::string>{"Font Size must be numeric and greater than zero",
                                                     "Font Size must be numeric and greater than zero"}))
            << size;
        EXPECT_FALSE(accepted(d)) << size;
    }
    EXPECT_EQ(clipboard_.text(), std::optional<std::string>("old text"));
    EXPECT_EQ(edit().iPastePending, 0);
    EXPECT_FALSE(controls::FrameToolPressed("ToolPaste"));
}

TEST_F(ChartTextTest, OkRemembersTheSettingsForTheNextOpeningAndCancelDoesNot)
{
    {
        imports::TextToGraph d;
        // The size is remembered as the number it begins with: "12.5abc" becomes "12.5". In the
        // test above, "abc" has no such number and is refused.
        trueType(d, "Hi", "12.5abc");
        d.TextBold->setChecked(true);
        d.OK_Click();
        ASSERT_TRUE(accepted(d));
    }
    EXPECT_EQ(imports::iLastTextFontType, 1);
    EXPECT_EQ(imports::sLastTextSize, "12.5");
    {
        imports::TextToGraph d;
        EXPECT_EQ(d.TextIn->text(), "Hi");
        EXPECT_TRUE(d.FontOption[0]->isChecked());
        EXPECT_EQ(d.TextFont->currentText(), "Liberation Sans");
        EXPECT_EQ(d.TextSize->currentText(), "12.5");
        EXPECT_TRUE(d.TextBold->isChecked());
        EXPECT_FALSE(d.TextItalic->isChecked());
        EXPECT_EQ(d.LibraryFont->currentText(), "Gridmoor");
        d.FontOption[1]->setChecked(true);
        d.TextItalic->setChecked(true);
        d.Cancel_Click();
    }
    // A third dialog shows what Cancel left behind: the library font option and italic chosen in
    // the second one are gone, and the values from OK still stand.
    imports::TextToGraph d;
    EXPECT_TRUE(d.FontOption[0]->isChecked());
    EXPECT_FALSE(d.FontOption[1]->isChecked());
    EXPECT_FALSE(d.TextItalic->isChecked());
}

TEST_F(ChartTextTest, OkArmsThePasteAndTheClickPlacesTheText)
{
    imports::TextToGraph d;
    trueType(d, "Gridmoor");
    d.OK_Click();
    ASSERT_TRUE(accepted(d)) << prompt_.lastText();
    EXPECT_TRUE(controls::FrameToolPressed("ToolPaste"));
    EXPECT_EQ(edit().iPastePending, -1);
    EXPECT_EQ(edit().iPasteCol, -1);
    ASSERT_TRUE(clipboard_.text().has_value());
    // Reads the block back from the clipboard text, so that the paste size and the placed cells
    // are checked against what was really written there.
    const BlockReading read = ReadClipboardBlock(*clipboard_.text());
    ASSERT_EQ(read.fault, BlockFault::None) << read.reason;
    EXPECT_EQ(PasteWidth, read.block.width);
    EXPECT_EQ(PasteHeight, read.block.height);
    // Without this, an empty block would pass the final comparison as 0 placed of 0 cells.
    ASSERT_FALSE(read.block.cells.empty());

    // The click on cell (3, 4) of the chart.
    const int32_t keyBefore = window->GMGraph().ColorKey().NoOfSymbols();
    // One pixel inside the cell's corner: with cells 10 wide, x is 31, which lies in column 3 (30
    // to 39).
    PasteFromClipboard(window->GMGraph(), view(), float(3 * view().iCellWidth + 1), float(4 * view().iCellHeight + 1));
    EXPECT_EQ(window->GMGraph().ColorKey().NoOfSymbols(), keyBefore) << "the drawing color is no new entry";
    int placed = 0;
    for (const BlockCell& c : read.block.cells) {
        SymbolCell cell;
        // Block cells count from the block's own corner, so the first visible column and the
        // clicked cell are added. With iFirstCol at 1, block column 2 is looked up at 1 + 3 + 2 =
        // 6.
        pbGetSymbolArray(window->iInstance, view().iFirstCol + 3 + c.column, view().iFirstRow + 4 + c.row, cell);
        placed += cell.shape == 1 && cell.part[0] == 1 ? 1 : 0;
    }
    EXPECT_EQ(placed, static_cast<int>(read.block.cells.size())) << prompt_.lastText();
}

TEST_F(ChartTextTest, PicturesAfterTest)
{
    {
        imports::TextToGraph d;
        trueType(d, "Gridmoor");
        d.show();
        QCoreApplication::processEvents();
        // Taken after the events are processed, when the layout has settled; otherwise the first
        // layout could pass for a change made by Test.
        const QRect before = d.geometry(), boxBefore = d.VisibleBox->geometry();
        ASSERT_TRUE(d.Test_Click());
        QCoreApplication::processEvents();
        EXPECT_EQ(d.geometry(), before) << "the preview's space is there from the start";
        EXPECT_EQ(d.VisibleBox->geometry(), boxBefore);
        EXPECT_LE(d.visiblePicture().height(), d.VisibleBox->height());
        grab(d, "chart-text.png");
    }
    // The first dialog was never accepted, so nothing was remembered, and the font type and text
    // are set again here.
    imports::TextToGraph d;
    d.FontOption[1]->setChecked(true);
    d.TextIn->setText("Gridmoor");
    d.show();
    ASSERT_TRUE(d.Test_Click()) << prompt_.lastText();
    EXPECT_EQ(d.iTextRows, 8);
    EXPECT_EQ(d.visiblePicture().height(), 45);
    grab(d, "chart-text-library.png");
}

} // namespace
} // namespace gmh::test
