// A new user's first chart: the program started as main() starts it, over empty user folders,
// gives a chart window whose key holds the shipped starting colors, and a click on the chart
// stitches the first of them at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"
#include "frame/ProgramStart.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

using namespace gmh;

namespace {

// Sets an environment variable for the life of the scope and restores what was there.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvScope()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

TEST(FirstChart, AFreshUserDrawsAtOnceWithTheFirstShippedColor)
{
    test::TempDir config, data;
    EnvScope configScope("XDG_CONFIG_HOME", config.path().string());
    EnvScope dataScope("XDG_DATA_HOME", data.path().string());
    ScriptedPrompt prompt;
    PromptScope promptScope(prompt);

    std::unique_ptr<frame::MainFrame> frame = frame::StartProgram({QStringLiteral("gmhome")});
    settle();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    ASSERT_NE(window, nullptr);

    // A useful starting set: a couple of dozen DMC colors, black and white among them, each
    // with a symbol of its own.
    CColorKey& key = window->GMGraph().ColorKey();
    const int32_t entries = key.NoOfSymbols() + 1;
    EXPECT_GE(entries, 20);
    EXPECT_LE(entries, 30);
    std::set<int32_t> glyphs;
    std::set<std::string> numbers;
    for (int32_t e = 0; e < entries; ++e) {
        const ColorKeyColor c = key.GetSymbolFloss(e);
        EXPECT_EQ(FixedBytesToTrimmed(c.company), "DMC") << e;
        EXPECT_FALSE(c.isEmpty()) << e;
        glyphs.insert(key.ChartSymbol(e));
        numbers.insert(Trim(FixedBytesToString(c.number)));
    }
    EXPECT_EQ(glyphs.size(), static_cast<size_t>(entries)) << "each color has its own symbol";
    EXPECT_EQ(numbers.size(), static_cast<size_t>(entries));
    EXPECT_TRUE(numbers.contains("310")) << "black";
    EXPECT_TRUE(numbers.contains("Blanc")) << "white";

    // One click on the chart's third cell across and down stitches the first color there.
    const int32_t first = key.ReverseSortSymbol(0);
    ASSERT_GE(first, 0);
    const ChartView& v = window->view();
    ASSERT_GT(v.iCellWidth, 4);
    chartwindow::ChartSurface& surface = window->Graph();
    const QRect cell(2 * v.iCellWidth, 2 * v.iCellHeight, v.iCellWidth, v.iCellHeight);
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    SymbolCell stitched;
    pbGetSymbolArray(window->iInstance, v.iFirstCol + 2, v.iFirstRow + 2, stitched);
    EXPECT_NE(stitched.shape, 0) << "the click stitched the cell";
    EXPECT_EQ(stitched.part[0], first + 1) << "with the first color of the key";

    // On screen the cell shows a symbol: ink on part of it, fabric around. The empty cell
    // beside it shows no ink.
    const QImage shown = surface.visibleImage();
    const auto inkIn = [&](const QRect& r) {
        int ink = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x)
                ink += qGray(shown.pixel(x, y)) < 100;
        return ink;
    };
    const int inner = (cell.width() - 2) * (cell.height() - 2);
    EXPECT_GT(inkIn(cell), inner / 10) << "the symbol is drawn";
    EXPECT_LT(inkIn(cell), inner) << "a symbol, not a filled cell";
    EXPECT_EQ(inkIn(cell.translated(2 * v.iCellWidth, 0)), 0);

    window->view().iModified = 0;
    for (auto* sub : frame->mdiArea()->subWindowList())
        sub->close();
    settle();
}

} // namespace
