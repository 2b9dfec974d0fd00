/*
 * Checks the conversions between strings and fixed-size byte fields, between Windows-1252 and
 * UTF-8, and the comparison of names that ignores the case of letters.
 */
#include <gtest/gtest.h>

#include "platform/FixedText.h"

using namespace gmh;

TEST(FixedText, FieldsArePaddedWithSpacesAndCut)
{
    uint8_t seven[7];
    const uint8_t three[3] = {'A', 'B', 'C'};
    CopyFixedBytes(seven, three);
    EXPECT_EQ(std::string(seven, seven + 7), "ABC    ");
    uint8_t two[2];
    CopyFixedBytes(two, three);
    EXPECT_EQ(std::string(two, two + 2), "AB");

    StringToFixedBytes(seven, "toolongtext");
    EXPECT_EQ(std::string(seven, seven + 7), "toolong");
    StringToFixedBytes(seven, "");
    // Reading a field back keeps its padding, so an empty string returns as seven spaces; only the
    // trimmed reading drops them.
    EXPECT_EQ(FixedBytesToString(seven), "       ");
    EXPECT_EQ(FixedBytesToTrimmed(seven), "");
}

TEST(FixedText, NulEndsTheText)
{
    const uint8_t field[6] = {'a', 'b', 0, 'c', ' ', ' '};
    EXPECT_EQ(FixedBytesToString(field), "ab");
}

TEST(FixedText, Windows1252RoundTripsThroughUtf8)
{
    std::string all;
    // Covers each byte but NUL, so the values Windows-1252 leaves undefined, such as 0x81, must
    // survive the round trip too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
}

TEST(FixedText, CharactersOutsideTheCodePageBecomeTheirNearestForm)
{
    // Some literals are split after an escape because a following b or d is a hex digit and would
    // be read as part of it.
    const struct { const char* utf8; const char* ansi; } cases[] = {
        {"Orange\xE2\x80\x91Red", "Orange-Red"}, // non-breaking hyphen
        {"a\xE2\x80\x89" "b", "a b"},             // thin space
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "L\xF3" "dz"}, // Polish letters outside the code page
        {"\xE2\x98\x83", "?"},                  // snowman: nothing near
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi) << c.utf8;
    // The second argument takes the place of the question mark for a character with no near form.
    EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83", '_'), "_");
    EXPECT_EQ(Utf8ToCp1252("bad\xFF"), "bad\xFF"); // malformed bytes kept as they are
}

TEST(FixedText, NamesCompareWithoutRegardToCaseOfLetters)
{
    EXPECT_TRUE(EqualsIgnoringCase("snap00A.000", "SNAP00a.000"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
    EXPECT_FALSE(EqualsIgnoringCase("Options", "Option"));
    EXPECT_FALSE(EqualsIgnoringCase("a-b", "a_b"));
}
