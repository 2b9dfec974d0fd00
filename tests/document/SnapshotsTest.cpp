// Snapshot files and recovery markers: names and prefixes, file A's layout, the round trip
// through undo, refusal of a damaged set with the chart left alone, and deletion of exactly the
// chart's own files.
#include <algorithm>
#include <fstream>
#include <set>

#include "ChartTestSupport.h"
#include "document/Snapshots.h"
#include "platform/FileIO.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

fs::path folder() { return CGMGraph::SnapshotFolder(); }

std::set<std::string> filesInFolder()
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder()))
        names.insert(e.path().filename().string());
    return names;
}

void touch(const std::string& name) { std::ofstream(folder() / name) << "x"; }

// A file where the data folder was, so that nothing can be written into it (even by root); the
// folder is set aside and put back whole.
// (Asking for the folder makes it again when it is missing: each path is taken once.)
void blockFolder()
{
    const fs::path f = folder();
    fs::rename(f, f.string() + ".aside");
    std::ofstream(f) << "not a folder";
}
void unblockFolder()
{
    const fs::path f = folder();
    fs::remove(f);
    fs::rename(f.string() + ".aside", f);
}

TEST(SnapshotNames, Forms)
{
    EXPECT_EQ(SnapPrefixFor(7), "SNAP07");
    EXPECT_EQ(SnapshotFileName("SNAP00", 'A', 4), "SNAP00A.004");
    EXPECT_EQ(WithSetLetter("SNAP00A.004", 'C'), "SNAP00C.004");
    EXPECT_EQ(MarkerFileName("SNAP03"), "SNAP03AA.REG");
    for (const char* good : {"SNAP00A.000", "snap12d.999"})
        EXPECT_TRUE(IsSnapshotFileName(good)) << good;
    for (const char* bad : {"SNAP00AA.REG", "SNAP0A.000", "SNAP00A.00", "SNAP00A.0000", "SNAP001.000", "SNAPxxA.000",
                            "snapshot-notes.txt", "SNAP00A-000"})
        EXPECT_FALSE(IsSnapshotFileName(bad)) << bad;
    EXPECT_TRUE(IsMarkerFileName("snap00aa.reg"));
    EXPECT_FALSE(IsMarkerFileName("SNAP00AB.REG"));
    EXPECT_TRUE(TakesSnapPrefix("SNAP00A.003", "SNAP00"));
    EXPECT_TRUE(TakesSnapPrefix("snap00aa.reg", "SNAP00"));
    EXPECT_FALSE(TakesSnapPrefix("SNAP00ABC.1", "SNAP00"));
    EXPECT_FALSE(TakesSnapPrefix("SNAP01A.000", "SNAP00"));
}

// Each test looks at a data folder of its own.
class SnapshotPrefix : public ::testing::Test {
protected:
    OwnUserDataFolder userData;
};

TEST_F(SnapshotPrefix, EachObjectTakesTheFirstFreePrefixAndWritesItsMarker)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    touch("snapshot-notes.txt");
    CGMGraph first;
    EXPECT_EQ(first.SnapPrefix(), "SNAP00");
    const fs::path marker = folder() / "SNAP00AA.REG";
    ASSERT_TRUE(fs::exists(marker));
    const auto content = ReadWholeFile(marker);
    EXPECT_EQ(std::string(content.begin(), content.end()), marker.string());

    CGMGraph second;
    EXPECT_EQ(second.SnapPrefix(), "SNAP01");
}

TEST_F(SnapshotPrefix, ALeftOverSnapshotFileTakesItsPrefix)
{
    touch("snap00a.003");
    CGMGraph g;
    EXPECT_EQ(g.SnapPrefix(), "SNAP01");
}

TEST(SnapshotFileA, HoldsTheWholeKeyWhateverItsSize)
{
    SnapshotFileA a;
    a.blackboardWidth = 30;
    a.blackboardHeight = 40;
    a.lineCapacity = 1999;
    a.specialCapacity = 99;
    const auto bytes = a.encode();
    ASSERT_EQ(bytes.size(), 27044u);
    EXPECT_EQ(bytes[0], 39);  // height - 1
    EXPECT_EQ(bytes[4], 29);  // width - 1
    EXPECT_TRUE(SnapshotFileA::decode(bytes));
}

TEST(SnapshotFileA, RefusesWhatCannotBeAChart)
{
    SnapshotFileA good;
    good.blackboardWidth = good.blackboardHeight = 10;
    good.lineCapacity = good.specialCapacity = good.delGridCapacity = good.stitchCapacity = good.annotateCapacity = 99;
    ASSERT_TRUE(SnapshotFileA::decode(good.encode()));

    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
    };
    auto putLong = [](std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    (void)putLong;
    const Case cases[] = {
        {"truncated", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"too long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"width above 1000", [](std::vector<uint8_t>& b) { int32_t v = 1001; std::memcpy(&b[28], &v, 4); v = 1000; std::memcpy(&b[4], &v, 4); }},
        {"width copies disagree", [](std::vector<uint8_t>& b) { int32_t v = 3; std::memcpy(&b[4], &v, 4); }},
        {"capacity copies disagree", [](std::vector<uint8_t>& b) { int32_t v = 50; std::memcpy(&b[12], &v, 4); }},
        {"count above capacity", [](std::vector<uint8_t>& b) { int32_t v = 100; std::memcpy(&b[52], &v, 4); }},
        {"count below -1", [](std::vector<uint8_t>& b) { int32_t v = -2; std::memcpy(&b[44], &v, 4); }},
        {"huge capacity", [](std::vector<uint8_t>& b) { int32_t v = 0x7fffffff; std::memcpy(&b[8], &v, 4); std::memcpy(&b[48], &v, 4); }},
        {"108 symbol entries too many", [](std::vector<uint8_t>& b) { int32_t v = 108; std::memcpy(&b[36], &v, 4); }},
        {"a sixth line entry", [](std::vector<uint8_t>& b) { int32_t v = 5; std::memcpy(&b[40], &v, 4); }},
        {"glyph code out of range", [](std::vector<uint8_t>& b) { int32_t v = 0; std::memcpy(&b[36], &v, 4); v = 175; std::memcpy(&b[84], &v, 4); }},
    };
    for (const Case& c : cases) {
        auto bytes = good.encode();
        c.spoil(bytes);
        EXPECT_FALSE(SnapshotFileA::decode(bytes)) << c.what;
    }
}

using Snapshots = ChartTest;

// Fills the chart: key entries, cells, lines, knots and a pattern.
void fill(Snapshots& t, CGMGraph& g)
{
    (void)t;
    for (int i = 0; i < 3; ++i) {
        KeySymbol s;
        s.glyph = 40 + i;
        g.ColorKey().AddSymbolKey(s);
        ColorKeyColor c;
        c.red = 10 * i;
        c.longName[0] = 'A';
        g.ColorKey().SetSymbolFloss(i, c);
    }
    g.ColorKey().AddLineKey(KeyLine{});
    g.AddLine(false, line(0, 0, 3, 3));
    g.AddLine(false, line(4, 4, 5, 9, 0));
    g.AddSpecial(false, knot(2, 2, 1, 3));
    g.AddSpecial(false, knot(7, 1, 3));
    g.AddPattern(false, PatternRecord{});
}

TEST_F(Snapshots, UndoOfASnapshotRestoresTheWholeChart)
{
    fill(*this, *graph);
    setCell(1, 1, cell(1, 1));
    setCell(19, 9, cell(7, 1, 2, 3, 0));
    const auto linesBefore = lines();
    const auto specialsBefore = specials();

    ASSERT_TRUE(graph->TakeSnapshot());
    EXPECT_EQ(fs::file_size(folder() / "SNAP00A.000"), 27044u);
    EXPECT_EQ(fs::file_size(folder() / "SNAP00D.000"), 1600u);
    EXPECT_TRUE(fs::exists(folder() / "SNAP00B.000"));
    EXPECT_TRUE(fs::exists(folder() / "SNAP00C.000"));

    // A large change: everything cleared, a new key, a pattern added.
    graph->ClearChart(0);
    setCell(5, 5, cell(1, 1));
    graph->AddLine(false, line(9, 9, 9, 0));
    graph->AddPattern(false, PatternRecord{});
    view().iActiveEntry = 2;

    undo();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    EXPECT_EQ(cellAt(1, 1), cell(1, 1));
    EXPECT_EQ(cellAt(19, 9), cell(7, 1, 2, 3, 0));
    EXPECT_EQ(cellAt(5, 5), SymbolCell{});
    EXPECT_EQ(lines(), linesBefore);
    EXPECT_EQ(specials(), specialsBefore);
    EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 2);
    EXPECT_EQ(graph->ColorKey().ChartSymbol(1), 41);
    EXPECT_EQ(graph->ColorKey().GetSymbolFloss(2).red, 20);
    EXPECT_EQ(graph->ColorKey().NoOfLines(), 0);
    EXPECT_EQ(graph->iCountPatterns(), 1);  // patterns are not part of a snapshot
    EXPECT_EQ(view().iActiveEntry, 2);
    EXPECT_NE(std::find(hooks.calls.begin(), hooks.calls.end(), "repaintChart"), hooks.calls.end());
    // The set is gone once undone, the marker stays.
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"SNAP00AA.REG"}));
}

TEST_F(Snapshots, RestoringAnotherGridSizeResizesTheViewFirst)
{
    addKeyEntries(1);
    setCell(19, 9, cell(1, 1));
    ASSERT_TRUE(graph->TakeSnapshot());
    view().iBlackboardWidth = 8;
    view().iBlackboardHeight = 4;
    graph->ResizeBlackboard(true);
    undo();
    EXPECT_EQ(view().iBlackboardWidth, 20);
    EXPECT_EQ(view().iBlackboardHeight, 10);
    EXPECT_EQ(cellAt(19, 9), cell(1, 1));
}

// The window hears of a grid size the restore gave back (scroll ranges, the silhouette prepared
// again at that size), before the whole repaint; a restore at the size the chart has asks for
// the repaint alone.
TEST_F(Snapshots, TheWindowHearsOfANewGridSizeOnlyWhenTheRestoreGivesOne)
{
    struct Case {
        int32_t width, height;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {8, 4, {"blackboardResized", "repaintChart", "undoDrawn"}},
        {30, 10, {"blackboardResized", "repaintChart", "undoDrawn"}},
        {20, 10, {"repaintChart", "undoDrawn"}},
    };
    addKeyEntries(1);
    for (const Case& c : cases) {
        ASSERT_TRUE(graph->TakeSnapshot());
        setCell(1, 1, cell(1, 1));
        view().iBlackboardWidth = c.width;
        view().iBlackboardHeight = c.height;
        graph->ResizeBlackboard(c.width < 20);
        hooks.calls.clear();
        undo();
        EXPECT_EQ(hooks.calls, c.heard) << c.width << " x " << c.height;
        EXPECT_EQ(view().iBlackboardWidth, 20);
        EXPECT_EQ(cellAt(1, 1), SymbolCell{});
    }
}

TEST_F(Snapshots, TheDrawingColorIsBroughtIntoTheRestoredKey)
{
    addKeyEntries(15);
    ASSERT_TRUE(graph->TakeSnapshot());
    addKeyEntries(10);
    view().iActiveEntry = 20;
    undo();
    EXPECT_EQ(view().iActiveEntry, 0);

    graph->ClearChart(0);
    ASSERT_TRUE(graph->TakeSnapshot());
    addKeyEntries(3);
    view().iActiveEntry = 1;
    undo();
    EXPECT_EQ(view().iActiveEntry, -1);

    // A clear forgot the drawing colour; its undo brings the key back and with it a colour.
    addKeyEntries(3);
    ASSERT_TRUE(graph->TakeSnapshot());
    graph->ClearChart(0);
    view().iActiveEntry = -1;
    view().iActiveSymbol = -1;
    undo();
    EXPECT_EQ(view().iActiveEntry, 0);
    EXPECT_EQ(view().iActiveSymbol, 0);
}

TEST_F(Snapshots, NumbersAreSkippedWhileAnyLetterOfThemExists)
{
    touch("SNAP00C.000");
    ASSERT_TRUE(graph->TakeSnapshot());
    EXPECT_TRUE(fs::exists(folder() / "SNAP00A.001"));
    EXPECT_FALSE(fs::exists(folder() / "SNAP00A.000"));
    ASSERT_TRUE(graph->TakeSnapshot());
    EXPECT_TRUE(fs::exists(folder() / "SNAP00A.002"));
}

// A snapshot that cannot be taken says why (or, with every number taken, nothing), leaves no
// file of a set behind and puts nothing in the history.
TEST_F(Snapshots, AFailedSnapshotSaysWhyAndLeavesNoSetAndNoUndo)
{
    struct Case {
        const char* what;
        void (*before)(CGMGraph&);
        void (*after)(CGMGraph&);
        const char* message;  // its start; nullptr: no message
        const char* title;
    };
    const Case cases[] = {
        {"the data folder is a file",
         [](CGMGraph&) { blockFolder(); }, [](CGMGraph&) { unblockFolder(); }, "", "Undo"},
        {"the engine holds no such chart", [](CGMGraph&) { pbUnRegisterInstance(kSlot); },
         [](CGMGraph& g) {
             int32_t slot = kSlot;
             pbRegister(slot, g.MaxLines(), ChartViews[kSlot]);
         },
         "Unable to take snapshot of symbol array", ""},
        {"all 1000 numbers are taken",
         [](CGMGraph&) {
             for (int n = 0; n <= 999; ++n)
                 touch(SnapshotFileName("SNAP00", 'E', n));
         },
         [](CGMGraph&) {
             for (int n = 0; n <= 999; ++n)
                 fs::remove(folder() / SnapshotFileName("SNAP00", 'E', n));
         },
         nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCell(1, 1, cell(1, 1));
        const std::set<std::string> filesBefore = filesInFolder();
        const size_t asked = prompt.asked().size();
        c.before(*graph);
        EXPECT_FALSE(graph->TakeSnapshot());
        c.after(*graph);
        if (c.message) {
            ASSERT_EQ(prompt.asked().size(), asked + 1);
            EXPECT_EQ(prompt.asked().back().text.rfind(c.message, 0), 0u) << prompt.lastText();
            EXPECT_EQ(prompt.asked().back().title, c.title);
        } else {
            EXPECT_EQ(prompt.asked().size(), asked) << prompt.lastText();
        }
        EXPECT_EQ(filesInFolder(), filesBefore);
        undo();
        EXPECT_TRUE(saidNothingToUndo());
    }
}

// The write error names the file it could not write, and the error.
TEST_F(Snapshots, AWriteErrorNamesTheFile)
{
    blockFolder();
    EXPECT_FALSE(graph->TakeSnapshot());
    unblockFolder();
    const std::string text = prompt.lastText();
    const std::string tail = " encountered taking snapshot; file:" + (folder() / "SNAP00A.000").string();
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

class SnapshotsOff : public ChartTest {
protected:
    int32_t UndoSize() const override { return -1; }
};

TEST_F(SnapshotsOff, ANegativeUndoSizeWritesNothingAndSucceeds)
{
    EXPECT_TRUE(graph->TakeSnapshot());
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"SNAP00AA.REG"}));
}

class SnapshotsInOneSlot : public ChartTest {
protected:
    int32_t UndoSize() const override { return 0; }
};

TEST_F(SnapshotsInOneSlot, APushOverASnapshotEntryDeletesItsFiles)
{
    ASSERT_TRUE(graph->TakeSnapshot());
    EXPECT_EQ(filesInFolder().size(), 5u);
    graph->PushUndoSymbol(kUndoSymbol, 0, 0, SymbolCell{});
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"SNAP00AA.REG"}));
}

TEST_F(Snapshots, ResetAndEndDeleteExactlyTheChartsOwnFiles)
{
    for (const char* other : {"snapshot-notes.txt", "SNAP00notes.txt", "SNAP00A.12", "SNAP07A.000", "SNAP07AA.REG"})
        touch(other);
    ASSERT_TRUE(graph->TakeSnapshot());
    ASSERT_TRUE(graph->TakeSnapshot());
    touch("snap00e.001");  // a reserved letter of the chart's own set

    graph->ResetUndo();
    const std::set<std::string> others{"snapshot-notes.txt", "SNAP00notes.txt", "SNAP00A.12", "SNAP07A.000",
                                       "SNAP07AA.REG"};
    auto withMarker = others;
    withMarker.insert("SNAP00AA.REG");
    EXPECT_EQ(filesInFolder(), withMarker);
    undo();
    EXPECT_TRUE(saidNothingToUndo());

    ASSERT_TRUE(graph->TakeSnapshot());
    pbUnRegisterInstance(kSlot);
    graph.reset();
    EXPECT_EQ(filesInFolder(), others);
}

TEST_F(Snapshots, DeletingOneSetLeavesTheOthers)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(graph->TakeSnapshot());
    graph->DeleteSnapshot("SNAP00A.001", false);
    const auto names = filesInFolder();
    EXPECT_EQ(names.size(), 9u);
    EXPECT_FALSE(names.contains("SNAP00A.001") || names.contains("SNAP00B.001") || names.contains("SNAP00C.001") ||
                 names.contains("SNAP00D.001"));
    EXPECT_TRUE(names.contains("SNAP00D.002"));
}

// Writes `value`'s bytes over a snapshot file at `at`.
template <typename T>
void patch(const fs::path& p, size_t at, T value)
{
    auto b = ReadWholeFile(p);
    ASSERT_LE(at + sizeof value, b.size());
    std::memcpy(b.data() + at, &value, sizeof value);
    WriteFileAtomically(p, std::span<const uint8_t>(b));
}

// A damaged set: the undo refuses it, says so and changes nothing in the chart; as after every
// restore, its files are deleted and its entry becomes a barrier, so that the next Undo reaches
// the older edits.
// The set below holds 3 symbol entries and 1 line entry on a 20 x 10 grid; its first line and
// first knot are the records spoiled (grid and line files have a 24-byte header).
TEST_F(Snapshots, ADamagedSetIsRefusedAndDroppedAndTheChartIsUnchanged)
{
    struct Case {
        const char* what;
        char letter;
        void (*spoil)(const fs::path&);
    };
    const Case cases[] = {
        {"A missing", 'A', [](const fs::path& p) { fs::remove(p); }},
        {"B missing", 'B', [](const fs::path& p) { fs::remove(p); }},
        {"C missing", 'C', [](const fs::path& p) { fs::remove(p); }},
        {"D missing", 'D', [](const fs::path& p) { fs::remove(p); }},
        {"A truncated", 'A', [](const fs::path& p) { fs::resize_file(p, 27000); }},
        {"B truncated", 'B', [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); }},
        {"C truncated", 'C', [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 3); }},
        {"D truncated", 'D', [](const fs::path& p) { fs::resize_file(p, 1584); }},
        {"B foreign", 'B', [](const fs::path& p) { WriteFileAtomically(p, std::string(30024, 'x')); }},
        {"C is a grid", 'C', [](const fs::path& p) { fs::copy_file(fs::path(p).replace_filename("SNAP00B.000"), p, fs::copy_options::overwrite_existing); }},
        {"A from a bigger grid", 'A', [](const fs::path& p) {
             auto b = ReadWholeFile(p);
             int32_t v = 29; std::memcpy(&b[4], &v, 4); v = 30; std::memcpy(&b[28], &v, 4);
             WriteFileAtomically(p, std::span<const uint8_t>(b)); }},
        {"B names a fourth symbol", 'B', [](const fs::path& p) { patch(p, fs::file_size(p) - 4, uint8_t{4}); }},
        {"C line end past the grid", 'C', [](const fs::path& p) { patch(p, 24, int32_t{21}); }},
        {"C line end before the grid", 'C', [](const fs::path& p) { patch(p, 28, int32_t{-1}); }},
        {"C names a second line entry", 'C', [](const fs::path& p) { patch(p, 48, int32_t{1}); }},
        {"D knot past the grid", 'D', [](const fs::path& p) { patch(p, 4, int32_t{10}); }},
        {"D names a fourth symbol", 'D', [](const fs::path& p) { patch(p, 12, uint8_t{4}); }},
        // Far longer than any file of its kind (sparse: nothing is written): refused unread.
        {"A 8 TB long", 'A', [](const fs::path& p) { fs::resize_file(p, uintmax_t{1} << 43); }},
        {"B 8 TB long", 'B', [](const fs::path& p) { fs::resize_file(p, uintmax_t{1} << 43); }},
        {"C 8 TB long", 'C', [](const fs::path& p) { fs::resize_file(p, uintmax_t{1} << 43); }},
        {"D 8 TB long", 'D', [](const fs::path& p) { fs::resize_file(p, uintmax_t{1} << 43); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(20, 10);
        fill(*this, *graph);
        setCell(3, 3, cell(1, 2));
        // An older edit: a painted cell.
        graph->PushUndoSymbol(kUndoSymbol, 9, 9, cellAt(9, 9));
        setCell(9, 9, cell(1, 1));
        ASSERT_TRUE(graph->TakeSnapshot());
        graph->ClearChart(0);
        addKeyEntries(1);
        setCell(4, 4, cell(1, 1));
        graph->AddLine(false, line(1, 2, 3, 4));
        graph->AddSpecial(false, knot(6, 6, 1));
        const auto linesBefore = lines();
        const auto specialsBefore = specials();
        const ChartView viewBefore = view();
        const std::string prefix = graph->SnapPrefix();
        c.spoil(folder() / (prefix + c.letter + ".000"));
        const auto filesBefore = filesInFolder();
        const int32_t slot = graph->UndoSlot();
        const size_t asked = prompt.asked().size();

        undo();

        EXPECT_GE(prompt.asked().size(), asked + 1);  // why
        EXPECT_EQ(cellAt(4, 4), cell(1, 1));
        EXPECT_EQ(cellAt(3, 3), SymbolCell{});
        EXPECT_EQ(lines(), linesBefore);
        EXPECT_EQ(specials(), specialsBefore);
        EXPECT_EQ(graph->ColorKey().NoOfSymbols(), 0);
        EXPECT_EQ(std::memcmp(&view(), &viewBefore, sizeof viewBefore), 0);
        // The broken entry is dropped with what is left of its set ...
        EXPECT_EQ(graph->UndoRing()[static_cast<size_t>(slot)].kind, kUndoBarrier);
        EXPECT_NE(graph->UndoSlot(), slot);
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{prefix + "AA.REG"}));
        EXPECT_TRUE(filesBefore.contains(prefix + "AA.REG"));
        // ... so that the next Undo reaches the older edit, and then the start of the history.
        const size_t askedAfter = prompt.asked().size();
        undo();
        EXPECT_EQ(prompt.asked().size(), askedAfter);
        EXPECT_TRUE(cellAt(9, 9).isEmpty());
        undo();
        EXPECT_TRUE(saidNothingToUndo());
    }
}

} // namespace
} // namespace gmh::test

namespace gmh::test {
namespace {

// After a crash the sets of the interrupted run stay behind under its prefix; a new chart in
// another slot rebuilds itself from one of them by the name of its file A, whatever the case of
// the names on disk.
TEST_F(Snapshots, ANewChartRebuildsItselfFromASetLeftByAnotherRun)
{
    fill(*this, *graph);
    setCell(6, 7, cell(2, 1, 3));
    const auto linesBefore = lines();
    const auto specialsBefore = specials();
    ASSERT_TRUE(graph->TakeSnapshot());
    for (char letter : {'A', 'B', 'C', 'D'}) {
        const std::string lower = std::string("snap09") + char(letter + 32) + ".000";
        fs::copy_file(folder() / (std::string("SNAP00") + letter + ".000"), folder() / lower);
    }

    constexpr int32_t kOtherSlot = 5;
    ChartView& other = ChartViews[kOtherSlot];
    other = view();
    other.iBlackboardWidth = 3;
    other.iBlackboardHeight = 3;
    CGMGraph recovered;
    recovered.InitVariables(kOtherSlot, 99);
    int32_t slot = kOtherSlot;
    pbRegister(slot, recovered.MaxLines(), other);
    ASSERT_EQ(slot, kOtherSlot);

    ASSERT_TRUE(recovered.RestoreSnapshot(other, "SNAP09A.000"));
    EXPECT_EQ(other.iBlackboardWidth, 20);
    EXPECT_EQ(other.iBlackboardHeight, 10);
    SymbolCell c;
    pbGetSymbolArray(kOtherSlot, 6, 7, c);
    EXPECT_EQ(c, cell(2, 1, 3));
    EXPECT_EQ(recovered.iCountLines(), graph->iCountLines());
    for (int32_t i = 0; i <= recovered.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(kOtherSlot, i, l);
        EXPECT_EQ(l, linesBefore[static_cast<size_t>(i)]);
    }
    ASSERT_EQ(recovered.iCountSpecials(), 1);
    EXPECT_EQ(recovered.GetSpecial(0), specialsBefore[0]);
    EXPECT_EQ(recovered.GetSpecial(1), specialsBefore[1]);
    EXPECT_EQ(recovered.ColorKey().NoOfSymbols(), 2);
    // Recovery leaves the set where it was.
    EXPECT_TRUE(fs::exists(folder() / "snap09a.000"));
    pbUnRegisterInstance(kOtherSlot);
}

} // namespace
} // namespace gmh::test
