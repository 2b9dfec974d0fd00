#pragma once
// Keeping a chart's color key and the chart consistent with each other: the default symbol entry
// (glyph 110, also drawn for French knots) made the drawing symbol, the active entry taken out
// of the key, cells and knots renumbered through an old-to-new entry map, use counts, and the
// removal of entries nothing uses. What this needs of the window goes through the installed
// KeyHousekeepingHooks (document/KeyHousekeepingHooks.h).
//
// A chart read from a file can carry cells and knots that name entries past the key's end:
// nothing here reads or writes outside the key, the map or the grid because of them.
#include <array>
#include <cstdint>
#include <vector>

#include "document/ChartObject.h"

namespace gmh {

class CColorKey;

// Uses of the key's symbol entries, one row per entry: 0 the total of the other columns, 1 full
// stitches, 2 half stitches, 3 quarter stitches (counted in the chart's grid), 4 special
// stitches. Five columns by type, so a table of another shape cannot be handed in.
using SymbolUseRow = std::array<int32_t, 5>;
using SymbolUseTable = std::vector<SymbolUseRow>;

// Old symbol entry (0 to 107) -> new entry, for RemapBlockSymbols.
using SymbolEntryMap = std::array<int32_t, 108>;

// The identity map.
SymbolEntryMap IdentityEntryMap();

// The color key's sort criterion (CColorKey::SortOrder) for a window's key sort (iKeySort 0 none,
// 1 floss number, 2 family and item, 3 short name, 4 long name): the two number short and long
// name the other way round. -1 for a value outside 0 to 4.
int32_t SortOrderOfKeySort(int32_t iKeySort);
// The other way: the window key sort that names the key's sort criterion; -1 for none.
int32_t KeySortOfSortOrder(int32_t sortOrder);

// Adds the default symbol entry: appended while the key has fewer than 108 symbol entries; in a
// full key entry 107 takes glyph 110 and keeps its colors (its cells then show glyph 110).
void AddDefaultKeySymbol(CColorKey& key);
// The first entry with glyph 110 in the key's sort order (the one the color strip shows first),
// or -1.
int32_t FindDefaultKeySymbol(const CColorKey& key);
// Makes sure the key has the default symbol entry and makes it the active window's drawing symbol.
void SelectDefaultKeySymbol(CGMGraph& graph);

// After entry `removed` left its part of the key, whose upper index is now `upperAfter`: an
// entry number above it moves down with it, so that it still names the same entry; the removed
// one itself gives way to entry 0, or to none (-1) once the part is empty.
void FollowEntryRemoval(int32_t& entry, int32_t removed, int32_t upperAfter);

// Removes the window's active entry (iActiveEntry) from the key only; the chart's cells and
// knots keep their numbers. The chart is marked modified and the drawing color becomes entry 0,
// or none (-1) once the key is empty; the status line shows it.
void DeleteActiveKeySymbol(CGMGraph& graph, ChartView& view);

// Renumbers through `map`: every knot of the chart, and the parts in use of the stitched cells
// from the first corner to the last (inclusive, held to the grid). A part or knot byte b from 1
// up becomes map[b - 1] + 1. A byte whose entry lies outside the map, or whose new number would
// not fit a byte, stays as it is. A first column below 0 (no used cells) changes nothing, knots
// included. No undo entries: the caller's snapshot covers the change.
void RemapBlockSymbols(CGMGraph& graph, int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                       const SymbolEntryMap& map);

// Fills a zeroed table, sized by the caller (normally one row per symbol entry), for the chart.
// Special stitches that name no entry, or a row outside the table, are not counted.
void CountSymbolUse(const CGMGraph& graph, SymbolUseTable& counts);
// Adds one to counts[e] for every line of line entry e; lines of an entry outside the table are
// not counted.
void CountLineStyleUse(const CGMGraph& graph, std::vector<int32_t>& counts);

// Removes every symbol entry that no cell or knot uses, from the chart and the key. On a key with
// symbol entries, the key is then sorted by the window's key sort and the window brought in line
// (also when nothing was removed). The chart is marked modified when an entry went.
void RemoveUnusedSymbols(CGMGraph& graph, ChartView& view);
// Removes every line-style entry that no line uses; the lines of later entries follow their
// entries' new numbers. The chart is marked modified when an entry went.
void RemoveUnusedLineStyles(CGMGraph& graph, ChartView& view);
// In both removals the window's kept drawing entry of that part (iActiveSymbol, iActiveLine, and
// iActiveEntry while the window draws that part) follows its entry's new number, and becomes
// entry 0 (none with an empty part) when its entry went: left as it was it would name another
// entry, or one past the key that the next stitch or line would carry into the chart.

} // namespace gmh
