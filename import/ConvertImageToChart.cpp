/*
 * Turns a picture into the active window's chart in two stages, so a refusal leaves the chart as
 * it was. ReadyToConvert checks window, picture and floss table and settles unsaved changes; the
 * computation then yields a ConversionResult without writing to the chart. CommitConversion stores
 * that result in a fixed order: board size, reset, name, key, cells, then the modified mark,
 * measuring and drawing. Key and cells are tied by position: a cell refers to its floss by the
 * index the floss has in the result's list.
 */
#include "import/ConvertImageToChart.h"

#include <QScrollBar>
#include <algorithm>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowReset.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/FlossTables.h"
#include "controls/FrameToolBars.h"
#include "document/ChartHeader.h"
#include "document/ChartName.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "chartwindow/WindowSlots.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::imports {

namespace {

void Tell(const std::string& text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, "Import"); }

// "Save changes to: " as closing asks it; true when the conversion may replace the chart.
bool ChartMayBeReplaced(chartwindow::ChartWindow& window)
{
    if (window.view().iModified == 0)
        return true;
    const MsgResult answer = CurrentPrompt().message("Save changes to: " + RTrim(window.GMGraph().ChartName()),
                                                     MsgButtons::YesNoCancel, MsgIcon::Question, "Import", 1);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::Yes) {
        controls::SetFrameToolState("ToolSave", 1);
        // The flag, not the answer, decides: a save that was abandoned or failed leaves it set,
        // and the conversion stops.
        return window.view().iModified == 0;
    }
    return true;
}

void GrowBlackboard(chartwindow::ChartWindow& window, const BlackboardGrowth& board)
{
    ChartView& v = window.view();
    v.iBlackboardWidth = board.width;
    v.iBlackboardHeight = board.height;
    if (board.tooWide)
        Tell("The image is too wide, it will be truncated");
    if (board.tooTall)
        Tell("The image is too tall, it will be truncated");
    if (board.grown) {
        // The last scroll position leaves one row or column past the board: 100 rows with 40
        // visible give 61. A board smaller than the view would go negative, so it stops at 0.
        window.VScroll1().setMaximum(std::max(0, v.iBlackboardHeight - v.iVisibleRows + 1));
        window.HScroll1().setMaximum(std::max(0, v.iBlackboardWidth - v.iVisibleCols + 1));
    }
}

void NameUntitled(chartwindow::ChartWindow& window)
{
    NameChart(ChartHeaders.at(static_cast<size_t>(window.iInstance)), window.GMGraph(), "untitled");
    chartwindow::SetChartCaption();
    chartwindow::UpdateWindowMenuEntry("untitled" + NumberText(int64_t(window.iInstance)));
}

void StoreKey(chartwindow::ChartWindow& window, const std::vector<ColorKeyColor>& flosses)
{
    CColorKey& key = window.GMGraph().ColorKey();
    for (size_t i = 0; i < flosses.size(); ++i) {
        KeySymbol symbol;
        symbol.glyph = static_cast<int32_t>(i);
        // A negative index means the key took no entry, so there is nothing to give the floss to.
        const int32_t e = key.AddSymbolKey(symbol);
        if (e >= 0)
            key.SetSymbolFloss(e, flosses[i]);
    }
    // The first entry, the most used color, becomes the drawing color.
    if (window.view().iActiveEntry < 0 && key.NoOfSymbols() >= 0)
        window.view().iActiveEntry = 0;
    chartwindow::ShowColorStatus();
}

void StoreCells(chartwindow::ChartWindow& window, const ConversionResult& result)
{
    const int32_t handle = window.GMGraph().GraphHandle();
    SymbolCell cell{};
    cell.shape = 1;
    for (int32_t x = 0; x < result.columns; ++x)
        for (int32_t y = 0; y < result.rows; ++y) {
            // Parts count from 1 while key entries count from 0, so entry 0 is stored as 1. The
            // byte holds entries up to 254; 255 would wrap to 0.
            cell.part[0] = static_cast<uint8_t>(result.entryAt(x, y) + 1);
            pbSetSymbolArray(handle, x, y, cell);
        }
}

} // namespace

std::span<const FlossEntry> CurrentFlossTable()
{
    // Widened before adding 1 so that the largest index cannot overflow. A last index of -1 gives
    // an empty table, and one past the array is cut to its size. The span views the shared table,
    // not a copy.
    const auto count = static_cast<size_t>(std::clamp<int64_t>(int64_t(FlossHeader.LastIndex) + 1, 0,
                                                               static_cast<int64_t>(FlossEntries.size())));
    return {FlossEntries.data(), count};
}

bool ReadyToConvert(const IndexedView& picture)
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window || !ActiveGraph)
        return false;
    if (picture.width <= 0 || picture.height <= 0) {
        Tell("No image is present");
        return false;
    }
    if (CurrentFlossTable().empty()) {
        Tell("The current floss table has no colors to match the picture with");
        return false;
    }
    // Asked last, so nobody is made to save for a conversion that the checks above would refuse.
    return ChartMayBeReplaced(*window);
}

void CommitConversion(const ConversionResult& result)
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window || !ActiveGraph)
        return;
    GrowBlackboard(*window, result.board);
    chartwindow::InitChartWindow();
    NameUntitled(*window);
    StoreKey(*window, result.flosses);
    StoreCells(*window, result);
    // Set after the reset and the filling; being nonzero, it makes the next conversion ask about
    // saving.
    window->view().iModified = -1;
    chartwindow::RecalcGraphSize();
    chartwindow::RepaintChart();
    // The silhouette shows the new chart, on the board as it may have grown, as an opened
    // chart's does.
    chartwindow::RefreshSilhouette();
}

bool ConvertImageToChart(const IndexedView& picture, float fColorsPossible, const ConversionSettings& settings,
                         const ConversionProgress& progress)
{
    if (!ReadyToConvert(picture))
        return false;
    // Created after the questions, so the wait cursor covers just the computing and storing, until
    // the function returns.
    const qt::WaitCursor busy;
    // ReadyToConvert has just found this window, so it is used without another test. Its board
    // size is read before CommitConversion changes it.
    const ChartView& v = chartwindow::ActiveChartWindow()->view();
    const ConversionResult result = ComputeConversionOfPicture(picture, fColorsPossible, CurrentFlossTable(), settings,
                                                               v.iBlackboardWidth, v.iBlackboardHeight, progress);
    CommitConversion(result);
    return true;
}

} // namespace gmh::imports
