// The pattern pastes of the Edit and Library menus: choosing the library, a pattern tool and
// Reuse Pattern arming the paste once the block is on the clipboard, and the cases that arm
// nothing.
#include <fstream>

#include "FrameFixture.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "frame/LastPattern.h"
#include "platform/FileDialogs.h"
#include "support/ChartFileFixture.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

const std::string kOldText = "GMHOME5.000010001\x01\x01";

class PasteFromFileCommands : public FrameFixture {
protected:
    TempDir dir_;
    ScriptedFileDialogs dialogs_;
    FileDialogsScope dialogsScope_{dialogs_};
    chartwindow::ChartWindow* w = nullptr;

    void SetUp() override
    {
        FrameFixture::SetUp();
        frame::sLastPatternName.clear();
        frame::iLastPatternNumber = 0;
        w = open();
        ASSERT_NE(w, nullptr);
        clipboard_.setText(kOldText);
    }
    void TearDown() override
    {
        sPatternLibraryFile.clear();
        sPatternLibraryName.clear();
        iLibraryPatternCount = -1;
        FrameFixture::TearDown();
    }
    void click(const char* id) { bars().userClick(QString::fromLatin1(id)); }
    // Flowers.gmx with the patterns Rose (columns 2 to 4, rows 1 to 2) and Leaf, chosen through
    // Select Pattern Library.
    std::filesystem::path chooseLibrary()
    {
        FxChart c;
        c.libraryKind = 2;
        c.savedWidth = 12;
        c.savedHeight = 8;
        c.symbols = {fxSymbol(20)};
        c.patterns = {{"Rose", 2, 1, 5, 3}, {"Leaf", 0, 0, 1, 1}};
        c.cells = {{2, 1, 1, 1}, {7, 7, 1, 1}};
        const std::vector<uint8_t> bytes = BuildChartFile(5050, c);
        const auto path = dir_ / "Flowers.gmx";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        dialogs_.answerOpen(path);
        click("ToolSelectPatternLib");
        return path;
    }
    bool armed() const { return w->edit().iPatternPending != 0; }
    void disarm()
    {
        w->edit().iPatternPending = 0;
        clipboard_.setText(kOldText);
    }
};

TEST_F(PasteFromFileCommands, APatternToolPutsItsPatternOnTheClipboardAndArmsThePaste)
{
    chooseLibrary();
    ASSERT_EQ(sPatternLibraryName, "Flowers");
    click("ToolPaste01");
    ASSERT_TRUE(clipboard_.text());
    EXPECT_EQ(clipboard_.text()->substr(0, 17), "GMHOME5,000030002");
    EXPECT_TRUE(armed());
    EXPECT_EQ(w->edit().iPasteCol, -1);
    EXPECT_EQ(frame::sLastPatternName, "Rose");
    EXPECT_EQ(frame::iLastPatternNumber, 1);

    disarm();
    click("ToolReusePattern");
    EXPECT_EQ(clipboard_.text()->substr(0, 17), "GMHOME5,000030002");
    EXPECT_TRUE(armed());

    disarm();
    click("ToolPaste00"); // the whole library
    EXPECT_EQ(clipboard_.text()->substr(0, 17), "GMHOME5,000120008");
    EXPECT_EQ(frame::sLastPatternName, "Paste Entire File");
    EXPECT_TRUE(armed());
}

TEST_F(PasteFromFileCommands, NothingIsArmedWhenThePatternDidNotReachTheClipboard)
{
    const auto path = chooseLibrary();
    std::filesystem::remove(path);
    click("ToolPaste02");
    EXPECT_EQ(prompt_.lastText(), "File not found");
    EXPECT_FALSE(armed());
    EXPECT_EQ(clipboard_.text(), kOldText);

    // An id of the range that is not "ToolPaste" and two digits is no pattern tool.
    prompt_ = ScriptedPrompt();
    press("ToolPaste100");
    EXPECT_FALSE(armed());
    EXPECT_TRUE(prompt_.asked().empty());
}

TEST_F(PasteFromFileCommands, WithoutALibraryOrAPatternUsedTheToolsSaySo)
{
    click("ToolReusePattern");
    EXPECT_EQ(prompt_.lastText(), "No pattern has been selected");
    click("ToolPaste00");
    EXPECT_EQ(prompt_.lastText(), "No pattern library has been selected");
    EXPECT_FALSE(armed());
    EXPECT_TRUE(frame::sLastPatternName.empty());
    EXPECT_EQ(clipboard_.text(), kOldText);
}

} // namespace
} // namespace gmh::test
