/*
 * Drives the colour key editor the way a user would, with mouse clicks, keys and tab changes on
 * its named child widgets. The dialog edits a working copy, so the tests look at workingCopy()
 * while it is open and at the chart's own key after OK or Escape. Messages go to the scripted
 * prompt of the base fixture, where their text is checked. Pickers open modally from inside a
 * click, so their handling has to be queued before that click. View records and floss tables are
 * globals that SetUp prepares for each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "KeyEditorSupport.h"
#include "colorkey/ChartMaintenance.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTables.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/PictureBox.h"
#include "document/FlossConversion.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "support/RestoreOnExit.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// The dialog on the chart of slot 2, with the shipped DMC table current.
class KeyEditorDialog : public test::KeyChartTest {
protected:
    // Takes its copy while the fixture is built, before SetUp changes the strand counts, and puts
    // it back when the fixture is destroyed.
    test::RestoreOnExit<ChartView> defaultView{DefaultView};

    void SetUp() override
    {
        KeyChartTest::SetUp();
        test::EnsureSymbolFonts();
        ListFlossTables();
        // Chosen before the read, because ReadFlossTable loads the table this index names. It also
        // undoes a table switch left by an earlier test.
        iFlossTableCur = 0;
        ASSERT_TRUE(ReadFlossTable());
        // The two counts differ so that a colour's strands show which default was used: 3 for a
        // symbol, 2 for a line.
        DefaultView.iStrandsSymbols = 3;
        DefaultView.iStrandsLines = 2;
        view().iSymbolView = 1;
    }

    // A missing widget is reported by name and null is returned. ASSERT cannot be used here, since
    // it needs a function that returns nothing.
    template <class W>
    W* child(ChartMaintenance& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(ChartMaintenance& d, const char* name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }
    // Aims 19 pixels inside the cell's corner, so the click lands in the cell and not on its
    // border.
    void clickCell(ChartMaintenance& d, int32_t entry)
    {
        const CanvasPoint o = KeyListCellOrigin(entry);
        QTest::mouseClick(child<PictureBox>(d, "ListChart"), Qt::LeftButton, {}, QPoint(o.x + 19, o.y + 19));
    }
    // The display row of a DMC number.
    static int32_t RowOf(const std::string& number) { return test::FlossDisplayRowOf(number); }

    test::TempDir data_;
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().string()};
};

TEST_F(KeyEditorDialog, PictureOfTwelveDmcColorsWithTheFourthEntrySelected)
{
    addSymbols(12, 20);
    for (int32_t i = 0; i < 12; ++i) {
        // Steps through the display order in strides of 37, from row 5 to row 412, to get colours
        // that differ widely. FlossSortIndex turns a display row into a record number.
        const FlossEntry& e = FlossEntries[static_cast<size_t>(FlossSortIndex[static_cast<size_t>(i * 37 + 5)])];
        ColorKeyColor c;
        ConvertFlossRecord(c, e, -1);
        graph->ColorKey().SetSymbolFloss(i, c);
    }
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    clickCell(dialog, 3);
    // The swatch belongs to this tab and needs a selected entry, hence the cell click first.
    child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
    EXPECT_EQ(dialog.workingCopy().CurrentEntry, 3);
    EXPECT_TRUE(child<QWidget>(dialog, "DummyPicture")->isVisible());
    EXPECT_TRUE(dialog.grab().save(test::PicturePath("key-editor.png")));
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(KeyEditorDialog, CancelLeavesTheKeyAndOkWritesItBackAndMarksTheChart)
{
    addSymbols(4);
    const auto before = glyphs();
    view().iModified = 0;
    {
        ChartMaintenance dialog(*graph, kSlot);
        dialog.show();
        clickCell(dialog, 1);
        click(dialog, "Delete");
        // EntryCount is the index of the last entry, not a count: four entries give 3, and one
        // deletion leaves 2.
        EXPECT_EQ(dialog.workingCopy().EntryCount, 2);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_EQ(glyphs(), before);
    EXPECT_EQ(view().iModified, 0);
    {
        ChartMaintenance dialog(*graph, kSlot);
        // Selects the last entry before the dialog shows. Deleting it leaves no entry at that
        // position, so the selection drops to -1 and the next Delete only brings a message.
        dialog.SymbolLineSelected(3);
        dialog.show();
        click(dialog, "Delete");
        EXPECT_EQ(dialog.workingCopy().CurrentEntry, -1) << "the last entry went";
        EXPECT_FALSE(child<QPushButton>(dialog, "ChangeSymbol")->isEnabled());
        click(dialog, "Delete");
        EXPECT_EQ(prompt.lastText(), "No symbol is selected");
        click(dialog, "OK");
    }
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(view().iModified, -1);
}

// Deleting entries in the key editor keeps the user drawing with the color chosen before.
TEST_F(KeyEditorDialog, TheDrawingColorFollowsItsEntryThroughTheDeletions)
{
    const struct {
        const char* name;
        std::vector<int32_t> deleted; // list rows clicked and deleted, in turn
        int32_t before, after;
    } cases[] = {
        {"BelowIt", {1}, 3, 2},
        {"TwoBelowIt", {0, 0}, 3, 1},
        {"AboveIt", {4}, 3, 3},
        {"ItsOwnEntry", {3}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addSymbols(5);
        // Noted before the deletions, to prove that the new index still means the same symbol and
        // not just the right number.
        const int32_t glyph = graph->ColorKey().ChartSymbol(c.before);
        view().iSymbolMode = -1;
        view().iActiveEntry = view().iActiveSymbol = c.before;
        {
            ChartMaintenance dialog(*graph, kSlot);
            dialog.show();
            for (const int32_t entry : c.deleted) {
                clickCell(dialog, entry);
                click(dialog, "Delete");
            }
            click(dialog, "OK");
        }
        EXPECT_EQ(view().iActiveEntry, c.after);
        EXPECT_EQ(view().iActiveSymbol, c.after);
        // At 0 the chosen entry itself is gone, so there is no old glyph to compare.
        if (c.after != 0) {
            EXPECT_EQ(graph->ColorKey().ChartSymbol(c.after), glyph);
        }
        // NoOfSymbols gives the last index, so -1 means an empty key. Emptying it makes the next
        // row's entries start at 0 again.
        while (graph->ColorKey().NoOfSymbols() >= 0)
            graph->ColorKey().DeleteSymbolFromKey(0);
    }
}

TEST_F(KeyEditorDialog, AreaOnlyDeletesInsideTheSelectionAtOnceAndKeepsTheList)
{
    addSymbols(2);
    // Both cells use key entry 0, which a cell stores as 1 because 0 means empty. The selection
    // set below covers the first cell and not the second.
    setCell(0, 0, test::cell(1, 1));
    setCell(5, 0, test::cell(1, 1));
    // Starts from a cleared state, so that no selection from an earlier test remains.
    EditStates[kSlot] = EditState{};
    EditStates[kSlot].iSelBox = -1;
    EditStates[kSlot].iSelX2 = 30;
    EditStates[kSlot].iSelY2 = 10;
    view().iModified = 0;
    {
        ChartMaintenance dialog(*graph, kSlot);
        // Set before the dialog shows. In this mode Delete works on the chart's cells directly and
        // not on the working copy, so Escape cannot take it back.
        dialog.AreaOnly = true;
        dialog.show();
        clickCell(dialog, 0);
        EXPECT_FALSE(child<QPushButton>(dialog, "ChangeSymbol")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, "Add")->isEnabled());
        click(dialog, "Delete");
        EXPECT_EQ(dialog.workingCopy().EntryCount, 1) << "the key entry stays";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_EQ(cellAt(0, 0).part[0], 0);
    EXPECT_EQ(cellAt(5, 0).part[0], 1);
    EXPECT_EQ(view().iModified, -1) << "the deletion stays after Cancel, so the chart is marked";
}

TEST_F(KeyEditorDialog, TheFrenchKnotSymbolCannotChangeWhileKnotsExist)
{
    addSymbols(1, kDefaultGlyph);
    graph->AddSpecial(false, test::knot(1, 1, 1));
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    clickCell(dialog, 0);
    // No picker handling is queued: the refusal has to come first, as an open modal picker would
    // hold this click up.
    click(dialog, "ChangeSymbol");
    EXPECT_EQ(prompt.lastText(), "This symbol cannot be changed to another symbol as it is used for French knots.");
}

TEST_F(KeyEditorDialog, ChangeColorFillsTheShownColorTabWithTheModesStrands)
{
    addSymbols(1);
    const int32_t row = RowOf("310");
    ASSERT_GE(row, 0);
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    // The missing symbol is reported before the missing colour, so each message needs one more
    // step done: first the cell, then the list row.
    click(dialog, "ChangeColor");
    EXPECT_EQ(prompt.lastText(), "No symbol has been selected");
    clickCell(dialog, 0);
    click(dialog, "ChangeColor");
    EXPECT_EQ(prompt.lastText(), "No color has been selected");
    dialog.findChild<FlossColorList*>("MhListBox")->SetSelectedRow(row);
    click(dialog, "ChangeColor");
    const ColorKeyColor& c1 = dialog.workingCopy().SymbolColor1[0];
    EXPECT_EQ(Trim(FixedBytesToString(c1.number)), "310");
    EXPECT_EQ(c1.strands, 3);
    // The tab decides which colour is filled: index 2 the first, index 3 the second. The list row
    // is still selected from before.
    child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(3);
    click(dialog, "ChangeColor");
    EXPECT_EQ(Trim(FixedBytesToString(dialog.workingCopy().SymbolColor2[0].number)), "310");
    click(dialog, "DeleteColor");
    // A red below zero means no colour. Both are empty after a single DeleteColor on the second
    // colour's tab.
    EXPECT_LT(dialog.workingCopy().SymbolColor1[0].red, 0);
    EXPECT_LT(dialog.workingCopy().SymbolColor2[0].red, 0);

    addLines({3});
    // Zero makes a dialog opened from now on edit lines, which is why a second one is built here.
    view().iSymbolMode = 0;
    ChartMaintenance lines(*graph, kSlot);
    lines.show();
    EXPECT_EQ(child<QTabWidget>(lines, "SSTab1")->tabText(0), "Line");
    EXPECT_FALSE(child<QWidget>(lines, "FrameFrequency")->isVisible());
    clickCell(lines, 0);
    lines.findChild<FlossColorList*>("MhListBox")->SetSelectedRow(row);
    click(lines, "ChangeColor");
    EXPECT_EQ(lines.workingCopy().LineColor1[0].strands, 2);
}

TEST_F(KeyEditorDialog, TypedNumbersAreHeldToTheirRanges)
{
    addSymbols(1);
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    clickCell(dialog, 0);
    child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
    QLineEdit* red = child<QLineEdit>(dialog, "RGBNo1_0");
    // Setting the text moves the slider at once, held to 255. Qt sends editingFinished only for
    // real typing, so the test emits it to have the box itself corrected.
    red->setText("300");
    EXPECT_EQ(child<QSlider>(dialog, "RGB1_0")->value(), 255);
    EXPECT_EQ(red->text(), "300") << "the box keeps what was typed until it is left";
    emit red->editingFinished();
    EXPECT_EQ(red->text(), "255");
    QLineEdit* strands = child<QLineEdit>(dialog, "Color1Strands");
    strands->setText("9");
    emit strands->editingFinished();
    EXPECT_EQ(strands->text(), "6");
    click(dialog, "OK");
    EXPECT_EQ(graph->ColorKey().GetSymbolFloss(0).red, 255);
    EXPECT_EQ(graph->ColorKey().GetSymbolFloss(0).strands, 6);
}

TEST_F(KeyEditorDialog, AFailedLoadIsReportedAndNothingIsWrittenBack)
{
    addSymbols(2);
    // The load fails inside the constructor, which still gives a usable object. The failure is
    // reported through the prompt and loadFailed().
    ChartMaintenance dialog(*graph, 12);
    EXPECT_TRUE(dialog.loadFailed());
    ASSERT_FALSE(prompt.asked().empty());
    // Searching backwards from position 0 is a test for how the text starts; only the beginning is
    // fixed.
    EXPECT_EQ(prompt.lastText().rfind("An unexpected error has occurred: 9:", 0), 0u) << prompt.lastText();
    EXPECT_NE(prompt.lastText().find(":Start"), std::string::npos);
    // Returns at once without waiting for a user, and the key keeps its glyphs.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11}));
}

TEST_F(KeyEditorDialog, TheFlossListShowsTheCurrentTableInDisplayOrder)
{
    ChartMaintenance dialog(*graph, kSlot);
    const FlossColorList* list = dialog.findChild<FlossColorList*>("MhListBox");
    // LastIndex counts from 0, so the list has one row more.
    ASSERT_EQ(list->RowCount(), FlossHeader.LastIndex + 1);
    const FlossEntry& first = FlossEntries[static_cast<size_t>(FlossSortIndex[0])];
    EXPECT_EQ(list->RowText(0), FlossRowText(first));
    // The mask keeps the three colour bytes and drops the top one.
    EXPECT_EQ(list->RowColor(0), FlossColorValue(first) & 0xFFFFFF);
    EXPECT_EQ(list->RowTextColor(0), FlossRowTextColor(first));
}

} // namespace

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <functional>

#include "colorkey/SymbolPickers.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"

namespace {

// Works the picker that the dialog opens modally, once it shows.
void WhenPickerShows(std::function<void(PickerDialog&)> work)
{
    // A zero timer fires as soon as an event loop runs, and here that is the picker's own modal
    // loop. It must therefore be set before the click that opens the picker. The work is captured
    // by copy, because this function has returned by then.
    QTimer::singleShot(0, [work] {
        auto* picker = qobject_cast<PickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        work(*picker);
    });
}

void ClickPickerCell(PickerDialog& picker, int cell)
{
    const CanvasPoint o = PickerCellOrigin(cell);
    QTest::mouseClick(&picker.box(), Qt::LeftButton, {}, QPoint(o.x + 9, o.y + 9));
}

TEST_F(KeyEditorDialog, AddAndChangeGoThroughThePickers)
{
    addSymbols(2, 50);
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    WhenPickerShows([](PickerDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), "Select A Symbol");
        // Glyph 50 is already in the key and is refused. The other two join in grid order and not
        // in click order, so 7 becomes entry 2 and 120 entry 3.
        for (int cell : {120, 50, 7})
            ClickPickerCell(picker, cell);
        picker.accept();
    });
    click(dialog, "Add");
    EXPECT_EQ(prompt.lastText(), "This symbol is already in the color key");
    EXPECT_EQ(dialog.workingCopy().EntryCount, 3);
    EXPECT_EQ(dialog.workingCopy().CurrentEntry, 2) << "the first added entry ends selected";
    EXPECT_TRUE(child<QPushButton>(dialog, "ChangeSymbol")->isEnabled());

    WhenPickerShows([](PickerDialog& picker) {
        // The picker opens on the glyph of the selected entry, here the 7 just added. Picking 9
        // replaces it in place, so the final key reads 50, 51, 9, 120.
        EXPECT_EQ(picker.grid().Current, 7);
        ClickPickerCell(picker, 9);
        picker.accept();
    });
    click(dialog, "ChangeSymbol");
    click(dialog, "OK");
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{50, 51, 9, 120}));
}

TEST_F(KeyEditorDialog, TheFlossTableSwitchIsGlobalPressesItsToolQuietlyAndSurvivesCancel)
{
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope barsScope(bars);
    std::vector<std::pair<QString, int16_t>> clicks;
    // Records iToolBusy at the moment of the press, since it is back at 0 once the switch is done.
    bars.setClickHandler([&](controls::Tool& tool) { clicks.emplace_back(tool.ToolID(), controls::iToolBusy); });
    ASSERT_GE(iFlossTableLast, 1);
    {
        ChartMaintenance dialog(*graph, kSlot);
        auto* combo = child<QComboBox>(dialog, "FlossCompany");
        ASSERT_EQ(combo->count(), iFlossTableLast + 1);
        // A marker in the loaded table: reading the file again would overwrite it. The next test's
        // SetUp reads the table anew, so the mark does not last.
        FlossEntries[0].Red = 77; // a reload would undo this
        combo->setCurrentIndex(0);
        // Qt sends activated only when a user picks an item, not for setCurrentIndex, so the test
        // emits it.
        emit combo->activated(0);
        EXPECT_EQ(FlossEntries[0].Red, 77) << "the current table is not read again";
        EXPECT_TRUE(clicks.empty());
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(iFlossTableCur, 1);
        EXPECT_EQ(child<FlossColorList>(dialog, "MhListBox")->RowCount(), FlossHeader.LastIndex + 1);
        dialog.reject();
    }
    EXPECT_EQ(iFlossTableCur, 1) << "Cancel keeps the table";
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().first, "TT01");
    EXPECT_EQ(clicks.back().second, -1) << "pressed while the dispatcher is told to ignore it";
    EXPECT_EQ(controls::iToolBusy, 0);
}

TEST_F(KeyEditorDialog, TheEquivalentBoxShowsForOtherCompaniesAndTheSwatchOnlyWithASelection)
{
    addSymbols(2);
    ColorKeyColor anchor = graph->ColorKey().GetSymbolFloss(1);
    // Makes entry 1 a colour of another company, the case in which the box for the DMC equivalent
    // appears.
    StringToFixedBytes(anchor.company, "ANC");
    graph->ColorKey().SetSymbolFloss(1, anchor);
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    auto* tabs = child<QTabWidget>(dialog, "SSTab1");
    EXPECT_FALSE(tabs->isTabEnabled(1)) << "the Options tab is shown disabled";
    tabs->setCurrentIndex(2);
    // Without a selection the slider still updates its number box, but no swatch appears.
    child<QSlider>(dialog, "RGB1_1")->setValue(40);
    EXPECT_EQ(child<QLineEdit>(dialog, "RGBNo1_1")->text(), "40");
    EXPECT_FALSE(child<QWidget>(dialog, "DummyPicture")->isVisible()) << "no swatch without a selection";
    clickCell(dialog, 1);
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(child<QWidget>(dialog, "Color1DMC")->isVisibleTo(&dialog));
    EXPECT_TRUE(child<QWidget>(dialog, "DummyPicture")->isVisible());
    child<QLineEdit>(dialog, "Color1CoID")->setText("DMC");
    // The company typed above takes effect on the box when the tab is shown again. Choosing the
    // current tab would be no change, so the test leaves it and comes back.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    EXPECT_FALSE(child<QWidget>(dialog, "Color1DMC")->isVisibleTo(&dialog));
}

} // namespace

namespace {

// Entries a damaged chart can carry: glyph 174 and line style 18, beside the picker's five.
TEST_F(KeyEditorDialog, EntriesOfADamagedChartOpenDrawAndChangeSafely)
{
    addSymbols(1, 174);
    {
        ChartMaintenance dialog(*graph, kSlot);
        dialog.show();
        clickCell(dialog, 0);
        // The picker starts with 174, which is outside its grid, and is accepted without a click.
        // The entry must then keep its glyph.
        WhenPickerShows([](PickerDialog& picker) {
            EXPECT_EQ(picker.grid().Current, 174) << "no cell of the grid is marked";
            picker.accept();
        });
        click(dialog, "ChangeSymbol");
        click(dialog, "OK");
    }
    EXPECT_EQ(glyphs(), std::vector<int32_t>{174}) << "OK without a pick changes nothing";

    addLines({0, 18, 3, 16});
    view().iSymbolMode = 0;
    view().iLineView = 1;
    ChartMaintenance lines(*graph, kSlot);
    lines.show();
    // Entry 1 is the one with style 18, so selecting it makes the dialog show the odd style as
    // well as list it.
    clickCell(lines, 1);
    EXPECT_EQ(lines.KeyListView(), 1);
    EXPECT_EQ(child<PictureBox>(lines, "ListChart")->pos(), QPoint(0, 0)) << "the short list stays at the top";
    EXPECT_FALSE(child<QWidget>(lines, "VScroll1")->isEnabled());
    EXPECT_TRUE(lines.grab().save(test::PicturePath("key-editor-lines.png")));
    EXPECT_TRUE(prompt.asked().empty());
}

// A full key refuses Add with a word and opens no picker, for symbols and for lines.
TEST_F(KeyEditorDialog, AFullKeyRefusesAddWithoutOpeningThePicker)
{
    struct Case {
        const char* what;
        bool lines;
        const char* message;
        // The last index again: 108 symbols end at 107 and five lines at 4, and a refused Add must
        // leave it there.
        int32_t lastEntry;
    };
    for (const Case& c : {Case{"symbols", false, "No more symbols can be added", 107},
                          Case{"lines", true, "No more lines can be added", 4}}) {
        SCOPED_TRACE(c.what);
        graph->ColorKey().DeleteColorKey();
        if (c.lines) {
            addLines({0, 4, 8, 12, 16});
            view().iSymbolMode = 0;
            view().iLineView = 1;
        } else {
            addSymbols(108);
            view().iSymbolMode = -1;
        }
        ChartMaintenance dialog(*graph, kSlot);
        dialog.show();
        bool pickerOpened = false;
        // A guard for the failing case: should a picker open, this notes it and closes it, so the
        // test fails instead of hanging.
        QTimer::singleShot(0, [&pickerOpened] {
            if (auto* picker = qobject_cast<PickerDialog*>(QApplication::activeModalWidget())) {
                pickerOpened = true;
                picker->reject();
            }
        });
        click(dialog, "Add");
        // With no picker there is no modal loop to fire the timer, so it is run here, while the
        // flag it refers to still exists.
        QCoreApplication::processEvents();
        EXPECT_FALSE(pickerOpened);
        EXPECT_EQ(prompt.lastText(), c.message);
        EXPECT_EQ(prompt.asked().back().title, "Change Color Key");
        EXPECT_EQ(dialog.workingCopy().EntryCount, c.lastEntry);
    }
}

} // namespace
