#pragma once
// Where the toolbar layout lives between runs, and how start-up and shut-down use it.
#include <filesystem>

#include "controls/ToolBarControl.h"

namespace gmh::controls {

// "GMHome5.Atb" in the per-user data folder (under whatever case the file has on disk).
std::filesystem::path layoutFilePath();

// Start-up: unless `skip` (Shift held), loads the saved layout when the file exists. A missing
// file leaves the control as it was (the built-in layout). A damaged file, or one that lacks a
// tool of the layout in place, leaves the built-in layout, is copied to the same name with
// ".bak" added, and the user is told; the exit then saves a good layout over it, so this is
// said once. Returns whether the file was loaded.
bool loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip);

// Shut-down: saves the layout; a failure leaves the old file in place and is not reported.
// Returns whether the file was written.
bool saveExitLayout(const ToolBarControl& control, const std::filesystem::path& file);

} // namespace gmh::controls
