/*
 * Checks how a chart window's options travel between the options file and the records of its slot.
 * A test writes the file or changes DefaultView, calls ReadProfile through read(), and then looks
 * at ChartViews, PrintSettings, the prompts asked and the calls made to the host. The writing
 * tests go the other way with WriteProfile and compare the file's text, or read it back into a
 * second slot. The records and defaults are globals, so the fixture resets them before and after
 * each test, with temporary folders standing in for the user's own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "chartwindow/WindowOptions.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/ShiftKey.h"
#include "settings/Options.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

using namespace gmh;
using namespace gmh::chartwindow;
namespace fs = std::filesystem;

namespace {

// Not zero, so a call that ignored its slot argument would show up in the host's "status 3" or
// "press 3" entries.
constexpr int kSlot = 3;

// Stands in for the chart window: records what the reading asks of it and sets the cell size
// of a zoom level as the zoom arithmetic does.
class RecordingHost : public WindowOptionsHost {
public:
    void initialStatusResize(int slot) override { calls.push_back("status " + std::to_string(slot)); }
    void setZoom(int slot, ChartView& view) override
    {
        // The zoom level is the index, so it has to lie in 0 to 8: level 4 gives 10-pixel cells
        // and level 2 gives 5.
        static constexpr int32_t kCellSize[] = {1, 3, 5, 7, 10, 15, 20, 25, 30};
        view.iCellSize = kCellSize[view.iZoom];
        calls.push_back("zoom " + std::to_string(slot) + " " + std::to_string(view.iZoom));
    }
    void pressViewTools(int slot) override { calls.push_back("press " + std::to_string(slot)); }
    std::vector<std::string> calls;
};

// Options and data folders of its own; at the end the program's option globals, the slot's
// records and the options of the process are as before, for the tests that run after it.
class WindowOptionsTest : public testing::Test {
protected:
    // Runs while the fixture's members still exist, so optionsFile() still points into the
    // temporary folder. The file goes first, because ReadOptions must find none in order to leave
    // the program's defaults behind.
    void TearDown() override
    {
        fs::remove(paths::optionsFile());
        int32_t error = 0;
        settings::ReadOptions(error);
        ChartViews[kSlot] = ChartView{};
        PrintSettings[kSlot] = PrintSettingsRecord{};
    }

    void SetUp() override
    {
        fs::remove(paths::optionsFile());
        // With a palette chart in place a read asks nothing, so a test that expects a prompt has
        // to cause it itself.
        test::WriteTextFile(paths::userDataFolder() / "PALETTE.GMX", "x");
        // The program's defaults as the options reader leaves them without an options file.
        int32_t error = 0;
        settings::ReadOptions(error);
        ChartViews[kSlot] = ChartView{};
        // A recognisable size that the host's table gives only for level 5; it shows whether a
        // read has set the zoom.
        ChartViews[kSlot].iCellSize = 15;
        PrintSettings[kSlot] = PrintSettingsRecord{};
        // Set after ReadOptions so that the name holds whatever that call leaves in it.
        settings::sPaletteGraph = "palette";
    }

    void writeOptions(const std::string& keys) { test::WriteTextFile(paths::optionsFile(), "[GMHome]\n" + keys); }

    // The scopes put the scripted shift key, prompt and host in force for this one call. The
    // prompt and the host are members, so what they record adds up over several reads in the same
    // test.
    void read(bool shift = false)
    {
        FixedShiftKey key(shift);
        ShiftKeyScope keyScope(key);
        PromptScope promptScope(prompt);
        WindowOptionsHostScope hostScope(host);
        ReadProfile(kSlot);
    }

    ChartView& view() { return ChartViews[kSlot]; }
    PrintSettingsRecord& print() { return PrintSettings[kSlot]; }

    // The folders are declared before the variables that take their paths, since members are built
    // in this order. They are destroyed in reverse, so the environment is released before the
    // folders go.
    test::TempDir config_, data_;
    test::ScopedEnv configHome_{"XDG_CONFIG_HOME", config_.path().string()};
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().string()};
    ScriptedPrompt prompt;
    RecordingHost host;
};

} // namespace

TEST_F(WindowOptionsTest, WithoutAnOptionsFileTheWindowTakesTheDefaults)
{
    // Takes away the chart that SetUp wrote, which is what brings up the single prompt checked
    // below.
    fs::remove(paths::userDataFolder() / "PALETTE.GMX");
    read();
    EXPECT_EQ(view().iBlackboardWidth, 200);
    EXPECT_EQ(view().iThreadCount, 10);
    EXPECT_EQ(view().iReservedEntry, -1);
    EXPECT_EQ(view().fAspect, 1.0f);
    EXPECT_EQ(view().lFabricColor, 0xFFFFFF);
    EXPECT_EQ(view().iTool, 0);
    EXPECT_EQ(view().iLineWidth, 3);
    EXPECT_EQ(view().iSymbolView, 1);
    EXPECT_EQ(view().iZoom, 4);
    // Comes from the host's table for zoom 4 and replaces the 15 that SetUp stored.
    EXPECT_EQ(view().iCellSize, 10);
    EXPECT_EQ(view().iDisplayType, 1);
    EXPECT_EQ(FixedBytesToString(view().FabricEntry.shortName), std::string(15, ' '));
    // The order matters as well as the calls: the status bar first, then the zoom, and the tools
    // last.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"status 3", "zoom 3 4", "press 3"}));
    // No options file: the palette chart is "PALETTE", which is missing here.
    EXPECT_EQ(settings::sPaletteChart, "");
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "Palette Chart cannot be found; no palette chart read");
    EXPECT_EQ(prompt.asked()[0].title, "Read Profile");
    // The print defaults.
    EXPECT_EQ(print().LineWidth, 100);
    EXPECT_EQ(print().GridWidth, 100);
    EXPECT_EQ(print().GridCount, 10.0f);
    EXPECT_EQ(print().Spare12, 10);
    EXPECT_EQ(print().FUStrands[0], 3);
    EXPECT_EQ(print().FUStrands[1], 2);
    EXPECT_EQ(print().Overlap, 0);
}

// A tool outside -1 to 16 becomes -1, and text that is no number gives 0. A line width outside 1
// to 5 falls back to 3 instead of moving to the nearest end, so 6 gives 3 and not 5.
TEST_F(WindowOptionsTest, WindowKeysAreReadWithTheirRangeRules)
{
    const struct {
        const char* line;
        int32_t ChartView::*field;
        int32_t want;
    } cases[] = {
        {"Tool Selected=17", &ChartView::iTool, -1},
        {"Tool Selected=-2", &ChartView::iTool, -1},
        {"Tool Selected=16", &ChartView::iTool, 16},
        {"Tool Selected=-1", &ChartView::iTool, -1},
        {"Tool Selected=abc", &ChartView::iTool, 0},
        {"BS Width=0", &ChartView::iLineWidth, 3},
        {"BS Width=6", &ChartView::iLineWidth, 3},
        {"BS Width=5", &ChartView::iLineWidth, 5},
    };
    for (const auto& c : cases) {
        writeOptions(std::string(c.line) + "\n");
        read();
        EXPECT_EQ(view().*c.field, c.want) << c.line;
    }
    EXPECT_EQ(settings::sPaletteChart, "palette"); // the file exists: the options' name, found
    EXPECT_TRUE(prompt.asked().empty());
}

// The keys do not always carry the name of their field: Border3 ends in KeySortType. PC FU Strand0
// is not in the file, so its default of 3 stays beside the 6 that was read.
TEST_F(WindowOptionsTest, PrintKeysAreRead)
{
    writeOptions("Print Overlap=-2\nPrint Grid Count=12.5\nPrint Line Width=150\nBorder3=4\nPC FU Strand1=6\n"
                 "PC Print Strands=-1\nPrint Border=2\n");
    read();
    // The sign is dropped, so -2 reads as 2. The loop below tries -2147483648, whose positive
    // value does not fit in 32 bits and is held at INT32_MAX.
    EXPECT_EQ(print().Overlap, 2);
    EXPECT_EQ(print().GridCount, 12.5f);
    EXPECT_EQ(print().LineWidth, 150);
    EXPECT_EQ(print().KeySortType, 4);
    EXPECT_EQ(print().FUStrands[0], 3);
    EXPECT_EQ(print().FUStrands[1], 6);
    EXPECT_EQ(print().KeyPrintStrands, -1);
    EXPECT_EQ(print().BorderSquares, 2);

    // Leading digits count and the rest is ignored, so "14abc" gives 14. Text without digits gives
    // 0, and so does 1e39, which is beyond the largest float of about 3.4e38.
    const struct {
        const char* text;
        float want;
    } counts[] = {{"x", 0.0f}, {"14abc", 14.0f}, {"1e39", 0.0f}, {"", 0.0f}};
    for (const auto& c : counts) {
        writeOptions(std::string("Print Grid Count=") + c.text + "\nPrint Overlap=-2147483648\n");
        read();
        EXPECT_EQ(print().GridCount, c.want) << c.text;
        EXPECT_EQ(print().Overlap, INT32_MAX);
    }
}

TEST_F(WindowOptionsTest, FabricNameIsTakenOnlyWhenItHoldsAVisibleCharacter)
{
    const struct {
        const char* line;
        const char* want; // the short name without its padding
    } cases[] = {
        {"Fabric Name=  ", ""},
        {"Fabric Name=Aida", "Aida"},
        {"Fabric Name=Evenweave linen 28", "Evenweave line"}, // 14 characters come back
        {"Fabric Name=Toile de Jou\xC3\xA9", "Toile de Jou\xE9"},  // stored single-byte
    };
    for (const auto& c : cases) {
        // Fills the field with a letter no row expects, so bytes left over from before the read
        // cannot pass for a result. The blank name must clear them too.
        std::memset(view().FabricEntry.shortName, 'Z', sizeof view().FabricEntry.shortName);
        writeOptions(std::string(c.line) + "\n");
        read();
        EXPECT_EQ(FixedBytesToTrimmed(view().FabricEntry.shortName), c.want) << c.line;
    }
}

TEST_F(WindowOptionsTest, ShiftLeavesThePrintDefaultsButReadsTheWindowKeys)
{
    writeOptions("Print Overlap=1\nPrint Grid Count=8\nTool Selected=6\nBS Width=2\nFabric Name=Aida\n");
    // Both fields start at -1 to tell a default that was written from a field that was passed
    // over: KeyPrintRGB is put to 0 and NoTitle keeps its -1.
    print().KeyPrintRGB = -1;
    print().NoTitle = -1;
    read(true);
    EXPECT_EQ(print().Overlap, 0);
    EXPECT_EQ(print().GridCount, 10.0f);
    EXPECT_EQ(print().KeyPrintRGB, 0);
    EXPECT_EQ(print().NoTitle, -1); // not one of the defaults
    EXPECT_EQ(view().iTool, 6);
    EXPECT_EQ(view().iLineWidth, 2);
    EXPECT_EQ(FixedBytesToTrimmed(view().FabricEntry.shortName), "Aida");
}

TEST_F(WindowOptionsTest, AZeroSizeGivesTheStandardChartAndNoPrintKeys)
{
    writeOptions("Print Overlap=1\nBS Width=5\n");
    // These go in after SetUp has run ReadOptions, so the read meets the zero width. The symbol
    // and line views differ from the standard chart's 0 and 1, which shows that they are not
    // carried over.
    DefaultView.iAspectWidth = 0;
    DefaultView.iSymbolView = 2;
    DefaultView.iLineView = 3;
    // Neither the default 0 nor the file's 1, so a 7 afterwards proves that no print step ran.
    print().Overlap = 7;
    read();
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].title, "Gridmoor Home");
    EXPECT_EQ(view().iBlackboardWidth, 400);
    EXPECT_EQ(view().iBlackboardHeight, 240);
    EXPECT_EQ(view().iAspectWidth, 10);
    EXPECT_EQ(view().fAspect, 1.0f);
    EXPECT_EQ(view().iSymbolView, 0);
    EXPECT_EQ(view().iDisplayType, 0);
    EXPECT_EQ(view().iLineView, 1);
    EXPECT_EQ(view().iLineWidth, 3);
    EXPECT_EQ(print().Overlap, 7); // untouched
}

TEST_F(WindowOptionsTest, ANegativeDefaultZoomLeavesTheZoomAlone)
{
    writeOptions("");
    // With -1 the host's setZoom must not be called at all: the call list lacks a zoom entry, and
    // both the level 2 and the 15-pixel cells survive.
    DefaultView.iZoom = -1;
    view().iZoom = 2;
    DefaultView.iSymbolView = 0;
    read();
    EXPECT_EQ(view().iZoom, 2);
    EXPECT_EQ(view().iCellSize, 15);
    EXPECT_EQ(view().iDisplayType, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"status 3", "press 3"}));

    DefaultView.iZoom = 2; // cell size 5: symbols show as blocks
    read();
    EXPECT_EQ(view().iDisplayType, 3);
}

// The whole file is compared, which fixes the order and spelling of the keys. Fields not set here
// print as 0 because SetUp cleared the records. The single byte E9 of the fabric name is written
// as the two UTF-8 bytes C3 A9.
TEST_F(WindowOptionsTest, WriteProfileWritesItsKeysInOrder)
{
    view().iLineWidth = 4;
    view().lFabricColor = 16777215;
    StringToFixedBytes(view().FabricEntry.shortName, "Aida \xE9");
    view().iTool = -1;
    print().GridCount = 12.5f;
    print().Overlap = 1;
    print().FUStrands[0] = 3;
    print().FUStrands[1] = 2;
    print().LineWidth = 100;
    print().GridWidth = 90;
    WriteProfile(kSlot);
    EXPECT_EQ(test::ReadTextFile(paths::optionsFile()),
              "[GMHome]\nBS Width=4\nFabric Color=16777215\nFabric Name=Aida \xC3\xA9\nTool Selected=-1\n"
              "Print Symbol Style=0\nPrint Line Style=0\nPrint Line Width=100\nPrint Grid Width=90\n"
              "Print Grid Style=0\nPrint Special Style=0\nPrint Center=0\nPrint PageNo=0\nPrint Overlap=1\n"
              "Print Border=0\nPrint Grid Count=12.5\nPC Print Symbol=0\nPC Print CompanyID=0\nPC Print DMC=0\n"
              "PC Print Number=0\nPC Print Short=0\nPC Print Long=0\nPC Print Freq=0\nPC Print RGB=0\n"
              "PC Symbol Style=0\nPC BS Style=0\nBorder3=0\nPC Columns=0\nPC Center=0\nPC Remarks=0\n"
              "PC FU Fabric=0\nPC FU Strand0=3\nPC FU Strand1=2\nPC Print Strands=0\n");
}

TEST_F(WindowOptionsTest, TheNextWindowStartsAsTheLastOneEnded)
{
    // The file already holds another key and another section. WriteProfile has to add its keys
    // around them, which the last two checks look for.
    test::WriteTextFile(paths::optionsFile(), "[GMHome]\nUndo Size=5\n[Elsewhere]\nkept=1\n");
    view().iLineWidth = 2;
    view().iTool = 7;
    StringToFixedBytes(view().FabricEntry.shortName, "Linen");
    print().SymbolStyle = 5;
    print().KeyColumns = 1;
    print().GridCount = 14.0f;
    print().FUStrands[0] = 4;
    WriteProfile(kSlot);

    // A second slot with cleared records, so the values found there can only have come through the
    // file.
    const int other = 5;
    ChartViews[other] = ChartView{};
    PrintSettings[other] = PrintSettingsRecord{};
    {
        WindowOptionsHostScope hostScope(host);
        PromptScope promptScope(prompt);
        ReadProfile(other);
    }
    EXPECT_EQ(ChartViews[other].iLineWidth, 2);
    EXPECT_EQ(ChartViews[other].iTool, 7);
    EXPECT_EQ(FixedBytesToTrimmed(ChartViews[other].FabricEntry.shortName), "Linen");
    EXPECT_EQ(PrintSettings[other].SymbolStyle, 5);
    EXPECT_EQ(PrintSettings[other].KeyColumns, 1);
    EXPECT_EQ(PrintSettings[other].GridCount, 14.0f);
    EXPECT_EQ(PrintSettings[other].FUStrands[0], 4);
    const std::string text = test::ReadTextFile(paths::optionsFile());
    EXPECT_NE(text.find("Undo Size=5\n"), std::string::npos);
    EXPECT_NE(text.find("[Elsewhere]\nkept=1\n"), std::string::npos);
}
