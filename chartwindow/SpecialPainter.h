#pragma once
// What lies on top of the cells and lines: the special stitches (French knots) of the active
// chart in the specials view pressed on the toolbar, and the red labels of library charts (the
// character of each glyph cell of a font library, the name of each pattern of a pattern
// library).
//
// Mend: the label loop takes the font library's first and last character codes held to 32 to
// 255, so a damaged chart header cannot make it run for ever.
#include <cstdint>

#include "document/ElementRecords.h"
#include "engine/ChartView.h"
#include "engine/EngineDrawing.h"
#include "platform/Picture.h"

namespace gmh::chartwindow {

// Every special stitch of the active chart when the area's first column is negative, else those
// whose cell lies inside the area (bounds included). Sets the symbol font on the picture first;
// a chart without special stitches leaves the picture as it is.
void DrawSpecials(Picture& picture, const PaintArea& area, const ChartView& view);

// One special stitch in the specials view (show true), or its place painted over in the view's
// fabric colour (show false). Nothing below cell size 10.
void DrawSpecialStitch(const SpecialRecord& special, int16_t show, Picture& picture, const ChartView& view);

// The character labels of the font library of the slot, in red Liberation Sans ("Arial") at the
// cell size in points, drawn exclusive-or; "sp" for the space. The area does not limit them.
void DrawLabelText(int32_t slot, Picture& picture, const PaintArea& area, const ChartView& view);

// The names of the active chart's patterns, likewise, 3 pixels right of and 1 pixel below the
// top-left corner of each pattern's first cell.
void DrawPatternNames(int32_t slot, Picture& picture, const PaintArea& area, const ChartView& view);

} // namespace gmh::chartwindow
