#pragma once
// Where the program reads its shipped data and where it keeps the user's files.
//
// The shipped data folder (toolbar layout, cursors, help, fonts, floss tables as shipped) is
// read only. Everything the program writes lives in the per-user folders:
//   options file            $XDG_CONFIG_HOME/GMHome/   (default ~/.config/GMHome/)
//   snapshots, floss tables, palette chart, FontLibrary/, PatternLibrary/, GMHome5.Atb
//                           $XDG_DATA_HOME/GMHome/     (default ~/.local/share/GMHome/)
#include <filesystem>
#include <string_view>

namespace gmh::paths {

// The shipped data: $GMH_DATA_DIR when set, else the build's data folder when the program runs
// from its build tree, else <prefix>/share/gmhome beside the installed program.
std::filesystem::path shippedDataFolder();

// The folder of the options file; created on first use.
std::filesystem::path configFolder();

// The per-user data folder; created on first use.
std::filesystem::path userDataFolder();

// The options file, "GMHome.ini" in the folder of the options, and its one section.
std::filesystem::path optionsFile();
inline constexpr std::string_view kOptionsSection = "GMHome";

} // namespace gmh::paths
