/*
 * Exercises SortIndexByKey, which reorders a list of key positions in place by the bytes of the
 * keys, leaves equal keys in the order the list already had, and returns whether it moved
 * anything.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SortIndex.h"

using namespace gmh;

TEST(SortIndex, OrdersByCharacterCodeAndKeepsEqualKeysInOrder)
{
    // Blank before digits before capitals before small letters; bytes above 127 last.
    const std::vector<std::string> keys = {"b", "B", "1", " ", "B", "\xE9", "0000310", "0000310"};
    // The ninth entry, 99, lies past the eight keys: it is neither checked as a position nor
    // moved.
    std::vector<int32_t> index = {0, 1, 2, 3, 4, 5, 6, 7, 99};
    EXPECT_TRUE(SortIndexByKey(keys, index));
    EXPECT_EQ(index, (std::vector<int32_t>{3, 6, 7, 2, 1, 4, 0, 5, 99}));
    EXPECT_FALSE(SortIndexByKey(keys, index)) << "a sorted index reports no change";
}

TEST(SortIndex, SortsTheIndexAsGivenNotTheIdentity)
{
    const std::vector<std::string> keys = {"a", "a", "b"};
    // Keys 1 and 0 are both "a", so they keep the order 1, 0 given here; sorting from 0, 1, 2
    // would give 0, 1.
    std::vector<int32_t> index = {2, 1, 0};
    EXPECT_TRUE(SortIndexByKey(keys, index));
    EXPECT_EQ(index, (std::vector<int32_t>{1, 0, 2}));
}

TEST(SortIndex, RefusesAnIndexThatDoesNotFitTheKeys)
{
    const std::vector<std::string> keys = {"a", "b"};
    std::vector<int32_t> shortIndex = {0};
    EXPECT_THROW(SortIndexByKey(keys, shortIndex), std::out_of_range);
    std::vector<int32_t> badIndex = {0, 2};
    EXPECT_THROW(SortIndexByKey(keys, badIndex), std::out_of_range);
    std::vector<int32_t> none;
    EXPECT_FALSE(SortIndexByKey(std::span<const std::string>(), none));
}
