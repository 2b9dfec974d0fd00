// The undo ring of a chart object: pushes, the ring arithmetic, forgetting the history and
// reversing one entry.
#include "document/UndoRing.h"

#include <algorithm>
#include <span>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"

namespace gmh {

namespace {
// Byte positions inside the payload. ReverseEntry reads with the same constants, so pushes and
// reversals stay in step only while both use them.
constexpr size_t kRecordOffset = 4;   // after the Long index
constexpr size_t kCellOffset = 8;     // after the Long column and row
constexpr const char* kUndoTitle = "Undo";
} // namespace

std::string UndoEntry::snapshotName() const
{
    return FixedBytesToTrimmed(std::span<const uint8_t>(payload.data(), kSnapshotNameLength));
}

// --- Ring arithmetic ------------------------------------------------------------------------------

void CGMGraph::UndoStepForward()
{
    // The slots run from 0 to undoSize_, so a size of 99 means 100 slots, and the step after slot
    // 99 lands on slot 0.
    if (++undoSlot_ > undoSize_)
        undoSlot_ = 0;
}

void CGMGraph::UndoStepBack()
{
    // A negative size keeps the one slot the ring always has.
    if (--undoSlot_ < 0)
        undoSlot_ = std::max(undoSize_, 0);
}

// Has to run before the current slot is overwritten: after that the ring no longer knows the name
// of the set, and its files would stay behind.
void CGMGraph::ReleaseUndoSlot()
{
    const UndoEntry& entry = undoRing_[static_cast<size_t>(undoSlot_)];
    if (entry.kind == kUndoSnapshot)
        DeleteSnapshot(entry.snapshotName(), false);
}

// undoSlot_ names the newest entry, so a push steps first and fills afterwards; in a full ring
// this is where the oldest entry is lost. The slot still holds its old kind and payload, which the
// caller must replace. Null means a negative size or no ring, and the pushes then record nothing.
UndoEntry* CGMGraph::NextUndoSlot()
{
    if (undoSize_ < 0 || undoRing_.empty())
        return nullptr;
    UndoStepForward();
    ReleaseUndoSlot();
    return &undoRing_[static_cast<size_t>(undoSlot_)];
}

// --- Pushes -----------------------------------------------------------------------------------------

void CGMGraph::PushUndoSymbol(int32_t, int32_t column, int32_t row, const SymbolCell& cell)
{
    if (UndoEntry* e = NextUndoSlot()) {
        e->kind = kUndoSymbol;
        e->write(0, column);
        e->write(4, row);
        e->write(kCellOffset, cell);
    }
}

namespace {
template <class Record>
void writeIndexed(UndoEntry& e, int32_t kind, int32_t index, const Record& record)
{
    e.kind = kind;
    e.write(0, index);
    e.write(kRecordOffset, record);
}
} // namespace

void CGMGraph::PushUndoLine(int32_t kind, int32_t index, const LineRecord& line)
{
    if (UndoEntry* e = NextUndoSlot())
        writeIndexed(*e, kind, index, line);
}

void CGMGraph::PushUndoSpecial(int32_t kind, int32_t index, const SpecialRecord& special)
{
    if (UndoEntry* e = NextUndoSlot())
        writeIndexed(*e, kind, index, special);
}

void CGMGraph::PushUndoStitch(int32_t kind, int32_t index, const StitchRecord& stitch)
{
    if (UndoEntry* e = NextUndoSlot())
        writeIndexed(*e, kind, index, stitch);
}

void CGMGraph::PushUndoDelGrid(int32_t kind, int32_t index, const DelGridRecord& entry)
{
    if (UndoEntry* e = NextUndoSlot())
        writeIndexed(*e, kind, index, entry);
}

void CGMGraph::UndoInsertSnapshot(const std::string& name)
{
    if (UndoEntry* e = NextUndoSlot()) {
        e->kind = kUndoSnapshot;
        // The mark at byte 12 must not survive from an earlier entry: if stale bytes there
        // happened to equal kGlyphGeometryKept, undoing this snapshot would write garbage into the
        // header's glyph sizes.
        e->payload.fill(0);
        StringToFixedBytes(std::span<uint8_t>(e->payload.data(), kSnapshotNameLength), name);
    }
}

// Adds to the entry pushed last, so it has to follow UndoInsertSnapshot with no other push
// between. An entry of another kind is left alone, because these bytes may belong to its record.
void CGMGraph::KeepGlyphGeometry(int32_t width, int32_t height, int32_t spacing)
{
    if (undoRing_.empty())
        return;
    UndoEntry& e = undoRing_[static_cast<size_t>(undoSlot_)];
    if (e.kind != kUndoSnapshot)
        return;
    e.write<int32_t>(12, kGlyphGeometryKept);
    e.write<int32_t>(16, width);
    e.write<int32_t>(20, height);
    e.write<int32_t>(24, spacing);
}

void CGMGraph::ResetUndo()
{
    // One barrier shuts off the whole history, since UndoLastAction steps back one slot at a time
    // and stops there. Older slots keep their kinds until later pushes reuse them.
    if (!undoRing_.empty())
        undoRing_[static_cast<size_t>(undoSlot_)].kind = kUndoBarrier;
    DeleteSnapshot("", false);
}

// --- Reversal ----------------------------------------------------------------------------------------

void CGMGraph::UndoLastAction()
{
    if (undoRing_.empty() || undoRing_[static_cast<size_t>(undoSlot_)].kind == kUndoBarrier) {
        CurrentPrompt().message("No actions available to undo", MsgButtons::Ok, MsgIcon::None, kUndoTitle);
        return;
    }
    const UndoEntry entry = undoRing_[static_cast<size_t>(undoSlot_)];
    const ChartView* view = ownView();
    const ChartView viewCopy = view ? *view : ChartView{};
    // An entry that cannot be reversed (a snapshot that cannot be restored) has said why; it is
    // dropped all the same, so that the next Undo reaches the older edits.
    const bool reversed = ReverseEntry(entry, viewCopy);
    // The used slot becomes a barrier, so that undoing through a full ring ends after one round
    // instead of replaying entries. It also keeps ReleaseUndoSlot from deleting by this name
    // later, when a newer snapshot may have taken it.
    undoRing_[static_cast<size_t>(undoSlot_)].kind = kUndoBarrier;
    UndoStepBack();
    if (reversed)
        hooks().undoDrawn();
}

// False comes only from a snapshot that was not restored. An entry whose index or cell no longer
// fits the chart changes nothing and still returns true, so it is used up without a message.
bool CGMGraph::ReverseEntry(const UndoEntry& entry, const ChartView& view)
{
    const int32_t index = entry.index();
    switch (entry.kind) {
    case kUndoSymbol: {
        const int32_t column = entry.read<int32_t>(0), row = entry.read<int32_t>(4);
        if (column < 0 || row < 0 || column >= view.iBlackboardWidth || row >= view.iBlackboardHeight)
            return true;
        SymbolCell cell = entry.read<SymbolCell>(kCellOffset);
        pbSetSymbolArray(graphHandle_, column, row, cell);
        // Both ends are inclusive: with iFirstCol 10 and iVisibleCols 20, columns 10 to 30 are
        // drawn. A cell elsewhere is changed in the engine only.
        if (column >= view.iFirstCol && column <= view.iFirstCol + view.iVisibleCols && row >= view.iFirstRow &&
            row <= view.iFirstRow + view.iVisibleRows) {
            SymbolCell now;
            pbGetSymbolArray(graphHandle_, column, row, now);
            hooks().drawCell(column, row, now);
        }
        return true;
    }
    case kUndoLineChanged: {
        // lineCount_ is the highest index in use, not a number of lines: -1 means none, and an
        // index equal to it is valid.
        if (index < 0 || index > lineCount_)
            return true;
        LineRecord line;
        pbGetLineArray(graphHandle_, index, line);
        hooks().eraseLine(line);
        line = entry.read<LineRecord>(kRecordOffset);
        pbSetLineArray(graphHandle_, index, line);
        pbGetLineArray(graphHandle_, index, line);
        hooks().drawLine(line);
        return true;
    }
    case kUndoLineDeleted: {
        // One past the last line is allowed here, for a deleted line that was the last one.
        if (index < 0 || index > lineCount_ + 1)
            return true;
        // The line goes back where it was; a full list grows first, as adding a line does.
        if (lineCount_ >= lineCapacity_)
            setMaxLines(lineCapacity_ + 100);
        LineRecord line;
        for (int32_t i = lineCount_; i >= index; --i) {
            pbGetLineArray(graphHandle_, i, line);
            pbSetLineArray(graphHandle_, i + 1, line);
        }
        ++lineCount_;
        line = entry.read<LineRecord>(kRecordOffset);
        pbSetLineArray(graphHandle_, index, line);
        pbGetLineArray(graphHandle_, index, line);
        hooks().drawLine(line);
        return true;
    }
    case kUndoLineAdded: {
        if (index < 0 || index > lineCount_)
            return true;
        LineRecord line;
        // Read before the removal, as the index no longer names this line afterwards and the erase
        // still needs its record.
        pbGetLineArray(graphHandle_, index, line);
        pbRemoveLineFromArray(graphHandle_, lineCount_, index);
        --lineCount_;
        hooks().eraseLine(line);
        return true;
    }
    case kUndoSpecialChanged: {
        if (!specials_.inUse(index))
            return true;
        hooks().eraseSpecial(specials_.get(index));
        const auto special = entry.read<SpecialRecord>(kRecordOffset);
        specials_.store(index, special);
        hooks().drawSpecial(special);
        return true;
    }
    case kUndoSpecialDeleted: {
        // Example: deleting knot 1 of 0 to 4 moved knot 4 into 1 and left 0 to 3. Undoing it
        // copies slot 1 to slot 4, raises the count to 4 and puts the old knot back in 1.
        if (index < 0 || index > specials_.count() + 1)
            return true;
        if (specials_.count() >= specials_.capacity())
            specials_.setCapacity(specials_.capacity() + ElementStore<SpecialRecord>::kGrowth);
        if (specials_.count() + 1 > specials_.upperBound())
            return true;
        // The deletion moved the last knot into the gap: it goes back to the end, so that the
        // indexes older entries hold name the same knots again.
        specials_.store(specials_.count() + 1, specials_.get(index));
        specials_.setCount(specials_.count() + 1);
        const auto special = entry.read<SpecialRecord>(kRecordOffset);
        specials_.store(index, special);
        hooks().drawSpecial(special);
        return true;
    }
    case kUndoSpecialAdded: {
        if (!specials_.inUse(index))
            return true;
        hooks().eraseSpecial(specials_.get(index));
        // Closes the gap by shifting, which keeps the order of the remaining knots; for a knot
        // added at the end the loop does not run.
        for (int32_t i = index + 1; i <= specials_.count(); ++i)
            specials_.store(i - 1, specials_.get(i));
        specials_.setCount(specials_.count() - 1);
        return true;
    }
    case kUndoSnapshot: {
        const std::string name = entry.snapshotName();
        ChartView* liveView = ownView();
        const bool restored = liveView && RestoreSnapshot(*liveView, name);
        // The chart header is not part of a snapshot, so the glyph sizes come back from the entry,
        // and only once the restore has succeeded; otherwise they would not match the unchanged
        // chart.
        if (restored && entry.read<int32_t>(12) == kGlyphGeometryKept) {
            ChartHeader& header = ChartHeaders.at(static_cast<size_t>(graphHandle_));
            header.iGlyphWidth = entry.read<int32_t>(16);
            header.iGlyphHeight = entry.read<int32_t>(20);
            header.iCharSpacing = entry.read<int32_t>(24);
        }
        // Covers only the case without a view, where RestoreSnapshot was never called and so could
        // not give its own message.
        if (!liveView)
            CurrentPrompt().message("The snapshot " + name + " could not be restored; the chart is unchanged.",
                                    MsgButtons::Ok, MsgIcon::None, kUndoTitle);
        // The files go even after a failed restore, because the caller drops the entry either way
        // and no later undo could use them.
        DeleteSnapshot(name, false);
        return restored;
    }
    default:
        return true;
    }
}

} // namespace gmh
