// Writes the seed corpus of the fuzz targets into the folder named by its argument (the
// repository's fuzz/corpus): charts of every version laid out by the tests' chart-file builder,
// with the blocks, snapshot sets, tables and options files the program itself makes of them.
// The layout's seed is the shipped layout and the pictures' are small files of each kind,
// copied and made by hand.
// Run again only when a format changes; the corpus is kept in the repository.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "document/ChartFiles.h"
#include "document/Snapshots.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardCopy.h"
#include "editing/PasteFromFile.h"
#include "fuzz/FuzzSupport.h"
#include "import/ScanWire.h"
#include "platform/FixedText.h"
#include "support/ChartFileFixture.h"

using namespace gmh;
using namespace gmh::fuzz;
using namespace gmh::test;
namespace fs = std::filesystem;

namespace {

// Each version here gives its own set of seeds in charts(), named after the number. A version
// added to the list gets a chart_text seed only when it is 5040 or later.
constexpr int kVersions[] = {5000, 5005, 5010, 5015, 5020, 5025, 5030, 5031, 5040, 5041, 5042, 5050};

// The corpus root. main sets it before any builder runs, because put() joins every seed's path
// onto it.
fs::path out;

void put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(out / target);
    WriteBytes(out / target / name, bytes);
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The prefix is taken by value, so the caller's vector stays as it was. charts() relies on this
// when it puts the same box before two seeds.
std::vector<uint8_t> withPrefix(std::vector<uint8_t> prefix, const std::vector<uint8_t>& rest)
{
    prefix.insert(prefix.end(), rest.begin(), rest.end());
    return prefix;
}

// The caller picks the library kind to suit the target; all other content is the same for 0, 1 and
// 2. One symbol has no color, so that case is in every chart seed.
FxChart sampleChart(int libraryKind)
{
    FxChart c;
    c.libraryKind = libraryKind;
    c.symbols = {fxSymbol(110, fxColor("310", 0, 0, 0)), fxSymbol(12, fxColor("321", 200, 10, 20)),
                 fxSymbol(7, fxNoColor())};
    c.lineStyles = {fxLineStyle(0, fxColor("310")), fxLineStyle(3, fxColor("666", 220, 0, 0))};
    c.lines = {{0, 0, 0, 3, 2, 0, 1}, {1, 0, 1, 1, 2, 2, 0}};
    c.specials = {{1, 1, 0, 2}, {2, 2, 3, 1}};
    c.patterns = {{"A", 0, 0, 2, 2}, {"B", 2, 0, 4, 3}};
    c.cells = {{0, 0, 1, 1}, {3, 2, 7, 1, 2, 3, 0}, {2, 1, 2, 2, 1}, {1, 2, 5, 3, 1}};
    c.savedLeft = 5, c.savedTop = 7, c.savedWidth = 4, c.savedHeight = 3;
    c.zoomCode = 6;
    return c;
}

// Every version gives six seeds, and the four versions from 5040 on give a seventh for chart_text:
// 12 * 6 + 4 = 76 files.
void charts()
{
    for (int version : kVersions) {
        const std::string v = std::to_string(version);
        const std::vector<uint8_t> chart = BuildChartFile(version, sampleChart(0));
        put("chart", v + "-chart", withPrefix({0}, chart));
        put("chart", v + "-palette", withPrefix({1}, chart));
        put("chart", v + "-font-library", withPrefix({2}, BuildChartFile(version, sampleChart(1))));
        if (version >= 5040)
            put("chart_text", v, BuildChartFile(version, sampleChart(1)));
        put("pattern_library", v, BuildChartFile(version, sampleChart(2)));
        // The target reads a choice byte and a rectangle before the chart, whole or not.
        std::vector<uint8_t> box(17, 0);
        // In the order the paste target copies them out: left 0, top 0, right 2, bottom 2. They
        // fill bytes 1 to 16, behind the choice byte.
        const int32_t rect[4] = {0, 0, 2, 2};
        std::memcpy(box.data() + 1, rect, sizeof rect);
        put("paste_file", v + "-whole", withPrefix(box, chart));
        // The target takes an even first byte as the whole file and an odd one as a single
        // pattern, so the zero used above and this 1 reach both ways.
        box[0] = 1;
        put("paste_file", v + "-pattern", withPrefix(box, chart));
    }
}

// The sample chart read into slot 2, as the blocks and snapshots are made of it.
void withSampleChart(const auto& use)
{
    const fs::path folder = FreshFolder("seed");
    WriteBytes(folder / "Sample.GMX", BuildChartFile(5050, sampleChart(0)));
    ChartSlot slot(20, 20);
    // Without a chart in the slot, the blocks and snapshots would be made from something else, so
    // the run ends with status 1. Seeds already written stay in the folder.
    if (!ReadChart(ChartSlot::kSlot, slot.view(), folder, "Sample.GMX", false, false).read) {
        std::fprintf(stderr, "the sample chart could not be read\n");
        std::exit(1);
    }
    // The slot lives only until this call returns, so the callback must write out what it needs
    // before then.
    use(slot);
}

void blocks()
{
    withSampleChart([](ChartSlot& slot) {
        EditState& edit = EditStates[ChartSlot::kSlot];
        edit.iSelBox = -1;
        edit.iSelX1 = edit.iSelY1 = 0;
        // Selection corners are cell counts times the view's cell size: with cells 10 wide, twelve
        // cells end at 120.
        edit.iSelX2 = 12 * slot.view().iCellWidth;
        edit.iSelY2 = 12 * slot.view().iCellHeight;
        put("clipboard", "dense", bytesOf(CopyBlockText(slot.graph(), slot.view(), edit)));
    });
    PatternRecord none;
    put("clipboard", "sparse", bytesOf(MakePasteFileText(BuildChartFile(5050, sampleChart(0)), -1, none).text));
}

// Joins the four files of one set into a single input, in the layout that nextPart() of the
// snapshot target takes apart again.
void snapshots()
{
    withSampleChart([](ChartSlot& slot) {
        CGMGraph& graph = slot.graph();
        if (!graph.TakeSnapshot()) {
            std::fprintf(stderr, "no snapshot could be taken\n");
            std::exit(1);
        }
        const std::string nameA = graph.UndoRing()[static_cast<size_t>(graph.UndoSlot())].snapshotName();
        std::vector<uint8_t> input;
        for (char letter : {'A', 'B', 'C', 'D'}) {
            const std::vector<uint8_t> file = ReadBytes(CGMGraph::SnapshotFolder() / WithSetLetter(nameA, letter));
            // A, B and C need a length so the target can tell where each ends. D has none, since
            // it takes whatever is left.
            if (letter != 'D') {
                // The length must be exactly four bytes, in the machine's own byte order, because
                // the target copies it straight back into a uint32_t.
                const auto length = static_cast<uint32_t>(file.size());
                const auto* p = reinterpret_cast<const uint8_t*>(&length);
                input.insert(input.end(), p, p + 4);
            }
            input.insert(input.end(), file.begin(), file.end());
        }
        put("snapshot", "sample", input);
    });
}

void flossTables()
{
    std::vector<FlossEntry> entries(3);
    const char* numbers[] = {"310", "321", "Blanc"};
    for (size_t i = 0; i < entries.size(); ++i) {
        StringToFixedBytes(entries[i].Company, "DMC");
        StringToFixedBytes(entries[i].Number, numbers[i]);
        StringToFixedBytes(entries[i].LongName, std::string("Long ") + numbers[i]);
        StringToFixedBytes(entries[i].ShortName, numbers[i]);
        entries[i].Red = static_cast<int16_t>(40 * i);
        entries[i].Family = static_cast<int16_t>(i);
    }
    FlossTableHeader header;
    // The index of the last record, not the count: 2 for three entries. It has to change along
    // with entries and order.
    header.LastIndex = 2;
    const int32_t order[] = {0, 1, 2};
    std::vector<uint8_t> table = SerializeFlossTable(header, entries, order);
    put("floss_table", "5040", table);
    // The old layout: version 5000, records up to the end of the file.
    table[0] = static_cast<uint8_t>(5000 & 0xFF);
    // Low byte first: 5000 is 0x1388, so the table begins 0x88, 0x13. The bytes after these two
    // stay as serialized.
    table[1] = static_cast<uint8_t>(5000 >> 8);
    put("floss_table", "5000", table);
}

// Beside plain values, the text has an empty value, a comment line, and spaces around a key's
// equals sign and after its value.
void options()
{
    put("options", "sample",
        bytesOf("[Options]\r\nFabric Color=16777215\r\nPrint Line Width=300\r\nText Font=Liberation Sans\r\n"
                "Home Page=\r\n\r\n[Recent]\r\nFile1=/home/user/Rose.gmx\r\n; a comment\r\n[Window]\r\nx = 12 \r\n"));
}

// The scanner helper's answers as it sends them, after the piece sizes the target reads them in.
void scanWire()
{
    using namespace gmh::imports;
    const auto stream = [](std::vector<uint8_t> pieces, int alive, const std::vector<uint8_t>& answer) {
        // The count goes in before any record is appended, while the vector holds only piece
        // sizes: {3, 1, 7} becomes 3, 3, 1, 7. The target takes this byte modulo 8, so eight sizes
        // would read as none and fall into the stream.
        pieces.insert(pieces.begin(), static_cast<uint8_t>(pieces.size()));
        for (int i = 0; i < alive; ++i)
            pieces = withPrefix(pieces, EncodeAlive());
        return withPrefix(pieces, answer);
    };
    const std::vector<uint8_t> list = EncodeDevices({{"test:0", "Noname", "frontend-tester", "virtual device"},
                                                     {"test:1", "Noname", "frontend-tester", "virtual device"}});
    ScanReply color{ScanOutcome::Scanned, {}};
    color.frames.push_back({1, true, 6, 2, 2, 8, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}});
    ScanReply threePass{ScanOutcome::Scanned, {}};
    // Only the last of the three frames, format 4, has its second field true, as the single frame
    // of the color scan does.
    for (int32_t format : {2, 3, 4})
        threePass.frames.push_back({format, format == 4, 2, 2, -1, 8, {1, 2, 3, 4}});
    put("scan_wire", "list-whole", stream({}, 0, list));
    put("scan_wire", "list-in-pieces", stream({3, 1, 7}, 1, list));
    put("scan_wire", "no-scanner", stream({}, 0, EncodeDevices({})));
    put("scan_wire", "color-scan", stream({5}, 3, EncodeScan(color)));
    // The 0 makes a read that brings nothing, between reads that do. The sizes start over after 64
    // if bytes remain.
    put("scan_wire", "three-pass-scan", stream({1, 0, 9, 64}, 2, EncodeScan(threePass)));
    put("scan_wire", "cancelled", stream({2}, 1, EncodeScan({ScanOutcome::Cancelled, {}})));
    // A complete answer with a list behind it: the target checks that later bytes neither replace
    // nor lose the first answer.
    put("scan_wire", "answer-then-more", stream({4}, 0, withPrefix(EncodeScan({ScanOutcome::Failed, {}}), list)));
    // No answer ever comes, which leads the target to its check that neither a list nor a scan can
    // be read.
    put("scan_wire", "alive-only", stream({5}, 4, {}));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    out = argv[1];
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    charts();
    blocks();
    snapshots();
    flossTables();
    options();
    scanWire();
    return 0;
}
