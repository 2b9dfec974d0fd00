#pragma once
// The recent-files list: the five charts opened or saved last, newest first, shown in the File
// menu as the tools "ToolLast1" to "ToolLast5". Paths are compared without regard to case
// (Unicode upper case), so two spellings of one path hold one place. Paths are UTF-8.
//
// The list is kept here, apart from the menu: BuildRecentFilesMenu hands the captions to the
// builder that the toolbar installs, which hides the five tools and shows one per caption.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gmh::settings {

inline constexpr int kRecentFilesCount = 5;

// Entry 0 is the newest; entries beyond iLastAccessedTop carry no meaning.
extern std::array<std::string, kRecentFilesCount> sLastAccessed;
// Upper index of the entries in use, -1 when the list is empty.
extern int32_t iLastAccessedTop;

// Puts `path` at the head of the list (after a chart was read or saved) and rebuilds the menu;
// nothing at all changes when it is the newest entry already.
void UpdateRecentFiles(std::string_view path);

// Empties the list (the menu is left as it is).
void ClearRecentFiles();

// Adds `path` behind the entries in use, as the options file lists them; false when the list
// is full.
bool AppendRecentFile(std::string_view path);

// The entries in use, newest first.
std::vector<std::string> RecentFiles();

// The menu caption of entry n - 1: "&", n, ":" and the last 20 characters of the path.
std::string RecentFileCaption(int n, std::string_view path);

// Shows the list in the menu: calls the installed builder with one caption per entry in use
// (none when the list is empty).
void BuildRecentFilesMenu();

using RecentFilesMenuBuilder = std::function<void(const std::vector<std::string>& captions)>;
void SetRecentFilesMenuBuilder(RecentFilesMenuBuilder builder);

} // namespace gmh::settings
