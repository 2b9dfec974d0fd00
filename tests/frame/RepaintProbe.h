#pragma once
// Tells whether a chart window's surface (or the silhouette) was painted again since `arm`: a
// mark pixel is put on the shown picture, and any whole repaint covers it.
#include <QImage>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteWindow.h"

namespace gmh::test {

inline constexpr Rgb kRepaintMark = 0xFF00FF; // magenta: no chart colour of these tests

class RepaintProbe {
public:
    explicit RepaintProbe(chartwindow::ChartWindow& window) : window_(window) {}
    void arm() { window_.Graph().visible().setPixel(1, 1, kRepaintMark); }
    bool repainted() { return window_.Graph().visibleImage().pixel(1, 1) != markColor(); }

    static QRgb markColor() { return qRgb(0xFF, 0x00, 0xFF); }

private:
    chartwindow::ChartWindow& window_;
};

class SilhouetteProbe {
public:
    void arm() { chartwindow::Silhouette()->Condensed().picture().dc().setPixel(0, 0, kRepaintMark); }
    bool redrawn() { return chartwindow::Silhouette()->Condensed().image().pixel(0, 0) != RepaintProbe::markColor(); }
};

} // namespace gmh::test
