#include <gtest/gtest.h>


#include "document/ViewRecords.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/ShiftKey.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

using namespace gmh;
using namespace gmh::settings;
namespace fs = std::filesystem;

namespace {

// Compared word for word, so a change to the program's wording has to be made here as well.
constexpr const char* kZeroSizeMessage =
    "A problem occurred reading the file that holds your program options such as symbol style and toolbar "
    "icons. Standard options will be used. No action is needed on your part unless you want to change any "
    "program settings.";
constexpr const char* kNoPalette = "Palette Chart cannot be found; no palette chart read";

// Records each state the program sets, in order, and answers queries from `current`. Setting a
// state does not change `current`, so a test chooses by itself what the exit will find and save.
class RecordingFrame : public FrameWindowState {
public:
    void setWindowState(int32_t s) override { states.push_back(s); }
    int32_t windowState() override { return current; }
    std::vector<int32_t> states;
    int32_t current = 0;
};

// The data folder and the recorders are members, so they exist before SetUp runs and each test
// gets fresh ones. The settings under test are globals and are not reset here; read() has to do
// that.
class OptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removing a file that is not there is no error, so this also holds when no options file
        // exists yet.
        fs::remove(paths::optionsFile());
        // The shipped palette chart, as the first start copies it.
        test::WriteTextFile(paths::userDataFolder() / "PALETTE.GMX", "x");
        // The callback holds `this`, so TearDown has to take it out again; otherwise a later read
        // would call into a destroyed fixture.
        SetRecentFilesMenuBuilder([this](const std::vector<std::string>& captions) { menus.push_back(captions); });
    }
    void TearDown() override { SetRecentFilesMenuBuilder(nullptr); }

    // The text goes straight after the section line, so the caller ends each key with its own
    // newline and may open a further section in the same string.
    void writeOptions(const std::string& keys) { test::WriteTextFile(paths::optionsFile(), "[GMHome]\n" + keys); }

    // The scopes are locals and end when this returns. A later WriteOptionsOnExit therefore runs
    // outside them, and a test that cares about the saved window state opens its own frame scope
    // around the exit. The result is the error ReadOptions reports, 0 when there was none.
    int32_t read(bool shift = false)
    {
        FixedShiftKey key(shift);
        ShiftKeyScope keyScope(key);
        PromptScope promptScope(prompt);
        FrameWindowStateScope frameScope(frame);
        int32_t error = 0;
        ReadOptions(error);
        return error;
    }

    // Joins each prompt as "text | title", so that one comparison checks the number, order,
    // wording and title of the messages.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& a : prompt.asked())
            out.push_back(a.text + " | " + a.title);
        return out;
    }

    // The palette chart is looked for in the user's data folder: each test starts with its own.
    test::OwnUserDataFolder data;
    // Keeps what was asked over all reads of a test; assigning a new ScriptedPrompt starts the
    // count again.
    ScriptedPrompt prompt;
    RecordingFrame frame;
    // One entry for each call of the menu builder, holding the captions it was given; empty means
    // the menu was never built.
    std::vector<std::vector<std::string>> menus;
    test::TempDir files;
};

} // namespace

TEST_F(OptionsTest, NoOptionsFileGivesTheDefaults)
{
    EXPECT_EQ(read(), 0);
    EXPECT_TRUE(prompt.asked().empty());
    // A read sets the window state twice: first 0, then the stored state, which is 0 here too.
    // With Parent Windowstate=2 the record is {0, 2}.
    EXPECT_EQ(frame.states, (std::vector<int32_t>{0, 0}));
    // -1 is the empty list.
    EXPECT_EQ(iLastAccessedTop, -1);
    EXPECT_TRUE(menus.empty());
    const ChartView& v = DefaultView;
    EXPECT_EQ(v.iBlackboardWidth, 200);
    EXPECT_EQ(v.iBlackboardHeight, 200);
    EXPECT_EQ(v.iThreadCount, 10);
    EXPECT_EQ(v.iAspectHeight, 10);
    EXPECT_EQ(v.iAspectWidth, 10);
    EXPECT_EQ(v.fAspect, 1.0f);
    EXPECT_EQ(v.iCountEveryCols, 10);
    EXPECT_EQ(v.iCountEveryRows, 10);
    EXPECT_EQ(v.lFabricColor, 0xFFFFFF);
    EXPECT_EQ(v.iUndoSize, 99);
    EXPECT_EQ(v.iStrandsSymbols, 3);
    EXPECT_EQ(v.iStrandsLines, 2);
    EXPECT_EQ(v.iReservedEntry, -1);
    EXPECT_EQ(v.iZoom, 4);
    EXPECT_EQ(v.iSymbolView, 1);
    EXPECT_EQ(v.iLineView, 1);
    EXPECT_EQ(v.iSpecialView, 1);
    EXPECT_EQ(v.iGridStyle, 0);
    // Slot 0 has no key in the file: the exit writes slots 1 to 6 as Status 1 to Status 6.
    EXPECT_EQ(iStatusShown, (std::array<int32_t, 7>{0, -1, -1, -1, 0, -1, 0}));
    EXPECT_EQ(iFlossSort, -1);
    EXPECT_EQ(sFlossCompany, "DMC");
    EXPECT_EQ(sTextFont, "Arial");
    EXPECT_EQ(sPaletteGraph, "palette") << "the shipped palette chart";
    EXPECT_EQ(iOneEndIn, 0);
    EXPECT_EQ(iPasteStyle, 0);
    EXPECT_EQ(iShowLength, 0);
    EXPECT_TRUE(OptionsWereRead());
}

// Each row writes a single key and names the field it lands in by member pointer, so one loop
// covers them all. A size below its range is raised to the minimum, as BlackboardHeight=-4 becomes
// 10, but a size of zero takes another path that resets the options and shows a message. Such rows
// belong in the zero-size test, not here.
TEST_F(OptionsTest, ValuesAreReadAndKeptInRange)
{
    const struct {
        const char* line;
        int32_t ChartView::*field;
        int32_t want;
    } cases[] = {
        {"Zoom Level=0", &ChartView::iZoom, 4},
        {"Zoom Level=1", &ChartView::iZoom, 0},
        {"Zoom Level=9", &ChartView::iZoom, 8},
        {"Zoom Level=12", &ChartView::iZoom, 8},
        {"Zoom Level=-3", &ChartView::iZoom, 0},
        {"Zoom Level=abc", &ChartView::iZoom, 4},
        {"Fabric Color=1", &ChartView::lFabricColor, 0xFFFFFF},
        {"Fabric Color=0", &ChartView::lFabricColor, 0},
        {"Fabric Color=-1", &ChartView::lFabricColor, -1},
        {"Fabric Color=255abc", &ChartView::lFabricColor, 255},
        {"Fabric Color=x", &ChartView::lFabricColor, 0},
        {"Undo Size=-7", &ChartView::iUndoSize, -1},
        {"Undo Size=-1", &ChartView::iUndoSize, -1},
        {"Undo Size=5000", &ChartView::iUndoSize, 999},
        {"Strands Symbols=0", &ChartView::iStrandsSymbols, 1},
        {"Strands Lines=11", &ChartView::iStrandsLines, 10},
        {"BlackboardWidth=1000", &ChartView::iBlackboardWidth, 500},
        {"BlackboardHeight=-4", &ChartView::iBlackboardHeight, 10},
        {"BlackboardHeight=123", &ChartView::iBlackboardHeight, 123},
        {"ThreadCount=2", &ChartView::iThreadCount, 5},
        {"Aspect Width=-5", &ChartView::iAspectWidth, 10},
        {"Aspect Height=250", &ChartView::iAspectHeight, 100},
        {"Stitch Type=9", &ChartView::iSymbolView, 4},
        {"Stitch Type=2", &ChartView::iSymbolView, 2},
        {"Grid Type=-1", &ChartView::iGridStyle, 0},
        {"BS Color=3", &ChartView::iLineView, 3},
        {"Special Color=7", &ChartView::iSpecialView, 4},
    };
    for (const auto& c : cases) {
        writeOptions(std::string(c.line) + "\n");
        read();
        EXPECT_EQ(DefaultView.*c.field, c.want) << c.line;
    }
    // The ratio is worked out from the sizes after they are brought into range: the width -5
    // becomes 10, the height stays at its default 10, and 10 / 10 gives 1.
    writeOptions("Aspect Width=-5\n");
    read();
    EXPECT_FLOAT_EQ(DefaultView.fAspect, 1.0f) << "a negative width leaves the cells square";
    EXPECT_TRUE(prompt.asked().empty()) << "no case is a zero size";
}

TEST_F(OptionsTest, OptionVariablesAndTheFrameState)
{
    // The spaces around the company name must be dropped. The aspect is height over width, so 12
    // and 10 give 1.2.
    writeOptions("Floss Sort=0\nFloss Company=  Anchor  \nParent Windowstate=2\nText Font=Liberation Serif\n"
                 "One End In=-1\nPaste Style=1\nShow Length=1\nTranspSpcl=3\n"
                 "Aspect Height=12\nAspect Width=10\n");
    read();
    EXPECT_EQ(iFlossSort, 0);
    EXPECT_EQ(sFlossCompany, "Anchor");
    EXPECT_EQ(iParentWindowState, 2);
    EXPECT_EQ(frame.states, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(sTextFont, "Liberation Serif");
    EXPECT_EQ(iOneEndIn, -1);
    EXPECT_EQ(iPasteStyle, 1);
    EXPECT_EQ(iShowLength, 1);
    EXPECT_EQ(iTranspSpcl, 3);
    EXPECT_FLOAT_EQ(DefaultView.fAspect, 1.2f);

    // A window state outside the known ones falls back to 0, and a company name is cut to 29
    // characters. The states are cleared before the read because the recorder would otherwise
    // still hold those of the first one.
    writeOptions("Parent Windowstate=7\nFloss Company=" + std::string(40, 'x') + "\n");
    frame.states.clear();
    read();
    EXPECT_EQ(iParentWindowState, 0);
    EXPECT_EQ(frame.states, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(sFlossCompany, std::string(29, 'x'));
}

TEST_F(OptionsTest, AZeroSizeGivesTheStandardOptionsWithAMessage)
{
    // `abc` counts as zero, so it sets off the same reset as a written 0. The other keys hold
    // valid values unlike the standard ones, so a field the reset missed would show.
    for (const char* line : {"ThreadCount=0", "BlackboardWidth=abc", "Aspect Height=0"}) {
        prompt = ScriptedPrompt();
        writeOptions(std::string(line) + "\nUndo Size=5\nStitch Type=2\nBS Color=3\nGrid Type=2\nCountEvery=3\n"
                                          "Fabric Color=255\nZoom Level=7\nBlackboardHeight=300\n");
        read();
        ASSERT_EQ(prompt.asked().size(), 1u) << line;
        EXPECT_EQ(prompt.asked()[0].text, kZeroSizeMessage);
        EXPECT_EQ(prompt.asked()[0].title, "Gridmoor Home");
        const ChartView& v = DefaultView;
        // The reset gives a board of 400 by 240 and symbol view 0, whereas a start without an
        // options file gives 200 by 200 and view 1. The two sets of defaults must not be merged.
        EXPECT_EQ(v.iBlackboardWidth, 400) << line;
        EXPECT_EQ(v.iBlackboardHeight, 240) << line;
        EXPECT_EQ(v.iThreadCount, 10);
        EXPECT_EQ(v.iAspectHeight, 10);
        EXPECT_EQ(v.iAspectWidth, 10);
        EXPECT_EQ(v.fAspect, 1.0f);
        EXPECT_EQ(v.lFabricColor, 0xFFFFFF);
        EXPECT_EQ(v.iSymbolView, 0);
        EXPECT_EQ(v.iLineView, 1);
        EXPECT_EQ(v.iGridStyle, 0);
        // What the reset does not name stays as read.
        EXPECT_EQ(v.iUndoSize, 5);
        EXPECT_EQ(v.iZoom, 6);
    }
}

// An options file far larger than any real one is damaged: the standard options, one message,
// and the exit leaves it as it was.
TEST_F(OptionsTest, AHugeOptionsFileGivesTheStandardOptionsWithAMessageAndIsLeftAlone)
{
    // Valid keys stand at the front of the file, so a reader that took in just the beginning would
    // show 20 and Anchor below instead of the standard values.
    writeOptions("ThreadCount=20\nFloss Company=Anchor\n");
    const uintmax_t size = 64u * 1024 * 1024; // sparse: nothing is written
    fs::resize_file(paths::optionsFile(), size);
    read();
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "The options file GMHome.ini could not be read (Out of memory: the file is too "
                                      "large); the standard options are used and the file is left as it is.");
    EXPECT_EQ(prompt.asked()[0].title, "Gridmoor Home");
    EXPECT_EQ(DefaultView.iThreadCount, 10);
    EXPECT_EQ(sFlossCompany, "DMC");
    // An exit that wrote the file anew would leave it far smaller, so the unchanged size shows
    // that it kept its hands off.
    WriteOptionsOnExit();
    EXPECT_EQ(fs::file_size(paths::optionsFile()), size);
    fs::remove(paths::optionsFile());
}

TEST_F(OptionsTest, RecentFilesAreTakenWhileTheyExist)
{
    const fs::path a = files / "a.gmx", c = files / "c.gmx";
    test::WriteTextFile(a, "x");
    test::WriteTextFile(c, "x");
    // The missing file and the folder are passed over and the rest close up: entries 1 and 3
    // become a list of two, and the menu is built once with both.
    writeOptions("Last Accessed1=" + a.string() + "\nLast Accessed2=" + (files / "gone.gmx").string() +
                 "\nLast Accessed3=" + c.string() + "\nLast Accessed4=" + files.path().string() + "\n");
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{a.string(), c.string()})); // a folder is no chart
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].size(), 2u);

    // A list that ends at its first short entry.
    menus.clear();
    // A short entry, unlike a missing file, ends the list at once. With `-` in first place the
    // existing chart behind it is never reached and no menu is built; in the next case the empty
    // second entry keeps out the third.
    writeOptions("Last Accessed1=-\nLast Accessed2=" + a.string() + "\n");
    read();
    EXPECT_EQ(iLastAccessedTop, -1);
    EXPECT_TRUE(menus.empty());
    writeOptions("Last Accessed1=" + a.string() + "\nLast Accessed2=\nLast Accessed3=" + c.string() + "\n");
    read();
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{a.string()}));
}

TEST_F(OptionsTest, AFailingLookStopsTheRecentFilesAndReportsTheError)
{
    // The two links point at each other, so looking up a path through them fails with an error
    // instead of answering that the file does not exist. That error ends the list, and the
    // existing chart in second place is not taken either.
    fs::create_symlink(files / "loop2", files / "loop1");
    fs::create_symlink(files / "loop1", files / "loop2");
    const fs::path a = files / "a.gmx";
    test::WriteTextFile(a, "x");
    writeOptions("Last Accessed1=" + (files / "loop1" / "x.gmx").string() + "\nLast Accessed2=" + a.string() +
                 "\nThreadCount=20\n");
    const int32_t error = read();
    EXPECT_NE(error, 0);
    EXPECT_EQ(iLastAccessedTop, -1);
    EXPECT_EQ(DefaultView.iThreadCount, 20); // later steps still run
}

TEST_F(OptionsTest, PaletteChartMustExistAndBeABareName)
{
    // Takes away the chart SetUp put there. A refused name falls back to "palette", and with that
    // gone the refused rows end with no palette and a message.
    fs::remove(paths::userDataFolder() / "PALETTE.GMX");
    test::WriteTextFile(paths::userDataFolder() / "MyPal.GMX", "x");
    const struct {
        const char* value;
        const char* want;
        bool message;
    } cases[] = {
        {"  mypal  ", "mypal", false},
        {"", "", false},
        {"nothere", "", true},
        {"../MyPal", "", true},          // refused; "palette" does not exist
        {"sub/MyPal", "", true},
        {"..\\MyPal", "", true},
    };
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        writeOptions(std::string("Palette Graph=") + c.value + "\n");
        read();
        EXPECT_EQ(sPaletteGraph, c.want) << c.value;
        EXPECT_EQ(messages(), c.message ? std::vector<std::string>{std::string(kNoPalette) + " | Read Profile"}
                                        : std::vector<std::string>{})
            << c.value;
    }
    // With a shipped palette in place again, a refused path falls back to it, and the lookup
    // returns the name as it is spelled on disk.
    test::WriteTextFile(paths::userDataFolder() / "palette.gmx", "x");
    writeOptions("Palette Graph=/etc/passwd\n");
    read();
    EXPECT_EQ(sPaletteGraph, "palette");
    EXPECT_EQ(PaletteChartPath("PALETTE"), paths::userDataFolder() / "palette.gmx");
}

// Only an empty value is the user's choice of no palette chart; a file that does not name one
// leaves the shipped palette in effect, and the exit writes it so that the file says so.
TEST_F(OptionsTest, AMissingPaletteKeyMeansTheShippedPaletteAndOnlyAnEmptyValueNone)
{
    test::WriteTextFile(paths::userDataFolder() / "Roses.gmx", "x");
    const struct {
        const char* file; // nullptr: no options file
        const char* palette;
        const char* writtenAtExit;
        bool message;
    } cases[] = {
        {nullptr, "palette", "palette", false},
        {"[GMHome]\n", "palette", "palette", false},
        {"[GMHome]\nThreadCount=20\n[Other]\nPalette Graph=roses\n", "palette", "palette", false},
        {"[GMHome]\nPalette Graph=\n", "", "", false},
        {"[GMHome]\nPalette Graph=   \n", "", "", false},
        {"[GMHome]\nPalette Graph=roses\n", "roses", "roses", false},
        // A chart chosen once and gone since: none this run, the choice kept for when it is back.
        {"[GMHome]\nPalette Graph=tulips\n", "", "tulips", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        prompt = ScriptedPrompt();
        // Each case must start without the file the previous case's exit wrote.
        fs::remove(paths::optionsFile());
        if (c.file)
            test::WriteTextFile(paths::optionsFile(), c.file);
        read();
        EXPECT_EQ(sPaletteGraph, c.palette);
        EXPECT_EQ(prompt.asked().size(), c.message ? 1u : 0u);
        WriteOptionsOnExit();
        const IniFile written = IniFile::Load(paths::optionsFile());
        // The substitute text tells a key that was not written from one written with an empty
        // value.
        EXPECT_EQ(written.Find(paths::kOptionsSection, "Palette Graph").value_or("(missing)"), c.writtenAtExit);
        // Reads what the exit has just written, so a choice the exit turned into something else
        // would show here.
        read();
        EXPECT_EQ(sPaletteGraph, c.palette) << "the same at the next start";
    }
}

TEST_F(OptionsTest, ExitWritesItsKeysInOrderAndKeepsTheRest)
{
    // Print Border and the Other section are nothing the exit writes and must come through
    // untouched. Last Accessed4 is one of its own keys, already present, so it is emptied on its
    // own line while the absent keys are added at the end of the section.
    test::WriteTextFile(paths::optionsFile(), "[GMHome]\nPrint Border=3\nLast Accessed4=/old/x.gmx\n\n[Other]\nk=v\n");
    read();
    const fs::path a = files / "a.gmx";
    UpdateRecentFiles(a.string());
    // Changed after the read, as are the company and the window state, so that the file must show
    // the values in force at exit and not those read.
    iStatusShown[4] = -1;
    sFlossCompany = "Madeira";
    frame.current = 1;
    {
        FrameWindowStateScope frameScope(frame);
        WriteOptionsOnExit();
    }
    // The comparison is exact to the byte: a status of 0 is written with a space before it, where
    // -1 has its sign.
    EXPECT_EQ(test::ReadTextFile(paths::optionsFile()),
              "[GMHome]\nPrint Border=3\nLast Accessed4=\n"
              "Floss Company=Madeira\nStatus 1=-1\nStatus 2=-1\nStatus 3=-1\nStatus 4=-1\nStatus 5=-1\nStatus 6= 0\n"
              "Last Accessed1=" + a.string() + "\nLast Accessed2=\nLast Accessed3=\nLast Accessed5=\n"
              "Parent Windowstate=1\nPalette Graph=palette\n\n[Other]\nk=v\n");
}

TEST_F(OptionsTest, RecentFilesAndSettingsSurviveARestart)
{
    const fs::path a = files / "a.gmx", b = files / "b.gmx";
    test::WriteTextFile(a, "x");
    test::WriteTextFile(b, "x");
    read();
    UpdateRecentFiles(a.string());
    UpdateRecentFiles(b.string());
    sFlossCompany = "Anchor";
    WriteOptionsOnExit();
    // Empties the list in memory, so the entries checked below can only come from the file. The
    // chart used last comes first.
    ClearRecentFiles();
    read();
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{b.string(), a.string()}));
    EXPECT_EQ(sFlossCompany, "Anchor");
}

TEST_F(OptionsTest, WithShiftHeldNothingIsReadAndNothingWritten)
{
    const fs::path a = files / "a.gmx";
    test::WriteTextFile(a, "x");
    const std::string stored = "[GMHome]\nThreadCount=20\nStitch Type=3\nZoom Level=2\nFloss Company=Anchor\n"
                               "Last Accessed1=" + a.string() + "\nStatus 4=-1\n";
    test::WriteTextFile(paths::optionsFile(), stored);
    // Set to other values beforehand, so the zeros below prove that the read cleared them.
    iStatusShown = {0, -1, -1, -1, -1, -1, -1};
    read(true);
    EXPECT_FALSE(OptionsWereRead());
    EXPECT_EQ(DefaultView.iThreadCount, 10);
    // Symbol view 0 and zoom 0 differ from the 1 and 4 of a start without an options file, so this
    // start has defaults of its own.
    EXPECT_EQ(DefaultView.iSymbolView, 0);
    EXPECT_EQ(DefaultView.iZoom, 0);
    EXPECT_EQ(DefaultView.iBlackboardWidth, 200);
    EXPECT_EQ(sFlossCompany, "DMC");
    EXPECT_EQ(iLastAccessedTop, -1);
    EXPECT_EQ(iStatusShown, (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(prompt.asked().empty());

    // Gives the exit a changed list it could write; the stored text must still match exactly.
    UpdateRecentFiles((files / "other.gmx").string());
    WriteOptionsOnExit();
    EXPECT_EQ(test::ReadTextFile(paths::optionsFile()), stored);
}
