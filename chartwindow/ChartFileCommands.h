#pragma once
// The chart file commands a chart window's load runs: the untitled chart (with the palette
// chart's color key when one is set) and the chart named on the program's command line.
// Also the hooks through which the chart reader and writer reach the active window.
#include <cstdint>
#include <string>

#include "document/ChartFiles.h"

namespace gmh::chartwindow {

void NewUntitledChart(int32_t slot, ChartView& view);
// Opens the chart file at `path` in the window being loaded (the active window).
void OpenCommandLineChart(const std::string& path);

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
