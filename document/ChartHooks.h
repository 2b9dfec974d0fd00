#pragma once
// What the chart document asks of the window that shows it. The document library has no user
// interface of its own: where undo redraws a cell, a line or a knot, or a whole-chart edit
// repaints the window, the chart object calls this interface, which the chart window installs
// on its chart object. Every operation does nothing by default, so a chart object without a
// window (a library chart, a test) simply changes its data.
#include <cstdint>

#include "document/ElementRecords.h"

namespace gmh {

class ChartHooks {
public:
    virtual ~ChartHooks() = default;

    // Undo restored a cell that lies in the visible part of the window's view: draw it (an empty
    // cell as a box in the fabric colour), also on the silhouette when that is shown.
    virtual void drawCell(int32_t /*column*/, int32_t /*row*/, const SymbolCell& /*cell*/) {}
    // Undo takes a line or a knot off the picture, or puts one on it.
    virtual void eraseLine(const LineRecord& /*line*/) {}
    virtual void drawLine(const LineRecord& /*line*/) {}
    virtual void eraseSpecial(const SpecialRecord& /*special*/) {}
    virtual void drawSpecial(const SpecialRecord& /*special*/) {}
    // One undo step has been drawn: what was drawn becomes the window's persistent picture.
    virtual void undoDrawn() {}

    // A snapshot was read back into the chart: repaint the whole window.
    virtual void repaintChart() {}
    // The grid got a new size (a resize, or a snapshot of another size read back): new
    // scroll-bar ranges, a repaint, the silhouette prepared again and redrawn when shown.
    virtual void blackboardResized() {}

    // A long whole-chart operation starts (true) or ends (false): hourglass pointer.
    virtual void busy(bool /*on*/) {}
};

} // namespace gmh
