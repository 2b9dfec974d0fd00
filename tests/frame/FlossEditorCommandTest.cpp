// "Edit Floss Table" from the toolbar: the editor opens on the current table, and afterwards the
// table is written when the editor changed it, read again when it did not, and kept in memory
// when it cannot be written.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "FrameFixture.h"
#include "colorkey/FlossTableEditor.h"
#include "colorkey/FlossTables.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

using namespace gmh;

namespace {

class FlossEditorCommand : public test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
        ListFlossTables();
        iFlossTableCur = 1;
        ASSERT_TRUE(ReadFlossTable());
        FlossTables[1].Modified = 0;
        // The command runs with a chart window; what its load says of a fresh machine (no
        // palette chart) is not looked at here.
        ASSERT_NE(open(), nullptr);
        askedAtStart_ = prompt_.asked().size();
    }
    void TearDown() override
    {
        FlossTables[1].Modified = 0;
        FrameFixture::TearDown();
    }

    // Clicks the tool; in the editor adds a color numbered `number`, then presses `closing`.
    bool addThrough(const char* number, const char* closing)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<colorkey::ChgFloss*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            dialog->findChild<QLineEdit*>("ColorNo")->setText(number);
            QTest::mouseClick(dialog->findChild<QPushButton*>("AddEntry"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(closing), Qt::LeftButton);
        });
        bars().userClick("ToolEditFlossTable");
        return opened;
    }
    static int32_t colorsInFile()
    {
        iFlossTableCur = 1;
        return ReadFlossTable() ? FlossHeader.LastIndex + 1 : -1;
    }

    test::TempDir data_;
    size_t askedAtStart_ = 0;
};

TEST_F(FlossEditorCommand, OkWritesTheTableAndCancelReadsItAgain)
{
    const int32_t before = FlossHeader.LastIndex + 1;
    const std::string original = test::ReadTextFile(FlossTableFile(1));
    ASSERT_TRUE(addThrough("501", "OK"));
    EXPECT_EQ(FlossHeader.LastIndex + 1, before + 1);
    const std::string written = test::ReadTextFile(FlossTableFile(1));
    EXPECT_NE(written, original);
    EXPECT_EQ(colorsInFile(), before + 1) << "written to the file";

    ASSERT_TRUE(addThrough("502", "Cancel"));
    EXPECT_EQ(FlossHeader.LastIndex + 1, before + 1) << "read again: the cancelled color is gone";
    EXPECT_EQ(test::ReadTextFile(FlossTableFile(1)), written) << "Cancel writes nothing";
    EXPECT_EQ(prompt_.asked().size(), askedAtStart_) << prompt_.lastText();
}

TEST_F(FlossEditorCommand, ATableThatCannotBeWrittenIsReportedAndItsEditsStayInMemory)
{
    // A folder in the table file's place cannot be replaced by the written table.
    const std::filesystem::path file = FlossTableFile(1);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    const int32_t before = FlossHeader.LastIndex + 1;
    ASSERT_TRUE(addThrough("503", "OK"));
    ASSERT_EQ(prompt_.asked().size(), askedAtStart_ + 1);
    EXPECT_TRUE(prompt_.lastText().starts_with("The floss table cannot be written:")) << prompt_.lastText();
    EXPECT_EQ(FlossHeader.LastIndex + 1, before + 1);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

} // namespace
