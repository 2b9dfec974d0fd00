/*
 * Tables of inputs and expected results fix how numbers are rounded, divided, parsed and printed.
 * Out-of-range input, NaN, a zero divisor or unreadable text must give a defined value. The tests
 * share no state, and each loop prints its row's input on failure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/BasicNumerics.h"

using namespace gmh;

TEST(BasicNumerics, RoundsHalfToEven)
{
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. 0.49999999999999994 catches
    // rounding by adding 0.5, since that sum is already 1.0 in a double.
    const struct { double x; int32_t want; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
        {0.49999999999999994, 0}, {-0.49999999999999994, 0}, {-0.7, -1}, {7.0, 7}, {-8.0, -8},
        {1073741823.5, 1073741824}, {1073741824.5, 1073741824}, {-1073741824.5, -1073741824},
        {-1073741825.5, -1073741826}, {2147483646.5, 2147483646}, {2147483647.4, INT32_MAX},
        {-2147483648.5, INT32_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), INT32_MAX}, {-std::numeric_limits<double>::infinity(), INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLng(c.x), c.want) << c.x;
    EXPECT_EQ(CInt(40000.0), INT16_MAX);
    EXPECT_EQ(CInt(-3.5), -4);
}

TEST(BasicNumerics, DivisionTruncatesAndModKeepsDividendSign)
{
    // The quotient truncates toward zero and a = div * b + mod holds: -7 = -3 * 2 - 1. A zero
    // divisor gives 0 for both.
    const struct { int32_t a, b, div, mod; } cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}, {5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntDiv(c.a, c.b), c.div) << c.a << " \\ " << c.b;
        EXPECT_EQ(Mod(c.a, c.b), c.mod) << c.a << " Mod " << c.b;
    }
}

TEST(BasicNumerics, ValReadsTheLeadingNumber)
{
    // An exponent without digits is dropped, and a number too large for a double gives 0, not
    // infinity.
    const struct { const char* text; double want; } cases[] = {
        {" 12abc", 12}, {"-3.5e1", -35}, {"", 0}, {"abc", 0}, {"  +7", 7}, {".5", 0.5},
        {"1e", 1}, {"&H1F", 31}, {"&O17", 15}, {"3 4", 3}, {"-", 0}, {"1e999", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.want) << '"' << c.text << '"';
}

TEST(BasicNumerics, NumberTextHasALeadingBlankWhenNotNegative)
{
    EXPECT_EQ(NumberText(int64_t{12}), " 12");
    EXPECT_EQ(NumberText(int64_t{0}), " 0");
    EXPECT_EQ(NumberText(int64_t{-3}), "-3");
    EXPECT_EQ(FormatZeroPadded(7, 2), "07");
    // The width counts digits without the sign.
    EXPECT_EQ(FormatZeroPadded(-7, 3), "-007");
    // INT64_MIN has no positive int64_t counterpart, so negating it first would overflow.
    EXPECT_EQ(FormatZeroPadded(INT64_MIN, 2), "-9223372036854775808");
    EXPECT_EQ(FormatFixed(2.345, 2), "2.35");
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
}

TEST(BasicNumerics, OptionalDigitPatternsDropLeadingAndTrailingZeros)
{
    const std::pair<int64_t, const char*> whole[] = {{0, ""}, {7, "7"}, {1000, "1000"}, {-12, "-12"}};
    for (const auto& [n, text] : whole)
        EXPECT_EQ(FormatOptionalDigits(n), text) << n;
    // The point stays even with no digits beside it, so 0.0 gives a lone point.
    const std::pair<double, const char*> decimals[] = {
        {1.0, "1."}, {0.5, ".5"}, {1.25, "1.25"}, {0.01, ".01"}, {1000.0, "1000."}, {0.0, "."}, {2.499, "2.5"},
        {static_cast<double>(0.55f), ".55"}, {-0.5, "-.5"}};
    for (const auto& [x, text] : decimals)
        EXPECT_EQ(FormatOptionalDecimals(x, 2), text) << x;
}
