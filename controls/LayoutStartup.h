#pragma once
// Where the toolbar layout lives between runs, and how start-up and shut-down use it.
#include <filesystem>

#include "controls/ToolBarControl.h"

namespace gmh::controls {

// "GMHome5.Atb" in the per-user data folder (under whatever case the file has on disk).
std::filesystem::path layoutFilePath();

// Start-up: unless `skip` (Shift held), loads the saved layout when the file exists. A missing
// or damaged file leaves the control as it was (the built-in layout); nothing is reported.
// Returns whether the file was loaded.
bool loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip);

// Shut-down: saves the layout; a failure leaves the old file in place and is not reported.
// Returns whether the file was written.
bool saveExitLayout(const ToolBarControl& control, const std::filesystem::path& file);

} // namespace gmh::controls
