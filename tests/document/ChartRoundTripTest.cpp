// A program that links only the Qt-free libraries and has no window and no options file: it
// reads a chart of every version, saves it and reads it back, and finds the chart unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ChartFileFixture.h"
#include "ChartFileTestSupport.h"
#include "document/ChartFileFormat.h"
#include "document/PrintSettings.h"
#include "document/ZoomGeometry.h"

namespace gmh::test {
namespace {

constexpr int kVersions[] = {5000, 5005, 5010, 5015, 5020, 5025, 5030, 5031, 5040, 5041, 5042, 5050};

// A chart object in a slot, its view copied from the program's defaults as a new chart window
// would, but shown nowhere.
class WindowlessChart {
public:
    static constexpr int32_t kSlot = 3;

    WindowlessChart()
    {
        ChartView& v = ChartViews[kSlot];
        v = DefaultView;
        SetPrintSettingsAtLoad(PrintSettings[kSlot]);
        SetZoomGeometry(v);
        graph_.InitVariables(kSlot, DefaultView.iUndoSize);
        int32_t slot = kSlot;
        pbRegister(slot, graph_.MaxLines(), v);
        SetActiveGraph(&graph_);
    }
    ~WindowlessChart()
    {
        SetActiveGraph(nullptr);
        pbUnRegisterInstance(kSlot);
    }
    CGMGraph& graph() { return graph_; }
    ChartView& view() { return ChartViews[kSlot]; }

private:
    CGMGraph graph_;
};

struct Seen {
    ChartState chart;
    std::vector<int32_t> geometry;
};

Seen seen(WindowlessChart& w)
{
    Seen s;
    CGMGraph& g = w.graph();
    const ChartView& v = w.view();
    for (int32_t c = 0; c < v.iBlackboardWidth; ++c)
        for (int32_t r = 0; r < v.iBlackboardHeight; ++r) {
            SymbolCell cell;
            pbGetSymbolArray(WindowlessChart::kSlot, c, r, cell);
            if (!cell.isEmpty())
                s.chart.cells[{c, r}] = cell;
        }
    const CColorKey& key = g.ColorKey();
    for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
        s.chart.key.push_back(imageOf(key.GetKeySymbol(i)));
        s.chart.key.push_back(imageOf(key.GetSymbolFloss(i)));
        s.chart.key.push_back(imageOf(key.GetSymbolFloss2(i)));
    }
    for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
        s.chart.key.push_back(imageOf(key.GetKeyLine(i)));
        s.chart.key.push_back(imageOf(key.GetLineFloss(i)));
        s.chart.key.push_back(imageOf(key.GetLineFloss2(i)));
    }
    for (int32_t i = 0; i <= g.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(WindowlessChart::kSlot, i, l);
        s.chart.lines.push_back(l);
    }
    for (int32_t i = 0; i <= g.iCountSpecials(); ++i)
        s.chart.specials.push_back(g.GetSpecial(i));
    for (int32_t i = 0; i <= g.iCountPatterns(); ++i)
        s.chart.patterns.push_back(g.GetPattern(i));
    s.geometry = {v.iZoom,     v.iCellSize,      v.iCellWidth,      v.iCellHeight,     v.iHalfCellWidth,
                  v.iHalfCellHeight, v.iAspectHeight, v.iAspectWidth, v.iUsedLeft,      v.iUsedTop,
                  v.iUsedRight, v.iUsedBottom,   v.iBlackboardWidth, v.iBlackboardHeight};
    return s;
}

FxChart sampleChart()
{
    FxChart c;
    c.symbols = {fxSymbol(110, fxColor("310", 0, 0, 0)), fxSymbol(12, fxColor("321", 200, 10, 20)),
                 fxSymbol(7, fxNoColor())};
    c.lineStyles = {fxLineStyle(0, fxColor("310")), fxLineStyle(3, fxColor("666", 220, 0, 0))};
    c.lines = {{0, 0, 0, 3, 2, 0, 1}, {1, 0, 1, 1, 2, 2, 0}};
    c.specials = {{1, 1, 0, 2}, {2, 2, 3, 1}};
    c.patterns = {{"Leaf", 0, 0, 2, 2}};
    c.cells = {{0, 0, 1, 1}, {3, 2, 7, 1, 2, 3, 0}, {2, 1, 2, 2, 1}};
    c.savedLeft = 5, c.savedTop = 7, c.savedWidth = 4, c.savedHeight = 3;
    c.zoomCode = 6;
    c.aspectHeight = 12, c.aspectWidth = 10;
    return c;
}

class RoundTrip : public ::testing::TestWithParam<int> {
protected:
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
};

TEST_P(RoundTrip, AChartReadAndSavedWithoutAWindowReadsBackUnchanged)
{
    const int version = GetParam();
    const std::vector<uint8_t> file = BuildChartFile(version, sampleChart());
    std::ofstream(dir / "Old.GMX", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    Seen first;
    {
        WindowlessChart w;
        ASSERT_TRUE(ReadChart(WindowlessChart::kSlot, w.view(), dir.path(), "Old.GMX", false, false));
        first = seen(w);
        // Nothing was taken from an options file: old colors have the program's strands.
        if (version <= 5030) {
            EXPECT_EQ(w.graph().ColorKey().GetSymbolFloss(1).strands, 3);
            EXPECT_EQ(w.graph().ColorKey().GetLineFloss(1).strands, 2);
        }
        if (version != 5000) { // the oldest version keeps no zoom
            EXPECT_EQ(w.view().iCellSize, 15);
            EXPECT_EQ(w.view().iCellWidth, 15);
            EXPECT_EQ(w.view().iCellHeight, 18);
        }
        w.graph().setChartName("Copy");
        ASSERT_TRUE(SaveChart(WindowlessChart::kSlot, dir.path(), false, false));
    }
    EXPECT_EQ(first.chart.cells.size(), 3u);
    EXPECT_EQ(first.chart.lines.size(), 2u);
    EXPECT_EQ(first.chart.specials.size(), 2u);

    WindowlessChart w;
    ASSERT_TRUE(ReadChart(WindowlessChart::kSlot, w.view(), dir.path(), "Copy.GMX", false, false));
    const Seen second = seen(w);
    EXPECT_EQ(second.chart, first.chart);
    EXPECT_EQ(second.geometry, first.geometry);
    // Saved again, the file is the same byte for byte. (Files before 5030 carry no print
    // section: their first save writes the slot's print settings, which a read then normalises.)
    w.graph().setChartName("Again");
    ASSERT_TRUE(SaveChart(WindowlessChart::kSlot, dir.path(), false, false));
    if (version >= 5030) {
        EXPECT_EQ(ReadWholeFile(dir / "Again.GMX"), ReadWholeFile(dir / "Copy.GMX"));
    }
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, RoundTrip, ::testing::ValuesIn(kVersions));

// A chart of many columns and tens of thousands of stitched cells, some columns empty and holes
// scattered through the rest: the save lists every cell back column by column as the laid-out
// file did, byte for byte, none lost or repeated wherever the writer's steps fall.
TEST(LargeRoundTrip, EveryCellIsWrittenBackInColumnOrderByteForByte)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    FxChart chart = sampleChart();
    chart.savedLeft = 10, chart.savedTop = 5, chart.savedWidth = 150, chart.savedHeight = 190;
    chart.cells.clear();
    for (int c = 0; c < chart.savedWidth; ++c)
        for (int r = 0; r < chart.savedHeight; ++r) {
            if (c == 0 || c == 16 || c == 63 || c == 64 || (c * 7 + r * 3) % 11 == 0)
                continue;
            const int shape = 1 + (c + r) % 7, parts = SymbolCell::partsOfShape(static_cast<uint8_t>(shape));
            FxCell cell{c, r, shape, 1 + (c + 2 * r) % 3};
            if (parts >= 2)
                cell.p2 = c % 4;
            if (parts == 4)
                cell.p3 = r % 4, cell.p4 = 3;
            chart.cells.push_back(cell);
        }
    ASSERT_GT(chart.cells.size(), 25000u);
    const std::vector<uint8_t> file = BuildChartFile(5050, chart);
    std::ofstream(dir / "Wide.GMX", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    WindowlessChart w;
    ASSERT_TRUE(ReadChart(WindowlessChart::kSlot, w.view(), dir.path(), "Wide.GMX", false, false)) << prompt.lastText();
    w.graph().setChartName("Copy");
    ASSERT_TRUE(SaveChart(WindowlessChart::kSlot, dir.path(), false, false));

    const std::vector<uint8_t> saved = ReadWholeFile(dir / "Copy.GMX");
    ASSERT_EQ(saved.size(), file.size());
    const size_t cells = chart.cells.size() * chartfile::kCellBytes;
    EXPECT_TRUE(std::equal(saved.end() - static_cast<ptrdiff_t>(cells), saved.end(),
                           file.end() - static_cast<ptrdiff_t>(cells)));
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

// A shown color-key picture partly or wholly off the board: the read holds it on the board, so
// the chart neither drifts nor grows past the board on each save and read, and a second save
// writes the same bytes.
struct KeyPictureCase {
    const char* name;
    int left, top, width, height; // hundredths of a cell
};

class KeyPictureRoundTrip : public ::testing::TestWithParam<KeyPictureCase> {
protected:
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
};

TEST_P(KeyPictureRoundTrip, SavesAndReadsGiveTheSameChart)
{
    const KeyPictureCase& c = GetParam();
    FxChart chart = sampleChart();
    chart.poke32(1244, -1);
    chart.poke32(1248, c.left);
    chart.poke32(1252, c.top);
    chart.poke32(1256, c.width);
    chart.poke32(1260, c.height);
    const std::vector<uint8_t> file = BuildChartFile(5050, chart);
    std::ofstream(dir / "Key0.GMX", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    std::vector<Seen> reads;
    for (int n = 0; n < 3; ++n) {
        WindowlessChart w;
        ASSERT_TRUE(ReadChart(WindowlessChart::kSlot, w.view(), dir.path(), "Key" + std::to_string(n) + ".GMX", false,
                              false))
            << prompt.lastText();
        reads.push_back(seen(w));
        w.graph().setChartName("Key" + std::to_string(n + 1));
        ASSERT_TRUE(SaveChart(WindowlessChart::kSlot, dir.path(), false, false));
    }
    EXPECT_EQ(reads[1].chart, reads[0].chart);
    EXPECT_EQ(reads[2].chart, reads[0].chart);
    EXPECT_EQ(reads[2].geometry, reads[1].geometry);
    EXPECT_EQ(ReadWholeFile(dir / "Key3.GMX"), ReadWholeFile(dir / "Key2.GMX"));
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

INSTANTIATE_TEST_SUITE_P(OffTheBoard, KeyPictureRoundTrip,
                         ::testing::Values(KeyPictureCase{"AboveRow0", 300, -500, 400, 300},
                                           KeyPictureCase{"LeftOfColumn0", -250, 300, 400, 300},
                                           KeyPictureCase{"FarRight", 150000000, 300, 400, 300},
                                           KeyPictureCase{"Huge", 0, 0, 2000000000, 2000000000}),
                         [](const ::testing::TestParamInfo<KeyPictureCase>& info) { return info.param.name; });

} // namespace
} // namespace gmh::test
