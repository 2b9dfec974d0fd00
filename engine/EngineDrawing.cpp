#include "engine/EngineDrawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/CellGeometry.h"
#include "engine/CellPainting.h"
#include "engine/EngineStore.h"

namespace gmh {

namespace {

struct CellRange {
    int32_t firstCol = 0, lastCol = -1, firstRow = 0, lastRow = -1;
    bool empty() const { return lastCol < firstCol || lastRow < firstRow; }
};

int32_t CeilDiv(int32_t a, int32_t b)
{
    return b > 0 ? static_cast<int32_t>((int64_t{a} + b - 1) / b) : 0;
}

// The chart cells to draw: the visible part of the view (what the canvas shows, held to the
// grid), narrowed to the area unless the area's first column is negative.
CellRange VisibleCells(const engine::ChartStore& chart, const ChartView& view, const Canvas& d, const DrawArea& area)
{
    const int32_t cw = std::max(1, view.iCellWidth);
    const int32_t ch = std::max(1, view.iCellHeight);
    const CanvasSize size = d.pixelSize();
    CellRange r;
    r.firstCol = std::max(0, view.iFirstCol);
    r.firstRow = std::max(0, view.iFirstRow);
    // Wide sums: a view origin near the end of the Long range must not wrap round.
    r.lastCol = static_cast<int32_t>(
        std::min<int64_t>(chart.width() - 1, int64_t{view.iFirstCol} + CeilDiv(size.width, cw) - 1));
    r.lastRow = static_cast<int32_t>(
        std::min<int64_t>(chart.height() - 1, int64_t{view.iFirstRow} + CeilDiv(size.height, ch) - 1));
    if (area.first.column >= 0) {
        r.firstCol = std::max(r.firstCol, std::min(area.first.column, area.second.column));
        r.lastCol = std::min(r.lastCol, std::max(area.first.column, area.second.column));
        r.firstRow = std::max(r.firstRow, std::min(area.first.row, area.second.row));
        r.lastRow = std::min(r.lastRow, std::max(area.first.row, area.second.row));
    }
    return r;
}

// The engine's surface: the fabric shows behind every cell; none paints as white.
CellPainter::Surface EngineSurface(const Canvas& d, const ChartView& view)
{
    CellPainter::Surface s;
    s.background = view.lFabricColor == -1 ? kWhite : (view.lFabricColor & 0xFFFFFF);
    s.fabric = s.background;
    s.limitWidth = d.pixelSize().width;
    s.limitHeight = d.pixelSize().height;
    return s;
}

// One layer of every cell of the area, in the given display type.
void PaintCells(int32_t handle, Canvas& d, const ChartView& view, int32_t displayType, const SymbolPaintTable& table,
                const DrawArea& area, unsigned layers)
{
    const engine::ChartStore* chart = engine::registeredChart(handle);
    if (!chart)
        return;
    const CellRange range = VisibleCells(*chart, view, d, area);
    if (range.empty())
        return;
    ChartView v = view;
    v.iDisplayType = displayType;
    CellPainter painter(d, v, table, EngineSurface(d, view));
    const int32_t cw = view.iCellWidth;
    const int32_t ch = view.iCellHeight;
    if (painter.isOnePixelCell()) {
        // One pixel a cell: runs of painted cells go to the canvas as pixel rows.
        std::vector<Rgb> run;
        for (int32_t row = range.firstRow; row <= range.lastRow; ++row) {
            const auto cells = chart->row(row);
            const int32_t y = row - view.iFirstRow + 1;
            int32_t runStart = 0;
            run.clear();
            for (int32_t col = range.firstCol; col <= range.lastCol + 1; ++col) {
                Rgb colour = 0;
                const bool painted = col <= range.lastCol && painter.onePixelColour(cells[col], false, colour);
                if (painted) {
                    if (run.empty())
                        runStart = col - view.iFirstCol + 1;
                    run.push_back(colour);
                } else if (!run.empty()) {
                    d.drawPixels(runStart, y, static_cast<int>(run.size()), 1, run);
                    run.clear();
                }
            }
        }
        return;
    }
    const auto columns = static_cast<size_t>(range.lastCol - range.firstCol + 1);
    for (int32_t row = range.firstRow; row <= range.lastRow; ++row)
        painter.paintRow(chart->row(row).subspan(static_cast<size_t>(range.firstCol), columns),
                         (range.firstCol - view.iFirstCol) * cw + 1, (row - view.iFirstRow) * ch + 1, layers);
}

} // namespace

namespace {

// The pixels a grid part may change: all of them for a first column below 0, else the cells of
// the part (counted from the view origin, bounds included) with their grid lines on every side.
struct GridBox {
    int64_t left = INT32_MIN, top = INT32_MIN, right = INT32_MAX, bottom = INT32_MAX;
};

GridBox GridPartBox(const GridPart& part, int32_t cw, int32_t ch, int countWidth)
{
    GridBox box;
    if (part.first.column < 0)
        return box;
    box.left = int64_t{std::min(part.first.column, part.second.column)} * cw;
    box.right = (int64_t{std::max(part.first.column, part.second.column)} + 1) * cw + countWidth - 1;
    box.top = int64_t{std::min(part.first.row, part.second.row)} * ch;
    box.bottom = (int64_t{std::max(part.first.row, part.second.row)} + 1) * ch + countWidth - 1;
    return box;
}

} // namespace

void pbDrawGridPart(Canvas& d, const ChartView& view, int32_t width, int32_t height, const GridPart& part)
{
    const int32_t style = view.iGridStyle;
    if (style < 0 || style > 3)
        return;
    const int32_t cw = std::max(1, view.iCellWidth);
    const int32_t ch = std::max(1, view.iCellHeight);
    // Grid lines from the view origin to the blackboard's far edges, within the canvas.
    const int32_t cols = std::clamp(view.iBlackboardWidth - view.iFirstCol, 0, CeilDiv(width, cw) + 1);
    const int32_t rows = std::clamp(view.iBlackboardHeight - view.iFirstRow, 0, CeilDiv(height, ch) + 1);
    const int32_t right = std::min(cols * cw, width + 1);
    const int32_t bottom = std::min(rows * ch, height + 1);
    const int32_t everyCol = view.iCountEveryCols > 0 ? view.iCountEveryCols : 0;
    const int32_t everyRow = view.iCountEveryRows > 0 ? view.iCountEveryRows : 0;
    const bool cellLines = style != 2 && cw >= 3 && ch >= 3;
    const int countWidth = style == 0 && cw >= 5 ? 2 : 1;
    const Rgb gridColour = view.lGridColor & 0xFFFFFF;
    const Rgb countColour = view.lCountColor & 0xFFFFFF;
    const PenStyle cellStyle = style == 3 ? PenStyle::Dot : PenStyle::Solid;
    // A dotted line cut short would start its dots elsewhere: those are drawn whole.
    const GridBox box = style == 3 ? GridBox{} : GridPartBox(part, cw, ch, countWidth);

    CanvasStateGuard guard(d);
    d.setRasterMode(RasterMode::CopyPen);
    d.setBackgroundMode(BackgroundMode::Transparent);
    auto isCount = [](int32_t n, int32_t every) { return every > 0 && n % every == 0; };
    // Every line and box held to the part's pixels: inside them the pixels of the whole grid.
    // Those of one colour go to the canvas together, which may paint them in one pass.
    std::vector<CanvasLine> parts;
    auto add = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int64_t l = std::max<int64_t>(x1, box.left), r = std::min<int64_t>(x2, box.right);
        const int64_t t = std::max<int64_t>(y1, box.top), b = std::min<int64_t>(y2, box.bottom);
        if (l <= r && t <= b)
            parts.push_back({static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(b)});
    };
    auto fill = [&](Rgb colour) {
        d.fillBoxes(parts, colour);
        parts.clear();
    };
    // Cell lines first, count lines and the blackboard's outer edges on top.
    if (cellLines) {
        d.setPen(gridColour, 1, cellStyle);
        for (int32_t c = 0; c <= cols; ++c)
            if (!isCount(view.iFirstCol + c, everyCol))
                add(c * cw, 0, c * cw, bottom);
        for (int32_t r = 0; r <= rows; ++r)
            if (!isCount(view.iFirstRow + r, everyRow))
                add(0, r * ch, right, r * ch);
        d.drawLines(parts);
        parts.clear();
    }
    d.setPen(countColour, 1, PenStyle::Solid);
    for (int32_t c = 0; c <= cols; ++c) {
        const int32_t col = view.iFirstCol + c;
        if (isCount(col, everyCol) || col == view.iBlackboardWidth)
            add(c * cw, 0, c * cw + countWidth - 1, bottom);
    }
    for (int32_t r = 0; r <= rows; ++r) {
        const int32_t row = view.iFirstRow + r;
        if (isCount(row, everyRow) || row == view.iBlackboardHeight)
            add(0, r * ch, right, r * ch + countWidth - 1);
    }
    fill(countColour);
    if (view.iShowCenter != 0) {
        const int32_t cx = (view.iBlackboardWidth / 2 - view.iFirstCol) * cw;
        const int32_t cy = (view.iBlackboardHeight / 2 - view.iFirstRow) * ch;
        if (cx >= 0 && cx <= right)
            add(cx, 0, cx, bottom);
        if (cy >= 0 && cy <= bottom)
            add(0, cy, right, cy);
        fill(view.lSpareColor & 0xFFFFFF);
    }
}

void pbDrawSymbols(int32_t handle, Canvas& d, const ChartView& view, const int32_t* glyphs,
                   const ColorKeyColor* flosses, const DrawArea& area)
{
    const SymbolPaintTable table(glyphs, flosses);
    PaintCells(handle, d, view, view.iDisplayType == 1 ? 1 : 0, table, area, kCellMarks);
}

void pbDrawSymbolsStitches(int32_t handle, Canvas& d, const ChartView& view, const int32_t* glyphs,
                           const ColorKeyColor* flosses, const DrawArea& area)
{
    const SymbolPaintTable table(glyphs, flosses);
    PaintCells(handle, d, view, 2, table, area, kCellMarks);
}

void pbDrawSymbolsBlocks(int32_t handle, Canvas& d, const ChartView& view, int32_t /*noOfSymbols*/,
                         const ColorKeyColor* flosses, const DrawArea& area, int32_t& /*unused*/)
{
    const SymbolPaintTable table(nullptr, flosses);
    PaintCells(handle, d, view, view.iDisplayType == 1 ? 1 : 3, table, area, kCellFills);
}

void PaintLineBetweenCells(Canvas& d, const LineRecord& line, Rgb colour, const ChartView& view)
{
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CellPointToPixel(line.start, x1, y1, view);
    CellPointToPixel(line.end, x2, y2, view);
    d.setPen(colour, view.iCellSize < 10 ? 1 : view.iLineWidth, PenStyle::Solid);
    d.drawLine(x1, y1, x2, y2);
}

void pbDrawLines(int32_t handle, Canvas& d, int32_t& n, const ChartView& view, const ColorKeyColor* lineFlosses,
                 const DrawArea& area)
{
    const engine::ChartStore* chart = engine::registeredChart(handle);
    if (!chart || view.iLineView < 1 || view.iLineView > 3)
        return;
    const int32_t last = chart->upperLineIndex(n);
    const CanvasSize size = d.pixelSize();
    const int32_t cw = std::max(1, view.iCellWidth);
    const int32_t ch = std::max(1, view.iCellHeight);
    CanvasStateGuard guard(d);
    d.setRasterMode(RasterMode::CopyPen);
    for (int32_t i = 0; i <= last; ++i) {
        LineRecord l = chart->line(i);
        if (area.first.column >= 0) {
            const int32_t left = std::min(area.first.column, area.second.column);
            const int32_t right = std::max(area.first.column, area.second.column);
            const int32_t top = std::min(area.first.row, area.second.row);
            const int32_t bottom = std::max(area.first.row, area.second.row);
            if (std::max(l.start.column, l.end.column) < left || std::min(l.start.column, l.end.column) > right ||
                std::max(l.start.row, l.end.row) < top || std::min(l.start.row, l.end.row) > bottom)
                continue;
        }
        l.start.column -= view.iFirstCol;
        l.end.column -= view.iFirstCol;
        l.start.row -= view.iFirstRow;
        l.end.row -= view.iFirstRow;
        // Lines wholly left of, above, right of or below the canvas are skipped. Wide sums: a
        // line may lie at the last column or row a Long can name.
        const int64_t minX = static_cast<int64_t>(std::min(l.start.column, l.end.column)) * cw;
        const int64_t maxX = (static_cast<int64_t>(std::max(l.start.column, l.end.column)) + 1) * cw;
        const int64_t minY = static_cast<int64_t>(std::min(l.start.row, l.end.row)) * ch;
        const int64_t maxY = (static_cast<int64_t>(std::max(l.start.row, l.end.row)) + 1) * ch;
        if (maxX < 0 || maxY < 0 || minX > size.width || minY > size.height)
            continue;
        Rgb colour = kBlack;
        if (view.iLineView == 1) {
            const int32_t entry = l.keyLine;
            colour = lineFlosses && entry >= 0 && entry < 5 ? FlossPaintColour(lineFlosses[entry]) : kWhite;
        } else if (view.iLineView == 2) {
            colour = kWhite;
        }
        PaintLineBetweenCells(d, l, colour, view);
    }
}

} // namespace gmh
