/*
 * Keeps a chart, its view and its color key in step when key entries are added, deleted or
 * renumbered. Cells and specials store a symbol entry as its number plus 1, with 0 for none, while
 * the view's active fields hold the plain number or -1. The functions that remove unused entries
 * count the uses first, then delete from the highest entry down and correct the active fields
 * after each deletion. Count methods such as NoOfSymbols and iCountSpecials give the highest
 * index, so loops include it. Screen updates go through the installed hooks.
 */
#include "document/KeyHousekeeping.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "document/ColorKey.h"
#include "document/KeyEntryDefaults.h"
#include "document/KeyHousekeepingHooks.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/BusyPointer.h"

namespace gmh {

namespace {

// The new byte of a part or knot byte: 0 stays 0; a byte naming an entry outside the map, or
// mapped to a number no byte holds, stays as it is.
uint8_t remapped(uint8_t b, const SymbolEntryMap& map)
{
    if (b == 0 || b > map.size())
        return b;
    // The byte is the entry plus 1: with map[4] = 1, byte 5 becomes 2.
    const int32_t to = map[b - 1u] + 1;
    return to >= 1 && to <= 255 ? static_cast<uint8_t>(to) : b;
}

void remapSpecials(CGMGraph& graph, const SymbolEntryMap& map)
{
    for (int32_t s = graph.iCountSpecials(); s >= 0; --s) {
        SpecialRecord special = graph.GetSpecial(s);
        if (special.symbol == 0)
            continue;
        special.symbol = remapped(special.symbol, map);
        graph.SetSpecial(s, false, special);
    }
}

// The block must already be clipped to the grid and at least one column wide, since its width
// sizes the row buffer.
void remapCells(int32_t handle, int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                const SymbolEntryMap& map)
{
    std::vector<SymbolCell> run(static_cast<size_t>(lastColumn - firstColumn + 1));
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        pbGetSymbolRow(handle, firstColumn, row, run);
        for (SymbolCell& c : run) {
            // Part bytes beyond those the shape uses are left alone.
            const int parts = SymbolCell::partsOfShape(c.shape);
            for (int p = 0; p < parts; ++p)
                c.part[static_cast<size_t>(p)] = remapped(c.part[static_cast<size_t>(p)], map);
        }
        pbSetSymbolRow(handle, firstColumn, row, run);
    }
}

} // namespace

// With entry 3 removed, 5 becomes 4 and 2 stays. If the removed entry was the followed one, entry
// 0 takes over, or -1 when upperAfter, the highest entry left, shows an empty key.
void FollowEntryRemoval(int32_t& entry, int32_t removed, int32_t upperAfter)
{
    if (entry > removed)
        --entry;
    else if (entry == removed)
        entry = upperAfter >= 0 ? 0 : -1;
}

KeyHousekeepingHooks& CurrentKeyHousekeepingHooks()
{
    // Serves while no hooks are installed, so callers need no null test. The lookup is repeated on
    // each call, so hooks installed later take effect.
    static KeyHousekeepingHooks none;
    KeyHousekeepingHooks* installed = Installed<KeyHousekeepingHooks>::get();
    return installed ? *installed : none;
}

SymbolEntryMap IdentityEntryMap()
{
    SymbolEntryMap map{};
    std::iota(map.begin(), map.end(), 0);
    return map;
}

namespace {

// The key's sort criterion for each window key sort 0 to 4.
constexpr std::array<int32_t, 5> kOrderOfKeySort{kSortByEntry, kSortByNumber, kSortByFamily, kSortByShortName,
                                                 kSortByLongName};

} // namespace

int32_t SortOrderOfKeySort(int32_t iKeySort)
{
    return iKeySort >= 0 && iKeySort <= 4 ? kOrderOfKeySort[static_cast<size_t>(iKeySort)] : -1;
}

int32_t KeySortOfSortOrder(int32_t sortOrder)
{
    const auto* found = std::find(kOrderOfKeySort.begin(), kOrderOfKeySort.end(), sortOrder);
    return found == kOrderOfKeySort.end() ? -1 : static_cast<int32_t>(found - kOrderOfKeySort.begin());
}

void AddDefaultKeySymbol(CColorKey& key)
{
    KeySymbol entry;
    InitKeySymbol(entry);
    entry.glyph = kDefaultGlyph;
    if (key.NoOfSymbols() < kMaxSymbolEntry) {
        key.AddSymbolKey(entry);
        return;
    }
    // A full key can't grow, so its last entry gets the default glyph and keeps its other values.
    KeySymbol last = key.GetKeySymbol(kMaxSymbolEntry);
    last.glyph = kDefaultGlyph;
    key.SetKeySymbol(kMaxSymbolEntry, last);
}

int32_t FindDefaultKeySymbol(const CColorKey& key)
{
    // Walks in sort order, so the first match in the key's current order wins; the result is the
    // entry number, not the position.
    for (int32_t position = 0; position <= key.NoOfSymbols(); ++position) {
        const int32_t entry = key.ReverseSortSymbol(position);
        if (entry >= 0 && key.ChartSymbol(entry) == kDefaultGlyph)
            return entry;
    }
    return -1;
}

void SelectDefaultKeySymbol(CGMGraph& graph)
{
    CColorKey& key = graph.ColorKey();
    int32_t entry = FindDefaultKeySymbol(key);
    if (entry < 0) {
        AddDefaultKeySymbol(key);
        // AddDefaultKeySymbol returns no entry number, so the key is searched again.
        entry = FindDefaultKeySymbol(key);
    }
    if (entry >= 0)
        CurrentKeyHousekeepingHooks().SetActiveSymbol(entry);
}

void DeleteActiveKeySymbol(CGMGraph& graph, ChartView& view)
{
    CColorKey& key = graph.ColorKey();
    key.DeleteSymbolFromKey(view.iActiveEntry);
    view.iModified = -1;
    view.iActiveEntry = key.NoOfSymbols() >= 0 ? 0 : -1;
    CurrentKeyHousekeepingHooks().ShowColorStatus();
}

void RemapBlockSymbols(CGMGraph& graph, int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                       const SymbolEntryMap& map)
{
    if (firstColumn < 0)
        return;
    // Specials are remapped throughout the chart, whatever the block, even when it proves empty
    // below. Splitting one block into two calls would therefore remap them twice.
    remapSpecials(graph, map);
    const int32_t handle = graph.GraphHandle();
    if (handle < 0 || handle >= kSlotCount)
        return;
    // Corners past the grid would only walk cells the engine does not hold.
    const ChartView& grid = ChartViews[static_cast<size_t>(handle)];
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, grid.iBlackboardWidth - 1);
    lastRow = std::min(lastRow, grid.iBlackboardHeight - 1);
    // An empty block would give remapCells a width or height of zero or less.
    if (lastColumn < firstColumn || lastRow < firstRow)
        return;
    KeyHousekeepingHooks& hooks = CurrentKeyHousekeepingHooks();
    BusyPointerScope busy(ShownBy(hooks));
    remapCells(handle, firstColumn, firstRow, lastColumn, lastRow, map);
}

void CountSymbolUse(const CGMGraph& graph, SymbolUseTable& counts)
{
    // Columns 1 to 3 take the engine's counts, 4 the specials and 0 the total: counts of 4, 1 and
    // 0 with two specials give 7. Column 4 is only added to, so the table must arrive zeroed.
    for (size_t i = 0; i < counts.size(); ++i) {
        SymbolUseRow& row = counts[i];
        pbGetSymCount(graph.GraphHandle(), static_cast<int32_t>(i), row[1], row[2], row[3]);
        row[0] = row[1] + row[2] + row[3];
    }
    for (int32_t s = 0; s <= graph.iCountSpecials(); ++s) {
        const uint8_t symbol = graph.GetSpecial(s).symbol;
        if (symbol == 0 || symbol > counts.size())
            continue;
        SymbolUseRow& row = counts[symbol - 1u];
        ++row[4];
        ++row[0];
    }
}

void CountLineStyleUse(const CGMGraph& graph, std::vector<int32_t>& counts)
{
    for (int32_t i = 0; i <= graph.iCountLines(); ++i) {
        LineRecord line;
        pbGetLineArray(graph.GraphHandle(), i, line);
        // A line whose keyLine is negative or past the vector is not counted. The counts are added
        // to, never cleared here.
        if (line.keyLine >= 0 && static_cast<size_t>(line.keyLine) < counts.size())
            ++counts[static_cast<size_t>(line.keyLine)];
    }
}

void RemoveUnusedSymbols(CGMGraph& graph, ChartView& view)
{
    CColorKey& key = graph.ColorKey();
    const int32_t n = key.NoOfSymbols();
    if (n < 0)
        return;
    SymbolUseTable counts(static_cast<size_t>(n) + 1);
    CountSymbolUse(graph, counts);
    // From the top: the entries above a deleted one move down.
    for (int32_t e = n; e >= 0; --e) {
        if (counts[static_cast<size_t>(e)][0] != 0)
            continue;
        graph.DeleteSymbolFromAll(e);
        view.iModified = -1;
        // The highest entry is read anew after the deletion. With entries 0 to 3, of which 1 and 3
        // are unused, an active entry 2 stays when 3 goes and becomes 1 when 1 goes.
        FollowEntryRemoval(view.iActiveSymbol, e, key.NoOfSymbols());
        // iActiveEntry is followed as a symbol entry only in mode -1; RemoveUnusedLineStyles
        // follows it in mode 0.
        if (view.iSymbolMode == -1)
            FollowEntryRemoval(view.iActiveEntry, e, key.NoOfSymbols());
    }
    // Sorting waits until all deletions are done. An iKeySort outside 0 to 4 leaves the key's
    // order alone, but the hook still runs.
    const int32_t order = SortOrderOfKeySort(view.iKeySort);
    if (order >= 0)
        key.SetSortOrder(order);
    CurrentKeyHousekeepingHooks().ResetAfterKeySort();
}

void RemoveUnusedLineStyles(CGMGraph& graph, ChartView& view)
{
    CColorKey& key = graph.ColorKey();
    const int32_t n = key.NoOfLines();
    if (n < 0)
        return;
    std::vector<int32_t> counts(static_cast<size_t>(n) + 1, 0);
    CountLineStyleUse(graph, counts);
    // Going down keeps the counts valid: they were taken before any deletion, and the entries
    // below e keep their numbers.
    for (int32_t e = n; e >= 0; --e) {
        if (counts[static_cast<size_t>(e)] != 0)
            continue;
        graph.DeleteLineFromGraph(e, false, 0, 0, 0, 0);
        key.DeleteLineFromKey(e);
        view.iModified = -1;
        FollowEntryRemoval(view.iActiveLine, e, key.NoOfLines());
        if (view.iSymbolMode == 0)
            FollowEntryRemoval(view.iActiveEntry, e, key.NoOfLines());
    }
}

} // namespace gmh
