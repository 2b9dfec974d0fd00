// Paste from a chart file: library files of several versions laid out byte by byte, the whole
// file and single patterns as sparse block texts, what each block takes, the refusals that
// leave the clipboard as it was, and a paste of the text giving the file's cells back.
#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <array>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "document/PatternLibrary.h"
#include "editing/ClipboardBlock.h"
#include "editing/GridTestSupport.h"
#include "editing/Paste.h"
#include "editing/PasteFromFile.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "support/ChartFileFixture.h"
#include "support/FakeClipboard.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

constexpr const char* kTitle = "Paste From File";
using PlacedCell = std::tuple<int32_t, int32_t, SymbolCell>;
const std::string kOldText = "GMHOME5.000010001\x01\x01";

// A library saved with a used area of 20 by 15 cells: two symbols, one line style, cells of
// every group, lines and knots.
FxChart sampleLibrary()
{
    FxChart c;
    c.libraryKind = 2;
    c.savedWidth = 20;
    c.savedHeight = 15;
    c.symbols = {fxSymbol(5, fxColor("310", 0, 0, 0)), fxSymbol(7, fxColor("321", 200, 0, 0))};
    c.lineStyles = {fxLineStyle(0, fxColor("310"))};
    c.cells = {{0, 0, 1, 1}, {4, 2, 1, 2}, {8, 5, 5, 1, 2}, {9, 3, 7, 1, 0, 2, 1}, {5, 6, 2, 2, 1}, {19, 14, 1, 1}};
    c.lines = {{4, 2, 0, 9, 2, 0, 0}, {9, 2, 0, 9, 6, 0, 0}, {9, 2, 1, 9, 6, 1, 0}, {5, 3, 0, 25, 3, 0, 0}};
    c.specials = {{5, 5, 0, 1}, {6, 6, 0, 2}, {6, 7, 0, 1}};
    return c;
}

class PasteFromFileTest : public GridTest {
protected:
    TempDir dir;
    FakeClipboard clipboard;

    void SetUp() override
    {
        GridTest::SetUp();
        clipboard.setText(kOldText);
        PasteWidth = PasteHeight = 1;
        LibraryPatterns.fill(PatternRecord{});
        iLibraryPatternCount = -1;
    }
    void TearDown() override
    {
        sPatternLibraryFile.clear();
        sPatternLibraryName.clear();
        iLibraryPatternCount = -1;
        GridTest::TearDown();
    }
    // Writes the library and selects it with the given patterns.
    void choose(const std::vector<uint8_t>& bytes, std::vector<PatternRecord> patterns = {})
    {
        const auto path = dir / "Flowers.gmx";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        sPatternLibraryFile = path.string();
        sPatternLibraryName = "Flowers";
        for (size_t i = 0; i < patterns.size(); ++i)
            LibraryPatterns[i] = patterns[i];
        iLibraryPatternCount = static_cast<int32_t>(patterns.size()) - 1;
    }
    std::string text() const { return clipboard.text().value_or(""); }
    ClipboardBlockContents block() const
    {
        const BlockReading r = ReadClipboardBlock(text());
        EXPECT_EQ(r.fault, BlockFault::None) << r.reason;
        return r.block;
    }
    static std::vector<PlacedCell> cellsOf(const ClipboardBlockContents& b)
    {
        std::vector<PlacedCell> out;
        for (const BlockCell& c : b.cells)
            out.emplace_back(c.column, c.row, c.cell);
        return out;
    }
    void expectUnchanged()
    {
        EXPECT_EQ(text(), kOldText);
        EXPECT_EQ(PasteWidth, 1);
        EXPECT_EQ(PasteHeight, 1);
        EXPECT_EQ(std::count(editHooks.calls.begin(), editHooks.calls.end(), "UpdateToolStates"), 0);
    }
};

PlacedCell blockCell(int32_t column, int32_t row, const SymbolCell& c) { return {column, row, c}; }

class PasteFromFileEntire : public PasteFromFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(PasteFromFileEntire, TakesTheSavedAreaAndAPasteGivesTheFilesCellsBack)
{
    const FxChart library = sampleLibrary();
    choose(BuildChartFile(GetParam(), library));
    ASSERT_TRUE(PasteFromFile(-1));
    EXPECT_EQ(text().substr(0, 17), "GMHOME5,000200015");
    EXPECT_EQ(PasteWidth, 20);
    EXPECT_EQ(PasteHeight, 15);
    EXPECT_EQ(std::count(editHooks.calls.begin(), editHooks.calls.end(), "UpdateToolStates"), 1);
    const ClipboardBlockContents b = block();
    ASSERT_EQ(b.keySymbols.size(), 2u);
    EXPECT_EQ(b.keySymbols[1].symbol.glyph, 7);
    EXPECT_EQ(b.keyLines.size(), 1u);
    std::vector<PlacedCell> expected;
    for (const FxCell& c : library.cells)
        expected.push_back(blockCell(c.column, c.row,
                                     cell(static_cast<uint8_t>(c.shape), static_cast<uint8_t>(c.p1),
                                          static_cast<uint8_t>(c.p2), static_cast<uint8_t>(c.p3),
                                          static_cast<uint8_t>(c.p4))));
    EXPECT_EQ(cellsOf(b), expected);
    EXPECT_EQ(b.lines.size(), 3u); // the one reaching past the saved area is left out
    EXPECT_EQ(b.specials.size(), 3u);

    // Pasted at the top-left cell of an empty chart, the cells come back where the file had
    // them, each part naming an entry with the file's glyph.
    open(20, 15);
    editHooks.graph = graph.get();
    PasteFromClipboard(*graph, view(), 0.0f, 0.0f);
    for (const FxCell& c : library.cells) {
        const SymbolCell got = cellAt(c.column, c.row);
        EXPECT_EQ(got.shape, c.shape) << c.column << "," << c.row;
        for (int i = 0; i < 4; ++i) {
            const int want = std::array<int, 4>{c.p1, c.p2, c.p3, c.p4}[static_cast<size_t>(i)];
            ASSERT_EQ(got.part[static_cast<size_t>(i)] == 0, want == 0);
            if (want != 0) {
                EXPECT_EQ(graph->ColorKey().GetKeySymbol(got.part[static_cast<size_t>(i)] - 1).glyph,
                          library.symbols[static_cast<size_t>(want - 1)].glyph);
            }
        }
    }
    EXPECT_EQ(graph->iCountLines(), 2);
    EXPECT_EQ(graph->iCountSpecials(), 2);
}

INSTANTIATE_TEST_SUITE_P(Versions, PasteFromFileEntire, ::testing::Values(5000, 5030, 5041, 5050),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

TEST_F(PasteFromFileTest, APatternTakesItsRectangleAtBlockCoordinates)
{
    choose(BuildChartFile(5050, sampleLibrary()), {pattern(-3, 0, 2, 1), pattern(4, 2, 9, 6)});
    ASSERT_TRUE(PasteFromFile(1));
    EXPECT_EQ(text().substr(9, 8), "00050004");
    EXPECT_EQ(PasteWidth, 5);
    EXPECT_EQ(PasteHeight, 4);
    const ClipboardBlockContents b = block();
    // (4, 2) is the block's first cell; (9, 3) lies on the right edge line and (5, 6) on the
    // bottom one, outside.
    EXPECT_EQ(cellsOf(b), (std::vector<PlacedCell>{blockCell(0, 0, cell(1, 2)), blockCell(4, 3, cell(5, 1, 2))}));
    // A line along the right edge is taken with anchors 0, not half a cell past it; one running
    // out of the block is not. The knot below the bottom edge stays out.
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[0].start, (CellPoint{0, 0, 0}));
    EXPECT_EQ(b.lines[0].end, (CellPoint{5, 0, 0}));
    EXPECT_EQ(b.lines[1].start, (CellPoint{5, 0, 0}));
    EXPECT_EQ(b.lines[1].end, (CellPoint{5, 4, 0}));
    ASSERT_EQ(b.specials.size(), 2u);
    EXPECT_EQ(b.specials[0].position, (CellPoint{1, 3, 0}));
    EXPECT_EQ(b.specials[1].position, (CellPoint{2, 4, 0}));

    // Left -3 is taken from column 0.
    ASSERT_TRUE(PasteFromFile(0));
    EXPECT_EQ(PasteWidth, 2);
    EXPECT_EQ(cellsOf(block()), (std::vector<PlacedCell>{blockCell(0, 0, cell(1, 1))}));
}

TEST_F(PasteFromFileTest, AnEmptyKeyAndNoCellsInTheBlockGiveTheBareText)
{
    FxChart library;
    library.cells = {{15, 12, 1, 0}};
    choose(BuildChartFile(5050, library), {pattern(0, 0, 5, 4)});
    ASSERT_TRUE(PasteFromFile(0));
    const std::string t = text();
    EXPECT_EQ(t[17], '\x01');
    EXPECT_EQ(t[18], '\x01');
    EXPECT_EQ(RTrim(t), std::string("GMHOME5,000050004\x01\x01") + std::string(30, '0'));
    EXPECT_EQ(t.size(), 959u + 0u);
    EXPECT_TRUE(block().cells.empty());
}

TEST_F(PasteFromFileTest, RefusalsLeaveTheClipboardAndSayWhy)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t index;
        const char* message; // nullptr: nothing is said
        bool librarySelected;
        uintmax_t length = 0; // not 0: the file is made this long (sparse: nothing is written)
    };
    FxChart manySymbols;
    manySymbols.symbols.assign(109, fxSymbol(1));
    FxChart manyStyles;
    manyStyles.lineStyles.assign(6, fxLineStyle(0));
    std::vector<uint8_t> truncated = BuildChartFile(5050, sampleLibrary());
    truncated.resize(300);
    std::vector<uint8_t> v4999 = BuildChartFile(5050, sampleLibrary());
    v4999[0] = 4999 & 0xFF;
    v4999[1] = 4999 >> 8;
    std::vector<uint8_t> v5051 = v4999;
    v5051[0] = 5051 & 0xFF;
    v5051[1] = 5051 >> 8;
    // An old file's cell whose shape byte is below the digit characters, outside the pattern's
    // rectangle: Open refuses the whole file, and so does the paste.
    FxChart oldShape;
    oldShape.symbols = {fxSymbol(10)};
    oldShape.cells = {{0, 0, 1, 1}};
    oldShape.trailing = {3, 0, 0, 0, 0, 46, 1, 0, 0, 0};
    const Case cases[] = {
        {"IndexPastTheList", BuildChartFile(5050, sampleLibrary()), 1, nullptr, true},
        {"Truncated", truncated, -1, "Input past end of file", true},
        {"MoreThan108Symbols", BuildChartFile(5050, manySymbols), -1,
         "The chart file is damaged: more than 108 symbols in its color key", true},
        {"MoreThan5LineStyles", BuildChartFile(5050, manyStyles), -1,
         "The chart file is damaged: more than 5 line styles in its color key", true},
        {"Version4999", v4999, -1, "This is not a Gridmoor Home file", false},
        {"Version5051", v5051, -1, "This file was created by a later version of Gridmoor Home", false},
        {"OldShapeBelowTheDigits", BuildChartFile(5030, oldShape), 0, "Overflow", true},
        {"LongerThanItsCountsAllow", BuildChartFile(5050, sampleLibrary()), -1, "The file is too large to be a chart",
         true, uintmax_t{1} << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.bytes, {pattern(0, 0, 1, 1)});
        if (c.length != 0)
            std::filesystem::resize_file(sPatternLibraryFile, c.length);
        const size_t asked = prompt.asked().size();
        EXPECT_FALSE(PasteFromFile(c.index));
        expectUnchanged();
        if (c.message) {
            ASSERT_EQ(prompt.asked().size(), asked + 1);
            EXPECT_EQ(prompt.lastText(), c.message);
            EXPECT_EQ(prompt.asked().back().title, kTitle);
        } else {
            EXPECT_EQ(prompt.asked().size(), asked);
        }
        EXPECT_EQ(sPatternLibraryName.empty(), !c.librarySelected);
        EXPECT_EQ(sPatternLibraryFile.empty(), !c.librarySelected);
    }
}

TEST_F(PasteFromFileTest, AMissingFileSaysFileNotFound)
{
    choose(BuildChartFile(5050, sampleLibrary()));
    std::filesystem::remove(sPatternLibraryFile);
    EXPECT_FALSE(PasteFromFile(-1));
    expectUnchanged();
    EXPECT_EQ(prompt.lastText(), "File not found");
    EXPECT_EQ(prompt.asked().back().title, kTitle);
}

TEST_F(PasteFromFileTest, CountsAndThePaddedLengthFollowWhatTheBlockHolds)
{
    choose(BuildChartFile(5050, sampleLibrary()));
    const std::optional<PasteFileCounts> counts = CountPasteFile(sPatternLibraryFile, -1, PatternRecord{});
    ASSERT_TRUE(counts);
    EXPECT_EQ(*counts, (PasteFileCounts{3, 2, 1, 3, 3}));
    ASSERT_TRUE(PasteFromFile(-1));
    // 959 + 6 × 1 line style + 196 × 2 symbols + 22 × 3 + 11 × 3 + 10 × 3 + 11 × 2 + 13 × 1.
    EXPECT_EQ(text().size(), 959u + 6 + 392 + 66 + 33 + 30 + 22 + 13);
    EXPECT_FALSE(CountPasteFile((dir / "none.gmx").string(), -1, PatternRecord{}));
}

// Versions 5042 to 5049 keep no line styles, so their header's line-style count is whatever the
// file holds there: the block pads for none, whatever it claims.
TEST_F(PasteFromFileTest, AVersionWithoutLineStylesPadsForNoneWhateverItsHeaderClaims)
{
    FxChart c = sampleLibrary();
    c.lineStyles.clear();
    choose(BuildChartFile(5042, c));
    ASSERT_TRUE(PasteFromFile(-1));
    const size_t honest = text().size();
    for (int claim : {1000000, INT_MAX, -5}) {
        SCOPED_TRACE(claim);
        c.lineStyleCount = claim;
        choose(BuildChartFile(5042, c));
        ASSERT_TRUE(PasteFromFile(-1));
        EXPECT_EQ(text().size(), honest);
    }
}

} // namespace
// The fuzz target's seeds must reach the chart reader, or the fuzzer starts from nothing: each
// seed is a choice byte (even: the whole file), a pattern rectangle of four 32-bit numbers, then
// a chart file that Paste From File takes.
TEST(PasteFromFileSeeds, EverySeedOfTheFuzzTargetIsAChartThePasteTakes)
{
    const std::filesystem::path corpus = GMH_SOURCE_DIR "/fuzz/corpus/paste_file";
    int wholeSeeds = 0, patternSeeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<uint8_t> seed = ReadWholeFile(entry.path());
        ASSERT_GT(seed.size(), 17u);
        const bool whole = seed[0] % 2 == 0;
        int32_t box[4];
        std::memcpy(box, seed.data() + 1, sizeof box);
        PatternRecord pattern;
        pattern.left = box[0], pattern.top = box[1], pattern.right = box[2], pattern.bottom = box[3];
        PasteFileText made;
        ASSERT_NO_THROW(made = MakePasteFileText(std::span<const uint8_t>(seed).subspan(17), whole ? -1 : 0, pattern));
        EXPECT_GT(made.width, 0);
        EXPECT_GT(made.counts.oneChar + made.counts.twoChar + made.counts.fourChar, 0);
        ++(whole ? wholeSeeds : patternSeeds);
    }
    EXPECT_GT(wholeSeeds, 0);
    EXPECT_GT(patternSeeds, 0);
}

} // namespace gmh::test
