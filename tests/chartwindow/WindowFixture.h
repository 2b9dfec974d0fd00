#pragma once
// A chart window loaded on its own, without the main frame: slot 0, symbol fonts registered,
// questions answered by a scripted prompt, and helpers that give its chart a colour key.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"
#include "support/SlotTables.h"
#include "support/TempDir.h"

namespace gmh::test {

// A floss of that number, short name and colour (red -1: no colour).
inline ColorKeyColor Floss(const std::string& number, const std::string& name, int r, int g, int b)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.shortName, name);
    StringToFixedBytes(c.longName, name);
    c.red = r;
    c.green = r < 0 ? -1 : g;
    c.blue = r < 0 ? -1 : b;
    c.rgb = r < 0 ? 0 : r + 256 * g + 65536 * b;
    return c;
}

class LoadedWindow {
public:
    explicit LoadedWindow(int width = 700, int height = 500)
    {
        EXPECT_TRUE(qt::RegisterSymbolFonts());
        // Slot 0's tables as a fresh program has them, not as another test's window left them.
        ClearSlotTables();
        chartwindow::iNewInstance = 0;
        chartwindow::iInstanceUsed[0] = -1;
        {
            // What the load says of a fresh machine (no palette chart, no options file) is not
            // what the tests look at.
            ScriptedPrompt loadPrompt;
            PromptScope loadScope(loadPrompt);
            window_ = std::make_unique<chartwindow::ChartWindow>();
            window_->resize(width, height);
            EXPECT_TRUE(window_->Load());
        }
        // The program's default zoom (level 6, 15-pixel cells): no options file sets it here.
        window_->view().iZoom = 5;
        chartwindow::SetZoom(window_->view());
        window_->FormResize();
        promptScope_.emplace(prompt_);
    }
    ~LoadedWindow()
    {
        window_->iClosing = -1;
        window_.reset();
        promptScope_.reset();
        chartwindow::iInstanceUsed[0] = 0;
    }

    chartwindow::ChartWindow& window() { return *window_; }
    ChartView& view() { return window_->view(); }
    CColorKey& key() { return window_->GMGraph().ColorKey(); }
    ScriptedPrompt& prompt() { return prompt_; }

    // Symbol entries with glyphs 10, 11, ... and flosses numbered from `firstNumber` up, in
    // colours from dark to light.
    void addSymbols(int count, int firstNumber = 100)
    {
        for (int i = 0; i < count; ++i) {
            KeySymbol s;
            s.glyph = 10 + i;
            const int32_t e = key().AddSymbolKey(s);
            const int shade = (i * 37) % 256;
            key().SetSymbolFloss(e, Floss(std::to_string(firstNumber + i), "Shade " + std::to_string(i), shade,
                                          255 - shade, (shade * 3) % 256));
        }
    }
    void addLines(int count)
    {
        for (int i = 0; i < count; ++i) {
            KeyLine l;
            l.style = (i * 4) % 18;
            const int32_t e = key().AddLineKey(l);
            key().SetLineFloss(e, Floss(std::to_string(300 + i), "Line " + std::to_string(i), 40 * i, 0, 200 - 40 * i));
        }
    }

private:
    // An options folder of its own: the load reads no options file another test wrote, so the
    // window starts as on a fresh machine whatever ran before it.
    TempDir config_;
    ScopedEnv configHome_{"XDG_CONFIG_HOME", config_.path().string()};
    ScriptedPrompt prompt_;
    std::optional<PromptScope> promptScope_;
    std::unique_ptr<chartwindow::ChartWindow> window_;
};

// Where tests leave pictures to be looked at.
inline QString PicturePath(const QString& name)
{
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    return dir + "/" + name;
}

} // namespace gmh::test
