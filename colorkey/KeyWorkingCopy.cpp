/*
 * Edits one part of a chart's color key in memory and carries the result out on the chart. Load
 * fills the arrays, the picker and delete methods alter them, and WriteBack first runs the queued
 * deletions on the graph, then stores what remains, with KeptCount dividing overwritten entries
 * from appended ones. DeleteEntryInArea bypasses the copy and changes the chart at once.
 * KeepDrawingColorInKey adjusts a window's active entries to removals, such as those
 * QueuedRemovals lists.
 */
#include "colorkey/KeyWorkingCopy.h"

#include <algorithm>

#include "colorkey/PickerGrid.h"
#include "document/ChartObject.h"
#include "editing/EditTransaction.h"
#include "document/Geometry.h"
#include "document/KeyHousekeeping.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"

namespace gmh::colorkey {

namespace {
size_t At(int32_t i) { return static_cast<size_t>(i); }
} // namespace

// The assignment resets everything, so the selection is gone and the deletion queue holds its
// placeholder alone. Counts are upper indexes: an empty part gives -1 and the loop copies nothing.
void KeyWorkingCopy::Load(const CColorKey& key, bool symbols)
{
    *this = KeyWorkingCopy();
    // Must be set before MaxEntry() is asked, since the limit depends on the part.
    symbols_ = symbols;
    // A key read from a damaged file may claim more entries than the part holds.
    EntryCount = std::min(symbols ? key.NoOfSymbols() : key.NoOfLines(), MaxEntry());
    KeptCount = EntryCount;
    for (int32_t i = 0; i <= EntryCount; ++i) {
        if (symbols) {
            KeySymbols[At(i)] = key.GetKeySymbol(i);
            OrigIndex[At(i)] = i;
            SymbolColor1[At(i)] = key.GetSymbolFloss(i);
            SymbolColor2[At(i)] = key.GetSymbolFloss2(i);
        } else {
            LineColor1[At(i)] = key.GetLineFloss(i);
            LineColor2[At(i)] = key.GetLineFloss2(i);
            KeyLines[At(i)] = key.GetKeyLine(i);
        }
    }
}

ColorKeyColor& KeyWorkingCopy::Color1(int32_t i) { return symbols_ ? SymbolColor1.at(At(i)) : LineColor1.at(At(i)); }
ColorKeyColor& KeyWorkingCopy::Color2(int32_t i) { return symbols_ ? SymbolColor2.at(At(i)) : LineColor2.at(At(i)); }
const ColorKeyColor& KeyWorkingCopy::Color1(int32_t i) const
{
    return symbols_ ? SymbolColor1.at(At(i)) : LineColor1.at(At(i));
}
const ColorKeyColor& KeyWorkingCopy::Color2(int32_t i) const
{
    return symbols_ ? SymbolColor2.at(At(i)) : LineColor2.at(At(i));
}

int32_t KeyWorkingCopy::PickerCell(int32_t i) const
{
    return symbols_ ? KeySymbols.at(At(i)).glyph : LineIndexFromCode(KeyLines.at(At(i)).style);
}

std::vector<int32_t> KeyWorkingCopy::InKeyFlags() const
{
    std::vector<int32_t> flags(symbols_ ? kSymbolPickerCells : kLinePickerCells, 0);
    for (int32_t i = 0; i <= EntryCount; ++i) {
        const int32_t cell = PickerCell(i);
        if (cell >= 0 && cell < static_cast<int32_t>(flags.size()))
            flags[At(cell)] = -1;
    }
    return flags;
}

std::vector<int32_t> KeyWorkingCopy::AddPicked(const std::vector<int32_t>& pickedFlags)
{
    std::vector<int32_t> added;
    for (size_t cell = 0; cell < pickedFlags.size(); ++cell) {
        if (pickedFlags[cell] == 0)
            continue;
        if (IsFull())
            break;
        // KeptCount stays as it is, which marks the entry as added. With EntryCount 4 and picks in
        // cells 2 and 9, the new entries are 5 and 6.
        const int32_t n = ++EntryCount;
        if (symbols_) {
            KeySymbols[At(n)] = KeySymbol{};
            KeySymbols[At(n)].glyph = static_cast<int32_t>(cell);
            OrigIndex[At(n)] = -1;
        } else {
            KeyLines[At(n)] = KeyLine{LineCodeFromIndex(static_cast<int32_t>(cell)), 1.0f, 1.0f};
        }
        // The slot may still hold the colors of an entry that RemoveEntry shifted down, so both
        // are reset.
        Color1(n) = ColorKeyColor::empty();
        Color2(n) = ColorKeyColor::empty();
        added.push_back(n);
    }
    return added;
}

bool KeyWorkingCopy::ChangeSelectedTo(int32_t cell)
{
    if (!HasSelection() || cell < 0)
        return false;
    if (symbols_) {
        int32_t& glyph = KeySymbols[At(CurrentEntry)].glyph;
        if (cell == glyph)
            return false;
        glyph = cell;
        return true;
    }
    int32_t& style = KeyLines[At(CurrentEntry)].style;
    const int32_t code = LineCodeFromIndex(cell);
    if (code == style)
        return false;
    style = code;
    return true;
}

void KeyWorkingCopy::RemoveEntry(int32_t e)
{
    for (int32_t i = e; i < EntryCount; ++i) {
        if (symbols_) {
            KeySymbols[At(i)] = KeySymbols[At(i + 1)];
            OrigIndex[At(i)] = OrigIndex[At(i + 1)];
        } else {
            KeyLines[At(i)] = KeyLines[At(i + 1)];
        }
        Color1(i) = Color1(i + 1);
        Color2(i) = Color2(i + 1);
    }
    --EntryCount;
}

bool KeyWorkingCopy::DeleteSelected()
{
    if (!HasSelection())
        return false;
    const int32_t e = CurrentEntry;
    // An added entry is unknown to the key and simply disappears, while a kept one is queued.
    // Deleting entry 2 twice queues 2 and 2, because the former entry 3 stands at 2 once the first
    // deletion is done.
    if (e <= KeptCount) {
        --KeptCount;
        PendingDeletes.push_back(PendingDelete{1, e});
    }
    RemoveEntry(e);
    if (e > EntryCount)
        CurrentEntry = -1;
    return true;
}

StitchCounts KeyWorkingCopy::Counts(const CGMGraph& graph) const
{
    StitchCounts counts;
    // Queued deletions have not reached the chart yet, so it still numbers its symbols as at
    // opening. That is why OrigIndex is used and not CurrentEntry.
    if (!symbols_ || !HasSelection() || OrigIndex[At(CurrentEntry)] < 0)
        return counts;
    pbGetSymCount(graph.GraphHandle(), OrigIndex[At(CurrentEntry)], counts.full, counts.half, counts.quarter);
    return counts;
}

// Must run in queue order, since each index presumes that the earlier deletions are done.
void KeyWorkingCopy::ApplyPendingDeletes(CGMGraph& graph) const
{
    for (size_t q = 1; q < PendingDeletes.size(); ++q) {
        const int32_t index = PendingDeletes[q].index;
        if (symbols_) {
            graph.DeleteSymbolFromAll(index);
        } else {
            graph.DeleteLineFromGraph(index, false, 0, 0, 0, 0);
            graph.ColorKey().DeleteLineFromKey(index);
        }
    }
}

// Once the deletions are done, entries 0 to KeptCount have their counterparts in the key and are
// overwritten. The others are appended in ascending order, each before its colors are set, because
// the colors address it by index. The queue is not cleared, so a second call would delete again.
void KeyWorkingCopy::WriteBack(CGMGraph& graph) const
{
    ApplyPendingDeletes(graph);
    CColorKey& key = graph.ColorKey();
    for (int32_t i = 0; i <= EntryCount; ++i) {
        if (symbols_) {
            if (i <= KeptCount)
                key.SetKeySymbol(i, KeySymbols[At(i)]);
            else
                key.AddSymbolKey(KeySymbols[At(i)]);
            key.SetSymbolFloss(i, SymbolColor1[At(i)]);
            key.SetSymbolFloss2(i, SymbolColor2[At(i)]);
        } else {
            if (i <= KeptCount)
                key.SetKeyLine(i, KeyLines[At(i)]);
            else
                key.AddLineKey(KeyLines[At(i)]);
            key.SetLineFloss(i, LineColor1[At(i)]);
            key.SetLineFloss2(i, LineColor2[At(i)]);
        }
    }
}

void DeleteEntryInArea(CGMGraph& graph, bool symbols, int32_t entry, ChartView& view, const EditState& edit)
{
    // Dividing by the cell size and adding the first visible column or row turns pixels into chart
    // cells. With x corners 50 and 20, cells 10 wide and first column 3, the columns run from 5 to
    // 8.
    const int32_t col1 = IntDiv(std::min(edit.iSelX1, edit.iSelX2), view.iCellWidth) + view.iFirstCol;
    const int32_t row1 = IntDiv(std::min(edit.iSelY1, edit.iSelY2), view.iCellHeight) + view.iFirstRow;
    const int32_t col2 = IntDiv(std::max(edit.iSelX1, edit.iSelX2), view.iCellWidth) + view.iFirstCol;
    const int32_t row2 = IntDiv(std::max(edit.iSelY1, edit.iSelY2), view.iCellHeight) + view.iFirstRow;
    EditTransaction change(graph, view, "Change Color Key", {EditTransaction::Repaint::Chart, true});
    if (symbols)
        graph.DeleteSymbolFromGraph(entry, true, col1, row1, col2, row2);
    else
        graph.DeleteLineFromGraph(entry, true, col1, row1, col2, row2);
    change.MarkChanged();
}

namespace {

// The merge target was counted before the removal, so it moves down by one if it lay above the
// removed entry: 2 merged into 5 gives 4, 2 merged into 1 gives 1.
void follow(int32_t& entry, const EntryRemoval& r)
{
    if (entry == r.removed && r.into >= 0)
        entry = r.into > r.removed ? r.into - 1 : r.into;
    else
        FollowEntryRemoval(entry, r.removed, 0); // an emptied part is met by the pull-back below
}

} // namespace

void KeepDrawingColorInKey(ChartView& view, const CColorKey& key, bool symbols,
                           const std::vector<EntryRemoval>& removals)
{
    int32_t& kept = symbols ? view.iActiveSymbol : view.iActiveLine;
    const bool drawsWithPart = symbols ? view.iSymbolMode == -1 : view.iSymbolMode == 0;
    for (const EntryRemoval& r : removals) {
        follow(kept, r);
        if (drawsWithPart)
            follow(view.iActiveEntry, r);
    }
    const int32_t last = symbols ? key.NoOfSymbols() : key.NoOfLines();
    view.iActiveEntry = std::min(view.iActiveEntry, last);
    kept = std::min(kept, last);
}

// The queued indexes already count the earlier deletions as done, as EntryRemoval requires, so
// they are taken over unchanged.
std::vector<EntryRemoval> QueuedRemovals(const KeyWorkingCopy& copy)
{
    std::vector<EntryRemoval> out;
    for (size_t q = 1; q < copy.PendingDeletes.size(); ++q)
        out.push_back({copy.PendingDeletes[q].index, -1});
    return out;
}

} // namespace gmh::colorkey
