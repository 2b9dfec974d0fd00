/*
 * Checks that a chart's grid and its lines can be saved to two files and put back, and that an
 * unsuitable file leaves the chart as it was. fillChart stores known contents and takeBoth writes
 * the files; a test then changes the chart or the bytes before it restores. Each call answers
 * through a status argument, which tells a file that does not fit from a foreign one, a file error
 * and an unregistered slot. The check calls reach a verdict without any chart, and look into the
 * records too when given the contents to expect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "EngineTestSupport.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::test;

namespace {

std::vector<char> readBytes(const std::filesystem::path& p)
{
    // Binary mode keeps the byte count exact where text mode would translate line ends. A file
    // that cannot be opened yields an empty vector.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& p, const std::vector<char>& bytes)
{
    // Test cases write to the same path in turn, so the old contents have to go or a shorter case
    // would keep the tail of a longer one.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class EngineSnapshots : public RegisteredChart {
protected:
    // Has to be declared before grid and lines: members are initialised in declaration order, and
    // both paths are built from it.
    TempDir dir;
    std::filesystem::path grid = dir / "SNAP00B.000";
    std::filesystem::path lines = dir / "SNAP00C.000";

    // Uses the first and last cell of the grid and a stitch whose first part is empty. Slot 99 is
    // filled apart from the two lines in use, to show that the whole array is saved and not just
    // its used part.
    void fillChart()
    {
        set(0, 0, cell(1, 1));
        set(19, 9, cell(7, 1, 2, 3, 4));
        set(7, 3, cell(3, 0, 9));
        setLines({line(1, 2, 3, 4, 0, 1, 2), line(5, 6, 7, 8, 4)});
        pbSetLineArray(kHandle, 99, line(0, 0, 19, 9, 2));
    }
    void expectFilledChart()
    {
        EXPECT_EQ(get(0, 0), cell(1, 1));
        EXPECT_EQ(get(19, 9), cell(7, 1, 2, 3, 4));
        EXPECT_EQ(get(7, 3), cell(3, 0, 9));
        EXPECT_TRUE(get(1, 0).isEmpty());
        EXPECT_EQ(getLine(0), line(1, 2, 3, 4, 0, 1, 2));
        EXPECT_EQ(getLine(1), line(5, 6, 7, 8, 4));
        EXPECT_EQ(getLine(2), LineRecord{});
        EXPECT_EQ(getLine(99), line(0, 0, 19, 9, 2));
    }
    // An ASSERT that fails in here returns from this helper only; the calling test goes on.
    void takeBoth()
    {
        int32_t status = 1;
        pbTakeSnapshotArray(kHandle, grid, status);
        ASSERT_EQ(status, kSnapshotDone);
        // Reset, so that the result of the grid call cannot pass for that of the lines.
        status = 1;
        pbTakeSnapshotLines(kHandle, lines, status);
        ASSERT_EQ(status, kSnapshotDone);
    }
    int32_t restoreGrid()
    {
        int32_t status = 1;
        pbRestoreSnapshotArray(kHandle, grid, status);
        return status;
    }
    int32_t restoreLines()
    {
        int32_t status = 1;
        pbRestoreSnapshotLines(kHandle, lines, status);
        return status;
    }
};

} // namespace

TEST_F(EngineSnapshots, RestoreAfterBothInitsGivesTheChartBack)
{
    fillChart();
    takeBoth();
    // A header of 24 bytes comes first, then 5 bytes for each cell: 24 + 200 x 5 = 1024. For the
    // lines it is 24 + 100 x 28 = 2824, as capacity 99 means 100 slots.
    EXPECT_EQ(readBytes(grid).size(), 24u + 20u * 10u * 5u);
    EXPECT_EQ(readBytes(lines).size(), 24u + 100u * 28u);

    // Both inits empty the chart, so whatever is found afterwards must have come from the files.
    pbInitSymbolArray(kHandle, view);
    pbInitLineArray(kHandle, 99, 0);
    EXPECT_EQ(restoreGrid(), kSnapshotDone);
    EXPECT_EQ(restoreLines(), kSnapshotDone);
    expectFilledChart();
}

TEST_F(EngineSnapshots, LinesRestoreIntoALargerArrayAndEmptyTheRest)
{
    fillChart();
    takeBoth();
    pbInitLineArray(kHandle, 199, -1);
    // Slot 150 lies beyond the 100 saved ones; a restore that only copied those would leave this
    // line standing.
    pbSetLineArray(kHandle, 150, line(1, 1, 1, 1, 1));
    EXPECT_EQ(restoreLines(), kSnapshotDone);
    EXPECT_EQ(getLine(99), line(0, 0, 19, 9, 2));
    EXPECT_EQ(getLine(150), LineRecord{});

    pbInitLineArray(kHandle, 50, -1); // too small for 100 slots
    EXPECT_EQ(restoreLines(), kSnapshotMismatch);
}

TEST_F(EngineSnapshots, BadFilesAreRefusedWithTheChartUnchanged)
{
    fillChart();
    takeBoth();
    const std::vector<char> goodGrid = readBytes(grid);
    const std::vector<char> goodLines = readBytes(lines);

    // Another chart in the engine now: the refused restores must leave exactly this.
    pbInitSymbolArray(kHandle, view);
    pbInitLineArray(kHandle, 99, 0);
    set(4, 4, cell(1, 44));
    pbSetLineArray(kHandle, 0, line(4, 4, 5, 5, 1));

    // Both helpers take the bytes by value, so the good snapshots stay intact for the next case.
    auto truncated = [](std::vector<char> b, size_t size) { b.resize(size); return b; };
    // Byte 15 is the top byte of the little-endian 32-bit number at 12, so 0x80 there makes the
    // slot count negative.
    auto patched = [](std::vector<char> b, size_t at, char v) { b[at] = v; return b; };
    // A length other than 0 is given to both files afterwards (sparse: nothing is written).
    const struct {
        const char* what;
        // The first bytes count before the length: "hello" is shorter than a header yet foreign,
        // while a cut header that begins correctly, or an empty file, is a mismatch.
        std::vector<char> gridBytes, lineBytes;
        int32_t status;
        uintmax_t length = 0;
    } cases[] = {
        {"truncated data", truncated(goodGrid, goodGrid.size() - 1), truncated(goodLines, goodLines.size() - 28),
         kSnapshotMismatch},
        {"truncated header", truncated(goodGrid, 10), truncated(goodLines, 23), kSnapshotMismatch},
        {"empty", {}, {}, kSnapshotMismatch},
        {"extra byte", [&] { auto b = goodGrid; b.push_back(0); return b; }(),
         [&] { auto b = goodLines; b.push_back(0); return b; }(), kSnapshotMismatch},
        {"foreign magic", patched(goodGrid, 0, 'X'), patched(goodLines, 7, 'G'), kSnapshotForeign},
        {"other kind", goodLines, goodGrid, kSnapshotForeign},
        {"other version", patched(goodGrid, 8, 2), patched(goodLines, 8, 2), kSnapshotForeign},
        {"other record size", patched(goodGrid, 20, 6), patched(goodLines, 20, 22), kSnapshotForeign},
        {"other grid size / negative slots", patched(goodGrid, 12, 21), patched(goodLines, 15, char(0x80)),
         kSnapshotMismatch},
        {"text file", {'h', 'e', 'l', 'l', 'o'}, {'h', 'i'}, kSnapshotForeign},
        // Longer than a snapshot of the largest grid or line array: refused unread, where a read
        // would ask for more memory than there is.
        {"8 TB long", goodGrid, goodLines, kSnapshotMismatch, uintmax_t{1} << 43},
    };
    for (const auto& c : cases) {
        writeBytes(grid, c.gridBytes);
        writeBytes(lines, c.lineBytes);
        if (c.length != 0) {
            std::filesystem::resize_file(grid, c.length);
            std::filesystem::resize_file(lines, c.length);
        }
        // The check and the restore are run on the same files and must give the same verdict.
        int32_t checked = 1;
        pbCheckSnapshotArray(grid, 20, 10, checked);
        EXPECT_EQ(checked, c.status) << c.what;
        pbCheckSnapshotLines(lines, 99, checked);
        EXPECT_EQ(checked, c.status) << c.what;
        EXPECT_EQ(restoreGrid(), c.status) << c.what;
        EXPECT_EQ(restoreLines(), c.status) << c.what;
        EXPECT_EQ(get(4, 4), cell(1, 44)) << c.what;
        // The good snapshots hold a cell at (0, 0) and a line in slot 99. Finding both places
        // empty shows that nothing was copied before the refusal.
        EXPECT_TRUE(get(0, 0).isEmpty()) << c.what;
        EXPECT_EQ(getLine(0), line(4, 4, 5, 5, 1)) << c.what;
        EXPECT_EQ(getLine(99), LineRecord{}) << c.what;
    }

    // A missing file is told apart from an empty one, which counts as a mismatch above.
    std::filesystem::remove(grid);
    EXPECT_EQ(restoreGrid(), kSnapshotFileError);
    EXPECT_EQ(get(4, 4), cell(1, 44));
}

TEST_F(EngineSnapshots, ChecksTellWhatARestoreWouldTakeWithoutAChart)
{
    fillChart();
    takeBoth();
    // The checks take a path and sizes but no slot, so they must still work with the chart gone.
    pbUnRegisterInstance(kHandle);
    // The line file holds 100 slots, and capacity 98 offers 99, one too few. INT32_MAX + 1 slots
    // overflow 32 bits, so the count needs care at that end.
    const struct { const char* what; int32_t width, height, lineCapacity, status; } cases[] = {
        {"the chart's own sizes", 20, 10, 99, kSnapshotDone},
        {"a larger line array", 20, 10, 500, kSnapshotDone},
        {"the largest capacity a caller can name", 20, 10, INT32_MAX, kSnapshotDone},
        {"another grid, too few line slots", 20, 11, 98, kSnapshotMismatch},
    };
    for (const auto& c : cases) {
        int32_t status = 1;
        pbCheckSnapshotArray(grid, c.width, c.height, status);
        EXPECT_EQ(status, c.status) << c.what;
        status = 1;
        pbCheckSnapshotLines(lines, c.lineCapacity, status);
        EXPECT_EQ(status, c.status) << c.what;
    }
    int32_t status = 0;
    pbCheckSnapshotArray(dir / "SNAP00X.000", 20, 10, status);
    EXPECT_EQ(status, kSnapshotFileError);
}

TEST_F(EngineSnapshots, ChecksWithContentsRefuseRecordsTheKeyOrGridCannotHold)
{
    // The filled chart: parts up to entry 9, lines 0 and 1 of entries 4 and 2 (its slot 99 is
    // not in use), the farthest end at column 7, row 8.
    fillChart();
    takeBoth();
    // The limits are set tight: 9 is the highest part used, 4 the highest line entry, and
    // lineCount is the upper index of the two lines in use.
    SnapshotContents fits;
    fits.symbolEntries = 9;
    fits.lineCount = 1;
    fits.upperLineEntry = 4;
    fits.width = 20;
    fits.height = 10;
    // Each case after the first changes one field, and the file it does not concern must still
    // pass. A contents height of 7 refuses the line ending at row 8 but not the grid, whose size
    // is checked against the separate arguments.
    const struct { const char* what; SnapshotContents contents; int32_t grid, lines; } cases[] = {
        {"what the chart holds", fits, kSnapshotDone, kSnapshotDone},
        {"a part beyond the key", [&] { auto c = fits; c.symbolEntries = 8; return c; }(), kSnapshotMismatch,
         kSnapshotDone},
        {"a line style beyond the key", [&] { auto c = fits; c.upperLineEntry = 3; return c; }(), kSnapshotDone,
         kSnapshotMismatch},
        {"a line end off the grid", [&] { auto c = fits; c.height = 7; return c; }(), kSnapshotDone,
         kSnapshotMismatch},
        {"more lines in use than slots", [&] { auto c = fits; c.lineCount = 100; return c; }(), kSnapshotDone,
         kSnapshotMismatch},
    };
    for (const auto& c : cases) {
        int32_t status = 1;
        pbCheckSnapshotArray(grid, 20, 10, status, c.contents);
        EXPECT_EQ(status, c.grid) << c.what;
        status = 1;
        pbCheckSnapshotLines(lines, 99, status, c.contents);
        EXPECT_EQ(status, c.lines) << c.what;
    }
}

TEST_F(EngineSnapshots, AGridSnapshotOfAnotherSizeIsRefused)
{
    fillChart();
    takeBoth();
    // One row more than the file holds: the 10 saved rows would fit, but a restore demands the
    // exact size.
    pbInitSymbolArray(kHandle, makeView(20, 11));
    set(0, 0, cell(1, 5));
    EXPECT_EQ(restoreGrid(), kSnapshotMismatch);
    EXPECT_EQ(get(0, 0), cell(1, 5));
}

TEST_F(EngineSnapshots, FailuresAreReportedNegative)
{
    int32_t status = 0;
    // The folder is not created on the caller's behalf.
    pbTakeSnapshotArray(kHandle, dir / "missing-folder" / "SNAP00B.000", status);
    EXPECT_EQ(status, kSnapshotFileError);
    status = 0;
    pbTakeSnapshotLines(kHandle, dir / "missing-folder" / "SNAP00C.000", status);
    EXPECT_EQ(status, kSnapshotFileError);
    status = 0;
    // Slot 5 holds no chart, and the last line of the test makes sure that no file was left behind
    // for it.
    pbTakeSnapshotArray(5, grid, status);
    EXPECT_EQ(status, kSnapshotNoChart);
    status = 0;
    // Slot 12 is out of range and no lines file was written here either; the answer names the
    // missing chart, so the slot is judged before the file.
    pbRestoreSnapshotLines(12, lines, status);
    EXPECT_EQ(status, kSnapshotNoChart);
    EXPECT_FALSE(std::filesystem::exists(grid));
}
