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

TEST(ScreenFonts, LoadListsTheDatabaseSortedOrArialAlone)
{
    LoadScreenFonts();
    ASSERT_FALSE(sScreenFonts.empty());
    EXPECT_TRUE(std::is_sorted(sScreenFonts.begin(), sScreenFonts.end()));
}

} // namespace
} // namespace gmh::qt
