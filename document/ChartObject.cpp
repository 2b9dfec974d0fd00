/*
 * Edits one chart's elements and records what undo needs to reverse the edits to lines and knots.
 * Lines go to the engine under graphHandle_, with only their count and capacity kept here; the
 * other kinds go to their own stores. An add pushes its undo entry afterwards, once the index is
 * known, while a change or deletion pushes first, while the old record can still be read. The
 * handle starts at -1, so InitVariables or setGraphHandle must come before line edits.
 */
#include "document/ChartObject.h"

#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"

namespace gmh {

CGMGraph* ActiveGraph = nullptr;

void SetActiveGraph(CGMGraph* graph)
{
    ActiveGraph = graph;
}

namespace {
ChartHooks& silentHooks()
{
    static ChartHooks none;
    return none;
}
} // namespace

CGMGraph::CGMGraph() : colorKey_(std::make_unique<CColorKey>())
{
    InitArrays();
    ChooseSnapPrefix();
}

// Defined here because the header only forward-declares CColorKey, and destroying colorKey_ needs
// the complete type. Clearing ActiveGraph keeps it from pointing at a destroyed chart.
CGMGraph::~CGMGraph()
{
    DeleteSnapshot("", true);
    if (ActiveGraph == this)
        SetActiveGraph(nullptr);
}

ChartView* CGMGraph::ownView() const
{
    if (graphHandle_ < 0 || graphHandle_ >= kSlotCount)
        return nullptr;
    return &ChartViews[static_cast<size_t>(graphHandle_)];
}

// Never null, so callers can draw without testing for a window; charts without one share a single
// do-nothing object.
ChartHooks& CGMGraph::hooks() const { return hooks_ ? *hooks_ : silentHooks(); }

void CGMGraph::InitArrays()
{
    annotations_.resetStorage();
    delGrid_.resetStorage();
    patterns_.resetStorage();
    specials_.resetStorage();
    stitches_.resetStorage();
}

void CGMGraph::ResizeAllArrays()
{
    annotations_.resizeStorage(annotations_.capacity());
    delGrid_.resizeStorage(delGrid_.capacity());
    patterns_.resizeStorage(patterns_.capacity());
    specials_.resizeStorage(specials_.capacity());
    stitches_.resizeStorage(stitches_.capacity());
    colorKey_->ReInitArrays();
}

void CGMGraph::InitVariables(int32_t handle, int32_t undoSize)
{
    graphHandle_ = handle;
    undoSize_ = undoSize;
    ResizeAllArrays();
    // undoSize_ is the highest slot index, hence the extra element: 10 gives slots 0 to 10, and -1
    // still gives slot 0.
    undoRing_.assign(static_cast<size_t>(std::max(undoSize_, 0)) + 1, UndoEntry{});
    undoSlot_ = 0;
}

void CGMGraph::setMaxLines(int32_t n)
{
    if (n == lineCapacity_)
        return;
    // The -1 keeps the lines already in the engine's list, whereas reading a chart passes 0 to
    // start an empty one.
    pbInitLineArray(graphHandle_, n, -1);
    lineCapacity_ = n;
}

void CGMGraph::SetKeySymbolFloss(int32_t entry, ColorKeyColor& color) { colorKey_->SetSymbolFloss(entry, color); }

// --- Lines ------------------------------------------------------------------------------------

void CGMGraph::AddLine(bool undo, const LineRecord& line)
{
    if (lineCount_ >= lineCapacity_)
        setMaxLines(lineCapacity_ + 100);
    // One growth step may not be enough: with capacity 1999, a count set to 2500 still exceeds the
    // new 2099, so the line is dropped.
    if (lineCount_ >= lineCapacity_ || !line.hasValidEnds())
        return;
    // The count is the last used index, so once raised it is the new line's own index: -1 becomes
    // 0 for the first line.
    ++lineCount_;
    LineRecord stored = line;
    pbSetLineArray(graphHandle_, lineCount_, stored);
    if (undo)
        PushUndoLine(kUndoLineAdded, lineCount_, line);
}

void CGMGraph::DeleteLine(int32_t index, bool undo)
{
    if (index < 0 || index > lineCount_)
        return;
    if (undo) {
        LineRecord line;
        pbGetLineArray(graphHandle_, index, line);
        PushUndoLine(kUndoLineDeleted, index, line);
    }
    // The engine is given the last index as it stood before the removal, so the count drops only
    // afterwards.
    pbRemoveLineFromArray(graphHandle_, lineCount_, index);
    --lineCount_;
}

// --- Special stitches ---------------------------------------------------------------------------

void CGMGraph::AddSpecial(bool undo, const SpecialRecord& special)
{
    const int32_t index = specials_.add(special);
    if (undo && index >= 0)
        PushUndoSpecial(kUndoSpecialAdded, index, special);
}

void CGMGraph::SetSpecial(int32_t index, bool undo, const SpecialRecord& special)
{
    if (!specials_.inUse(index))
        return;
    if (undo)
        PushUndoSpecial(kUndoSpecialChanged, index, specials_.get(index));
    specials_.set(index, special);
}

// The store fills the gap with its last knot, so a loop deleting several by index should run
// downwards or it will skip the moved one.
void CGMGraph::DeleteSpecial(int32_t index, bool undo)
{
    if (!specials_.inUse(index))
        return;
    if (undo)
        PushUndoSpecial(kUndoSpecialDeleted, index, specials_.get(index));
    specials_.remove(index);
}

// --- The carried kinds and patterns: no undo ---------------------------------------------------

void CGMGraph::AddStitch(bool, const StitchRecord& stitch) { stitches_.add(stitch); }
void CGMGraph::AddDelGrid(bool, const DelGridRecord& entry) { delGrid_.add(entry); }
void CGMGraph::AddAnnotate(bool, const AnnotateRecord& annotation) { annotations_.add(annotation); }
void CGMGraph::AddPattern(bool, const PatternRecord& pattern) { patterns_.add(pattern); }

void CGMGraph::SetStitch(int32_t index, bool, const StitchRecord& stitch) { stitches_.set(index, stitch); }
void CGMGraph::SetDelGrid(int32_t index, bool, const DelGridRecord& entry) { delGrid_.set(index, entry); }
void CGMGraph::SetAnnotate(int32_t index, bool, const AnnotateRecord& annotation) { annotations_.set(index, annotation); }
void CGMGraph::SetPattern(int32_t index, bool, const PatternRecord& pattern) { patterns_.set(index, pattern); }

void CGMGraph::DeleteStitch(int32_t index, bool) { stitches_.remove(index); }
void CGMGraph::DeleteDelGrid(int32_t index, bool) { delGrid_.remove(index); }
void CGMGraph::DeleteAnnotate(int32_t index, bool) { annotations_.remove(index); }
void CGMGraph::DeletePattern(int32_t index, bool) { patterns_.remove(index); }

} // namespace gmh
