// The File menu commands: new, open, close, save, save as, delete file, revert to saved,
// recovery from a backup or from snapshots, the recent files and exit. The print entries and
// Import are their own families'.
//
// Decisions of our own:
//  - Close only asks the window to close; the window marks itself closing once its close goes
//    ahead, so a close cancelled at the "Save changes to: " question leaves a live window,
//    which paints again.
//  - Revert To Saved checks the whole file before it empties the window: a missing file, a
//    chart never saved and a file the reader refuses leave chart, view and undo history as
//    they were, after the reader's message.
//  - Delete File reports a deletion that failed.
//  - Save and Save As give the chart its new name and folder only once the file is written: a
//    failed write (reported by the writer) leaves name, folder and caption as they were, so an
//    untitled chart's next Save asks for a name again.
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/WindowReset.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ErrorText.h"
#include "document/ViewRecords.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/MainFrame.h"
#include "frame/RecoverSnapshot.h"
#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::frame {

namespace fs = std::filesystem;
using chartwindow::ChartWindow;

namespace {

const std::string kUntitled = "untitled";

void say(const std::string& text, const std::string& title = kAppTitle)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

bool askedYes(const std::string& text, const std::string& title)
{
    return CurrentPrompt().message(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgResult::Yes;
}

void nameChart(CommandContext& c, const std::string& name)
{
    NameChart(ChartHeaders.at(static_cast<size_t>(c.iInstance)), c.window.GMGraph(), name);
}

// What a chart is called and where it is kept, as its caption and the next Save read them.
struct ChartPlace {
    std::string name;
    std::array<uint8_t, sizeof(ChartHeader::sChartName)> field{};
    std::string folder;
};

ChartPlace placeOf(CommandContext& c)
{
    ChartPlace p{c.window.GMGraph().ChartName(), {}, c.window.sGraphFolder};
    const ChartHeader& header = ChartHeaders.at(static_cast<size_t>(c.iInstance));
    std::copy(std::begin(header.sChartName), std::end(header.sChartName), p.field.begin());
    return p;
}

void restorePlace(CommandContext& c, const ChartPlace& p)
{
    c.window.GMGraph().setChartName(p.name);
    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(c.iInstance));
    std::copy(p.field.begin(), p.field.end(), std::begin(header.sChartName));
    c.window.sGraphFolder = p.folder;
}

// Writes the active chart as `name` in the window's folder, with the hourglass, and shows the
// name in the caption. The chart keeps the name only when the file was written: after a failed
// write (reported by the writer) it has the name and folder of `before` again, so its caption
// does not name a file that is not there and an untitled chart's next Save asks for a name.
void writeChart(CommandContext& c, const std::string& name, const ChartPlace& before, bool selectionOnly)
{
    nameChart(c, name);
    bool written = false;
    {
        qt::WaitCursor wait;
        chartwindow::RecalcGraphSize();
        written = SaveChart(c.iInstance, c.window.sGraphFolder, selectionOnly, false);
    }
    if (!written)
        restorePlace(c, before);
    chartwindow::SetChartCaption();
}

// Every way out of Save that writes nothing leaves the chart marked changed, so that a close
// answered Yes closes only after a save that happened.
void save(CommandContext& c)
{
    CGMGraph& graph = c.window.GMGraph();
    if (graph.ColorKey().NoOfSymbols() < 0 && graph.ColorKey().NoOfLines() < 0) {
        say("No chart is present to save");
        return;
    }
    if (c.window.edit().iSelBox != 0 && !askedYes("An area is selected; save entire chart anyway?", "Save Chart"))
        return;
    std::string name = Trim(graph.ChartName());
    if (name.empty()) {
        name = kUntitled;
        nameChart(c, name);
    }
    const ChartPlace before = placeOf(c);
    bool ok = true;
    if (name == kUntitled)
        chartwindow::SaveAsDialog(name, ok);
    if (name == kUntitled || !ok) {
        restorePlace(c, before);
        say("Chart was not saved");
        return;
    }
    writeChart(c, name, before, false);
}

void saveAs(CommandContext& c)
{
    const bool selectionOnly = c.window.edit().iSelBox != 0 && askedYes("Save selected area?", "Save As");
    const std::string folder = chartwindow::sCurrentFolder;
    std::string name = c.window.GMGraph().ChartName();
    if (name.empty()) {
        name = kUntitled;
        nameChart(c, name);
    }
    const ChartPlace before = placeOf(c);
    bool ok = false;
    chartwindow::SaveAsDialog(name, ok);
    if (ok && !EqualsIgnoringCase(name, kUntitled)) {
        // A library is always written whole.
        const bool library = ChartHeaders.at(static_cast<size_t>(c.iInstance)).iLibraryKind != 0;
        writeChart(c, name, before, selectionOnly && !library);
    } else {
        restorePlace(c, before);
        say("Chart was not saved");
        chartwindow::SetChartCaption();
    }
    chartwindow::sCurrentFolder = folder;
}

void close(CommandContext& c)
{
    QPointer<ChartWindow> window(&c.window);
    QWidget* sub = c.window.parentWidget();
    const bool closed = (sub ? sub : window.data())->close();
    if (!closed && window)
        window->GraphPaint();
}

void deleteFile(CommandContext&)
{
    FileDialogRequest request;
    request.title = "Delete File";
    request.filter = "*.GMX|*.GMX";
    request.defaultExtension = "GMX";
    request.initialName = "*.gmx";
    request.folder = chartwindow::sCurrentFolder;
    const std::optional<fs::path> chosen = CurrentFileDialogs().open(request);
    if (!chosen || chosen->empty())
        return;
    const std::string path = chosen->string();
    if (CurrentPrompt().message("Delete " + path, MsgButtons::OkCancel, MsgIcon::Question, "Delete File") !=
        MsgResult::Ok)
        return;
    std::error_code ec;
    if (fs::remove(*chosen, ec))
        return;
    const RuntimeError failure = RuntimeError::fromErrno(ec ? ec.value() : ENOENT, "Delete File");
    std::string text = ErrorText(failure.number());
    if (text.empty())
        text = failure.description();
    say("Could not delete " + path + ": " + text, "Delete File");
}

void revert(CommandContext& c)
{
    const std::string file = RTrim(c.window.GMGraph().ChartName()) + ".gmx";
    const std::string folder = c.window.sGraphFolder;
    ChartView& view = c.window.view();
    // A chart never saved has no folder to look in.
    if (folder.empty()) {
        say(ErrorText(errnum::kFileNotFound), "Read Chart");
        return;
    }
    if (!CheckChartFile(view, folder, file))
        return;
    chartwindow::InitChartWindow();
    ReadChart(c.iInstance, view, folder, file, false, chartwindow::IsLibraryFolder(folder));
    chartwindow::ResetActiveColor();
    chartwindow::SetChartCaption();
    chartwindow::RecalcGraphSize();
    chartwindow::RepaintChart();
}

void reopenRecent(CommandContext& c)
{
    chartwindow::ReopenRecentFile(c.id.back().digitValue());
}

} // namespace

void WireFileCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolNew", [](CommandContext&) { chartwindow::NewEmptyChartWindow(); });
    d.RegisterCommand("ToolOpen", [](CommandContext&) { chartwindow::OpenChartDialog(false); });
    d.RegisterCommand("ToolClose", close);
    d.RegisterCommand("ToolSave", save);
    d.RegisterCommand("ToolSaveAs", saveAs);
    d.RegisterCommand("ToolDeleteFile", deleteFile);
    d.RegisterCommand("ToolRecoverRevert", revert);
    d.RegisterCommand("ToolRecoverFromBackup", [](CommandContext&) { chartwindow::OpenChartDialog(true); });
    for (const char* id : {"ToolLast1", "ToolLast2", "ToolLast3", "ToolLast4", "ToolLast5"})
        d.RegisterCommand(id, reopenRecent);
    d.RegisterCommand("ToolRecoverFromSnapshot", [](CommandContext& c) {
        RecoverSnapshot dialog(&c.frame);
        dialog.exec();
    });
    // The frame's close asks every chart window first and ends nothing when one is kept; once
    // the frame is closed, the program ends with its last window.
    d.RegisterCommand("ToolExit", [](CommandContext& c) { c.frame.close(); });
}

} // namespace gmh::frame
