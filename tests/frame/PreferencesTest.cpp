// The preferences dialog: the field limits and the palette list as tables, what OK stores and
// writes to the options file (keys in their order, some only when changed), the dialog driven
// offscreen, and the Preferences command reached through the toolbar.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "FrameFixture.h"
#include "colorkey/FlossTables.h"
#include "document/ViewRecords.h"
#include "frame/PreferencesDialog.h"
#include "frame/PreferencesRules.h"
#include "platform/FixedText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/ScreenFonts.h"
#include "settings/Options.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

TEST(PreferencesRules, NumberFieldsKeepTheirLimits)
{
    const struct {
        int field;
        const char* typed;
        int32_t value;
    } cases[] = {
        {frame::kPrefHeight, "600", 500},      // new charts keep to 500
        {frame::kPrefWidth, "255", 250},
        {frame::kPrefWidth, "abc", 10},
        {frame::kPrefThreadCount, "4", 5},
        {frame::kPrefUndoQueue, "100", 100},
        {frame::kPrefUndoQueue, "0", 0},
        {frame::kPrefUndoQueue, "5000", 1000},
        {frame::kPrefUndoQueue, "-7", 0},
        {frame::kPrefUndoQueue, "2.5", 2},
        {frame::kPrefAspectHeight, "0", 1},
        {frame::kPrefAspectWidth, "101", 100},
        {frame::kPrefStrandsSymbols, "0", 1},
        {frame::kPrefStrandsSymbols, "11", 10},
        {frame::kPrefStrandsLines, "x", 1},
        {frame::kPrefStrandsLines, "3.5", 4},
    };
    // The message carries the field and the typed text, since a failing row of the table could not
    // be told from the others otherwise.
    for (const auto& c : cases)
        EXPECT_EQ(frame::PreferencesNumber(c.field, c.typed), c.value) << c.field << " " << c.typed;
}

// The extension is matched whatever its case. A name that only contains it (x.gmx.bak), one with
// nothing before it (.gmx) and a folder ending in it are all left out.
TEST(PreferencesRules, PaletteChartsAreTheChartFilesInLowerCaseSorted)
{
    TempDir dir;
    for (const char* name : {"Roses.GMX", "palette.gmx", "Apple.Gmx", "notes.txt", "x.gmx.bak", ".gmx"})
        std::ofstream(dir.path() / name) << "x";
    // A folder with the right ending shows that the list looks at the kind of entry and not only
    // at its name.
    fs::create_directory(dir.path() / "folder.gmx");
    const std::vector<std::string> items = frame::PaletteChartItems(dir.path());
    EXPECT_EQ(items, (std::vector<std::string>{"apple", "palette", "roses"}));
    // The lookup ignores case, so "ROSES" finds "roses" at index 2; a name that is not in the list
    // gives -1, which a combo box takes as no selection.
    EXPECT_EQ(frame::PaletteItemIndex(items, "ROSES"), 2);
    EXPECT_EQ(frame::PaletteItemIndex(items, "tulips"), -1);
    EXPECT_EQ(frame::PaletteItemIndex(items, ""), -1);
}

// OK's storing on the program's defaults and a fresh options file.
class PreferencesApply : public ::testing::Test {
protected:
    // The prompt is declared before the scope that refers to it, so it is destroyed after that
    // scope. Member initializers run before SetUp, so the saved values below are those from before
    // the test's changes.
    ScriptedPrompt prompt;
    PromptScope scope{prompt};
    ChartView savedView = DefaultView;
    std::string savedPalette = settings::sPaletteChart, savedFont = settings::sTextFont;
    int32_t savedSort = settings::iFlossSort, savedPaste = settings::iPasteStyle, savedLength = settings::iShowLength;

    void SetUp() override
    {
        // Without an old file, whatever written() finds was put there by the test's own OK.
        fs::remove(paths::optionsFile());
        DefaultView = ProgramDefaultView();
        // A zoom of 4 is held as an index and written one higher, as "Zoom Level=5". The cell size
        // of 10 is the base for the cell widths and heights checked after an aspect change.
        DefaultView.iZoom = 4;
        DefaultView.iCellSize = 10;
        settings::iFlossSort = 0;
        settings::iPasteStyle = settings::iShowLength = 0;
        settings::sPaletteChart.clear();
    }
    void TearDown() override
    {
        fs::remove(paths::optionsFile());
        DefaultView = savedView;
        // Storing the preferences sets the palette name in both variables, so both are set again
        // here from the one saved name.
        settings::sPaletteChart = settings::sPaletteGraph = savedPalette;
        settings::sTextFont = savedFont;
        settings::iFlossSort = savedSort;
        settings::iPasteStyle = savedPaste;
        settings::iShowLength = savedLength;
    }
    // The keys of the options file in the order they stand, with their values.
    static std::vector<std::string> written()
    {
        // The raw lines are read instead of going through IniFile, because a lookup by key could
        // not show the order. Lines without an equals sign, such as a section heading, are
        // skipped.
        std::vector<std::string> out;
        std::ifstream in(paths::optionsFile());
        for (std::string line; std::getline(in, line);)
            if (line.find('=') != std::string::npos)
                out.push_back(line);
        return out;
    }
};

// The whole list is compared, so a key too many fails as surely as one missing. Undo size,
// blackboard sides, text font and floss sort are absent because they did not change or, for the
// font, were cleared.
TEST_F(PreferencesApply, ChangingOnlyTheThreadCountWritesTheKeysOfEveryOkInOrderAndNotTheSizes)
{
    frame::PreferencesValues v = frame::LoadPreferences();
    EXPECT_EQ(v.numbers[frame::kPrefUndoQueue], 100) << "an undo size of 99 shows a queue of 100";
    v.numbers[frame::kPrefThreadCount] = 14;
    // With an empty font no "Text Font" line is written, whatever font the program held before the
    // test.
    v.textFont.clear();
    frame::ApplyPreferences(v);
    EXPECT_EQ(written(), (std::vector<std::string>{"Palette Graph=", "Strands Symbols=3", "Strands Lines=2",
                                                   "ThreadCount=14", "Aspect Height=10", "Aspect Width=10",
                                                   "Grid Type=0", "Stitch Type=0", "BS Color=0", "Special Color=0",
                                                   "Zoom Level=5", "Paste Style=0", "Show Length=0"}));
    EXPECT_EQ(DefaultView.iThreadCount, 14);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

// A queue of 0 is stored as an undo size of -1, one less than the number shown, just as 100 is
// stored as 99. A change to the undo size is also the one change here that brings up a message.
TEST_F(PreferencesApply, ChangedValuesAreStoredAndWritten)
{
    frame::PreferencesValues v = frame::LoadPreferences();
    v.numbers[frame::kPrefUndoQueue] = 0;
    // Only the height changes, yet both sides are expected in the file: 300, and the unchanged
    // width of 200.
    v.numbers[frame::kPrefHeight] = 300;
    v.numbers[frame::kPrefAspectHeight] = 12;
    v.zoom = 4; // item "5"
    v.lineStyle = 3;
    v.pasteStyle = 1;
    // The spaces around the name are there to be trimmed; the file and both variables must hold
    // "palette".
    v.paletteChart = " palette ";
    v.textFont = "DejaVu Sans";
    frame::ApplyPreferences(v);
    const IniFile ini = IniFile::Load(paths::optionsFile());
    // The fallback text tells a key that is missing from one that is present with an empty value.
    const auto key = [&](const char* k) { return ini.Find(paths::kOptionsSection, k).value_or("(none)"); };
    EXPECT_EQ(key("Undo Size"), "-1");
    EXPECT_EQ(DefaultView.iUndoSize, -1);
    EXPECT_EQ(key("BlackboardHeight"), "300");
    EXPECT_EQ(key("BlackboardWidth"), "200");
    EXPECT_EQ(key("Zoom Level"), "5");
    EXPECT_EQ(DefaultView.iZoom, 4);
    EXPECT_EQ(key("BS Color"), "3");
    EXPECT_EQ(key("Paste Style"), "1");
    EXPECT_EQ(settings::iPasteStyle, 1);
    EXPECT_EQ(key("Palette Graph"), "palette");
    EXPECT_EQ(settings::sPaletteChart, "palette");
    EXPECT_EQ(settings::sPaletteGraph, "palette");
    EXPECT_EQ(key("Text Font"), "DejaVu Sans");
    EXPECT_EQ(settings::sTextFont, "DejaVu Sans");
    EXPECT_EQ(key("Floss Sort"), "(none)") << "left as it was";
    // The default cells at a cell size of 10 with an aspect of 12 : 10.
    EXPECT_EQ(DefaultView.iCellWidth, 10);
    // The height follows the aspect: 10 * 12 / 10 = 12, with a half of 6, while the width stays at
    // 10 with a half of 5.
    EXPECT_EQ(DefaultView.iCellHeight, 12);
    EXPECT_EQ(DefaultView.iHalfCellWidth, 5);
    EXPECT_EQ(DefaultView.iHalfCellHeight, 6);
    // This has to be an ASSERT, since the next lines index the first entry.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "Undo size change will take effect when the program restarts");
    EXPECT_EQ(prompt.asked()[0].title, "Preferences");
}

// The fixture does not save the floss table, so the test copies the three globals first and puts
// them back in its last lines.
TEST_F(PreferencesApply, TickingFlossSortResortsTheCurrentTableAtOnce)
{
    const FlossTableHeader header = FlossHeader;
    const std::vector<FlossEntry> entries = FlossEntries;
    const std::vector<int32_t> order = FlossSortIndex;
    // LastIndex is the index of the last entry, so 1 means two entries. The resize below only ever
    // grows the table, and the sort index is given the same length.
    FlossHeader.LastIndex = 1;
    FlossEntries.resize(std::max<size_t>(FlossEntries.size(), 2));
    FlossSortIndex.resize(FlossEntries.size());
    // Numbers and families run in opposite directions, so the two sort orders differ: by number
    // entry 0 comes first, by family entry 1.
    StringToFixedBytes(FlossEntries[0].Number, " 100");
    FlossEntries[0].Family = 2;
    StringToFixedBytes(FlossEntries[1].Number, " 200");
    FlossEntries[1].Family = 1;
    SortFlossTable(0);
    // This fixes the starting order, so that the change seen later can only come from storing the
    // preferences.
    ASSERT_EQ(FlossSortIndex[0], 0);

    frame::PreferencesValues v = frame::LoadPreferences();
    // A ticked box is held as -1, and is written to the file as "-1" too.
    v.flossSort = -1;
    frame::ApplyPreferences(v);
    EXPECT_EQ(FlossSortIndex[0], 1) << "by family now";
    EXPECT_EQ(settings::iFlossSort, -1);
    EXPECT_EQ(IniFile::Load(paths::optionsFile()).Find(paths::kOptionsSection, "Floss Sort").value_or(""), "-1");
    FlossHeader = header;
    FlossEntries = entries;
    FlossSortIndex = order;
}

// --- The dialog ------------------------------------------------------------------------------

class PreferencesDialogTest : public FrameFixture {
protected:
    ChartView savedView = DefaultView;
    std::vector<std::string> savedFonts = qt::sScreenFonts;
    std::string savedPalette = settings::sPaletteChart;
    ChartView viewAtStart; // as the frame's start left it, before the dialog runs

    void SetUp() override
    {
        FrameFixture::SetUp();
        viewAtStart = DefaultView;
        // A fixed list makes the font box independent of the machine's fonts; it is unsorted on
        // purpose, so that "Arial" in first place shows the sorting.
        qt::sScreenFonts = {"Liberation Sans", "Arial", "DejaVu Sans"};
        fs::remove(paths::optionsFile());
        std::ofstream(paths::userDataFolder() / "Garden.GMX") << "x";
        std::ofstream(paths::userDataFolder() / "roses.gmx") << "x";
        // The case differs from that of the file Garden.GMX, so the preselected "garden" shows
        // that the saved name is matched without regard to case.
        settings::sPaletteChart = "GARDEN";
    }
    void TearDown() override
    {
        // The frame is torn down first; anything it still changes in these globals or writes to
        // the options file is undone by the lines after it.
        FrameFixture::TearDown();
        fs::remove(paths::userDataFolder() / "Garden.GMX");
        fs::remove(paths::userDataFolder() / "roses.gmx");
        fs::remove(paths::optionsFile());
        qt::sScreenFonts = savedFonts;
        DefaultView = savedView;
        settings::sPaletteChart = settings::sPaletteGraph = savedPalette;
    }

    // The dialog is modal, so the call that shows it returns only once it is closed. The timer is
    // therefore started first and fires inside the dialog's own event loop. The given function
    // must end by closing the dialog.
    void run(const std::function<void(QDialog&)>& act)
    {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Focus changes are what make a field apply its limits, and they need an active
            // window.
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            act(*d);
        });
        frame::RunPreferencesDialog();
    }
    static void type(QDialog& d, const char* name, const QString& text)
    {
        auto* e = d.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        // Taking the focus here also makes the field typed into before lose it, so each call to
        // type() brings the previous field to its limits.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static QString field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name)->text(); }
    static QComboBox* list(QDialog& d, const char* name) { return d.findChild<QComboBox*>(name); }
    static void click(QDialog& d, const char* name) { QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton); }
};

TEST_F(PreferencesDialogTest, ShowsTheDefaultsAndKeepsEachFieldsLimitsWhenLeft)
{
    DefaultView.iUndoSize = 99;
    run([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Preferences");
        EXPECT_EQ(field(d, "Text14"), "100");
        QStringList palettes;
        for (int i = 0; i < list(d, "PaletteList")->count(); ++i)
            palettes << list(d, "PaletteList")->itemText(i);
        // Only the two files made by the fixture are asked for, so other charts in the folder do
        // no harm; the order is checked against a sorted copy.
        EXPECT_TRUE(palettes.contains("garden") && palettes.contains("roses")) << palettes.join(",").toStdString();
        QStringList sorted = palettes;
        sorted.sort();
        EXPECT_EQ(palettes, sorted);
        EXPECT_EQ(list(d, "PaletteList")->currentText(), "garden");
        EXPECT_EQ(list(d, "TextFont")->itemText(0), "Arial");
        EXPECT_EQ(list(d, "ZoomLevel")->count(), 9);
        EXPECT_EQ(list(d, "SymbolStyle")->itemText(1), "Color Symbols");
        type(d, "Text14", "5000");
        type(d, "Text10", "abc");
        // Moving on to Text10 has brought 5000 down to 1000. Text10 itself keeps "abc" until
        // Text11 takes the focus, and then shows 10.
        EXPECT_EQ(field(d, "Text14"), "1000");
        type(d, "Text11", "7");
        EXPECT_EQ(field(d, "Text10"), "10");
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        d.grab().save(dir + "/preferences_dialog.png");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(fs::exists(paths::optionsFile())) << "Esc writes nothing";
    EXPECT_EQ(DefaultView.iUndoSize, 99);
}

TEST_F(PreferencesDialogTest, APaletteChartDeletedMeanwhileKeepsTheDialogOpenAndWritesNothing)
{
    run([&](QDialog& d) {
        // The list was filled while the file still existed, so "garden" stays selected although
        // its chart is gone by the time OK looks for it.
        fs::remove(paths::userDataFolder() / "Garden.GMX");
        click(d, "OK");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompt_.asked().size(), 1u);
        // rfind from position 0 tests only the beginning, because the folder named after it
        // differs from run to run.
        EXPECT_EQ(prompt_.asked()[0].text.rfind("Palette Chart cannot be found in ", 0), 0u) << prompt_.lastText();
        EXPECT_EQ(prompt_.asked()[0].title, "Preferences");
        EXPECT_FALSE(fs::exists(paths::optionsFile()));
        // With no item selected there is no chart to look for, so the second OK goes through and
        // closes the dialog.
        list(d, "PaletteList")->setCurrentIndex(-1);
        d.findChild<QCheckBox*>("ShowDistance")->click();
        click(d, "OK");
    });
    const IniFile ini = IniFile::Load(paths::optionsFile());
    EXPECT_EQ(ini.Find(paths::kOptionsSection, "Palette Graph").value_or("(none)"), "") << "no palette: written empty";
    EXPECT_EQ(ini.Find(paths::kOptionsSection, "Show Length").value_or("(none)"), "1");
    EXPECT_EQ(settings::sPaletteChart, "");
}

TEST_F(PreferencesDialogTest, CancelStoresNothing)
{
    run([&](QDialog& d) {
        type(d, "Text12", "50");
        list(d, "ZoomLevel")->setCurrentIndex(8);
        click(d, "Cancel");
    });
    EXPECT_FALSE(fs::exists(paths::optionsFile()));
    // The comparison is with the view taken after the frame's start, since that start may itself
    // have changed the defaults.
    EXPECT_EQ(DefaultView.iThreadCount, viewAtStart.iThreadCount);
    EXPECT_EQ(DefaultView.iZoom, viewAtStart.iZoom);
}

// --- The command ---------------------------------------------------------------------------

TEST_F(PreferencesDialogTest, EditPreferencesShowsTheDialogAndOkStoresIt)
{
    ASSERT_NE(open(), nullptr);
    QString title;
    // run() calls the dialog directly, so it is no use here. The timer is set before the toolbar
    // click, which does not return until the dialog has closed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        list(*d, "ZoomLevel")->setCurrentIndex(6);
        click(*d, "OK");
    });
    bars().userClick(QStringLiteral("ToolPreferences"));
    EXPECT_EQ(title, "Preferences");
    // Item 6 is stored as it is and written as 7.
    EXPECT_EQ(DefaultView.iZoom, 6);
    EXPECT_EQ(IniFile::Load(paths::optionsFile()).Find(paths::kOptionsSection, "Zoom Level").value_or(""), "7");
}

} // namespace
} // namespace gmh::test
