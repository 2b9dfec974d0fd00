#include "document/ErrorText.h"

#include <gtest/gtest.h>

namespace gmh {
namespace {

TEST(ErrorText, MapsFileAndDeviceNumbersAndNothingElse)
{
    const std::pair<int, const char*> cases[] = {
        {53, "File not found"},
        {61, "disk full"},
        {75, "path/file access error"},
        {76, "Path not found or invalid file name entered"},
        {482, "printer error"},
        {716, "disk full"},
        {731, "Path not found or invalid file name entered"},
        {0, ""},
        {70, ""},
        {723, ""},
        {730, ""},
        {-53, ""},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(ErrorText(number), text) << number;
}

} // namespace
} // namespace gmh
