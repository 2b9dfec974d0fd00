#pragma once
// The arithmetic of zooming a chart: cell sizes from the zoom level and the grid aspect, the
// symbol display type, how many cells a surface shows, and the scroll-bar steps and ranges
// for it. Nothing here needs a window: a chart read, resized and saved without one gets the
// same cell geometry (and so the same saved zoom code) as one shown in a window, which applies
// the results to its scroll bars, toolbar, status line and surface font.
#include <array>
#include <cstdint>

#include "engine/ChartView.h"

namespace gmh {

// Base cell size and half cell in pixels for zoom levels 1 to 9 (iZoom 0 to 8).
inline constexpr std::array<int32_t, 9> kZoomCellSize = {1, 3, 5, 7, 10, 15, 20, 25, 30};
inline constexpr std::array<int32_t, 9> kZoomHalfCell = {1, 1, 2, 3, 5, 7, 10, 12, 15};

// The symbol font size of a surface for a cell size (entry (cellSize - 15) \ 5 + 1 of
// `SymbolFontSizes`), or 0 when the size keeps the surface's font (below 10 pixels).
float SymbolFontSizeFor(int32_t cellSize);

// Clamps iZoom to 0..8 and sets iCellSize, iHalfCell, the cell width and height with their
// halves (each at least 1) and the display type for it. The base side is the one that was the
// smaller before the call (the height when equal), so a non-square aspect keeps the side the
// user last zoomed on.
void SetZoomGeometry(ChartView& view);

// Cell geometry from iCellSize and the aspect as a window's load and the chart reader set it
// (the larger side of the aspect decides the base side), each size at least 1; fAspect becomes
// iAspectHeight / iAspectWidth.
void CellGeometryFromAspect(ChartView& view);

// Columns and rows a surface of this inner size shows: any remainder of more than 0.01 of a
// cell counts as a partly visible one, never beyond the blackboard's end from the first
// visible cell.
void VisibleCellCount(ChartView& view, double innerWidth, double innerHeight);

struct ZoomSteps {
    int32_t largeChangeV = 1;
    int32_t largeChangeH = 1;
    int32_t maxV = 0;
    int32_t maxH = 0;
    float fontSize = 0.0f; // 0: keep the surface's font size
};

// The scroll-bar page steps (whole cells that fit, at least 1) and maxima, and the surface
// font size, for a view whose geometry and visible counts are set.
ZoomSteps ZoomStepsFor(const ChartView& view, double innerWidth, double innerHeight);

} // namespace gmh
