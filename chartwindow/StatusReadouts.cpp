/*
 * Writes texts about the active chart window's view, colours and pointer into its status line.
 * Each Show function looks up the active window anew and does nothing without one.
 * ShowPositionStatus goes in stages, and a stage that fails leaves the later segments with their
 * former text.
 */
#include "chartwindow/StatusReadouts.h"

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StatusTexts.h"
#include "controls/StatusLine.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/BasicNumerics.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

void writeSegment(ChartWindow& w, int segment, const QString& text)
{
    w.StatusLine().setSegment(segment);
    w.StatusLine().setSegCaption(text);
}

} // namespace

void ShowColorStatus()
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || !ActiveGraph)
        return;
    const ChartView& v = w->view();
    QString text;
    // Without an active entry the text stays empty, which clears the segment.
    if (v.iActiveEntry >= 0) {
        const CColorKey& key = ActiveGraph->ColorKey();
        // Mode -1 makes the entry an index into the symbols, otherwise into the lines.
        text = ColorText(v.iSymbolMode == -1 ? key.GetSymbolFloss(v.iActiveEntry) : key.GetLineFloss(v.iActiveEntry));
    }
    writeSegment(*w, 0, text);
}

void ShowGraphSizeStatus()
{
    if (ChartWindow* w = ActiveChartWindow())
        writeSegment(*w, 1, GraphSizeText(w->view()));
}

void ShowFabricStatus()
{
    if (ChartWindow* w = ActiveChartWindow())
        writeSegment(*w, 3, FabricText(w->view()));
}

void ShowPositionStatus(float x, float y)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    const ChartView& v = w->view();
    w->StatusLine().setSegment(2);
    const PointerPosition p = PointerAt(x, y, v);
    if (!p.onSurface)
        return;
    w->StatusLine().setSegCaption(PositionText(p.row + 1, p.column + 1));
    if (!p.onChart)
        return;
    writeSegment(*w, 5, PositionText(p.chartRow + 1, p.chartColumn + 1));
    if (settings::iStatusShown[6] == 0 || !ActiveGraph)
        return;
    SymbolCell cell;
    pbGetSymbolArray(ActiveGraph->GraphHandle(), p.chartColumn, p.chartRow, cell);
    // The offset inside the cell: x = 107 in visible column 5 with 20 pixel cells gives 7.
    const int32_t px = CLng(x - static_cast<float>(p.column) * v.iCellWidth);
    const int32_t py = CLng(y - static_cast<float>(p.row) * v.iCellHeight);
    const uint8_t symbol = SymbolUnderPointer(cell, px, py, v);
    QString text = QStringLiteral(" ");
    // Symbols count from 1 and 0 means none, so symbol 3 reads key entry 2.
    if (cell.shape != 0 && symbol != 0)
        text = ColorText(ActiveGraph->ColorKey().GetSymbolFloss(symbol - 1));
    writeSegment(*w, 6, text);
}

void FindSpecialAt(const CellPoint& point, int32_t& index)
{
    // Set first, so that both a missing chart and a fruitless search give -1.
    index = -1;
    if (!ActiveGraph)
        return;
    for (int32_t i = 0; i <= ActiveGraph->iCountSpecials(); ++i) {
        const SpecialRecord s = ActiveGraph->GetSpecial(i);
        if (s.position.column == point.column && s.position.row == point.row && s.position.anchor == point.anchor) {
            index = i;
            return;
        }
    }
}

} // namespace gmh::chartwindow
