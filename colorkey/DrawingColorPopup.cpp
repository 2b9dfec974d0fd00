#include "colorkey/DrawingColorPopup.h"

#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorBox.h"
#include "colorkey/DialogFailure.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/PictureBox.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "platform/BasicNumerics.h"

namespace gmh::colorkey {

namespace {

const std::string kTitle = "Select Drawing Color";

// The swatch grid sits one pixel inside its picture, so that the outline of the first row and
// column is drawn too.
constexpr int kGridMargin = 1;
// The popup's border around the grid.
constexpr int kPopupMargin = 2;

int32_t Rows(int32_t capacity, int32_t upper) { return IntDiv(upper + 1 + capacity - 1, capacity); }

CanvasPoint SwatchOrigin(int32_t i, int32_t capacity)
{
    return {kGridMargin + kPopupColumnPitch * (i % capacity), kGridMargin + kPopupRowPitch * (i / capacity)};
}

} // namespace

QSize DrawingColorPopupSize(int32_t capacity, bool symbols, int32_t upper)
{
    const int32_t cap = std::max(1, capacity);
    const int32_t rows = Rows(cap, upper);
    return {kPopupColumnPitch * cap + 4, (symbols ? 18 : 16) * rows + 30};
}

SelectFromChart::SelectFromChart(chartwindow::ChartWindow& window)
    : QDialog(&window, Qt::Popup | Qt::FramelessWindowHint), iInstance(window.iInstance), window_(window)
{
    setObjectName("SelectFromChart");
    setWindowTitle(QString::fromStdString(kTitle));
    try {
        Load();
    } catch (const std::exception& e) {
        loadFailed_ = true;
        ReportUnexpectedError(e, kTitle);
    }
}

void SelectFromChart::Load()
{
    ViewCopy = window_.view();
    capacity_ = std::max(1, ViewCopy.iBoxCapacity);
    symbols_ = window_.view().iSymbolMode == -1;
    const CColorKey& key = window_.GMGraph().ColorKey();
    upper_ = symbols_ ? key.NoOfSymbols() : key.NoOfLines();
    const QSize size = DrawingColorPopupSize(capacity_, symbols_, upper_);
    setFixedSize(size);
    const int32_t rows = Rows(capacity_, upper_);
    grid_ = new PictureBox(kPopupColumnPitch * capacity_ + kGridMargin, kPopupRowPitch * rows + 2 * kGridMargin, this);
    grid_->setObjectName(symbols_ ? "pnlColor" : "pnlLineColor");
    // The grid keeps to the bottom; the title takes what room is left above it.
    const int gridTop = std::max(0, size.height() - grid_->height() - kPopupMargin);
    grid_->move(kPopupMargin - kGridMargin, gridTop);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName("Title");
    title->setGeometry(kPopupMargin + 2, 0, size.width() - 2 * kPopupMargin, gridTop);
    title->setVisible(gridTop >= title->fontMetrics().height());
    connect(grid_, &PictureBox::mouseReleased, this, &SelectFromChart::GridReleased);
    Place();
    DrawPalette();
}

void SelectFromChart::Place()
{
    // Above the strip, the first swatch over the strip's first cell.
    const QPoint strip = window_.ColorBox().mapToGlobal(QPoint(0, 0));
    move(strip.x() + chartwindow::kColorBoxFirstCellX - kPopupMargin, strip.y() - 1 - height());
}

void SelectFromChart::DrawPalette()
{
    grid_->clear(kLightGrey);
    Canvas& dc = grid_->dc();
    const CColorKey& key = window_.GMGraph().ColorKey();
    for (int32_t i = 0; i <= upper_; ++i) {
        const CanvasPoint o = SwatchOrigin(i, capacity_);
        if (symbols_)
            DrawSymbolCell(dc, o, key.GetKeySymbol(i), key.GetSymbolFloss(i), window_.view().iSymbolView);
        else
            // A line swatch is filled with its color and carries its style in black.
            DrawLineCell(dc, o, key.GetKeyLine(i), key.GetLineFloss(i), 1);
    }
}

int32_t SelectFromChart::SwatchAt(int x, int y) const
{
    const int gx = x - kGridMargin, gy = y - kGridMargin;
    if (gx < 0 || gy < 0 || gx >= kPopupColumnPitch * capacity_)
        return -1;
    if (gx % kPopupColumnPitch >= kPopupSwatchSize || gy % kPopupRowPitch >= kPopupSwatchSize)
        return -1;
    const int32_t i = (gy / kPopupRowPitch) * capacity_ + gx / kPopupColumnPitch;
    return i <= upper_ ? i : -1;
}

void SelectFromChart::SwatchClick(int32_t i)
{
    ChartView& v = window_.view();
    const CColorKey& key = window_.GMGraph().ColorKey();
    const int32_t sorted = symbols_ ? key.SortSymbol(i) : key.SortLine(i);
    const int32_t position = sorted >= 0 ? sorted : i;
    v.iActiveEntry = i;
    (symbols_ ? v.iActiveSymbol : v.iActiveLine) = i;
    v.iBoxFirst = position;
    (symbols_ ? v.iBoxFirstSymbol : v.iBoxFirstLine) = position;
    accept();
}

void SelectFromChart::GridReleased(int x, int y)
{
    const int32_t i = SwatchAt(x, y);
    if (i < 0)
        reject();
    else
        SwatchClick(i);
}

void SelectFromChart::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press on the grid waits for its release, which names the swatch; any other press is on
    // the background, inside the popup or beside it.
    if (!grid_ || !grid_->geometry().contains(event->position().toPoint()))
        reject();
}

int SelectFromChart::exec()
{
    if (loadFailed_)
        return QDialog::Rejected;
    return QDialog::exec();
}

} // namespace gmh::colorkey
