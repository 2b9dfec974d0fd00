#include "chartwindow/ChartFileCommands.h"

#include <algorithm>
#include <cctype>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/WindowReset.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/AppTitle.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"

namespace gmh::chartwindow {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string ChartFileTitle(const std::string& path)
{
    if (!endsWith(upper(path), ".GMX"))
        return {};
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

bool IsLibraryFolder(const std::string& path)
{
    const std::string u = upper(path);
    return u.find("FONTLIBRARY") != std::string::npos || u.find("PATTERNLIBRARY") != std::string::npos;
}

void NewUntitledChart(int32_t slot, ChartView& view)
{
    settings::sPaletteChart = Trim(settings::sPaletteChart);
    if (!settings::sPaletteChart.empty()) {
        const fs::path palette = settings::PaletteChartPath(settings::sPaletteChart);
        if (!palette.empty()) {
            if (ChartWindow* w = ActiveChartWindow())
                w->sGraphFolder = palette.parent_path().string() + "/";
            ReadChart(slot, view, palette.parent_path(), palette.filename().string(), true, false);
        }
    }
    ResetActiveColor();
    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(slot));
    StringToFixedBytes(header.sChartName, "untitled");
    if (ActiveGraph)
        ActiveGraph->setChartName("untitled");
    BlankFixedFields({header.sReportTitle, header.sSpare2, header.sSpare3, header.sSpare4,
                      header.sSpare5, header.sSpare6, header.sSpare7, header.sSpare8,
                      header.sRemarks});
}

void OpenCommandLineChart(const std::string& path)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || path.empty())
        return;
    const int32_t s = w->iInstance;
    if (!endsWith(upper(path), "GMX")) {
        CurrentPrompt().message("File chosen is not an Gridmoor Home file", MsgButtons::Ok, MsgIcon::None, kAppTitle);
        return;
    }
    qt::WaitCursor wait;
    sCurrentFolder = fs::current_path().string();
    InitChartWindow();
    ChartView& view = ChartViews.at(static_cast<size_t>(s));
    view.lFabricColor = 0xFFFFFF;
    StringToFixedBytes(view.FabricEntry.longName, "");
    StringToFixedBytes(view.FabricEntry.shortName, "");
    view.FabricEntry.red = view.FabricEntry.green = view.FabricEntry.blue = 0;
    view.FabricEntry.rgb = 0xFFFFFF;
    // A path without a folder is taken in the current directory.
    const fs::path full = fs::absolute(fs::path(path));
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

void WindowChartFileHooks::busy(bool on) { qt::ShowWaitCursor(on); }

void WindowChartFileHooks::updateRecentFiles(const std::string& path) { settings::UpdateRecentFiles(path); }

void WindowChartFileHooks::blackboardEnlarged(ChartView&)
{
    if (ChartWindow* w = ActiveChartWindow())
        w->FormResize();
}

void WindowChartFileHooks::zoomChanged(ChartView& view) { ShowZoom(view); }

void WindowChartFileHooks::showFabricStatus() { ShowFabricStatus(); }

std::string WindowChartFileHooks::textFont() { return settings::sTextFont; }

} // namespace gmh::chartwindow
