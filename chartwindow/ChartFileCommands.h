#pragma once
// The chart file commands: the untitled chart (with the palette chart's color key when one is
// set) and the chart named on the program's command line, which a chart window's load runs;
// the Open File dialog for charts and backups, the recent files, the Save As dialog, the
// palette chart and the Select Pattern Library dialog, which the frame's commands run. Also the
// hooks through which the chart reader and writer reach the active window.
//
// The program never changes its working folder: `sCurrentFolder` stands for the current
// folder, where the dialogs start; opening a chart makes the chart's folder current. Extensions
// are compared without regard to case.
//
// Decisions of our own:
//  - A chart is opened only in a window made for it: when no new window can be made (ten are
//    open), the command stops after the window's own message, and the active chart stays as it
//    was. A file the reader refuses closes the window made for it again.
//  - Save As of a library chart writes to the per-user library folder, whatever folder was
//    typed; a file of that name there is replaced only after the user agrees.
#include <cstdint>
#include <string>

#include "document/ChartFiles.h"

namespace gmh {
class CGMGraph;
}

namespace gmh::chartwindow {

void NewUntitledChart(int32_t slot, ChartView& view);
// A new chart window in the first free slot with its chart's grid made empty, shown in the
// silhouette window when that is shown. False when no window was made (after the message why);
// the chart that was active then stays as it was.
bool NewEmptyChartWindow();
// Opens the chart file at `path` in the window being loaded (the active window).
void OpenCommandLineChart(const std::string& path);

// Where the chart Open and Save As dialogs start: the folder of the newest recent file that still
// exists (the recent-files list outlives the run, so the next start begins where the user left
// off), else the user's documents folder, else the home folder. Never the program's own data
// folders, which `sCurrentFolder` names after a window loads.
std::filesystem::path ChartDialogFolder();
// Where a file made from a chart (the PDF it prints to) is offered first: the folder of the
// chart's own file when it is the active chart, was opened or saved under a name, and lies
// outside the program's data folders (a library chart's does not), else ChartDialogFolder().
std::filesystem::path FolderForFilesOf(const CGMGraph& graph);
// The Open File dialog for charts, or with `recovery` for backups (".BKX"): the chosen file
// opens in a new chart window; a backup is not put into the recent files.
void OpenChartDialog(bool recovery);
// Opens entry n (1 newest to 5) of the recent files in a new chart window; an empty entry or a
// file that no longer exists does nothing.
void ReopenRecentFile(int32_t n);
// The Save As dialog for the active chart. ok true and `name` the chosen chart name (without
// extension) when the user chose a ".GMX" file; the window's `sGraphFolder` is then the folder
// it is written to (the caller puts the old one back when the write fails). Otherwise ok false
// and `name` "untitled". The dialog takes only a name in a folder that exists.
void SaveAsDialog(std::string& name, bool& ok);
// Saves the active chart's color key as the palette chart ("palette" when none is named).
void SaveAsPaletteChart();
// The Select Pattern Library dialog: the previous library's tools go; the chosen library's
// patterns are read and each gets a tool "ToolPaste01".. at the end of the "ToolPastePattern"
// submenu, captioned with its name.
void OpenPatternLibraryDialog();

// The file name part of a ".GMX" path ("Rose.gmx" of "/charts/Rose.gmx"); empty otherwise.
std::string ChartFileTitle(const std::string& path);
// True when the folder is a font or pattern library folder.
bool IsLibraryFolder(const std::string& path);

// What the chart reader and writer ask of the active chart window.
class WindowChartFileHooks : public ChartFileHooks {
public:
    void busy(bool on) override;
    void updateRecentFiles(const std::string& path) override;
    void blackboardEnlarged(ChartView& view) override;
    void zoomChanged(ChartView& view) override;
    void showFabricStatus() override;
    std::string textFont() override;
};

} // namespace gmh::chartwindow
