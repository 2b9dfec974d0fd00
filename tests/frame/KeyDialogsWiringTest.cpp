#include <gtest/gtest.h>

#include <memory>

#include "chartwindow/ColorKeyDialogs.h"
#include "colorkey/KeyDialogs.h"
#include "frame/MainFrame.h"
#include "platform/Prompt.h"

using namespace gmh;

// The chart windows reach the color-key dialogs that the frame installs, for as long as it lives.
TEST(MainFrameWiring, TheFrameProvidesTheColorKeyDialogsWhileItLives)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    EXPECT_EQ(chartwindow::InstalledColorKeyDialogs(), nullptr);
    {
        frame::MainFrame frame;
        EXPECT_NE(dynamic_cast<colorkey::KeyDialogs*>(chartwindow::InstalledColorKeyDialogs()), nullptr);
    }
    EXPECT_EQ(chartwindow::InstalledColorKeyDialogs(), nullptr);
}
