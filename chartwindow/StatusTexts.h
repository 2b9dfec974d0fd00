#pragma once
// The texts of the chart window's status read-outs. Numbers are plain digits with no leading
// blank; colour texts are the 7 number characters followed by the 15 short-name characters,
// trailing blanks kept.
#include <QString>
#include <optional>

#include "engine/ChartView.h"
#include "engine/ColorKeyColor.h"
#include "engine/ElementRecords.h"

namespace gmh::chartwindow {

inline constexpr const char* kNoColorAssigned = "no color assigned";

// "310    Black          ", or "no color assigned" for a colour without one (red < 0).
QString ColorText(const ColorKeyColor& color);

// "sz:10wX5h" from the view's used box; 0 and 0 when nothing is used.
QString GraphSizeText(const ChartView& view);

// The fabric's short name (15 characters, trailing blanks kept), empty when it starts with a NUL.
QString FabricText(const ChartView& view);

// Where the pointer is, from a position on the chart surface.
struct PointerPosition {
    int32_t column = 0;   // within the visible part, from 0
    int32_t row = 0;
    int32_t chartColumn = 0; // on the blackboard
    int32_t chartRow = 0;
    bool onSurface = false;  // column and row are not negative
    bool onChart = false;    // the blackboard cell exists
};
PointerPosition PointerAt(float x, float y, const ChartView& view);

// "R:3 C:4"
QString PositionText(int32_t row, int32_t column);

// The symbol byte (1-based key entry, 0 none) of the cell part under a pointer at (px, py)
// inside the cell. The diagonals are judged with the cell width on both axes.
uint8_t SymbolUnderPointer(const SymbolCell& cell, int32_t px, int32_t py, const ChartView& view);

} // namespace gmh::chartwindow
