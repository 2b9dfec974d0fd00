// The colour strip's frame after what a user does to the strip and the drawing mode, on the
// program as main() starts it: drawing tools pressed through the toolbar, colours chosen on the
// strip or in the real "..." popup, the key sorted from its menu, the window made narrower and
// wider. After every step the framed cell must show the entry the tool draws with; a mode left
// and entered again comes back at the first shown position it had.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "KeyColors.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/WindowSlots.h"
#include "colorkey/DrawingColorPopup.h"
#include "colorkey/PictureBox.h"
#include "controls/ToolBarControl.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "frame/MainFrame.h"
#include "frame/ProgramStart.h"
#include "platform/FixedText.h"

namespace gmh::test {
namespace {

using chartwindow::kColorBoxCellPitch;
using chartwindow::kColorBoxFirstCellX;

// The key holds at most five line entries: only a strip of fewer cells needs its "..." popup in
// line mode and scrolls there.
constexpr int kSymbols = 64;
constexpr int kLines = 5;
// Chart-window widths whose strips hold more than twenty cells, and three.
constexpr int kWide = 600;
constexpr int kNarrow = 115;

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Long names that sort in another order than the entries (a step of 37 through 64 names, of 7
// through 5), and numbers that fall as the entries rise.
ColorKeyColor Floss(int entry, int step, int count)
{
    ColorKeyColor f = PlainFloss(4 * entry, 255 - 4 * entry, 90);
    std::ostringstream name;
    name << "Shade " << char('A' + (entry * step % count) / 10) << (entry * step % count) % 10;
    StringToFixedBytes(f.longName, name.str());
    StringToFixedBytes(f.number, std::to_string(900 - entry));
    return f;
}

struct Sequence {
    const char* name;
    std::vector<std::string> steps;
    // No sort, resize or knot among the steps: each mode entered again must show what it showed
    // when it was left.
    bool samePlaceOnReturn;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

class StripFrame : public FrameFixture, public ::testing::WithParamInterface<Sequence> {
protected:
    void SetUp() override
    {
        ClearSlotTables();
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        w_ = chartwindow::ActiveChartWindow();
        ASSERT_NE(w_, nullptr);
        CColorKey& key = w_->GMGraph().ColorKey();
        key.DeleteColorKey();
        for (int e = 0; e < kSymbols; ++e)
            key.SetSymbolFloss(key.AddSymbolKey(KeySymbol{10 + e}), Floss(e, 37, kSymbols));
        for (int e = 0; e < kLines; ++e)
            key.SetLineFloss(key.AddLineKey(KeyLine{e % 4, 1.0f, 1.0f}), Floss(e, 7, kLines));
        resize(kWide);
        // The chart starts without a drawing colour: the user takes one on the strip.
        click("ToolFull");
        pressCell(1);
        pressCell(0);
    }
    void click(const char* id) { frame_->toolBars().userClick(QString::fromLatin1(id)); }
    chartwindow::ColorBoxStrip& strip() { return w_->ColorBox(); }
    ChartView& view() { return w_->view(); }
    bool symbols() { return view().iSymbolMode == -1; }

    void resize(int width)
    {
        w_->parentWidget()->resize(width, 420);
        Settle();
    }
    void pressCell(int cell)
    {
        QTest::mouseClick(&strip(), Qt::LeftButton, {}, QPoint(kColorBoxFirstCellX + kColorBoxCellPitch * cell + 8, 10));
    }
    // The "..." button, then entry i's swatch in the popup it opens.
    void pick(int32_t i)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<colorkey::SelectFromChart*>(QApplication::activePopupWidget());
            if (!popup)
                popup = qobject_cast<colorkey::SelectFromChart*>(QApplication::activeModalWidget());
            if (!popup)
                return;
            opened = true;
            const int32_t capacity = view().iBoxCapacity;
            const QPoint centre(1 + colorkey::kPopupColumnPitch * (i % capacity) + 9,
                                1 + colorkey::kPopupRowPitch * (i / capacity) + 9);
            QTest::mouseClick(&popup->Swatches(), Qt::LeftButton, {}, centre);
        });
        strip().ColorTrigger().click();
        ASSERT_TRUE(opened) << "no popup for entry " << i;
    }
    void run(const std::string& step)
    {
        std::istringstream words(step);
        std::string verb;
        int n = 0;
        words >> verb >> n;
        const std::map<std::string, const char*> tools = {
            {"symbols", "ToolFull"},         {"lines", "ToolLines"},           {"sticky", "ToolSticky"},
            {"knots", "ToolSpecial"},        {"sort-long", "ToolSortByLongName"}, {"sort-number", "ToolSortByNumber"},
            {"no-sort", "ToolNoSort"},
        };
        if (verb == "pick") {
            pick(n);
        } else if (verb == "cell") {
            pressCell(n);
        } else if (verb == "narrow") {
            resize(kNarrow);
            ASSERT_LT(view().iBoxCapacity, kLines) << "a strip that shows every line entry";
        } else if (verb == "wide") {
            resize(kWide);
        } else {
            ASSERT_TRUE(tools.count(verb)) << verb;
            const bool wasSymbols = symbols();
            const int32_t left = view().iBoxFirst;
            click(tools.at(verb));
            if (symbols() != wasSymbols) {
                firstWhenLeft_[wasSymbols] = left;
                entered_ = true;
            }
        }
    }

    // The cells drawn with a selection frame.
    std::vector<int> framedCells()
    {
        const QImage& image = strip().picture();
        const auto black = [&](int x) { return image.pixelColor(x, 10) == QColor(Qt::black); };
        std::vector<int> cells;
        for (int cell = 0; kColorBoxFirstCellX + kColorBoxCellPitch * cell + 17 < image.width(); ++cell) {
            const int x = kColorBoxFirstCellX + kColorBoxCellPitch * cell;
            if (black(x - 2) && black(x + 17))
                cells.push_back(cell);
        }
        return cells;
    }
    // What is wrong with the strip now, or "".
    std::string stripFault()
    {
        const CColorKey& key = w_->GMGraph().ColorKey();
        const int32_t drawing = view().iActiveEntry;
        if (drawing < 0)
            return "no drawing entry";
        const std::vector<int> framed = framedCells();
        if (framed.size() != 1)
            return std::to_string(framed.size()) + " framed cells";
        const int32_t position = view().iBoxFirst + framed.front();
        const int32_t shown = symbols() ? key.ReverseSortSymbol(position) : key.ReverseSortLine(position);
        if (shown != drawing)
            return "cell " + std::to_string(framed.front()) + " framed, showing entry " + std::to_string(shown) +
                   ", while the tool draws with entry " + std::to_string(drawing);
        return {};
    }

    chartwindow::ChartWindow* w_ = nullptr;
    // The first shown position of each mode (true: symbols) when it was last left.
    std::map<bool, int32_t> firstWhenLeft_;
    bool entered_ = false;
};

TEST_P(StripFrame, TheFramedCellShowsTheEntryTheToolDrawsWith)
{
    const Sequence& s = GetParam();
    ASSERT_EQ(stripFault(), "") << "at the start";
    ASSERT_GE(view().iBoxCapacity, 20);
    std::string done;
    for (const std::string& step : s.steps) {
        entered_ = false;
        run(step);
        done += " > " + step;
        ASSERT_FALSE(HasFatalFailure()) << done;
        EXPECT_EQ(stripFault(), "") << done;
        if (s.samePlaceOnReturn && entered_ && firstWhenLeft_.count(symbols())) {
            EXPECT_EQ(view().iBoxFirst, firstWhenLeft_[symbols()]) << done << ": the mode's own first shown position";
        }
    }
}

const Sequence kSequences[] = {
    {"FarSymbolThenLines", {"pick 35", "lines"}, true},
    {"FarSymbolThenLinesAndBack", {"pick 35", "sticky", "symbols"}, true},
    {"EachModeBackAtItsPlace", {"narrow", "lines", "pick 4", "symbols", "pick 50", "lines", "cell 0", "symbols", "lines"}, true},
    {"SortWhileDrawingSymbols", {"cell 6", "sort-long"}, true},
    {"SortWhileDrawingLinesThenSymbols", {"cell 6", "lines", "cell 3", "sort-long", "symbols", "sort-number", "lines"}, false},
    {"FarSymbolSortedThenUnsorted", {"pick 40", "sort-number", "narrow", "lines", "pick 3", "no-sort", "symbols"}, false},
    {"NarrowAndWideAcrossModes", {"pick 35", "narrow", "lines", "pick 4", "wide", "symbols", "narrow", "lines"}, false},
    {"KnotsAfterAFarSymbolAndFromLines", {"pick 50", "knots", "lines", "knots", "narrow", "lines", "pick 3", "knots"}, false},
};

INSTANTIATE_TEST_SUITE_P(Sequences, StripFrame, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
