/*
 * Turns typed text into a block of chart records by looking up each character among the named
 * patterns of a library chart and moving that pattern's lines, special stitches and cells to the
 * character's place. EnsureLibraryGraph has to succeed before LoadFontLibrary does anything, and
 * both work on the one chart in LibraryGraph and on the view in its slot. WalkLibraryText decides
 * where glyphs go, and both the measuring and the block writing go through it, so their advances
 * agree. MeasureLibraryText supplies the size that LibraryTextBlock puts in the block's header.
 */
#include "import/LibraryText.h"

#include <algorithm>

#include "document/ChartFileSections.h"
#include "document/ChartName.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "editing/UsedArea.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::imports {

namespace fs = std::filesystem;

// Null means there is no library chart. It is set only once the engine has accepted the slot, so
// after a refusal the next EnsureLibraryGraph tries again.
std::unique_ptr<CGMGraph> LibraryGraph;

namespace {

constexpr const char* kTitle = "Chart Text";
constexpr int kSubscriptOutOfRange = 9;

// The library slot's view as the engine receives it: a 400 x 240 blackboard of square cells.
void prepareLibraryView()
{
    // This is the shared view entry of the slot, changed in place. It must be filled before
    // pbRegister and pbInitSymbolArray, which are both handed it.
    ChartView& v = ChartViews[kLibrarySlot];
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.iThreadCount = 10;
    v.iAspectHeight = v.iAspectWidth = 10;
    v.fAspect = 1.0f;
    v.iBlackboardHeight = 240;
    v.iBlackboardWidth = 400;
    v.lFabricColor = 0xFFFFFF;
    v.iGridStyle = 0;
    v.iSymbolView = 0;
    v.iDisplayType = 0;
    v.iLineView = 12;
    v.iLineWidth = 3;
    v.iReservedView = 0;
    v.iReservedFlag = 0;
}

// The text is converted to UTF-8 before the case change, so accented Windows-1252 letters compare
// without regard to case too.
std::string upperTrimmed(std::string_view s) { return Utf8ToUpper(Cp1252ToUtf8(Trim(s))); }

bool isLibraryFile(const fs::path& file)
{
    const std::string name = file.filename().string();
    // The length test refuses a file named only ".gmx", which would otherwise be listed under an
    // empty name.
    return name.size() > 4 && upperTrimmed(name.substr(name.size() - 4)) == ".GMX";
}

// Both edges belong to the glyph: left 3 and right 7 make 5 columns.
int32_t glyphWidth(const PatternRecord& p) { return p.right - p.left + 1; }

void emptyLibraryChart(CGMGraph& graph)
{
    // Counts hold the highest index in use, so -1 means none and 0 means one record. The loops
    // over patterns, lines and specials therefore run up to and including the count.
    graph.setiCountLines(-1);
    graph.setiCountSpecials(-1);
    graph.setiCountDelGrid(-1);
    graph.setiCountPatterns(-1);
    graph.setiCountStitches(-1);
    graph.ColorKey().DeleteColorKey();
    graph.setMaxLines(CGMGraph::kStartLineCapacity);
    graph.setMaxSpecials(99);
    graph.setMaxDelGrid(99);
    graph.setMaxStitches(99);
    pbInitSymbolArray(graph.GraphHandle(), ChartViews[kLibrarySlot]);
}

// Points ActiveGraph at the library chart for its lifetime and back at what it found.
class ActiveLibrary {
public:
    explicit ActiveLibrary(CGMGraph* library) : previous_(ActiveGraph) { SetActiveGraph(library); }
    // As a destructor, this puts the previous graph back on an early return and also when reading
    // the library throws.
    ~ActiveLibrary() { SetActiveGraph(previous_); }
    ActiveLibrary(const ActiveLibrary&) = delete;
    ActiveLibrary& operator=(const ActiveLibrary&) = delete;

private:
    CGMGraph* previous_;
};

} // namespace

fs::path FontLibraryFolder() { return paths::userDataFolder() / "FontLibrary"; }

std::vector<std::string> FontLibraryNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the list comes back empty.
    for (fs::directory_iterator it(FontLibraryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!isLibraryFile(it->path()) || !it->is_regular_file(ec))
            continue;
        const std::string file = it->path().filename().string();
        names.push_back(file.substr(0, file.size() - 4));
    }
    // The order is by byte value, so "Zebra" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

void CopyShippedFontLibraries()
{
    const fs::path from = paths::shippedDataFolder() / "FontLibrary";
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isLibraryFile(it->path()) || !it->is_regular_file(ec))
            continue;
        try {
            // The folder is created inside the try, so a failure here also costs only the library
            // at hand and the loop goes on.
            fs::create_directories(FontLibraryFolder());
            CopyIfMissing(it->path(), FontLibraryFolder(), MostChartFileBytes(it->path()));
        } catch (const std::exception&) {
            // A library that could not be copied is not listed; the dialog offers the others.
        }
    }
}

bool EnsureLibraryGraph()
{
    if (LibraryGraph)
        return true;
    prepareLibraryView();
    auto graph = std::make_unique<CGMGraph>();
    graph->InitVariables(kLibrarySlot, 1);
    // A variable of its own, because pbRegister reports a refusal by making the slot number
    // negative.
    int32_t slot = kLibrarySlot;
    pbRegister(slot, graph->MaxLines(), ChartViews[kLibrarySlot]);
    if (slot < 0) {
        CurrentPrompt().message("Error encountered reading/registering font file", MsgButtons::Ok, MsgIcon::None, kTitle);
        return false;
    }
    pbInitSymbolArray(kLibrarySlot, ChartViews[kLibrarySlot]);
    LibraryGraph = std::move(graph);
    return true;
}

void LoadFontLibrary(const std::string& name)
{
    // The comparison is exact, so the same name in another case is read again.
    if (!LibraryGraph || LibraryGraph->ChartName() == name)
        return;
    CGMGraph& graph = *LibraryGraph;
    ActiveLibrary active(&graph);
    ChartViews[kLibrarySlot].iModified = 0;
    emptyLibraryChart(graph);
    // Clearing the name ahead of the checks below means that a refused or unknown name leaves an
    // empty chart, for which LibraryLoaded is false, and not the glyphs of the previous library.
    graph.setChartName({});
    // A name is one file of the folder, never a way out of it.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos)
        return;
    const fs::path folder = FontLibraryFolder();
    if (FindCaseInsensitive(folder, name + ".gmx").empty())
        return;
    ReadChart(kLibrarySlot, ChartViews[kLibrarySlot], folder, name + ".gmx", false, true);
}

void ReleaseLibraryGraph() { LibraryGraph.reset(); }

bool LibraryLoaded() { return LibraryGraph && !LibraryGraph->ChartName().empty(); }

// `chartName` is the saved header's name field; the library's own name is its file's, so it is
// compared in the form that field holds it.
void LibraryGraphRelease::fontLibrarySaved(const std::string& chartName)
{
    // Without the release, LoadFontLibrary would find the name unchanged and keep showing the
    // glyphs from before the save.
    if (LibraryGraph && upperTrimmed(chartName) == upperTrimmed(ChartNameField(LibraryGraph->ChartName())))
        ReleaseLibraryGraph();
}

std::string GlyphName(char character) { return character == ' ' ? std::string("sp") : std::string(1, character); }

// A line feed leaves the column alone; only a carriage return resets it. With a glyph 5 wide,
// character spacing 1, glyph height 7 and line spacing 2, the B of "A\nB" lands at column 6, row
// 9, and that of "A\r\nB" at column 0, row 9.
void WalkLibraryText(const CGMGraph& library, const ChartHeader& header, std::string_view text, bool everyPattern,
                     const std::function<void(const PatternRecord&, int32_t, int32_t)>& visit)
{
    const int32_t spacing = header.iCharSpacing;
    const int32_t advance = header.iLineSpacing + header.iGlyphHeight;
    int32_t x = 0, y = 0;
    for (const char ch : text) {
        if (ch == '\r') {
            x = 0;
            continue;
        }
        if (ch == '\n') {
            y += advance;
            continue;
        }
        const std::string name = GlyphName(ch);
        for (int32_t k = 0; k <= library.iCountPatterns(); ++k) {
            const PatternRecord p = library.GetPattern(k);
            // Pattern names are fixed-length fields, so their padding is trimmed first. Case
            // counts: "a" and "A" are different glyphs.
            if (Trim(FixedBytesToString(p.name)) != name)
                continue;
            visit(p, x, y);
            // The advance follows each visit, so when every pattern is wanted, patterns sharing a
            // name stand side by side and do not overlap.
            x += glyphWidth(p) + spacing;
            if (!everyPattern)
                break;
        }
    }
}

TextMeasure MeasureLibraryText(const CGMGraph& library, const ChartHeader& header, std::string_view text)
{
    const int32_t spacing = header.iCharSpacing;
    // Widths start at minus one spacing to cancel the spacing added after the last glyph: widths 5
    // and 4 with spacing 1 give -1 + 6 + 5 = 10, which is 5 + 1 + 4. Text without glyphs therefore
    // measures -spacing columns.
    TextMeasure m{-spacing, header.iGlyphHeight};
    int32_t line = -spacing;
    for (const char ch : text) {
        if (ch == '\r') {
            m.cols = std::max(m.cols, line);
            line = -spacing;
        } else if (ch == '\n') {
            m.rows += header.iLineSpacing + header.iGlyphHeight;
        } else {
            // Each character is walked alone, so the position passed to the visitor is meaningless
            // here and only the width is used. A line feed does not restart the width, just as the
            // walk keeps its column.
            WalkLibraryText(library, header, std::string_view(&ch, 1), false,
                            [&](const PatternRecord& p, int32_t, int32_t) { line += glyphWidth(p) + spacing; });
        }
    }
    m.cols = std::max(m.cols, line);
    return m;
}

bool LineInGlyph(const LineRecord& line, const PatternRecord& glyph, const ChartView& view)
{
    for (const CellPoint* end : {&line.start, &line.end}) {
        int32_t x = 0, y = 0;
        CellPointToPixel(*end, x, y, view);
        // The near edges are tested by cell, the far ones by pixel, because an end lying exactly
        // on the right or bottom border still counts. With right 7 and cells 10 pixels wide, x may
        // reach 80. The products are 64-bit so that they cannot overflow.
        if (end->column < glyph.left || end->row < glyph.top)
            return false;
        if (int64_t{x} > (int64_t{glyph.right} + 1) * view.iCellWidth ||
            int64_t{y} > (int64_t{glyph.bottom} + 1) * view.iCellHeight)
            return false;
    }
    return true;
}

bool SpecialDrawnInGlyph(const SpecialRecord& special, const PatternRecord& glyph)
{
    const CellPoint& at = special.position;
    if (at.column < glyph.left || at.column > glyph.right || at.row < glyph.top || at.row > glyph.bottom)
        return false;
    // An odd anchor is refused in the last column and an anchor of 2 or more in the last row;
    // anchor 3 is refused in both. The block's own test checks the rectangle alone, so it can
    // include a special stitch the preview does not draw.
    if ((at.anchor & 1) != 0 && at.column == glyph.right)
        return false;
    return !(at.anchor >= 2 && at.row == glyph.bottom);
}

namespace {

// Writes the glyph parts of the block, each section's count written where its "000000" stood.
class LibraryBlockWriter {
public:
    LibraryBlockWriter(const CGMGraph& library, const ChartHeader& header, const ChartView& view, std::string_view text)
        : library_(library), header_(header), view_(view), text_(text)
    {
    }

    void lines(std::string& out, size_t& pos)
    {
        counted(out, pos, library_.iCountLines() >= 0, [&](int64_t& count) {
            walk([&](const PatternRecord& glyph, int32_t x, int32_t y) {
                for (int32_t k = 0; k <= library_.iCountLines(); ++k) {
                    LineRecord line;
                    pbGetLineArray(library_.GraphHandle(), k, line);
                    if (!LineInGlyph(line, glyph, view_))
                        continue;
                    ++count;
                    // The first shift makes the line relative to the glyph's corner, the second
                    // moves it to its place in the text: column 22 in a glyph starting at 20,
                    // placed at x 6, becomes 8. The record is fetched anew for every glyph, so
                    // shifts never add up.
                    OffsetLineRecord(line, line, -1, glyph.left, glyph.top);
                    OffsetLineRecord(line, line, 1, x, y);
                    PutLineRecord(line, out, pos);
                }
            });
        });
    }

    void specials(std::string& out, size_t& pos)
    {
        counted(out, pos, library_.iCountSpecials() >= 0, [&](int64_t& count) {
            walk([&](const PatternRecord& glyph, int32_t x, int32_t y) {
                for (int32_t k = 0; k <= library_.iCountSpecials(); ++k) {
                    // A copy, so moving its position leaves the library chart as it was.
                    SpecialRecord s = library_.GetSpecial(k);
                    CellPoint& at = s.position;
                    if (at.column < glyph.left || at.column > glyph.right || at.row < glyph.top || at.row > glyph.bottom)
                        continue;
                    ++count;
                    at.column += x - glyph.left;
                    at.row += y - glyph.top;
                    PutSpecialRecord(s, out, pos);
                }
            });
        });
    }

    void cells(std::string& out, size_t& pos)
    {
        // Without color key entries there are no cells to write. Unlike the sections before it,
        // this one has no count in front.
        if (library_.ColorKey().NoOfSymbols() < 0)
            return;
        walk([&](const PatternRecord& glyph, int32_t x, int32_t y) {
            SymbolCell cell;
            for (int32_t c = glyph.left; c <= glyph.right; ++c)
                for (int32_t r = glyph.top; r <= glyph.bottom; ++r) {
                    pbGetSymbolArray(library_.GraphHandle(), c, r, cell);
                    // Empty cells are left out, which is why each written cell carries its own
                    // column and row.
                    if (cell.shape == 0)
                        continue;
                    PutNumber(out, pos, int64_t{x} + c - glyph.left, 4);
                    PutNumber(out, pos, int64_t{y} + r - glyph.top, 4);
                    PutCellEntry(cell, out, pos);
                }
        });
    }

private:
    // A section headed by its count: "000000" first, the real count written over it once the
    // section's records are written (none are looked for when `any` is false).
    template <class Fill>
    static void counted(std::string& out, size_t& pos, bool any, Fill fill)
    {
        // PutNumber moves the position it is given. Keeping the count's place separately lets the
        // count be written last while `pos` stays at the end of the records.
        size_t countAt = pos;
        PutNumber(out, pos, 0, 6);
        if (!any)
            return;
        int64_t count = 0;
        fill(count);
        PutNumber(out, countAt, count, 6);
    }

    // The block places every pattern of a character's name; the space only advances.
    template <class Visit>
    void walk(Visit visit)
    {
        WalkLibraryText(library_, header_, text_, true, [&](const PatternRecord& glyph, int32_t x, int32_t y) {
            if (Trim(FixedBytesToString(glyph.name)) != "sp")
                visit(glyph, x, y);
        });
    }

    // The writer only refers to its arguments, the text included, so they must outlive it.
    const CGMGraph& library_;
    const ChartHeader& header_;
    const ChartView& view_;
    std::string_view text_;
};

} // namespace

std::string LibraryTextBlock(const CGMGraph& library, const ChartHeader& header, const ChartView& view,
                             std::string_view text, const TextMeasure& size)
{
    std::string out(kTextBlockBuffer, ' ');
    size_t pos = 0;
    // The lower limit matters for text without glyphs: with spacing 3 the measured width is -3,
    // and adding 1 would still leave -2.
    PutBlockHeader(out, pos, kSparseBlockTag, std::max(size.cols + 1, 0), std::max(size.rows + 1, 0));
    PutColorKey(library.ColorKey(), out, pos);
    PutNumber(out, pos, 0, 6); // annotations
    LibraryBlockWriter writer(library, header, view, text);
    writer.lines(out, pos);
    writer.specials(out, pos);
    PutNumber(out, pos, 0, 6); // deleted grid
    PutNumber(out, pos, 0, 6); // stitches
    writer.cells(out, pos);
    // Writing past the buffer lengthens the string, so one check after the last section covers
    // them all. A block of exactly 64000 characters passes.
    if (out.size() > kTextBlockBuffer)
        throw RuntimeError(kSubscriptOutOfRange, RuntimeError::describe(kSubscriptOutOfRange));
    return out;
}

} // namespace gmh::imports
