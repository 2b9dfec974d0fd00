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

// A family as the font database may report it, "C059 [UKWN]" (the foundry added where two
// foundries make a family of the same name), without the foundry: the name a user knows.
std::string PlainFamilyName(const std::string& family);

// Fills sScreenFonts from the font database, each family once under its plain name; "Arial"
// alone when it reports no font.
void LoadScreenFonts();

} // namespace gmh::qt
