#pragma once
// The arithmetic of zooming a chart window: cell sizes from the zoom level and the grid aspect,
// the symbol display type, how many cells the surface shows, and the scroll-bar steps and
// ranges. The window applies the results to its scroll bars, toolbar and status line.
#include <array>
#include <cstdint>

#include "engine/ChartView.h"

namespace gmh::chartwindow {

// Base cell size and half cell in pixels for zoom levels 1 to 9 (iZoom 0 to 8).
inline constexpr std::array<int32_t, 9> kZoomCellSize = {1, 3, 5, 7, 10, 15, 20, 25, 30};
inline constexpr std::array<int32_t, 9> kZoomHalfCell = {1, 1, 2, 3, 5, 7, 10, 12, 15};

// Point sizes of the symbol font by cell size: entry (cellSize - 15) \ 5 + 1 for cells of 10
// pixels and more, so 10, 15, 20, 25 and 30 pixels take entries 0 to 4.
inline constexpr std::array<float, 7> SymbolFontSizes = {5.25f, 8.25f, 10.5f, 14.25f, 18.0f, 22.5f, 26.25f};
// The symbol font size for a cell size, or 0 when the size keeps the surface's font (below 10).
float SymbolFontSizeFor(int32_t cellSize);

// Columns and rows the surface shows: any remainder of more than 0.01 of a cell counts as a
// partly visible one, never beyond the blackboard's end from the first visible cell.
void VisibleCellCount(ChartView& view, double innerWidth, double innerHeight);

struct ZoomSteps {
    int32_t largeChangeV = 1;
    int32_t largeChangeH = 1;
    int32_t maxV = 0;
    int32_t maxH = 0;
    float fontSize = 0.0f; // 0: keep the surface's font size
};

// Clamps iZoom to 0..8 and sets the cell geometry, display type and visible counts for it.
// The base side is the one that was the smaller before the call (the height when equal), so a
// non-square aspect keeps the side the user last zoomed on.
ZoomSteps ApplyZoom(ChartView& view, double innerWidth, double innerHeight);

// Cell geometry from iCellSize and the aspect as a window's load sets it (the wider side of the
// aspect decides the base side), each size at least 1.
void CellGeometryFromAspect(ChartView& view);

} // namespace gmh::chartwindow
