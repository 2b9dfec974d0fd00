#pragma once
// Numbers in the print dialogs' boxes and panels: a box is read as its leading number, and a
// number is written back in one of the few patterns the dialogs use.
#include <string>

namespace gmh::printing {

// Whole number without leading zeros; 0 gives an empty text ("##").
std::string FormatWhole(double x);
// At most two decimals, no leading or trailing zeros, the point always shown: 10 gives "10.",
// 16.666 gives "16.67" ("##.##").
std::string FormatTwoDecimals(double x);
// One or two decimals, no leading zero: 8 gives "8.0", 0.5 gives ".5" ("###.0#").
std::string FormatOneOrTwoDecimals(double x);
// The shortest decimal text, without a leading blank: 10, 12.5, 1.33.
std::string FormatPlain(double x);

} // namespace gmh::printing
