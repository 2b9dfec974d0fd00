#include "editing/AutoBackstitch.h"

#include <algorithm>
#include <span>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "editing/CellTracer.h"
#include "editing/EditTransaction.h"
#include "editing/StitchParts.h"
#include "engine/EngineStore.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh {
namespace {

// What the trace knows of each cell of the grid, one byte per cell: the cell as the trace sees
// it (bits 0 to 2 its shape, 3 to 6 its occupied parts) and whether the trace has met it
// (bit 7: it waits on the work stack or was traced; either way it is not pushed again). This
// answers in constant time what the visited list and the stack would answer by searching. The
// chart's cells are read and masked a whole row at a time, the first time the trace reaches
// the row, so that the chart is read in order and each cell once, however often the trace
// looks at it.
//
// A border of empty cells one cell wide surrounds the grid: the trace only ever asks about
// cells it traces (stitched, so on the grid) and their four neighbours, so no question needs a
// bounds test, and the cells beyond the chart's edge read as empty.
class TraceGrid {
public:
    TraceGrid(const TraceSettings& settings, int32_t width, int32_t height)
        : settings_(settings), width_(std::max(width, 0)), height_(std::max(height, 0)), stride_(width_ + 2),
          cells_(static_cast<size_t>(stride_) * static_cast<size_t>(height_ + 2), 0),
          rowRead_(static_cast<size_t>(height_ + 2), 0)
    {
        rowRead_.front() = rowRead_.back() = 1;
    }
    // Cells of the grid and of its border only.
    bool met(int32_t column, int32_t row) const { return (cells_[index(column, row)] & kMet) != 0; }
    void setMet(int32_t column, int32_t row) { cells_[index(column, row)] |= kMet; }
    TracedCell cell(int32_t column, int32_t row)
    {
        if (rowRead_[static_cast<size_t>(row + 1)] == 0)
            readRow(row);
        const uint8_t c = cells_[index(column, row)];
        return TracedCell{static_cast<uint8_t>(c & 7u), static_cast<uint8_t>((c >> 3) & 15u)};
    }

private:
    static constexpr uint8_t kMet = 0x80;

    void readRow(int32_t row)
    {
        // The grid has the engine grid's size, so the engine's row is exactly as wide.
        const std::span<const SymbolCell> chartRow = settings_.grid->row(row);
        for (int32_t column = 0; column < width_; ++column) {
            const TracedCell t = TracedCellOf(chartRow[static_cast<size_t>(column)], settings_);
            uint8_t& c = cells_[index(column, row)];
            c = static_cast<uint8_t>((c & kMet) | t.shape | (t.occupied << 3));
        }
        rowRead_[static_cast<size_t>(row + 1)] = 1;
    }
    size_t index(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(row + 1) * static_cast<size_t>(stride_) + static_cast<size_t>(column + 1);
    }

    const TraceSettings& settings_;
    int32_t width_;
    int32_t height_;
    int32_t stride_;
    std::vector<uint8_t> cells_;
    std::vector<uint8_t> rowRead_;
};

// The trace state of AutoBackstitch: the shape of TraceState, without virtual calls.
class GridTrace {
public:
    // A cell waits at most once, so the stack never holds more items than the grid has cells;
    // reserving that much costs only the pages a trace touches.
    GridTrace(const TraceSettings& settings, int32_t width, int32_t height) : grid_(settings, width, height)
    {
        stack_.reserve(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    }

    // Only stitched cells are pushed, and they lie on the grid.
    void PushCell(const WorkItem& item)
    {
        if (!grid_.met(item.column, item.row)) {
            stack_.push_back(item);
            grid_.setMet(item.column, item.row);
        }
    }
    void MarkVisited(int32_t column, int32_t row) { grid_.setMet(column, row); }
    // The trace's own settings are the ones the grid was made with.
    TracedCell CellAt(const TraceSettings&, int32_t column, int32_t row) { return grid_.cell(column, row); }

    void run(const TraceSettings& settings, const WorkItem& first)
    {
        PushCell(first);
        while (!stack_.empty()) {
            const WorkItem item = stack_.back();
            stack_.pop_back();
            tracing::CellTracer<GridTrace>(settings, item, *this).run();
        }
    }

    SegmentList segments;

private:
    TraceGrid grid_;
    WorkStack stack_;
};

} // namespace

SegmentList TraceArea(const TraceStart& start)
{
    const engine::ChartStore* grid = start.settings.grid;
    // The trace starts on a cell of the grid, as a click on a stitch does.
    if (!grid || !grid->contains(start.first.column, start.first.row))
        return {};
    GridTrace trace(start.settings, grid->width(), grid->height());
    trace.run(start.settings, start.first);
    return std::move(trace.segments);
}

int32_t TraceLineStyle(const CGMGraph& graph, const ChartView& view)
{
    const int32_t style = view.iSymbolMode == -1 ? view.iActiveLine : view.iActiveEntry;
    // A stale entry would name a line style the key no longer holds.
    return style < 0 || style > graph.ColorKey().NoOfLines() ? 0 : style;
}

std::optional<TraceStart> ClickedTraceStart(const CGMGraph& graph, int32_t mode, float x, float y,
                                            const ChartView& view, int32_t lineStyle)
{
    const int32_t viewColumn = IntDiv(CLng(x), view.iCellWidth);
    const int32_t viewRow = IntDiv(CLng(y), view.iCellHeight);
    if (viewColumn < 0 || viewRow < 0)
        return std::nullopt;
    const int32_t column = viewColumn + view.iFirstCol;
    const int32_t row = viewRow + view.iFirstRow;
    const engine::ChartStore* grid = engine::registeredChart(graph.GraphHandle());
    if (!grid)
        return std::nullopt;
    const SymbolCell cell = grid->cell(column, row);
    const int32_t dx = CLng(static_cast<double>(x) - static_cast<double>(int64_t{view.iCellWidth} * viewColumn));
    const int32_t dy = CLng(static_cast<double>(y) - static_cast<double>(int64_t{view.iCellHeight} * viewRow));
    const int8_t part = ClickedPart(cell.shape, dx, dy, view.iCellWidth, view.iCellHeight, view.iHalfCellWidth,
                                    view.iHalfCellHeight);
    if (part == kNoPart)
        return std::nullopt;
    const uint8_t symbol = cell.part[static_cast<size_t>(part)];
    // A full stitch is traced whatever its byte says.
    if (symbol == 0 && cell.shape != kShapeFull)
        return std::nullopt;
    TraceStart start;
    start.settings = TraceSettings{grid, mode, symbol, lineStyle};
    start.first = WorkItem{column, row, static_cast<uint8_t>(part), kEntryClicked};
    return start;
}

void AutoBackstitch(CGMGraph& graph, int32_t mode, float x, float y, ChartView& view)
{
    if (graph.ColorKey().NoOfLines() < 0) {
        CurrentPrompt().message(kNoLineStylesMessage, MsgButtons::Ok, MsgIcon::None, kAutoBackstitchTitle);
        return;
    }
    const std::optional<TraceStart> start = ClickedTraceStart(graph, mode, x, y, view, TraceLineStyle(graph, view));
    if (!start)
        return;
    EditTransaction edit(graph, view, kAutoBackstitchTitle);
    if (!edit.TakeSnapshot())
        return;
    SegmentList segments = TraceArea(*start);
    if (!segments.empty())
        edit.MarkChanged();
    TidySegments(segments);
    CommitSegments(segments, graph);
}

} // namespace gmh
