/*
 * Draws text in black on white without smoothing, then turns its black pixels into stitches of a
 * clipboard text block. PrintHiddenText measures the text and fills the box's picture;
 * TrueTypeTextBlock reads such a picture column by column. Measuring and drawing both use pictures
 * of the same resolution, so their sizes agree.
 */
#include "import/TrueTypeText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "editing/ClipboardBlock.h"
#include "import/LibraryText.h"
#include "platform/Prompt.h"

namespace gmh::imports {

namespace {

constexpr int kDotsPerMeter96 = 3780; // 96 dots per inch
// At 4 bytes a pixel this bounds a picture to 256 MB.
constexpr qint64 kMostPixels = 64LL * 1024 * 1024;

QImage whitePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDotsPerMeterX(kDotsPerMeter96);
    picture.setDotsPerMeterY(kDotsPerMeter96);
    picture.fill(Qt::white);
    return picture;
}

void clipMessage(const char* text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, "Chart Text"); }

} // namespace

QFont TrueTypeFont(const QString& name, double points, bool bold, bool italic)
{
    QFont font(name);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void MeasureTrueTypeText(const QFont& font, const QString& text, int& width, int& height)
{
    // The one-pixel picture only lends its resolution, by which 12 points come to 16 pixels.
    const QImage probe = whitePicture(1, 1);
    const QFontMetrics metrics(font, &probe);
    width = metrics.horizontalAdvance(text);
    height = metrics.height();
}

bool PrintHiddenText(HiddenBox& box, const QFont& font, const QString& text)
{
    box.font = font;
    MeasureTrueTypeText(font, text, box.width, box.height);
    // The product is taken in 64 bits, since two large sides would overflow an int.
    if (box.width < 0 || box.height < 0 || qint64{box.width + 2} * (box.height + 2) > kMostPixels)
        return false;
    box.picture = whitePicture(box.width + 2, box.height + 2);
    if (box.picture.isNull())
        return false;
    QPainter painter(&box.picture);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, &box.picture);
    // drawText takes the baseline, so the ascent puts the top of the line at row 0.
    painter.drawText(0, metrics.ascent(), text);
    return true;
}

bool IsStitchPixel(const QImage& picture, int x, int y)
{
    // Only pure black counts, with the alpha byte masked off; a position outside the picture is
    // blank.
    return picture.valid(x, y) && (picture.pixel(x, y) & 0xFFFFFFu) == 0;
}

std::string TrueTypeTextBlock(const QImage& picture, int width, int height, const ChartView& view,
                              const CColorKey& key, int32_t entry, int32_t& pasteWidth, int32_t& pasteHeight)
{
    // These are last indexes, not counts: on a board 100 wide, a width of 120 gives 119, is
    // clipped to 99 and pastes 100 columns. A width of 0 gives -1, and no column is written.
    int w = width - 1;
    int h = height - 1;
    if (w >= view.iBlackboardWidth) {
        w = view.iBlackboardWidth - 1;
        clipMessage("Text too wide for blackboard; it has been clipped");
    }
    if (h >= view.iBlackboardHeight) {
        h = view.iBlackboardHeight - 1;
        clipMessage("Text too tall for blackboard; it has been clipped");
    }
    pasteWidth = std::max(w + 1, 0);
    pasteHeight = std::max(h + 1, 0);

    std::string out(kTextBlockBuffer, ' ');
    size_t pos = 0;
    PutBlockHeader(out, pos, kDenseBlockTag, pasteWidth, pasteHeight);
    PutByte(out, pos, 1); // no line-style entries
    PutByte(out, pos, 2); // one symbol entry
    PutKeySymbol(key.GetKeySymbol(entry), out, pos);
    PutColorKeyColor(key.GetSymbolFloss(entry), out, pos);
    PutColorKeyColor(key.GetSymbolFloss2(entry), out, pos);
    for (int section = 0; section < 5; ++section)
        PutNumber(out, pos, 0, 6);
    // A cell takes two bytes at most, so room for a whole column is made before it is written: 20
    // bytes for a height of 10.
    const size_t column = 2 * static_cast<size_t>(pasteHeight);
    for (int x = 0; x <= w; ++x) {
        if (out.size() - pos <= column)
            out.append(column, ' ');
        for (int y = 0; y <= h; ++y) {
            if (IsStitchPixel(picture, x, y)) {
                PutByte(out, pos, '1');
                // A stitch is followed by the number of its symbol entry, the single one written
                // above; a blank cell has no second byte.
                PutByte(out, pos, 1);
            } else {
                PutByte(out, pos, '0');
            }
        }
    }
    return out;
}

} // namespace gmh::imports
