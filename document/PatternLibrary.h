#pragma once
// The selected pattern library: a chart file whose named patterns can be pasted into other
// charts, one toolbar tool each ("ToolPaste01" to "ToolPaste99", captioned with the pattern's
// name, in the "ToolPastePattern" submenu). The library is not opened as a chart; its path,
// name and pattern list are kept here for the paste commands.
//
// A library holds at most 99 patterns that get tools: a pattern tool is "ToolPaste" and exactly
// two digits, so that removing "ToolPaste01" to "ToolPaste99" removes every one of them.
#include <array>
#include <cstdint>
#include <string>

#include "document/ElementRecords.h"

namespace gmh {

inline constexpr int kLibraryPatternCapacity = 100;
// The patterns of a library that are listed and get tools; Paste Entire File still takes all.
inline constexpr int kLibraryPatternTools = 99;

// The library's patterns in file order, their coordinates relative to the library's saved area.
extern std::array<PatternRecord, kLibraryPatternCapacity> LibraryPatterns;
// Upper index of LibraryPatterns in use; -1 for none.
extern int32_t iLibraryPatternCount;
// Full path of the chosen library file; "" when none is chosen.
extern std::string sPatternLibraryFile;
// The file's name without its four-character extension; "" when none is chosen.
extern std::string sPatternLibraryName;

// Reads the header and the pattern records of `sPatternLibraryFile` (any chart version from
// 5000 on) into LibraryPatterns and iLibraryPatternCount. Nothing happens when no such file
// exists. The file is taken apart whole before the list changes: a file of another version, or
// one that is short or damaged (a pattern count the file cannot hold included), is refused
// with a message under the title "Select Pattern Library", and leaves no library chosen (path
// and name empty, list empty, count -1). Past 99 patterns the first 99 are listed and the user
// is told so. True when the list was read.
bool ReadPatternLibrary();

} // namespace gmh
