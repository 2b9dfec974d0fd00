// The Shift Chart dialog driven offscreen: the arrows in steps of 10 up to the limit, the amounts
// drawn beside the arrows, OK, Cancel and Esc.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/ShiftBlock.h"
#include "frame/ShiftDialog.h"
#include "platform/Prompt.h"

namespace gmh::test {
namespace {

class ShiftDialogTest : public ::testing::Test {
protected:
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    ChartView view;

    void SetUp() override
    {
        view.iBlackboardWidth = 200;
        view.iBlackboardHeight = 60;
    }
    void TearDown() override { ShiftRows = ShiftColumns = 0; }

    // Runs the dialog, doing `act` on it once it shows; gives what the command would do next.
    bool run(const std::function<void(frame::ShiftDialog&)>& act)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<frame::ShiftDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        return frame::RunShiftDialog(view);
    }
    static void press(QWidget& dialog, const char* name, int times = 1)
    {
        auto* b = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(ShiftDialogTest, ArrowsStepByTenAndOkKeepsTheAmounts)
{
    EXPECT_TRUE(run([](frame::ShiftDialog& d) {
        press(d, "Right", 3);
        press(d, "Up", 2);
        press(d, "Down");
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        d.grab().save(dir + "/shift_dialog.png");
        press(d, "OK");
    }));
    EXPECT_EQ(ShiftColumns, 30);
    EXPECT_EQ(ShiftRows, -10);
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(ShiftDialogTest, CancelAndEscSetBothAmountsToZero)
{
    EXPECT_FALSE(run([](frame::ShiftDialog& d) {
        press(d, "Left", 2);
        press(d, "Cancel");
    }));
    EXPECT_FALSE(run([](frame::ShiftDialog& d) {
        press(d, "Down");
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(ShiftRows, 0);
    EXPECT_EQ(ShiftColumns, 0);
}

TEST_F(ShiftDialogTest, AnArrowAtTheLimitSaysSoAndChangesNothing)
{
    EXPECT_TRUE(run([](frame::ShiftDialog& d) {
        press(d, "Down", 5); // 60 - 20 = 40 is the last amount allowed
        press(d, "OK");
    }));
    EXPECT_EQ(ShiftRows, 40);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "Shift limit reached");
    EXPECT_EQ(prompt.asked()[0].title, "Shift");
}

} // namespace
} // namespace gmh::test
