#pragma once
// The arithmetic of the import window's option boxes, apart from the boxes: what a box shows once
// it loses the focus, the rotation arrows, the unit switch of the size boxes and their aspect
// coupling. Every function takes the box's text as typed and gives the text to write back
// (plain, no leading blank). A text is read by its leading number (none reads 0); numbers too
// large for 32 bits are held to the same bounds as any other out-of-range number.
#include <cstdint>
#include <optional>
#include <string>

namespace gmh::imports {

// Effect amounts and the slider's range.
inline constexpr int32_t kEffectMinimum = -1000;
inline constexpr int32_t kEffectMaximum = 1000;

// A single-precision number as a box shows it: up to seven significant digits, no blank.
std::string SingleText(float value);

// The amount a typed effect text stands for: rounded (halves to even), held to -1000..1000.
int32_t EffectAmount(const std::string& text);

// "Number of colors" on losing the focus: the magnitude rounded; 109 and above give 108, 0 gives 1.
std::string ColorCountText(const std::string& text);

// A size box on losing the focus: in inches the magnitude held to 1..100, in squares the
// magnitude rounded and held to 10..1000.
std::string InchesText(const std::string& text);
std::string SquaresText(const std::string& text);

// The rotation angle box: on losing the focus the angle brought into 0..359; the arrows step by 5
// in the middle of the circle and by 1 near 0 and 360 (up: 10 ≤ a < 350; down: 10 < a < 351).
std::string AngleText(const std::string& text);
std::string AngleUp(const std::string& text);
std::string AngleDown(const std::string& text);

// Both size boxes, width and height.
struct SizeTexts {
    std::string width, height;
};
// The unit switch with the fabric count (squares per inch). Nothing when the count or the height
// is not positive (for inches: a height of less than one square): the boxes stay as they are.
std::optional<SizeTexts> InchesToSquares(const SizeTexts& inches, const std::string& fabricCount);
std::optional<SizeTexts> SquaresToInches(const SizeTexts& squares, const std::string& fabricCount);

// The other box when one changes with the aspect ratio kept, for a picture width × height:
// `changedHeight` says which box changed; the text for the other one. Inches give a decimal,
// squares a whole number.
std::string CoupledSize(const std::string& changed, bool changedHeight, bool inches, int32_t width, int32_t height);

} // namespace gmh::imports
