#pragma once
// The color-key editor's working copy of one part of a chart's key (its symbol entries or its
// line-style entries) and the rules by which the editor changes it: selecting, adding entries
// from the pickers, changing an entry's glyph or style, deleting, and at OK carrying the queued
// deletions out on the chart and writing the entries and their colors back into the key.
// Nothing here shows a dialog, so the rules are driven directly by tests.
//
// Invariants: entries 0 to KeptCount are the key's entries at opening that are still there, in
// key order; entries KeptCount + 1 to EntryCount were added since, in the order added. A deleted
// kept entry is queued as {1, its working index at the time}, which is its index in the key once
// the earlier queued deletions have been carried out. Element 0 of the queue is a placeholder.
//
// A damaged chart may carry glyph code 174 or a line-style code outside the picker's five: such
// entries open and draw, mark no picker cell beyond the grid, and are written back unchanged.
// An entry added here starts with two absent colors (red -1), which is what the key makes of the
// all-zero colors a new entry would otherwise carry, so that the list never shows them black.
#include <array>
#include <cstdint>
#include <vector>

#include "document/ColorKey.h"
#include "engine/ColorKeyColor.h"

namespace gmh {
class CGMGraph;
struct ChartView;
struct EditState;
}

namespace gmh::colorkey {

struct PendingDelete {
    int32_t kind = 1;  // always 1: delete the entry
    int32_t index = 0;
};

struct StitchCounts {
    int32_t full = 0;
    int32_t half = 0;
    int32_t quarter = 0;
};

class KeyWorkingCopy {
public:
    static constexpr int32_t kSymbolUpper = kMaxSymbolEntry;
    static constexpr int32_t kLineUpper = kMaxLineEntry;

    std::array<KeySymbol, kSymbolUpper + 1> KeySymbols{};
    std::array<ColorKeyColor, kSymbolUpper + 1> SymbolColor1{};
    std::array<ColorKeyColor, kSymbolUpper + 1> SymbolColor2{};
    std::array<int32_t, kSymbolUpper + 1> OrigIndex{};
    std::array<KeyLine, kLineUpper + 1> KeyLines{};
    std::array<ColorKeyColor, kLineUpper + 1> LineColor1{};
    std::array<ColorKeyColor, kLineUpper + 1> LineColor2{};
    int32_t EntryCount = -1;
    int32_t KeptCount = -1;
    int32_t CurrentEntry = -1;
    std::vector<PendingDelete> PendingDeletes{PendingDelete{}};

    // Copies the symbol part (symbols true) or the line part of the key; nothing selected.
    void Load(const CColorKey& key, bool symbols);

    bool symbols() const { return symbols_; }
    // Upper index a part can reach: 107 or 4.
    int32_t MaxEntry() const { return symbols_ ? kSymbolUpper : kLineUpper; }
    bool IsFull() const { return EntryCount >= MaxEntry(); }
    bool HasSelection() const { return CurrentEntry >= 0 && CurrentEntry <= EntryCount; }

    // The two colors of entry i of the part edited (i must lie in 0 to MaxEntry()).
    ColorKeyColor& Color1(int32_t i);
    ColorKeyColor& Color2(int32_t i);
    const ColorKeyColor& Color1(int32_t i) const;
    const ColorKeyColor& Color2(int32_t i) const;

    // The picker cell an entry stands for: its glyph code, or the cell of its line style.
    int32_t PickerCell(int32_t i) const;
    // The in-key flags for the picker: -1 for every cell a working entry uses, 0 for the rest
    // (174 symbol cells, 5 line cells).
    std::vector<int32_t> InKeyFlags() const;

    // Appends one entry per picked cell (flags non-zero), in ascending cell order, until the
    // part is full. Answers the working indexes added.
    std::vector<int32_t> AddPicked(const std::vector<int32_t>& pickedFlags);
    // Single choice: gives the selected entry the glyph or style of picker cell `cell`. False
    // when nothing changed (no selection, cell -1 or the entry's own).
    bool ChangeSelectedTo(int32_t cell);

    // Deletes the selected entry from the working copy, queueing it when the key had it. The
    // entry that moves into its place stays selected; deleting the last entry drops the
    // selection. False when nothing was selected.
    bool DeleteSelected();

    // Stitch counts of the selected symbol entry in the chart's grid (zero for an entry added
    // since opening, which has no stitches yet).
    StitchCounts Counts(const CGMGraph& graph) const;

    // OK: the queued deletions on the chart and its key, then every entry and its two colors
    // into the key (kept entries overwritten in place, added ones appended).
    void ApplyPendingDeletes(CGMGraph& graph) const;
    void WriteBack(CGMGraph& graph) const;

private:
    void RemoveEntry(int32_t e);
    bool symbols_ = true;
};

// The immediate deletion inside the selection rectangle: the selected corners of `edit` (pixels
// of the visible part) become cells of `view`, and the entry's stitches (or lines) inside leave
// the chart. The key is not changed.
// The chart changes at once, so it is marked changed at once (iModified), whatever the dialog
// does afterwards, and the chart behind the dialog is repainted. Corners in either order give
// the same rectangle.
void DeleteEntryInArea(CGMGraph& graph, bool symbols, int32_t entry, ChartView& view, const EditState& edit);

// An entry that left a part of the key, in the order the entries left (each index counted in
// the key as the earlier removals left it), and the entry that took over its stitches in a
// merge (counted before the removal), or -1.
struct EntryRemoval {
    int32_t removed = 0;
    int32_t into = -1;
};

// After OK: the drawing color (iActiveSymbol or iActiveLine, and iActiveEntry while the window
// draws with that part) follows its entry through `removals`, so that the user goes on drawing
// with the color chosen: an entry above a removed one moves down with it, a merged-away entry
// becomes the one merged into, another removed entry gives way to entry 0. Then it is pulled
// back to the last entry of the part when it points past it; -1 when the part is empty.
void KeepDrawingColorInKey(ChartView& view, const CColorKey& key, bool symbols,
                           const std::vector<EntryRemoval>& removals = {});

// The removals that OK of the key editor carries out: its queued deletions.
std::vector<EntryRemoval> QueuedRemovals(const KeyWorkingCopy& copy);

} // namespace gmh::colorkey
