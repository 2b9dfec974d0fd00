#pragma once
// The number rules of the program's arithmetic, kept in one place so that every module rounds,
// divides and formats the same way:
//  - CInt/CLng round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
//  - IntDiv is integer division truncating toward zero (-7 \ 2 = -3);
//  - Mod takes the sign of the dividend (-7 Mod 3 = -1);
//  - Val reads the leading number of a text and ignores the rest (" 12abc" -> 12);
//  - NumberText writes a number with a leading blank when it is not negative (" 12", "-3").
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace gmh {

// Boolean as the records hold it: true = -1, false = 0.
inline constexpr int16_t kTrue16 = -1;
inline constexpr int16_t kFalse16 = 0;
inline constexpr int32_t kTrue32 = -1;
inline constexpr int32_t kFalse32 = 0;
constexpr int16_t Bool16(bool b) { return b ? kTrue16 : kFalse16; }
constexpr int32_t Bool32(bool b) { return b ? kTrue32 : kFalse32; }

// The general rounding of CLng, for any value.
int32_t CLngAnyValue(double x);

// Round half to even into 32 bits; values beyond the 32-bit range saturate, NaN gives 0.
// Inline for the values well inside the range: the painters round hundreds of thousands of
// coordinates a repaint.
inline int32_t CLng(double x)
{
    if (x > -1073741824.0 && x < 1073741824.0) {
        const auto whole = static_cast<int32_t>(x); // toward zero
        const double fraction = x - whole;           // exact: the bits below the point
        const bool odd = (whole & 1) != 0;
        if (fraction > 0.5 || (fraction == 0.5 && odd))
            return whole + 1;
        if (fraction < -0.5 || (fraction == -0.5 && odd))
            return whole - 1;
        return whole;
    }
    return CLngAnyValue(x);
}
// Round half to even into 16 bits; values beyond the 16-bit range saturate.
int16_t CInt(double x);

// Integer division truncating toward zero; a division by zero gives 0 instead of trapping.
constexpr int32_t IntDiv(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    if (a == INT32_MIN && b == -1)
        return INT32_MAX;
    return a / b;
}

// Remainder with the sign of the dividend; modulo zero gives 0 instead of trapping.
constexpr int32_t Mod(int32_t a, int32_t b)
{
    if (b == 0 || (a == INT32_MIN && b == -1))
        return 0;
    return a % b;
}

// The leading number of a text: blanks and tabs are skipped, then an optional sign, digits,
// an optional fraction and an optional exponent; "&H" and "&O" prefixes give hexadecimal and
// octal. Anything that is not part of the number ends it; no number gives 0.
double Val(std::string_view text);

// The number text: decimal digits preceded by a blank when not negative, by "-" when negative.
std::string NumberText(int64_t n);
std::string NumberText(double x);

// Format(n, "0") style helpers used by captions and messages.
// Zero-padded to at least `digits` digits ("00" pattern with digits = 2); negative numbers keep
// their sign in front of the padding.
std::string FormatZeroPadded(int64_t n, int digits);
// Fixed decimals, rounding half to even ("0.00" pattern with decimals = 2).
std::string FormatFixed(double x, int decimals);
// The "####" pattern: the whole number without leading zeros, and 0 as empty text.
std::string FormatOptionalDigits(int64_t n);
// The "###.##" pattern with `decimals` "#" after the point: rounded to that many decimals, no
// leading zero before the point and no trailing zeros after it, the point always shown
// (1 -> "1.", 0.5 -> ".5", 1.25 -> "1.25", 0 -> ".").
std::string FormatOptionalDecimals(double x, int decimals);

} // namespace gmh
