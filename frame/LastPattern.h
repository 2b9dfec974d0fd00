#pragma once
// The pattern tool used last, for "Reuse Pattern": its caption (the pattern's name, or "Paste
// Entire File") and its two-digit number NN of "ToolPasteNN". Kept for the whole run; choosing
// another library keeps them, so Reuse Pattern then takes the pattern at the same position.
#include <cstdint>
#include <string>

namespace gmh::frame {

extern std::string sLastPatternName; // empty until a pattern tool is used
extern int32_t iLastPatternNumber;

} // namespace gmh::frame
