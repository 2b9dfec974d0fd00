// The Edit Pattern List dialog driven offscreen: the sorted list addressing each pattern by its
// index, rename and delete taking effect at once, the refusals, and the close after the last
// pattern goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "document/ChartTestSupport.h"
#include "frame/PatternListDialog.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

// Drives the modal dialog over the fixture's graph. run() opens it and carries out a test's steps
// from inside it, while nameOf() reads the graph directly, so a change can be seen before the
// dialog closes.
class NamedPatternsList : public ChartTest {
protected:
    void add(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            PatternRecord p;
            StringToFixedBytes(p.name, n);
            graph->AddPattern(false, p);
        }
    }
    std::string nameOf(int32_t i) const { return FixedBytesToTrimmed(graph->GetPattern(i).name); }
    // Runs the dialog, doing `act` on it once it shows; false when it was still open afterwards.
    void run(const std::function<void(frame::PatternList&, QListWidget&)>& act)
    {
        // Queued before ShowPatternList, which does not return until the dialog closes. Pressing
        // OK at the end keeps a test whose steps leave the dialog open from hanging; one that has
        // closed itself is left alone.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<frame::PatternList*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog, *dialog->findChild<QListWidget*>("PList"));
            if (dialog->isVisible())
                QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
        frame::ShowPatternList(*graph, view());
    }
    // Matches on the start of the text because the items are padded with spaces to 100 characters.
    // If several match, the last one is chosen; if none does, the selection stays as it was.
    static void choose(QListWidget& list, const QString& startsWith)
    {
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->text().startsWith(startsWith))
                list.setCurrentRow(row);
    }
    static void press(QWidget& d, const char* name) { QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton); }
};

TEST_F(NamedPatternsList, ListsSortedNamesAndRenamesThePatternTheItemNamesAfterADelete)
{
    add({"Rose", "Leaf", "Stem"});
    run([&](frame::PatternList& d, QListWidget& list) {
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.item(0)->text(), QString("Leaf").leftJustified(100));
        // The row and the pattern index differ: Leaf sorts into row 0 but was added second, so its
        // item carries index 1.
        EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), 1);
        EXPECT_EQ(list.item(2)->text().trimmed(), "Stem");
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        d.grab().save(dir + "/pattern_list_dialog.png");

        choose(list, "Rose");
        press(d, "Delete"); // Stem moves into Rose's place 0
        EXPECT_EQ(nameOf(0), "Stem");
        EXPECT_EQ(nameOf(1), "Leaf");
        // Stem was added at index 2 and is now at 0. The rename reaches it only if its item was
        // given the new index after the delete.
        choose(list, "Stem");
        // The answer has to be waiting before the press, since Rename asks for the new name while
        // the click is being handled.
        prompt.answerInput("Thorn");
        press(d, "Rename");
        EXPECT_TRUE(list.currentItem()->text().startsWith("Thorn"));
    });
    // iCountPatterns gives the highest index and not the number of patterns: 1 for two patterns, 0
    // for one and -1 for none.
    EXPECT_EQ(graph->iCountPatterns(), 1);
    EXPECT_EQ(nameOf(0), "Thorn");
    EXPECT_EQ(nameOf(1), "Leaf");
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(NamedPatternsList, ButtonsWithoutASelectionSaySoAndChangeNothing)
{
    add({"Rose"});
    run([&](frame::PatternList& d, QListWidget&) {
        press(d, "Rename");
        EXPECT_EQ(prompt.lastText(), "No Pattern has been selected");
        EXPECT_EQ(prompt.asked().back().title, "Rename Pattern");
        press(d, "Delete");
        EXPECT_EQ(prompt.lastText(), "No pattern is selected");
        EXPECT_EQ(prompt.asked().back().title, "Pattern List");
    });
    EXPECT_EQ(graph->iCountPatterns(), 0);
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(NamedPatternsList, DeletingTheOnlyPatternClosesTheDialog)
{
    add({"Rose"});
    bool stillShown = true;
    run([&](frame::PatternList& d, QListWidget& list) {
        list.setCurrentRow(0);
        press(d, "Delete");
        // Read straight after the press, before run() could close the dialog itself, so false
        // means that the delete closed it.
        stillShown = d.isVisible();
    });
    EXPECT_FALSE(stillShown);
    EXPECT_EQ(graph->iCountPatterns(), -1);
}

TEST_F(NamedPatternsList, EscClosesAndAChartWithoutPatternsIsSaidSo)
{
    run([&](frame::PatternList& d, QListWidget& list) {
        EXPECT_EQ(list.count(), 0);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // With no patterns the user gets this message, yet the dialog still opens, with an empty list,
    // and Esc has to close it.
    EXPECT_EQ(prompt.asked().at(0).text, "No patterns are defined");
    EXPECT_EQ(prompt.asked().at(0).title, "Edit Pattern List");
}

} // namespace
} // namespace gmh::test
