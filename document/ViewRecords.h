#pragma once
// The per-slot view and edit records of the chart windows, and the program's default view.
//
// `ChartViews` and `EditStates` hold one entry per slot (0 to 11, indexed by the chart
// window's iInstance): slots 0 to 9 belong to chart windows, `ChartViews`[10] is the view of the
// font library that chart text registers with the graph engine, entry 11 is never used. The
// tables are zero at program start and never cleared: a window that takes over a slot
// overwrites only the fields its load sets, so the others keep what the slot's previous window
// left. Use .at() where a slot number is not known to lie in 0 to 11.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ChartView.h"
#include "engine/ElementRecords.h"

namespace gmh {

inline constexpr int kSlotCount = 12;

// Selection and tool state of one chart window. Flags are Longs, true = -1. Not stored in any
// file; the layout only follows the field order.
struct EditState {
    int32_t iSelBox = 0;         // a selection rectangle is shown
    int32_t iSelX1 = 0;          // selection corners, pixels of the chart surface
    int32_t iSelY1 = 0;
    int32_t iSelX2 = 0;
    int32_t iSelY2 = 0;
    int32_t iEditLine = 0;       // line-edit mode is on
    int32_t iEditLineIndex = 0;  // line being edited; -1 none
    LineRecord EditLine;         // the line being edited
    int32_t iEditLineEnd = 0;    // end the mouse moves: 0 the end point, -1 the start point
    int32_t iPastePending = 0;   // a clipboard paste waits for placement
    int32_t iPasteCol = 0;       // cell of the paste preview; iPasteCol -1 = none shown
    int32_t iPasteRow = 0;
    int32_t iPasteOrientation = 0; // only ever 0
    int32_t iPatternPending = 0; // a pattern paste waits for placement
    int32_t iMoving = 0;         // a move of the selection runs
    int32_t iMoveShift = 0;      // Shift, Ctrl or Alt was held when the move started (copies)
    int32_t iMoveX1 = 0;         // the moved rectangle at its current place, pixels
    int32_t iMoveY1 = 0;
    int32_t iMoveX2 = 0;
    int32_t iMoveY2 = 0;
    int32_t iMoveStartX = 0;     // mouse position when the move started, whole pixels
    int32_t iMoveStartY = 0;
    int32_t iIdentify = 0;       // identify mode is on
    int32_t iAutoBS = 0;         // an auto-backstitch tool is on
};

static_assert(sizeof(EditState) == 120);
static_assert(offsetof(EditState, iSelBox) == 0);
static_assert(offsetof(EditState, iSelX1) == 4);
static_assert(offsetof(EditState, iSelY1) == 8);
static_assert(offsetof(EditState, iSelX2) == 12);
static_assert(offsetof(EditState, iSelY2) == 16);
static_assert(offsetof(EditState, iEditLine) == 20);
static_assert(offsetof(EditState, iEditLineIndex) == 24);
static_assert(offsetof(EditState, EditLine) == 28);
static_assert(offsetof(EditState, iEditLineEnd) == 56);
static_assert(offsetof(EditState, iPastePending) == 60);
static_assert(offsetof(EditState, iPasteCol) == 64);
static_assert(offsetof(EditState, iPasteRow) == 68);
static_assert(offsetof(EditState, iPasteOrientation) == 72);
static_assert(offsetof(EditState, iPatternPending) == 76);
static_assert(offsetof(EditState, iMoving) == 80);
static_assert(offsetof(EditState, iMoveShift) == 84);
static_assert(offsetof(EditState, iMoveX1) == 88);
static_assert(offsetof(EditState, iMoveY1) == 92);
static_assert(offsetof(EditState, iMoveX2) == 96);
static_assert(offsetof(EditState, iMoveY2) == 100);
static_assert(offsetof(EditState, iMoveStartX) == 104);
static_assert(offsetof(EditState, iMoveStartY) == 108);
static_assert(offsetof(EditState, iIdentify) == 112);
static_assert(offsetof(EditState, iAutoBS) == 116);

extern std::array<ChartView, kSlotCount> ChartViews;
extern std::array<EditState, kSlotCount> EditStates;

// The program's own view defaults, those that hold where the options file gives none: a
// 200 x 200 blackboard, heavy lines every 10 cells, thread count 10, square cells, white
// fabric, 99 undo steps, 3 strands for symbols and 2 for lines, no reserved entry.
ChartView ProgramDefaultView();

// The program's view defaults: the program's own until the options reader overwrites them from
// the options file at start-up. Every new chart window copies its view settings from it, and
// floss colors take their strands from its iStrandsSymbols and iStrandsLines.
extern ChartView DefaultView;

// Derives iDisplayType, the symbol display used for painting, from the chosen iSymbolView and
// the cell size: symbols and color turn to blocks below a cell size of 10, stitches below 2;
// blocks and off stay as chosen.
void SetDisplayType(ChartView& view);

} // namespace gmh
