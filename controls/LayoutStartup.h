#pragma once
// Where the toolbar layout lives between runs, and how start-up and shut-down use it.
#include <filesystem>

#include "controls/ToolBarControl.h"

namespace gmh::controls {

// "GMHome5.Atb" in the per-user data folder (under whatever case the file has on disk).
std::filesystem::path layoutFilePath();

// What start-up did with the saved layout file, and so whether the exit may write over it.
enum class StartupLayout {
    NotRead,  // no file, or Shift held: the exit writes the layout in place
    Loaded,   // the file's layout is in place
    SetAside, // refused, copied to ".bak" and the user told: the exit writes a good layout over it
    LeftAlone // refused and no copy could be made: the user told, and the file never written over
};

// Start-up: unless `skip` (Shift held), loads the saved layout when the file exists. A missing
// file leaves the control as it was (the built-in layout). A damaged file (one that cannot be
// read or is larger than any layout counts as damaged), or one that lacks a tool of the layout
// in place, leaves the built-in layout, is copied to the same name with ".bak" added, and the
// user is told once. When that copy fails (or the file is too large to copy) the file is left as
// it is, so that what could not be read is not lost.
StartupLayout loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip);

// Shut-down: saves the layout unless start-up left the file alone; a failure leaves the old file
// in place and is not reported. Returns whether the file was written.
bool saveExitLayout(const ToolBarControl& control, const std::filesystem::path& file, StartupLayout atStartup);

} // namespace gmh::controls
