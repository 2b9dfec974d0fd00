#pragma once
// What the cell, line and special-stitch painters read of the frame's active chart window and
// of the chart it shows: its colour key, special stitches and patterns, its view record and
// library header fields (read from `ActiveGraph`, `ChartViews` and `ChartHeaders` by default),
// and what only the window knows: the size of its chart surface, the silhouette picture while
// that window is shown, the specials view pressed on the toolbar and its repaint. The chart
// window installs its implementation (InstallPainterContext); with none installed the painters
// read the document's globals and see no surface, no silhouette and the Off specials view.
#include <cstdint>

#include "document/ElementRecords.h"
#include "engine/ChartView.h"
#include "engine/ColorKeyColor.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace gmh::chartwindow {

// A colour-key line entry as the line painters use it.
struct LineStyleEntry {
    int32_t style = 0;         // style code 0 to 17
    float sizeFactor = 1.0f;   // scales mark lengths, spacings and radii
    float widthFactor = 1.0f;  // scales pen widths and thicknesses
};

// The font-library fields of a chart header.
struct FontLibraryLayout {
    int32_t glyphWidth = 0;    // glyph cell width and height, in cells
    int32_t glyphHeight = 0;
    int32_t firstChar = 32;
    int32_t lastChar = 126;
};

// Specials views as the toolbar shows them.
enum SpecialsView : int32_t { kSpecialsWhite = 0, kSpecialsBlack = 1, kSpecialsColor = 2, kSpecialsStitches = 3, kSpecialsOff = 4 };

class PainterContext {
public:
    virtual ~PainterContext() = default;

    // The active chart (`ActiveGraph`) and its colour key; nothing without an active chart.
    virtual int32_t graphHandle() const;
    virtual int32_t chartSymbol(int32_t entry) const;
    virtual ColorKeyColor symbolFloss(int32_t entry) const;
    virtual ColorKeyColor lineFloss(int32_t entry) const;
    virtual LineStyleEntry keyLine(int32_t entry) const;
    virtual int32_t countSpecials() const;
    virtual SpecialRecord special(int32_t index) const;
    virtual int32_t countPatterns() const;
    virtual PatternRecord pattern(int32_t index) const;
    // The view record of the active chart window: the `ChartViews` entry of the active chart's
    // slot.
    virtual const ChartView* activeView() const;
    // The font-library fields of the `ChartHeaders` entry of a slot.
    virtual FontLibraryLayout fontLibrary(int32_t slot) const;

    // What only the chart window knows; the window's context overrides these.
    // Inner size of the active window's chart surface `Graph` in pixels.
    virtual CanvasSize graphSize() const { return {0, 0}; }
    // The specials view pressed on the toolbar.
    virtual SpecialsView specialsView() const { return kSpecialsOff; }
    // The silhouette window's picture `Condensed` while the silhouette is shown, else null.
    virtual Picture* silhouette() { return nullptr; }
    // Repaint of the active window (`GraphPaint`, then `ColorBoxPaint`).
    virtual void graphPaint() {}
    virtual void colorBoxPaint() {}
};

// The context the painters read; an empty one when none is installed.
PainterContext& ActivePainterContext();
// Installs the context (nullptr: back to the empty one). The caller keeps it alive.
void InstallPainterContext(PainterContext* context);

} // namespace gmh::chartwindow
