#pragma once
// The fixture of the PictureConversion tests: scripted prompts always, and a main frame with
// chart windows for the tests that convert into a chart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/FlossEntry.h"
#include "import/IndexedView.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {
class ChartWindow;
}
namespace gmh::frame {
class MainFrame;
}

namespace gmh::test {

// An indexed picture in plain memory: rows of indexes and a palette.
struct Raster {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> px;
    std::vector<uint32_t> palette;

    imports::IndexedView view() const { return {w, h, w, px.data(), palette}; }
};

// Rows of digits, each digit a palette index.
Raster Picture(const std::vector<std::string>& rows, std::vector<uint32_t> palette);
// One color everywhere.
Raster Flat(int32_t w, int32_t h, uint32_t color);

FlossEntry Floss(const char* number, int16_t r, int16_t g, int16_t b);
// 310 black, B5200 white, 666 red, 700 green, 797 blue.
const std::vector<FlossEntry>& SomeFloss();
// The shipped DMC table, read once.
const std::vector<FlossEntry>& ShippedDmc();

} // namespace gmh::test

class PictureConversion : public ::testing::Test {
protected:
    PictureConversion();
    ~PictureConversion() override;

    // A new chart window of a main frame made on first use; it is the active one.
    gmh::chartwindow::ChartWindow* OpenChartWindow();
    // The current floss table of the program becomes these entries.
    void UseFlossTable(const std::vector<gmh::FlossEntry>& entries);

    gmh::ScriptedPrompt prompt_;
    gmh::PromptScope promptScope_{prompt_};
    std::unique_ptr<gmh::frame::MainFrame> frame_;
};
