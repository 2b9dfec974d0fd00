/*
 * Merges key entries with the same first color and renumbers what used them. The map from old to
 * new entry numbers is first filled while the key is still whole, then kept in step with the key
 * as each copy is deleted, and last applied to the chart. Changing that order would leave the map
 * naming entries that have moved.
 */
#include "editing/RemoveDuplicates.h"

#include <cstring>

#include "document/ColorKey.h"
#include "document/KeyHousekeeping.h"
#include "editing/EditingHooks.h"
#include "editing/EditTransaction.h"
#include "platform/BusyPointer.h"

namespace gmh {

namespace {

template <size_t N>
bool sameField(const uint8_t (&a)[N], const uint8_t (&b)[N])
{
    return std::memcmp(a, b, N) == 0;
}

bool hasFirstColor(const CColorKey& key, int32_t entry) { return !key.GetSymbolFloss(entry).isEmpty(); }

// Every copy maps to the lowest-numbered entry of its group; the others to themselves.
bool MapCopies(const CColorKey& key, SymbolEntryMap& map)
{
    bool found = false;
    const int32_t n = key.NoOfSymbols();
    for (int32_t i = 0; i <= n; ++i) {
        if (!hasFirstColor(key, i))
            continue;
        for (int32_t j = n; j > i; --j) {
            // The first test keeps an entry on the lowest of its group: with 1, 3 and 5 alike,
            // entry 1 takes 5 and 3, and entry 3 then leaves 5 alone.
            if (map[static_cast<size_t>(j)] == j && SameFirstColor(key, i, j)) {
                map[static_cast<size_t>(j)] = i;
                found = true;
            }
        }
    }
    return found;
}

// Deletes the copies from the top of each group down; the entries above a deleted one move down a
// place, and so do the map's values that name them.
void DeleteCopies(CGMGraph& graph, ChartView& view, SymbolEntryMap& map)
{
    const CColorKey& key = graph.ColorKey();
    for (int32_t i = 0; i < key.NoOfSymbols(); ++i) {
        if (!hasFirstColor(key, i))
            continue;
        for (int32_t j = key.NoOfSymbols(); j > i; --j) {
            if (!SameFirstColor(key, i, j))
                continue;
            // With entries 0 to 4 and 3 a copy of 1, the map is 0, 1, 2, 1, 4; deleting 3 turns
            // the 4 into 3. No value equals j, as the copies already point to a lower entry.
            for (int32_t& to : map)
                if (to > j)
                    --to;
            view.iActiveEntry = j;
            DeleteActiveKeySymbol(graph, view);
        }
    }
}

} // namespace

bool SameFirstColor(const CColorKey& key, int32_t a, int32_t b)
{
    const ColorKeyColor x = key.GetSymbolFloss(a), y = key.GetSymbolFloss(b);
    return !x.isEmpty() && !y.isEmpty() && sameField(x.company, y.company) && sameField(x.number, y.number) &&
           sameField(x.longName, y.longName) && sameField(x.shortName, y.shortName) && x.red == y.red &&
           x.green == y.green && x.blue == y.blue;
}

void RemoveDuplicateKeyEntries(CGMGraph& graph, ChartView& view)
{
    EditTransaction edit(graph, view, "Remove Duplicates", {EditTransaction::Repaint::Chart, false});
    if (!edit.TakeSnapshot())
        return;
    SymbolEntryMap map = IdentityEntryMap();
    EditingHooks& hooks = CurrentEditingHooks();
    // The used bounds must be fresh, because RemapBlockSymbols below is given them as the area to
    // renumber.
    hooks.RecalcGraphSize();
    BusyPointerScope busy(ShownBy(hooks));
    const bool found = MapCopies(graph.ColorKey(), map);
    DeleteCopies(graph, view, map);
    RemapBlockSymbols(graph, view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom, map);
    if (found) {
        edit.MarkChanged();
        edit.MarkKeyChanged();
    }
}

} // namespace gmh
