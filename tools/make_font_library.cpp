// Writes the font library the program ships from its glyph table: a font-library chart whose
// glyph blocks hold one full stitch for every '#' of the table, in one black color, saved by
// the program's own chart writer (which makes the glyph patterns from the grid).
//   make_font_library <glyph table> <output file>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

namespace fs = std::filesystem;

namespace {

// The view, the header, the engine registration, the graph and the save all have to use this one
// slot, because each step finds what the earlier ones left under this index.
constexpr int32_t kSlot = 11;
// Codes 32 to 126 make 95 glyphs, which fill a sheet of 19 columns by 5 rows exactly. Widening the
// range means changing the sheet size in prepareSlot and the 19 in stitchGlyphs together.
constexpr int32_t kGlyphWidth = 6, kGlyphHeight = 8, kFirst = 32, kLast = 126;

gmh::ColorKeyColor black()
{
    gmh::ColorKeyColor c;
    gmh::StringToFixedBytes(c.company, "DMC");
    gmh::StringToFixedBytes(c.number, "310");
    gmh::StringToFixedBytes(c.longName, "Black");
    gmh::StringToFixedBytes(c.shortName, "Black");
    gmh::StringToFixedBytes(c.equivalent, "");
    c.red = c.green = c.blue = c.rgb = 0;
    c.strands = 2;
    return c;
}

void prepareSlot()
{
    gmh::ChartView& view = gmh::ChartViews[kSlot];
    // The grid is 114 by 40 cells, with no gap between glyph blocks.
    view.iBlackboardWidth = 19 * kGlyphWidth;
    view.iBlackboardHeight = 5 * kGlyphHeight;
    // Cell, half-cell and aspect values have to agree: square cells of 10, halves of 5, ratio 1.
    view.iCellSize = view.iCellWidth = view.iCellHeight = 10;
    view.iHalfCell = view.iHalfCellWidth = view.iHalfCellHeight = 5;
    view.iAspectHeight = view.iAspectWidth = 10;
    view.fAspect = 1.0f;
    view.iThreadCount = 14;
    view.lFabricColor = 0xFFFFFF;
    view.iCountEveryCols = view.iCountEveryRows = 10;
    view.iUsedLeft = view.iUsedTop = 0;
    // The used bounds are inclusive, so they run to column 113 and row 39.
    view.iUsedRight = view.iBlackboardWidth - 1;
    view.iUsedBottom = view.iBlackboardHeight - 1;
    gmh::ChartHeader& h = gmh::ChartHeaders[kSlot];
    gmh::InitHeaderDefaults(h, "Liberation Sans");
    gmh::StringToFixedBytes(h.sChartName, "Gridmoor");
    h.iLibraryKind = 1;
    h.iGlyphWidth = kGlyphWidth;
    h.iGlyphHeight = kGlyphHeight;
    h.iLibraryParam = 3;
    h.iLineSpacing = 1;
    h.iCharSpacing = 1;
    h.iFirstChar = kFirst;
    h.iLastChar = kLast;
}

// Stitches the glyphs of the table into the chart; false when the table is malformed.
bool stitchGlyphs(const fs::path& table, int32_t handle)
{
    // A table that cannot be opened yields no lines, so the glyph count stays 0 and the final test
    // returns false.
    std::ifstream in(table);
    std::string line;
    // A code of -1 means no block is open, and the next line that is neither empty nor a comment
    // is read as a character code.
    int32_t code = -1, row = 0, glyphs = 0;
    gmh::SymbolCell full;
    full.shape = 1;
    full.part[0] = 1;
    while (std::getline(in, line)) {
        // An empty line closes a block, which must then have all its rows; a line starting with
        // ';' is skipped even inside a block and does not count as a row.
        if (line.empty() || line[0] == ';') {
            if (line.empty()) {
                if (code >= 0 && row != kGlyphHeight)
                    return false;
                code = -1;
            }
            continue;
        }
        if (code < 0) {
            // Text that is not a number gives 0 here, which the range test refuses.
            code = std::atoi(line.c_str());
            row = 0;
            if (code < kFirst || code > kLast)
                return false;
            ++glyphs;
            continue;
        }
        if (row >= kGlyphHeight || static_cast<int32_t>(line.size()) != kGlyphWidth)
            return false;
        // Glyphs run left to right, then down. Code 65 gives k = 33, so column 14 and row 1 of the
        // sheet, and its block starts at cell (84, 8).
        const int32_t k = code - kFirst;
        for (int32_t c = 0; c < kGlyphWidth; ++c)
            if (line[static_cast<size_t>(c)] == '#')
                gmh::pbSetSymbolArray(handle, (k % 19) * kGlyphWidth + c, (k / 19) * kGlyphHeight + row, full);
        ++row;
    }
    // The last block may end at the end of the file without an empty line, so its row count is
    // tested here.
    return glyphs == kLast - kFirst + 1 && (code < 0 || row == kGlyphHeight);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font_library <glyph table> <output file>\n");
        return 2;
    }
    const fs::path out = argv[2];
    // The writer puts a font library into the per-user data folder: point that at a scratch folder.
    const fs::path scratch = out.parent_path() / "fontlibrary-scratch";
    std::error_code ec;
    // Clearing leftovers first keeps a file from an earlier run from passing for this run's
    // result.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    try {
        // This has to come before the registration and the graph, since the view is handed to
        // pbRegister.
        prepareSlot();
        int32_t handle = kSlot;
        gmh::pbRegister(handle, gmh::CGMGraph::kStartLineCapacity, gmh::ChartViews[kSlot]);
        bool written = false;
        {
            gmh::CGMGraph graph;
            graph.InitVariables(kSlot, -1);
            graph.setChartName("Gridmoor");
            gmh::KeySymbol symbol;
            symbol.glyph = 110;
            graph.ColorKey().AddSymbolKey(symbol);
            graph.ColorKey().SetSymbolFloss(0, black());
            gmh::ChartViews[kSlot].iActiveEntry = 0;
            if (!stitchGlyphs(argv[1], kSlot)) {
                std::fprintf(stderr, "make_font_library: the glyph table %s is malformed\n", argv[1]);
                return 1;
            }
            // The active graph points at a local object, so it is set back to null before the
            // block ends and destroys it.
            gmh::SetActiveGraph(&graph);
            written = gmh::SaveChart(kSlot, scratch, false, false);
            gmh::SetActiveGraph(nullptr);
        }
        gmh::pbUnRegisterInstance(handle);
        const fs::path made = gmh::FindCaseInsensitive(scratch / "GMHome" / "FontLibrary", "Gridmoor.GMX");
        if (!written || made.empty()) {
            std::fprintf(stderr, "make_font_library: the font library was not written\n");
            return 1;
        }
        // The output is written only once the library has been made and found, so a failure before
        // this leaves an existing output file untouched.
        gmh::WriteFileAtomically(out, gmh::ReadWholeFile(made));
    } catch (const gmh::RuntimeError& e) {
        std::fprintf(stderr, "make_font_library: %s\n", e.description().c_str());
        return 1;
    }
    fs::remove_all(scratch, ec);
    return 0;
}
