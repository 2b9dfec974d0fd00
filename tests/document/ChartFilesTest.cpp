/*
 * Tests saving and reading of charts end to end: which bytes a save writes, which files a read
 * accepts, and that a refused read leaves the chart in the slot as it was. Round trips fill a
 * chart, save it, reopen the slot and compare states, while files laid out by BuildChartFile from
 * an FxChart give the reader input that SaveChart did not write. Messages are checked through the
 * scripted prompt, whose list grows during a test. Counts in headers and keys are highest indices,
 * so -1 means none and 0 means one. DamagedFiles puts a small chart in place first, so that
 * refused reads have something to leave alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include <random>
#include <sys/resource.h>
#include <csignal>

#include "support/ChartFileFixture.h"
#include "ChartFileTestSupport.h"
#include "document/ChartFileFormat.h"
#include "document/ChartFileSections.h"
#include "document/UsedSize.h"
#include "platform/Paths.h"

namespace gmh::test {
namespace {

// Reads four bytes as a little-endian signed number, highest byte first into an unsigned value so
// that the shifts stay defined: 28 00 00 00 in hex gives 40, and four FF bytes give -1. at()
// throws if the file is too short, which fails the test instead of reading past the end.
int32_t fileLong(const std::vector<uint8_t>& b, size_t offset)
{
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | b.at(offset + static_cast<size_t>(i));
    return static_cast<int32_t>(u);
}

// Header fields lie at file offset 2 + their header offset (one less from 1096 on).
int32_t headerLong(const std::vector<uint8_t>& b, size_t memoryOffset)
{
    // The 2 skips the version number at the start of the file. Offset 756 is read at 758, while
    // offset 1096 is read at 1097.
    return fileLong(b, 2 + (memoryOffset < 1095 ? memoryOffset : memoryOffset - 1));
}

class ChartFiles : public ChartFileTest {
protected:
    // A chart with a bit of everything, its used box at 40, 12.
    void makeChart()
    {
        graph->setChartName("Rose");
        StringToFixedBytes(header().sChartName, "Rose chart");
        StringToFixedBytes(header().sRemarks, "Stitch with two strands");
        header().iLibraryKind = 0;
        addSymbol(110, color("310", 0, 0, 0), color("666", 200, 10, 10));
        addSymbol(12, color("3865", 250, 250, 245));
        addSymbol(174, color("B5200", 255, 255, 255, 3));
        addLineStyle(0, color("310", 0, 0, 0));
        addLineStyle(3, color("321", 190, 20, 40), color("3865", 250, 250, 245));
        setCell(40, 12, cell(1, 1));
        setCell(41, 12, cell(2, 1, 2));
        setCell(42, 13, cell(4, 0, 0, 0, 3));
        setCell(45, 20, cell(7, 1, 2, 3, 1));
        setCell(43, 14, cell(1, 0, 3)); // not stitched: a full stitch without part 1
        // Line ends are grid nodes, not cells: node 46, 21 is the lower right corner of cell 45,
        // 20, so this line still fits the used box.
        graph->AddLine(false, line(40, 12, 46, 21, 1));
        graph->AddLine(false, line(41, 13, 41, 13, 0));
        graph->AddSpecial(false, knot(44, 15, 2, 3));
        graph->AddSpecial(false, knot(40, 12, 1, 0));
        addPattern("Leaf", 40, 12, 43, 15);
        view().iThreadCount = 18;
        view().iAspectHeight = 1, view().iAspectWidth = 1;
        view().lFabricColor = 0xEEEEFF;
        view().iGridStyle = 2;
        view().iCountEveryCols = 10;
        StringToFixedBytes(view().FabricEntry.shortName, "Aida 18");
        // Inclusive, so the saved area is 45 - 40 + 1 = 6 columns by 20 - 12 + 1 = 9 rows.
        setUsed(40, 12, 45, 20);
    }
};

TEST_F(ChartFiles, AWholeChartReadsBackAsItWasSaved)
{
    makeChart();
    // Starts from a nonzero value so that the reset to 0 by the save can be seen.
    view().iModified = -1;
    ChartState before = state();
    before.cells.erase({43, 14}); // unstitched cells are not saved
    ASSERT_TRUE(save());
    EXPECT_EQ(view().iModified, 0);
    EXPECT_EQ(fileHooks.recent, std::vector<std::string>{(dir / "Rose.GMX").string()});

    const auto bytes = fileBytes("Rose.GMX");
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 5050);
    EXPECT_EQ(headerLong(bytes, 756), 40); // saved left
    EXPECT_EQ(headerLong(bytes, 760), 12); // saved top
    EXPECT_EQ(headerLong(bytes, 744), 6);  // saved width
    EXPECT_EQ(headerLong(bytes, 748), 9);
    // An index of -1 says that there are no records of this kind.
    EXPECT_EQ(headerLong(bytes, 724), -1); // stitches
    // The pattern is the first record after the header, moved to the saved area.
    const size_t pattern = 2 + chartfile::kHeaderBytes;
    // Leaf runs from column 40 to 43 on the board; less the saved left of 40 this becomes 0 to 3.
    // The box follows the 100 bytes of the name as left, top, right, bottom.
    EXPECT_EQ(fileLong(bytes, pattern + 100), 0);
    EXPECT_EQ(fileLong(bytes, pattern + 108), 3);
    // The cells come last, column by column: (40,12), (41,12), (42,13), (45,20).
    ASSERT_GE(bytes.size(), 4 * chartfile::kCellBytes);
    const size_t lastCell = bytes.size() - chartfile::kCellBytes;
    // Cell 45, 20 less the saved corner 40, 12 gives 5, 8.
    EXPECT_EQ(fileLong(bytes, lastCell), 5);
    EXPECT_EQ(fileLong(bytes, lastCell + 4), 8);
    // Version, header, one pattern, three symbols and two line styles with their colors, two
    // lines, two knots and four cells, 2925 bytes in all. The unstitched fifth cell would add
    // another 14.
    EXPECT_EQ(bytes.size(), 2 + 1527 + 116 + 3 * (32 + 208) + 2 * (12 + 208) + 2 * 22 + 2 * 10 + 4 * 14);

    reopen();
    ASSERT_TRUE(read("Rose.GMX"));
    // Knots at the centre are placed on the left edge's middle when read, as always.
    before.specials[0].position.anchor = 2;
    EXPECT_EQ(state(), before);
    EXPECT_EQ(FixedBytesToTrimmed(header().sChartName), "Rose chart");
    EXPECT_EQ(FixedBytesToTrimmed(header().sRemarks), "Stitch with two strands");
    EXPECT_EQ(header().iSavedLeft, 40);
    EXPECT_EQ(view().iThreadCount, 18);
    EXPECT_EQ(view().lFabricColor, 0xEEEEFF);
    EXPECT_EQ(view().iGridStyle, 2);
    EXPECT_EQ(FixedBytesToTrimmed(view().FabricEntry.shortName), "Aida 18");
    EXPECT_EQ(graph->ChartName(), "Rose");
    // The saved area fits the 200-column board where it was, so nothing had to be moved, enlarged
    // or reported.
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(ChartFiles, ASelectionSavesOnlyWhatLiesInsideIt)
{
    makeChart();
    // Pixels 400 to 440 and 120 to 160 with 10-pixel cells: columns 40 to 43, rows 12 to 15.
    EditStates[kSlot].iSelX1 = 400, EditStates[kSlot].iSelX2 = 440;
    EditStates[kSlot].iSelY1 = 120, EditStates[kSlot].iSelY2 = 160;
    // A new name sends the selection to a file of its own, Part.GMX.
    graph->setChartName("Part");
    ASSERT_TRUE(save(true));
    EXPECT_EQ(header().iSavedLeft, 40);
    // Pixel 440 is the left edge of column 44, which is no longer selected, so the width is 44 -
    // 40 = 4.
    EXPECT_EQ(header().iSavedWidth, 4);
    EXPECT_EQ(header().iLineCount, 0);    // only the zero-length line at 41, 13
    EXPECT_EQ(header().iSpecialCount, 0); // the knot at the centre of 44, 15 lies right of pixel 440
    EXPECT_EQ(header().iPatternCount, 0); // the leaf ends at column 43 < node 44

    reopen();
    ASSERT_TRUE(read("Part.GMX"));
    const ChartState s = state();
    // Cells 40, 12 and 41, 12 and 42, 13 come back. Cell 43, 14 is selected too but is not
    // stitched, and 45, 20 lies outside.
    EXPECT_EQ(s.cells.size(), 3u);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0], line(41, 13, 41, 13, 0));
    EXPECT_EQ(s.patterns.size(), 1u);
}

TEST_F(ChartFiles, ASelectionTakesLineEndsOnItsBorderUnlessHalfACellOutside)
{
    graph->setChartName("Sel");
    addLineStyle(0, color("310", 0, 0, 0));
    // Pixels 20 to 70, cell width 10, view origin 0: columns 2 to 6, right node 7.
    EditStates[kSlot].iSelX1 = 20, EditStates[kSlot].iSelX2 = 70;
    EditStates[kSlot].iSelY1 = 0, EditStates[kSlot].iSelY2 = 50;
    const uint8_t anchors[] = {0, 2, 1, 3};
    // Four lines that differ only in the anchor of their right end, which lies on the selection's
    // border node 7. Anchors 1 and 3 put that end half a cell further right, out of the selection.
    for (uint8_t a : anchors) {
        LineRecord l = line(3, 1, 7, 1);
        l.end.anchor = a;
        graph->AddLine(false, l);
    }
    ASSERT_TRUE(save(true));
    EXPECT_EQ(header().iSavedLeft, 2);
    EXPECT_EQ(header().iSavedWidth, 5);
    EXPECT_EQ(header().iLineCount, 1); // anchors 0 and 2 in column 7 are inside; 1 and 3 are not
}

TEST_F(ChartFiles, AKeyOnlySaveWritesThePaletteChartAndTouchesNothingElse)
{
    makeChart();
    const ChartState before = state();
    writeFile("Rose.GMX", {1, 2, 3});
    ASSERT_TRUE(save(false, true));
    EXPECT_EQ(fileBytes("Rose.GMX"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir / "Rose.BKX"));
    EXPECT_TRUE(fileHooks.recent.empty());
    EXPECT_EQ(header().iLineCount, 1); // the counts come back after the save

    const auto palette = paths::userDataFolder() / "palette.GMX";
    const auto bytes = ReadWholeFile(palette);
    // Only version, header, symbols and line styles are written: 2 + 1527 + 720 + 440 = 2689
    // bytes. The header must then announce no other records, or a reader would look for them.
    EXPECT_EQ(bytes.size(), 2 + 1527 + 3 * (32 + 208) + 2 * (12 + 208));
    for (size_t count : {716, 720, 724, 768, 772, 776})
        EXPECT_EQ(headerLong(bytes, count), -1) << count;

    reopen();
    // Called directly because the read helper looks in the test's temporary folder, while the
    // palette chart is in the user data folder.
    ASSERT_TRUE(ReadChart(kSlot, view(), paths::userDataFolder(), "palette.GMX", true, false));
    const ChartState s = state();
    EXPECT_EQ(s.key, before.key);
    EXPECT_TRUE(s.cells.empty());
    EXPECT_TRUE(s.lines.empty() && s.specials.empty() && s.patterns.empty());
}

// A chart read as the palette chart gives its key and nothing of its area: the blackboard of the
// new chart keeps its size, also when the area saved lies beyond it or beyond any blackboard.
TEST_F(ChartFiles, AKeyOnlyReadLeavesTheBlackboardAsItIs)
{
    makeChart();
    setUsed(40, 12, 45, 20);
    ASSERT_TRUE(save());
    const ChartState saved = state();
    auto bytes = fileBytes("Rose.GMX");
    const struct {
        const char* what;
        int32_t savedWidth;
    } cases[] = {{"the area saved lies beyond the board", 6}, {"the area saved is wider than any board", 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the saved width in place, low byte first: 5000 is 1388 in hex and becomes 88
        // 13 00 00. The width of 6 puts back what the save had written.
        for (int i = 0; i < 4; ++i)
            bytes.at(2 + 744 + static_cast<size_t>(i)) = static_cast<uint8_t>(c.savedWidth >> (8 * i));
        writeFile("Pal.GMX", bytes);
        // Smaller than the saved corner at 40, 12 in both directions, so an ordinary placement
        // could not fit on this board.
        reopen(30, 10);
        // The recorder lives through both cases, so its count has to start again for each.
        fileHooks.enlarged = 0;
        ASSERT_TRUE(read("Pal.GMX", true));
        EXPECT_EQ(view().iBlackboardWidth, 30);
        EXPECT_EQ(view().iBlackboardHeight, 10);
        EXPECT_EQ(fileHooks.enlarged, 0);
        EXPECT_EQ(state().key, saved.key);
        EXPECT_TRUE(state().cells.empty());
    }
}

TEST_F(ChartFiles, SavingTwiceKeepsTheFirstVersionAsTheBackup)
{
    makeChart();
    ASSERT_TRUE(save());
    EXPECT_FALSE(std::filesystem::exists(dir / "Rose.BKX"));
    const auto first = fileBytes("Rose.GMX");
    setCell(0, 0, cell(1, 2));
    // The used box has to grow to take in the new cell at 0, 0; otherwise that cell would lie
    // outside the saved area.
    setUsed(0, 0, 45, 20);
    ASSERT_TRUE(save());
    EXPECT_EQ(fileBytes("Rose.BKX"), first);
    EXPECT_NE(fileBytes("Rose.GMX"), first);
    // Only the chart and its backup are left in the folder: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST_F(ChartFiles, AnExistingFileIsReplacedUnderTheNameItHasOnDisk)
{
    makeChart();
    // Differs only in case from the Rose.GMX that the save asks for, and one byte is enough to
    // recognise it in the backup.
    writeFile("rose.gmx", {9});
    ASSERT_TRUE(save());
    EXPECT_EQ(ReadWholeFile(FindCaseInsensitive(dir.path(), "rose.bkx")), std::vector<uint8_t>{9});
    // fileBytes opens exactly this spelling, so on a file system that tells case apart the new
    // chart must have gone into the old name. The backup above is looked up without regard to
    // case, so its spelling is left open.
    EXPECT_GT(fileBytes("rose.gmx").size(), 1000u);
    reopen();
    EXPECT_TRUE(read("ROSE.GMX"));
}

TEST_F(ChartFiles, DiskFullKeepsTheOldFileAndBackupAndSaysSo)
{
    makeChart();
    ASSERT_TRUE(save());
    setCell(0, 0, cell(1, 2));
    // The second save creates the backup, so the failing save below has both a file and a backup
    // to preserve.
    ASSERT_TRUE(save());
    const auto file = fileBytes("Rose.GMX");
    const auto backup = fileBytes("Rose.BKX");
    // 150 cells of 14 bytes add 2100 bytes to a chart of about 2900, which takes the file well
    // past the limit of 4000 set below.
    for (int c = 0; c < 150; ++c)
        setCell(c, 100, cell(1, 1));
    setUsed(0, 0, 149, 100);
    // The file may grow no further than 4000 bytes: the write runs out of room.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays unlimited, because an ordinary process
    // could not raise it again afterwards.
    rlimit limit{4000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(save());
    // Lifted before the checks, since the limit holds for whatever this process writes, not just
    // for the chart.
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(prompt.lastText(), "Not enough room on the disk to save the chart  61");
    EXPECT_EQ(prompt.asked().back().title, "Save Chart");
    EXPECT_EQ(fileBytes("Rose.GMX"), file);
    EXPECT_EQ(fileBytes("Rose.BKX"), backup);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST_F(ChartFiles, ZoomCodeFollowsTheCellSize)
{
    graph->setChartName("Z");
    // Pairs of cell size and the code expected in the header. Size 2 does not fall between the
    // codes of 1 and 3 but gets 5, the same as size 10.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 2}, {10, 5}, {15, 6}, {30, 9}, {2, 5}};
    for (const auto& [size, code] : cases) {
        view().iCellSize = size;
        ASSERT_TRUE(save());
        EXPECT_EQ(headerLong(fileBytes("Z.GMX"), 764), code) << size;
    }
}

TEST_F(ChartFiles, AnEmptyChartIsSavedWithAnEmptyAreaAndReadsBackEmpty)
{
    graph->setChartName("Empty");
    // Plain arithmetic on this box would give a width of -1 - -1 + 1 = 1 and a left edge of -1;
    // the header must hold 0 for both.
    setUsed(-1, -1, -1, -1);
    ASSERT_TRUE(save());
    const auto bytes = fileBytes("Empty.GMX");
    EXPECT_EQ(bytes.size(), 2u + 1527u);
    EXPECT_EQ(headerLong(bytes, 744), 0);
    EXPECT_EQ(headerLong(bytes, 756), 0);
    reopen();
    ASSERT_TRUE(read("Empty.GMX"));
    EXPECT_EQ(state(), ChartState{});
}

TEST_F(ChartFiles, OnlyStitchedCellsAreWritten)
{
    graph->setChartName("Cells");
    addSymbol(1, color("1", 1, 1, 1));
    addSymbol(2, color("2", 2, 2, 2));
    addSymbol(3, color("3", 3, 3, 3));
    // The arguments are the shape and then the symbols of its parts. A full stitch without a first
    // symbol and a cell of shape 0 are left out, while shape 4 with only its fourth part set is
    // kept.
    setCell(0, 0, cell(1, 0, 3));
    setCell(1, 0, cell(4, 0, 0, 0, 2));
    setCell(2, 0, cell(0, 1, 1));
    setUsed(0, 0, 2, 0);
    ASSERT_TRUE(save());
    reopen();
    ASSERT_TRUE(read("Cells.GMX"));
    const ChartState s = state();
    ASSERT_EQ(s.cells.size(), 1u);
    EXPECT_EQ(s.cells.begin()->first, std::make_pair(1, 0));
}

TEST_F(ChartFiles, AFontLibraryWritesOneGlyphBoxPerCharacterFittedToItsGlyph)
{
    graph->setChartName("Blocky");
    StringToFixedBytes(header().sChartName, "Blocky ");
    header().iLibraryKind = 1;
    header().iFirstChar = 32, header().iLastChar = 126;
    header().iGlyphWidth = 6, header().iGlyphHeight = 8;
    addSymbol(110, color("310", 0, 0, 0));
    // Glyph 19 (code 51, "3") at column 0, row 8: symbols in columns 1 and 3 only.
    setCell(1, 9, cell(1, 1));
    setCell(3, 12, cell(1, 1));
    // Glyph 1 ("!") at columns 6 to 11: one symbol in column 8 and a knot in column 10.
    setCell(8, 2, cell(1, 1));
    graph->AddSpecial(false, knot(10, 3, 1));
    setUsed(1, 2, 10, 12);
    ASSERT_TRUE(save());
    // A font library is saved below the user data folder, not in the folder passed to save().
    const auto folder = paths::userDataFolder() / "FontLibrary";
    EXPECT_EQ(fileHooks.fontLibraries, std::vector<std::string>{"Blocky"});
    const auto bytes = ReadWholeFile(folder / "Blocky.GMX");
    // Characters 32 to 126 are 95 glyphs, so the highest pattern index is 126 - 32 = 94.
    EXPECT_EQ(headerLong(bytes, 768), 94);
    auto pattern = [&](int k) {
        // Pattern records of 116 bytes follow the header directly, one per character in code
        // order. Only the first two characters of the name and the four edges are compared.
        const size_t at = 2 + 1527 + 116 * static_cast<size_t>(k);
        return std::make_tuple(std::string(bytes.begin() + at, bytes.begin() + at + 2), fileLong(bytes, at + 100),
                               fileLong(bytes, at + 104), fileLong(bytes, at + 108), fileLong(bytes, at + 112));
    };
    EXPECT_EQ(pattern(0), std::make_tuple(std::string("sp"), 0, 0, 5, 7)); // empty: full width
    // The box shrinks to columns 1 to 3, where the symbols are, but keeps the full glyph height of
    // rows 8 to 15.
    EXPECT_EQ(pattern(19), std::make_tuple(std::string("3 "), 1, 8, 3, 15));
    // The symbol in column 8 sets the left edge and the knot in column 10 the right one, so knots
    // count as well as cells.
    EXPECT_EQ(pattern(1), std::make_tuple(std::string("! "), 8, 0, 10, 7));
    // Glyph 19 starts the second row, so a row holds 19 glyphs. 94 = 4 * 19 + 18 puts this one at
    // column 18 * 6 = 108 and row 4 * 8 = 32; being empty, it keeps all six columns.
    EXPECT_EQ(pattern(94), std::make_tuple(std::string("~ "), 108, 32, 113, 39));
}

TEST_F(ChartFiles, AGlyphBoxWidensForALineReachingPastItsGlyph)
{
    header().iLibraryKind = 1;
    setCell(1, 1, cell(1, 1));
    graph->AddLine(false, line(1, 1, 4, 2)); // ends at pixel 40, two columns past column 1's edge
    PatternRecord p;
    p.left = 0, p.top = 0, p.right = 5, p.bottom = 7;
    FitGlyphWidth(view(), p);
    // Node 4 is the left edge of column 4, so column 3 is the last one the line crosses, and the
    // box goes from 0 to 5 down to 1 to 3.
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.right, 3);
}

TEST_F(ChartFiles, AGlyphBoxIgnoresCellsWithAShapeButNoSymbol)
{
    // Such cells are not saved: a box fitted to them would change again at the next save.
    header().iLibraryKind = 1;
    setCell(1, 1, cell(1, 0));
    setCell(2, 2, cell(2, 1));
    setCell(4, 3, cell(5, 0, 0));
    PatternRecord p;
    p.left = 0, p.top = 0, p.right = 5, p.bottom = 7;
    FitGlyphWidth(view(), p);
    // Only the cell in column 2 has a symbol, so the box becomes a single column, with left equal
    // to right.
    EXPECT_EQ(p.left, 2);
    EXPECT_EQ(p.right, 2);
}

TEST_F(ChartFiles, WrongVersionsAreRefusedWithTheirMessages)
{
    FxChart c;
    auto bytes = BuildChartFile(5050, c);
    // The version is stored low byte first: 4999 is 1387 in hex and becomes 87 13. The rest stays
    // a sound 5050 file, so the version alone can cause the refusal.
    bytes[0] = 4999 & 0xFF, bytes[1] = 4999 >> 8;
    writeFile("Old.GMX", bytes);
    EXPECT_FALSE(read("Old.GMX"));
    EXPECT_EQ(prompt.lastText(), "This is not a Gridmoor Home file");
    bytes[0] = 5060 & 0xFF, bytes[1] = 5060 >> 8;
    writeFile("New.GMX", bytes);
    EXPECT_FALSE(read("New.GMX"));
    EXPECT_EQ(prompt.lastText(), "This is a release 5060 file which this program cannot read. Contact Quenmark "
                                 "Software for more information.");
    EXPECT_EQ(prompt.asked().back().title, "Read Chart");
    EXPECT_FALSE(read("Missing.GMX"));
    EXPECT_EQ(prompt.lastText(), "File not found");
}

TEST_F(ChartFiles, AHandLaidFileReadsIntoTheChart)
{
    FxChart c;
    // The records below are relative to this corner: cell 4, 2 of the file belongs at 7, 6 of the
    // board, and the line from 0, 0 to 4, 2 runs from 3, 4 to 7, 6.
    c.savedLeft = 3, c.savedTop = 4, c.savedWidth = 5, c.savedHeight = 3;
    c.threadCount = 16, c.zoomCode = 6;
    c.symbols = {fxSymbol(20, fxColor("-310", 1, 2, 3)), fxSymbol(30, fxColor("666"), fxColor("667", 9))};
    c.lineStyles = {fxLineStyle(3)};
    c.lines = {{0, 0, 0, 4, 2, 3, 0}};
    c.specials = {{1, 1, 0, 2}};
    c.patterns = {{"Bud", 0, 0, 2, 2}};
    c.cells = {{0, 0, 1, 1}, {4, 2, 6, 1, 2}};
    writeFile("Hand.GMX", BuildChartFile(5050, c));
    ASSERT_TRUE(read("Hand.GMX"));
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(cellAt(3, 4), cell(1, 1));
    EXPECT_EQ(cellAt(7, 6), cell(6, 1, 2));
    LineRecord expected = line(3, 4, 7, 6, 0);
    expected.end.anchor = 3;
    EXPECT_EQ(lines(), std::vector<LineRecord>{expected});
    EXPECT_EQ(specials(), std::vector<SpecialRecord>{knot(4, 5, 2)});
    ASSERT_EQ(graph->iCountPatterns(), 0);
    EXPECT_EQ(graph->GetPattern(0).left, 3);
    const CColorKey& key = graph->ColorKey();
    ASSERT_EQ(key.NoOfSymbols(), 1);
    EXPECT_EQ(key.ChartSymbol(1), 30);
    EXPECT_EQ(FixedBytesToTrimmed(key.GetSymbolFloss(0).number), "-310"); // 5050 colors as stored
    EXPECT_EQ(key.GetSymbolFloss2(1).red, 9);
    // The first symbol was given one color only; a red of -1 marks the second as absent.
    EXPECT_EQ(key.GetSymbolFloss2(0).red, -1);
    ASSERT_EQ(key.NoOfLines(), 0);
    EXPECT_EQ(key.ChartLineStyle(0), 3);
    EXPECT_EQ(view().iThreadCount, 16);
    // The file's zoom code is one higher than the view's zoom, so 6 reads as 5.
    EXPECT_EQ(view().iZoom, 5);
    EXPECT_EQ(FixedBytesToTrimmed(header().sRemarks), "Some remarks");
    EXPECT_EQ(header().iSavedLeft, 3);
}

// A pattern's columns are relative to the saved area, as a writer stores them; none when its
// right is before its left.
struct FitCase {
    int savedLeft, savedWidth;
    bool read;
    // loadedAt is the board column where the file's cell 0, 0 must end up, looked at only if the
    // read succeeds; board is the blackboard width afterwards.
    int loadedAt, board;
    std::string message;
    int patternLeft = 0, patternRight = -1;
};

class BlackboardFit : public ChartFileTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BlackboardFit, PlacesTheSavedAreaOrEnlargesTheBlackboard)
{
    const FitCase& p = GetParam();
    FxChart c;
    // One key entry is needed, since the cell below refers to symbol 1.
    c.symbols = {{}};
    c.savedLeft = p.savedLeft, c.savedWidth = p.savedWidth, c.savedHeight = 1;
    c.cells = {{0, 0, 1, 1}};
    const bool pattern = p.patternLeft <= p.patternRight;
    if (pattern)
        c.patterns = {{"P", p.patternLeft, 0, p.patternRight, 0}};
    writeFile("Fit.GMX", BuildChartFile(5050, c));
    EXPECT_EQ(read("Fit.GMX"), p.read);
    EXPECT_EQ(prompt.lastText(), p.message);
    EXPECT_EQ(view().iBlackboardWidth, p.board);
    if (p.read)
        EXPECT_EQ(cellAt(p.loadedAt, 0), cell(1, 1));
    else
        EXPECT_EQ(state(), ChartState{});
    if (p.read && pattern) {
        ASSERT_EQ(graph->iCountPatterns(), 0);
        EXPECT_EQ(graph->GetPattern(0).left, p.loadedAt + p.patternLeft);
        EXPECT_EQ(graph->GetPattern(0).right, p.loadedAt + p.patternRight);
    }
}

// An area that ends by column 1000 keeps its place, and a board too narrow for it grows to that
// end, rounded up to ten, plus 30, at most 1000: 100 + 150 gives 280, and 900 + 95 stops at 1000.
// Beyond 1000 the chart moves to the left edge if it fits the present board: 950 + 100 does, while
// 800 + 300 is refused as 300 - 200 = 100 too wide. Patterns count too: with one from -150 the
// area moves to 150, not 0. The INT_MAX case needs 2147483648 columns, one more than 32 signed
// bits hold.
INSTANTIATE_TEST_SUITE_P(
    ChartFiles, BlackboardFit,
    ::testing::Values(FitCase{40, 150, true, 40, 200, ""},
                      FitCase{100, 150, true, 100, 280, "Blackboard has been enlarged to load this chart"},
                      FitCase{120, 150, true, 120, 300, "Blackboard has been enlarged to load this chart"},
                      FitCase{900, 95, true, 900, 1000, "Blackboard has been enlarged to load this chart"},
                      FitCase{950, 100, true, 0, 200, "The chart was too big to load at its last position"},
                      FitCase{800, 300, false, 0, 200, "The chart is too large for the blackboard by 100 columns"},
                      FitCase{-5, 10, true, 0, 200, ""},
                      // The named patterns are placed with the saved area, wherever they lie.
                      FitCase{10, 5, true, 10, 300, "Blackboard has been enlarged to load this chart", 240, 250},
                      FitCase{100, 5, true, 100, 200, "", -100, -90},
                      FitCase{900, 5, true, 0, 200, "The chart was too big to load at its last position", 0, 150},
                      FitCase{998, 5, true, 150, 200, "The chart was too big to load at its last position", -150, 0},
                      FitCase{0, 5, false, 0, 200, "The chart is too large for the blackboard by 1001 columns", 0,
                              1200},
                      FitCase{0, 5, false, 0, 200, "The chart is too large for the blackboard by 2147483448 columns",
                              0, INT_MAX}));

// A pattern over empty cells lies outside the saved area (the used box). Saved from a large
// board and opened on a smaller one, it is still there, and a second save keeps it.
TEST_F(ChartFiles, NamedPatternsSurviveASaveAndAReopenOnASmallerBoard)
{
    reopen(300, 300);
    addSymbol(5, color("1", 1, 1, 1));
    setCell(10, 10, cell(1, 1));
    setCell(20, 20, cell(1, 1));
    addPattern("A", 10, 10, 20, 20);
    addPattern("B", 250, 40, 280, 60);
    RecalcUsedSize(*graph, view(), header());
    graph->setChartName("Patterns");
    ASSERT_TRUE(SaveChart(kSlot, dir.path(), false, false)) << prompt.lastText();
    const ChartState saved = state();

    // The second round reads what the first one saved, so a pattern dropped or shifted by saving a
    // loaded chart would show there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        reopen(200, 200);
        ASSERT_TRUE(read("Patterns.GMX")) << prompt.lastText();
        EXPECT_EQ(prompt.lastText(), "Blackboard has been enlarged to load this chart");
        EXPECT_EQ(view().iBlackboardWidth, 320); // B's right edge 280, rounded to ten, and 30
        EXPECT_EQ(state(), saved);
        ASSERT_TRUE(SaveChart(kSlot, dir.path(), false, false)) << prompt.lastText();
    }
}

TEST_F(ChartFiles, ALibraryChartIsEnlargedSilently)
{
    FxChart c;
    c.savedLeft = 120, c.savedWidth = 150;
    writeFile("Lib.GMX", BuildChartFile(5050, c));
    view().iZoom = 2;
    ASSERT_TRUE(read("Lib.GMX", false, true));
    // The same growth as for an ordinary read, 120 + 150 + 30 = 300, but without message or hook
    // call, and the zoom set above stays.
    EXPECT_EQ(view().iBlackboardWidth, 300);
    EXPECT_EQ(view().iZoom, 2);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(fileHooks.enlarged, 0);
}

TEST_F(ChartFiles, TooManyKeyEntriesAreWarnedAboutAndDropped)
{
    FxChart c;
    // The key takes 108 symbols, indices 0 to 107. Cells name symbols by number from 1, so 108 is
    // the last that survives, and the cells using 109 and 110 go with their symbols.
    c.symbols.resize(110);
    // Five line styles are kept, indices 0 to 4. Of the two lines below, the one on style 6 falls
    // back to 0, and the one on style 4, the last allowed, keeps it.
    c.lineStyles.resize(7);
    c.lineStyles[0].code = 3, c.lineStyles[1].code = 3;
    c.lines = {{0, 0, 0, 1, 1, 0, 6}, {0, 0, 0, 1, 1, 0, 4}};
    c.cells = {{0, 0, 1, 108}, {1, 0, 1, 109}, {2, 0, 1, 110}};
    writeFile("Big.GMX", BuildChartFile(5050, c));
    ASSERT_TRUE(read("Big.GMX"));
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].text, "This chart has more symbols in the color key than are allowed.\nExtra symbols "
                                      "will be dropped from the color key and possibly the chart");
    EXPECT_EQ(prompt.asked()[1].text, "This chart has more line styles in the color key than are allowed.\nExtra "
                                      "lines will be dropped from the color key and possibly the chart");
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 107);
    EXPECT_EQ(header().iKeySymbolCount, 107);
    EXPECT_EQ(graph->ColorKey().NoOfLines(), 4);
    EXPECT_EQ(graph->ColorKey().ChartLineStyle(0), 3);
    EXPECT_EQ(graph->ColorKey().ChartLineStyle(1), 0); // the slot of code 3 was taken
    EXPECT_EQ(lines()[0].keyLine, 0);
    EXPECT_EQ(lines()[1].keyLine, 4);
    EXPECT_EQ(cellAt(0, 0), cell(1, 108));
    EXPECT_TRUE(cellAt(1, 0).isEmpty());
    EXPECT_TRUE(cellAt(2, 0).isEmpty());
}

TEST_F(ChartFiles, RecordsOffTheGridAreSkipped)
{
    FxChart c;
    c.symbols = {{}};
    // The area covers the whole board, so file coordinates are board coordinates: cells run from 0
    // to 199, but line nodes from 0 to 200.
    c.savedWidth = 200, c.savedHeight = 200;
    // The first cell is in the last valid corner. The others are off the right edge, off the left
    // edge, and on the board but with a shape of 9 that is not accepted.
    c.cells = {{199, 199, 1, 1}, {200, 0, 1, 1}, {-1, 0, 1, 1}, {5, 5, 9, 1}};
    // An end on node 200 is still on the border. With anchor 1 the same node means half a cell
    // beyond it, so the second line goes; the third starts at column -1.
    c.lines = {{0, 0, 0, 200, 200, 0, 0}, {0, 0, 0, 200, 0, 1, 0}, {-1, 0, 0, 3, 3, 0, 0}};
    // The last knot is on the board but names symbol 2, while the key has just one entry.
    c.specials = {{199, 0, 0, 1}, {200, 0, 0, 1}, {3, 3, 0, 2}};
    c.patterns = {{"In", 0, 0, 199, 199}, {"Out", -1, 0, 5, 5}};
    writeFile("Edge.GMX", BuildChartFile(5050, c));
    ASSERT_TRUE(read("Edge.GMX"));
    const ChartState s = state();
    EXPECT_EQ(s.cells.size(), 1u);
    EXPECT_EQ(s.lines, std::vector<LineRecord>{line(0, 0, 200, 200)});
    EXPECT_EQ(s.specials, std::vector<SpecialRecord>{knot(199, 0, 1)});
    EXPECT_EQ(s.patterns.size(), 1u);
}

TEST_F(ChartFiles, AFileEndingInsideACellRecordDropsThatRecord)
{
    FxChart c;
    c.symbols = {{}};
    c.cells = {{1, 1, 1, 1}};
    // Eleven bytes of a 14-byte record, beginning with column 2 and row 2. The read still succeeds
    // and keeps the complete cell before it.
    c.trailing = {2, 0, 0, 0, 2, 0, 0, 0, 0, 1, 1};
    writeFile("Cut.GMX", BuildChartFile(5050, c));
    ASSERT_TRUE(read("Cut.GMX"));
    EXPECT_EQ(state().cells.size(), 1u);
}

TEST_F(ChartFiles, ABackupIsNotPutIntoTheRecentFiles)
{
    FxChart c;
    writeFile("Rose.BKX", BuildChartFile(5050, c));
    // Both files have the same bytes, so the name alone decides whether the path is put into the
    // list.
    ASSERT_TRUE(read("Rose.BKX"));
    EXPECT_TRUE(fileHooks.recent.empty());
    writeFile("Rose.GMX", BuildChartFile(5050, c));
    ASSERT_TRUE(read("Rose.GMX"));
    EXPECT_EQ(fileHooks.recent.size(), 1u);
}

// A chart that is already there, so that a refused read shows whether anything changed.
class DamagedFiles : public ChartFileTest {
protected:
    void SetUp() override
    {
        ChartFileTest::SetUp();
        reopen(20, 20);
        addSymbol(5, color("1", 1, 1, 1));
        setCell(2, 2, cell(1, 1));
        graph->AddLine(false, line(1, 1, 2, 2));
        graph->AddSpecial(false, knot(3, 3, 1));
        StringToFixedBytes(header().sChartName, "Before");
        // Taken after the last addition, since every refused read is compared with this copy.
        before = state();
        beforeView = view();
    }
    // Does nothing after a successful read, because a new chart is then in place. After a refusal
    // the content, each byte of the view and the chart name must match the copies from SetUp; pass
    // false where a refusal is certain.
    void expectUnchangedUnlessRead(bool wasRead)
    {
        if (wasRead)
            return;
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(sameBytes(view(), beforeView));
        EXPECT_EQ(FixedBytesToTrimmed(header().sChartName), "Before");
    }
    ChartState before;
    ChartView beforeView;

    // A small file of a version with a record of every kind it keeps (the older ones with a
    // saved key order and records of the kinds the reader drops).
    static std::vector<uint8_t> smallFile(int version = 5050)
    {
        FxChart c;
        c.symbols = {fxSymbol(110), fxSymbol(7)};
        c.lineStyles = {fxLineStyle(0)};
        c.lines = {{0, 0, 0, 2, 2, 0, 0}};
        c.specials = {{1, 1, 0, 1}};
        c.patterns = {{"P", 0, 0, 1, 1}};
        c.cells = {{0, 0, 1, 1}, {1, 1, 7, 1, 2, 1, 2}};
        if (version < 5050) {
            c.symbols.push_back(fxSymbol(9, fxNoColor()));
            c.order = {1, 2, 0};
            c.lineStyles.push_back(fxLineStyle(0));
            c.specials.push_back({2, 2, 3, 3});
            c.delGrid = 1, c.stitches = 1, c.annotations = 1;
        }
        return BuildChartFile(version, c);
    }
};

// The same for every version the reader takes.
class DamagedVersions : public DamagedFiles, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedVersions, EveryTruncationIsReadWholeOrNotAtAll)
{
    // Header and cell sizes depend on the version, so the offsets below are worked out from its
    // forms and not from the 5050 constants.
    const chartfile::Forms forms = chartfile::FormsForVersion(static_cast<int16_t>(GetParam()));
    const auto file = smallFile(GetParam());
    // smallFile puts two cells in each version, and cells are the last records of a file.
    const size_t cellsStart = file.size() - 2 * forms.cellBytes;
    // Every cut inside the header fails alike; a few of them stand for all.
    for (size_t n = 0; n < file.size(); n += n < 2 + forms.headerBytes ? 61 : 1) {
        writeFile("T.GMX", std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(n)));
        const bool wasRead = read("T.GMX");
        // Only the cells run to the end of the file; a cut before them leaves the file refused.
        EXPECT_EQ(wasRead, n >= cellsStart) << n;
        expectUnchangedUnlessRead(wasRead);
        // The first cut that reads replaces the chart, so the copies no longer apply and the loop
        // ends. This happens at cellsStart, where the file is complete except for its cells.
        if (wasRead)
            break;
    }
    EXPECT_EQ(prompt.asked().back().title, "Read Chart");
}

TEST_P(DamagedVersions, RandomByteFlipsNeverCrashOrHalfChangeTheChart)
{
    const auto file = smallFile(GetParam());
    // Seeded with the version, so each version gets its own damage and a failing round comes back
    // on the next run.
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    for (int round = 0; round < 300; ++round) {
        auto bytes = file;
        const int flips = 1 + static_cast<int>(random() % 4);
        // The value to combine is 1 to 255, never 0, so each flip really changes its byte.
        for (int i = 0; i < flips; ++i)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        writeFile("F.GMX", bytes);
        const bool wasRead = read("F.GMX");
        expectUnchangedUnlessRead(wasRead);
        if (wasRead) {
            // Whatever was read fits the chart: restore the chart for the next round.
            const ChartView& v = view();
            // Damage may still leave a readable file, and that is accepted as long as the result
            // keeps to the limits: 1000 columns, 108 symbols and 5 line styles.
            EXPECT_LE(v.iBlackboardWidth, 1000);
            EXPECT_LE(graph->ColorKey().NoOfSymbols(), 107);
            EXPECT_LE(graph->ColorKey().NoOfLines(), 4);
            reopen(20, 20);
            addSymbol(5, color("1", 1, 1, 1));
            setCell(2, 2, cell(1, 1));
            graph->AddLine(false, line(1, 1, 2, 2));
            graph->AddSpecial(false, knot(3, 3, 1));
            StringToFixedBytes(header().sChartName, "Before");
            // The rebuilt chart has the same content as in SetUp, so the copied state still holds,
            // but the view is copied afresh after the reopening.
            beforeView = view();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ChartFiles, DamagedVersions,
                         ::testing::Values(5000, 5010, 5020, 5030, 5031, 5040, 5041, 5042, 5050));

TEST_F(DamagedFiles, CountsBeyondTheFileAreRefusedWithTheReadErrorMessages)
{
    FxChart c;
    c.lineCount = 1000000; // a million lines announced, none there
    writeFile("Lie.GMX", BuildChartFile(5050, c));
    EXPECT_FALSE(read("Lie.GMX"));
    // A read error asks twice: first the numbered error itself, then that the reading failed.
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].title, "Error");
    EXPECT_EQ(prompt.asked()[0].text, "Error #  62 was generated by Read Chart\rInput past end of file");
    EXPECT_EQ(prompt.asked()[1].text, "Error 62 encountered on reading file");
    expectUnchangedUnlessRead(false);
}

// A count whose upper index cannot be raised by one without overflow, and a file far longer than
// its header's counts allow (1 GB, sparse, so nothing is written): both refused with the read
// error messages before any large allocation.
TEST_F(DamagedFiles, ImpossibleCountsAndLengthsAreRefusedBeforeTheRestIsRead)
{
    const struct {
        const char* name;
        int lineCount;
        uintmax_t length; // 0: as built
        const char* error;
    } cases[] = {
        {"Max.GMX", INT_MAX, 0, "Error #  62 was generated by Read Chart\rInput past end of file"},
        {"Huge.GMX", -1, uintmax_t{1} << 30,
         "Error #  9 was generated by Read Chart\rThe file is too large to be a chart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FxChart chart;
        // -1 announces no lines, so in the second case the counts are sound and the length alone
        // leads to the refusal.
        chart.lineCount = c.lineCount;
        writeFile(c.name, BuildChartFile(5050, chart));
        if (c.length != 0)
            std::filesystem::resize_file(dir / c.name, c.length);
        // The prompt keeps the texts of the earlier case, so each case looks only at the two added
        // after this point.
        const size_t asked = prompt.asked().size();
        EXPECT_FALSE(read(c.name));
        ASSERT_EQ(prompt.asked().size(), asked + 2);
        EXPECT_EQ(prompt.asked()[asked].text, c.error);
        expectUnchangedUnlessRead(false);
    }
}

// A copy of a shipped chart takes what the reader would read: no more than its counts allow, and
// nothing of a version the reader does not read.
TEST_F(DamagedFiles, TheMostBytesOfAChartFileAreWhatTheReaderTakes)
{
    FxChart chart;
    writeFile("Some.GMX", BuildChartFile(5050, chart));
    // Worked out from the file itself, so it has to be taken before the resizing below.
    const uint64_t most = MostChartFileBytes(dir / "Some.GMX");
    EXPECT_GE(most, std::filesystem::file_size(dir / "Some.GMX"));
    // Growing the file fills it with zero bytes up to exactly the limit, which must still be read
    // in full; one byte more must throw.
    std::filesystem::resize_file(dir / "Some.GMX", most);
    EXPECT_EQ(ReadChartFileBytes(dir / "Some.GMX").size(), most);
    std::filesystem::resize_file(dir / "Some.GMX", most + 1);
    EXPECT_THROW(ReadChartFileBytes(dir / "Some.GMX"), RuntimeError);

    std::vector<uint8_t> v4999 = BuildChartFile(5050, chart);
    v4999[0] = 4999 & 0xFF;
    v4999[1] = 4999 >> 8;
    writeFile("Old.GMX", v4999);
    // For a version that is not read the limit is 0, so not even the header counts.
    EXPECT_EQ(MostChartFileBytes(dir / "Old.GMX"), 0u);
}

} // namespace
} // namespace gmh::test
