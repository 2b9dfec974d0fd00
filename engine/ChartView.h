#pragma once
// The per-chart view record. The graph engine receives it by reference on registration, grid
// creation, drawing, line search, block moves and the used-size computation, and reads fields
// the program itself never reads, so its field order, widths and offsets are part of the engine
// interface and must not change. Flags are Longs, true = -1.
//
// Values of the view choices:
//   iSymbolView   0 Symbols, 1 Color, 2 Stitches, 3 Blocks, 4 Off
//   iSpecialView  0 White, 1 Black, 2 Color, 3 Stitches, 4 Off
//   iGridStyle    0 Full, 1 Thin, 2 Counting, 3 Dotted, 4 Off
//   iLineView     0 Styles, 1 Color, 2 White, 3 Black, 4 Off
//   iTool         0 Full, 1 DiagHalf, 2 VHHalf, 3 DiagQtr, 4 VHQtr, 5 Special, 6 Lines,
//                 7 Sticky; 6 to 16 count as line tools; -1 none
//   iZoom         zoom level minus one, 0 to 8
#include <cstddef>
#include <cstdint>

#include "engine/ColorKeyColor.h"

namespace gmh {

struct ChartView {
    float fAspect = 0.0f;
    int32_t iFirstCol = 0;
    int32_t iFirstRow = 0;
    int32_t iVisibleCols = 0;
    int32_t iVisibleRows = 0;
    int32_t iUsedLeft = 0;
    int32_t iUsedTop = 0;
    int32_t iUsedRight = 0;
    int32_t iUsedBottom = 0;
    int32_t iBlackboardWidth = 0;
    int32_t iBlackboardHeight = 0;
    int32_t iSpare1 = 0;
    int32_t iCellSize = 0;
    int32_t iCellWidth = 0;
    int32_t iCellHeight = 0;
    int32_t iHalfCell = 0;
    int32_t iHalfCellWidth = 0;
    int32_t iHalfCellHeight = 0;
    int32_t iAspectHeight = 0;
    int32_t iAspectWidth = 0;
    int32_t iSymbolView = 0;
    int32_t iSpecialView = 0;
    int32_t iDisplayType = 0;
    int32_t iGridStyle = 0;
    int32_t iReservedView = 0;
    int32_t iLineView = 0;
    int32_t iLineWidth = 0;
    int32_t iZoom = 0;
    int32_t iActiveEntry = 0;
    int32_t iActiveSymbol = 0;
    int32_t iActiveLine = 0;
    int32_t iReservedEntry = 0;
    int32_t iSymbolMode = 0;
    int32_t iBoxFirst = 0;
    int32_t iBoxCapacity = 0;
    int32_t iBoxFirstSymbol = 0;
    int32_t iBoxFirstLine = 0;
    int32_t iTool = 0;
    int32_t iCountEveryCols = 0;
    int32_t iCountEveryRows = 0;
    int32_t lGridColor = 0;
    int32_t lCountColor = 0;
    int32_t lSpareColor = 0;
    int32_t iThreadCount = 0;
    int32_t iModified = 0;
    int32_t iShowCenter = 0;
    int32_t iReservedFlag = 0;
    int32_t iUndoSize = 0;
    int32_t iStrandsSymbols = 0;
    int32_t iStrandsLines = 0;
    int32_t lFabricColor = 0;
    int32_t iKeySort = 0;
    int32_t iBlockOneEndIn = 0;
    int32_t lSpare[12] = {};
    ColorKeyColor FabricEntry;
};

static_assert(sizeof(ChartView) == 364);
static_assert(offsetof(ChartView, fAspect) == 0);
static_assert(offsetof(ChartView, iFirstCol) == 4);
static_assert(offsetof(ChartView, iFirstRow) == 8);
static_assert(offsetof(ChartView, iVisibleCols) == 12);
static_assert(offsetof(ChartView, iVisibleRows) == 16);
static_assert(offsetof(ChartView, iUsedLeft) == 20);
static_assert(offsetof(ChartView, iUsedTop) == 24);
static_assert(offsetof(ChartView, iUsedRight) == 28);
static_assert(offsetof(ChartView, iUsedBottom) == 32);
static_assert(offsetof(ChartView, iBlackboardWidth) == 36);
static_assert(offsetof(ChartView, iBlackboardHeight) == 40);
static_assert(offsetof(ChartView, iSpare1) == 44);
static_assert(offsetof(ChartView, iCellSize) == 48);
static_assert(offsetof(ChartView, iCellWidth) == 52);
static_assert(offsetof(ChartView, iCellHeight) == 56);
static_assert(offsetof(ChartView, iHalfCell) == 60);
static_assert(offsetof(ChartView, iHalfCellWidth) == 64);
static_assert(offsetof(ChartView, iHalfCellHeight) == 68);
static_assert(offsetof(ChartView, iAspectHeight) == 72);
static_assert(offsetof(ChartView, iAspectWidth) == 76);
static_assert(offsetof(ChartView, iSymbolView) == 80);
static_assert(offsetof(ChartView, iSpecialView) == 84);
static_assert(offsetof(ChartView, iDisplayType) == 88);
static_assert(offsetof(ChartView, iGridStyle) == 92);
static_assert(offsetof(ChartView, iReservedView) == 96);
static_assert(offsetof(ChartView, iLineView) == 100);
static_assert(offsetof(ChartView, iLineWidth) == 104);
static_assert(offsetof(ChartView, iZoom) == 108);
static_assert(offsetof(ChartView, iActiveEntry) == 112);
static_assert(offsetof(ChartView, iActiveSymbol) == 116);
static_assert(offsetof(ChartView, iActiveLine) == 120);
static_assert(offsetof(ChartView, iReservedEntry) == 124);
static_assert(offsetof(ChartView, iSymbolMode) == 128);
static_assert(offsetof(ChartView, iBoxFirst) == 132);
static_assert(offsetof(ChartView, iBoxCapacity) == 136);
static_assert(offsetof(ChartView, iBoxFirstSymbol) == 140);
static_assert(offsetof(ChartView, iBoxFirstLine) == 144);
static_assert(offsetof(ChartView, iTool) == 148);
static_assert(offsetof(ChartView, iCountEveryCols) == 152);
static_assert(offsetof(ChartView, iCountEveryRows) == 156);
static_assert(offsetof(ChartView, lGridColor) == 160);
static_assert(offsetof(ChartView, lCountColor) == 164);
static_assert(offsetof(ChartView, lSpareColor) == 168);
static_assert(offsetof(ChartView, iThreadCount) == 172);
static_assert(offsetof(ChartView, iModified) == 176);
static_assert(offsetof(ChartView, iShowCenter) == 180);
static_assert(offsetof(ChartView, iReservedFlag) == 184);
static_assert(offsetof(ChartView, iUndoSize) == 188);
static_assert(offsetof(ChartView, iStrandsSymbols) == 192);
static_assert(offsetof(ChartView, iStrandsLines) == 196);
static_assert(offsetof(ChartView, lFabricColor) == 200);
static_assert(offsetof(ChartView, iKeySort) == 204);
static_assert(offsetof(ChartView, iBlockOneEndIn) == 208);
static_assert(offsetof(ChartView, lSpare) == 212);
static_assert(offsetof(ChartView, FabricEntry) == 260);

} // namespace gmh
