#include <gtest/gtest.h>

#include "platform/FileDialogs.h"
#include "platform/Prompt.h"

using namespace gmh;

TEST(Prompt, ScriptedAnswersAndDefaultsWhenTheScriptRunsOut)
{
    ScriptedPrompt script;
    script.answer(MsgResult::No).answerInput(std::string("Roses"));
    {
        PromptScope scope(script);
        EXPECT_EQ(CurrentPrompt().message("Save changes to: a", MsgButtons::YesNoCancel), MsgResult::No);
        EXPECT_EQ(CurrentPrompt().input("Name?"), std::optional<std::string>("Roses"));
        EXPECT_EQ(CurrentPrompt().message("Again?", MsgButtons::YesNo, MsgIcon::Question, {}, 1), MsgResult::No);
    }
    EXPECT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked()[0].text, "Save changes to: a");
    EXPECT_EQ(script.unanswered(), 1);
    // Outside the scope nothing is installed: the unattended prompt answers the default.
    EXPECT_EQ(CurrentPrompt().message("x", MsgButtons::OkCancel), MsgResult::Ok);
}

TEST(FileDialogs, FiltersSplitIntoDescriptionsAndPatterns)
{
    const auto f = ParseDialogFilter("Chart Files (*.gmx)|*.gmx|Pictures|*.bmp;*.png|All Files (*.*)|*.*");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].description, "Pictures");
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.bmp", "*.png"}));

    ScriptedFileDialogs dialogs;
    dialogs.answerOpen(std::filesystem::path("/tmp/a.gmx"));
    FileDialogsScope scope(dialogs);
    EXPECT_EQ(CurrentFileDialogs().open({"Open", "", "gmx", "", {}}), std::filesystem::path("/tmp/a.gmx"));
    EXPECT_EQ(CurrentFileDialogs().open({"Open", "", "gmx", "", {}}), std::nullopt);
    EXPECT_EQ(dialogs.requests().size(), 2u);
}
