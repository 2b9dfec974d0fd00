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
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// The dialog on the chart of slot 2, with the shipped DMC table current.
class KeyEditorDialog : public test::KeyChartTest {
protected:
    void SetUp() override
    {
        KeyChartTest::SetUp();
        test::EnsureSymbolFonts();
        setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
        ListFlossTables();
        iFlossTableCur = 0;
        ASSERT_TRUE(ReadFlossTable());
        DefaultView.iStrandsSymbols = 3;
        DefaultView.iStrandsLines = 2;
        view().iSymbolView = 1;
    }

    template <class W>
    W* child(ChartMaintenance& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(ChartMaintenance& d, const char* name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }
    void clickCell(ChartMaintenance& d, int32_t entry)
    {
        const CanvasPoint o = KeyListCellOrigin(entry);
        QTest::mouseClick(child<PictureBox>(d, "ListChart"), Qt::LeftButton, {}, QPoint(o.x + 19, o.y + 19));
    }
    // The display row of a DMC number.
    static int32_t RowOf(const std::string& number)
    {
        for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p)
            if (Trim(FixedBytesToString(FlossEntries[static_cast<size_t>(FlossSortIndex[static_cast<size_t>(p)])].Number)) ==
                number)
                return p;
        return -1;
    }

    test::TempDir data_;
};

TEST_F(KeyEditorDialog, PictureOfTwelveDmcColorsWithTheFourthEntrySelected)
{
    addSymbols(12, 20);
    for (int32_t i = 0; i < 12; ++i) {
        const FlossEntry& e = FlossEntries[static_cast<size_t>(FlossSortIndex[static_cast<size_t>(i * 37 + 5)])];
        ColorKeyColor c;
        ConvertFlossRecord(c, e, -1);
        graph->ColorKey().SetSymbolFloss(i, c);
    }
    ChartMaintenance dialog(*graph, kSlot);
    dialog.show();
    clickCell(dialog, 3);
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
        EXPECT_EQ(dialog.workingCopy().EntryCount, 2);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_EQ(glyphs(), before);
    EXPECT_EQ(view().iModified, 0);
    {
        ChartMaintenance dialog(*graph, kSlot);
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

TEST_F(KeyEditorDialog, AreaOnlyDeletesInsideTheSelectionAtOnceAndKeepsTheList)
{
    addSymbols(2);
    setCell(0, 0, test::cell(1, 1));
    setCell(5, 0, test::cell(1, 1));
    EditStates[kSlot] = EditState{};
    EditStates[kSlot].iSelBox = -1;
    EditStates[kSlot].iSelX2 = 30;
    EditStates[kSlot].iSelY2 = 10;
    view().iModified = 0;
    {
        ChartMaintenance dialog(*graph, kSlot);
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
    child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(3);
    click(dialog, "ChangeColor");
    EXPECT_EQ(Trim(FixedBytesToString(dialog.workingCopy().SymbolColor2[0].number)), "310");
    click(dialog, "DeleteColor");
    EXPECT_LT(dialog.workingCopy().SymbolColor1[0].red, 0);
    EXPECT_LT(dialog.workingCopy().SymbolColor2[0].red, 0);

    addLines({3});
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
    ChartMaintenance dialog(*graph, 12);
    EXPECT_TRUE(dialog.loadFailed());
    ASSERT_FALSE(prompt.asked().empty());
    EXPECT_EQ(prompt.lastText().rfind("An unexpected error has occurred: 9:", 0), 0u) << prompt.lastText();
    EXPECT_NE(prompt.lastText().find(":Start"), std::string::npos);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(glyphs(), (std::vector<int32_t>{10, 11}));
}

TEST_F(KeyEditorDialog, TheFlossListShowsTheCurrentTableInDisplayOrder)
{
    ChartMaintenance dialog(*graph, kSlot);
    const FlossColorList* list = dialog.findChild<FlossColorList*>("MhListBox");
    ASSERT_EQ(list->RowCount(), FlossHeader.LastIndex + 1);
    const FlossEntry& first = FlossEntries[static_cast<size_t>(FlossSortIndex[0])];
    EXPECT_EQ(list->RowText(0), FlossRowText(first));
    EXPECT_EQ(list->RowColor(0), FlossColorValue(first) & 0xFFFFFF);
    EXPECT_EQ(list->RowTextColor(0), FlossRowTextColor(first));
}

} // namespace
