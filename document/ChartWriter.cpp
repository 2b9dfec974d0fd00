// The chart file writer: the whole chart, the selected area only, or the color key only.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/ChartFileFormat.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ErrorText.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/BusyPointer.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace gmh {

namespace fs = std::filesystem;

ChartFileHooks& CurrentChartFileHooks()
{
    static ChartFileHooks none;
    ChartFileHooks* installed = Installed<ChartFileHooks>::get();
    return installed ? *installed : none;
}

namespace {

constexpr int32_t kFontLibrary = 1;
constexpr int32_t kPatternLibrary = 2;

// The zoom level (1 to 9) whose cell size this is; level 5 for a size no level has.
int32_t ZoomCodeOfCellSize(int32_t cellSize)
{
    const auto* at = std::find(kZoomCellSize.begin(), kZoomCellSize.end(), cellSize);
    return at == kZoomCellSize.end() ? 5 : static_cast<int32_t>(at - kZoomCellSize.begin()) + 1;
}

struct Area {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
};

// Grid nodes (cell corners) that bound a selection for lines and patterns.
struct Nodes {
    int32_t L = 0, R = 0, T = 0, B = 0;
};

bool lineInSelection(const LineRecord& line, const Nodes& n)
{
    for (const CellPoint* p : {&line.start, &line.end}) {
        if (p->column < n.L || p->column > n.R || p->row < n.T || p->row > n.B)
            return false;
        // An end half a cell right of the right border, or half a cell below the bottom one,
        // lies outside.
        if (p->column == n.R && (p->anchor & 1) != 0)
            return false;
        if (p->row == n.B && p->anchor >= 2)
            return false;
    }
    return true;
}

bool patternInSelection(const PatternRecord& p, const Nodes& n)
{
    return p.left >= n.L && p.right < n.R && p.top >= n.T && p.bottom < n.B;
}

bool specialInSelection(const SpecialRecord& s, const ChartView& view, const EditState& sel)
{
    CellPoint at = s.position;
    at.column -= view.iFirstCol;
    at.row -= view.iFirstRow;
    int32_t x = 0, y = 0;
    CellPointToPixel(at, x, y, view);
    return x >= sel.iSelX1 && x <= sel.iSelX2 && y >= sel.iSelY1 && y <= sel.iSelY2;
}

void moveLine(LineRecord& l, const Area& a)
{
    l.start.column -= a.left, l.start.row -= a.top;
    l.end.column -= a.left, l.end.row -= a.top;
}

void movePattern(PatternRecord& p, const Area& a)
{
    p.left -= a.left, p.right -= a.left;
    p.top -= a.top, p.bottom -= a.top;
}

void writeKey(ByteWriter& out, const CColorKey& key)
{
    for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
        const KeySymbol s = key.GetKeySymbol(i);
        out.i32(s.glyph);
        for (int32_t v : s.spare)
            out.i32(v);
        for (int32_t v : s.reserved)
            out.i32(v);
    }
    for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
        chartfile::WriteColor(out, key.GetSymbolFloss(i));
        chartfile::WriteColor(out, key.GetSymbolFloss2(i));
    }
    for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
        const KeyLine l = key.GetKeyLine(i);
        out.i32(l.style);
        out.f32(l.factor1);
        out.f32(l.factor2);
    }
    for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
        chartfile::WriteColor(out, key.GetLineFloss(i));
        chartfile::WriteColor(out, key.GetLineFloss2(i));
    }
}

// The glyph boxes of a font library: one pattern per character, 19 to a row of boxes.
std::vector<PatternRecord> glyphPatterns(const ChartHeader& h, const ChartView& view)
{
    std::vector<PatternRecord> out;
    for (int32_t k = 0; k <= h.iPatternCount; ++k) {
        const int32_t code = h.iFirstChar + k;
        PatternRecord p;
        StringToFixedBytes(p.name, code == 32 ? std::string("sp") : std::string(1, static_cast<char>(code)));
        p.left = (k % 19) * h.iGlyphWidth;
        p.top = (k / 19) * h.iGlyphHeight;
        p.right = p.left + h.iGlyphWidth - 1;
        p.bottom = p.top + h.iGlyphHeight - 1;
        FitGlyphWidth(view, p);
        out.push_back(p);
    }
    return out;
}

// Puts the new file in place of `target`, keeping the old one as `backup`. Nothing changes on
// disk unless the new file is complete; returns whether a backup was made.
void commitWithBackup(const fs::path& temporary, const fs::path& target, const fs::path& backup, bool makeBackup)
{
    std::error_code ec;
    fs::path backupTemp;
    if (makeBackup && fs::exists(target, ec)) {
        // A second name for the old file first, so that the old file and the old backup both
        // stay until the new file is in place.
        backupTemp = backup;
        backupTemp += ".tmp";
        fs::remove(backupTemp, ec);
        fs::create_hard_link(target, backupTemp, ec);
        if (ec)
            fs::copy_file(target, backupTemp, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fs::remove(temporary, ec);
            throw RuntimeError::fromErrno(ec.value(), "Save Chart");
        }
    }
    try {
        CommitTemporary(temporary, target);
    } catch (...) {
        if (!backupTemp.empty())
            fs::remove(backupTemp, ec);
        throw;
    }
    if (!backupTemp.empty()) {
        fs::rename(backupTemp, backup, ec);
        if (ec)
            fs::remove(backupTemp, ec);
    }
}

void setElementCounts(ChartHeader& header, const CGMGraph& graph)
{
    header.iLineCount = graph.iCountLines();
    header.iSpecialCount = graph.iCountSpecials();
    header.iStitchCount = graph.iCountStitches();
    header.iPatternCount = graph.iCountPatterns();
    header.iDelGridCount = graph.iCountDelGrid();
    header.iAnnotateCount = graph.iCountAnnotate();
}

void reportSaveFailure(const RuntimeError& e)
{
    std::string text;
    if (e.number() == errnum::kDiskFull)
        text = "Not enough room on the disk to save the chart " + NumberText(int64_t{e.number()});
    else {
        text = ErrorText(e.number());
        if (text.empty())
            text = "Could not save the chart " + NumberText(int64_t{e.number()});
    }
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::Exclamation, "Save Chart");
}

// The stitched cells of the grid's columns first to last, column by column, each at its place
// in the saved area. The grid is read a row at a time across a band of columns (the order the
// grid keeps them in) and written out down the columns of the band.
// The records go to the file a block at a time: a full chart's million cells would otherwise be
// gathered into a second copy of the whole file in memory, which in a fresh process costs more
// than writing it. The band and the block are small enough to stay in the processor's cache
// while they are walked, which is most of what a first save of a full chart spends above the
// write itself.
void writeCells(TemporaryBeside& out, int32_t handle, int32_t firstColumn, int32_t lastColumn, int32_t firstRow,
                int32_t lastRow, const Area& area)
{
    if (firstColumn > lastColumn || firstRow > lastRow)
        return;
    constexpr int32_t kBand = 16;
    constexpr size_t kBlockBytes = (size_t{256} << 10) / chartfile::kCellBytes * chartfile::kCellBytes;
    const auto rows = static_cast<size_t>(lastRow - firstRow + 1);
    std::vector<SymbolCell> band(rows * kBand);
    std::vector<uint8_t> block(kBlockBytes);
    size_t used = 0;
    for (int32_t left = firstColumn; left <= lastColumn; left += kBand) {
        const int32_t width = std::min(kBand, lastColumn - left + 1);
        const auto stride = static_cast<size_t>(width);
        for (size_t r = 0; r < rows; ++r)
            pbGetSymbolRow(handle, left, firstRow + static_cast<int32_t>(r), std::span(band).subspan(r * stride, stride));
        for (int32_t c = 0; c < width; ++c)
            for (size_t r = 0; r < rows; ++r) {
                const SymbolCell& cell = band[r * stride + static_cast<size_t>(c)];
                if (!cell.isStitched())
                    continue;
                if (used == block.size()) {
                    out.write(block);
                    used = 0;
                }
                const CellPoint at{left + c - area.left, firstRow + static_cast<int32_t>(r) - area.top, 0};
                chartfile::PackCell(at, cell, block.data() + used);
                used += chartfile::kCellBytes;
            }
    }
    out.write(std::span(block).first(used));
}

} // namespace

void FitGlyphWidth(const ChartView& view, PatternRecord& pattern)
{
    if (!ActiveGraph)
        return;
    CGMGraph& graph = *ActiveGraph;
    const int32_t handle = graph.GraphHandle();
    const int32_t left = pattern.left, top = pattern.top, right = pattern.right, bottom = pattern.bottom;
    const int32_t w = std::max(1, view.iCellWidth);

    // Only rows and columns of the grid hold cells; a box reaching past it is searched no further.
    const int32_t firstRow = std::max(top, 0), lastRow = std::min(bottom, view.iBlackboardHeight - 1);
    auto columnUsed = [&](int32_t column) {
        SymbolCell cell;
        if (column < 0 || column >= view.iBlackboardWidth)
            return false;
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            pbGetSymbolArray(handle, column, row, cell);
            // Only cells the file keeps count: a shape without a symbol is not saved, and a box
            // fitted to it would change again at the next save.
            if (cell.isStitched())
                return true;
        }
        return false;
    };
    int32_t newLeft = right;
    for (int32_t c = std::max(left, 0); c <= std::min(right, view.iBlackboardWidth - 1); ++c)
        if (columnUsed(c)) {
            newLeft = c;
            break;
        }
    int32_t newRight = left;
    for (int32_t c = std::min(right, view.iBlackboardWidth - 1); c >= std::max(left, 0); --c)
        if (columnUsed(c)) {
            newRight = c;
            break;
        }
    if (newLeft == left && newRight == right)
        return;

    int64_t edge = (static_cast<int64_t>(newRight) + 1) * w;
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(handle, i, l);
        auto inColumns = [&](const CellPoint& p) { return p.column >= left && p.column <= right + 1; };
        auto inRows = [&](const CellPoint& p) { return p.row >= top && p.row <= bottom + 1; };
        if (!inColumns(l.start) || !inColumns(l.end) || !inRows(l.start) || !inRows(l.end))
            continue;
        if ((l.end.column == right + 1 && l.end.anchor != 0 && l.end.anchor != 2) ||
            (l.end.row == bottom + 1 && l.end.anchor >= 2))
            continue;
        newLeft = std::min({newLeft, l.start.column, l.end.column});
        for (const CellPoint* p : {&l.start, &l.end}) {
            int32_t x = 0, y = 0;
            CellPointToPixel(*p, x, y, view);
            if (x > edge) {
                newRight += static_cast<int32_t>((x - edge + w - 1) / w);
                edge = (static_cast<int64_t>(newRight) + 1) * w;
            }
        }
    }
    if (newLeft == left && newRight == right)
        return;

    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        const SpecialRecord s = graph.GetSpecial(i);
        if (s.position.row < top || s.position.row > bottom || s.position.column < left || s.position.column > right)
            continue;
        if (s.position.column < newLeft)
            newLeft = s.position.column;
        else if (s.position.column > newRight)
            newRight = s.position.column;
    }
    if ((newLeft == left && newRight == right) || newLeft > newRight)
        return;
    pattern.left = newLeft;
    pattern.right = newRight;
}

bool SaveChart(int32_t slot, const fs::path& folder, bool selectionOnly, bool keyOnly, const std::string& paletteChart)
{
    if (!ActiveGraph || slot < 0 || slot >= kSlotCount)
        return false;
    ChartFileHooks& hooks = CurrentChartFileHooks();
    CGMGraph& graph = *ActiveGraph;
    const ChartView view = ChartViews.at(static_cast<size_t>(slot));
    const EditState& sel = EditStates.at(static_cast<size_t>(slot));
    ChartHeader& header = ChartHeaders.at(static_cast<size_t>(slot));
    const CColorKey& key = graph.ColorKey();
    const int32_t kind = header.iLibraryKind;
    // The pointer goes before a failure is reported, so the message box is not under the hourglass.
    std::optional<BusyPointerScope> busy;
    busy.emplace(ShownBy(hooks));

    const fs::path programFolder = paths::userDataFolder();
    std::error_code ec;
    if (kind == kFontLibrary)
        fs::create_directories(programFolder / "FontLibrary", ec);
    else if (kind == kPatternLibrary)
        fs::create_directories(programFolder / "PatternLibrary", ec);

    // The saved area. A chart with nothing used saves an empty area at 0, 0.
    Area area;
    if (view.iUsedLeft >= 0)
        area = {view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom};
    if (kind == kFontLibrary)
        area.left = 0, area.top = 0;

    Nodes nodes;
    std::vector<LineRecord> lines;
    std::vector<SpecialRecord> specials;
    std::vector<PatternRecord> patterns;
    if (!keyOnly) {
        for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
            LineRecord l;
            pbGetLineArray(graph.GraphHandle(), i, l);
            lines.push_back(l);
        }
        for (int32_t i = 0; i <= graph.iCountSpecials(); ++i)
            specials.push_back(graph.GetSpecial(i));
        for (int32_t i = 0; i <= graph.iCountPatterns(); ++i)
            patterns.push_back(graph.GetPattern(i));
    }
    if (selectionOnly) {
        const int32_t cw = std::max(1, view.iCellWidth), ch = std::max(1, view.iCellHeight);
        area.left = view.iFirstCol + IntDiv(sel.iSelX1, cw);
        area.right = view.iFirstCol + IntDiv(sel.iSelX2, cw) - 1;
        area.top = view.iFirstRow + IntDiv(sel.iSelY1, ch);
        area.bottom = view.iFirstRow + IntDiv(sel.iSelY2, ch) - 1;
        nodes.L = IntDiv(view.iFirstCol * cw + sel.iSelX1 + view.iHalfCellWidth, cw);
        nodes.R = IntDiv(view.iFirstCol * cw + sel.iSelX2 + view.iHalfCellWidth, cw);
        nodes.T = IntDiv(view.iFirstRow * ch + sel.iSelY1 + view.iHalfCellHeight, ch);
        nodes.B = IntDiv(view.iFirstRow * ch + sel.iSelY2 + view.iHalfCellHeight, ch);
        std::erase_if(lines, [&](const LineRecord& l) { return !lineInSelection(l, nodes); });
        std::erase_if(specials, [&](const SpecialRecord& s) { return !specialInSelection(s, view, sel); });
        std::erase_if(patterns, [&](const PatternRecord& p) { return !patternInSelection(p, nodes); });
    }

    const std::string name = Trim(graph.ChartName());
    fs::path target;
    fs::path backup;
    if (keyOnly) {
        const std::string file = (paletteChart.empty() ? std::string("palette") : paletteChart) + ".GMX";
        target = FindCaseInsensitive(programFolder, file);
        if (target.empty())
            target = programFolder / file;
    } else {
        const fs::path dir = kind == kFontLibrary      ? programFolder / "FontLibrary"
                             : kind == kPatternLibrary ? programFolder / "PatternLibrary"
                                                       : folder;
        target = FindCaseInsensitive(dir, name + ".GMX");
        if (target.empty())
            target = dir / (name + ".GMX");
        backup = FindCaseInsensitive(dir, name + ".BKX");
        if (backup.empty())
            backup = dir / (name + ".BKX");
    }

    // The header slot describes the file.
    header.iKeySymbolCount = key.NoOfSymbols();
    header.iKeyFlossCount = key.NoOfSymbols();
    header.iKeyLineCount = key.NoOfLines();
    setElementCounts(header, graph);
    // A font library has one glyph box per character, at most 256 of them.
    if (kind == kFontLibrary)
        header.iPatternCount =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{header.iLastChar} - header.iFirstChar, -1, 255));
    header.iThreadCount = view.iThreadCount;
    header.iAspectHeight = view.iAspectHeight;
    header.iAspectWidth = view.iAspectWidth;
    header.lFabricColor = view.lFabricColor;
    header.iGridStyle = view.iGridStyle;
    header.iCountEvery = view.iCountEveryCols;
    CopyFixedBytes(header.sFabricName, view.FabricEntry.shortName);
    header.iSavedWidth = area.right - area.left + 1;
    header.iSavedHeight = area.bottom - area.top + 1;
    header.iSavedLeft = area.left;
    header.iSavedTop = area.top;
    PrintSettingsToHeader(slot, header);
    if (keyOnly) {
        header.iLineCount = header.iSpecialCount = header.iStitchCount = -1;
        header.iPatternCount = header.iDelGridCount = header.iAnnotateCount = -1;
    } else if (selectionOnly) {
        header.iLineCount = static_cast<int32_t>(lines.size()) - 1;
        header.iSpecialCount = static_cast<int32_t>(specials.size()) - 1;
        header.iPatternCount = static_cast<int32_t>(patterns.size()) - 1;
        header.iStitchCount = header.iDelGridCount = header.iAnnotateCount = -1;
    }
    header.iZoomCode = ZoomCodeOfCellSize(view.iCellSize);
    // The chart object never holds records of the dropped kinds; none are written.
    const ChartHeader written = [&] {
        ChartHeader h = header;
        h.iStitchCount = h.iDelGridCount = h.iAnnotateCount = -1;
        return h;
    }();

    // Room for everything before the cells at once.
    ByteWriter out;
    out.reserve(2 + chartfile::kHeaderBytes + (patterns.size() + 200) * chartfile::kPatternBytes +
                static_cast<size_t>(key.NoOfSymbols() + 1) * (chartfile::kKeySymbolBytes + 2 * chartfile::kColorBytes) +
                5 * (chartfile::kKeyLineBytes + 2 * chartfile::kColorBytes) + lines.size() * chartfile::kLineBytes +
                specials.size() * chartfile::kSpecialBytes);
    out.i16(kChartFileVersion);
    WriteChartHeader(out, written);
    if (!keyOnly) {
        if (kind == kFontLibrary && !selectionOnly)
            patterns = glyphPatterns(header, ChartViews.at(static_cast<size_t>(slot)));
        for (PatternRecord& p : patterns) {
            movePattern(p, area);
            chartfile::WritePattern(out, p);
        }
    }
    writeKey(out, key);
    if (!keyOnly) {
        for (LineRecord& l : lines) {
            moveLine(l, area);
            chartfile::WriteLine(out, l);
        }
        for (SpecialRecord& s : specials) {
            s.position.column -= area.left;
            s.position.row -= area.top;
            chartfile::WriteSpecial(out, s);
        }
    }

    try {
        TemporaryBeside file(target);
        file.write(out.data());
        if (!keyOnly) {
            // Only stitched cells, column by column; never a cell outside the grid.
            const int32_t firstColumn = std::max(area.left, 0);
            const int32_t lastColumn = std::min(area.right, view.iBlackboardWidth - 1);
            const int32_t firstRow = std::max(area.top, 0), lastRow = std::min(area.bottom, view.iBlackboardHeight - 1);
            writeCells(file, graph.GraphHandle(), firstColumn, lastColumn, firstRow, lastRow, area);
        }
        commitWithBackup(file.finish(), target, backup, !keyOnly);
    } catch (const RuntimeError& e) {
        busy.reset();
        reportSaveFailure(e);
        return false;
    }

    if (!selectionOnly && !keyOnly) {
        ChartViews.at(static_cast<size_t>(slot)).iModified = 0;
        graph.ResetUndo();
    }
    if (keyOnly) {
        setElementCounts(header, graph);
    } else {
        hooks.updateRecentFiles(target.string());
    }
    if (FontLibraryHooks* libraries = Installed<FontLibraryHooks>::get(); libraries && kind == kFontLibrary)
        libraries->fontLibrarySaved(Trim(FixedBytesToString(header.sChartName)));
    return true;
}

} // namespace gmh
