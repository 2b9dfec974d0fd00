/*
 * Cascading is left to the area, while tiling gathers the visible windows, restores maximized
 * ones, and gives each a near-equal share of the viewport along one axis and its full length along
 * the other.
 */
#include "frame/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <vector>

namespace gmh::frame {

namespace {

std::vector<QMdiSubWindow*> windowsToTile(QMdiArea& area)
{
    std::vector<QMdiSubWindow*> windows;
    // Creation order gives the same bands again, however the windows are stacked now.
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || w->isMinimized())
            continue;
        if (w->isMaximized())
            w->showNormal();
        windows.push_back(w);
    }
    return windows;
}

// Band i of n over `length` pixels: its start and its size, the bands meeting without gaps.
std::pair<int, int> band(int i, int n, int length)
{
    // Multiplying before dividing makes each band end where the next starts: 100 pixels for 3
    // windows give starts 0, 33 and 66 and sizes 33, 33 and 34.
    const int start = length * i / n;
    return {start, length * (i + 1) / n - start};
}

void tile(QMdiArea& area, bool horizontalBands)
{
    const std::vector<QMdiSubWindow*> windows = windowsToTile(area);
    const int n = static_cast<int>(windows.size());
    const QSize room = area.viewport()->size();
    // With no windows the loop is skipped, so band never divides by zero.
    for (int i = 0; i < n; ++i) {
        if (horizontalBands) {
            const auto [top, height] = band(i, n, room.height());
            windows[static_cast<size_t>(i)]->setGeometry(0, top, room.width(), height);
        } else {
            const auto [left, width] = band(i, n, room.width());
            windows[static_cast<size_t>(i)]->setGeometry(left, 0, width, room.height());
        }
    }
}

} // namespace

void ArrangeChartWindows(QMdiArea& area, Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::Cascade: area.cascadeSubWindows(); break;
    case Arrangement::TileHorizontal: tile(area, true); break;
    case Arrangement::TileVertical: tile(area, false); break;
    }
}

} // namespace gmh::frame
