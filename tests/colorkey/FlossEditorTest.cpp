// The floss table editor on the shipped tables: loading, the fields' typing rules, Add, Change,
// Delete, Sort, the DMC look-up and what closing hands back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "KeyEditorSupport.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTableEditor.h"
#include "colorkey/FlossTables.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "settings/Options.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// Starts each test on table 0, sorted by number and unmodified. The tables and their Modified
// flags are globals that the dialog edits in place, so the tests compare those globals before and
// after pressing its buttons.
class FlossEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::iFlossSort = 0;
        ListFlossTables();
        open(0);
    }
    // The flag belongs to whichever table the test left current, which may be table 1, and would
    // otherwise carry over into the next test.
    void TearDown() override { FlossTables[static_cast<size_t>(iFlossTableCur)].Modified = 0; }

    // Must be called before the dialog is built, because the constructor loads its list from the
    // current table. A failing ASSERT leaves this helper, not the test that called it.
    void open(int32_t table)
    {
        iFlossTableCur = table;
        ASSERT_TRUE(ReadFlossTable());
        FlossTables[static_cast<size_t>(table)].Modified = 0;
    }
    // 0 means unchanged and -1 changed.
    static int16_t modified() { return FlossTables[static_cast<size_t>(iFlossTableCur)].Modified; }

    // Throws on a missing control, so the test fails with the control's name instead of crashing
    // on a null pointer.
    template <class W>
    static W& child(ChgFloss& d, const QString& name)
    {
        W* w = d.findChild<W*>(name);
        if (!w)
            throw std::runtime_error("no control " + name.toStdString());
        return *w;
    }
    static QLineEdit& box(ChgFloss& d, const QString& name) { return child<QLineEdit>(d, name); }
    // k is 0 for red, 1 for green and 2 for blue.
    static QLineEdit& rgb(ChgFloss& d, int k) { return box(d, "RGBNo1_" + QString::number(k)); }
    static QScrollBar& scroll(ChgFloss& d, const char* name) { return child<QScrollBar>(d, name); }
    static FlossColorList& list(ChgFloss& d) { return child<FlossColorList>(d, "MhListBox"); }
    static void press(ChgFloss& d, const char* name) { QTest::mouseClick(&child<QPushButton>(d, name), Qt::LeftButton); }
    // The box's text becomes `text` in one change, as a paste over the whole text makes it.
    static void type(QLineEdit& b, const QString& text)
    {
        b.setFocus();
        // Setting the text whole matters to the range tests: typed key by key, 300 would pass
        // through 3 and 30, which are valid values that would move the slider.
        b.setText(text);
    }
    static std::string trimmed(const std::string& s) { return Trim(s); }
    // Uses LastIndex rather than back(), since the arrays may hold spare elements beyond the last
    // color. An added color gets the next entry index, whatever the sort order.
    static const FlossEntry& last() { return FlossEntries[static_cast<size_t>(FlossHeader.LastIndex)]; }
    // The display row of a DMC number.
    static int32_t rowOf(const std::string& number) { return test::FlossDisplayRowOf(number); }

    test::TempDir data_;
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().string()};
    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
};

TEST_F(FlossEditor, TheDmcTableLoadsWithoutTheLookUpAndIsGrabbed)
{
    ChgFloss d;
    EXPECT_FALSE(child<QPushButton>(d, "GetDMC").isEnabled());
    EXPECT_TRUE(d.DMCEntries.empty()) << "table 0 does not read GMDMC.CLR again";
    EXPECT_EQ(list(d).RowCount(), FlossHeader.LastIndex + 1);
    EXPECT_EQ(child<QLabel>(d, "NoColors").text(), "Number of colors in table: " + QString::number(FlossHeader.LastIndex + 1));
    EXPECT_EQ(child<QLabel>(d, "SortOrder").text(), "Sorted by color number");
    EXPECT_EQ(child<QLabel>(d, "TableName").text().size(), 15) << "the stored name, blanks kept";
    EXPECT_EQ(d.SampleColor(), d.palette().color(QPalette::Window)) << "nothing painted before a pick";
    d.resize(720, 520);
    d.show();
    list(d).SetSelectedRow(rowOf("3865"));
    EXPECT_EQ(box(d, "ColorNo").text(), "3865");
    test::EnsureSymbolFonts();
    d.grab().save(test::PicturePath("floss-editor.png"));
    EXPECT_TRUE(prompt_.asked().empty());
}

TEST_F(FlossEditor, AddRefusesBlankColorsAndFillsInAMissingName)
{
    open(1);
    ChgFloss d;
    const int32_t before = FlossHeader.LastIndex;
    press(d, "AddEntry");
    EXPECT_EQ(prompt_.lastText(), "A color name or number must be present to add the new color");
    EXPECT_EQ(prompt_.asked().back().title, "Change Color Table");
    EXPECT_EQ(FlossHeader.LastIndex, before);
    EXPECT_EQ(modified(), 0);

    const std::string longName = "A long name of exactly forty characters..";
    // The literal has 41 characters, so substr drops its final dot and the text exactly fills the
    // 40-character field.
    type(box(d, "LongName"), QString::fromStdString(longName.substr(0, 40)));
    type(box(d, "ColorNo"), "0042");
    press(d, "AddEntry");
    // The empty short name is filled from the long one, cut to the field's 15 characters.
    EXPECT_EQ(FixedBytesToString(last().ShortName), longName.substr(0, 15));
    // The leading zeros go, a blank is put in front and the rest is padded to 7 characters.
    EXPECT_EQ(FixedBytesToString(last().Number), " 42    ") << "normalised like every typed number";
    EXPECT_EQ(FixedBytesToString(last().Company), FixedBytesToString(FlossTables[1].Company));

    type(box(d, "LongName"), "");
    // Now the other way round: the long name is missing and is filled from the short one, padded
    // from 10 to 40 characters.
    type(box(d, "ShortName"), "Only short");
    press(d, "AddEntry");
    EXPECT_EQ(FixedBytesToString(last().LongName), "Only short" + std::string(30, ' '));
    // Two colors were added, as the refused first press does not count. The row count is one more
    // than LastIndex, hence before + 3.
    EXPECT_EQ(FlossHeader.LastIndex, before + 2);
    EXPECT_EQ(list(d).RowCount(), before + 3);
    EXPECT_EQ(list(d).SelectedRow(), -1) << "the new row is not picked";
    EXPECT_EQ(child<QLabel>(d, "NoColors").text(), "Number of colors in table: " + QString::number(before + 3));
    EXPECT_EQ(modified(), -1);
}

TEST_F(FlossEditor, AddOnFullArraysGrowsAllThreeByFifty)
{
    open(1);
    // For a LastIndex of 99, bound is 100 and the arrays are cut to 101 elements. Adding one color
    // then grows them to 151, and the three must stay equally long because they share their
    // bounds.
    const int32_t bound = FlossHeader.LastIndex + 1;
    FlossEntries.resize(static_cast<size_t>(bound) + 1);
    FlossRGB.resize(static_cast<size_t>(bound) + 1);
    FlossSortIndex.resize(static_cast<size_t>(bound) + 1);
    ChgFloss d;
    type(box(d, "ColorNo"), "9");
    press(d, "AddEntry");
    EXPECT_EQ(FlossEntries.size(), static_cast<size_t>(bound) + 51);
    EXPECT_EQ(FlossRGB.size(), FlossEntries.size());
    EXPECT_EQ(FlossSortIndex.size(), FlossEntries.size());
    EXPECT_EQ(list(d).RowText(list(d).RowCount() - 1).substr(0, 1), "9") << "the new color is the last row";
}

TEST_F(FlossEditor, ChangeAndDeleteActOnlyOnAPickedRow)
{
    ChgFloss d;
    for (const char* button : {"ChangeEntry", "DeleteEntry"}) {
        press(d, button);
        EXPECT_EQ(prompt_.lastText(), "No color has been selected to change") << button;
    }
    const int32_t count = FlossHeader.LastIndex + 1;
    const int32_t row = rowOf("310");
    list(d).SetSelectedRow(row);
    // The row is the position in the sorted list and the entry the index into FlossEntries. The
    // two differ, so the stored data is checked by entry and the list text by row.
    const int32_t entry = d.iSelectedEntry;
    type(box(d, "ShortName"), "Deep black");
    press(d, "ChangeEntry");
    EXPECT_EQ(trimmed(FixedBytesToString(FlossEntries[static_cast<size_t>(entry)].ShortName)), "Deep black");
    // Change rewrites the row in place without sorting again. The number loses its padding, while
    // the name keeps its 15 characters.
    EXPECT_EQ(list(d).RowText(row), "310\tDeep black     ");
    EXPECT_EQ(modified(), -1);

    press(d, "DeleteEntry");
    EXPECT_EQ(FlossHeader.LastIndex + 1, count - 1);
    EXPECT_EQ(rowOf("310"), -1);
    EXPECT_EQ(d.iSelectedRow, -1);
    EXPECT_EQ(box(d, "ColorNo").text(), "310") << "the fields keep the deleted color";
    // Counts prompts because the expected message has been shown before, so its text alone could
    // not prove that a new one appeared.
    const size_t asked = prompt_.asked().size();
    press(d, "DeleteEntry");
    EXPECT_EQ(prompt_.asked().size(), asked + 1) << "a second Delete has no row";
}

TEST_F(FlossEditor, TheLastColorCannotBeDeleted)
{
    open(1);
    FlossEntries[0] = FlossEntry();
    StringToFixedBytes(FlossEntries[0].Number, "1");
    FlossSortIndex[0] = 0;
    // Shrinks the table to one color through LastIndex alone. The other elements stay in the
    // arrays but no longer count, and row 0 must point at entry 0 for the pick below to work.
    FlossHeader.LastIndex = 0;
    ChgFloss d;
    list(d).SetSelectedRow(0);
    press(d, "DeleteEntry");
    EXPECT_EQ(prompt_.lastText(), "The color cannot be deleted. The color table must have at least one color.");
    EXPECT_EQ(FlossHeader.LastIndex, 0);
}

TEST_F(FlossEditor, TypedRgbValuesOutsideTheRangeWaitForTheBoxToBeLeft)
{
    ChgFloss d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "leaving a box needs the focus";
    auto& red = scroll(d, "HScrollRed");
    // A slider move updates its number box even without a picked row; just the color sample waits
    // for one.
    red.setValue(40);
    EXPECT_EQ(rgb(d, 0).text(), "40");
    EXPECT_EQ(d.SampleColor(), d.palette().color(QPalette::Window)) << "no row picked: the sample stays";
    list(d).SetSelectedRow(rowOf("3865"));
    const QColor sample = d.SampleColor();
    const int before = red.value();
    // 300 stays in the box while slider and sample keep their old values. Leaving the box with Tab
    // then holds it to 255 and moves the slider along.
    type(rgb(d, 0), "300");
    EXPECT_EQ(red.value(), before);
    EXPECT_EQ(d.SampleColor(), sample);
    QTest::keyClick(&rgb(d, 0), Qt::Key_Tab);
    EXPECT_EQ(rgb(d, 0).text(), "255");
    EXPECT_EQ(red.value(), 255);
    type(rgb(d, 1), "-5");
    QTest::keyClick(&rgb(d, 1), Qt::Key_Tab);
    EXPECT_EQ(rgb(d, 1).text(), "0");
    // Empty text counts as 0 at once, without leaving the box, unlike a number out of range. With
    // red held at 255 and green at 0, the sample turns pure red.
    type(rgb(d, 2), "");
    EXPECT_EQ(d.EditEntry.Blue, 0);
    EXPECT_EQ(scroll(d, "HScrollBlue").value(), 0);
    EXPECT_EQ(d.SampleColor(), QColor(255, 0, 0));
}

TEST_F(FlossEditor, FamilyAndItemKeepTheirLastAcceptedValue)
{
    open(1);
    ChgFloss d;
    type(box(d, "Family"), "12");
    // The refused 1000 puts back the last accepted 12 instead of being cut to a limit.
    type(box(d, "Family"), "1000");
    EXPECT_EQ(box(d, "Family").text(), "12");
    EXPECT_EQ(d.iLastFamily, 12);
    type(box(d, "FamilyItem"), "abc");
    EXPECT_EQ(box(d, "FamilyItem").text(), "abc") << "text without a number counts as 0";
    // Add refuses a color with neither name nor number, so a number is needed to get Family and
    // Item stored.
    type(box(d, "ColorNo"), "7");
    press(d, "AddEntry");
    EXPECT_EQ(last().Family, 12);
    EXPECT_EQ(last().Item, 0);
}

TEST_F(FlossEditor, GetDmcFillsTheColorAndKeepsTheTypedNumbers)
{
    open(1);
    ChgFloss d;
    EXPECT_TRUE(child<QPushButton>(d, "GetDMC").isEnabled());
    // For a table other than 0 the constructor also reads the DMC colors, and the look-up below
    // searches that copy.
    ASSERT_FALSE(d.DMCEntries.empty());
    press(d, "GetDMC");
    EXPECT_EQ(prompt_.lastText(), "No DMC color was entered.");
    EXPECT_EQ(prompt_.asked().back().title, "Edit Floss Table");
    type(box(d, "DMCEquiv"), "99999");
    press(d, "GetDMC");
    EXPECT_EQ(box(d, "LongName").text(), "") << "no match changes nothing";

    type(box(d, "ColorNo"), "C1");
    // The blanks are trimmed before comparing, and the trimmed "310" is written back to the box.
    // ColorNo must stay "C1" and not take the DMC number.
    type(box(d, "DMCEquiv"), " 310 ");
    press(d, "GetDMC");
    const FlossEntry* dmc = nullptr;
    for (const FlossEntry& e : d.DMCEntries)
        if (Trim(FixedBytesToString(e.Number)) == "310")
            dmc = &e;
    ASSERT_NE(dmc, nullptr);
    EXPECT_EQ(box(d, "ColorNo").text(), "C1");
    EXPECT_EQ(box(d, "DMCEquiv").text(), "310");
    EXPECT_EQ(box(d, "LongName").text().toStdString(), Trim(FixedBytesToString(dmc->LongName)));
    EXPECT_EQ(rgb(d, 0).text(), QString::number(dmc->Red));
    EXPECT_EQ(d.SampleColor(), QColor(dmc->Red, dmc->Green, dmc->Blue)) << "the sample shows the DMC color";
    // The look-up paints the sample although no row is picked, but Change still needs a row and so
    // asks again.
    const size_t asked = prompt_.asked().size();
    press(d, "ChangeEntry");
    EXPECT_EQ(prompt_.asked().size(), asked + 1) << "the look-up picks no row to change";
    press(d, "AddEntry");
    // A number starting with a letter gets no blank in front, unlike " 42    ", just padding to 7
    // characters.
    EXPECT_EQ(FixedBytesToString(last().Number), "C1     ");
    EXPECT_EQ(last().Red, dmc->Red);
}

TEST_F(FlossEditor, ADamagedDmcFileLeavesTheLookUpEmpty)
{
    open(1);
    {
        // Cuts the DMC file after table 1 has been read, so the current table is intact and just
        // the constructor's own read of the DMC colors fails. That failure shows no message, and
        // neither does the look-up.
        std::ofstream cut(FlossTableFile(0), std::ios::binary | std::ios::trunc);
        cut << "GMDMC";
    }
    ChgFloss d;
    EXPECT_TRUE(d.DMCEntries.empty());
    type(box(d, "DMCEquiv"), "310");
    press(d, "GetDMC");
    EXPECT_TRUE(prompt_.asked().empty());
    EXPECT_EQ(box(d, "LongName").text(), "");
}

TEST_F(FlossEditor, CancelEscAndCloseHandBackAnUnchangedTableButOkKeepsTheFlag)
{
    // The three ways of leaving without OK are run through the same steps, as they must have the
    // same effect on the table.
    const std::function<void(ChgFloss&)> closes[] = {
        [](ChgFloss& d) { press(d, "Cancel"); },
        [](ChgFloss& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](ChgFloss& d) { d.close(); },
    };
    for (const auto& close : closes) {
        ChgFloss d;
        d.show();
        type(box(d, "ColorNo"), "1");
        press(d, "AddEntry");
        // Proves that Add had set the flag, so the 0 found after closing is the work of the
        // closing.
        ASSERT_EQ(modified(), -1);
        close(d);
        EXPECT_EQ(modified(), 0);
        EXPECT_FALSE(d.isVisible());
    }
    ChgFloss d;
    d.show();
    type(box(d, "ColorNo"), "1");
    press(d, "AddEntry");
    press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(modified(), -1);
}

TEST_F(FlossEditor, SortPutsAddedColorsInOrderAndKeepsThePick)
{
    ChgFloss d;
    type(box(d, "ColorNo"), "0.5");
    type(box(d, "ShortName"), "First");
    type(box(d, "RGBNo1_0"), "0");
    press(d, "AddEntry");
    EXPECT_EQ(list(d).RowText(list(d).RowCount() - 1), "0.5\tFirst          ");
    EXPECT_EQ(list(d).RowTextColor(list(d).RowCount() - 1), kBlack) << "the list's default until the refill";
    list(d).SetSelectedRow(rowOf("3865"));
    // Sorting rearranges FlossSortIndex and leaves the entries where they are. The new color moves
    // from the last row to row 0 and pushes others down, so the pick has to be followed by its
    // entry index, not its row.
    const int32_t entry = d.iSelectedEntry;
    press(d, "Resort");
    EXPECT_EQ(list(d).RowText(0).substr(0, 4), "0.5\t") << "sorted by number";
    EXPECT_EQ(list(d).RowTextColor(0), kWhite) << "black floss, white text after the refill";
    EXPECT_EQ(d.iSelectedEntry, entry);
    EXPECT_EQ(FlossSortIndex[static_cast<size_t>(d.iSelectedRow)], entry);
    EXPECT_EQ(list(d).SelectedRow(), d.iSelectedRow);
}

TEST_F(FlossEditor, AColorOutsideTheRangeShowsHeldAndIsStoredOnlyByChange)
{
    open(1);
    FlossEntries[0] = FlossEntry();
    StringToFixedBytes(FlossEntries[0].Number, "5");
    FlossEntries[0].Red = 300;
    FlossEntries[1] = FlossEntries[0];
    FlossSortIndex[0] = 0;
    FlossSortIndex[1] = 1;
    FlossHeader.LastIndex = 1;
    ChgFloss d;
    list(d).SetSelectedRow(0);
    EXPECT_EQ(rgb(d, 0).text(), "255");
    EXPECT_EQ(scroll(d, "HScrollRed").value(), 255);
    // Loading and picking must not alter the table: the box and slider show 255 while the entry
    // still holds 300. Change then stores what the fields show.
    EXPECT_EQ(FlossEntries[0].Red, 300);
    press(d, "ChangeEntry");
    EXPECT_EQ(FlossEntries[0].Red, 255);
}

TEST_F(FlossEditor, AFailedLoadIsReportedAndHandsBackNoChange)
{
    // The flag is set beforehand so that the 0 checked below can only come from the failed load.
    // The sort index is damaged before the dialog is built, since the constructor walks through it
    // to fill the list.
    FlossTables[0].Modified = -1;
    FlossSortIndex[0] = 100000;
    ChgFloss d;
    EXPECT_TRUE(d.loadFailed());
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.lastText(), "An unexpected error has occurred: 9");
    EXPECT_EQ(prompt_.asked()[0].title, "Change Floss Table");
    EXPECT_EQ(modified(), 0) << "the table is read again";
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}

} // namespace
