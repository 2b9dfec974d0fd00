#pragma once
// The color side of the key editor without its widgets: what the fields of one color (color 1
// or color 2 of the selected entry) show, and how they are cleared, loaded from a working color
// and stored back into it. The dialog copies these values to and from its text boxes and
// sliders; tests drive the rules directly.
//
// Texts are single-byte (Windows-1252) as the color records hold them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/ColorKeyColor.h"

namespace gmh::colorkey {

inline constexpr int32_t kMaxStrands = 6;

// The three summary labels on the first tab (company code, color number, short name).
struct ColorSummary {
    std::string company;
    std::string number;
    std::string name;
};

struct ColorFields {
    std::string number;     // "Number"
    std::string shortName;  // "Short Name"
    std::string longName;   // "Long Name"
    std::string equivalent; // "DMC Equiv."
    std::string company;    // "Co. ID"
    std::string strands;    // "No. strands"
    std::array<std::string, 3> rgbText{"0", "0", "0"};
    std::array<int32_t, 3> slider{0, 0, 0};
};

// An RGB box's value while typing and after leaving it (0 to 255), and the text it then shows.
int32_t RgbValueOf(const std::string& text);
std::string NormalisedRgbText(const std::string& text);
// A strands box after leaving it: 0 to 6.
std::string NormalisedStrandsText(const std::string& text);

// Empty fields, "0" in the RGB boxes, sliders at 0, empty summary.
void ClearColorFields(ColorFields& fields, ColorSummary& summary);
// An absent color (red below 0) clears the fields; otherwise every field shows the color.
void LoadColorFields(const ColorKeyColor& color, ColorFields& fields, ColorSummary& summary);
// The fields into `color`: the boxes normalised first, texts as fixed-width fields, red, green
// and blue from the sliders, strands held to 6. Number, names and equivalent all blank and all
// sliders at 0 make the color absent (red -1), whatever the company code says. The summary's
// company follows the stored code; its number and name keep what they showed.
void StoreColorFields(ColorFields& fields, ColorSummary& summary, ColorKeyColor& color);

} // namespace gmh::colorkey
