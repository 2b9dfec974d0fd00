/*
 * Turns the selected cells of a chart into one dense block text and hands it to the clipboard. The
 * selection is clipped to the chart first; that one box then decides which lines and special
 * stitches belong, shifts their points to block coordinates and drives the walk over the cells.
 * The text is written strictly as header, color key, counted records and cells, since no
 * separators mark where a field ends. Counting and text building use the same helpers, so both
 * take the same elements.
 */
#include "editing/ClipboardCopy.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editing/ClipboardBlock.h"
#include "editing/EditingHooks.h"
#include "engine/Engine.h"
#include "platform/Clipboard.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh {

namespace {

// The run-time error numbers a copy can meet.
constexpr int kOutOfMemory = 7;
constexpr int kClipboardRefused = 521;

// Where an anchor places a point in its cell, in quarters of the cell from its top-left corner.
struct Quarters {
    int32_t x = 0, y = 0;
};
Quarters QuartersOf(uint8_t anchor)
{
    // Indexed by anchor code: code 6 gives {3, 1}, three quarters across and one quarter down.
    // Codes 0 and 8 both give the top-left corner, and so does a code of 13 or more, which would
    // otherwise read past the table.
    static constexpr Quarters kTable[13] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 1}, {2, 1}, {3, 1},
                                            {1, 2}, {0, 0}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    return anchor < 13 ? kTable[anchor] : Quarters{};
}

// The elements a copy takes, their points relative to the block.
struct TakenElements {
    std::vector<LineRecord> lines;
    std::vector<SpecialRecord> specials;
};

// Works on its own copy, so the chart's line stays put. With a box starting at column 10, an end
// at column 7 becomes -3, which happens when only the other end lies in the box.
LineRecord relative(LineRecord line, const CellBox& box)
{
    line.start.column -= box.c0;
    line.start.row -= box.r0;
    line.end.column -= box.c0;
    line.end.row -= box.r0;
    return line;
}

TakenElements takeElements(const CGMGraph& graph, const CellBox& box)
{
    TakenElements taken;
    if (box.empty())
        return taken;
    // When set, one end in the box is enough to take a line; otherwise both ends must lie in it.
    const bool oneEndIn = settings::iOneEndIn != 0;
    // The line and special counts are highest indexes, so the loops include them: -1 runs no pass,
    // 0 runs one.
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord line;
        pbGetLineArray(graph.GraphHandle(), i, line);
        const bool startIn = PointInBlock(line.start, box);
        if (oneEndIn ? startIn || PointInBlock(line.end, box) : startIn && PointInBlock(line.end, box))
            taken.lines.push_back(relative(line, box));
    }
    for (int32_t i = 0; i <= graph.iCountSpecials(); ++i) {
        SpecialRecord special = graph.GetSpecial(i);
        if (!PointInBlock(special.position, box))
            continue;
        special.position.column -= box.c0;
        special.position.row -= box.r0;
        taken.specials.push_back(special);
    }
    return taken;
}

void countCell(CopyCounts& counts, const SymbolCell& cell)
{
    // The classes follow the cell's length in the text: the shape digit plus one, two or four part
    // characters. Any other part count goes under empty, the digit alone.
    switch (SymbolCell::partsOfShape(cell.shape)) {
    case 1: ++counts.full; break;
    case 2: ++counts.half; break;
    case 4: ++counts.quarter; break;
    default: ++counts.empty; break;
    }
}

// Every cell of the block, column by column and down each column.
template <class Visit>
void walkCells(const CGMGraph& graph, const CellBox& box, Visit visit)
{
    SymbolCell cell;
    // A dense text gives cells no positions, so this order is their position: in a block 3 rows
    // high, the cell one column right and two rows down from the corner is number 1 * 3 + 2 = 5,
    // counted from 0.
    for (int32_t c = box.c0; c <= box.c1; ++c)
        for (int32_t r = box.r0; r <= box.r1; ++r) {
            pbGetSymbolArray(graph.GraphHandle(), c, r, cell);
            visit(cell);
        }
}

// The length the text is padded to: room for every field at its widest.
size_t paddedLength(const CColorKey& key, const CopyCounts& n)
{
    // 30 is the five six-digit record counts. 188 is a 6-character key record with two
    // 91-character colors, and a symbol entry adds 8 to that. The key's own counts are highest
    // indexes, hence the + 1. These terms must change together with the Put calls in
    // CopyBlockText.
    return 17 + 1 + 1 + 30 + 188 * static_cast<size_t>(key.NoOfLines() + 1) +
           196 * static_cast<size_t>(key.NoOfSymbols() + 1) + 22 * static_cast<size_t>(n.lines) +
           11 * static_cast<size_t>(n.specials) + static_cast<size_t>(n.empty) + 2 * static_cast<size_t>(n.full) +
           3 * static_cast<size_t>(n.half) + 5 * static_cast<size_t>(n.quarter) + 1;
}

void reportFailure(int number)
{
    CurrentPrompt().message("Could not complete clipboard copy" + std::to_string(number), MsgButtons::Ok,
                            MsgIcon::None, "Clipboard");
}

// Pairs busy(true) with busy(false) on every way out, exceptions included. Copying is barred
// because a second destructor would send an unmatched busy(false).
struct BusyPointer {
    BusyPointer() { CurrentEditingHooks().busy(true); }
    ~BusyPointer() { CurrentEditingHooks().busy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

CellBox CopyBlockCells(const ChartView& view, const EditState& edit)
{
    return ClipToBoard(SelectedCells(view, edit), view);
}

bool PointInBlock(const CellPoint& point, const CellBox& box)
{
    // Compared in quarter cells and in 64 bits, so the factor 4 cannot overflow. For columns 2 to
    // 3, x may run from 8 to 16: a point in column 4 with anchor 0 gives 16 and lies on the right
    // border, with anchor 1 it gives 18 and is out.
    const Quarters q = QuartersOf(point.anchor);
    const int64_t x = 4 * static_cast<int64_t>(point.column) + q.x;
    const int64_t y = 4 * static_cast<int64_t>(point.row) + q.y;
    return x >= 4 * static_cast<int64_t>(box.c0) && x <= 4 * (static_cast<int64_t>(box.c1) + 1) &&
           y >= 4 * static_cast<int64_t>(box.r0) && y <= 4 * (static_cast<int64_t>(box.r1) + 1);
}

CopyCounts CountCopyBlock(const CGMGraph& graph, const ChartView& view, const EditState& edit)
{
    const CellBox box = CopyBlockCells(view, edit);
    const TakenElements taken = takeElements(graph, box);
    CopyCounts counts;
    counts.lines = static_cast<int32_t>(taken.lines.size());
    counts.specials = static_cast<int32_t>(taken.specials.size());
    walkCells(graph, box, [&](const SymbolCell& cell) { countCell(counts, cell); });
    return counts;
}

std::string CopyBlockText(const CGMGraph& graph, const ChartView& view, const EditState& edit)
{
    const CellBox box = CopyBlockCells(view, edit);
    const TakenElements taken = takeElements(graph, box);
    CopyCounts counts;
    std::string text;
    size_t pos = 0;
    PutBlockHeader(text, pos, kDenseBlockTag, std::max(box.columns(), 0), std::max(box.rows(), 0));
    PutColorKey(graph.ColorKey(), text, pos);
    PutNumber(text, pos, 0, 6); // annotations
    PutNumber(text, pos, static_cast<int64_t>(taken.lines.size()), 6);
    for (const LineRecord& line : taken.lines)
        PutLineRecord(line, text, pos);
    PutNumber(text, pos, static_cast<int64_t>(taken.specials.size()), 6);
    for (const SpecialRecord& special : taken.specials)
        PutSpecialRecord(special, text, pos);
    PutNumber(text, pos, 0, 6); // deleted-grid records
    PutNumber(text, pos, 0, 6); // stitch records
    // Five characters is the longest cell entry, so the walk below can append without moving the
    // text again.
    text.reserve(pos + 5 * static_cast<size_t>(std::max(box.columns(), 0)) * static_cast<size_t>(std::max(box.rows(), 0)));
    walkCells(graph, box, [&](const SymbolCell& cell) {
        countCell(counts, cell);
        PutCellEntry(cell, text, pos);
    });
    counts.lines = static_cast<int32_t>(taken.lines.size());
    counts.specials = static_cast<int32_t>(taken.specials.size());
    // Taking the larger length means the padding can only add blanks, never cut off cells.
    text.resize(std::max(text.size(), paddedLength(graph.ColorKey(), counts)), ' ');
    return text;
}

bool CopyBlockToClipboard(const CGMGraph& graph, const ChartView& view, const EditState& edit)
{
    BusyPointer busy;
    std::string text;
    try {
        // The text is complete before the clipboard is touched, so running out of memory here
        // leaves the old clipboard content in place.
        text = CopyBlockText(graph, view, edit);
    } catch (const std::bad_alloc&) {
        reportFailure(kOutOfMemory);
        return false;
    }
    if (!PutClipboardBlockText(text)) {
        reportFailure(kClipboardRefused);
        return false;
    }
    // Set only after the clipboard has accepted the text, so a failed copy leaves the size of the
    // previous block.
    const CellBox box = CopyBlockCells(view, edit);
    PasteWidth = std::max(box.columns(), 0);
    PasteHeight = std::max(box.rows(), 0);
    return true;
}

} // namespace gmh
