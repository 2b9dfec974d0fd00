// Writes the palette chart the program ships: a chart file holding only a color key, from which
// every new untitled chart takes its starting key until the user chooses another palette chart.
// The key is the table's DMC colors in table order: symbol entries, each with the symbol the
// table gives it, and line entries, which take the key's five line styles in turn (solid first),
// so that both the stitch tools and the line tools draw on a new chart at once. Numbers, names
// and colors come from the DMC floss table the build made, so that the key matches what the key
// editor would give for the same colors. Written by the program's own chart writer.
//   make_palette_chart <palette table> <DMC floss table (.CLR)> <output file>
//
// A table line is a DMC number and a glyph code (a symbol entry), or the word "line" and a DMC
// number (a line entry), separated by white space; empty lines and lines starting with '#' are
// skipped. An unknown number, a glyph code out of range, a symbol used twice, a number used twice
// in one part of the key, or more entries than the key holds is refused, so that a mistake in the
// table fails the build instead of shipping a key whose colors cannot be told apart.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "document/ChartFiles.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/FlossConversion.h"
#include "document/Geometry.h"
#include "document/KeyEntryDefaults.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

namespace fs = std::filesystem;

namespace {

struct PaletteEntry {
    std::string number;
    bool lineEntry = false; // else a symbol entry with its glyph
    int32_t glyph = 0;
    int line = 0; // its line in the table
};

// One table line's entry; false when the line is malformed.
bool ParseEntry(const std::string& text, PaletteEntry& e)
{
    std::istringstream fields(text);
    std::string first, rest;
    if (!(fields >> first))
        return false;
    e.lineEntry = first == "line";
    if (e.lineEntry) {
        fields >> e.number;
    } else {
        e.number = first;
        fields >> e.glyph;
    }
    return fields && !(fields >> rest);
}

// The table's entries; an empty list with a message on stderr when a line is malformed.
std::vector<PaletteEntry> ReadTable(const fs::path& file)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "make_palette_chart: cannot read %s\n", file.c_str());
        return {};
    }
    std::vector<PaletteEntry> entries;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string trimmed = gmh::Trim(text);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        PaletteEntry e;
        if (!ParseEntry(trimmed, e)) {
            std::fprintf(stderr,
                         "make_palette_chart: %s line %d: expected a DMC number and a glyph code, or \"line\" and a "
                         "DMC number\n",
                         file.c_str(), line);
            return {};
        }
        gmh::NormaliseFlossNumber(e.number);
        e.line = line;
        entries.push_back(e);
    }
    return entries;
}

const gmh::FlossEntry* FindFloss(const std::vector<gmh::FlossEntry>& table, const std::string& number)
{
    for (const gmh::FlossEntry& f : table)
        if (gmh::Trim(gmh::FixedBytesToString(f.Number)) == gmh::Trim(number))
            return &f;
    return nullptr;
}

// What the key has taken so far: the numbers of each part and the symbols.
struct Taken {
    std::set<std::string> symbolNumbers, lineNumbers;
    std::set<int32_t> glyphs;
};

// Why an entry cannot be taken; nullptr when it can. Records the number and the glyph as used.
const char* EntryFault(const PaletteEntry& e, const gmh::FlossEntry* floss, Taken& taken)
{
    if (!floss)
        return "is not in the DMC table";
    if (!(e.lineEntry ? taken.lineNumbers : taken.symbolNumbers).insert(gmh::Trim(e.number)).second)
        return "is listed twice";
    if (e.lineEntry)
        return nullptr;
    if (e.glyph == gmh::kDefaultGlyph)
        return "takes the default symbol";
    if (!taken.glyphs.insert(e.glyph).second)
        return "repeats a symbol";
    return nullptr;
}

// Adds the entry to the key: its index, or kKeyFull / kKeyBadCode.
int32_t AddEntry(gmh::CColorKey& key, const PaletteEntry& e)
{
    if (e.lineEntry) {
        gmh::KeyLine style;
        style.style = gmh::LineCodeFromIndex(key.NoOfLines() + 1);
        gmh::LineStyleDefaults(style);
        return key.AddLineKey(style);
    }
    gmh::KeySymbol symbol;
    symbol.glyph = e.glyph;
    return key.AddSymbolKey(symbol);
}

// Fills the key from the table; false with a message when an entry cannot be taken.
bool FillKey(gmh::CColorKey& key, const std::vector<PaletteEntry>& entries, const std::vector<gmh::FlossEntry>& dmc)
{
    Taken taken;
    for (const PaletteEntry& e : entries) {
        const gmh::FlossEntry* floss = FindFloss(dmc, e.number);
        const char* fault = EntryFault(e, floss, taken);
        int32_t index = -1;
        if (!fault) {
            index = AddEntry(key, e);
            if (index == gmh::kKeyFull)
                fault = "does not fit in the key";
            else if (index < 0)
                fault = "has a glyph code out of range";
        }
        if (fault) {
            std::fprintf(stderr, "make_palette_chart: line %d: %s %s\n", e.line, gmh::Trim(e.number).c_str(), fault);
            return false;
        }
        // Line colors take the strands of lines, as the key editor gives them.
        gmh::ColorKeyColor color;
        gmh::ConvertFlossRecord(color, *floss, e.lineEntry ? 0 : -1);
        if (e.lineEntry)
            key.SetLineFloss(index, color);
        else
            key.SetSymbolFloss(index, color);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_palette_chart <palette table> <DMC floss table> <output file>\n");
        return 2;
    }
    const fs::path out = argv[3];
    // The writer puts a palette chart into the per-user data folder: point that at a scratch folder.
    const fs::path scratch = out.parent_path() / "palette-scratch";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    try {
        const std::vector<PaletteEntry> entries = ReadTable(argv[1]);
        if (entries.empty()) {
            std::fprintf(stderr, "make_palette_chart: the palette table %s holds no colors\n", argv[1]);
            return 1;
        }
        const gmh::FlossTableContents dmc = gmh::ParseFlossTable(gmh::ReadWholeFile(argv[2]));

        constexpr int32_t slot = 11;
        // The program's own view, so that the file is a chart that Open takes (its grid aspect above all).
        gmh::ChartView& view = gmh::ChartViews[slot];
        view = gmh::ProgramDefaultView();
        view.iBlackboardWidth = view.iBlackboardHeight = 10;
        view.iCellWidth = view.iCellHeight = 10;
        view.iUsedLeft = -1;
        int32_t handle = slot;
        gmh::pbRegister(handle, 1999, view);
        bool written = false;
        {
            gmh::CGMGraph graph;
            graph.InitVariables(slot, -1);
            graph.setChartName("PALETTE");
            if (!FillKey(graph.ColorKey(), entries, dmc.entries)) {
                gmh::pbUnRegisterInstance(handle);
                return 1;
            }
            gmh::SetActiveGraph(&graph);
            written = gmh::SaveChart(slot, scratch, false, true, "PALETTE");
            gmh::SetActiveGraph(nullptr);
        }
        gmh::pbUnRegisterInstance(handle);
        const fs::path made = gmh::FindCaseInsensitive(scratch / "GMHome", "PALETTE.GMX");
        if (!written || made.empty()) {
            std::fprintf(stderr, "make_palette_chart: the palette chart was not written\n");
            return 1;
        }
        gmh::WriteFileAtomically(out, gmh::ReadWholeFile(made));
    } catch (const gmh::RuntimeError& e) {
        std::fprintf(stderr, "make_palette_chart: %s\n", e.description().c_str());
        return 1;
    }
    fs::remove_all(scratch, ec);
    return 0;
}
