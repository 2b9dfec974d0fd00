// The chart file reader, every version from 5000 to 5050.
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/ChartFileSections.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ErrorText.h"
#include "document/KeyEntryDefaults.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/BusyPointer.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"

namespace gmh {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMaxBlackboard = 1000;
constexpr int32_t kMaxAspect = 100;
constexpr int32_t kMaxGlyphSize = 100;
constexpr int32_t kMaxGlyphSpacing = 100;
const std::string kTitle = "Read Chart";

void say(const std::string& text, const std::string& title = kTitle)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// Everything a file holds, taken apart and checked before the chart is touched. The cells stay
// in the file's bytes until the chart takes them in.
struct FileContents {
    FileBytes bytes;
    int16_t version = 0;
    ChartHeader header;
    std::vector<PatternRecord> patterns;
    ChartFileKey key;
    std::vector<LineRecord> lines;
    std::vector<SpecialRecord> specials;
    FileCells cells;
    bool glyphReplaced = false; // a key entry's glyph code was not in the symbol font
};

FileContents takeApart(ChartFileSections& file, const ChartView& view, bool keyOnly)
{
    FileContents f;
    f.version = file.version();
    HeaderConversionContext context;
    context.gridStyle = view.iGridStyle;
    context.countEvery = view.iCountEveryCols;
    context.textFont = CurrentChartFileHooks().textFont();
    ChartHeader base;
    InitHeaderDefaults(base, context.textFont);
    f.header = file.header(base, context);
    f.patterns = file.patterns(f.header);
    f.key = file.key(f.header);
    f.glyphReplaced = ReplaceUnknownGlyphs(f.key);
    f.lines = file.lines(f.header);
    f.specials = file.specials(f.header);
    file.skipDropped(f.header);
    if (!keyOnly)
        f.cells = file.cells();
    return f;
}

struct Fit {
    int32_t loadLeft = 0, loadTop = 0;
    int32_t width = 0, height = 0; // blackboard
    bool enlarged = false, tooBig = false;
};

// What a read places on the blackboard along one axis, in cells counted from the saved area's
// first: the saved area and every named pattern. A writer saves the used box, which leaves out
// patterns over empty cells, and stores the patterns relative to it, wherever they lie; fitting
// the board to them as well keeps every pattern of the chart on any board it is opened in, while
// the saved area stays the used box that the file, Paste From File and the status line know.
struct Span {
    int64_t first = 0, last = -1;
};

// The patterns a read places: rectangles that lie on the board's side of its first column and
// row where the saved area was saved. One before them never was on a board (a crafted file, or
// a font library's glyph box widened past column 0) and is skipped as any record off the grid.
std::vector<PatternRecord> placedPatterns(const std::vector<PatternRecord>& patterns, const ChartHeader& h)
{
    const int64_t left = std::max(h.iSavedLeft, 0), top = std::max(h.iSavedTop, 0);
    std::vector<PatternRecord> placed;
    std::copy_if(patterns.begin(), patterns.end(), std::back_inserter(placed), [&](const PatternRecord& p) {
        return p.left <= p.right && p.top <= p.bottom && p.left + left >= 0 && p.top + top >= 0;
    });
    return placed;
}

Span spanOf(int32_t savedSize, const std::vector<PatternRecord>& placed, int32_t PatternRecord::*low,
            int32_t PatternRecord::*high)
{
    Span span{0, int64_t{savedSize} - 1};
    for (const PatternRecord& p : placed) {
        span.first = std::min<int64_t>(span.first, p.*low);
        span.last = std::max<int64_t>(span.last, p.*high);
    }
    return span;
}

// Places the span on the blackboard along one axis, the saved area where it was saved when the
// span fits there (the span starts on the board there). False (after saying so) when the span
// cannot fit even at 0.
bool fitAxis(const Span& span, int32_t& load, int32_t& board, bool& enlarged, bool& tooBig, const char* unit)
{
    int64_t at = std::max(load, 0);
    if (at + span.last >= board) {
        int64_t need = (at + span.last + 10) / 10 * 10; // the far edge rounded up to ten
        if (need <= kMaxBlackboard) {
            if (need <= kMaxBlackboard - 30)
                need += 30;
            enlarged = true;
            board = static_cast<int32_t>(need);
        } else {
            at = -span.first;
            tooBig = true;
            const int64_t size = span.last - span.first + 1;
            if (size - 1 >= board) {
                say("The chart is too large for the blackboard by" + NumberText(size - board) + " " + unit);
                return false;
            }
        }
    }
    // Within the board now: the load position fits a Long.
    load = static_cast<int32_t>(at);
    return true;
}

// Moves a file position to its load position. False when it falls off the grid (columns and
// rows above the given last ones); the sum of a crafted coordinate and the load position may
// exceed a Long.
bool loadAt(CellPoint& p, const Fit& fit, int32_t lastColumn, int32_t lastRow)
{
    const int64_t column = int64_t{p.column} + fit.loadLeft;
    const int64_t row = int64_t{p.row} + fit.loadTop;
    if (column < 0 || row < 0 || column > lastColumn || row > lastRow)
        return false;
    p.column = static_cast<int32_t>(column);
    p.row = static_cast<int32_t>(row);
    return true;
}

// A line end may lie on the outer grid lines, but not half a cell beyond them.
bool lineEndOnGrid(const CellPoint& p, const ChartView& v)
{
    if (p.column < 0 || p.row < 0 || p.column > v.iBlackboardWidth || p.row > v.iBlackboardHeight)
        return false;
    if (p.column == v.iBlackboardWidth && p.anchor != 0 && p.anchor != 2)
        return false;
    return !(p.row == v.iBlackboardHeight && p.anchor != 0 && p.anchor != 1);
}

void reportReadFailure(const RuntimeError& e)
{
    say("Error # " + NumberText(int64_t{e.number()}) + " was generated by " + e.source() + "\r" + e.description(), "Error");
    std::string text = ErrorText(e.number());
    if (text.empty())
        text = "Error" + NumberText(int64_t{e.number()}) + " encountered on reading file";
    say(text);
}

// The file taken apart and checked; nothing when it is refused (after saying why).
std::optional<FileContents> readContents(const fs::path& path, const ChartView& view, bool keyOnly)
{
    try {
        FileBytes bytes = ReadChartFileBytes(path);
        ChartFileSections file(bytes);
        if (file.version() < kOldestChartFileVersion) {
            say("This is not a Gridmoor Home file");
            return std::nullopt;
        }
        if (file.version() > kChartFileVersion) {
            say("This is a release " + std::to_string(file.version()) +
                " file which this program cannot read. Contact Quenmark Software for more information.");
            return std::nullopt;
        }
        FileContents f = takeApart(file, view, keyOnly);
        // Moving the vector keeps its buffer, where the cells point.
        f.bytes = std::move(bytes);
        if (!keyOnly && (f.header.iAspectHeight <= 0 || f.header.iAspectWidth <= 0))
            throw RuntimeError(errnum::kSubscriptOutOfRange, "The chart file is damaged: its grid aspect is not a size", kTitle);
        return f;
    } catch (const RuntimeError& e) {
        reportReadFailure(e);
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Counts are checked against the file's length, but a large file may still not fit.
        reportReadFailure(RuntimeError(errnum::kOutOfMemory, RuntimeError::describe(errnum::kOutOfMemory), kTitle));
        return std::nullopt;
    }
}

// The warnings about the key, and the header values a file may hold out of range.
void warnAndNormalise(FileContents& f)
{
    ChartHeader& h = f.header;
    // An absurd aspect would give cells too wide for any later arithmetic; the options allow the
    // same range.
    h.iAspectHeight = std::min(h.iAspectHeight, kMaxAspect);
    h.iAspectWidth = std::min(h.iAspectWidth, kMaxAspect);
    // A font library's glyph size and spacing within what Font Library Properties allows, so
    // that laying out text or glyph boxes stays far from overflow; a size below 1 still marks a
    // chart that never was a font library.
    for (int32_t* field : {&h.iGlyphWidth, &h.iGlyphHeight})
        *field = std::clamp(*field, -1, kMaxGlyphSize);
    for (int32_t* field : {&h.iLineSpacing, &h.iCharSpacing})
        *field = std::clamp(*field, -1, kMaxGlyphSpacing);
    if (h.iKeySymbolCount > kMaxSymbolEntry)
        say("This chart has more symbols in the color key than are allowed.\nExtra symbols will be dropped from "
            "the color key and possibly the chart");
    if (f.glyphReplaced)
        say("A symbol of this chart's color key is not in the symbol font.\nIt is shown as the default symbol.");
    if (h.PrintExtras[9] == 0)
        h.PrintExtras[9] = 100;
}

// The chart starts afresh: no lines, an empty grid of the blackboard's size, enlarged as the fit
// says.
void startAfresh(CGMGraph& graph, ChartView& view, const Fit& fit, bool libraryChart, ChartFileHooks& hooks)
{
    if (fit.enlarged) {
        view.iBlackboardWidth = fit.width;
        view.iBlackboardHeight = fit.height;
    }
    pbInitSymbolArray(graph.GraphHandle(), view);
    pbInitLineArray(graph.GraphHandle(), graph.MaxLines(), 0);
    graph.setiCountLines(-1);
    if (fit.enlarged && !libraryChart) {
        hooks.blackboardEnlarged(view);
        say("Blackboard has been enlarged to load this chart");
    }
}

// What the view and the slot's print settings take from the header.
void takeView(ChartView& view, int32_t slot, const FileContents& f, bool libraryChart, ChartFileHooks& hooks)
{
    const ChartHeader& h = f.header;
    view.iThreadCount = h.iThreadCount;
    view.iAspectHeight = h.iAspectHeight;
    view.iAspectWidth = h.iAspectWidth;
    view.lFabricColor = h.lFabricColor;
    view.iGridStyle = h.iGridStyle;
    view.iCountEveryCols = h.iCountEvery;
    view.iCountEveryRows = h.iCountEvery;
    CopyFixedBytes(view.FabricEntry.shortName, std::span<const uint8_t>(h.sFabricName).first(15));
    if (!libraryChart && h.iZoomCode > 0 && h.iZoomCode <= 9) {
        view.iZoom = h.iZoomCode - 1;
        SetZoomGeometry(view);
        hooks.zoomChanged(view);
    }
    if (f.version >= 5030)
        HeaderToPrintSettings(slot, h);
}

// Every element store starts empty, with room for what the file announces.
void emptyStores(CGMGraph& graph, const ChartHeader& h, bool keyOnly)
{
    graph.setiCountSpecials(-1);
    graph.setiCountPatterns(-1);
    graph.setiCountStitches(-1);
    graph.setiCountDelGrid(-1);
    graph.setiCountAnnotate(-1);
    if (keyOnly)
        return;
    if (h.iLineCount >= graph.MaxLines())
        graph.setMaxLines(IntDiv(h.iLineCount, 100) * 100 + 100);
    if (h.iSpecialCount >= graph.MaxSpecials())
        graph.setMaxSpecials(IntDiv(h.iSpecialCount, 100) * 100 + 100);
}

void addPatterns(CGMGraph& graph, const std::vector<PatternRecord>& patterns, const Fit& fit, const ChartView& view)
{
    const int32_t lastColumn = view.iBlackboardWidth - 1, lastRow = view.iBlackboardHeight - 1;
    for (PatternRecord p : patterns) {
        CellPoint topLeft{p.left, p.top, 0}, bottomRight{p.right, p.bottom, 0};
        if (!loadAt(topLeft, fit, lastColumn, lastRow) || !loadAt(bottomRight, fit, lastColumn, lastRow))
            continue;
        p.left = topLeft.column, p.top = topLeft.row;
        p.right = bottomRight.column, p.bottom = bottomRight.row;
        if (p.left <= p.right && p.top <= p.bottom)
            graph.AddPattern(false, p);
    }
}

// The symbol and line-style entries with their colors; the header's key counts follow what the
// key kept.
void addKey(CColorKey& key, FileContents& f)
{
    ChartHeader& h = f.header;
    // Entries past the 108th are refused by the key; their colors go nowhere.
    for (size_t i = 0; i < f.key.symbols.size(); ++i) {
        KeySymbol s = f.key.symbols[i];
        InitKeySymbol(s);
        const int32_t index = key.AddSymbolKey(s);
        if (index < 0)
            continue;
        ColorKeyColor c1 = f.key.symbolColors1[i];
        key.SetSymbolFloss(index, c1);
        if (f.version == kChartFileVersion) {
            ColorKeyColor c2 = f.key.symbolColors2[i];
            key.SetSymbolFloss2(index, c2);
        }
    }
    if (h.iKeySymbolCount > kMaxSymbolEntry)
        h.iKeySymbolCount = key.NoOfSymbols();

    // Line-style entries: at most five, each given a slot code of its own.
    if (h.iKeyLineCount > kMaxLineEntry)
        say("This chart has more line styles in the color key than are allowed.\nExtra lines will be dropped from "
            "the color key and possibly the chart");
    LineStyleSlots slots{};
    for (size_t i = 0; i < f.key.lines.size() && i <= static_cast<size_t>(kMaxLineEntry); ++i) {
        KeyLine l = f.key.lines[i];
        AssignLineStyleCode(l, slots);
        const int32_t index = key.AddLineKey(l);
        if (index < 0)
            continue;
        ColorKeyColor c1 = f.key.lineColors1[i];
        ColorKeyColor c2 = f.key.lineColors2[i];
        key.SetLineFloss(index, c1);
        if (f.version == kChartFileVersion)
            key.SetLineFloss2(index, c2);
    }
    h.iKeyLineCount = std::min(h.iKeyLineCount, kMaxLineEntry);
    if (!f.key.lines.empty())
        return;
    // Versions that keep no line styles still have lines, which take entry 0: the key gets that
    // entry (the first style, no color yet), or a copy or paste of the chart would hold lines
    // that name a style nobody has.
    h.iKeyLineCount = -1;
    if (f.lines.empty())
        return;
    KeyLine first;
    AssignLineStyleCode(first, slots);
    h.iKeyLineCount = key.AddLineKey(first);
}

// Lines, knots and cells at their load positions; what falls off the grid or names what the
// key does not hold is skipped.
// Puts cells onto the grid through a band of columns held row by row. A file lists its cells
// column by column while the grid keeps rows, so placing them one at a time would touch a new
// stretch of memory at every cell; a band is written back a row at a time when a cell falls
// outside it. Only the cells put are written, so a file in any order loads the same, its last
// listing of a cell winning.
class BandPlacer {
public:
    BandPlacer(int32_t handle, int32_t lastColumn, int32_t lastRow)
        : handle_(handle), lastColumn_(lastColumn), cells_(band(lastRow)), put_(cells_.size(), 0)
    {
    }
    ~BandPlacer() { flush(); }
    BandPlacer(const BandPlacer&) = delete;
    BandPlacer& operator=(const BandPlacer&) = delete;

    void put(int32_t column, int32_t row, const SymbolCell& cell)
    {
        const int32_t left = column - column % kBand;
        if (left != left_) {
            flush();
            left_ = left;
        }
        const size_t at = static_cast<size_t>(row) * kBand + static_cast<size_t>(column - left);
        cells_[at] = cell;
        put_[at] = 1;
        top_ = std::min(top_, row);
        bottom_ = std::max(bottom_, row);
    }

private:
    static constexpr int32_t kBand = 64;
    static size_t band(int32_t lastRow) { return (static_cast<size_t>(std::max(lastRow, 0)) + 1) * kBand; }

    void flush()
    {
        if (left_ < 0)
            return;
        const size_t width = static_cast<size_t>(std::min(kBand, lastColumn_ - left_ + 1));
        SymbolCell run[kBand];
        for (int32_t row = top_; row <= bottom_; ++row) {
            const size_t at = static_cast<size_t>(row) * kBand;
            const auto first = std::find(put_.begin() + at, put_.begin() + at + width, 1) - put_.begin();
            if (static_cast<size_t>(first) == at + width)
                continue;
            pbGetSymbolRow(handle_, left_, row, std::span(run, width));
            for (size_t k = 0; k < width; ++k)
                if (put_[at + k]) {
                    run[k] = cells_[at + k];
                    put_[at + k] = 0;
                }
            pbSetSymbolRow(handle_, left_, row, std::span<const SymbolCell>(run, width));
        }
        left_ = -1;
        top_ = INT32_MAX;
        bottom_ = -1;
    }

    int32_t handle_;
    int32_t lastColumn_;
    std::vector<SymbolCell> cells_;
    std::vector<uint8_t> put_;
    int32_t left_ = -1;
    int32_t top_ = INT32_MAX, bottom_ = -1;
};

void addBody(CGMGraph& graph, const FileContents& f, const Fit& fit, const ChartView& view)
{
    const int32_t lastColumn = view.iBlackboardWidth - 1, lastRow = view.iBlackboardHeight - 1;
    for (LineRecord l : f.lines) {
        if (l.keyLine > f.header.iKeyLineCount || l.keyLine < 0)
            l.keyLine = 0;
        if (loadAt(l.start, fit, lastColumn + 1, lastRow + 1) && loadAt(l.end, fit, lastColumn + 1, lastRow + 1) &&
            lineEndOnGrid(l.start, view) && lineEndOnGrid(l.end, view))
            graph.AddLine(false, l);
    }
    const int32_t symbols = graph.ColorKey().NoOfSymbols() + 1;
    for (SpecialRecord s : f.specials) {
        if (s.position.anchor == 3)
            s.position.anchor = 2;
        if (loadAt(s.position, fit, lastColumn, lastRow) && s.symbol <= symbols)
            graph.AddSpecial(false, s);
    }
    BandPlacer grid(graph.GraphHandle(), lastColumn, lastRow);
    for (size_t i = 0; i < f.cells.size(); ++i) {
        CellFileRecord c = f.cells[i];
        const auto& p = c.cell.part;
        if (c.cell.shape > kMaxShape || p[0] > symbols || p[1] > symbols || p[2] > symbols || p[3] > symbols)
            continue;
        if (loadAt(c.point, fit, lastColumn, lastRow))
            grid.put(c.point.column, c.point.row, c.cell);
    }
}

// The file found, taken apart and placed on the blackboard: what a read would take in.
struct CheckedFile {
    fs::path path;
    FileContents contents;
    Fit fit;
};

// Nothing when the file is missing or refused (after saying why); nothing is changed either way.
std::optional<CheckedFile> checkFile(const ChartView& view, const fs::path& folder, const std::string& fileName,
                                     bool keyOnly)
{
    const fs::path path = FindCaseInsensitive(folder, fileName);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        say(ErrorText(errnum::kFileNotFound));
        return std::nullopt;
    }
    std::optional<FileContents> contents = readContents(path, view, keyOnly);
    if (!contents)
        return std::nullopt;
    const ChartHeader& h = contents->header;
    // A palette chart gives its key alone: the blackboard keeps its size whatever area the file
    // saved, and no area refuses it (a new chart would otherwise start enlarged by a body it
    // never takes).
    if (keyOnly)
        return CheckedFile{path, std::move(*contents), Fit{0, 0, view.iBlackboardWidth, view.iBlackboardHeight}};
    // The saved area and the patterns on the blackboard; nothing changes when they cannot fit.
    const std::vector<PatternRecord> patterns = placedPatterns(contents->patterns, h);
    Fit fit{h.iSavedLeft, h.iSavedTop, view.iBlackboardWidth, view.iBlackboardHeight};
    if (!fitAxis(spanOf(h.iSavedWidth, patterns, &PatternRecord::left, &PatternRecord::right), fit.loadLeft,
                 fit.width, fit.enlarged, fit.tooBig, "columns") ||
        !fitAxis(spanOf(h.iSavedHeight, patterns, &PatternRecord::top, &PatternRecord::bottom), fit.loadTop,
                 fit.height, fit.enlarged, fit.tooBig, "rows"))
        return std::nullopt;
    return CheckedFile{path, std::move(*contents), fit};
}

} // namespace

bool CheckChartFile(const ChartView& view, const fs::path& folder, const std::string& fileName)
{
    return checkFile(view, folder, fileName, false).has_value();
}

ReadChartResult ReadChart(int32_t slot, ChartView& view, const fs::path& folder, const std::string& fileName,
                          bool keyOnly, bool libraryChart)
{
    ReadChartResult result;
    if (!ActiveGraph || slot < 0 || slot >= kSlotCount)
        return result;
    ChartFileHooks& hooks = CurrentChartFileHooks();
    CGMGraph& graph = *ActiveGraph;

    std::optional<CheckedFile> checked = checkFile(view, folder, fileName, keyOnly);
    if (!checked)
        return result;
    const fs::path& path = checked->path;
    FileContents& f = checked->contents;
    ChartHeader& h = f.header;
    const Fit& fit = checked->fit;
    warnAndNormalise(f);

    // From here on the file is accepted and goes into the chart.
    BusyPointerScope busy(ShownBy(hooks));
    startAfresh(graph, view, fit, libraryChart, hooks);
    graph.ColorKey().DeleteColorKey();
    if (!keyOnly)
        takeView(view, slot, f, libraryChart, hooks);
    emptyStores(graph, h, keyOnly);
    if (!keyOnly) {
        CellGeometryFromAspect(view);
        addPatterns(graph, f.patterns, fit, view);
    }
    addKey(graph.ColorKey(), f);
    if (!keyOnly)
        addBody(graph, f, fit, view);

    if (fit.tooBig)
        say("The chart was too big to load at its last position");

    if (keyOnly) {
        graph.setiCountLines(-1);
    } else {
        h.iDelGridCount = h.iAnnotateCount = h.iStitchCount = -1;
        HoldKeyPictureOnBoard(h, view.iBlackboardWidth, view.iBlackboardHeight);
        ChartHeaders.at(static_cast<size_t>(slot)) = h;
        // The used box as the chart now stands, so that a save without a window in between
        // writes the area that was read.
        RecalcUsedSize(graph, view, ChartHeaders.at(static_cast<size_t>(slot)));
        if (!EndsWithIgnoringCase(fileName, "BKX"))
            hooks.updateRecentFiles(path.string());
    }
    // The name as the file has it on disk, so that saving writes that file again.
    const std::string realName = path.filename().string();
    graph.setChartName(realName.size() > 4 ? realName.substr(0, realName.size() - 4) : std::string());
    hooks.showFabricStatus();
    graph.ResetUndo();
    result.read = true;
    result.loadLeft = fit.loadLeft;
    result.loadTop = fit.loadTop;
    result.enlarged = fit.enlarged;
    result.tooBig = fit.tooBig;
    return result;
}

} // namespace gmh
