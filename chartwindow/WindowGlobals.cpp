/*
 * Storage for the shared flags and folders; each flag starts cleared and each folder empty.
 */
#include "chartwindow/WindowGlobals.h"

namespace gmh::chartwindow {

int16_t iSuspendGraphPaint = 0;
int16_t iSuspendColorBoxPaint = 0;
int16_t iWindowShowing = 0;
int16_t iSilhouetteShown = 0;
int16_t iOpeningChart = 0;
std::string sCurrentFolder;
std::string sWindowsFolder;

} // namespace gmh::chartwindow
