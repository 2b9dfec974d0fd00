// The size calculator: its arithmetic as tables of cases, the dialog driven offscreen, and the
// Calculator command reached through the toolbar.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FrameFixture.h"
#include "document/ChartHeader.h"
#include "document/Geometry.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/CalculatorDialog.h"
#include "frame/CalculatorRules.h"

namespace gmh::test {
namespace {

using frame::CalcSet;

// Most cases start from this set: 140 rows and 98 columns at a count of 10, so 140 / 10 = 14
// inches high and 98 / 10 = 9.8 wide. The third argument tells a chart in use (0) from an empty
// one (-1).
CalcSet chart140x98() { return frame::CalcChartSizes(140, 98, 0, 10); }

// Reads the set back as the strings the fields show, in field index order: count, rows, columns,
// height, width. Comparing strings checks the rounding and the number format together.
std::vector<std::string> texts(const CalcSet& s)
{
    std::vector<std::string> out;
    for (int i = 0; i < frame::kCalcFieldCount; ++i)
        out.push_back(frame::CalcFieldText(s, i));
    return out;
}

TEST(CalculatorRules, ChartSizesAtTenStitchesPerInch)
{
    EXPECT_EQ(texts(chart140x98()), (std::vector<std::string>{"10", "140", "98", "14", "9.8"}));
    EXPECT_EQ(FormatEighths(chart140x98().heightInches), " 14    ");
    // The eighths are rounded up, not to the nearest: 9.8 * 8 = 78.4 becomes 79, which is 9-7/8.
    // The text is seven characters wide, with blanks where a whole number has no fraction.
    EXPECT_EQ(FormatEighths(chart140x98().widthInches), "  9-7/8");
    // Nothing used: the header's figures are not read.
    EXPECT_EQ(texts(frame::CalcChartSizes(140, 98, -1, 10)), (std::vector<std::string>{"10", "0", "0", "0", "0"}));
}

TEST(CalculatorRules, LeavingAFieldTurnsItsTextIntoAValue)
{
    // Text that is no number, or a number that does not fit, becomes 0, or 1 in the count field.
    // Inches are shown with up to seven significant digits and no zero before the point, so 0.5
    // reads .5 and 1.23456789 reads 1.234568.
    const struct {
        int field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {frame::kCalcRows, "", "0"},
        {frame::kCalcRows, "abc", "0"},
        {frame::kCalcRows, "12.5", "12"},      // halves to even
        {frame::kCalcRows, "13.5", "14"},
        {frame::kCalcRows, "32767", "32767"},
        {frame::kCalcRows, "32768", "0"},      // beyond the field's 16 bits
        {frame::kCalcColumns, "-32768", "-32768"},
        {frame::kCalcColumns, "1e9", "0"},
        {frame::kCalcCount, "0", "1"},         // no count of 0: nothing could be divided by it
        {frame::kCalcCount, "-4", "1"},
        {frame::kCalcCount, "", "1"},
        {frame::kCalcCount, "14", "14"},
        {frame::kCalcHeight, "5.3", "5.3"},
        {frame::kCalcHeight, "0.5", ".5"},
        {frame::kCalcWidth, "-0.25", "-.25"},
        {frame::kCalcWidth, "letters", "0"},
        {frame::kCalcWidth, "1e39", "0"},      // beyond single precision
        {frame::kCalcHeight, "1.23456789", "1.234568"},
    };
    for (const auto& c : cases) {
        CalcSet entered = chart140x98();
        EXPECT_EQ(frame::CalcLeaveField(c.field, c.typed, entered), c.shown) << c.field << " " << c.typed;
        // The set must hold the same value as the returned text shows, because Compute works from
        // the set and not from the text.
        EXPECT_EQ(frame::CalcFieldText(entered, c.field), c.shown) << c.typed;
    }
}

// Compute from the chart of 140 rows by 98 columns at 10, after the fields were left with these
// texts (an empty text leaves the field as it was filled).
struct ComputeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    const char* count;
    const char* rows;
    const char* columns;
    const char* height;
    const char* width;
    std::vector<std::string> shown;
};

class CalculatorCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(CalculatorCompute, TakesTheFirstDifferenceInItsOrder)
{
    const ComputeCase& c = GetParam();
    const CalcSet current = chart140x98();
    // The copy takes the edits while current stays as the reference; Compute finds out what was
    // changed by comparing the two.
    CalcSet entered = current;
    const char* typed[] = {c.count, c.rows, c.columns, c.height, c.width};
    // The index picks both the text and the field, so typed must stand in field order. Empty texts
    // are skipped because leaving a field empty is an edit too: it would turn the count into 1 and
    // the rows into 0.
    for (int i = 0; i < frame::kCalcFieldCount; ++i)
        if (*typed[i])
            frame::CalcLeaveField(i, typed[i], entered);
    EXPECT_EQ(texts(frame::CalcCompute(current, entered)), c.shown);
}

// RowsWinOverInches drops the 3 inches, since changed rows come first: 100 / 10 = 10.
// InchesAtANewCount takes both sides from the inches: 5.3 * 14 = 74.2 gives 74 rows and 74 / 14 =
// 5.285714, while 9.8 * 14 = 137.2 gives 137 columns. In the last case 9999 * 10 = 99990 is held
// to 32767, the largest number a stitch field accepts, and 32767 / 10 = 3276.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorCompute,
    ::testing::Values(
        ComputeCase{"CountOnly", "14", "", "", "", "", {"14", "140", "98", "10", "7"}},
        ComputeCase{"NothingChanged", "", "", "", "", "", {"10", "140", "98", "14", "9.8"}},
        ComputeCase{"RowsWinOverInches", "", "100", "", "3", "", {"10", "100", "98", "10", "9.8"}},
        ComputeCase{"RowsAtANewCount", "20", "100", "", "", "", {"20", "100", "98", "5", "4.9"}},
        ComputeCase{"InchesFallOnWholeStitches", "", "", "", "5.33", "", {"10", "53", "98", "5.3", "9.8"}},
        ComputeCase{"InchesAtANewCount", "14", "", "", "5.3", "9.8", {"14", "74", "137", "5.285714", "9.785714"}},
        ComputeCase{"CountOfZeroIsOne", "0", "", "", "", "", {"1", "140", "98", "140", "98"}},
        ComputeCase{"StitchesFromHugeInchesStayEnterable", "", "", "", "9999", "", {"10", "32767", "98", "3276.7", "9.8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count and the height are changed in two separate computations here. The first keeps the
// stitches and leaves 98 / 14 = 7 inches of width, so the second gets 7 * 14 = 98 columns back,
// where the table's case with both edits at once ends at 137.
TEST(CalculatorRules, FivePointThreeInchesAtFourteenGiveSeventyFourRows)
{
    CalcSet current = frame::CalcCompute(chart140x98(), [] {
        CalcSet e = chart140x98();
        frame::CalcLeaveField(frame::kCalcCount, "14", e);
        return e;
    }());
    // The second round starts from the first result, so the height is the one difference Compute
    // sees.
    CalcSet entered = current;
    frame::CalcLeaveField(frame::kCalcHeight, "5.3", entered);
    current = frame::CalcCompute(current, entered);
    EXPECT_EQ(current.rows, 74);
    EXPECT_EQ(frame::CalcFieldText(current, frame::kCalcHeight), "5.285714");
    EXPECT_EQ(current.columns, 98);
}

// --- The dialog ------------------------------------------------------------------------------

class CalculatorDialog : public ::testing::Test {
protected:
    // Chart windows take the slots 0 to 9, so the records written under 11 do not meet those of an
    // open window.
    static constexpr int32_t kSlot = 11;
    ScriptedPrompt prompt;
    // Declared after prompt, so that it is built on a finished prompt and destroyed before it.
    PromptScope promptScope{prompt};

    void SetUp() override { setUsed(140, 98); }
    void TearDown() override
    {
        // The headers and views are global arrays; without this reset the next test would find
        // this one's sizes in the slot.
        ChartHeaders[kSlot] = ChartHeader{};
        ChartViews[kSlot] = ChartView{};
    }
    static void setUsed(int32_t rows, int32_t columns)
    {
        ChartHeaders[kSlot].iSavedHeight = rows;
        ChartHeaders[kSlot].iSavedWidth = columns;
        // A left edge of -1 marks a chart with nothing used, whatever the saved height and width
        // say.
        ChartViews[kSlot].iUsedLeft = rows > 0 ? 0 : -1;
    }

    // The placeholder is the %1 at the end, so the fields are named Text10 to Text14 for the
    // indexes 0 to 4.
    static QLineEdit* field(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("Text1%1").arg(i)); }
    static QStringList shown(QWidget& d)
    {
        QStringList out;
        for (int i = 0; i < frame::kCalcFieldCount; ++i)
            out << field(d, i)->text();
        out << d.findChild<QLabel*>("HeightInch")->text() << d.findChild<QLabel*>("WidthInch")->text();
        return out;
    }
    static void type(QWidget& d, int i, const QString& text)
    {
        QLineEdit* f = field(d, i);
        // Taking the focus makes the previous field lose it, which is the moment its text is
        // turned into a value. Selecting everything lets the typed keys replace the old text
        // instead of adding to it.
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    static void click(QWidget& d, const char* name) { QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton); }
};

TEST_F(CalculatorDialog, OpensOnTheChartAndComputesInPlace)
{
    frame::CalcDialog d(kSlot);
    d.show();
    d.activateWindow();
    // Qt moves the keyboard focus between fields only in an active window, and the eighths checked
    // below depend on a field losing it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.windowTitle(), "Calculator");
    EXPECT_EQ(shown(d), (QStringList{"10", "140", "98", "14", "9.8", " 14    ", "  9-7/8"}));

    type(d, frame::kCalcCount, "14");
    click(d, "OK");
    EXPECT_TRUE(d.isVisible()) << "Compute keeps the dialog open";
    EXPECT_EQ(shown(d), (QStringList{"14", "140", "98", "10", "7", " 10    ", "  7    "}));

    type(d, frame::kCalcHeight, "5.3");
    // The same 140 as before, so the rows do not count as changed and the typed height decides:
    // 5.3 * 14 = 74.2 gives 74 rows. Any other number here would win over the inches.
    type(d, frame::kCalcRows, "140"); // leaving the height field shows its eighths at once
    EXPECT_EQ(d.findChild<QLabel*>("HeightInch")->text(), "  5-3/8");
    click(d, "OK");
    // The height is now 74 / 14 = 5.285714, but 5.285714 * 8 = 42.3 still rounds up to 43 eighths,
    // so the label stays at 5-3/8.
    EXPECT_EQ(shown(d), (QStringList{"14", "74", "98", "5.285714", "7", "  5-3/8", "  7    "}));
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    d.grab().save(dir + "/calculator_dialog.png");
}

TEST_F(CalculatorDialog, ChartTakesTheUsedSizeAgainAtTheCurrentCountWithItsPanels)
{
    frame::CalcDialog d(kSlot);
    d.show();
    type(d, frame::kCalcCount, "20");
    click(d, "OK");
    // The chart changes behind the open dialog, so the figures can be right only if the button
    // reads the records anew.
    setUsed(0, 0);
    click(d, "GetGraph");
    EXPECT_EQ(shown(d), (QStringList{"20", "0", "0", "0", "0", "  0    ", "  0    "}));
    setUsed(35, 30);
    click(d, "GetGraph");
    // The count of 20 from the earlier Compute is kept: 35 / 20 = 1.75 and 30 / 20 = 1.5.
    EXPECT_EQ(shown(d), (QStringList{"20", "35", "30", "1.75", "1.5", "  1-3/4", "  1-1/2"}));
}

TEST_F(CalculatorDialog, CancelAndEscClose)
{
    for (bool esc : {false, true}) {
        frame::CalcDialog d(kSlot);
        d.show();
        if (esc)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            click(d, "Cancel");
        EXPECT_FALSE(d.isVisible()) << esc;
    }
    EXPECT_TRUE(prompt.asked().empty());
}

// --- The command ---------------------------------------------------------------------------

using CalculatorCommand = FrameFixture;

TEST_F(CalculatorCommand, ToolsCalculatorShowsTheDialogOnTheActiveChartsUsedSize)
{
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    SymbolCell cell;
    cell.shape = 1;
    cell.part[0] = 1;
    // Two cells at opposite corners span the used size: columns 2 to 99 are 98, and rows 5 to 144
    // are 140.
    pbSetSymbolArray(w->iInstance, 2, 5, cell);
    pbSetSymbolArray(w->iInstance, 2 + 97, 5 + 139, cell);
    QStringList seen;
    // The dialog is modal, so userClick below does not return until it closes. The timer is
    // therefore set first and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        seen << d->windowTitle();
        for (int i = 0; i < frame::kCalcFieldCount; ++i)
            seen << d->findChild<QLineEdit*>(QStringLiteral("Text1%1").arg(i))->text();
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        d->grab().save(dir + "/calculator_command.png");
        // Ends the modal loop; without it userClick would never come back.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    bars().userClick(QStringLiteral("ToolCalculator"));
    EXPECT_EQ(seen, (QStringList{"Calculator", "10", "140", "98", "14", "9.8"}));
    EXPECT_EQ(w->view().iModified, 0);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

} // namespace
} // namespace gmh::test
