#pragma once
// The printed floss list: the current floss table as plain text, one 75-character line per
// color in display order, under a three-line header on every page (the table's name, the column
// header and a blank line), 53 colors to a page, in a fixed-pitch font of 12 points. It goes to
// the default printer without a dialog, or, with none, to a PDF file the user names
// (platform/qt/PrintOutput.h); cancelling that choice prints nothing.
//
// Columns (counted from 1): 1-8 the color number (its whole value right-aligned in 7 places and
// a blank when that value is above 0, else a blank and the 7 stored characters), 9-48 the long
// name, then red, green, blue, family and item right-aligned in 3 places and a blank each, the
// last 4 characters kept, and 69-75 the DMC number as stored.
#include <string>
#include <vector>

#include "document/FlossEntry.h"

namespace gmh::colorkey {

inline constexpr int kFlossListRowsPerPage = 53;

// The line of one color.
std::string FlossListLine(const FlossEntry& entry);
// The pages of the current table's list, each its header lines, then its color lines; no page
// for an empty table.
std::vector<std::vector<std::string>> FlossListPages();

// Prints the pages. A failure stops the printout and is reported under "Print Floss List".
void PrintFlossList();

} // namespace gmh::colorkey
