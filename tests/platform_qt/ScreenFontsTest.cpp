/*
 * Checks the font name helpers on fixed lists, then the list that LoadScreenFonts builds in the
 * shared sScreenFonts from the fonts of the machine, of which only general rules can be tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt/ScreenFonts.h"

namespace gmh::qt {
namespace {

struct SortCase {
    std::vector<std::string> given;
    std::vector<std::string> sorted;
};

TEST(ScreenFontsSort, OrdersByCharacterCodes)
{
    // Capitals come before small letters, as Z is 90 and a is 97. Sorting alone keeps duplicates.
    const SortCase cases[] = {
        {{"arial", "Arial"}, {"Arial", "arial"}},
        {{"apple", "Zapf"}, {"Zapf", "apple"}},
        {{"Mono", "Mono", "Bold"}, {"Bold", "Mono", "Mono"}},
        {{}, {}},
    };
    for (const SortCase& c : cases) {
        std::vector<std::string> names = c.given;
        SortFontNames(names);
        EXPECT_EQ(names, c.sorted);
    }
}

TEST(ScreenFonts, PlainFamilyNamesDropTheFoundry)
{
    // Only a closed bracket at the end is dropped, and only if a name remains before it: " [x]"
    // stays whole.
    const std::pair<std::string, std::string> cases[] = {
        {"C059 [UKWN]", "C059"},
        {"DejaVu Sans [PfEd]", "DejaVu Sans"},
        {"Liberation Sans", "Liberation Sans"},
        {"Odd [Name", "Odd [Name"},
        {" [x]", " [x]"},
        {"", ""},
    };
    for (const auto& [reported, plain] : cases)
        EXPECT_EQ(PlainFamilyName(reported), plain) << reported;
}

TEST(ScreenFonts, LoadListsTheDatabaseSortedOnceEachWithoutFoundries)
{
    LoadScreenFonts();
    ASSERT_FALSE(sScreenFonts.empty());
    EXPECT_TRUE(std::is_sorted(sScreenFonts.begin(), sScreenFonts.end()));
    // Looking at neighbours finds every duplicate only because the list is sorted.
    EXPECT_EQ(std::adjacent_find(sScreenFonts.begin(), sScreenFonts.end()), sScreenFonts.end());
    for (const std::string& name : sScreenFonts)
        EXPECT_EQ(name.find(" ["), std::string::npos) << name;
}

} // namespace
} // namespace gmh::qt
