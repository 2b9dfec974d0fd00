#pragma once
// The drawing-color popup ("Select Drawing Color"): every entry of the active chart window's
// color key at once, as a grid of swatches placed just above the window's color strip, the
// symbol entries while the window draws symbols, the line-style entries while it draws lines.
// One click on a swatch makes that entry the drawing color and closes the popup; Esc, or a click
// anywhere else, closes it without a change.
//
// Geometry in pixels, for a strip of `cap` cells and n entries in rows := (n + cap - 1) \ cap
// rows: the popup is 20 cap + 4 wide and 18 rows + 30 (symbols) or 16 rows + 30 (lines) high;
// swatch i (19 by 19) lies in column i mod cap, row i \ cap, at a pitch of 20 across and 19
// down, in a grid at the popup's bottom left; the title takes the room above the grid.
//
// A choice sets the drawing entry (iActiveEntry, and iActiveSymbol or iActiveLine, as a click
// on the strip does, so that the choice survives a switch of drawing mode) and the strip's first
// shown position (iBoxFirst, and iBoxFirstSymbol or iBoxFirstLine) to the entry's sort position:
// the strip counts positions, so under a sorted key the entry's index would frame another entry.
// In entry order the two are the same.
#include <QDialog>
#include <QSize>
#include <cstdint>

#include "engine/ChartView.h"

namespace gmh::chartwindow {
class ChartWindow;
}

namespace gmh::colorkey {

class PictureBox;

inline constexpr int kPopupSwatchSize = 19;
inline constexpr int kPopupColumnPitch = 20;
inline constexpr int kPopupRowPitch = 19;

// The popup's size for a strip of `capacity` cells showing entries 0 to `upper`.
QSize DrawingColorPopupSize(int32_t capacity, bool symbols, int32_t upper);

class SelectFromChart : public QDialog {
    Q_OBJECT
public:
    explicit SelectFromChart(chartwindow::ChartWindow& window);

    int exec() override;
    bool loadFailed() const { return loadFailed_; }

    const int32_t iInstance;
    // The window's view as it was at load; its iBoxCapacity lays the swatches out.
    ChartView ViewCopy;

    // The entry whose swatch holds a point of the swatch grid, -1 between or past the swatches.
    int32_t SwatchAt(int x, int y) const;
    // Entry i becomes the drawing color; the popup closes.
    void SwatchClick(int32_t i);
    // The grid of swatches ("pnlColor" for symbols, "pnlLineColor" for lines).
    PictureBox& Swatches() { return *grid_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Load();
    void Place();
    void DrawPalette();
    void GridReleased(int x, int y);

    chartwindow::ChartWindow& window_;
    PictureBox* grid_ = nullptr;
    bool symbols_ = true;
    int32_t upper_ = -1;
    int32_t capacity_ = 1;
    bool loadFailed_ = false;
};

} // namespace gmh::colorkey
