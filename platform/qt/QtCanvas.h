#pragma once
// The canvas over QPainter: one implementation for images, widgets, printers and recorded
// pages. The painter is begun on the first drawing call and ended by `end()` or the
// destructor, so a long-lived canvas can stay attached to an image that is copied to the
// screen between paints (call `end()` before reading the image). XOR drawing needs a raster
// device: use an image made by `MakeSurfaceImage`. On such an image fills, pixels, lines,
// small polygons, circles and single characters in copy mode without clipping are drawn on the
// pixels directly (a painter call per cell costs too much at small cell sizes); characters come
// from a coverage cache of the canvas, so keep one canvas per surface from paint to paint.
// On other devices (printers, recorded pages) single characters drawn one after another are
// gathered per font and color, and solid lines of one pen likewise (one pixel wide, and on
// printers lines along an axis up to 3 pixels wide), and handed over together when anything
// else is drawn or the clip changes: a printer's cost is per call, and a chart page has
// thousands of them.
//
// On printers and recorded pages a line covers whole device pixels, the ones it paints on an
// image. A solid line along an axis up to 3 pixels wide (a rectangle's sides too), which an
// image paints as a box, is stroked with flat ends through the middle of that box. Any other
// stroke (wider lines with their round ends, slanted or dotted lines, outlines of polygons and
// ellipses) is moved half a pixel for an odd width, a whole one for an even width, so that it
// is centred where an image's pixels of it lie. A solid pen wider than a pixel strokes a little
// narrower than its pixels, so that no rasteriser inks a dot beside a line along an axis (see
// PrintedStrokeWidth). Fills without a pen stay where they are: their edges already fall on
// pixel edges. A stroke centred on the edge between two pixels covers half a dot on either
// side, which Ghostscript, the rasteriser of most printer drivers, prints whole: a three-pixel
// grid line came out four dots wide, while poppler showed it three. Lines are not drawn as boxes
// filled on the dot edges: poppler smooths a filled box's far edges into a faint extra dot, and
// Ghostscript counts a sheet's dots up from its bottom edge, which on A4 lies between dots; both
// keep a narrow stroke along an axis to whole dots.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace gmh::qt {

// An opaque RGB image of the given size whose pixels per inch are 96, the resolution the
// chart surfaces' point sizes are measured at; filled white.
QImage MakeSurfaceImage(int width, int height);

// The color of a color value for Qt (the palette-relative and other high bits dropped).
QColor ToQColor(Rgb color);
Rgb FromQColor(const QColor& color);

class QtCanvas : public Canvas {
public:
    // `dpi` 0 takes the device's own vertical resolution.
    explicit QtCanvas(QPaintDevice& device, int dpi = 0);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // Ends painting until the next drawing call; the settings are kept.
    void end();
    // Begins painting now rather than at the first drawing call (a printer starts a new page
    // only while it is painted on) and gives the painter, for what the canvas does not offer
    // (replaying a recorded page). Whoever draws with it leaves its state as found.
    QPainter& begin() { return painter(); }

    CanvasSize pixelSize() const override;
    int dpiY() const override { return dpi_; }
    void setPen(Rgb color, int width, PenStyle style) override;
    void setBrush(Rgb color) override;
    void setNullBrush() override;
    void setRasterMode(RasterMode mode) override;
    RasterMode rasterMode() const override { return state_.raster; }
    void setBackgroundMode(BackgroundMode mode) override;
    BackgroundMode backgroundMode() const override { return state_.background; }
    void setBackgroundColor(Rgb color) override;
    void setTextColor(Rgb color) override { state_.textColor = color & 0xFFFFFF; }
    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override { return state_.font; }

    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawLines(std::span<const CanvasLine> lines) override;
    void drawPolygon(std::span<const CanvasPoint> points) override;
    void drawEllipse(int left, int top, int right, int bottom) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void fillRect(int x1, int y1, int x2, int y2, Rgb color) override;
    void fillBox(int x1, int y1, int x2, int y2, Rgb color) override;
    void fillBoxes(std::span<const CanvasLine> boxes, Rgb color) override;
    void fillPolygon(std::span<const CanvasPoint> points, Rgb color) override;
    void setPixel(int x, int y, Rgb color) override;
    void drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels) override;
    void drawText(int x, int y, std::string_view text) override;
    CanvasSize measureText(std::string_view text) const override;
    int drawWrappedText(int left, int top, int right, std::string_view text) override;

    void setClipRect(int left, int top, int right, int bottom) override;
    void setClipPolygon(std::span<const CanvasPoint> points) override;
    void excludeClipRect(int left, int top, int right, int bottom) override;
    void clearClip() override;
    void save() override { saved_.push_back(state_); }
    void restore() override;
    void drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours) override;

private:
    struct State {
        Rgb pen = kBlack;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        std::optional<Rgb> brush = kWhite;
        RasterMode raster = RasterMode::CopyPen;
        BackgroundMode background = BackgroundMode::Transparent;
        Rgb backColor = kWhite;
        Rgb textColor = kBlack;
        FontSpec font;
        std::optional<QRegion> clip;
    };

    // The painter, begun if need be; `shapePainter` also brings its pen and brush up to date.
    QPainter& painter();
    QPainter& shapePainter();
    void applyAll();
    void applyPen();
    void applyBrush();
    void applyRaster();
    void applyBackground();
    void applyClip();
    const QFont& qfont() const;
    bool direct() const { return image_ && state_.raster == RasterMode::CopyPen && !state_.clip; }
    // Whether a segment (or box) reaches so far beyond the surface that the painter must clip it.
    bool reachesFar(int x1, int y1, int x2, int y2) const;
    void beginDirect();
    QRgb* directRow(int y)
    {
        if (!bits_)
            beginDirect();
        return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_);
    }
    void directFill(int left, int top, int right, int bottom, Rgb color);
    // The box a solid pen of width up to 3 paints for a segment along an axis.
    CanvasLine axisLineBox(int x1, int y1, int x2, int y2) const;
    // Boxes (left, top)-(right, bottom), corners included, in one colour; `boxes_` is spent.
    void directBoxes(Rgb color);
    std::vector<CanvasLine> boxes_;
    void directLine(int x1, int y1, int x2, int y2, Rgb color);
    void directConvexFill(std::span<const CanvasPoint> points, Rgb color);
    // The pixel rows of small polygons, discs and rings by shape: cells, strokes, line marks and
    // knots repeat a few shapes thousands of times a paint.
    struct ShapeCache;
    std::unique_ptr<ShapeCache> shapes_;
    struct CachedShape;
    ShapeCache& shapes();
    // Fills the shape's rows with its origin at (x, y), clipped to the image.
    void fillShape(const CachedShape& shape, int x, int y, Rgb color);
    // A solid line of width up to 3 drawn at once when it lies wholly on the image; false
    // (nothing drawn) otherwise.
    bool directNarrowLineInside(int x1, int y1, int x2, int y2, int width);
    void directWideLine(int x1, int y1, int x2, int y2, int width, Rgb color);
    void directDisc(int cx, int cy, double r, Rgb color);
    void directRing(double cx, double cy, double outer, double inner, Rgb color);
    // Figures on an image: the pixels each layer leaves showing, as row spans from the figure's
    // origin, made once by drawing the segments on a scratch image of this very canvas kind.
    struct RasterFigure;
    std::vector<std::unique_ptr<RasterFigure>> rasterFigures_;
    const RasterFigure& rasterFigure(int figure)
    {
        const auto n = static_cast<size_t>(figure);
        if (n < rasterFigures_.size() && rasterFigures_[n])
            return *rasterFigures_[n];
        return makeRasterFigure(figure);
    }
    const RasterFigure& makeRasterFigure(int figure);
    // One figure on the image: false (nothing drawn) when it must go segment by segment.
    bool directFigure(const FigurePlace& place, std::span<const Rgb> colours);
    std::vector<QRgb> figureValues_; // a batch's colours as pixel values, kept from call to call

    // Single characters on an image are blended from their coverage, drawn once per font.
    struct GlyphMask {
        int width = 0;
        int height = 0;
        int dx = 0; // of the mask's top-left from the text position
        int dy = 0;
        std::vector<uint8_t> coverage;
    };
    using GlyphTable = std::array<std::unique_ptr<GlyphMask>, 256>;
    const GlyphMask& glyphMask(unsigned char c);
    void directGlyph(int x, int y, unsigned char c);

    // Characters waiting to be drawn on a device other than an image, per font and color.
    struct PendingGlyphs {
        QRawFont font;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct RawFontGlyphs {
        QRawFont font;
        std::array<quint32, 256> glyph{}; // 0: not looked up or not in the font
    };
    // True when the character was gathered; false when it must be drawn the ordinary way.
    bool gatherGlyph(int x, int y, unsigned char c);
    void flushGlyphs();
    // True when the line was gathered: a one-pixel line, and on a print device a solid line
    // along an axis up to 3 pixels wide.
    bool gatherLine(int x1, int y1, int x2, int y2);
    void flushLines();
    // How far a stroke of the pen in force is moved on a print device, across and along both
    // axes (see above); 0 elsewhere and for no pen.
    qreal strokeOffset() const;
    // A line in the pen through the painter, placed as strokeOffset says.
    void strokeLine(int x1, int y1, int x2, int y2);
    void flushPending()
    {
        flushGlyphs();
        flushLines();
    }
    std::vector<PendingGlyphs> pending_;
    QList<QLine> pendingLines_;
    QList<QLineF> pendingAxisLines_; // on a print device, all of this width
    int pendingAxisWidth_ = 1;
    Rgb pendingLineColor_ = kBlack;  // of both kinds of gathered lines

    QPaintDevice& device_;
    struct FontLess {
        bool operator()(const FontSpec& a, const FontSpec& b) const
        {
            return std::tie(a.face, a.height, a.weight, a.italic, a.underline) <
                   std::tie(b.face, b.height, b.weight, b.italic, b.underline);
        }
    };
    std::map<FontSpec, std::unique_ptr<GlyphTable>, FontLess> glyphs_;
    std::map<FontSpec, std::unique_ptr<RawFontGlyphs>, FontLess> rawFonts_;
    RawFontGlyphs* rawFont_ = nullptr; // the current font's
    GlyphTable* glyphTable_ = nullptr; // the current font's
    QImage* image_ = nullptr; // the device when it is an image that can be drawn on directly
    // Printers, the PDFs printed pages are drawn into, and recorded pages draw pens at their
    // width in device pixels: a hairline there would print as thin as the output device allows,
    // however wide the pen was meant.
    bool printDevice_ = false;
    int width_ = 0;
    int height_ = 0;
    uchar* bits_ = nullptr;   // its pixels while painting
    qsizetype stride_ = 0;
    int dpi_;
    QPainter painter_;
    State state_;
    std::vector<State> saved_;
    // Fonts made so far, kept per face, size and style: a chart page switches between a few
    // fonts cell by cell, and making a QFont and its metrics each time cost a tenth of a print.
    struct MadeFont {
        QFont font;
        qreal ascent = 0;
    };
    mutable std::map<FontSpec, MadeFont, FontLess> madeFonts_;
    mutable const MadeFont* font_ = nullptr; // state_.font's, looked up on first use
    qreal ascent() const
    {
        qfont();
        return font_->ascent;
    }
    bool penDirty_ = true;   // the painter's pen or brush lags behind the settings
    bool brushDirty_ = true;
    bool fontApplied_ = false;
    Rgb thinPenFor_ = -1;    // the color of the one-pixel pen set for a narrow wide line
};

} // namespace gmh::qt
