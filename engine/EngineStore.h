#pragma once
// Inside the graph engine: what it keeps for each registered chart. Not for the program's use;
// the program goes through the calls of engine/Engine.h.
//
// Each of the twelve handles (0 to 11) has one ChartStore: the symbol grid (row by row, cell
// (column, row) at row * width + column), the line array (capacity + 1 slots, indexes 0 to the
// capacity; the program keeps the count of lines in use and passes its upper index to the calls
// that need it), and a copy of the last view record the chart's calls were given.
//
// For engine source files that draw (grid, symbols, stitches, blocks, lines): take the chart
// with `engine::registeredChart(handle)` (nullptr for a handle outside 0 to 11 or a slot that is
// not registered: draw nothing then), read cells with `cell(column, row)` (an off-grid cell reads
// as empty) or whole rows with `row(r)` after clipping the area to `width()` by `height()`, and
// read lines 0 to `upperLineIndex(n)` with `line(i)`, where n is the line upper index the caller
// passed. Use the view record the draw call receives, not `lastView()`: the caller may pass a
// changed copy. Drawing never writes to the store.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/LargeBuffer.h"

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh::engine {

inline constexpr int32_t kHandleCount = 12;
// The largest blackboard side; a view asking for more gets this many cells.
inline constexpr int32_t kMaxGridSide = 1000;
// The largest line capacity (upper index) the engine accepts.
inline constexpr int32_t kMaxLineCapacity = 1'000'000;

class ChartStore {
public:
    bool isRegistered() const { return registered_; }
    // Starts a registration afresh: an empty grid of the view's size and `lineCapacity` + 1
    // empty line slots.
    void registerChart(int32_t lineCapacity, const ChartView& view);
    void unregister();

    // --- grid ---
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool contains(int64_t column, int64_t row) const
    {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }
    SymbolCell cell(int64_t column, int64_t row) const
    {
        return contains(column, row) ? cells_[index(column, row)] : SymbolCell{};
    }
    // Writes are ignored off the grid.
    void setCell(int64_t column, int64_t row, const SymbolCell& c)
    {
        if (contains(column, row))
            cells_[index(column, row)] = c;
    }
    std::span<const SymbolCell> row(int32_t r) const
    {
        return std::span<const SymbolCell>(cells_).subspan(static_cast<size_t>(r) * width_, width_);
    }
    std::span<SymbolCell> row(int32_t r)
    {
        return std::span<SymbolCell>(cells_).subspan(static_cast<size_t>(r) * width_, width_);
    }
    std::span<const SymbolCell> cells() const { return cells_; }
    std::span<SymbolCell> cells() { return cells_; }
    // An empty grid of the size (each side held to 0 to kMaxGridSide).
    void resetGrid(int32_t width, int32_t height);
    // A grid of the new size keeping the cells that still fit at the same column and row.
    void resizeGrid(int32_t width, int32_t height);

    // --- lines ---
    int32_t lineSlots() const { return static_cast<int32_t>(lines_.size()); }
    bool hasLine(int64_t index) const { return index >= 0 && index < lineSlots(); }
    LineRecord line(int64_t index) const { return hasLine(index) ? lines_[static_cast<size_t>(index)] : LineRecord{}; }
    // Stores the line with its padding zeroed; ignored for an index outside the array.
    void setLine(int64_t index, const LineRecord& l);
    // The caller's line upper index held to the array: lines 0 to the result exist.
    int32_t upperLineIndex(int32_t n) const { return n < lineSlots() ? n : lineSlots() - 1; }
    std::span<const LineRecord> lines() const { return lines_; }
    std::span<LineRecord> lines() { return lines_; }
    // capacity + 1 slots; keep = true keeps the lines that fit, false empties every slot.
    void resetLines(int32_t capacity, bool keep);

    // --- view ---
    const ChartView& lastView() const { return view_; }
    void noteView(const ChartView& view) { view_ = view; }

private:
    size_t index(int64_t column, int64_t row) const { return static_cast<size_t>(row * width_ + column); }

    bool registered_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    // A grid of a million cells is the largest block the program holds: it lives in huge pages.
    std::vector<SymbolCell, LargeBufferAllocator<SymbolCell>> cells_;
    std::vector<LineRecord> lines_;
    ChartView view_{};
};

// The store of a registered chart; nullptr for a handle outside 0 to 11 or an unregistered slot.
ChartStore* registeredChart(int32_t handle);
// The slot of a handle whether registered or not; nullptr outside 0 to 11.
ChartStore* slot(int32_t handle);

// A grid side as the engine keeps it: 0 to kMaxGridSide.
int32_t gridSide(int32_t requested);

} // namespace gmh::engine
