// The effects and filters of IndexedImage; their formulas are given in IndexedImage.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "import/IndexedImage.h"

namespace gmh::imports {

namespace {

// Brightness, contrast and saturation change only the palette, entry by entry through mapPalette,
// so no pixel's index is touched. Sharpening, median and average need the colors of neighbouring
// pixels, which indices cannot be averaged for, so they take an RGB copy from toRgb, run it
// through Filter3 and hand the result to setFromRgb. Amounts are in thousandths, held to -1000 to
// 1000; an amount of 0 or a null picture returns before any work.
int32_t Clamp255(double v) { return static_cast<int32_t>(std::lround(std::clamp(v, 0.0, 255.0))); }
int32_t ClampAmount(int32_t v) { return std::clamp(v, -1000, 1000); }

// One 3 × 3 neighbourhood of a pixel, edges repeated: channel values of its nine pixels.
struct Neighbourhood {
    std::array<int32_t, 9> r, g, b;
};

// Runs `each` over every pixel's neighbourhood of the RGB picture and writes what it returns.
QImage Filter3(const QImage& rgb, const std::function<QRgb(const Neighbourhood&, QRgb)>& each)
{
    const int32_t w = rgb.width(), h = rgb.height();
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull() || rgb.isNull())
        return {};  // no memory for it: the filter changes nothing
    Neighbourhood n{};
    for (int32_t y = 0; y < h; ++y) {
        const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(rgb.constScanLine(std::max(y - 1, 0))),
                               reinterpret_cast<const QRgb*>(rgb.constScanLine(y)),
                               reinterpret_cast<const QRgb*>(rgb.constScanLine(std::min(y + 1, h - 1)))};
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int32_t x = 0; x < w; ++x) {
            const int32_t xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
            // Row by row: i = 4 is the pixel itself, i = 5 is rows[1][xs[2]], its right neighbour.
            for (int i = 0; i < 9; ++i) {
                const QRgb c = rows[i / 3][xs[i % 3]];
                n.r[static_cast<size_t>(i)] = qRed(c);
                n.g[static_cast<size_t>(i)] = qGreen(c);
                n.b[static_cast<size_t>(i)] = qBlue(c);
            }
            // Results go to a separate picture, so a filtered pixel never feeds its neighbours'
            // results.
            dst[x] = each(n, rows[1][x]);
        }
    }
    return out;
}

// Takes a copy because nth_element reorders the values; index 4 is the middle of the nine.
int32_t Median(std::array<int32_t, 9> v)
{
    std::nth_element(v.begin(), v.begin() + 4, v.end());
    return v[4];
}

double Mean(const std::array<int32_t, 9>& v)
{
    int32_t sum = 0;
    for (int32_t x : v)
        sum += x;
    return sum / 9.0;
}

} // namespace

void IndexedImage::mapPalette(const std::function<uint32_t(uint32_t)>& change)
{
    for (int32_t k = 0; k < colorCount(); ++k)
        setPaletteEntry(k, change(paletteEntry(k)));
}

namespace {

// The same change on each channel of a color.
std::function<uint32_t(uint32_t)> EachChannel(std::function<int32_t(int32_t)> channel)
{
    // The channel function is moved into the lambda, which outlives this call's parameter.
    return [channel = std::move(channel)](uint32_t c) {
        return MakeRgb(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
    };
}

} // namespace

void IndexedImage::brightness(int32_t amount)
{
    const int32_t v = ClampAmount(amount);
    if (v == 0 || isNull())
        return;
    mapPalette(EachChannel([v](int32_t c) {
        // Moves c towards 255 or 0 by v thousandths: c = 100 gives 178 (177.5 rounded) at 500 and
        // 50 at -500.
        return Clamp255(v > 0 ? c + (255 - c) * v / 1000.0 : c * (1000 + v) / 1000.0);
    }));
}

void IndexedImage::contrast(int32_t amount)
{
    const int32_t v = ClampAmount(amount);
    if (v == 0 || isNull())
        return;
    // At 500 the factor is 2, so 100 becomes 72. At 1000 the quotient would be infinite and 0
    // times it not a number; 1e9 leaves 128 in place and drives other values to 0 or 255.
    const double f = v <= 0 ? (1000 + v) / 1000.0 : v >= 1000 ? 1e9 : 1000.0 / (1000 - v);
    mapPalette(EachChannel([f](int32_t c) { return Clamp255(128 + (c - 128) * f); }));
}

void IndexedImage::saturation(int32_t amount)
{
    const int32_t v = ClampAmount(amount);
    if (v == 0 || isNull())
        return;
    const double f = (1000 + v) / 1000.0;
    mapPalette([f](uint32_t c) {
        // The weights sum to 1, so greys keep their value; at -1000 every channel becomes l.
        const double l = 0.299 * RedOf(c) + 0.587 * GreenOf(c) + 0.114 * BlueOf(c);
        const auto channel = [&](int32_t x) { return Clamp255(l + (x - l) * f); };
        return MakeRgb(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
    });
}

void IndexedImage::sharpen(int32_t amount)
{
    const int32_t v = ClampAmount(amount);
    if (v == 0 || isNull())
        return;
    // With k = 0.5 (v = 250), a channel of 120 over a mean of 100 becomes 130. At -1000, k = -1
    // leaves just the mean, as in averageFilter3.
    const double k = v > 0 ? v / 500.0 : v / 1000.0;
    setFromRgb(Filter3(toRgb(), [k](const Neighbourhood& n, QRgb c) {
        return qRgb(Clamp255(qRed(c) + k * (qRed(c) - Mean(n.r))), Clamp255(qGreen(c) + k * (qGreen(c) - Mean(n.g))),
                    Clamp255(qBlue(c) + k * (qBlue(c) - Mean(n.b))));
    }));
}

void IndexedImage::medianFilter3()
{
    if (isNull())
        return;
    // Channels are sorted separately, so the result can be a color none of the nine pixels has.
    setFromRgb(Filter3(toRgb(), [](const Neighbourhood& n, QRgb) { return qRgb(Median(n.r), Median(n.g), Median(n.b)); }));
}

void IndexedImage::averageFilter3()
{
    if (isNull())
        return;
    setFromRgb(Filter3(toRgb(), [](const Neighbourhood& n, QRgb) {
        return qRgb(Clamp255(Mean(n.r)), Clamp255(Mean(n.g)), Clamp255(Mean(n.b)));
    }));
}

} // namespace gmh::imports
