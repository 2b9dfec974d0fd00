#pragma once
// Text in a screen font turned into stitches: the text is printed black on white, without
// smoothing, into the hidden picture `HiddenBox` at 96 dots per inch, where one pixel is one
// cell, and a pure black pixel is a full stitch of the chart's drawing color. The preview shows
// the picture as a grid of stitches; the build turns it into a dense clipboard block.
#include <QFont>
#include <QImage>
#include <QString>
#include <string>

#include "document/ColorKey.h"
#include "engine/ChartView.h"

namespace gmh::imports {

// The picture the text was printed into, the font it holds, and the text's measures.
struct HiddenBox {
    QImage picture;
    QFont font;
    int width = 0;  // text width in pixels
    int height = 0; // text height in pixels
};

// The font of `name` at `points`, bold and italic as asked, drawn without smoothing.
QFont TrueTypeFont(const QString& name, double points, bool bold, bool italic);
// The text's width and height in pixels, as the hidden picture measures printed text.
void MeasureTrueTypeText(const QFont& font, const QString& text, int& width, int& height);
// Prints the text at (0, 0) into a white picture two pixels larger than the text each way.
// False when the picture cannot be made (the text is too large to draw).
bool PrintHiddenText(HiddenBox& box, const QFont& font, const QString& text);
// A pixel is a stitch when it is pure black; a pixel outside the picture is none.
bool IsStitchPixel(const QImage& picture, int x, int y);

// The dense block of the printed text: `width` x `height` pixels of the picture (cut to the
// blackboard, with "Text too wide for blackboard; it has been clipped" and "Text too tall for
// blackboard; it has been clipped"), one symbol entry (the drawing color `entry` of `key`), no
// lines or special stitches; blank-padded to at least 64000 characters. `pasteWidth` and
// `pasteHeight` receive the block's size.
std::string TrueTypeTextBlock(const QImage& picture, int width, int height, const ChartView& view,
                              const CColorKey& key, int32_t entry, int32_t& pasteWidth, int32_t& pasteHeight);

} // namespace gmh::imports
