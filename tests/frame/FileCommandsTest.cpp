// The File menu's commands through the toolbar, in a whole main frame, with scripted dialogs
// and prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "FrameFixture.h"
#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/WindowGlobals.h"
#include "document/ChartFileSections.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/RecoverSnapshot.h"
#include "platform/FileDialogs.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/PrintChartDialog.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "support/FolderGoneDialogs.h"
#include "support/RestoreOnExit.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;
using chartwindow::ChartWindow;

// Runs the File menu's commands from the toolbar in a real main frame and checks the files,
// prompts, names and windows they leave. The fixture queues answers for the file dialogs and
// message boxes beforehand, since a command asks for them while its click is still running. Charts
// get a stitch at 3, 4 and are saved into a temporary folder, so reading that cell back tells
// whether a chart was kept, reopened or replaced. Settings, chart headers and the per-user library
// folders are shared by the whole program, which is why tests clear, restore or delete what they
// touch there.
constexpr SymbolCell kStitch{1, {1, 0, 0, 0}};

class FileCommands : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The recent files and the palette name are global and would carry over from an earlier
        // test.
        settings::ClearRecentFiles();
        settings::sPaletteChart.clear();
    }

    void click(const char* id) { bars().userClick(QString::fromLatin1(id)); }

    // A window whose chart has one symbol and a stitch at 3, 4, changed since it was saved.
    ChartWindow* stitchedChart()
    {
        ChartWindow* w = open();
        if (!w)
            return nullptr;
        KeySymbol s;
        s.glyph = 40;
        ActiveGraph->ColorKey().AddSymbolKey(s);
        pbSetSymbolArray(ActiveGraph->GraphHandle(), 3, 4, kStitch);
        // Cells set straight through the engine are followed by setting the flag by hand, so that
        // closing the window asks about saving.
        w->view().iModified = -1;
        return w;
    }
    // The same, named and kept in the test's folder.
    ChartWindow* namedChart(const std::string& name)
    {
        ChartWindow* w = stitchedChart();
        if (w) {
            // The window's folder is kept with its slash at the end, and the chart's name is kept
            // apart from it without an extension.
            w->sGraphFolder = dir_.path().string() + "/";
            w->GMGraph().setChartName(name);
        }
        return w;
    }
    static SymbolCell cellAt(const ChartWindow& w, int32_t column, int32_t row)
    {
        SymbolCell c;
        pbGetSymbolArray(const_cast<ChartWindow&>(w).GMGraph().GraphHandle(), column, row, c);
        return c;
    }
    static ChartHeader savedHeader(const fs::path& file)
    {
        const auto bytes = ReadWholeFile(file);
        ChartFileSections sections(bytes);
        return sections.header(ChartHeader{}, HeaderConversionContext{});
    }
    void select(ChartWindow& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        EditState& e = w.edit();
        e.iSelBox = -1;
        e.iSelX1 = x1, e.iSelY1 = y1, e.iSelX2 = x2, e.iSelY2 = y2;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& a : prompt_.asked())
            out.push_back(a.text);
        return out;
    }

    TempDir dir_;
    ScriptedFileDialogs dialogs_;
    // Declared after dialogs_ on purpose: members are destroyed in reverse order, so the scope
    // ends while the scripted dialogs it refers to still exist.
    FileDialogsScope dialogsScope_{dialogs_};
};

// --- Save ----------------------------------------------------------------------------------

TEST_F(FileCommands, SaveWritesOnlyWhatItWasAskedTo)
{
    // In the dialog column an empty value means the user cancelled. It is consulted for untitled
    // charts alone, because a chart with a name and folder saves without asking where.
    const struct Case {
        const char* what;
        bool emptyKey;
        bool selected;
        std::vector<MsgResult> answers;
        std::optional<fs::path> dialog; // untitled charts only
        bool untitled;
        bool written;
        std::vector<std::string> said;
    } cases[] = {
        {"empty key", true, false, {}, {}, false, false, {"No chart is present to save"}},
        {"selection, No", false, true, {MsgResult::No}, {}, false, false,
         {"An area is selected; save entire chart anyway?"}},
        {"selection, Yes", false, true, {MsgResult::Yes}, {}, false, true,
         {"An area is selected; save entire chart anyway?"}},
        {"untitled, cancelled", false, false, {}, std::nullopt, true, false, {"Chart was not saved"}},
        {"untitled, named", false, false, {}, fs::path("Tulip.gmx"), true, true, {}},
        {"untitled, another extension", false, false, {}, fs::path("Tulip.txt"), true, false,
         {"File chosen is not a Gridmoor file", "Chart was not saved"}},
    };
    for (const Case& c : cases) {
        // A fresh prompt drops earlier questions and unused answers, so texts() below holds what
        // this case said and nothing else.
        prompt_ = ScriptedPrompt();
        ChartWindow* w = c.untitled ? stitchedChart() : namedChart("Rose");
        ASSERT_NE(w, nullptr);
        if (c.emptyKey)
            w->GMGraph().ColorKey().DeleteColorKey();
        if (c.selected)
            select(*w, 0, 0, 60, 60);
        for (MsgResult r : c.answers)
            prompt_.answer(r);
        if (c.untitled)
            dialogs_.answerSave(c.dialog ? std::optional<fs::path>(dir_ / c.dialog->string()) : std::nullopt);
        click("ToolSave");
        // The extension is written in capitals whatever was typed: choosing Tulip.gmx gives
        // Tulip.GMX, which is a different file where case counts.
        const fs::path file = dir_ / (c.untitled ? "Tulip.GMX" : "Rose.GMX");
        EXPECT_EQ(fs::exists(file), c.written) << c.what;
        EXPECT_EQ(texts(), c.said) << c.what;
        // A save that wrote nothing leaves the chart changed, so a close keeps asking.
        EXPECT_EQ(w->view().iModified == 0, c.written) << c.what;
        if (c.written) {
            // The chart has a single stitch, so the saved area is one column wide however large
            // the chart is.
            EXPECT_EQ(savedHeader(file).iSavedWidth, 1) << c.what;
            EXPECT_EQ(settings::RecentFiles().front(), file.string()) << c.what;
        }
        // Without removing the file, the next case would find it and take it for its own. The
        // changed flag is cleared as well, so that closing does not ask to save.
        fs::remove(file);
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// The name chosen for an untitled chart is the one its file and its printed page carry.
TEST_F(FileCommands, SaveOfAnUntitledChartNamesItsFileAndItsPrintedTitle)
{
    ChartWindow* w = stitchedChart();
    ASSERT_NE(w, nullptr);
    dialogs_.answerSave(dir_ / "test1.gmx");
    click("ToolSave");
    const auto bytes = ReadWholeFile(dir_ / "test1.GMX");
    ASSERT_GE(bytes.size(), 2u + 256u);
    // The name field follows the first 2 bytes and is 256 bytes long, filled with spaces: the 5
    // letters of test1 leave 251.
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 2 + 256), "test1" + std::string(251, ' '));
    QString title;
    // The print dialog is modal and holds the click until it closes, so the timer is queued first
    // and reads the title from inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<printing::GMXPrint2*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->ReportTitle->text();
        d->findChild<QPushButton*>("Cancel")->click();
    });
    click("ToolPrintGraph");
    EXPECT_EQ(title, "Chart:test1");
    w->parentWidget()->close();
}

// A name beyond ASCII: the file keeps it as the file system spells it, the header's name field
// holds it in Windows-1252 like every header text ("?" for what the code page cannot hold), and
// the titles, properties and recent-files menu show each in its own form.
TEST_F(FileCommands, ANameBeyondAsciiIsTheFilesNameAndAWindows1252FieldAfterASaveAndAReopen)
{
    // The u with two dots takes two bytes in UTF-8, C3 BC, but the single byte FC in Windows-1252.
    // The second name is one character of three bytes that the code page lacks, so its field
    // becomes a single question mark.
    const struct Case {
        std::string name;  // UTF-8, as typed in the save dialog
        std::string field; // the header's bytes
        std::string shown; // in the properties and the printed titles (UTF-8)
    } cases[] = {
        {"Bl\xC3\xBCmchen", "Bl\xFCmchen", "Bl\xC3\xBCmchen"},
        {"\xE8\x8A\xB1", "?", "?"},
    };
    const fs::path folder = dir_ / "\xD0\x92\xD1\x8B\xD1\x88\xD0\xB8\xD0\xB2\xD0\xBA\xD0\xB0"; // Вышивка
    fs::create_directories(folder);
    // The text of the line edit `field` in the modal dialog that `id` shows; the dialog is cancelled.
    const auto shownBy = [this](const char* id, const char* field) {
        QString text;
        // Queued before the click and run by the dialog's event loop. The reject at its end lets
        // the click return, and the text taken by reference is then ready.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << id;
            auto* edit = d->findChild<QLineEdit*>(field);
            ASSERT_NE(edit, nullptr) << id;
            text = edit->text();
            d->reject();
        });
        click(id);
        return RTrim(text.toStdString());
    };
    const auto expectShown = [&](const Case& c, const char* when) {
        ChartWindow* w = chartwindow::ActiveChartWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GMGraph().ChartName(), c.name) << when;
        // The two names are kept separately: the graph has the full UTF-8 name, which file paths
        // are built from, while the header has the bytes that fit its code page.
        EXPECT_EQ(FixedBytesToTrimmed(ChartHeaders.at(size_t(w->iInstance)).sChartName), c.field) << when;
        EXPECT_EQ(shownBy("ToolProperties", "GraphName"), c.shown) << when;
        EXPECT_EQ(shownBy("ToolPrintGraph", "ReportTitle"), "Chart:" + c.shown) << when;
        EXPECT_EQ(shownBy("ToolPrintChart", "ReportTitle"), "Color Key for Chart: " + c.shown) << when;
        const std::string path = (folder / (c.name + ".GMX")).string();
        EXPECT_EQ(settings::RecentFiles().front(), path) << when;
        const std::string caption = tool("ToolLast1").ToolCaption().toStdString();
        EXPECT_EQ(caption, settings::RecentFileCaption(1, path)) << when;
        EXPECT_TRUE(caption.ends_with("/" + c.name + ".GMX")) << when;
    };
    for (const Case& c : cases) {
        ChartWindow* w = stitchedChart();
        ASSERT_NE(w, nullptr);
        dialogs_.answerSave(folder / (c.name + ".gmx"));
        click("ToolSave");
        const fs::path file = folder / (c.name + ".GMX");
        ASSERT_TRUE(fs::exists(file)) << c.field;
        const auto bytes = ReadWholeFile(file);
        ASSERT_GE(bytes.size(), 2u + 256u);
        // The padding is counted in bytes of the field, not of the typed name: 7 + 249 for the
        // first case and 1 + 255 for the second.
        EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 2 + 256), c.field + std::string(256 - c.field.size(), ' '));
        expectShown(c, "saved");

        // A second save rewrites the same file, which the reopen then reads.
        pbSetSymbolArray(w->GMGraph().GraphHandle(), 5, 6, kStitch);
        // No dialog answer is queued because the chart has its name and folder now. The earlier
        // file is kept as the .BKX, which is checked next.
        click("ToolSave");
        EXPECT_TRUE(fs::exists(folder / (c.name + ".BKX"))) << c.field;
        w->parentWidget()->close();
        click("ToolLast1");
        ChartWindow* again = chartwindow::ActiveChartWindow();
        ASSERT_NE(again, nullptr);
        // The reopened chart must be in a window of its own, so that its cells come from the file
        // and not from the window that was closed.
        ASSERT_NE(again, w);
        EXPECT_EQ(cellAt(*again, 5, 6), kStitch) << c.field;
        expectShown(c, "reopened");
        again->parentWidget()->close();
    }
    // The options file keeps the paths as they are, and a second start shows them again.
    const std::string newest = (folder / "\xE8\x8A\xB1.GMX").string();
    // The first case was saved earlier, so it ranks behind the second in the list.
    const std::string older = (folder / "Bl\xC3\xBCmchen.GMX").string();
    settings::WriteOptionsOnExit();
    const IniFile ini = IniFile::Load(paths::optionsFile());
    EXPECT_EQ(ini.Find(paths::kOptionsSection, "Last Accessed1").value_or(""), newest);
    EXPECT_EQ(ini.Find(paths::kOptionsSection, "Last Accessed2").value_or(""), older);
    // The old frame goes and the list is emptied before the new frame starts, so the two paths
    // found afterwards can have come from the options file alone.
    frame_.reset();
    settings::ClearRecentFiles();
    frame_ = std::make_unique<frame::MainFrame>();
    EXPECT_EQ(settings::RecentFiles(), (std::vector<std::string>{newest, older}));
    EXPECT_EQ(tool("ToolLast1").ToolCaption().toStdString(), settings::RecentFileCaption(1, newest));
    EXPECT_EQ(tool("ToolLast2").ToolCaption().toStdString(), settings::RecentFileCaption(2, older));

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. After sorting, names compare byte by byte, so
    // B (42) comes before E8 and BKX before GMX.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Bl\xC3\xBCmchen.BKX", "Bl\xC3\xBCmchen.GMX", "\xE8\x8A\xB1.BKX",
                                               "\xE8\x8A\xB1.GMX"}));
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

// --- Save As ----------------------------------------------------------------------------------

TEST_F(FileCommands, SaveAsRefusesUntitledInAnyCaseAndReturnsToTheFolder)
{
    ChartWindow* w = namedChart("Rose");
    ASSERT_NE(w, nullptr);
    // A folder the test does not otherwise use, so that a command which moved the current folder
    // and failed to put it back would be noticed.
    chartwindow::sCurrentFolder = "/somewhere/else";
    // Both spellings must be refused: a chart called untitled counts as one without a name, and
    // saving under it would blur that.
    for (const char* name : {"UnTitled.gmx", "untitled.GMX"}) {
        dialogs_.answerSave(dir_ / name);
        click("ToolSaveAs");
        EXPECT_EQ(prompt_.lastText(), "Chart was not saved") << name;
        EXPECT_EQ(chartwindow::sCurrentFolder, "/somewhere/else") << name;
        EXPECT_EQ(w->GMGraph().ChartName(), "Rose");
    }
    EXPECT_TRUE(fs::is_empty(dir_.path()));
    // The dialog starts where charts were used, never in the program's folder.
    EXPECT_EQ(dialogs_.requests().front().folder, chartwindow::ChartDialogFolder());
    EXPECT_EQ(dialogs_.requests().front().title, "Save As");

    // After the refusals a proper name goes through: file, folder and name change together, while
    // the current folder still has to be as it was.
    fs::create_directories(dir_ / "other");
    dialogs_.answerSave(dir_ / "other" / "Lily.gmx");
    click("ToolSaveAs");
    EXPECT_TRUE(fs::exists(dir_ / "other" / "Lily.GMX"));
    // The slash is added to match the form in which a window keeps its folder.
    EXPECT_EQ(w->sGraphFolder, (dir_ / "other").string() + "/");
    EXPECT_EQ(w->GMGraph().ChartName(), "Lily");
    EXPECT_EQ(chartwindow::sCurrentFolder, "/somewhere/else");
    w->parentWidget()->close();
}

// What names a chart and places it: its caption, names, folder and changed mark.
struct ChartPlace {
    QString caption;
    std::string name;
    std::string field;
    std::string folder;
    int32_t modified;
    // Compares the members one after another, so one comparison covers caption, both names, folder
    // and changed mark.
    bool operator==(const ChartPlace&) const = default;
};
// The name is read from the graph and again from the header's fixed field, where it is trimmed of
// padding, because a half-done rename could change one and not the other.
ChartPlace placeOf(ChartWindow& w)
{
    return {w.windowTitle(), w.GMGraph().ChartName(), FixedBytesToTrimmed(ChartHeaders.at(size_t(w.iInstance)).sChartName),
            w.sGraphFolder, w.view().iModified};
}
// GoogleTest finds this overload through the type's namespace and uses it to print readable values
// when a comparison fails.
void PrintTo(const ChartPlace& p, std::ostream* os)
{
    *os << p.caption.toStdString() << " | " << p.name << " | " << p.folder << " | " << p.modified;
}

// A name in a folder that does not exist is refused in the dialog, which asks again; cancelled,
// nothing is written, no folder made, and the chart keeps its name and caption, so the next Save
// of an untitled chart asks for a name again.
TEST_F(FileCommands, SaveIntoAFolderThatDoesNotExistIsRefusedAndKeepsTheName)
{
    // An untitled chart asks for a name under either command, a named one under Save As alone, so
    // these are the three ways into the dialog.
    const struct {
        const char* command;
        bool untitled;
    } cases[] = {{"ToolSave", true}, {"ToolSaveAs", true}, {"ToolSaveAs", false}};
    const fs::path missing = dir_ / "NoSuchFolder";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(c.untitled ? ", untitled" : ", named"));
        prompt_ = ScriptedPrompt();
        ChartWindow* w = c.untitled ? stitchedChart() : namedChart("Rose");
        ASSERT_NE(w, nullptr);
        // Naming the chart with the name it already has, then setting the caption, gives a settled
        // state to compare with. Otherwise a difference might come from the set-up and not from
        // the refused save.
        NameChart(ChartHeaders.at(size_t(w->iInstance)), w->GMGraph(), w->GMGraph().ChartName());
        chartwindow::SetChartCaption();
        const ChartPlace before = placeOf(*w);
        // The dialog's requests pile up over the cases, unlike the prompt's, so they are counted
        // from here.
        const size_t asked = dialogs_.requests().size();
        dialogs_.answerSave(missing / "Rose.gmx");
        click(c.command);
        EXPECT_EQ(dialogs_.refusals().back(),
                  missing.string() + "\nFolder not found.\nPlease verify the correct folder name was given.");
        EXPECT_EQ(texts(), std::vector<std::string>{"Chart was not saved"});
        EXPECT_FALSE(fs::exists(missing));
        EXPECT_TRUE(fs::is_empty(dir_.path()));
        EXPECT_EQ(placeOf(*w), before);

        // The next Save: an untitled chart asks for a name again, a named one writes its own file.
        prompt_ = ScriptedPrompt();
        click("ToolSave");
        // An untitled chart asks twice, once for the refused name and once now. A named chart
        // asked for the refused name only, and now saves into the folder it already had.
        EXPECT_EQ(dialogs_.requests().size(), asked + (c.untitled ? 2 : 1));
        EXPECT_EQ(fs::exists(dir_ / "Rose.GMX"), !c.untitled);
        EXPECT_FALSE(fs::exists(missing));
        // Takes away what the named chart wrote, since the test's folder is expected to be empty.
        // For the other cases there is no file and remove does nothing.
        fs::remove(dir_ / "Rose.GMX");
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// A write that fails leaves the chart as it was named and placed: its folder removed since it was
// opened, or the folder the dialog took gone before the write. The failure is reported with the
// words for a missing path, and the folder is not made again.
TEST_F(FileCommands, AFailedWriteKeepsTheChartsNameCaptionAndFolder)
{
    // Takes the place of the fixture's dialogs until the end of the test. Its answer is accepted
    // while the folder exists, and the folder is gone by the time the chart is written.
    FolderGoneAfterTheDialog goneDialogs;
    const FileDialogsScope goneScope(goneDialogs);
    const fs::path folder = dir_ / "Kept";
    const struct {
        const char* what;
        const char* command;
        bool untitled;
    } cases[] = {
        {"own folder removed", "ToolSave", false},
        {"untitled, folder gone after the dialog", "ToolSave", true},
        {"save as, folder gone after the dialog", "ToolSaveAs", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompt_ = ScriptedPrompt();
        fs::create_directories(folder);
        ChartWindow* w = c.untitled ? stitchedChart() : namedChart("Rose");
        ASSERT_NE(w, nullptr);
        // Moves the chart to a subfolder that can be removed without touching the test's own
        // folder.
        if (!c.untitled)
            w->sGraphFolder = folder.string() + "/";
        NameChart(ChartHeaders.at(size_t(w->iInstance)), w->GMGraph(), w->GMGraph().ChartName());
        chartwindow::SetChartCaption();
        const ChartPlace before = placeOf(*w);
        // The folder disappears in one of two ways: where a dialog is shown, between its answer
        // and the write; for a plain Save, which shows none, right here before the click.
        if (c.untitled || std::string(c.command) == "ToolSaveAs")
            goneDialogs.answerSave(folder / "Lily.gmx");
        else
            fs::remove_all(folder);
        click(c.command);
        EXPECT_EQ(texts(), std::vector<std::string>{"Path not found or invalid file name entered"});
        EXPECT_EQ(prompt_.asked().back().title, "Save Chart");
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(placeOf(*w), before);
        // A path that was not written must not be offered for reopening.
        EXPECT_TRUE(settings::RecentFiles().empty());
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// The documents folder of a user whose desktop names it in user-dirs.dirs, for one test.
class DocumentsFolder {
public:
    // XDG_CONFIG_HOME has to be set, because a path cannot be built from the null pointer getenv
    // returns otherwise.
    explicit DocumentsFolder(const fs::path& folder) : file_(fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs")
    {
        fs::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the program reads it.
        std::ofstream(file_) << "XDG_DOCUMENTS_DIR=\"" << folder.string() << "\"\n";
    }
    ~DocumentsFolder() { fs::remove(file_); }

private:
    fs::path file_;
};

// Four dialogs are opened and the start folder of each is checked. The chart's own folder, dir_,
// is not among the expected ones, so having a chart open there is not enough; a file must have
// been used there.
TEST_F(FileCommands, OpenAndSaveAsStartInDocumentsThenWhereAChartWasLastUsed)
{
    // Needs a name to live until the test ends; a bare temporary would delete the file again at
    // once.
    const DocumentsFolder documents(dir_ / "Docs");
    ChartWindow* w = namedChart("Rose");
    ASSERT_NE(w, nullptr);
    // A cancelled dialog still leaves its request on record, which is enough to see where it
    // started without opening a chart.
    dialogs_.answerOpen(std::nullopt);
    click("ToolOpen");
    fs::create_directories(dir_ / "other");
    dialogs_.answerSave(dir_ / "other" / "Lily.gmx");
    click("ToolSaveAs");
    ASSERT_TRUE(fs::exists(dir_ / "other" / "Lily.GMX")) << prompt_.lastText();
    dialogs_.answerOpen(std::nullopt).answerSave(std::nullopt);
    click("ToolOpen");
    click("ToolSaveAs");

    const auto& asked = dialogs_.requests();
    ASSERT_EQ(asked.size(), 4u);
    // The first pair comes before a file has been used and starts in the documents folder. Saving
    // Lily moves the start to other for the second pair.
    const fs::path expected[] = {dir_ / "Docs", dir_ / "Docs", dir_ / "other", dir_ / "other"};
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].folder, expected[i]) << asked[i].title;
        EXPECT_EQ(asked[i].filter, "Charts (*.gmx)|*.gmx") << asked[i].title;
        EXPECT_EQ(asked[i].initialName, "") << "the name field starts empty";
        EXPECT_EQ(asked[i].defaultExtension, "GMX");
    }
    // The program's own folder is no start, even when a chart was used there last.
    settings::UpdateRecentFiles((paths::userDataFolder() / "FontLibrary" / "Gridmoor.gmx").string());
    // The folder is really made, so it cannot be passed over just for not existing. The next
    // recent file, Lily's, then decides the start.
    fs::create_directories(paths::userDataFolder() / "FontLibrary");
    EXPECT_EQ(chartwindow::ChartDialogFolder(), dir_ / "other");
    settings::ClearRecentFiles();
}

TEST_F(FileCommands, SaveAsOfASelectionWritesTheAreaAloneUnlessALibrary)
{
    // The widths follow from the columns covered: 0 to 5 is 6, 0 to 12 is 13, and 3 to 12 is 12 -
    // 3 + 1 = 10.
    const struct {
        int32_t kind;
        fs::path written; // relative to the per-user data folder for libraries
        int32_t savedWidth;
    } cases[] = {
        {0, {}, 6},                // the selection's columns 0 to 5
        {1, "FontLibrary", 13},    // the whole chart; a font library starts at column 0
        {2, "PatternLibrary", 10}, // the whole chart, the stitches at columns 3 and 12
    };
    for (const auto& c : cases) {
        ChartWindow* w = namedChart("Rose");
        ASSERT_NE(w, nullptr);
        // A stitch outside the selection is what sets the cases apart, since it widens the file
        // when the whole chart is written.
        pbSetSymbolArray(w->GMGraph().GraphHandle(), 12, 14, kStitch);
        ChartHeaders[static_cast<size_t>(w->iInstance)].iLibraryKind = c.kind;
        // Cells 0 to 5: the stitch at 3, 4 but not the one at 12, 14.
        select(*w, 0, 0, 6 * w->view().iCellWidth, 6 * w->view().iCellHeight);
        prompt_.answer(MsgResult::Yes);
        dialogs_.answerSave(dir_ / "Abc.gmx");
        click("ToolSaveAs");
        EXPECT_EQ(prompt_.asked().back().text, "Save selected area?");
        // The dialog answers with the test's folder for the three kinds, but a library goes to its
        // own per-user folder and keeps just the name from the answer.
        const fs::path folder = c.kind == 0 ? dir_.path() : paths::userDataFolder() / c.written;
        ASSERT_TRUE(fs::exists(folder / "Abc.GMX")) << c.kind;
        const ChartHeader h = savedHeader(folder / "Abc.GMX");
        EXPECT_EQ(h.iSavedWidth, c.savedWidth) << c.kind;
        EXPECT_EQ(w->sGraphFolder, folder.string() + "/") << c.kind;
        // The library folders outlive the test, so the file is taken away by hand.
        fs::remove(folder / "Abc.GMX");
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// The library's folder replaces the one chosen in the dialog, so the dialog cannot have warned
// about a file there. The program has to ask itself, and both answers are tried.
TEST_F(FileCommands, SaveAsOfALibraryAsksBeforeReplacingTheLibrarysFile)
{
    const fs::path library = paths::userDataFolder() / "FontLibrary";
    fs::create_directories(library);
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        { std::ofstream(library / "abc.gmx") << "old"; }
        ChartWindow* w = namedChart("Rose");
        ASSERT_NE(w, nullptr);
        ChartHeaders[static_cast<size_t>(w->iInstance)].iLibraryKind = 1;
        prompt_.answer(answer);
        // Typed elsewhere: the dialog knew nothing of the library's file.
        dialogs_.answerSave(dir_ / "Abc.gmx");
        click("ToolSaveAs");
        // The question names the file as it stands on disk, abc.gmx, although Abc.gmx was typed:
        // the existing file is found without regard to case.
        EXPECT_EQ(prompt_.asked().front().text, (library / "abc.gmx").string() + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(prompt_.asked().front().title, "Save As");
        // The old content is 3 bytes long, so a larger file means that a chart was written over
        // it.
        EXPECT_EQ(ReadWholeFile(library / "abc.gmx").size() > 3, answer == MsgResult::Yes);
        EXPECT_EQ(prompt_.lastText() == "Chart was not saved", answer == MsgResult::No);
        // The folder typed in the dialog gets nothing, whichever answer is given.
        EXPECT_FALSE(fs::exists(dir_ / "Abc.gmx"));
        fs::remove(library / "abc.gmx");
        prompt_ = ScriptedPrompt();
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// --- New, Close ---------------------------------------------------------------------------------

TEST_F(FileCommands, NewWithTenWindowsLeavesTheActiveChartAlone)
{
    // Nine windows and the stitched one make ten, the number at which New refuses.
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(open(), nullptr);
    ChartWindow* last = stitchedChart();
    ASSERT_NE(last, nullptr);
    click("ToolNew");
    EXPECT_EQ(prompt_.lastText(), "No more windows can be opened");
    EXPECT_EQ(openWindows(), 10);
    EXPECT_EQ(chartwindow::ActiveChartWindow(), last);
    EXPECT_EQ(cellAt(*last, 3, 4), kStitch);
    // This value is the index of the last symbol, so 0 means the one symbol is still there.
    EXPECT_EQ(last->GMGraph().ColorKey().NoOfSymbols(), 0);
}

TEST_F(FileCommands, NewMakesAnEmptyChartInTheNextSlot)
{
    ASSERT_NE(stitchedChart(), nullptr);
    click("ToolNew");
    // Slots count from 0, so the second window has slot 1.
    ASSERT_EQ(activeSlot(), 1);
    EXPECT_TRUE(cellAt(*chartwindow::ActiveChartWindow(), 3, 4).isEmpty());
    EXPECT_EQ(ActiveGraph->ChartName(), "untitled");
}

// Closes the same changed chart twice, first cancelled and then answered with No, to show that a
// cancelled close can be tried again.
TEST_F(FileCommands, ACancelledCloseKeepsAPaintingWindow)
{
    ChartWindow* w = stitchedChart();
    ASSERT_NE(w, nullptr);
    prompt_.answer(MsgResult::Cancel);
    click("ToolClose");
    EXPECT_EQ(prompt_.lastText(), "Save changes to: untitled");
    ASSERT_EQ(openWindows(), 1);
    // The close had begun when the question was asked, so the flag has to be taken back for a
    // window that stays.
    EXPECT_EQ(w->iClosing, 0);
    prompt_.answer(MsgResult::No);
    click("ToolClose");
    EXPECT_EQ(openWindows(), 0);
}

TEST_F(FileCommands, ExitEndsUnlessAChangedChartIsKept)
{
    const struct {
        MsgResult answer;
        bool ends;
        bool saved;
    } cases[] = {{MsgResult::Cancel, false, false}, {MsgResult::No, true, false}, {MsgResult::Yes, true, true}};
    for (const auto& c : cases) {
        // A frame of its own for each case: a closed frame runs no more commands.
        TearDown();
        // The base set-up is called directly, giving a new frame without clearing the recent files
        // and palette name again.
        FrameFixture::SetUp();
        prompt_ = ScriptedPrompt();
        ASSERT_NE(namedChart("Rose"), nullptr);
        // A second, unchanged window shows that exit asks about Rose alone, and that cancelling
        // keeps both windows open.
        ASSERT_NE(open(), nullptr);
        prompt_.answer(c.answer);
        click("ToolExit");
        EXPECT_EQ(texts(), std::vector<std::string>{"Save changes to: Rose"}) << int(c.answer);
        EXPECT_EQ(frame_->isVisible(), !c.ends) << int(c.answer);
        EXPECT_EQ(openWindows(), c.ends ? 0 : 2) << int(c.answer);
        EXPECT_EQ(fs::exists(dir_ / "Rose.GMX"), c.saved) << int(c.answer);
        // After Cancel, Rose is still marked as changed. Clearing the ten slots, 0 to 9, lets the
        // frame be taken down without a question for which no answer is queued.
        if (!c.ends)
            for (size_t slot = 0; slot <= 9; ++slot)
                ChartViews[slot].iModified = 0;
    }
}

TEST_F(FileCommands, RecoverFromSnapshotShowsTheRecoveryDialog)
{
    ASSERT_NE(open(), nullptr);
    QString shown;
    // Looks through the top-level windows for a visible dialog of the right type; dismissing it
    // lets the test go on, and its title is kept in shown.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<frame::RecoverSnapshot*>(w); d && d->isVisible()) {
                shown = d->windowTitle();
                d->reject();
            }
    });
    click("ToolRecoverFromSnapshot");
    EXPECT_EQ(shown, QStringLiteral("Recover From Snapshot"));
}

// --- Open, recent files, backups ---------------------------------------------------------------

class FileCommandsOpen : public FileCommands {
protected:
    // Rose.GMX saved in the test's folder (and its backup after a second save); no window left.
    void saveRose(bool withBackup = false)
    {
        ChartWindow* w = namedChart("Rose");
        ASSERT_NE(w, nullptr);
        click("ToolSave");
        // A second save turns the first file into Rose.BKX, so two saves are needed to have a
        // backup.
        if (withBackup)
            click("ToolSave");
        w->parentWidget()->close();
        // The saves above put Rose in the recent files and may have asked something. Both records
        // are emptied so that a test sees its own effects alone.
        settings::ClearRecentFiles();
        prompt_ = ScriptedPrompt();
    }
};

TEST_F(FileCommandsOpen, OpenReadsTheChosenChartIntoANewWindow)
{
    saveRose();
    ChartWindow* first = open();
    ASSERT_NE(first, nullptr);
    // The name found without regard to case, the real one kept.
    dialogs_.answerOpen(dir_ / "Rose.gmx");
    click("ToolOpen");
    ASSERT_EQ(openWindows(), 2);
    ChartWindow* w = chartwindow::ActiveChartWindow();
    ASSERT_NE(w, first);
    EXPECT_EQ(w->GMGraph().ChartName(), "Rose");
    EXPECT_EQ(cellAt(*w, 3, 4), kStitch);
    // The two folders differ in form: the window's ends with a slash and the current folder does
    // not.
    EXPECT_EQ(w->sGraphFolder, dir_.path().string() + "/");
    EXPECT_EQ(chartwindow::sCurrentFolder, dir_.path().string());
    // Rose.gmx was chosen, but the list holds Rose.GMX, the spelling on disk.
    EXPECT_EQ(settings::RecentFiles(), std::vector<std::string>{(dir_ / "Rose.GMX").string()});
    // Both flags are in force while a chart is read and must be back at 0 afterwards. The failing
    // cases in the next test check the same.
    EXPECT_EQ(chartwindow::iOpeningChart, 0);
    EXPECT_EQ(chartwindow::iSuspendGraphPaint, 0);
    EXPECT_EQ(dialogs_.requests().back().filter, "Charts (*.gmx)|*.gmx");
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(FileCommandsOpen, AFileThatCannotBeOpenedMakesNoWindow)
{
    saveRose();
    { std::ofstream(dir_ / "Broken.gmx") << "x"; }
    { std::ofstream(dir_ / "Notes.txt") << "text"; }
    const struct {
        std::optional<fs::path> chosen;
        std::string said; // the last message; empty for none
    } cases[] = {
        {std::nullopt, ""},
        {dir_ / "Notes.txt", "File chosen is not a Gridmoor file"},
        {dir_ / "Broken.gmx", "Error 62 encountered on reading file"},
        {dir_ / "Gone.gmx", ""}, // refused by the dialog itself, which was then cancelled
    };
    ChartWindow* first = stitchedChart();
    ASSERT_NE(first, nullptr);
    for (const auto& c : cases) {
        prompt_ = ScriptedPrompt();
        dialogs_.answerOpen(c.chosen);
        click("ToolOpen");
        EXPECT_EQ(prompt_.lastText(), c.said);
        // Whatever was begun for the new chart, a failure must leave one window, with the earlier
        // chart still the active one.
        EXPECT_EQ(openWindows(), 1) << c.said;
        EXPECT_EQ(chartwindow::ActiveChartWindow(), first) << c.said;
        EXPECT_EQ(chartwindow::iOpeningChart, 0);
        EXPECT_EQ(chartwindow::iSuspendGraphPaint, 0);
    }
    // Ten windows: the chart is not read into the active one.
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(open(), nullptr);
    // The active window is empty, so a chart read into it by mistake would show in its name and in
    // the cell at 3, 4.
    ChartWindow* active = chartwindow::ActiveChartWindow();
    dialogs_.answerOpen(dir_ / "Rose.gmx");
    click("ToolOpen");
    EXPECT_EQ(prompt_.lastText(), "No more windows can be opened");
    EXPECT_EQ(active->GMGraph().ChartName(), "untitled");
    EXPECT_TRUE(cellAt(*active, 3, 4).isEmpty());
}

TEST_F(FileCommandsOpen, ABackupOpensButStaysOutOfTheRecentFiles)
{
    saveRose(true);
    ASSERT_TRUE(fs::exists(dir_ / "Rose.BKX"));
    // The backup is asked for in small letters and found as Rose.BKX.
    dialogs_.answerOpen(dir_ / "rose.bkx");
    click("ToolRecoverFromBackup");
    EXPECT_EQ(dialogs_.requests().back().filter, "GMPro(*.BKX)|*.bkx");
    ChartWindow* w = chartwindow::ActiveChartWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(cellAt(*w, 3, 4), kStitch);
    // Saving and opening a chart do add to this list, so its being empty shows that the backup was
    // treated differently.
    EXPECT_TRUE(settings::RecentFiles().empty());
}

TEST_F(FileCommandsOpen, RecentFilesReopenInANewWindowAndGoneOnesDoNothing)
{
    saveRose();
    // The latest entry goes to the front, so adding Gone and then Rose puts Rose at ToolLast1 and
    // Gone at ToolLast2.
    settings::UpdateRecentFiles((dir_ / "Gone.gmx").string());
    settings::UpdateRecentFiles((dir_ / "Rose.GMX").string());
    click("ToolLast2"); // gone: the frame's first window only
    EXPECT_EQ(openWindows(), 1);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
    click("ToolLast5"); // empty
    EXPECT_EQ(openWindows(), 1);
    click("ToolLast1");
    ASSERT_EQ(openWindows(), 2);
    ChartWindow* w = chartwindow::ActiveChartWindow();
    EXPECT_EQ(w->GMGraph().ChartName(), "Rose");
    EXPECT_EQ(w->sGraphFolder, dir_.path().string() + "/");
    EXPECT_EQ(cellAt(*w, 3, 4), kStitch);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

// --- Revert ---------------------------------------------------------------------------------------

TEST_F(FileCommandsOpen, RevertReadsTheSavedChartAgain)
{
    saveRose();
    dialogs_.answerOpen(dir_ / "Rose.GMX");
    click("ToolOpen");
    ChartWindow* w = chartwindow::ActiveChartWindow();
    ASSERT_NE(w, nullptr);
    // The chart is changed in two directions, a saved stitch taken away and a new one added, so a
    // reload that merely laid the file over the present cells would fail.
    pbSetSymbolArray(w->GMGraph().GraphHandle(), 3, 4, SymbolCell{});
    pbSetSymbolArray(w->GMGraph().GraphHandle(), 7, 7, kStitch);
    click("ToolRecoverRevert");
    EXPECT_EQ(cellAt(*w, 3, 4), kStitch);
    EXPECT_TRUE(cellAt(*w, 7, 7).isEmpty());
    EXPECT_EQ(w->GMGraph().ChartName(), "Rose");
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(FileCommandsOpen, RevertWithoutAReadableFileChangesNothing)
{
    const struct {
        const char* what;
        const char* file; // written over Rose.GMX; null: deleted
        bool neverSaved;
        const char* said;
    } cases[] = {
        {"deleted", nullptr, false, "File not found"},
        {"never saved", nullptr, true, "File not found"},
        {"damaged", "x", false, "Error 62 encountered on reading file"},
    };
    for (const auto& c : cases) {
        // Each case deletes or damages Rose.GMX, so a good one is written again first.
        saveRose();
        ChartWindow* w = nullptr;
        if (c.neverSaved) {
            // This chart has no file of its own, so the revert finds nothing to read.
            w = stitchedChart();
        } else {
            dialogs_.answerOpen(dir_ / "Rose.GMX");
            click("ToolOpen");
            w = chartwindow::ActiveChartWindow();
        }
        ASSERT_NE(w, nullptr);
        // A change since the save, with its undo step.
        w->GMGraph().PushUndoSymbol(kUndoSymbol, 7, 7, SymbolCell{});
        pbSetSymbolArray(w->GMGraph().GraphHandle(), 7, 7, kStitch);
        const std::string name = w->GMGraph().ChartName();
        // The case decides what the revert meets: no file at all, or one of a single byte that is
        // too short to be a chart.
        fs::remove(dir_ / "Rose.GMX");
        if (c.file) {
            std::ofstream(dir_ / "Rose.GMX") << c.file;
        }
        prompt_ = ScriptedPrompt();
        click("ToolRecoverRevert");
        EXPECT_EQ(prompt_.lastText(), c.said) << c.what;
        EXPECT_EQ(cellAt(*w, 3, 4), kStitch) << c.what;
        EXPECT_EQ(cellAt(*w, 7, 7), kStitch) << c.what;
        // 0 is the index of the last symbol, so the key still has its one entry and was not
        // emptied ahead of the failed read.
        EXPECT_EQ(w->GMGraph().ColorKey().NoOfSymbols(), 0) << c.what;
        EXPECT_EQ(w->GMGraph().ChartName(), name) << c.what;
        const CGMGraph& g = w->GMGraph();
        // A barrier at the current slot would cut the user off from the earlier undo steps. The
        // change pushed above must still be on top, because the chart was not replaced.
        EXPECT_NE(g.UndoRing().at(static_cast<size_t>(g.UndoSlot())).kind, kUndoBarrier) << c.what;
        w->view().iModified = 0;
        w->parentWidget()->close();
    }
}

// --- Delete File ------------------------------------------------------------------------------------

TEST_F(FileCommands, DeleteFileDeletesOnlyWhatTheUserConfirmed)
{
    const fs::path rose = dir_ / "Rose.gmx";
    // A folder with something in it cannot be removed as a single file, which gives a delete that
    // fails after the user has confirmed it.
    fs::create_directories(dir_ / "Full.gmx");
    { std::ofstream(dir_ / "Full.gmx" / "inside") << "x"; }
    const struct {
        const char* what;
        std::optional<fs::path> chosen;
        std::optional<MsgResult> answer;
        bool deleted;
        std::string said;
    } cases[] = {
        {"dialog cancelled", std::nullopt, std::nullopt, false, ""},
        {"question cancelled", rose, MsgResult::Cancel, false, "Delete " + rose.string()},
        {"confirmed", rose, MsgResult::Ok, true, "Delete " + rose.string()},
        {"cannot be deleted", dir_ / "Full.gmx", MsgResult::Ok, false,
         "Could not delete " + (dir_ / "Full.gmx").string() + ": device i/o error"},
    };
    for (const auto& c : cases) {
        { std::ofstream(rose) << "chart"; }
        prompt_ = ScriptedPrompt();
        dialogs_.answerOpen(c.chosen);
        // An answer is queued just where the question is expected; a cancelled dialog must end the
        // command before it asks.
        if (c.answer)
            prompt_.answer(*c.answer);
        click("ToolDeleteFile");
        EXPECT_EQ(dialogs_.requests().back().title, "Delete File");
        // Rose.gmx is written anew in each round, so its absence here was caused by this case.
        EXPECT_EQ(!fs::exists(rose), c.deleted) << c.what;
        EXPECT_EQ(prompt_.lastText(), c.said) << c.what;
        if (!prompt_.asked().empty()) {
            EXPECT_EQ(prompt_.asked().back().title, "Delete File") << c.what;
        }
    }
}

// --- Palette chart ------------------------------------------------------------------------------

TEST_F(FileCommands, ThePaletteChartGivesNewChartsItsKey)
{
    ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    // No palette chart named (the window's load takes the name from the options).
    settings::sPaletteChart.clear();
    // Saving a palette without symbols brings a warning but still writes the file and sets the
    // palette's name.
    chartwindow::SaveAsPaletteChart();
    EXPECT_EQ(prompt_.lastText(), "Warning, no symbols are in the chart");
    EXPECT_EQ(prompt_.asked().back().title, "Save As Palette");
    // The lookup ignores case and returns an empty path when there is no match, so the test does
    // not depend on how the extension is written.
    EXPECT_FALSE(FindCaseInsensitive(paths::userDataFolder(), "palette.gmx").empty());
    EXPECT_EQ(settings::sPaletteChart, "palette");

    KeySymbol s;
    s.glyph = 50;
    w->GMGraph().ColorKey().AddSymbolKey(s);
    w->GMGraph().ColorKey().AddSymbolKey(s);
    chartwindow::SaveAsPaletteChart();
    // The palette option set, as the preferences set it.
    const std::string option = settings::sPaletteGraph;
    settings::sPaletteGraph = "palette";
    click("ToolNew");
    // The option is a global setting and would otherwise give later new charts this palette.
    settings::sPaletteGraph = option;
    ChartWindow* fresh = chartwindow::ActiveChartWindow();
    ASSERT_NE(fresh, w);
    // The last index is 1, so both symbols came over. That also shows the second palette save
    // replaced the first, empty one.
    EXPECT_EQ(fresh->GMGraph().ColorKey().NoOfSymbols(), 1);
    EXPECT_EQ(fresh->GMGraph().ChartName(), "untitled");
    fs::remove(FindCaseInsensitive(paths::userDataFolder(), "palette.gmx"));
}

} // namespace
} // namespace gmh::test

namespace gmh::test {
namespace {

// Adds a way to write a library and to read back the Paste Pattern menu. The saved globals are
// members, so they are put back when the fixture is destroyed, after the frame has been taken
// down.
class PatternLibraryDialog : public FileCommands {
protected:
    // The library chosen is the program's, not the test's: the next test starts without it.
    RestoreOnExit<std::array<PatternRecord, kLibraryPatternCapacity>> patterns_{LibraryPatterns};
    RestoreOnExit<int32_t> patternCount_{iLibraryPatternCount};
    RestoreOnExit<std::string> libraryFile_{sPatternLibraryFile};
    RestoreOnExit<std::string> libraryName_{sPatternLibraryName};

    // A pattern library of the given pattern names written by the program, in the per-user
    // PatternLibrary folder; its path.
    fs::path writeLibrary(const std::string& name, const std::vector<std::string>& patterns)
    {
        ChartWindow* w = stitchedChart();
        if (!w)
            return {};
        w->GMGraph().setChartName(name);
        // Kind 2 marks a pattern library. SaveChart then writes to the per-user PatternLibrary
        // folder in spite of the folder passed to it, as the returned path shows.
        ChartHeaders[static_cast<size_t>(w->iInstance)].iLibraryKind = 2;
        for (const std::string& p : patterns) {
            PatternRecord r;
            StringToFixedBytes(r.name, p);
            // The area runs from 3, 3 to 4, 4 and so takes in the stitch at 3, 4.
            r.left = r.top = 3;
            r.right = r.bottom = 4;
            w->GMGraph().AddPattern(false, r);
        }
        SaveChart(w->iInstance, dir_.path(), false, false);
        w->parentWidget()->close();
        return paths::userDataFolder() / "PatternLibrary" / (name + ".GMX");
    }
    std::vector<QString> pasteMenu()
    {
        std::vector<QString> ids;
        for (const auto& e : tool("ToolPastePattern").entries())
            ids.push_back(e.id);
        return ids;
    }
    std::vector<QString> patternTools()
    {
        // ToolPaste00 is in the menu without a library and stands for no pattern. Leaving it out
        // makes the size of the list the number of tools a library made.
        std::vector<QString> ids;
        for (const QString& id : pasteMenu())
            if (id != QStringLiteral("ToolPaste00"))
                ids.push_back(id);
        return ids;
    }
};

TEST_F(PatternLibraryDialog, EachPatternGetsATrimmedToolAtTheEndOfThePasteMenu)
{
    const fs::path file = writeLibrary("Flowers", {"Rose", "  Leaf", "Stem   "});
    ASSERT_TRUE(fs::exists(file));
    // Taken before a library is opened, this serves twice: the new tools must follow these
    // entries, and the menu must return to them once the library is dropped.
    const std::vector<QString> before = pasteMenu();
    dialogs_.answerOpen(file);
    chartwindow::OpenPatternLibraryDialog();
    const FileDialogRequest& request = dialogs_.requests().back();
    EXPECT_EQ(request.folder, paths::userDataFolder() / "PatternLibrary");
    EXPECT_EQ(request.title, "Open File");
    EXPECT_EQ(request.filter, "Gridmoor Home(*.GMX)|*.gmx");
    std::vector<QString> expected = before;
    for (const char* id : {"ToolPaste01", "ToolPaste02", "ToolPaste03"})
        expected.push_back(QString::fromLatin1(id));
    EXPECT_EQ(pasteMenu(), expected);
    EXPECT_EQ(tool("ToolPaste01").ToolCaption(), QStringLiteral("Rose"));
    // Blanks go from both ends of a name: Leaf was stored with two in front, Stem with three
    // behind.
    EXPECT_EQ(tool("ToolPaste02").ToolCaption(), QStringLiteral("Leaf"));
    EXPECT_EQ(tool("ToolPaste03").ToolCaption(), QStringLiteral("Stem"));
    EXPECT_EQ(sPatternLibraryName, "Flowers");
    EXPECT_EQ(sPatternLibraryFile, file.string());
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();

    // Choosing again and cancelling takes the old library's tools away.
    dialogs_.answerOpen(std::nullopt);
    chartwindow::OpenPatternLibraryDialog();
    EXPECT_EQ(prompt_.lastText(), "No pattern library was selected");
    EXPECT_EQ(prompt_.asked().back().title, "Select Pattern Library");
    EXPECT_EQ(pasteMenu(), before);
    // The tool must be gone from the toolbar's collection as well as from the menu; left there,
    // its id would still be in use when the next library is opened.
    EXPECT_EQ(bars().Tools().Find(QStringLiteral("ToolPaste01")), nullptr);
    EXPECT_EQ(sPatternLibraryFile, "");
}

TEST_F(PatternLibraryDialog, RefusedChoicesMakeNoTools)
{
    const fs::path file = writeLibrary("Flowers", {"Rose"});
    { std::ofstream(dir_ / "Notes.txt") << "text"; }
    { std::ofstream(dir_ / "Short.gmx") << "x"; }
    const struct {
        fs::path chosen;
        const char* said;
    } cases[] = {
        {dir_ / "Notes.txt", "File selected is not a Gridmoor Home file"},
        {dir_ / "Short.gmx", "Error 62 encountered on reading file"},
    };
    for (const auto& c : cases) {
        // A good library is opened first in each round, so an empty menu afterwards means that its
        // tool was taken away, not that there was none.
        dialogs_.answerOpen(file);
        chartwindow::OpenPatternLibraryDialog();
        ASSERT_EQ(patternTools().size(), 1u);
        dialogs_.answerOpen(c.chosen);
        chartwindow::OpenPatternLibraryDialog();
        EXPECT_EQ(prompt_.lastText(), c.said);
        EXPECT_TRUE(patternTools().empty()) << c.said;
        // The count tells the two refusals apart: 0 for the file turned away by its extension, -1
        // for the one whose reading failed.
        EXPECT_EQ(iLibraryPatternCount, c.chosen.extension() == ".txt" ? 0 : -1) << c.said;
    }
}

TEST_F(PatternLibraryDialog, AHundredPatternsGiveNinetyNineToolsAndAWord)
{
    std::vector<std::string> names;
    // Numbered names let the last tool be matched to its pattern: ToolPaste99 must be P99, so the
    // numbering has not slipped by one.
    for (int i = 1; i <= 100; ++i)
        names.push_back("P" + std::to_string(i));
    const fs::path file = writeLibrary("Big", names);
    dialogs_.answerOpen(file);
    chartwindow::OpenPatternLibraryDialog();
    EXPECT_EQ(prompt_.lastText(), "Only the first 99 patterns of this library can be pasted");
    const std::vector<QString> tools = patternTools();
    // 100 patterns were stored, and the last is left out with a message. The ids here have two
    // digits, 01 to 99, and no ToolPaste100 may appear.
    ASSERT_EQ(tools.size(), 99u);
    EXPECT_EQ(tools.back(), QStringLiteral("ToolPaste99"));
    EXPECT_EQ(tool("ToolPaste99").ToolCaption(), QStringLiteral("P99"));
    EXPECT_EQ(bars().Tools().Find(QStringLiteral("ToolPaste100")), nullptr);
}

} // namespace
} // namespace gmh::test
