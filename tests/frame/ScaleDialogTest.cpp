// The Scale Chart dialog driven offscreen: what it shows at load, typed and stepped factors,
// the selection box, OK scaling the chart and Cancel leaving it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "document/ChartTestSupport.h"
#include "frame/ScaleDialog.h"

namespace gmh::test {
namespace {

class ScaleChartDialog : public ChartTest {
protected:
    EditState edit;

    void SetUp() override
    {
        // Thirteen cells, columns 2 to 14 of row 3. The used area is then set to match: 14 - 2 + 1
        // = 13 wide and 1 high, the old size the dialog shows.
        ChartTest::SetUp();
        for (int32_t c = 2; c < 15; ++c)
            setCell(c, 3, cell(1, 1));
        view().iUsedLeft = 2;
        view().iUsedRight = 14;
        view().iUsedTop = view().iUsedBottom = 3;
    }
    // Runs the dialog, doing `act` on it once it shows; true when it scaled the chart.
    bool run(const std::function<void(frame::ScaleIt&)>& act)
    {
        // Queued first because RunScaleIt blocks while the dialog is open. `act` has to close the
        // dialog, by a button or Esc, or the call does not return. A failed assertion leaves just
        // the lambda.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<frame::ScaleIt*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        return frame::RunScaleIt(*graph, view(), edit);
    }
    // Looks for a label first and then for an edit box. A name that is neither yields a text such
    // as "<no HScale>", so the comparison fails with the name in its message.
    static QString text(QWidget& d, const char* name)
    {
        if (auto* label = d.findChild<QLabel*>(name))
            return label->text();
        auto* box = d.findChild<QLineEdit*>(name);
        return box ? box->text() : QString("<no %1>").arg(name);
    }
    static void type(QWidget& d, const char* name, const QString& value)
    {
        auto* box = d.findChild<QLineEdit*>(name);
        box->clear();
        QTest::keyClicks(box, value);
        // Leaving the field; an offscreen dialog has no focus to move.
        emit box->editingFinished();
    }
    static void spin(QWidget& d, const char* spinName, const char* arrow, int times)
    {
        // The arrow is looked up inside its own spin control, since HSpin and VSpin use the same
        // arrow names. Each click moves the factor by 0.01.
        auto* b = d.findChild<QWidget*>(spinName)->findChild<QToolButton*>(arrow);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(ScaleChartDialog, ShowsTheUsedAreaAndTheFactorsAsTyped)
{
    EXPECT_FALSE(run([](frame::ScaleIt& d) {
        EXPECT_EQ(text(d, "OldWidth"), "13");
        EXPECT_EQ(text(d, "OldHeight"), "1");
        EXPECT_EQ(text(d, "HScale"), "1.");
        EXPECT_FALSE(d.findChild<QCheckBox*>("Selected")->isEnabled());
        type(d, "HScale", "x"); // no number: 0, held to 0.01, and 13 x 0.01 raised to one cell
        EXPECT_EQ(text(d, "HScale"), ".01");
        EXPECT_EQ(text(d, "NewWidth"), "1");
        // An empty field goes back to factor 1, unlike text that is no number.
        type(d, "HScale", "");
        EXPECT_EQ(text(d, "HScale"), "1.");
        EXPECT_EQ(text(d, "NewWidth"), "13");
        // 13 x 0.5 is 6.5, and the dialog shows 6, not 7. The factor is shown without its leading
        // zero, and three steps up then give .53.
        type(d, "HScale", "0.5");
        EXPECT_EQ(text(d, "NewWidth"), "6");
        EXPECT_EQ(text(d, "HScale"), ".5");
        spin(d, "HSpin", "Up", 3);
        EXPECT_EQ(text(d, "HScale"), ".53");
        spin(d, "VSpin", "Down", 1);
        EXPECT_EQ(text(d, "VScale"), ".99");
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        // Saving does not create folders, so this comes first. The picture is for looking at; no
        // check depends on it.
        QDir().mkpath(dir);
        d.grab().save(dir + "/scale_dialog.png");
        QTest::mouseClick(d.findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    }));
    EXPECT_EQ(cellAt(2, 3), cell(1, 1));
    EXPECT_EQ(view().iModified, 0);
}

TEST_F(ScaleChartDialog, TheSelectionIsTakenFirstAndOkScalesIt)
{
    // Nonzero means there is a selection. Its edges are grid lines at ten units a cell, so 20 to
    // 60 is (60 - 20) / 10 = 4 columns and 30 to 40 is one row.
    edit.iSelBox = -1;
    edit.iSelX1 = 20; // columns 2..5, row 3
    edit.iSelX2 = 60;
    edit.iSelY1 = 30;
    edit.iSelY2 = 40;
    EXPECT_TRUE(run([](frame::ScaleIt& d) {
        auto* selected = d.findChild<QCheckBox*>("Selected");
        EXPECT_TRUE(selected->isEnabled());
        EXPECT_TRUE(selected->isChecked());
        EXPECT_EQ(text(d, "OldWidth"), "4");
        // Unticking switches the old size to the used area of 13 columns. The second click brings
        // the selection back, so OK scales just those four columns.
        QTest::mouseClick(selected, Qt::LeftButton);
        EXPECT_EQ(text(d, "OldWidth"), "13");
        QTest::mouseClick(selected, Qt::LeftButton);
        type(d, "HScale", "0.5");
        QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
    }));
    // Columns 2..5 become two cells centred on the grid line at 4.
    EXPECT_EQ(cellAt(2, 3), SymbolCell{});
    EXPECT_EQ(cellAt(3, 3), cell(1, 1));
    EXPECT_EQ(cellAt(4, 3), cell(1, 1));
    EXPECT_EQ(cellAt(5, 3), SymbolCell{});
    // Column 6 lies just outside the selection and keeps its stitch.
    EXPECT_EQ(cellAt(6, 3), cell(1, 1));
    EXPECT_EQ(view().iModified, -1);
}

TEST_F(ScaleChartDialog, NothingToScaleDisablesOkAndEscClosesWithoutChange)
{
    // A left edge of -1 stands for an empty used area, although the cells are still there. With no
    // selection either, the old width stays blank instead of showing 0.
    view().iUsedLeft = -1;
    EXPECT_FALSE(run([](frame::ScaleIt& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("OK")->isEnabled());
        EXPECT_EQ(text(d, "OldWidth"), "");
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(cellAt(2, 3), cell(1, 1));
}

} // namespace
} // namespace gmh::test
