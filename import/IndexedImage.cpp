#include "import/IndexedImage.h"

#include <algorithm>

#include "import/AdaptivePalette.h"
#include "import/PaletteEntries.h"
#include "platform/qt/LargeImage.h"

namespace gmh::imports {

namespace {

// Whether every pixel has alpha 0. Such a picture's alpha means no transparency (a 16-bit TGA's
// unused top bit, for one): laid on white, it would be white alone.
bool NothingShows(const QImage& picture)
{
    const bool argb32 =
        picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage argb = argb32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(row, row + argb.width(), [](QRgb c) { return qAlpha(c) != 0; }))
            return false;
    }
    return true;
}

// A premultiplied pixel laid on white, as Qt's painter lays it: its color plus white by what its
// alpha leaves.
QRgb OnWhite(QRgb premultiplied)
{
    return (premultiplied + (255u - qAlpha(premultiplied)) * 0x010101u) | 0xFF000000u;
}

// A 32-bit picture with each pixel made opaque by `opaque`, in the picture's own memory, read as
// RGB. A picture still held elsewhere is copied first; null where no memory is left for that.
template <class Opaque>
QImage OpaqueInPlace(QImage picture, Opaque opaque)
{
    uchar* bits = picture.bits();
    if (!bits)
        return {};
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * picture.bytesPerLine());
        std::transform(row, row + picture.width(), row, opaque);
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

// Transparent pixels laid on white, everything as opaque 32-bit RGB; a picture of which nothing
// shows keeps its colors as they are. A 32-bit picture is made opaque in its own memory, with no
// second picture of its size beside it: a large decoded picture handed over (OpenPictureFile,
// PasteClipboardPicture) then costs what it would without alpha. Every other picture with alpha is
// first converted to a 32-bit one. The colors are those of Qt's painter laying it on white.
QImage OpaqueRgb(QImage picture)
{
    if (!picture.hasAlphaChannel())
        return std::move(picture).convertToFormat(QImage::Format_RGB32);
    const bool straight = picture.format() == QImage::Format_ARGB32;
    if (NothingShows(picture))
        return straight ? OpaqueInPlace(std::move(picture), [](QRgb c) { return c | 0xFF000000u; })
                        : std::move(picture).convertToFormat(QImage::Format_RGB32);
    if (straight)
        return OpaqueInPlace(std::move(picture), [](QRgb c) { return OnWhite(qPremultiply(c)); });
    picture = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return picture.isNull() ? picture : OpaqueInPlace(std::move(picture), OnWhite);
}

// An indexed picture as it came: every pixel must name an entry, so a palette shorter than the
// highest index is filled up with black.
QImage CoverIndexes(QImage indexed)
{
    int highest = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        highest = std::max<int>(highest, *std::max_element(row, row + indexed.width()));
    }
    QList<QRgb> colors = indexed.colorTable();
    if (colors.size() <= highest) {
        colors.resize(highest + 1, qRgb(0, 0, 0));
        indexed.setColorTable(colors);
    }
    return indexed;
}

bool HasTransparentEntry(const QImage& indexed)
{
    const QList<QRgb> colors = indexed.colorTable();
    return std::any_of(colors.begin(), colors.end(), [](QRgb c) { return qAlpha(c) != 255; });
}

} // namespace

IndexedImage IndexedImage::FromImage(QImage picture, std::span<const uint32_t> threads)
{
    if (picture.isNull())
        return {};
    if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB ||
        picture.format() == QImage::Format_Indexed8) {
        QImage indexed = picture.convertToFormat(QImage::Format_Indexed8);
        if (!HasTransparentEntry(indexed) && indexed.colorCount() > 0)
            return IndexedImage(CoverIndexes(std::move(indexed)));
    }
    IndexedImage result;
    result.setFromRgb(OpaqueRgb(std::move(picture)), threads);
    return result;
}

bool IndexedImage::setFromRgb(const QImage& rgb, std::span<const uint32_t> threads)
{
    // A picture too large for memory leaves everything as it was.
    if (rgb.isNull())
        return false;
    QImage indexed = qt::MakeLargeImage(rgb.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return false;
    const RgbPixels in{rgb.width(), rgb.height(), rgb.bytesPerLine() / 4,
                       reinterpret_cast<const uint32_t*>(rgb.constBits())};
    const std::vector<uint32_t> palette = ReduceToPalette(in, 256, indexed.bits(), indexed.bytesPerLine(), threads);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    image_ = std::move(indexed);
    return true;
}

QImage IndexedImage::toRgb() const
{
    // Each view of the import window shows its picture as RGB: 96 MB for a 24-megapixel
    // photograph, made in memory of huge pages and filled from the palette as Qt's conversion
    // fills it (every entry opaque, an index beyond the palette black).
    if (image_.isNull())
        return QImage();
    QImage rgb = qt::MakeLargeImage(image_.size(), QImage::Format_RGB32);
    if (rgb.isNull())
        return image_.convertToFormat(QImage::Format_RGB32);
    const IndexedView v = view();
    std::array<uint32_t, 256> colors{};
    for (size_t k = 0; k < colors.size(); ++k)
        colors[k] = v.colorOf(static_cast<uint8_t>(k)) | 0xFF000000u;
    for (int32_t y = 0; y < v.height; ++y) {
        const uint8_t* src = v.row(y);
        auto* dst = reinterpret_cast<uint32_t*>(rgb.scanLine(y));
        for (int32_t x = 0; x < v.width; ++x)
            dst[x] = colors[src[x]];
    }
    return rgb;
}

uint32_t IndexedImage::paletteEntry(int32_t k) const
{
    return k >= 0 && k < colorCount() ? (image_.color(k) | 0xFF000000u) : 0xFF000000u;
}

void IndexedImage::setPaletteEntry(int32_t k, uint32_t color)
{
    if (k >= 0 && k < colorCount())
        image_.setColor(k, color | 0xFF000000u);
}

std::array<int64_t, 256> IndexedImage::pixelCounts() const
{
    std::array<int64_t, 256> counts = CountIndexes(view(), 0, 0, width() - 1, height() - 1);
    for (int32_t k = colorCount(); k < 256; ++k)
        counts[static_cast<size_t>(k)] = 0;
    return counts;
}

void IndexedImage::setPixelIndex(int32_t x, int32_t y, uint8_t index)
{
    if (x >= 0 && y >= 0 && x < width() && y < height() && index < colorCount())
        image_.scanLine(y)[x] = index;
}

uint32_t IndexedImage::pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0xFF000000u;
    return paletteEntry(pixelIndex(x, y));
}

IndexedView IndexedImage::view() const
{
    if (image_.isNull())
        return {};
    const auto* palette = reinterpret_cast<const uint32_t*>(image_.colorTable().constData());
    // The color table is shared with the image, so the span stays valid while the image is unchanged.
    return {width(), height(), image_.bytesPerLine(), image_.constBits(),
            std::span<const uint32_t>(palette, static_cast<size_t>(colorCount()))};
}

MutableIndexedView IndexedImage::mutableView()
{
    if (image_.isNull())
        return {};
    uint8_t* bits = image_.bits();  // detaches first, so the view writes only into this picture
    const auto* palette = reinterpret_cast<const uint32_t*>(image_.colorTable().constData());
    return {width(), height(), image_.bytesPerLine(), bits,
            std::span<const uint32_t>(palette, static_cast<size_t>(colorCount()))};
}

} // namespace gmh::imports
