#pragma once
// A real main frame for tests of the dispatcher and the tool states: scripted prompts, a fake
// clipboard, probes put into command cases in place of bodies, and user folders and slot tables
// as a fresh start of the program finds them.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "controls/ToolBarControl.h"
#include "frame/CommandDispatcher.h"
#include "frame/MainFrame.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"
#include "support/FakeClipboard.h"
#include "support/SlotTables.h"
#include "support/TempDir.h"

namespace gmh::test {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSlotTables();
        qt::RegisterSymbolFonts();
        frame_ = std::make_unique<frame::MainFrame>();
        frame_->show();
    }
    void TearDown() override
    {
        for (auto* sub : frame_->mdiArea()->subWindowList())
            sub->close();
        frame_.reset();
    }

    controls::ToolBarControl& bars() { return frame_->toolBars(); }
    controls::Tool& tool(const char* id) { return bars().Tools().Item(QString::fromLatin1(id)); }

    chartwindow::ChartWindow* open()
    {
        int32_t result = -1;
        chartwindow::NewChartWindow(result);
        return result == 0 ? chartwindow::ActiveChartWindow() : nullptr;
    }
    static int openWindows()
    {
        int n = 0;
        for (size_t slot = 0; slot <= 9; ++slot)
            n += chartwindow::iInstanceUsed[slot] != 0 ? 1 : 0;
        return n;
    }
    int activeSlot() const
    {
        const chartwindow::ChartWindow* w = chartwindow::ActiveChartWindow();
        return w ? w->iInstance : -1;
    }

    // Puts a probe into the case keyed `key`: each run records the clicked id, "=", its state.
    void probe(const char* key, std::function<void(frame::CommandContext&)> also = {})
    {
        frame_->dispatcher().RegisterCommand(key, [this, name = std::string(key), also](frame::CommandContext& c) {
            runs_[name].push_back(c.id.toStdString() + "=" + std::to_string(c.tool.ToolState()));
            if (also)
                also(c);
        });
    }
    const std::vector<std::string>& runs(const char* key) { return runs_[key]; }

    // Presses a tool as code does; a tool the layout lacks is made first as a plain button.
    void press(const QString& id)
    {
        controls::Tool* t = bars().Tools().Find(id);
        if (!t)
            t = &bars().Tools().Add(id, 0);
        t->setToolState(1);
    }

    // First made and last gone: the frame reads and writes these folders from start to end.
    OwnUserFolders folders_;
    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
    FakeClipboard clipboard_;
    std::unique_ptr<frame::MainFrame> frame_;
    std::map<std::string, std::vector<std::string>> runs_;
};

} // namespace gmh::test
