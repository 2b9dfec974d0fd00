#pragma once
// What a number typed into a box is worth: the number the text starts with, blanks anywhere in
// it ignored ("3 10" is 310), 0 when it starts with no number. Whole numbers round halves to the
// even neighbour and are held to a range; a value beyond the 32-bit range is held too, so no
// typed text can overflow.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/BasicNumerics.h"

namespace gmh::colorkey {

inline double TypedValue(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return Val(digits);
}

inline int32_t TypedWholeNumber(std::string_view text, int32_t low, int32_t high)
{
    return std::clamp(CLng(TypedValue(text)), low, high);
}

} // namespace gmh::colorkey
