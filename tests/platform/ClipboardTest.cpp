/*
 * Checks that text counts as a block only if it begins, at its very first byte and in capitals,
 * with GMHOME5 and then .0 or ,0 or :0, whatever follows.
 */
#include <gtest/gtest.h>

#include "platform/Clipboard.h"

using gmh::ClassifyClipboardText;
using gmh::ClipboardContent;

TEST(ClipboardText, OnlyTheThreeTagsAtTheStartMakeABlock)
{
    const struct {
        const char* text;
        ClipboardContent expected;
    } cases[] = {
        {"GMHOME5.0   12   3", ClipboardContent::Block},
        {"GMHOME5,0", ClipboardContent::Block},
        {"GMHOME5:0xyz", ClipboardContent::Block},
        {"GMHOME5;0", ClipboardContent::OtherText},
        {"gmhome5.0", ClipboardContent::OtherText},
        {"GMHOME5.", ClipboardContent::OtherText},
        {" GMHOME5.0", ClipboardContent::OtherText},
        {"Hello", ClipboardContent::OtherText},
        {"", ClipboardContent::NoText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyClipboardText(c.text), c.expected) << c.text;
}

TEST(ClipboardText, NothingInstalledHoldsNoText)
{
    // This test installs no clipboard, so the question is answered with NoText instead of failing.
    EXPECT_EQ(gmh::CurrentClipboardContent(), ClipboardContent::NoText);
}
