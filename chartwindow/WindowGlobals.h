#pragma once
// Flags and folders the chart windows share with the commands that drive them. Flags are
// 16-bit Booleans, true = -1.
#include <cstdint>
#include <string>

namespace gmh::chartwindow {

// While set, GraphPaint does nothing (a window being shown for the first time, a chart being read).
extern int16_t iSuspendGraphPaint;
// While set, the ColorBox strip does not repaint.
extern int16_t iSuspendColorBoxPaint;
// Set while a window's load first shows it: its window state is not stored then.
extern int16_t iWindowShowing;
// The silhouette (overview) window is shown.
extern int16_t iSilhouetteShown;
// The Open command is creating a window and reading a chart into it.
extern int16_t iOpeningChart;
// The folder the file commands start from, and the folder of the options file.
extern std::string sCurrentFolder;
extern std::string sWindowsFolder;

} // namespace gmh::chartwindow
