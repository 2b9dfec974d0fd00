/*
 * Draws the colour-key strip of a chart window and turns presses on it into the choice of a
 * drawing entry. ColorBoxPaint clears an off-screen picture, takes the symbol or the line branch
 * by iSymbolMode, fits the first shown position and draws the cells; paintEvent then copies the
 * picture to the screen. The mouse handlers read the same iBoxFirst that the last paint fitted, so
 * a press finds the entry the user sees there. Each mode has its own selected cell in the window.
 * Code that changes the drawing entry must paint afterwards, or move the frame itself as MouseDown
 * does.
 */
#include "chartwindow/ColorBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "editing/SnapshotStep.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/RepaintChart.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/WindowGlobals.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/Geometry.h"
#include "document/KeyHousekeeping.h"
#include "document/ViewRecords.h"
#include "engine/CellPainting.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::chartwindow {

namespace {

constexpr const char* kSymbolFont = "GMSymbols 96 dpi";
// This is already a character code, so the 33 that is added to a key glyph is not added to it.
constexpr int32_t kStitchMark = 51;

int32_t CellX(int32_t cell) { return kColorBoxFirstCellX + kColorBoxCellPitch * cell; }

// A negative red marks a key entry that has no colour.
bool HasColour(const ColorKeyColor& floss) { return floss.red >= 0; }

} // namespace

// A cell counts only when its full pitch of 20 fits: a width of 426 gives 400 / 20 = 20 cells,
// while 425 gives 19.
int32_t ColorBoxCapacity(double scaleWidth) { return IntDiv(CLng(scaleWidth - kColorBoxFirstCellX), kColorBoxCellPitch); }

// The division finds the pitch and the last test rejects the gap behind the box. For x = 70, 44 /
// 20 gives cell 2, whose box runs from 66 to 81, so the answer is 2; x = 83 also falls in pitch 2
// but lies past 81 and gives -1. There is no upper limit, so the caller must compare the cell with
// the number of entries.
int32_t ColorBoxCellAt(double x, double y)
{
    if (y < 3 || y > 18 || x < kColorBoxFirstCellX)
        return -1;
    const int32_t cell = IntDiv(CLng(x - kColorBoxFirstCellX), kColorBoxCellPitch);
    return x <= CellX(cell) + 15 ? cell : -1;
}

ColorBoxStrip::ColorBoxStrip(ChartWindow& window) : QWidget(&window), window_(window)
{
    setObjectName(QStringLiteral("ColorBox"));
    // Qt need not clear the background first, since paintEvent covers the whole widget with the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    trigger_ = new QPushButton(QStringLiteral("..."), this);
    trigger_->setObjectName(QStringLiteral("ColorTrigger"));
    trigger_->setGeometry(1, 1, 21, 21);
    // A click on the button leaves the keyboard focus where it was.
    trigger_->setFocusPolicy(Qt::NoFocus);
    connect(trigger_, &QPushButton::clicked, this, [this] { ColorTriggerClick(); });
}

ColorBoxStrip::~ColorBoxStrip() = default;

// Rebuilds the picture only when the widget's size has changed. The sides are at least 1, because
// Qt cannot paint on an empty image. A new picture is plain grey until ColorBoxPaint fills it.
void ColorBoxStrip::ensurePicture()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (image_.width() == w && image_.height() == h)
        return;
    // Drawing on the old image must end before that image is replaced below.
    if (canvas_)
        canvas_->end();
    image_ = qt::MakeSurfaceImage(w, h);
    image_.fill(qt::ToQColor(kLightGrey));
    canvas_ = std::make_unique<qt::QtCanvas>(image_, 96);
    picture_ = std::make_unique<Picture>(*canvas_);
    picture_->backColor = kLightGrey;
}

const QImage& ColorBoxStrip::picture()
{
    ensurePicture();
    canvas_->end();
    return image_;
}

// Returns a reference, so an assignment changes the window's own field for the current mode.
int32_t& ColorBoxStrip::selectedCell()
{
    return window_.view().iSymbolMode == -1 ? window_.iColorBoxSelectedSymbol : window_.iColorBoxSelectedLine;
}

void ColorBoxStrip::ColorBoxPaint()
{
    if (iSuspendColorBoxPaint != 0 || window_.iClosing != 0 || window_.iInstance < 0)
        return;
    ensurePicture();
    picture_->filledBox(0, 0, image_.width() + 1, image_.height() + 1, kLightGrey);
    trigger_->move(1, 1);
    // An error while drawing is shown to the user, and the strip keeps the cells drawn so far; the
    // update below still runs.
    try {
        if (window_.view().iSymbolMode == -1)
            ColorBoxPaintSymbols();
        else
            ColorBoxPaintLines();
    } catch (const RuntimeError& e) {
        CurrentPrompt().message(NumberText(int64_t{e.number()}) + e.description(), MsgButtons::Ok, MsgIcon::None,
                                "Stitch Box");
    }
    update();
}

void ColorBoxStrip::ColorBoxPaintSymbols()
{
    CColorKey& key = window_.GMGraph().ColorKey();
    ChartView& v = window_.view();
    // NoOfSymbols is the highest index and not a count: -1 means an empty key, and the number of
    // entries is one more, as passed to FitBoxFirst.
    if (key.NoOfSymbols() == -1)
        return;
    if (v.iBoxFirst < 0)
        v.iBoxFirst = v.iBoxFirstSymbol = 0;
    v.iBoxCapacity = ColorBoxCapacity(picture_->scaleWidth());
    FitBoxFirst(key.NoOfSymbols() + 1, v.iBoxFirstSymbol);
    picture_->fontName = kSymbolFont;
    // The walk is set one place before the first shown entry, because NextSymbolSort moves on
    // before it returns an entry. With iBoxFirst 4 the position is 3, and cell 0 gets the entry at
    // position 4.
    int32_t position = v.iBoxFirst - 1;
    key.SymbolPosn(position);
    for (int32_t i = 0; i < v.iBoxCapacity; ++i) {
        if (v.iBoxFirst + i > key.NoOfSymbols())
            break;
        int32_t entry = key.NextSymbolSort();
        ColorBoxPaintSymbolCell(i, entry);
    }
}

// Takes the same steps as ColorBoxPaintSymbols, with the key's line entries and the first position
// kept in iBoxFirstLine.
void ColorBoxStrip::ColorBoxPaintLines()
{
    CColorKey& key = window_.GMGraph().ColorKey();
    ChartView& v = window_.view();
    if (key.NoOfLines() == -1)
        return;
    if (v.iBoxFirst < 0)
        v.iBoxFirst = v.iBoxFirstLine = 0;
    v.iBoxCapacity = ColorBoxCapacity(picture_->scaleWidth());
    FitBoxFirst(key.NoOfLines() + 1, v.iBoxFirstLine);
    int32_t position = v.iBoxFirst - 1;
    key.LinePosn(position);
    for (int32_t i = 0; i < v.iBoxCapacity; ++i) {
        if (v.iBoxFirst + i > key.NoOfLines())
            break;
        int32_t entry = key.NextLineSort();
        ColorBoxPaintLineCell(i, entry);
    }
}

int32_t ColorBoxStrip::DrawingPosition() const
{
    const ChartView& v = window_.view();
    const CColorKey& key = window_.GMGraph().ColorKey();
    // Without this check, -1 would be looked up as an entry index.
    if (v.iActiveEntry < 0)
        return -1;
    return v.iSymbolMode == -1 ? key.SortSymbol(v.iActiveEntry) : key.SortLine(v.iActiveEntry);
}

// Works in sort positions and turns the result back into a cell at the end. With 30 entries, 10
// cells, first 0 and the drawing entry at 14, first becomes 14 - 10 + 1 = 5 and the frame goes to
// cell 9.
void ColorBoxStrip::FitBoxFirst(int32_t entries, int32_t& keptFirst)
{
    ChartView& v = window_.view();
    const int32_t capacity = v.iBoxCapacity;
    // A strip too narrow for a single cell keeps its position and frame for when it grows again.
    if (capacity <= 0)
        return;
    int32_t& selected = selectedCell();
    // The frame belongs to the entry the tool draws with, wherever a sort, a key change or the
    // other mode has left it; without one it stays on the entry of its cell.
    const int32_t drawing = DrawingPosition();
    const int32_t framed = drawing >= 0 ? drawing : v.iBoxFirst + selected;
    int32_t first = v.iBoxFirst;
    if (framed < first)
        first = framed;
    else if (framed - first >= capacity && framed < entries)
        first = framed - capacity + 1;
    // The upper limit fills the strip at the key's end: with 30 entries and 10 cells, a first of
    // 25 becomes 20. When all entries fit, the limit is zero or negative and first becomes 0.
    first = std::max(0, std::min(first, entries - capacity));
    v.iBoxFirst = keptFirst = first;
    selected = framed - first;
}

void PaintKeySymbolBox(Picture& picture, const CColorKey& key, int32_t entry, int32_t symbolView, int32_t x, int32_t y)
{
    const ColorKeyColor floss = key.GetSymbolFloss(entry);
    const Rgb c = FlossPaintColour(floss);
    Rgb fill = kWhite;
    Rgb text = kBlack;
    int32_t code = key.GetKeySymbol(entry).glyph + 33;
    bool bold = false;
    bool written = true;
    // View 0 prints the black glyph on white, view 2 the bold stitch mark in the entry's colour on
    // white, and view 3 fills the box without a glyph. The other views print the glyph on the
    // colour.
    switch (symbolView) {
    case 0: break;
    case 2:
        code = kStitchMark;
        text = c;
        bold = true;
        break;
    case 3:
        fill = c;
        written = false;
        break;
    default:
        fill = c;
        // Black text needs a luminance of at least 75; darker colours and entries without a colour
        // get light grey. The colour test comes first, so negative components never reach
        // Luminance.
        text = HasColour(floss) && Luminance(floss.red, floss.green, floss.blue) >= 75 ? kBlack : kLightGrey;
        break;
    }
    picture.filledBox(x, y, x + 15, y + 15, fill);
    picture.box(x - 1, y - 1, x + 16, y + 16, kBlack);
    if (!written)
        return;
    picture.fontName = kSymbolFont;
    picture.currentX = x;
    picture.currentY = y;
    picture.foreColor = text;
    picture.fontBold = bold;
    picture.print(std::string(1, static_cast<char>(static_cast<uint8_t>(code))));
    // The picture is used again for the next cell, so bold must not stay on.
    picture.fontBold = false;
}

void ColorBoxStrip::ColorBoxPaintSymbolCell(int32_t& cell, int32_t& entry)
{
    PaintKeySymbolBox(*picture_, window_.GMGraph().ColorKey(), entry, window_.view().iSymbolView, CellX(cell), 3);
    if (cell == window_.iColorBoxSelectedSymbol)
        ColorBoxFrameCell(0, cell);
}

void ColorBoxStrip::ColorBoxPaintLineCell(int32_t& cell, int32_t& entry)
{
    const CColorKey& key = window_.GMGraph().ColorKey();
    const KeyLine style = key.GetKeyLine(entry);
    const Rgb c = window_.view().iLineView == 0 ? kWhite : FlossPaintColour(key.GetLineFloss(entry));
    const int32_t x = CellX(cell);
    Canvas& dc = picture_->dc();
    {
        // The guard ends with this block and lifts the clip, so the selection frame, which lies
        // outside the box, can be drawn afterwards.
        CanvasStateGuard guard(dc);
        picture_->filledBox(x, 3, x + 15, 18, c);
        picture_->box(x - 1, 2, x + 16, 19, kBlack);
        // The sample line runs to x + 18, past the box's edge at x + 15, and is cut off here.
        dc.setClipRect(x, 3, x + 16, 19);
        LineRecord sample;
        sample.start = {x, 12, 0};
        sample.end = {x + 18, 12, 0};
        sample.keyLine = style.style;
        LineDrawParams params;
        params.fSizeFactor = style.factor1;
        params.fWidthFactor = style.factor2;
        params.fPenFactor = 0.4f;
        params.lClipLeft = -5;
        params.lClipTop = 0;
        params.lClipRight = picture_->scaleWidth();
        params.lClipBottom = picture_->scaleHeight();
        params.iPixelEnds = 1;
        params.iStyleCell = 18;
        // 18 * 1.2 is 21.6, which rounds to 22.
        params.iAnchorCellWidth = params.iAnchorCellHeight = CLng(18 * 1.2);
        params.iColorMode = 0;
        params.iAnchorOffset = 1;
        DrawStyledLine(dc, sample, params);
    }
    if (cell == window_.iColorBoxSelectedLine)
        ColorBoxFrameCell(0, cell);
}

// Erasing draws the same outline in the strip's background grey. A frame ends at x + 17 and the
// next cell's frame starts at x + 18, so neighbours are not damaged.
void ColorBoxStrip::ColorBoxFrameCell(int32_t erase, int32_t cell)
{
    ensurePicture();
    const int32_t x = CellX(cell);
    picture_->box(x - 2, 1, x + 17, 20, erase == 0 ? kBlack : kLightGrey);
    update();
}

void ColorBoxStrip::MouseDown(double x, double y)
{
    const int32_t cell = ColorBoxCellAt(x, y);
    if (cell < 0 || window_.iInstance < 0)
        return;
    ChartView& v = window_.view();
    const CColorKey& key = window_.GMGraph().ColorKey();
    const bool symbols = v.iSymbolMode == -1;
    int32_t& selected = selectedCell();
    // Positions past the key's end are refused: with a highest index of 29 and iBoxFirst 20, cell
    // 9 is valid and cell 10 is not.
    if (v.iBoxFirst + cell > (symbols ? key.NoOfSymbols() : key.NoOfLines()) || cell == selected)
        return;
    // The old frame must go while selected still holds the old cell.
    ColorBoxFrameCell(-1, selected);
    // The cell gives a sort position, but the view record holds entry indexes, so the position is
    // translated back.
    v.iActiveEntry = symbols ? key.ReverseSortSymbol(v.iBoxFirst + cell) : key.ReverseSortLine(v.iBoxFirst + cell);
    (symbols ? v.iActiveSymbol : v.iActiveLine) = v.iActiveEntry;
    ShowColorStatus();
    selected = cell;
    ColorBoxFrameCell(0, cell);
}

// Qt delivers the first press before the double click, so MouseDown has already dealt with the
// entry under the pointer.
void ColorBoxStrip::DoubleClick()
{
    if (window_.iInstance < 0)
        return;
    ChartView& v = window_.view();
    if (v.iActiveEntry < 0)
        return;
    ColorKeyDialogs* dialogs = InstalledColorKeyDialogs();
    // This is checked before the snapshot, so that no undo step is made when no editor can open.
    if (!dialogs)
        return;
    // The editor changes the chart, so undo gets the same snapshot as before the Change Color
    // Key command.
    if (!SnapshotStep(window_.GMGraph(), "Change Color Key"))
        return;
    // The editor selects by entry index in both modes; a sort position would pick another
    // entry of a sorted key.
    dialogs->ChartMaintenance(false, v.iActiveEntry);
    ShowColorStatus();
    RepaintChart();
    // Drawing French knots: the default symbol is the drawing color again.
    if (v.iTool == 5)
        SelectDefaultKeySymbol(window_.GMGraph());
}

void ColorBoxStrip::ColorTriggerClick()
{
    if (window_.iInstance < 0)
        return;
    ChartView& v = window_.view();
    const CColorKey& key = window_.GMGraph().ColorKey();
    const bool symbols = v.iSymbolMode == -1;
    v.iBoxCapacity = ColorBoxCapacity(std::max(1, width()));
    // The key's number is its highest index, so with ten entries a capacity of 10 is greater than
    // 9: all are in sight and no palette is needed.
    if (v.iBoxCapacity > (symbols ? key.NoOfSymbols() : key.NoOfLines()))
        return;
    ColorKeyDialogs* dialogs = InstalledColorKeyDialogs();
    if (!dialogs)
        return;
    const int32_t first = v.iBoxFirst, active = v.iActiveEntry;
    dialogs->SelectFromChart();
    // A choice puts the chosen entry first in the strip, and the paint frames it.
    const bool chosen = v.iBoxFirst != first || v.iActiveEntry != active;
    ColorBoxPaint();
    if (chosen)
        ShowColorStatus();
}

void ColorBoxStrip::SetActiveSymbol(int32_t& entry)
{
    if (window_.iInstance < 0)
        return;
    ChartView& v = window_.view();
    // An entry without a sort position has no place in the strip and is refused before anything
    // changes.
    if (window_.GMGraph().ColorKey().SortSymbol(entry) < 0)
        return;
    v.iActiveSymbol = entry;
    // Line mode shows lines: the symbol waits for the return to symbol mode, whose paint shows
    // and frames it.
    if (v.iSymbolMode != -1)
        return;
    // The entry must be set before the paint, which reads it to scroll the strip and place the
    // frame.
    v.iActiveEntry = entry;
    ColorBoxPaint();
    ShowColorStatus();
}

void ColorBoxStrip::paintEvent(QPaintEvent*)
{
    if (window_.isMinimized())
        return;
    // ColorBoxPaint asks for another update, but the sizes match by then, so the next event only
    // copies the picture and no loop arises. If painting is suspended, the call below still
    // provides a grey picture of the right size.
    if (image_.width() != std::max(1, width()) || image_.height() != std::max(1, height()))
        ColorBoxPaint();
    ensurePicture();
    canvas_->end();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}

void ColorBoxStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width holds another number of cells: the first shown position is fitted to it now,
    // so that the "..." button and the next press read the strip the user sees.
    ColorBoxPaint();
}

// The picture is drawn at the widget's origin, so widget coordinates are strip coordinates.
void ColorBoxStrip::mousePressEvent(QMouseEvent* event) { MouseDown(event->position().x(), event->position().y()); }

void ColorBoxStrip::mouseDoubleClickEvent(QMouseEvent*) { DoubleClick(); }

} // namespace gmh::chartwindow
