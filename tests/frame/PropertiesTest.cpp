// The chart-properties dialog: the field rules as tables, the dialog driven offscreen on a chart
// window of a whole main frame, and the Chart Properties command reached through the toolbar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "FrameFixture.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/FieldRules.h"
#include "frame/PropertiesDialog.h"
#include "frame/PropertiesRules.h"
#include "platform/FixedText.h"
#include "platform/qt/ScreenFonts.h"

namespace gmh::test {
namespace {

// One typed text goes through four rules side by side. Sides are kept between 10 and the given
// maximum in steps of 10, thread counts between 5 and 100, aspects between 1 and 100. Thus "995"
// gives a chart side of 990 but a default side of 500, as only the maximum differs between the
// two. "1e12" is read with its exponent and stops at each maximum.
TEST(PropertiesRules, NumberFieldsKeepTheirLimits)
{
    const struct {
        const char* typed;
        int32_t chartSide, defaultSide, threadCount, aspect;
    } cases[] = {
        {"255", 250, 250, 100, 100},
        {"3", 10, 10, 5, 3},
        {"abc", 10, 10, 5, 1},
        {"", 10, 10, 5, 1},
        {"9999", 1000, 500, 100, 100},
        {"600", 600, 500, 100, 100},
        {"995", 990, 500, 100, 100},
        {"999.6", 1000, 500, 100, 100}, // rounded before it is taken down to a multiple of 10
        {"14.5", 10, 10, 14, 14},       // halves to even
        {"4", 10, 10, 5, 4},
        {"12.5", 10, 10, 12, 12},
        {"-20", 10, 10, 5, 1},
        {"0", 10, 10, 5, 1},
        {"37abc", 30, 30, 37, 37}, // the leading number counts
        {"1e12", 1000, 500, 100, 100},
    };
    // Every message names the typed text, so a failure points to its row.
    for (const auto& c : cases) {
        EXPECT_EQ(frame::BlackboardSide(c.typed, frame::kMaxChartBlackboard), c.chartSide) << c.typed;
        EXPECT_EQ(frame::BlackboardSide(c.typed, frame::kMaxDefaultBlackboard), c.defaultSide) << c.typed;
        EXPECT_EQ(frame::ThreadCountField(c.typed), c.threadCount) << c.typed;
        EXPECT_EQ(frame::AspectField(c.typed), c.aspect) << c.typed;
    }
}

// usedLast is a zero-based index and -1 stands for no used cells. A side of 200 keeps cells 0 to
// 199, so it does not cut a last cell of 199, while 199 does. A side equal to the one held does
// not warn, even if used cells lie beyond it.
TEST(PropertiesRules, ASideWarnsOnlyWhenItChangesAndReachesIntoTheUsedCells)
{
    const struct {
        int32_t side, held, usedLast;
        bool warns;
    } cases[] = {{200, 250, 199, false}, {190, 250, 199, true}, {190, 190, 199, false},
                 {10, 200, -1, false},   {199, 200, 199, true}, {300, 200, 250, false}};
    for (const auto& c : cases)
        EXPECT_EQ(frame::CutsUsedArea(c.side, c.held, c.usedLast), c.warns) << c.side << " " << c.held;
}

// "arial" and "Arial" are equal when case is ignored and come out in the order given. Looking up a
// name does respect case, so the two can be told apart.
TEST(PropertiesRules, FontListIsSortedWithoutRegardToCaseAndSelectsTheExactName)
{
    const std::vector<std::string> items = frame::TextFontItems({"Zapf", "arial", "DejaVu Sans", "Arial", "courier"});
    EXPECT_EQ(items, (std::vector<std::string>{"arial", "Arial", "courier", "DejaVu Sans", "Zapf"}));
    EXPECT_EQ(frame::FontItemIndex(items, "Arial"), 1);
    EXPECT_EQ(frame::FontItemIndex(items, "ARIAL"), 0) << "no exact match: the first item";
    EXPECT_EQ(frame::FontItemIndex(items, "Missing"), 0);
    // With no fonts at all there is no first item to fall back on, and the result is -1.
    EXPECT_EQ(frame::FontItemIndex({}, "Arial"), -1);
}

// A name of blanks becomes "untitled". Texts fill their field with one byte per character, are cut
// where it ends and padded with spaces where they are shorter.
TEST(PropertiesRules, NamesAndTextsGoIntoTheHeaderAsWindows1252CutAtTheirField)
{
    EXPECT_EQ(frame::NameField("   "), "untitled");
    EXPECT_EQ(frame::NameField("  Rose  "), "Rose");
    uint8_t field[12];
    frame::SetHeaderText(field, "Grüße € und mehr");
    // The field has no terminating zero, so the length is given. The 12 bytes end with the space
    // after "und", which reading back trims. The literal is split because an "e" right after \xdf
    // would be read as another hex digit.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), 12), "Gr\xfc\xdf" "e \x80 und ");
    EXPECT_EQ(frame::HeaderText(field), "Grüße € und");
    uint8_t remarks[20];
    frame::SetHeaderText(remarks, "one\ntwo");
    // A line break is stored as two bytes, so "one", the break and "two" take 8, and the ninth
    // byte shows the padding. Reading turns the break back into a single \n.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(remarks), 9), "one\r\ntwo ");
    EXPECT_EQ(frame::HeaderText(remarks), "one\ntwo");
}

// --- The dialog on a chart window -----------------------------------------------------------

class PropertiesDialogTest : public FrameFixture {
protected:
    chartwindow::ChartWindow* w = nullptr;
    int32_t slot = -1;

    void SetUp() override
    {
        FrameFixture::SetUp();
        fonts_ = qt::sScreenFonts;
        // A fixed list keeps the tests independent of the installed fonts. Sorted without regard
        // to case it begins with "Arial", which is what a missing font falls back to.
        qt::sScreenFonts = {"Liberation Sans", "Arial", "DejaVu Sans", "courier"};
        w = open();
        ASSERT_NE(w, nullptr);
        // The slot is the chart's index into the global views and headers, and view() and header()
        // may be used only once it is set.
        slot = w->iInstance;
        StringToFixedBytes(header().sReportTitle, "A rose");
        // The remarks are put in with the two-byte break that the header holds; the dialog shows
        // it as \n.
        StringToFixedBytes(header().sRemarks, "Stitch with\r\ntwo strands");
    }
    void TearDown() override
    {
        qt::sScreenFonts = fonts_;
        FrameFixture::TearDown();
    }
    ChartView& view() { return ChartViews[static_cast<size_t>(slot)]; }
    ChartHeader& header() { return ChartHeaders[static_cast<size_t>(slot)]; }

    // Column comes before row, both counted from zero.
    void stitch(int32_t column, int32_t row)
    {
        SymbolCell cell;
        cell.shape = 1;
        cell.part[0] = 1;
        pbSetSymbolArray(slot, column, row, cell);
    }

    // Runs the dialog, doing `act` on it once it shows.
    void run(const std::function<void(QDialog&)>& act)
    {
        // The dialog holds the call below until it closes, so the work on it is queued first and
        // runs in its event loop. The function passed in has to close the dialog for run() to
        // return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->activateWindow();
            // Without an active window the fields would not gain and lose focus, and their rules
            // are applied on leaving them.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            act(*d);
        });
        frame::RunPropertiesDialog(slot);
    }
    // The kinds of widget are tried in turn, so one list of names can cover edits, lists, remarks
    // and labels. A name that is none of the first three must belong to a label.
    static QString shown(QDialog& d, const char* name)
    {
        if (auto* e = d.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* c = d.findChild<QComboBox*>(name))
            return c->currentText();
        if (auto* p = d.findChild<QPlainTextEdit*>(name))
            return p->toPlainText();
        return d.findChild<QLabel*>(name)->text();
    }
    static void type(QDialog& d, const char* name, const QString& text)
    {
        auto* e = d.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        // This takes the focus from the field before, which then applies its rule; a test types
        // into the next field to see the last one corrected.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void click(QDialog& d, const char* name) { QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton); }

    std::vector<std::string> fonts_;
};

TEST_F(PropertiesDialogTest, LoadsEveryFieldAndTheCounts)
{
    // The two stitches span columns 3 to 12 and rows 4 to 23, so the used area is 10 wide and 20
    // high. At 14 threads that gives 20 / 14 = 1.43 and 10 / 14 = 0.71.
    stitch(3, 4);
    stitch(12, 23);
    view().iThreadCount = 14;
    QStringList seen;
    run([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Chart Properties");
        auto* tabs = d.findChild<QTabWidget*>("SSTab1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0) + tabs->tabText(1) + tabs->tabText(2), "MetricsCountsDescription");
        // The order of these names is the order of the expected values after the dialog has
        // closed.
        for (const char* name : {"GraphName", "Text10", "Text11", "Text12", "Text14", "Text15", "TextFont", "GraphSizeH",
                                 "GraphSizeW", "StitchedH", "StitchedW", "SymbolCount", "LineKeyCount", "LineCount",
                                 "SpecialCount", "Text20", "Text27"})
            seen << shown(d, name);
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        d.grab().save(dir + "/properties_metrics.png");
        tabs->setCurrentIndex(1);
        d.grab().save(dir + "/properties_counts.png");
        tabs->setCurrentIndex(2);
        d.grab().save(dir + "/properties_description.png");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(seen, (QStringList{"untitled", "200", "200", "14", "10", "10", "Arial", "20", "10", "1.43", "0.71", "0",
                                 "0", "0", "0", "A rose", "Stitch with\ntwo strands"}));
}

// The stitched size is the number of cells divided by the thread count, so zero needs a case of
// its own and shows as 0.00. The fields after it must still be filled, or OK would store empty
// texts over the title and remarks.
TEST_F(PropertiesDialogTest, AThreadCountOfZeroStillLoadsEveryFieldAndOkKeepsTheTexts)
{
    view().iThreadCount = 0;
    run([&](QDialog& d) {
        EXPECT_EQ(shown(d, "StitchedH"), "0.00");
        EXPECT_EQ(shown(d, "StitchedW"), "0.00");
        EXPECT_EQ(shown(d, "GraphSizeH"), "0");
        EXPECT_EQ(shown(d, "Text20"), "A rose");
        click(d, "OK");
    });
    EXPECT_EQ(FixedBytesToTrimmed(header().sReportTitle), "A rose");
    EXPECT_EQ(FixedBytesToTrimmed(header().sRemarks), "Stitch with\r\ntwo strands");
    // OK takes the 0 up to the lowest count of 5, which is a change, so the chart is marked
    // modified with -1.
    EXPECT_EQ(view().iThreadCount, 5);
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(PropertiesDialogTest, AnOkThatChangedNothingLeavesAWideChartWholeAndUnmodified)
{
    // 600 lies above the limit of 500 for new charts but within the 1000 of an existing one. The
    // cell array is resized to match the view before a stitch goes into column 590, which a cut to
    // 500 would lose.
    view().iBlackboardWidth = 600;
    pbResizeSymbolArray(slot, view());
    stitch(590, 10);
    // The setup itself edits the chart, so undo and the modified mark are cleared; a mark found
    // afterwards then comes from the dialog.
    ActiveGraph->ResetUndo();
    view().iModified = 0;
    run([&](QDialog& d) { click(d, "OK"); });
    EXPECT_EQ(view().iBlackboardWidth, 600);
    EXPECT_EQ(view().iModified, 0);
    SymbolCell cell;
    pbGetSymbolArray(slot, 590, 10, cell);
    EXPECT_EQ(cell.shape, 1);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(PropertiesDialogTest, OkStoresEveryFieldByItsRules)
{
    view().iModified = 0;
    run([&](QDialog& d) {
        type(d, "GraphName", "   ");
        type(d, "Text10", "255");
        type(d, "Text11", "9999");
        type(d, "Text12", "4");
        type(d, "Text14", "12");
        type(d, "Text15", "10");
        d.findChild<QComboBox*>("TextFont")->setCurrentText("courier");
        type(d, "Text20", "  A wild rose, described at a length beyond what the header keeps for it  ");
        d.findChild<QPlainTextEdit*>("Text27")->setPlainText("  Backstitch last\nthen knots  ");
        // These three are already corrected while the dialog is open, because the focus has moved
        // on from each of them.
        EXPECT_EQ(shown(d, "GraphName"), "untitled");
        EXPECT_EQ(shown(d, "Text10"), "250");
        EXPECT_EQ(shown(d, "Text11"), "1000");
        click(d, "OK");
    });
    EXPECT_EQ(FixedBytesToTrimmed(header().sChartName), "untitled");
    EXPECT_EQ(view().iBlackboardHeight, 250);
    EXPECT_EQ(view().iBlackboardWidth, 1000);
    EXPECT_EQ(view().iThreadCount, 5);
    EXPECT_EQ(FixedBytesToTrimmed(header().FontName), "courier");
    // An aspect of 12 : 10 at a cell size of 10.
    EXPECT_EQ(view().iCellWidth, 10);
    // The cell height is 10 * 12 / 10 = 12 and its half 6; the width keeps the cell size of 10.
    EXPECT_EQ(view().iCellHeight, 12);
    EXPECT_EQ(view().iHalfCellWidth, 5);
    EXPECT_EQ(view().iHalfCellHeight, 6);
    EXPECT_FLOAT_EQ(view().fAspect, 1.2f);
    // The field takes 60 characters; what it keeps is trimmed.
    EXPECT_EQ(FixedBytesToTrimmed(header().sReportTitle), "A wild rose, described at a length beyond what the header");
    EXPECT_EQ(FixedBytesToTrimmed(header().sRemarks), "Backstitch last\r\nthen knots");
    EXPECT_EQ(view().iModified, -1);
    // Both sides grow from 200, so nothing can be cut and no warning is due.
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(PropertiesDialogTest, AHeightThatCutsIntoTheUsedRowsWarnsAndIsAppliedOnOk)
{
    // Row 199 is the last one of a chart 200 high. The line ends in that row too, so a height of
    // 190 cuts both.
    stitch(5, 199);
    LineRecord line;
    line.start = {1, 195, 0};
    line.end = {4, 199, 0};
    ActiveGraph->AddLine(false, line);
    run([&](QDialog& d) {
        type(d, "Text10", "200");
        type(d, "Text11", "200"); // leaving the height
        EXPECT_TRUE(prompt_.asked().empty()) << "200 keeps row 199";
        // Rows 190 to 199 would go, so leaving the field with this value warns, and the warning
        // comes before anything on the chart has changed.
        type(d, "Text10", "190");
        type(d, "Text11", "200");
        ASSERT_EQ(prompt_.asked().size(), 1u);
        EXPECT_EQ(prompt_.asked()[0].text, "Warning! Part of the chart will be lost!");
        EXPECT_EQ(prompt_.asked()[0].title, "Properties");
        click(d, "OK");
    });
    EXPECT_EQ(prompt_.asked().size(), 1u) << "OK does not warn again";
    EXPECT_EQ(view().iBlackboardHeight, 190);
    // The count is the index of the last line, so -1 means there are none.
    EXPECT_EQ(ActiveGraph->iCountLines(), -1) << "the line beyond the new last row is gone";
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(PropertiesDialogTest, AHeaderFontThatIsNotInstalledSelectsTheFirstFontWhichOkStores)
{
    StringToFixedBytes(header().FontName, "Not Installed");
    run([&](QDialog& d) {
        EXPECT_EQ(shown(d, "TextFont"), "Arial");
        click(d, "OK");
    });
    EXPECT_EQ(FixedBytesToTrimmed(header().FontName), "Arial");
}

TEST_F(PropertiesDialogTest, CancelAndEscWriteNothing)
{
    // Both ways out run through the same checks, with the mark cleared before each so that the
    // second pass does not depend on the first.
    for (bool esc : {false, true}) {
        view().iModified = 0;
        run([&](QDialog& d) {
            type(d, "GraphName", "Changed");
            type(d, "Text12", "50");
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                click(d, "Cancel");
        });
        EXPECT_EQ(FixedBytesToTrimmed(header().sChartName), "untitled") << esc;
        // 10 is the thread count the chart was opened with, not the 50 typed in.
        EXPECT_EQ(view().iThreadCount, 10) << esc;
        EXPECT_EQ(view().iModified, 0) << esc;
    }
}

// --- The command ---------------------------------------------------------------------------

using PropertiesCommand = PropertiesDialogTest;

TEST_F(PropertiesCommand, EditChartPropertiesShowsTheDialogAndRepaintsTheChart)
{
    QString title;
    // The toolbar click further down returns only after the dialog has closed, so its answer must
    // be queued before it.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        title = d->windowTitle();
        type(*d, "Text14", "20");
        click(*d, "OK");
    });
    bars().userClick(QStringLiteral("ToolProperties"));
    EXPECT_EQ(title, "Chart Properties");
    // A height of 20 against the width of 10 is an aspect of 2, so the cells become twice as high
    // as wide.
    EXPECT_EQ(view().iCellHeight, 2 * view().iCellWidth);
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    w->grab().save(dir + "/properties_tall_cells.png");
}

} // namespace
} // namespace gmh::test
