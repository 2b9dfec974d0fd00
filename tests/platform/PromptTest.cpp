#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileDialogs.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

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

    const test::TempDir dir;
    { std::ofstream(dir / "a.gmx") << "chart"; }
    ScriptedFileDialogs dialogs;
    dialogs.answerOpen(dir / "a.gmx");
    FileDialogsScope scope(dialogs);
    EXPECT_EQ(CurrentFileDialogs().open({"Open", "", "gmx", "", {}}), dir / "a.gmx");
    EXPECT_EQ(CurrentFileDialogs().open({"Open", "", "gmx", "", {}}), std::nullopt);
    EXPECT_EQ(dialogs.requests().size(), 2u);
}

// An open dialog hands on only a file that exists, a save dialog only a name in a folder that
// exists; a folder is never made for a name.
TEST(FileDialogs, ANameWhoseFileOrFolderIsMissingIsRefusedWithWordsNamingIt)
{
    namespace fs = std::filesystem;
    const test::TempDir dir;
    { std::ofstream(dir / "Rose.gmx") << "chart"; }
    fs::create_directories(dir / "Charts");
    const std::string noFolder = "\nFolder not found.\nPlease verify the correct folder name was given.";
    const std::string noFile = "\nFile not found.\nPlease verify the correct file name was given.";
    const struct {
        FileDialogMode mode;
        fs::path chosen;
        std::string refusal;
    } cases[] = {
        {FileDialogMode::Open, dir / "Rose.gmx", ""},
        {FileDialogMode::Open, dir / "ROSE.Gmx", ""}, // found without regard to case
        {FileDialogMode::Open, dir / "Charts", ""}, // the dialog opens the folder
        {FileDialogMode::Open, dir / "Lily.gmx", (dir / "Lily.gmx").string() + noFile},
        {FileDialogMode::Open, dir / "Gone" / "Rose.gmx", (dir / "Gone" / "Rose.gmx").string() + noFile},
        {FileDialogMode::Save, dir / "Rose.gmx", ""},
        {FileDialogMode::Save, dir / "Lily.gmx", ""},
        {FileDialogMode::Save, dir / "Charts" / "Lily.gmx", ""},
        {FileDialogMode::Save, "Lily.gmx", ""}, // the current folder
        {FileDialogMode::Save, dir / "Gone" / "Lily.gmx", (dir / "Gone").string() + noFolder},
        {FileDialogMode::Save, dir / "Gone" / "Deeper" / "Lily.gmx", (dir / "Gone" / "Deeper").string() + noFolder},
        {FileDialogMode::Save, dir / "Rose.gmx" / "Lily.gmx", (dir / "Rose.gmx").string() + noFolder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusedChoice(c.chosen, c.mode), c.refusal) << c.chosen;

    // The scripted dialogs refuse as the real ones do and take the next answer, as a user asked
    // again; with none left the dialog is cancelled.
    ScriptedFileDialogs dialogs;
    dialogs.answerSave(dir / "Gone" / "Lily.gmx").answerSave(dir / "Lily.gmx").answerSave(dir / "Gone" / "Iris.gmx");
    dialogs.answerOpen(dir / "Lily.gmx");
    EXPECT_EQ(dialogs.save({}), dir / "Lily.gmx");
    EXPECT_EQ(dialogs.save({}), std::nullopt);
    EXPECT_EQ(dialogs.open({}), std::nullopt);
    EXPECT_EQ(dialogs.refusals(), (std::vector<std::string>{(dir / "Gone").string() + noFolder,
                                                            (dir / "Gone").string() + noFolder,
                                                            (dir / "Lily.gmx").string() + noFile}));
    EXPECT_FALSE(fs::exists(dir / "Gone"));
}
