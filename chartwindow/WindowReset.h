#pragma once
// Bringing the active chart window back to a known state: InitChartWindow empties the chart and
// the engine's grid, names it "untitled", switches off pending tool modes, applies the default
// view and resets the used box and scroll bars; ResetActiveColor makes the first key entry the
// drawing colour after a chart was read or reset.
namespace gmh::chartwindow {

void InitChartWindow();
void ResetActiveColor();

} // namespace gmh::chartwindow
