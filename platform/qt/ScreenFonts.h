#pragma once
// The names of the screen's fonts, as the text and preferences dialogs offer them.
#include <string>
#include <vector>

namespace gmh::qt {

// Font names in ascending order of character codes (capitals before small letters); filled by
// LoadScreenFonts.
extern std::vector<std::string> sScreenFonts;

// Sorts names by character codes; equal names keep their order.
void SortFontNames(std::vector<std::string>& names);

// Fills sScreenFonts from the font database; "Arial" alone when it reports no font.
void LoadScreenFonts();

} // namespace gmh::qt
