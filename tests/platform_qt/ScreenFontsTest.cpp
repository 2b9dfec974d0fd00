#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt/ScreenFonts.h"

namespace gmh::qt {
namespace {

struct SortCase {
    std::vector<std::string> given;
    std::vector<std::string> sorted;
};

class ScreenFontsSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ScreenFontsSort, OrdersByCharacterCodes)
{
    std::vector<std::string> names = GetParam().given;
    SortFontNames(names);
    EXPECT_EQ(names, GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFontsSort,
    ::testing::Values(SortCase{{"arial", "Arial"}, {"Arial", "arial"}},
                      SortCase{{"apple", "Zapf"}, {"Zapf", "apple"}},
                      SortCase{{"Mono", "Mono", "Bold"}, {"Bold", "Mono", "Mono"}},
                      SortCase{{}, {}}));

TEST(ScreenFonts, LoadListsTheDatabaseSortedOrArialAlone)
{
    LoadScreenFonts();
    ASSERT_FALSE(sScreenFonts.empty());
    EXPECT_TRUE(std::is_sorted(sScreenFonts.begin(), sScreenFonts.end()));
}

} // namespace
} // namespace gmh::qt
