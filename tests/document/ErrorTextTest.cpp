/*
 * Pins down the texts that ErrorText gives for bare error numbers and for whole failures. A number
 * without a text of its own yields an empty string. A failure starts from its number's text and
 * gains a second line only when its own description adds something.
 */
#include "document/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace gmh {
namespace {

TEST(ErrorText, MapsFileAndDeviceNumbersAndNothingElse)
{
    // Unmapped numbers beside mapped ones (730 next to 731) and a negated one (-53) show that the
    // match is exact.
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

TEST(ErrorText, OfAFailureAddsItsOwnAccountWhereItTellsMore)
{
    struct Case {
        RuntimeError failure;
        const char* text;
    };
    // A description that is empty, repeats the short text or equals describe(482) adds no line.
    // Number 70 has no text, so its description is dropped too.
    const Case cases[] = {
        {RuntimeError(482, "The printer Desk did not take the job: Destination \"Desk\" is not accepting jobs."),
         "printer error\nThe printer Desk did not take the job: Destination \"Desk\" is not accepting jobs."},
        {RuntimeError(482, RuntimeError::describe(482)), "printer error"},
        {RuntimeError(482, "printer error"), "printer error"},
        {RuntimeError(482, ""), "printer error"},
        {RuntimeError::fromErrno(ENOENT), "File not found"},
        {RuntimeError(70, "Permission denied on /x"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText(c.failure), c.text) << c.failure.description();
}

} // namespace
} // namespace gmh
