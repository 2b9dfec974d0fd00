/*
 * Draws the block of a waiting paste once, when the paste starts, and afterwards only places it on
 * the active window's surface. Preparation computes the picture size from the block and cell
 * sizes, reads the clipboard and paints into an image, which then stays with a named child of the
 * surface: a widget for the full look, a pixel store for the outline. ShowPastePreview finds that
 * child by name and moves it or combines its pixels, so preparation has to come first. A failed
 * size, allocation or clipboard check goes through endPaste, whose negative iPasteCol makes
 * showing do nothing.
 */
#include "chartwindow/PastePreview.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/MouseEvents.h"
#include "chartwindow/ToolCursors.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "engine/CellGeometry.h"
#include "engine/CellPainting.h"
#include "platform/Clipboard.h"
#include "platform/Prompt.h"
#include "platform/qt/QtCanvas.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

constexpr const char* kTitle = "Paste Highlight";
// Larger pictures are refused before Qt is asked for them.
constexpr int64_t kMostPixels = int64_t{1} << 28;

// The full highlight: a picture laid over the surface. It hands its press, move and keys to
// the chart window's handlers, its own place added to the position; a release over it is not
// handed on.
class PastePictureWidget : public QWidget {
public:
    explicit PastePictureWidget(QWidget* surface) : QWidget(surface)
    {
        setObjectName(QStringLiteral("PastePicture"));
        // Without tracking, Qt reports moves only while a button is held, and the block would stop
        // following the mouse once the pointer is over the picture.
        setMouseTracking(true);
        hide();
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (ChartWindow* w = owner())
            MouseDownTo(*w, *event, static_cast<float>(x()), static_cast<float>(y()));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (ChartWindow* w = owner())
            MouseMoveTo(*w, *event, static_cast<float>(x()), static_cast<float>(y()));
    }
    // The empty override keeps the release here: QWidget's own handler would ignore the event and
    // Qt would pass it on to the surface.
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override
    {
        if (ChartWindow* w = owner())
            KeyPressTo(*w, *event);
    }

private:
    // The active chart window whose surface this lies on.
    ChartWindow* owner() const
    {
        ChartWindow* w = ActiveChartWindow();
        // Null while another chart window is active; the handlers above then drop the event.
        return w && &w->Graph() == parentWidget() ? w : nullptr;
    }
};

// The stitches-only strokes, white on black, kept as the pixels that are combined into the surface.
class DummyPictureHolder : public QObject {
public:
    explicit DummyPictureHolder(QObject* surface) : QObject(surface) { setObjectName(QStringLiteral("DummyPicture")); }
    int width = 0, height = 0;
    // Row by row from the top, width entries to a row.
    std::vector<Rgb> pixels;
};

template <class T>
T& PictureOf(ChartSurface& surface, const char* name)
{
    // The classes looked up carry no Q_OBJECT, so the type is checked by dynamic_cast. The name
    // passed must be the one the constructor of T sets; with another name each call would add a
    // new child.
    if (auto* found = dynamic_cast<T*>(surface.findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)))
        return *found;
    return *new T(&surface); // owned by the surface
}

bool usesOutline() { return settings::iPasteStyle != 0; }

// Ends the paste as a failed preparation does; the Paste tool stays as it is.
void endPaste(EditState& e, const std::string& text)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle);
    ResetCursor();
    e.iPastePending = 0;
    e.iPatternPending = 0;
    // ShowPastePreview tests for this negative column.
    e.iPasteCol = -1;
}

// The picture's size for the block, or false (the paste ended) when it cannot be had.
bool pictureSize(ChartWindow& w, int& width, int& height)
{
    const ChartView& v = w.view();
    // The two extra pixels leave a one-pixel margin on each side: 40 cells of 12 pixels give 482.
    // A negative block size counts as 0, and the 64-bit product cannot overflow before the check
    // below.
    const int64_t wide = int64_t{v.iCellWidth} * std::max(PasteWidth, 0) + 2;
    const int64_t high = int64_t{v.iCellHeight} * std::max(PasteHeight, 0) + 2;
    // The sides are tested first, which keeps their product small enough to compute. The area test
    // still matters: 20000 by 20000 passes both side limits but is 400 million pixels, above the
    // 268 million allowed.
    if (wide > 32767 || high > 32767 || wide * high > kMostPixels) {
        endPaste(w.edit(), "Paste is too large to show. Try pasting a smaller area or use a lower zoom level");
        return false;
    }
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

bool readBlock(ChartWindow& w, ClipboardBlockContents& block)
{
    // A missing block is read as an empty text, so one fault check serves for missing and
    // malformed data.
    BlockReading r = ReadClipboardBlock(ClipboardBlockText().value_or(std::string()));
    if (r.fault != BlockFault::None) {
        endPaste(w.edit(), "Clipboard data is invalid");
        return false;
    }
    block = std::move(r.block);
    return true;
}

// The image of a picture, or a null one (the paste ended) when it cannot be allocated.
QImage makeImage(ChartWindow& w, int width, int height, Rgb background)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        endPaste(w.edit(), "Paste is too large to show. Try pasting a smaller area or use a lower zoom level");
        return image;
    }
    // A new QImage holds undefined pixels, so the background must be filled before anything is
    // drawn.
    image.fill(QColor(RedOf(background), GreenOf(background), BlueOf(background)));
    return image;
}

void drawHighlightLines(Canvas& dc, const ClipboardBlockContents& block, const ChartView& view, int width, int height)
{
    if (view.iLineView == 4)
        return;
    for (const LineRecord& blockLine : block.lines) {
        const BlockKeyLine& style = block.keyLines[static_cast<size_t>(blockLine.keyLine)];
        LineRecord line = blockLine;
        if (view.iLineView == 0) {
            LineDrawParams params;
            params.fSizeFactor = style.line.factor1;
            params.fWidthFactor = style.line.factor2;
            params.lClipRight = width;
            params.lClipBottom = height;
            params.iStyleCell = view.iCellWidth;
            params.iAnchorCellWidth = view.iCellWidth;
            params.iAnchorCellHeight = view.iCellHeight;
            // From here the copy's keyLine holds the style code instead of an index into
            // block.keyLines, which is why the entry was fetched first and a copy is drawn.
            line.keyLine = style.line.style;
            DrawStyledLine(dc, line, params);
            continue;
        }
        // The other views draw plain lines without the style's factors: 1 in the entry's first
        // colour, 2 in white and the rest in black.
        const Rgb colour = view.iLineView == 1 ? FlossPaintColour(style.color1) : view.iLineView == 2 ? kWhite : kBlack;
        DrawLineBetweenCells(line, colour, dc, view);
    }
}

void drawHighlightSpecials(Canvas& dc, const ClipboardBlockContents& block, const ChartView& view)
{
    if (view.iCellSize < 10)
        return;
    // A half cell width of 10 gives 10 / 3 + 1 = 4, a circle 8 pixels across.
    const int r = std::max(1, view.iHalfCellWidth / 3 + 1);
    for (const SpecialRecord& special : block.specials) {
        // Symbols count from 1, so symbol 1 reads keySymbols[0]; 0 means no entry and must be
        // caught before the subtraction wraps around.
        const Rgb colour = special.symbol == 0 ? kWhite
                                               : FlossPaintColour(block.keySymbols[special.symbol - 1u].color1);
        int32_t x = 0, y = 0;
        CellPointToPixel(special.position, x, y, view);
        dc.setPen(kBlack);
        dc.setBrush(colour);
        dc.drawEllipse(x - r, y - r, x + r, y + r);
    }
}

void drawHighlightCells(Canvas& dc, const ClipboardBlockContents& block, const ChartView& view, int width, int height)
{
    // Filled from the block's own key, since the chart's key may hold other symbols and colours at
    // the same index.
    SymbolPaintTable table;
    for (size_t k = 0; k < block.keySymbols.size(); ++k) {
        table.glyph[k] = block.keySymbols[k].symbol.glyph;
        table.colour[k] = FlossPaintColour(block.keySymbols[k].color1);
    }
    CellPainter::Surface surface;
    surface.limitWidth = width;
    surface.limitHeight = height;
    CellPainter painter(dc, view, table, surface);
    // The picture was sized from PasteWidth and PasteHeight, so cells beyond them are skipped. The
    // added 1 is the margin: column 3 at 12 pixels starts at pixel 37.
    for (const BlockCell& entry : block.cells)
        if (entry.column < PasteWidth && entry.row < PasteHeight && entry.column >= 0 && entry.row >= 0)
            painter.paint(entry.cell, entry.column * view.iCellWidth + 1, entry.row * view.iCellHeight + 1, false,
                          kCellBothLayers);
}

void drawOutlineStrokes(Canvas& dc, const ClipboardBlockContents& block, const ChartView& view)
{
    const int32_t cw = view.iCellWidth, ch = view.iCellHeight;
    dc.setPen(kWhite, 2);
    dc.setNullBrush();
    for (const LineRecord& line : block.lines) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        CellPointToPixel(line.start, x1, y1, view);
        CellPointToPixel(line.end, x2, y2, view);
        dc.drawLine(x1, y1, x2, y2);
    }
    // Knots are drawn at any cell size here, whereas the full picture drops them below size 10.
    const int32_t r = view.iHalfCellWidth / 3 + 1;
    for (const SpecialRecord& special : block.specials) {
        int32_t x = special.position.column * cw, y = special.position.row * ch;
        if (special.position.anchor == 1)
            x += view.iHalfCellWidth * 4 / 3;
        else if (special.position.anchor == 2)
            y += view.iHalfCellHeight * 4 / 3;
        dc.drawEllipse(x - r, y - r, x + r, y + r);
    }
    // The lift depends on the height but shifts both directions. With 12-pixel cells the cross of
    // cell (0, 0) runs between 2 and 12; with 2-pixel cells the lift is 0 and the cross shrinks to
    // a point.
    const int32_t lift = ch > 2 ? 2 : 0;
    for (const BlockCell& entry : block.cells) {
        const int32_t x0 = entry.column * cw + lift, y0 = entry.row * ch + lift;
        dc.drawLine(x0, y0, x0 + cw - 2, y0 + ch - 2);
        dc.drawLine(x0, y0 + ch - 2, x0 + cw - 2, y0);
    }
}

// The window's view with the block's cell (0, 0) at the picture's corner.
ChartView privateView(const ChartWindow& w)
{
    // A copy, so that clearing the origin does not scroll the window itself.
    ChartView v = w.view();
    v.iFirstCol = 0;
    v.iFirstRow = 0;
    return v;
}

} // namespace

bool PreparePastePreview() { return usesOutline() ? PreparePasteOutline() : PreparePasteHighlight(); }

bool PreparePasteHighlight()
{
    ChartWindow* w = ActiveChartWindow();
    int width = 0, height = 0;
    if (!w || !pictureSize(*w, width, height))
        return false;
    auto& picture = PictureOf<PastePictureWidget>(w->Graph(), "PastePicture");
    // Hidden before the clipboard is read, so that an invalid block does not leave the previous
    // picture on the surface.
    picture.hide();
    QImage image = makeImage(*w, width, height, kWhite);
    ClipboardBlockContents block;
    // The image is tested first: after a failed allocation the paste has already ended, and
    // reading the block could bring up a second message.
    if (image.isNull() || !readBlock(*w, block))
        return false;
    const ChartView view = privateView(*w);
    {
        // The inner scope ends the canvas before the image it draws on is moved away.
        qt::QtCanvas dc(image);
        drawHighlightLines(dc, block, view, width, height);
        drawHighlightSpecials(dc, block, view);
        drawHighlightCells(dc, block, view, width, height);
    }
    picture.image = std::move(image);
    // paintEvent draws the image unscaled, so the widget takes exactly its size.
    picture.resize(width, height);
    return true;
}

bool PreparePasteOutline()
{
    ChartWindow* w = ActiveChartWindow();
    int width = 0, height = 0;
    if (!w || !pictureSize(*w, width, height))
        return false;
    auto& dummy = PictureOf<DummyPictureHolder>(w->Graph(), "DummyPicture");
    dummy.pixels.clear();
    // Black is 0 in each channel, so the later exclusive-or leaves the surface unchanged wherever
    // no stroke runs.
    QImage image = makeImage(*w, width, height, kBlack);
    ClipboardBlockContents block;
    if (image.isNull() || !readBlock(*w, block))
        return false;
    {
        qt::QtCanvas dc(image);
        drawOutlineStrokes(dc, block, w->view());
    }
    // toggleOutline indexes pixels through width and height, so the three must agree: width *
    // height entries.
    dummy.width = width;
    dummy.height = height;
    dummy.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The cast holds because makeImage creates Format_RGB32, which stores each pixel as a
        // QRgb.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            dummy.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                MakeRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return true;
}

namespace {

// The strokes and the frame, exclusive-or on the visible surface.
void toggleOutline(ChartWindow& w)
{
    const ChartView& v = w.view();
    const EditState& e = w.edit();
    ChartSurface& surface = w.Graph();
    Canvas& g = surface.visible();
    // iPasteCol and iPasteRow already count from the surface's corner, so the scroll origin is not
    // subtracted.
    const int32_t x = e.iPasteCol * v.iCellWidth, y = e.iPasteRow * v.iCellHeight;
    const int32_t wide = PasteWidth * v.iCellWidth, high = PasteHeight * v.iCellHeight;
    {
        // Restores the canvas state at the end of the scope; otherwise later drawing would go on
        // in exclusive-or mode.
        CanvasStateGuard guard(g);
        g.setRasterMode(RasterMode::XorPen);
        g.setPen(kLightGrey, 3);
        g.setNullBrush();
        g.drawRectangle(x, y, x + wide, y + high);
        auto& dummy = PictureOf<DummyPictureHolder>(surface, "DummyPicture");
        // Limits the copy to what both sizes cover. For 40 cells of 12 pixels the stored 482
        // columns are cut to 480, leaving out the two margin pixels.
        const int cols = std::min(wide, dummy.width), rows = std::min(high, dummy.height);
        if (cols > 0 && rows > 0) {
            // The stored rows are dummy.width apart but the area is packed at cols, so the rows
            // are copied singly: row 1 comes from entry 482 and goes to entry 480 in that example.
            std::vector<Rgb> area(static_cast<size_t>(cols) * static_cast<size_t>(rows));
            for (int r = 0; r < rows; ++r)
                std::copy_n(dummy.pixels.begin() + static_cast<ptrdiff_t>(r) * dummy.width, cols,
                            area.begin() + static_cast<ptrdiff_t>(r) * cols);
            g.drawPixels(x, y, cols, rows, area);
        }
    }
    w.Graph().visiblePicture().drawWidth = 3;
    surface.update();
}

} // namespace

void ShowPastePreview(int32_t show)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w || w->edit().iPasteCol < 0)
        return;
    if (usesOutline()) {
        // Calls have to pair up at one position and cell size. StripPaint does this: it takes the
        // outline off before moving the surface picture and puts it on again afterwards.
        toggleOutline(*w);
        return;
    }
    auto& picture = PictureOf<PastePictureWidget>(w->Graph(), "PastePicture");
    const ChartView& v = w->view();
    // Steps back over the margin: at column 5 with 12-pixel cells the picture starts at 59, and
    // its first cell lands on 60, exactly over the surface's cell.
    picture.move(w->edit().iPasteCol * v.iCellWidth - 1, w->edit().iPasteRow * v.iCellHeight - 1);
    picture.setVisible(show != 0);
    if (show != 0)
        picture.raise();
}

} // namespace gmh::chartwindow
