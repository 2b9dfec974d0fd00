#pragma once
// The ColorBox strip along the bottom edge of a chart window: the colour-key entries of the
// current mode in key-sort order from position `iBoxFirst`, symbols drawn as their cells look
// in the symbol view, lines as their colour with a sample of their style. A press on an
// entry's colour box makes it the drawing colour and frames its cell; a double click opens the
// colour-key editor on the drawing colour; the "..." button (`ColorTrigger`) opens the palette
// of all entries when the strip cannot show them all.
//
// Strip geometry in pixels: cell i at x = 26 + 20 i; its colour box (x, 3)-(x + 15, 18), its
// outline (x - 1, 2)-(x + 16, 19), its selection frame (x - 2, 1)-(x + 17, 20); the button at
// (1, 1), 21 by 21. The strip keeps no state of its own beyond its picture: every paint
// rebuilds it from the colour key and the window's view record.
//
// Our reading where the strip was left open: `SetActiveSymbol` places an entry by its sort
// position (`SortSymbol` − `iBoxFirst`), scrolling the strip so that it shows, so a sorted or
// scrolled key frames and draws with the entry asked for. The "..." palette frames its choice
// only when an entry was chosen in it (the choice becomes the first cell shown).
//
// Our reading where a fixed first position would strand entries: every paint fits `iBoxFirst` to
// the width, so that the strip never shows empty cells while earlier entries are hidden (a
// choice near the key's end, a wider window), and a narrower window scrolls the framed entry
// back into sight. The frame stays on its entry, not on its cell number.
//
// The framed cell shows the entry the tool draws with: every paint places the frame on the
// drawing entry's sort position (scrolling as little as needed to show it), so a key sort, a
// key edit or a return from the other mode never leaves the frame on one entry while the tool
// draws with another. Only without a drawing entry does the frame keep its cell.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/Picture.h"
#include "platform/qt/QtCanvas.h"

class QPushButton;

namespace gmh {
class CColorKey;
}

namespace gmh::chartwindow {

class ChartWindow;

inline constexpr int32_t kColorBoxHeight = 27;
inline constexpr int32_t kColorBoxFirstCellX = 26;
inline constexpr int32_t kColorBoxCellPitch = 20;

// Cells a strip of this inner width holds.
int32_t ColorBoxCapacity(double scaleWidth);
// The look of a colour-key symbol entry in its 16-pixel colour box with the top-left corner at
// (x, y), as the strip shows it in the symbol view (0 to 4): the box, a black outline one pixel
// outside it, the glyph (or the stitch mark, or nothing).
void PaintKeySymbolBox(Picture& picture, const CColorKey& key, int32_t entry, int32_t symbolView, int32_t x, int32_t y);
// The cell whose colour box lies under a point of the strip, or -1 (gap, above, below, left).
int32_t ColorBoxCellAt(double x, double y);

class ColorBoxStrip : public QWidget {
    Q_OBJECT
public:
    explicit ColorBoxStrip(ChartWindow& window);
    ~ColorBoxStrip() override;

    void ColorBoxPaint();
    void SetActiveSymbol(int32_t& entry);

    // The mouse down, double click and "..." handlers, also for tests.
    void MouseDown(double x, double y);
    void DoubleClick();
    void ColorTriggerClick();

    QPushButton& ColorTrigger() { return *trigger_; }
    // The strip as last painted.
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ColorBoxPaintSymbols();
    void ColorBoxPaintLines();
    void ColorBoxPaintSymbolCell(int32_t& cell, int32_t& entry);
    void ColorBoxPaintLineCell(int32_t& cell, int32_t& entry);
    void ColorBoxFrameCell(int32_t erase, int32_t cell);
    // Fits `iBoxFirst` (and its kept copy for the mode) to the cells of the current width, with
    // the drawing entry in sight and framed.
    void FitBoxFirst(int32_t entries, int32_t& keptFirst);
    // The sort position of the drawing entry in the strip's mode, or -1 when there is none.
    int32_t DrawingPosition() const;
    void ensurePicture();
    int32_t& selectedCell();

    ChartWindow& window_;
    QPushButton* trigger_ = nullptr;
    QImage image_;
    std::unique_ptr<qt::QtCanvas> canvas_;
    std::unique_ptr<Picture> picture_;
};

} // namespace gmh::chartwindow
