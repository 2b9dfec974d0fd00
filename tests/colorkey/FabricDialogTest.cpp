// The fabric color dialog on a lone chart window with the shipped DMC table current.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <vector>

#include "chartwindow/WindowFixture.h"
#include "colorkey/FabricColorDialog.h"
#include "controls/StatusLine.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTables.h"
#include "document/FlossConversion.h"
#include "platform/FixedText.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

// The current floss table lives in globals, so SetUp reads it again for each test and a table
// altered by one test does not reach the next.
class FabricDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ListFlossTables();
        iFlossTableCur = 0;
        ASSERT_TRUE(ReadFlossTable());
        // Starts the chart unmodified, so a later -1 can only come from what the test did.
        w_.view().iModified = 0;
    }

    static FlossColorList& list(ChgFabrc& d) { return *d.findChild<FlossColorList*>("MhListBox"); }
    static void search(ChgFabrc& d, const QString& text)
    {
        d.findChild<QLineEdit*>("SearchText")->setText(text);
        QTest::mouseClick(d.findChild<QPushButton*>("Search"), Qt::LeftButton);
    }
    // A row is a display position, and FlossSortIndex turns it into an index into FlossEntries.
    // at() throws on a row or index outside the arrays.
    static const FlossEntry& entryAt(int32_t row)
    {
        return FlossEntries.at(static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(row))));
    }
    // Builds the expected hits in display order with the dialog's own matching rule, so the tests
    // check how the search walks through the hits, not what counts as one. LastIndex is inclusive,
    // and -1 gives no rows.
    static std::vector<int32_t> rowsMatching(const QString& s)
    {
        std::vector<int32_t> rows;
        for (int32_t r = 0; r <= FlossHeader.LastIndex; ++r)
            if (FabricSearchMatches(s, entryAt(r)))
                rows.push_back(r);
        return rows;
    }
    // Clicks Search once per expected hit and once more, recording where each click left the
    // search.
    static std::vector<int32_t> walk(ChgFabrc& d, const QString& text, size_t hits)
    {
        std::vector<int32_t> found;
        for (size_t i = 0; i <= hits; ++i) {
            search(d, text);
            found.push_back(d.LastFoundRow);
        }
        return found;
    }

    test::TempDir data_;
    // Built after data_, whose path it needs, and before SetUp runs, so ListFlossTables already
    // sees the temporary data directory.
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().string()};
    test::LoadedWindow w_;
};

TEST_F(FabricDialog, NumberSearchBringsEachPrefixHitToTheTopAndStopsAfterTheLast)
{
    ChgFabrc d(0);
    // The list needs a real height before TopRow can tell whether a hit was scrolled to the top.
    d.resize(300, 400);
    d.show();
    const std::vector<int32_t> hits = rowsMatching("38");
    ASSERT_GE(hits.size(), 3u);
    EXPECT_TRUE(Trim(FixedBytesToString(entryAt(hits[0]).Number)).starts_with("38"));
    search(d, "38");
    EXPECT_EQ(d.LastFoundRow, hits[0]);
    EXPECT_EQ(list(d).TopRow(), hits[0]);
    EXPECT_EQ(list(d).SelectedRow(), -1) << "the search selects nothing";
    // The search above has used up the first hit. With hits a, b and c, walk gets 2, clicks three
    // times and records b, c, c.
    std::vector<int32_t> found = walk(d, "38", hits.size() - 1);
    std::vector<int32_t> expected(hits.begin() + 1, hits.end());
    expected.push_back(hits.back());
    EXPECT_EQ(found, expected) << "after the last hit further clicks keep it";
}

TEST_F(FabricDialog, HitsAtTheEndOfTheListAreEachFoundOnce)
{
    ChgFabrc d(0);
    d.resize(300, 400);
    d.show();
    // The last row's name: its hits lie where the list cannot scroll them to the top.
    const QString name = QString::fromLatin1(Trim(FixedBytesToString(entryAt(FlossHeader.LastIndex).ShortName))).toUpper();
    // rowsMatching bypasses the dialog's trimming and upper-casing, so the name is passed in that
    // form already.
    const std::vector<int32_t> hits = rowsMatching(name);
    ASSERT_EQ(hits.back(), FlossHeader.LastIndex);
    std::vector<int32_t> expected = hits;
    expected.push_back(hits.back());
    EXPECT_EQ(walk(d, name, hits.size()), expected);
}

TEST_F(FabricDialog, NameSearchIgnoresCaseAndANewTextStartsAgainAtTheTop)
{
    ChgFabrc d(0);
    const std::vector<int32_t> blue = rowsMatching("BLUE");
    ASSERT_GE(blue.size(), 2u);
    // This click stops at blue[0]. The differently typed text below must move on to blue[1]
    // instead of finding blue[0] again.
    search(d, "  blue ");
    search(d, "Blue");
    EXPECT_EQ(d.LastFoundRow, blue[1]) << "the same text after trimming and upper-casing goes on";
    search(d, "38");
    EXPECT_EQ(d.LastFoundRow, rowsMatching("38")[0]);
    search(d, "   ");
    EXPECT_EQ(d.LastFoundRow, rowsMatching("38")[0]) << "an empty text does nothing";
    EXPECT_EQ(d.LastSearchText, "38");
}

TEST_F(FabricDialog, OkTakesTheSelectedColorMarksTheChartAndShowsItsName)
{
    ChgFabrc d(0);
    const int32_t row = rowsMatching("3865")[0];
    list(d).SetSelectedRow(row);
    QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
    const FlossEntry& e = entryAt(row);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Red is in the low byte: a floss of (1, 2, 3) would be 1 + 512 + 196608 = 197121.
    EXPECT_EQ(w_.view().lFabricColor, e.Red + 256 * e.Green + 65536 * e.Blue);
    EXPECT_EQ(Trim(FixedBytesToString(w_.view().FabricEntry.number)), Trim(FixedBytesToString(e.Number)));
    // The strand count comes from the default view, as a floss entry is not what supplies it here.
    EXPECT_EQ(w_.view().FabricEntry.strands, DefaultView.iStrandsSymbols);
    EXPECT_EQ(w_.view().iModified, -1) << "the fabric is saved with the chart";
    // The caption is read from the current segment, so segment 3 has to be chosen first.
    w_.window().StatusLine().setSegment(3);
    EXPECT_EQ(w_.window().StatusLine().segCaption().trimmed(),
              QString::fromLatin1(Trim(FixedBytesToString(e.ShortName))));
}

TEST_F(FabricDialog, NoSelectionOrCancelChangesNothing)
{
    const int32_t before = w_.view().lFabricColor;
    {
        ChgFabrc d(0);
        QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
    }
    {
        ChgFabrc d(0);
        // A row is picked so that Cancel has a choice to throw away; without it the check would
        // pass for the same reason as the OK case above.
        list(d).SetSelectedRow(5);
        QTest::mouseClick(d.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(w_.view().lFabricColor, before);
    EXPECT_EQ(w_.view().iModified, 0);
}

TEST_F(FabricDialog, EnterInTheSearchBoxTakesTheSelectedColor)
{
    ChgFabrc d(0);
    const int32_t row = rowsMatching("310")[0];
    // exec() blocks until the dialog closes, so the input is queued beforehand and runs once its
    // event loop starts. The captured locals outlive that call.
    QTimer::singleShot(0, [&] {
        list(d).SetSelectedRow(row);
        auto* text = d.findChild<QLineEdit*>("SearchText");
        text->setFocus();
        // "blue" has hits in this table, so a search set off by Enter would move LastFoundRow away
        // from -1.
        text->setText("blue");
        QTest::keyClick(text, Qt::Key_Return);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(Trim(FixedBytesToString(w_.view().FabricEntry.number)), Trim(FixedBytesToString(entryAt(row).Number)));
    EXPECT_EQ(d.LastFoundRow, -1) << "Enter does not search";
}

// A small table of our own: a dashed number, dark and light colors, and one without color.
class FabricDialogOwnTable : public FabricDialog {
protected:
    void SetUp() override
    {
        // The base class must run first, because reading the shipped table would overwrite the
        // small one set below.
        FabricDialog::SetUp();
        auto add = [](const char* number, const char* name, int r, int g, int b) {
            FlossEntry e;
            StringToFixedBytes(e.Number, number);
            StringToFixedBytes(e.ShortName, name);
            e.Red = static_cast<int16_t>(r);
            e.Green = static_cast<int16_t>(g);
            e.Blue = static_cast<int16_t>(b);
            return e;
        };
        // The three arrays and LastIndex have to agree: same length, with LastIndex one less than
        // the count. A component of -1 marks a floss without color, and its FlossRGB value is 0.
        FlossEntries = {add("-12", "Dash", 0, 0, 255), add("1", "White", 255, 255, 255), add("2", "None", -1, -1, -1)};
        FlossRGB = {0xFF0000, 0xFFFFFF, 0};
        FlossSortIndex = {0, 1, 2};
        FlossHeader.LastIndex = 2;
    }
};

TEST_F(FabricDialogOwnTable, RowsLoseTheDashAndTakeTextByLuminance)
{
    ChgFabrc d(0);
    EXPECT_EQ(list(d).RowText(0), "12\tDash");
    EXPECT_EQ(list(d).RowTextColor(0), kWhite) << "pure blue is dark";
    EXPECT_EQ(list(d).RowTextColor(1), kBlack);
    list(d).SetSelectedRow(2);
    QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
    EXPECT_EQ(w_.view().iModified, 0) << "a floss without color is not taken";
}

TEST_F(FabricDialogOwnTable, AFailedLoadIsReportedAndAppliesNothing)
{
    // Row 1 points at entry 7 of a three-entry table. The constructor does the loading, so the
    // damage has to be in place before the dialog is built.
    FlossSortIndex = {0, 7, 2};
    ChgFabrc d(0);
    EXPECT_TRUE(d.loadFailed());
    EXPECT_EQ(w_.prompt().asked().size(), 1u);
    EXPECT_TRUE(w_.prompt().lastText().starts_with("An unexpected error has occurred:"));
    // After a failed load exec() returns by itself; a dialog waiting for input would hang the test
    // here.
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}

TEST_F(FabricDialogOwnTable, AnEmptyTableGivesAnEmptyListAndOkChangesNothing)
{
    // The arrays still hold three colors, so this also shows that the row count follows LastIndex
    // and not the array sizes. Search and OK must then cope with having no row at all.
    FlossHeader.LastIndex = -1;
    ChgFabrc d(0);
    EXPECT_EQ(list(d).RowCount(), 0);
    search(d, "1");
    QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
    EXPECT_EQ(w_.view().iModified, 0);
}

} // namespace
