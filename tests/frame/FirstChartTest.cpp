// A new user's first chart: the program started as main() starts it, over empty user folders,
// gives a chart window whose key holds the shipped starting colors, and a click on the chart
// stitches the first of them at once. The same user starting again after a normal quit finds the
// same: the shipped palette holds until Preferences choose no palette chart, and comes back when
// they choose it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/ProgramStart.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "settings/Options.h"
#include "support/TempDir.h"

using namespace gmh;
namespace fs = std::filesystem;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A user with empty folders of their own, whose questions the test answers.
struct FreshUser {
    test::TempDir config, data;
    test::ScopedEnv configScope{"XDG_CONFIG_HOME", config.path().string()};
    test::ScopedEnv dataScope{"XDG_DATA_HOME", data.path().string()};
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
};

// The shipped palette is a chart like any other: a user who opens it to change the starting
// colors gets it without a word.
TEST(FirstChart, TheShippedPaletteOpensAsAChart)
{
    FreshUser user;
    const ScriptedPrompt& prompt = user.prompt;

    const fs::path palette = paths::shippedDataFolder() / "PALETTE.GMX";
    ASSERT_TRUE(fs::is_regular_file(palette));
    std::unique_ptr<frame::MainFrame> frame =
        frame::StartProgram({QStringLiteral("gmhome"), QString::fromStdString(palette.string())});
    settle();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GMGraph().ChartName(), "PALETTE");
    EXPECT_GE(window->GMGraph().ColorKey().NoOfSymbols() + 1, 20);
}

TEST(FirstChart, AFreshUserDrawsAtOnceWithTheFirstShippedColor)
{
    FreshUser user;
    const ScriptedPrompt& prompt = user.prompt;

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

// A user who quits normally and starts again, over folders of their own that live across the
// starts as a person's do.
class Restart : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frame_)
            quit();
    }

    void start()
    {
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        settle();
        window_ = chartwindow::ActiveChartWindow();
        ASSERT_NE(window_, nullptr);
        asked_ = prompt_.asked().size();
    }
    // File > Exit; the charts' changes are not wanted.
    void quit()
    {
        for (auto* sub : frame_->mdiArea()->subWindowList())
            if (auto* w = qobject_cast<chartwindow::ChartWindow*>(sub->widget()))
                w->view().iModified = 0;
        frame_->toolBars().userClick(QStringLiteral("ToolExit"));
        settle();
        EXPECT_FALSE(frame_->isVisible()) << "the program ended";
        frame_.reset();
        window_ = nullptr;
    }

    void pressDown(const char* id)
    {
        controls::Tool& tool = frame_->toolBars().Tools().Item(QString::fromLatin1(id));
        if (tool.ToolState() != 1)
            frame_->toolBars().userClick(QString::fromLatin1(id));
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        QWidget& surface = window_->Graph();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, surface.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &e);
    }
    QPointF corner(int column, int row) const
    {
        const ChartView& v = window_->view();
        return {double(column * v.iCellWidth), double(row * v.iCellHeight)};
    }
    // A click with the full-stitch tool in the cell three across and three down: what it stitched.
    SymbolCell stitch()
    {
        pressDown("ToolFull");
        const ChartView& v = window_->view();
        const QPointF middle = corner(3, 3) + QPointF(v.iCellWidth / 2.0, v.iCellHeight / 2.0);
        mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, middle, Qt::NoButton);
        settle();
        SymbolCell cell;
        pbGetSymbolArray(window_->GMGraph().GraphHandle(), v.iFirstCol + 3, v.iFirstRow + 3, cell);
        return cell;
    }
    // A drag with the straight-line tool from one grid point to another: the lines of the chart.
    int32_t line()
    {
        pressDown("ToolLines");
        mouse(QEvent::MouseButtonPress, corner(1, 1), Qt::LeftButton);
        mouse(QEvent::MouseMove, corner(3, 2), Qt::LeftButton);
        mouse(QEvent::MouseMove, corner(5, 3), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, corner(5, 3), Qt::NoButton);
        settle();
        return window_->GMGraph().iCountLines() + 1;
    }
    // What the program said since the start or the last call.
    std::vector<std::string> said()
    {
        std::vector<std::string> texts;
        for (size_t i = asked_; i < prompt_.asked().size(); ++i)
            texts.push_back(prompt_.asked()[i].text);
        asked_ = prompt_.asked().size();
        return texts;
    }
    // Preferences, with `choose` done on the palette list before OK.
    void preferences(const std::function<void(QComboBox&)>& choose)
    {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* list = d->findChild<QComboBox*>(QStringLiteral("PaletteList"));
            ASSERT_NE(list, nullptr);
            choose(*list);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        });
        frame_->toolBars().userClick(QStringLiteral("ToolPreferences"));
        settle();
    }
    // Draws a stitch and a line on the chart window in front, which must hold the shipped palette.
    void drawsWithTheShippedPalette()
    {
        const CColorKey& key = window_->GMGraph().ColorKey();
        EXPECT_GE(key.NoOfSymbols(), 19) << "the shipped stitch colors";
        EXPECT_GE(key.NoOfLines(), 0) << "the shipped line colors";
        EXPECT_NE(stitch().shape, 0) << "the click stitched";
        EXPECT_EQ(line(), 1) << "the drag drew a line";
        LineRecord drawn;
        pbGetLineArray(window_->GMGraph().GraphHandle(), 0, drawn);
        EXPECT_GE(drawn.keyLine, 0);
        EXPECT_LE(drawn.keyLine, key.NoOfLines()) << "in a color of the key";
        EXPECT_EQ(said(), std::vector<std::string>{});
    }
    static std::string paletteKey()
    {
        return IniFile::Load(paths::optionsFile()).Find(paths::kOptionsSection, "Palette Graph").value_or("(missing)");
    }

    test::TempDir config_, data_;
    test::ScopedEnv configScope_{"XDG_CONFIG_HOME", config_.path().string()};
    test::ScopedEnv dataScope_{"XDG_DATA_HOME", data_.path().string()};
    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
    std::unique_ptr<frame::MainFrame> frame_;
    chartwindow::ChartWindow* window_ = nullptr;
    size_t asked_ = 0;
};

// What the options file holds at the second start, and how it came to hold it.
struct SecondStart {
    const char* name;
    std::function<void()> edit; // on the options file the first quit wrote

    friend void PrintTo(const SecondStart& c, std::ostream* os) { *os << c.name; }
};

class SecondStartCases : public Restart, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(SecondStartCases, ANewChartDrawsStitchesAndLinesInTheShippedColors)
{
    start();
    quit();
    ASSERT_TRUE(fs::exists(paths::optionsFile())) << "the quit wrote the options";
    GetParam().edit();

    start();
    drawsWithTheShippedPalette();
    frame_->toolBars().userClick(QStringLiteral("ToolNew"));
    settle();
    window_ = chartwindow::ActiveChartWindow();
    drawsWithTheShippedPalette();
    quit();
    EXPECT_EQ(paletteKey(), settings::kShippedPaletteChart) << "the exit says which palette is in effect";
}

INSTANTIATE_TEST_SUITE_P(
    OptionsFiles, SecondStartCases,
    ::testing::Values(SecondStart{"AsTheQuitWroteIt", [] {}},
                      SecondStart{"WithoutThePaletteKey",
                                  [] {
                                      std::ifstream lines(paths::optionsFile());
                                      std::string kept;
                                      for (std::string l; std::getline(lines, l);)
                                          if (l.rfind("Palette Graph", 0) != 0)
                                              kept += l + "\n";
                                      lines.close();
                                      std::ofstream(paths::optionsFile()) << kept;
                                  }},
                      SecondStart{"AnEmptySection", [] { std::ofstream(paths::optionsFile()) << "[GMHome]\n"; }}),
    [](const ::testing::TestParamInfo<SecondStart>& info) { return std::string(info.param.name); });

TEST_F(Restart, OnlyNoPaletteChosenInPreferencesStartsEmptyAndPreferencesGiveTheShippedOneBack)
{
    start();
    preferences([](QComboBox& list) {
        EXPECT_EQ(list.currentText().toStdString(), settings::kShippedPaletteChart);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home); // the first item, the blank of no palette chart
        EXPECT_EQ(list.currentText(), QString());
    });
    EXPECT_EQ(paletteKey(), "") << "no palette chart: the key written empty";
    quit();
    EXPECT_EQ(paletteKey(), "") << "and kept at exit";

    start();
    const CColorKey& key = window_->GMGraph().ColorKey();
    EXPECT_EQ(key.NoOfSymbols(), -1);
    EXPECT_EQ(key.NoOfLines(), -1);
    EXPECT_EQ(stitch().shape, 0);
    EXPECT_EQ(said(), std::vector<std::string>{"No drawing color is selected"});
    preferences([](QComboBox& list) {
        EXPECT_EQ(list.currentText(), QString());
        list.setCurrentIndex(list.findText(QString::fromLatin1(settings::kShippedPaletteChart)));
    });
    frame_->toolBars().userClick(QStringLiteral("ToolNew"));
    settle();
    window_ = chartwindow::ActiveChartWindow();
    said();
    drawsWithTheShippedPalette();
    quit();

    start();
    drawsWithTheShippedPalette();
}

} // namespace
