#pragma once
// The chart document: one object per chart window. It owns the chart's color key, its special
// stitches and patterns, the three element kinds older chart files carry, the counts and
// capacities of every element kind (the lines included), the undo ring and the chart's snapshot
// files. The symbol grid and the lines themselves live in the graph engine under the object's
// `GraphHandle` (the chart window's slot); the object keeps the line count and capacity and
// adds and removes lines through the engine.
//
// Collections are indexed from 0; a count is the upper index of the elements in use (-1 =
// none) and a capacity the upper bound of the storage. Only the add operations grow a capacity
// (by 100); counts set directly are stored unchecked, and every access is bounds-checked, so a
// count that disagrees with the storage never reads or writes outside it.
//
// Where an operation needs "the active chart window's view" it uses `ChartViews(GraphHandle)`:
// the object's handle is the slot of the window that shows it, and the operations are called on
// the active window's object. Nothing is done with a view when the handle is not a valid slot.
//
// Undo flags are plain bools here.
//
// Undo never corrupts a chart:
// - An entry that no longer fits the chart (a cell off the grid after a resize, a line or knot
//   index that does not exist) is passed over: it turns into a barrier like any undone entry,
//   but nothing in the chart changes.
// - Undoing a knot deletion puts the deleted knot back at its index and the knot that the
//   deletion moved into the gap back at the end, so that the indexes older entries hold name the
//   same knots again. A line or knot goes back even into a full store, which grows first.
// - A snapshot entry whose set cannot be restored is dropped after the messages that say why,
//   its files deleted, the chart unchanged, so that the next Undo reaches the older edits.
// - Shrinking the grid resets the history when it deletes lines or knots (their entries would
//   name moved ones).
// - With a negative undo size the ring keeps its single slot; stepping back never leaves it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/ChartHooks.h"
#include "document/ElementRecords.h"
#include "document/ElementStore.h"
#include "document/UndoRing.h"
#include "engine/ChartView.h"
#include "engine/ColorKeyColor.h"

namespace gmh {

class CColorKey;

class CGMGraph {
public:
    static constexpr int32_t kStartLineCapacity = 1999;

    // Makes the color key, sizes every array to one element, sets the capacities (lines 1999,
    // others 99) and counts (-1), chooses the snapshot prefix and writes the recovery marker.
    CGMGraph();
    // Deletes every snapshot file of this object and its marker.
    ~CGMGraph();
    CGMGraph(const CGMGraph&) = delete;
    CGMGraph& operator=(const CGMGraph&) = delete;

    // The window that shows this chart; not owned. Without one, nothing is drawn.
    void setHooks(ChartHooks* hooks) { hooks_ = hooks; }

    // --- Public fields --------------------------------------------------------------------
    // The chart's path without its extension, or "untitled".
    const std::string& ChartName() const { return chartName_; }
    void setChartName(std::string name) { chartName_ = std::move(name); }
    int32_t GraphHandle() const { return graphHandle_; }
    void setGraphHandle(int32_t handle) { graphHandle_ = handle; }
    // Prefix of this object's snapshot file names ("SNAP00").
    const std::string& SnapPrefix() const { return snapPrefix_; }
    void setSnapPrefix(std::string prefix) { snapPrefix_ = std::move(prefix); }

    // --- Counts and capacities ------------------------------------------------------------
    int32_t iCountLines() const { return lineCount_; }
    void setiCountLines(int32_t n) { lineCount_ = n; }
    int32_t iCountSpecials() const { return specials_.count(); }
    void setiCountSpecials(int32_t n) { specials_.setCount(n); }
    int32_t iCountStitches() const { return stitches_.count(); }
    void setiCountStitches(int32_t n) { stitches_.setCount(n); }
    int32_t iCountDelGrid() const { return delGrid_.count(); }
    void setiCountDelGrid(int32_t n) { delGrid_.setCount(n); }
    int32_t iCountAnnotate() const { return annotations_.count(); }
    void setiCountAnnotate(int32_t n) { annotations_.setCount(n); }
    int32_t iCountPatterns() const { return patterns_.count(); }
    void setiCountPatterns(int32_t n) { patterns_.setCount(n); }

    // Setting a capacity to a different value resizes its array (contents kept; a negative value
    // leaves the array as it is); for the lines it resizes the engine's line list, keeping the
    // lines. Setting the current value does nothing.
    int32_t MaxLines() const { return lineCapacity_; }
    void setMaxLines(int32_t n);
    int32_t MaxSpecials() const { return specials_.capacity(); }
    void setMaxSpecials(int32_t n) { specials_.setCapacity(n); }
    int32_t MaxDelGrid() const { return delGrid_.capacity(); }
    void setMaxDelGrid(int32_t n) { delGrid_.setCapacity(n); }
    int32_t MaxStitches() const { return stitches_.capacity(); }
    void setMaxStitches(int32_t n) { stitches_.setCapacity(n); }
    int32_t MaxPatterns() const { return patterns_.capacity(); }
    void setMaxPatterns(int32_t n) { patterns_.setCapacity(n); }
    int32_t MaxAnnotate() const { return annotations_.capacity(); }
    void setMaxAnnotate(int32_t n) { annotations_.setCapacity(n); }

    CColorKey& ColorKey() { return *colorKey_; }
    const CColorKey& ColorKey() const { return *colorKey_; }

    // --- Setup ----------------------------------------------------------------------------
    // Takes the engine handle and the undo size (upper index of the ring; negative = undo off),
    // sizes every array to its capacity and makes the undo ring anew, all entries empty.
    void InitVariables(int32_t handle, int32_t undoSize);

    // --- Elements -------------------------------------------------------------------------
    // Adds are internal operations: they grow a full store by 100 first. A line is stored only
    // when both ends lie at column and row 0 or more; a rejected line changes nothing. An add
    // that stores nothing (a count set above the capacity) pushes no undo entry either.
    // The arrays are not handed out by address: whoever needs the knots reads them one by one,
    // and the snapshot writes them from the store itself.
    void AddLine(bool undo, const LineRecord& line);
    void AddSpecial(bool undo, const SpecialRecord& special);
    void AddStitch(bool undo, const StitchRecord& stitch);
    void AddDelGrid(bool undo, const DelGridRecord& entry);
    void AddAnnotate(bool undo, const AnnotateRecord& annotation);
    void AddPattern(bool undo, const PatternRecord& pattern);

    // Set overwrites an element in use (0..count); nothing happens for any other index.
    void SetSpecial(int32_t index, bool undo, const SpecialRecord& special);
    void SetStitch(int32_t index, bool undo, const StitchRecord& stitch);
    void SetDelGrid(int32_t index, bool undo, const DelGridRecord& entry);
    void SetAnnotate(int32_t index, bool undo, const AnnotateRecord& annotation);
    void SetPattern(int32_t index, bool undo, const PatternRecord& pattern);

    // Get returns a copy of an element of the storage (0..capacity, in use or not), or an
    // all-zero record outside it. There is no line getter: lines are read through the engine.
    SpecialRecord GetSpecial(int32_t index) const { return specials_.get(index); }
    StitchRecord GetStitch(int32_t index) const { return stitches_.get(index); }
    DelGridRecord GetDelGrid(int32_t index) const { return delGrid_.get(index); }
    AnnotateRecord GetAnnotate(int32_t index) const { return annotations_.get(index); }
    PatternRecord GetPattern(int32_t index) const { return patterns_.get(index); }

    // Delete removes an element in use. Lines keep their order (the engine moves the later ones
    // down); every other kind moves its last element into the gap.
    void DeleteLine(int32_t index, bool undo);
    void DeleteSpecial(int32_t index, bool undo);
    void DeleteStitch(int32_t index, bool undo);
    void DeleteDelGrid(int32_t index, bool undo);
    void DeleteAnnotate(int32_t index, bool undo);
    void DeletePattern(int32_t index, bool undo);

    // Passes the color on to the key's SetSymbolFloss (which may adjust the caller's record).
    void SetKeySymbolFloss(int32_t entry, ColorKeyColor& color);

    // --- Whole-chart symbol and line edits (entries are 0-based key indexes) ----------------
    // Lines of one line entry inside the rectangle (cells) take another entry.
    void ChangeLineInGraph(int32_t from, int32_t to, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Cells and knots of one symbol entry inside the rectangle (right and bottom inclusive)
    // take another entry.
    void ChangeSymbolInGraph(int32_t from, int32_t to, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Deletes the lines of one entry in the rectangle, or in the whole chart (where the engine
    // also renumbers the lines of higher entries).
    void DeleteLineFromGraph(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Deletes the symbol of one entry in the rectangle (right and bottom exclusive; nothing is
    // renumbered), or in the whole chart (higher symbols drop by one, cells and knots alike).
    void DeleteSymbolFromGraph(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The symbol everywhere and its key entry, so that cells, knots and key stay numbered alike.
    void DeleteSymbolFromAll(int32_t entry);
    // 0 all, 1 symbols (key symbols, grid, knots), 2 lines (key lines, lines, stitches); any
    // other value changes nothing. Patterns, annotations and deleted-grid entries stay.
    void ClearChart(int32_t what);
    // Fits the chart to the new grid size written into the active view; with `shrunk`, lines
    // and knots that no longer fit are deleted, and when any were the undo history is reset (its
    // entries would name moved lines and knots). The used size follows the new grid (a save
    // without a window in between writes what is left). Marks the chart modified and repaints.
    void ResizeBlackboard(bool shrunk);

    // --- Undo ------------------------------------------------------------------------------
    // Pushes; nothing happens while the undo size is negative. Each push first frees the slot
    // it overwrites (a snapshot entry's files are deleted).
    void PushUndoSymbol(int32_t kind, int32_t column, int32_t row, const SymbolCell& cell);
    void PushUndoLine(int32_t kind, int32_t index, const LineRecord& line);
    void PushUndoSpecial(int32_t kind, int32_t index, const SpecialRecord& special);
    void PushUndoStitch(int32_t kind, int32_t index, const StitchRecord& stitch);
    void PushUndoDelGrid(int32_t kind, int32_t index, const DelGridRecord& entry);
    void UndoInsertSnapshot(const std::string& name);
    // The snapshot entry just pushed also gives a font library's glyph cell size and spacing
    // back when it is undone: a cell-size change moves the glyphs, and the header (no part of
    // a snapshot) must describe the cells the undo puts back. Nothing happens when the current
    // entry is no snapshot (undo off, or the user went on without one).
    void KeepGlyphGeometry(int32_t width, int32_t height, int32_t spacing);
    // Forgets the history: the current slot becomes a barrier and every snapshot file of this
    // object is deleted (the marker stays).
    void ResetUndo();
    // Reverses the current entry and steps back; at a barrier says "No actions available to
    // undo". An entry that no longer fits the chart (a cell off the grid, a line or knot index
    // that does not exist) is passed over without touching the chart.
    void UndoLastAction();

    int32_t UndoSize() const { return undoSize_; }
    int32_t UndoSlot() const { return undoSlot_; }
    const std::vector<UndoEntry>& UndoRing() const { return undoRing_; }

    // --- Snapshots ---------------------------------------------------------------------------
    // Writes the chart into a new snapshot file set and pushes an entry naming it. True when
    // written or when undo is off; false (after saying why) when it failed.
    bool TakeSnapshot();
    // Reads the set named by its file A (name without folder) back into this chart and `view`.
    // Every file of the set is checked before anything changes: either all is restored and the
    // result is true, or nothing changes, the reason is shown and the result is false. A set of
    // another grid size tells the window so, as `ResizeBlackboard` does, before the repaint.
    bool RestoreSnapshot(ChartView& view, const std::string& name);
    // With a name (a file A): deletes the files of that set. With an empty name: every snapshot
    // file of this object, and its marker when `alsoMarker`. Only files named like ours go.
    void DeleteSnapshot(const std::string& name, bool alsoMarker);

    // The snapshot folder and this object's marker file.
    static std::filesystem::path SnapshotFolder();
    std::filesystem::path MarkerPath() const;

private:
    ChartView* ownView() const;
    ChartHooks& hooks() const;

    void ResizeAllArrays();
    void InitArrays();
    void RemoveSymbolSpecials(int32_t entry, bool useRectangle, int32_t left, int32_t top, int32_t right, int32_t bottom);

    void ReleaseUndoSlot();
    void UndoStepBack();
    void UndoStepForward();
    // Steps forward, frees the slot and returns it for the new entry; nullptr while undo is off.
    UndoEntry* NextUndoSlot();
    // Reverses one entry; false when it must stay (a snapshot that could not be restored).
    bool ReverseEntry(const UndoEntry& entry, const ChartView& view);

    void ChooseSnapPrefix();

    std::string chartName_;
    int32_t graphHandle_ = -1;
    std::string snapPrefix_;

    ElementStore<SpecialRecord> specials_;
    ElementStore<DelGridRecord> delGrid_;
    ElementStore<StitchRecord> stitches_;
    ElementStore<AnnotateRecord> annotations_;
    ElementStore<PatternRecord> patterns_;
    std::unique_ptr<CColorKey> colorKey_;
    int32_t lineCount_ = -1;
    int32_t lineCapacity_ = kStartLineCapacity;

    std::vector<UndoEntry> undoRing_;
    int32_t undoSlot_ = 0;
    int32_t undoSize_ = 0;

    ChartHooks* hooks_ = nullptr;
};

// The chart object of the active chart window; nothing (nullptr) after a window's unload until
// another window is activated or painted. Not owned: the chart window owns its chart object.
extern CGMGraph* ActiveGraph;

// Points ActiveGraph at `graph` (nullptr: none). Nothing else assigns it, so every switch of the
// active chart passes through here.
void SetActiveGraph(CGMGraph* graph);

} // namespace gmh
