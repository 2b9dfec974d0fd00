/*
 * Places a parsed clipboard block on the chart. PasteFromClipboard reads the text, opens the undo
 * transaction, turns the click into a chart cell and hands over to PlaceBlock, which adds lines,
 * then special stitches, then cells. The three steps share one KeyMap, which turns the block's key
 * entries into chart entries and remembers whether the key changed. Counts such as iCountLines are
 * highest indexes, -1 when there are none. ReadPasteSize works apart from this path and only
 * refreshes PasteWidth and PasteHeight.
 */
#include "editing/Paste.h"

#include <algorithm>
#include <array>

#include "editing/ClipboardCopy.h"
#include "editing/EditTransaction.h"
#include "editing/EditingHooks.h"
#include "editing/PasteKeyMerge.h"
#include "editing/Selection.h"
#include "editing/UsedArea.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "platform/Clipboard.h"
#include "platform/Prompt.h"

namespace gmh {

namespace {

constexpr const char* kTitle = "Paste";

// Chart entries for the block's entries, merged when first met.
class KeyMap {
public:
    KeyMap(CColorKey& key, const ClipboardBlockContents& block) : key_(key), block_(block)
    {
        // -1 marks an entry not merged yet; chart entries start at 0, so the two cannot be
        // confused.
        symbols_.fill(-1);
        lines_.fill(-1);
    }
    // Chart symbol entry + 1 for a block one (0 for none).
    uint8_t symbol(uint8_t blockEntryPlusOne)
    {
        if (blockEntryPlusOne == 0)
            return 0;
        // Symbols are numbered from 1 in cells and knots, so 3 means keySymbols[2]. If that merges
        // into chart entry 7, the result is 8, and 0 stays free for "none".
        int32_t& mapped = symbols_[blockEntryPlusOne - 1u];
        if (mapped < 0)
            mapped = MergePastedSymbol(key_, block_.keySymbols[blockEntryPlusOne - 1u], keyChanged_);
        return static_cast<uint8_t>(mapped + 1);
    }
    int32_t lineStyle(int32_t blockEntry)
    {
        // Line styles count from 0 with no value for "none", so blockEntry must be a valid index
        // into keyLines.
        int32_t& mapped = lines_[static_cast<size_t>(blockEntry)];
        if (mapped < 0)
            mapped = MergePastedLineStyle(key_, block_.keyLines[static_cast<size_t>(blockEntry)], keyChanged_);
        return mapped;
    }
    bool keyChanged() const { return keyChanged_; }
    // The key gained colors without gaining an entry.
    void markRecolored() { keyChanged_ = true; }

private:
    // Both are references: the key and the block must outlive the map.
    CColorKey& key_;
    const ClipboardBlockContents& block_;
    std::array<int32_t, kMaxBlockSymbols> symbols_{};
    std::array<int32_t, kMaxBlockLineStyles> lines_{};
    bool keyChanged_ = false;
};

LineRecord offset(LineRecord line, int32_t c0, int32_t r0)
{
    OffsetLineRecord(line, line, 1, c0, r0);
    return line;
}

// The cell a pasted line's end stands for: its own point, an end on the right or bottom border
// line counting as the last column or row, so that the used area stays on the chart.
void extendByEnd(ChartView& view, const CellPoint& end)
{
    // On a board 100 columns wide, an end at column 100 counts as column 99.
    ExtendUsedArea(view, std::min(end.column, view.iBlackboardWidth - 1), std::min(end.row, view.iBlackboardHeight - 1));
}

// The chart's line-style entries that lines already on the chart draw with.
std::array<bool, kMaxBlockLineStyles> lineStylesInUse(const CGMGraph& graph)
{
    std::array<bool, kMaxBlockLineStyles> used{};
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord line;
        pbGetLineArray(graph.GraphHandle(), i, line);
        const int32_t entry = line.keyLine;
        // A style number outside the table is passed over, as it has no flag to set.
        if (entry >= 0 && entry < static_cast<int32_t>(used.size()))
            used[static_cast<size_t>(entry)] = true;
    }
    return used;
}

void placeLines(CGMGraph& graph, ChartView& view, const ClipboardBlockContents& block, KeyMap& map, int32_t c0,
                int32_t r0)
{
    if (block.lines.empty())
        return;
    const auto n = static_cast<int32_t>(block.lines.size());
    // Room is made for the whole block before lines off the chart are dropped. With highest index
    // 9 and 5 lines to add, a limit of 14 or less grows to 114.
    if (graph.iCountLines() + n >= graph.MaxLines())
        graph.setMaxLines(graph.iCountLines() + n + 100);
    CColorKey& key = graph.ColorKey();
    // Taken before the first line is added, so that the pasted lines do not count as earlier users
    // of a style.
    const std::array<bool, kMaxBlockLineStyles> inUse = lineStylesInUse(graph);
    for (const LineRecord& blockLine : block.lines) {
        LineRecord line = offset(blockLine, c0, r0);
        // Tested before the style is mapped: a style used only by lines off the chart does not
        // enter the key. One end off the chart drops the whole line.
        if (!LineEndOnBoard(view, line.start) || !LineEndOnBoard(view, line.end))
            continue;
        line.keyLine = map.lineStyle(blockLine.keyLine);
        graph.AddLine(false, line);
        extendByEnd(view, line.start);
        extendByEnd(view, line.end);
        // A chart style without colors (a full key fell back on it) takes the block style's
        // colors, unless lines already on the chart draw with it: they keep their look.
        const BlockKeyLine& from = block.keyLines[static_cast<size_t>(blockLine.keyLine)];
        const auto t = static_cast<size_t>(line.keyLine);
        // A negative red means no color is set. Once the first pasted line has given the style its
        // colors, later ones find red at 0 or above and leave them alone.
        if (t < inUse.size() && !inUse[t] && key.GetLineFloss(line.keyLine).red < 0 && from.color1.red >= 0) {
            key.SetLineFloss(line.keyLine, from.color1);
            key.SetLineFloss2(line.keyLine, from.color2);
            map.markRecolored();
        }
        // Index 0 right after an add means the chart has just received its first line, so the tool
        // states are updated once and not for each line.
        if (graph.iCountLines() == 0)
            CurrentEditingHooks().UpdateToolStates();
    }
}

void placeSpecials(CGMGraph& graph, const ChartView& view, const ClipboardBlockContents& block, KeyMap& map,
                   int32_t c0, int32_t r0)
{
    if (block.specials.empty())
        return;
    const auto n = static_cast<int32_t>(block.specials.size());
    if (graph.iCountSpecials() + n >= graph.MaxSpecials())
        graph.setMaxSpecials(graph.iCountSpecials() + n + 100);
    for (SpecialRecord special : block.specials) {
        special.position.column += c0;
        special.position.row += r0;
        // Mapped before the position test: a knot off the chart still brings its symbol along.
        special.symbol = map.symbol(special.symbol);
        if (!OnBoard(view, special.position.column, special.position.row))
            continue;
        graph.AddSpecial(false, special);
        if (graph.iCountSpecials() == 0)
            CurrentEditingHooks().UpdateToolStates();
    }
}

void placeCells(CGMGraph& graph, ChartView& view, const ClipboardBlockContents& block, KeyMap& map, int32_t c0,
                int32_t r0)
{
    for (const BlockCell& entry : block.cells) {
        SymbolCell cell = entry.cell;
        // All parts are mapped before the position test, so a cell off the chart still brings its
        // symbols into the key, as a knot does.
        for (uint8_t& part : cell.part)
            part = map.symbol(part);
        const int32_t column = c0 + entry.column;
        const int32_t row = r0 + entry.row;
        if (!OnBoard(view, column, row))
            continue;
        pbSetSymbolArray(graph.GraphHandle(), column, row, cell);
        ExtendUsedArea(view, column, row);
    }
}

void refuse(const BlockReading& reading)
{
    const std::string text = reading.fault == BlockFault::WrongTag
                                 ? "Clipboard data is not formatted for Gridmoor Home"
                                 : "Paste action could not be completed: " + reading.reason;
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle);
}

} // namespace

bool LineEndOnBoard(const ChartView& view, const CellPoint& point)
{
    return PointInBlock(point, Blackboard(view));
}

void ReadPasteSize(const ChartView& view)
{
    const std::string text = ClipboardBlockText().value_or(std::string());
    // A size field is any text a number can start with ("9E59" too); one that no int holds
    // counts as out of range, as a negative one does.
    const auto size = [&](size_t at) {
        // The range is tested before the cast because converting a double too large for an int is
        // undefined. "9E59" fails the test and gives -1, which the checks below replace with the
        // blackboard's size.
        const double v = Val(std::string_view(text).substr(at, 4));
        return v > -1.0 && v < 1.0e9 ? static_cast<int32_t>(v) : -1;
    };
    // The length test also keeps the fixed offsets 9 and 13 inside the text, since substr throws
    // when it starts past the end.
    if (text.compare(0, 7, "GMHOME5") == 0 && text.size() >= kBlockHeaderLength) {
        PasteWidth = size(9);
        PasteHeight = size(13);
    }
    // Runs even when no block was read: the kept size may come from a larger chart than this one.
    if (PasteWidth < 0 || PasteWidth > view.iBlackboardWidth)
        PasteWidth = view.iBlackboardWidth;
    if (PasteHeight < 0 || PasteHeight > view.iBlackboardHeight)
        PasteHeight = view.iBlackboardHeight;
}

void PasteOrigin(const ChartView& view, float x, float y, int32_t& c0, int32_t& r0)
{
    // With cells 10 pixels wide and column 20 first in view, x = 37 gives 3 + 20 = column 23.
    c0 = IntDiv(CLng(x), view.iCellWidth) + view.iFirstCol;
    r0 = IntDiv(CLng(y), view.iCellHeight) + view.iFirstRow;
}

bool PlaceBlock(CGMGraph& graph, ChartView& view, const ClipboardBlockContents& block, int32_t c0, int32_t r0)
{
    KeyMap map(graph.ColorKey(), block);
    placeLines(graph, view, block, map, c0, r0);
    placeSpecials(graph, view, block, map, c0, r0);
    placeCells(graph, view, block, map, c0, r0);
    // In this mode, with no entry active, the key's first symbol becomes the active one as soon as
    // the key holds any.
    if (view.iSymbolMode == -1 && view.iActiveEntry < 0 && graph.ColorKey().NoOfSymbols() >= 0)
        view.iActiveEntry = 0;
    return map.keyChanged();
}

void PasteFromClipboard(CGMGraph& graph, ChartView& view, float x, float y)
{
    const std::optional<std::string> text = ClipboardBlockText();
    const BlockReading reading = ReadClipboardBlock(text.value_or(std::string()));
    if (reading.fault != BlockFault::None) {
        refuse(reading);
        return;
    }
    EditTransaction paste(graph, view, kTitle, {EditTransaction::Repaint::ChartAndSilhouette, true});
    // Without a snapshot nothing has been changed yet, so leaving here needs no undoing.
    if (!paste.TakeSnapshot())
        return;
    int32_t c0 = 0, r0 = 0;
    PasteOrigin(view, x, y, c0, r0);
    if (PlaceBlock(graph, view, reading.block, c0, r0))
        paste.MarkKeyChanged();
    EditingHooks& hooks = CurrentEditingHooks();
    hooks.ShowColorStatus();
    hooks.ShowGraphSizeStatus();
    paste.MarkChanged();
}

} // namespace gmh
