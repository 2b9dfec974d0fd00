/*
 * Carries out the file commands of the chart windows: opening, starting and naming charts,
 * choosing where to save, and loading a pattern library. An opened chart goes into the engine slot
 * given by its window's iInstance; ReadChart fills that slot's view, and colour, caption and size
 * are refreshed afterwards because they depend on what was read. The commands share the active
 * window, ActiveGraph, sCurrentFolder and the window's sGraphFolder, so these must be set before a
 * read. SaveAsDialog settles only name and folder and leaves the writing to its caller.
 */
#include "chartwindow/ChartFileCommands.h"

#include <QDir>
#include <QStandardPaths>
#include <optional>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/WindowReset.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ErrorText.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/AppTitle.h"
#include "platform/BasicNumerics.h"
#include "platform/FileDialogs.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/FlagScope.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"

namespace gmh::chartwindow {

namespace fs = std::filesystem;

namespace {

// Compared with iLibraryKind in the chart header; any other value counts as an ordinary chart.
constexpr int32_t kFontLibraryKind = 1;
constexpr int32_t kPatternLibraryKind = 2;

void say(const std::string& text, const std::string& title = kAppTitle)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// A folder as the windows keep it, with its closing separator.
std::string withSeparator(const fs::path& folder)
{
    std::string s = folder.string();
    // "/a/b" becomes "/a/b/", while a path already ending in a separator, such as the root, is
    // left alone.
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

// The per-user library folder of a library kind; empty for an ordinary chart.
fs::path libraryFolder(int32_t kind)
{
    if (kind == kFontLibraryKind)
        return paths::userDataFolder() / "FontLibrary";
    if (kind == kPatternLibraryKind)
        return paths::userDataFolder() / "PatternLibrary";
    // SaveAsDialog tests for this empty path to tell an ordinary chart from a library.
    return {};
}

// The fabric of a window opening a chart: no name, and with `white` the colour white too; the
// chart read gives its own.
void clearFabric(ChartView& view, bool white)
{
    // Without `white` the view's colour stays as the new window set it, and only the names are
    // emptied.
    if (white) {
        view.lFabricColor = 0xFFFFFF;
        view.FabricEntry.red = view.FabricEntry.green = view.FabricEntry.blue = 0;
        view.FabricEntry.rgb = 0xFFFFFF;
    }
    StringToFixedBytes(view.FabricEntry.longName, "");
    StringToFixedBytes(view.FabricEntry.shortName, "");
}

// Closes a window whose chart could not be read: it holds nothing the user made.
void closeWindow(ChartWindow& window)
{
    // When the window sits inside another widget, that outer one is closed, so no empty frame
    // stays behind.
    if (QWidget* sub = window.parentWidget())
        sub->close();
    else
        window.close();
}

// Opens the chart file `path` in a new chart window. False when no window was made or the
// reader refused the file (the window made for it is closed again).
bool openInNewWindow(const fs::path& path, bool whiteFabric)
{
    {
        // Both flags and the wait cursor are tied to this inner block. They end before the repaint
        // below, which would otherwise still run under iSuspendGraphPaint, and the early returns
        // release them too.
        FlagScope<int16_t> opening(iOpeningChart, -1);
        FlagScope<int16_t> noPaint(iSuspendGraphPaint, -1);
        qt::WaitCursor wait;
        // Zero means success, so starting at -1 makes a result that was never set count as a
        // failure.
        int32_t made = -1;
        NewChartWindow(made);
        ChartWindow* w = ActiveChartWindow();
        if (made != 0 || !w || !ActiveGraph)
            return false;
        const int32_t s = w->iInstance;
        ChartView& view = ChartViews.at(static_cast<size_t>(s));
        pbInitSymbolArray(ActiveGraph->GraphHandle(), view);
        const fs::path folder = path.parent_path();
        // The chart's folder becomes current (after the window's load, which starts it afresh).
        sCurrentFolder = folder.string();
        // Set before the read, because the library test passed to ReadChart looks at this folder.
        w->sGraphFolder = withSeparator(folder);
        clearFabric(view, whiteFabric);
        if (!ReadChart(s, view, folder, path.filename().string(), false, IsLibraryFolder(w->sGraphFolder))) {
            closeWindow(*w);
            return false;
        }
        // These follow the read since the active colour, caption and scroll size come from the new
        // chart.
        ResetActiveColor();
        SetChartCaption();
        RecalcGraphSize();
    }
    RepaintChart();
    RefreshSilhouette();
    return true;
}

bool isChartOrBackup(const std::string& name)
{
    return EndsWithIgnoringCase(name, "GMX") || EndsWithIgnoringCase(name, "BKX");
}

} // namespace

// "/home/rose.gmx" gives "rose.gmx". A path without a slash gives an empty title, so callers pass
// a full path.
std::string ChartFileTitle(const std::string& path)
{
    if (!EndsWithIgnoringCase(path, ".GMX"))
        return {};
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// A plain text test that does not touch the disk: the name may stand anywhere in the path and in
// any case, so "/x/PatternLibrary/flowers/" counts as well.
bool IsLibraryFolder(const std::string& path)
{
    const std::string u = Utf8ToUpper(path);
    return u.find("FONTLIBRARY") != std::string::npos || u.find("PATTERNLIBRARY") != std::string::npos;
}

void NewUntitledChart(int32_t slot, ChartView& view)
{
    // The trimmed name is stored back in the setting, so a setting of blanks turns into an empty
    // one and no palette is read.
    settings::sPaletteChart = Trim(settings::sPaletteChart);
    if (!settings::sPaletteChart.empty()) {
        const fs::path palette = settings::PaletteChartPath(settings::sPaletteChart);
        // An empty path means the palette chart was not found; the new chart then starts without
        // one.
        if (!palette.empty()) {
            if (ChartWindow* w = ActiveChartWindow())
                w->sGraphFolder = palette.parent_path().string() + "/";
            // The palette is itself a chart file, read into the new chart's slot. This is the one
            // read here that passes true as its fifth argument.
            ReadChart(slot, view, palette.parent_path(), palette.filename().string(), true, false);
        }
    }
    ResetActiveColor();
    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(slot));
    // Naming comes after the palette read, so the chart ends up as "untitled" and not under the
    // palette's name.
    if (ActiveGraph)
        NameChart(header, *ActiveGraph, "untitled");
    else
        StringToFixedBytes(header.sChartName, ChartNameField("untitled"));
    // Titles and remarks that the palette file brought along are blanked for the same reason.
    BlankFixedFields({header.sReportTitle, header.sSpare2, header.sSpare3, header.sSpare4,
                      header.sSpare5, header.sSpare6, header.sSpare7, header.sSpare8,
                      header.sRemarks});
}

bool NewEmptyChartWindow()
{
    int32_t made = -1;
    NewChartWindow(made);
    ChartWindow* w = ActiveChartWindow();
    if (made != 0 || !w || !ActiveGraph)
        return false;
    // The cell array goes by the graph's handle, the view by the window's slot number.
    pbInitSymbolArray(ActiveGraph->GraphHandle(), ChartViews.at(static_cast<size_t>(w->iInstance)));
    RefreshSilhouette();
    return true;
}

// Loads into the window already active instead of making one, and does nothing if there is none.
void OpenCommandLineChart(const std::string& path)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || path.empty())
        return;
    const int32_t s = w->iInstance;
    // Checked before InitChartWindow, so a refused file leaves the window as it was.
    if (!EndsWithIgnoringCase(path, "GMX")) {
        say("File chosen is not a Gridmoor Home file");
        return;
    }
    qt::WaitCursor wait;
    sCurrentFolder = fs::current_path().string();
    InitChartWindow();
    ChartView& view = ChartViews.at(static_cast<size_t>(s));
    clearFabric(view, true);
    // A path without a folder is taken in the current directory.
    const fs::path full = fs::absolute(fs::path(path));
    // Taken from the absolute path, because ChartFileTitle needs a slash to find the name.
    const std::string title = ChartFileTitle(full.string());
    const std::string folder = full.parent_path().string() + "/";
    w->sGraphFolder = folder;
    if (!title.empty()) {
        ReadChart(s, view, full.parent_path(), title, false, IsLibraryFolder(folder));
        ResetActiveColor();
        RecalcGraphSize();
        SetChartCaption();
    }
}

namespace {

// A folder of the user's own that still exists: not inside the program's data folders.
bool IsUsersFolder(const fs::path& folder)
{
    auto inside = [&folder](const fs::path& root) {
        if (root.empty())
            return false;
        // Compared by path text alone. With root "/d", folder "/d/x" gives "x" and "/d" itself
        // gives ".", both inside; "/e" gives "../e", which is outside.
        const fs::path rel = folder.lexically_normal().lexically_relative(root.lexically_normal());
        return !rel.empty() && *rel.begin() != "..";
    };
    std::error_code ec;
    // The error code form makes a missing or unreadable folder count as false instead of throwing.
    return !folder.empty() && fs::is_directory(folder, ec) && !inside(paths::userDataFolder()) &&
           !inside(paths::shippedDataFolder());
}

} // namespace

// Tries the folders of the recent files in list order and takes the first that passes
// IsUsersFolder, then the Documents folder if it exists, then the home folder. A deleted folder or
// a library chart in the list is thus passed over.
fs::path ChartDialogFolder()
{
    for (const std::string& file : settings::RecentFiles())
        if (const fs::path folder = fs::path(file).parent_path(); IsUsersFolder(folder))
            return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return fs::path(qt::ToUtf8(documents));
    return fs::path(qt::ToUtf8(QDir::homePath()));
}

fs::path FolderForFilesOf(const CGMGraph& graph)
{
    ChartWindow* w = ActiveChartWindow();
    const std::string name = Trim(graph.ChartName());
    // The window's folder is used only if the graph belongs to the active window and has a real
    // name; an untitled chart has no folder of its own yet.
    if (w && &w->GMGraph() == &graph && !name.empty() && name != "untitled" && IsUsersFolder(w->sGraphFolder)) {
        const fs::path folder(w->sGraphFolder); // kept with a separator at its end
        // "/a/b/" has no file name part, so its parent path is "/a/b", the same folder without the
        // separator.
        return folder.has_filename() ? folder : folder.parent_path();
    }
    return ChartDialogFolder();
}

void OpenChartDialog(bool recovery)
{
    ClearStates(true);
    FileDialogRequest request;
    request.title = "Open File";
    request.filter = recovery ? "GMPro(*.BKX)|*.bkx" : "Charts (*.gmx)|*.gmx";
    request.defaultExtension = recovery ? "BKX" : "GMX";
    // The name field starts empty: the filter alone picks what the list shows.
    request.folder = ChartDialogFolder();
    const std::optional<fs::path> chosen = CurrentFileDialogs().open(request);
    // A cancel gives no value at all, unlike an empty path, which falls through to the tool update
    // below.
    if (!chosen) {
        // A cancel ends the command without a word; the window underneath is shown again.
        if (ChartWindow* w = ActiveChartWindow())
            w->GraphPaint();
        return;
    }
    if (!chosen->empty()) {
        // The filter only limits what the list shows, so the chosen name is checked again. Backups
        // pass in both modes.
        if (!isChartOrBackup(chosen->filename().string())) {
            say("File chosen is not a Gridmoor file");
        } else {
            openInNewWindow(*chosen, false);
        }
    }
    UpdateToolStates();
}

// `n` counts from 1 as in the menu, while iLastAccessedTop is the highest filled index counted
// from 0. With a top of 2, n = 3 opens index 2 and n = 4 is ignored. The tool is reset first, even
// when nothing opens.
void ReopenRecentFile(int32_t n)
{
    controls::SetFrameToolState("ToolSelect", 0);
    controls::RefreshFrameToolBars();
    if (n < 1 || n > settings::kRecentFilesCount || n - 1 > settings::iLastAccessedTop)
        return;
    const fs::path path = settings::sLastAccessed[static_cast<size_t>(n - 1)];
    std::error_code ec;
    // An entry whose file has since been moved or deleted is passed over without a message.
    if (path.empty() || !fs::is_regular_file(path, ec))
        return;
    const std::string title = path.filename().string();
    if (!title.empty()) {
        if (!EndsWithIgnoringCase(title, "GMX")) {
            say("File chosen is not a Gridmoor file");
        } else {
            openInNewWindow(path, true);
        }
    }
    UpdateToolStates();
}

namespace {

// A library chart is written to its library folder, not where the dialog pointed: a file of
// that name there is replaced only when the user agrees. The dialog asked already when it
// pointed there itself.
bool mayReplaceInLibrary(const fs::path& chosen, const fs::path& folder, const std::string& name)
{
    // The search ignores case, so saving "rose" also finds "Rose.gmx".
    const fs::path existing = FindCaseInsensitive(folder, name + ".GMX");
    if (existing.empty())
        return true;
    std::error_code ec;
    // An error in this comparison, such as a folder that does not exist, gives false and so leads
    // to the question.
    if (fs::equivalent(chosen.parent_path(), folder, ec))
        return true;
    return CurrentPrompt().message(existing.string() + " already exists.\nDo you want to replace it?",
                                   MsgButtons::YesNo, MsgIcon::Exclamation, "Save As", 1) == MsgResult::Yes;
}

} // namespace

void SaveAsDialog(std::string& name, bool& ok)
{
    // The refusal is set up first, so each early return below reports "untitled" and false.
    ok = false;
    name = "untitled";
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    try {
        const int32_t kind = ChartHeaders.at(static_cast<size_t>(w->iInstance)).iLibraryKind;
        const fs::path library = libraryFolder(kind);
        FileDialogRequest request;
        request.title = "Save As";
        request.filter = "Charts (*.gmx)|*.gmx";
        request.defaultExtension = "GMX";
        // A library is saved into its own folder; any other chart where charts were used last.
        request.folder = library.empty() ? ChartDialogFolder() : library;
        const std::optional<fs::path> chosen = CurrentFileDialogs().save(request);
        if (!chosen || chosen->empty())
            return;
        const std::string title = chosen->filename().string();
        if (!EndsWithIgnoringCase(title, "GMX")) {
            say("File chosen is not a Gridmoor file");
            return;
        }
        const std::string trimmed = RTrim(title);
        // Drops the four characters of the extension: "rose.gmx" has 8, so the first 4, "rose",
        // remain. The length test keeps the subtraction from going below zero.
        const std::string chosenName = trimmed.substr(0, trimmed.size() >= 4 ? trimmed.size() - 4 : 0);
        fs::path folder = chosen->parent_path();
        if (!library.empty()) {
            std::error_code ec;
            // The library folder may not exist before the first save, and the file is to go there
            // whatever folder the dialog showed.
            fs::create_directories(library, ec);
            if (!mayReplaceInLibrary(*chosen, library, chosenName))
                return;
            folder = library;
            sCurrentFolder = library.string();
        }
        // Changed only once the choice is final, so a cancel or a "No" leaves the window's folder
        // as it was.
        w->sGraphFolder = withSeparator(folder);
        name = chosenName;
        ok = true;
    } catch (const RuntimeError& e) {
        // Undoes a result already set when the error came, so the caller never sees a name with a
        // failed choice.
        name = "untitled";
        ok = false;
        if (const std::string text = ErrorText(e.number()); !text.empty())
            say(text, "Save As");
    }
}

void SaveAsPaletteChart()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph)
        return;
    // The count is a highest index, so -1 means an empty key and 0 means one symbol. This only
    // warns; the save still goes ahead.
    if (ActiveGraph->ColorKey().NoOfSymbols() < 0)
        say("Warning, no symbols are in the chart", "Save As Palette");
    if (Trim(settings::sPaletteChart).empty())
        settings::sPaletteChart = settings::kShippedPaletteChart;
    // Written to the user's data folder under the palette setting's name, whatever the chart
    // itself is called or wherever it lies.
    SaveChart(w->iInstance, paths::userDataFolder(), false, true, settings::sPaletteChart);
}

namespace {

const std::string kLibraryTitle = "Select Pattern Library";

// One tool per listed pattern, at the end of the "ToolPastePattern" submenu.
void addPatternTools()
{
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!bars)
        return;
    controls::Tool* menu = bars->Tools().Find(QStringLiteral("ToolPastePattern"));
    // iLibraryPatternCount is the highest index, with -1 for none, hence the `<=`. Ids count from
    // 1 with two digits: index 0 is "ToolPaste01" and index 9 is "ToolPaste10".
    for (int32_t i = 0; i <= iLibraryPatternCount; ++i) {
        const QString id = QStringLiteral("ToolPaste%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        controls::Tool* tool = bars->Tools().Find(id);
        // A tool left from an earlier library is used again and only gets a new caption.
        if (!tool)
            tool = &bars->Tools().Add(id, 0);
        tool->setToolCaption(qt::FromAnsi(Trim(FixedBytesToString(LibraryPatterns[static_cast<size_t>(i)].name))));
        if (menu)
            menu->SubTools().Add(id, menu->SubTools().Count() + 1);
    }
}

} // namespace

void OpenPatternLibraryDialog()
{
    // Runs before the dialog, so entries of an earlier library do not mix with those added after
    // the read.
    RemovePatternTools();
    const fs::path folder = paths::userDataFolder() / "PatternLibrary";
    try {
        FileDialogRequest request;
        request.title = "Open File";
        request.filter = "Gridmoor Home(*.GMX)|*.gmx";
        request.defaultExtension = "GMX";
        request.initialName = "*.gmx";
        request.folder = folder;
        const std::optional<fs::path> chosen = CurrentFileDialogs().open(request);
        if (!chosen) {
            say("No pattern library was selected", kLibraryTitle);
            return;
        }
        const std::string title = chosen->filename().string();
        if (title.empty()) {
            say("No file selected", kLibraryTitle);
            return;
        }
        if (!EndsWithIgnoringCase(title, "GMX")) {
            say("File selected is not a Gridmoor Home file", kLibraryTitle);
            return;
        }
        qt::WaitCursor wait;
        // The name and file are passed through these globals, since ReadPatternLibrary takes no
        // arguments. "roses.gmx" gives the name "roses".
        sPatternLibraryName = title.substr(0, title.size() - 4);
        sPatternLibraryFile = chosen->string();
        // Back to "none" before the read, so a failed read does not leave the old library's count.
        iLibraryPatternCount = -1;
        if (ReadPatternLibrary())
            addPatternTools();
    } catch (const RuntimeError& e) {
        std::string text = ErrorText(e.number());
        // An error without a text of its own is still reported, by number, where SaveAsDialog
        // stays silent.
        if (text.empty())
            text = "Error" + NumberText(int64_t{e.number()}) + " encountered on reading file";
        say(text, kLibraryTitle);
    }
}

void WindowChartFileHooks::busy(bool on) { qt::ShowWaitCursor(on); }

void WindowChartFileHooks::updateRecentFiles(const std::string& path) { settings::UpdateRecentFiles(path); }

// Resizes the active window and ignores the view it is given; with no active window nothing
// happens.
void WindowChartFileHooks::blackboardEnlarged(ChartView&)
{
    if (ChartWindow* w = ActiveChartWindow())
        w->FormResize();
}

void WindowChartFileHooks::zoomChanged(ChartView& view) { ShowZoom(view); }

void WindowChartFileHooks::showFabricStatus() { ShowFabricStatus(); }

// Read from the settings at each call, so a changed text font counts from the next use.
std::string WindowChartFileHooks::textFont() { return settings::sTextFont; }

} // namespace gmh::chartwindow
