#include "import/AdaptivePalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "import/ColorDifference.h"
#include "import/IndexedView.h"
#include "import/NearestColor.h"
#include "platform/LargeBuffer.h"

namespace gmh::imports {

namespace {

// ---- Exact palettes ------------------------------------------------------------------------

// Distinct colors of the picture in first-appearance order, each pixel's index written as it
// goes; false as soon as there are more than maxColors.
bool ExactPalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride,
                  std::vector<uint32_t>& palette)
{
    // Open addressing over 1024 slots; 0 marks a free slot (every stored color has alpha 0xFF).
    constexpr uint32_t kSlots = 1024;
    std::array<uint32_t, kSlots> keys{};
    std::array<uint8_t, kSlots> values{};
    palette.clear();
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    for (int32_t y = 0; y < in.height; ++y) {
        const uint32_t* src = in.pixels + y * in.stride;
        uint8_t* dst = out + y * outStride;
        for (int32_t x = 0; x < in.width; ++x) {
            const uint32_t c = src[x] | 0xFF000000u;
            if (c != last) {
                uint32_t slot = (c * 2654435761u) >> 22;
                while (keys[slot] != 0 && keys[slot] != c)
                    slot = (slot + 1) & (kSlots - 1);
                if (keys[slot] == 0) {
                    if (static_cast<int32_t>(palette.size()) == maxColors)
                        return false;
                    keys[slot] = c;
                    values[slot] = static_cast<uint8_t>(palette.size());
                    palette.push_back(c);
                }
                last = c;
                lastIndex = values[slot];
            }
            dst[x] = lastIndex;
        }
    }
    return true;
}

// ---- Histogram -----------------------------------------------------------------------------

constexpr int kBits = 6;
constexpr int kLevels = 1 << kBits;          // cells per channel
constexpr int kCells = kLevels * kLevels * kLevels;
constexpr int kShift = 8 - kBits;

constexpr uint32_t CellOf(uint32_t c)
{
    return (((c >> (16 + kShift)) & (kLevels - 1)) << (2 * kBits)) | (((c >> (8 + kShift)) & (kLevels - 1)) << kBits) |
           ((c >> kShift) & (kLevels - 1));
}

struct Cell {
    uint64_t n = 0;
    uint64_t r = 0, g = 0, b = 0;
};

// The histogram's 12 MB are huge pages: as 4 KB pages, a first import in a fresh process spent
// a third of its time faulting them in.
template <class T>
using HistogramCells = std::vector<T, LargeBufferAllocator<T>>;

// Counted in 32 bits, which hold the sums of 16 million pixels a cell; the picture is counted in
// stripes of fewer pixels, each added to the 64-bit totals. Half the memory of 64-bit cells is
// what makes the count fast.
HistogramCells<Cell> Histogram(const RgbPixels& in)
{
    struct Small {
        uint32_t n = 0, r = 0, g = 0, b = 0;
    };
    constexpr int64_t kStripePixels = 16'000'000;
    HistogramCells<Cell> cells(kCells);
    HistogramCells<Small> stripe(kCells);
    const int32_t rowsPerStripe = static_cast<int32_t>(std::max<int64_t>(1, kStripePixels / std::max(in.width, 1)));
    for (int32_t top = 0; top < in.height; top += rowsPerStripe) {
        const int32_t bottom = std::min<int64_t>(in.height, int64_t(top) + rowsPerStripe);
        for (int32_t y = top; y < bottom; ++y) {
            const uint32_t* src = in.pixels + y * in.stride;
            for (int32_t x = 0; x < in.width; ++x) {
                const uint32_t c = src[x];
                Small& cell = stripe[CellOf(c)];
                ++cell.n;
                cell.r += (c >> 16) & 0xFF;
                cell.g += (c >> 8) & 0xFF;
                cell.b += c & 0xFF;
            }
        }
        for (size_t i = 0; i < stripe.size(); ++i)
            if (stripe[i].n) {
                cells[i].n += stripe[i].n;
                cells[i].r += stripe[i].r;
                cells[i].g += stripe[i].g;
                cells[i].b += stripe[i].b;
                stripe[i] = {};
            }
    }
    return cells;
}

// ---- Perceptual space -------------------------------------------------------------------------

// CIELAB (D65) with its chroma compressed as ln(1 + 0.045 C) / 0.045, the weight that CIEDE2000
// gives a chroma difference: equal distances look about equally different, so the palette spends
// its entries where the eye tells colors apart rather than on near shades of one strong color.
constexpr float kChroma = 0.045f;

// A color in that space (as CIELAB, though its a and b are compressed).
struct Point {
    float L, a, b;
};

float Linear(float c)
{
    c /= 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Encoded(float c)
{
    c = std::clamp(c, 0.0f, 1.0f);
    return 255.0f * (c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f);
}

Point ToPoint(float r, float g, float b)
{
    const float R = Linear(r), G = Linear(g), B = Linear(b);
    const float x = (0.4124564f * R + 0.3575761f * G + 0.1804375f * B) / 0.95047f;
    const float y = 0.2126729f * R + 0.7151522f * G + 0.0721750f * B;
    const float z = (0.0193339f * R + 0.1191920f * G + 0.9503041f * B) / 1.08883f;
    const auto f = [](float t) { return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f; };
    const float fx = f(x), fy = f(y), fz = f(z);
    Point lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
    if (const float C = std::hypot(lab.a, lab.b); C > 0) {
        const float s = std::log1p(kChroma * C) / kChroma / C;
        lab.a *= s;
        lab.b *= s;
    }
    return lab;
}

int32_t Channel(float v) { return std::clamp(static_cast<int32_t>(v + 0.5f), 0, 255); }

uint32_t ToRgb(Point c)
{
    if (const float C = std::hypot(c.a, c.b); C > 0) {
        const float s = std::expm1(kChroma * C) / kChroma / C;
        c.a *= s;
        c.b *= s;
    }
    const float fy = (c.L + 16.0f) / 116.0f, fx = fy + c.a / 500.0f, fz = fy - c.b / 200.0f;
    const auto inv = [](float t) { return t * t * t > 216.0f / 24389.0f ? t * t * t : (116.0f * t - 16.0f) * 27.0f / 24389.0f; };
    const float x = inv(fx) * 0.95047f, y = inv(fy), z = inv(fz) * 1.08883f;
    const float R = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    const float G = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    const float B = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    return MakeRgb(Channel(Encoded(R)), Channel(Encoded(G)), Channel(Encoded(B)));
}

// ---- Tiered palette ------------------------------------------------------------------------

struct Occupied {
    int32_t cell;
    Point lab;  // of the mean of the cell's pixels
    float n;
};

using Centers = NearestColor<float>;
using Center = Centers::Color;  // L, a, b in r, g, b

float Distance2(const Center& c, const Point& p)
{
    const float dL = c.r - p.L, da = c.g - p.a, db = c.b - p.b;
    return dL * dL + da * da + db * db;
}

// Moves the centers from `first` on to where `place` puts them for the mean of the cells nearest
// to them; the centers before `first` stay where they are. A center that wins no cell stays too.
template <class Place>
void Refine(std::vector<Center>& centers, size_t first, const std::vector<Occupied>& cells, int rounds, Place place)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 4>> acc(centers.size(), {0, 0, 0, 0});
        const Centers index(centers);
        for (const Occupied& c : cells) {
            auto& a = acc[static_cast<size_t>(index.nearest(c.lab.L, c.lab.a, c.lab.b))];
            a[0] += c.n;
            a[1] += double(c.n) * c.lab.L;
            a[2] += double(c.n) * c.lab.a;
            a[3] += double(c.n) * c.lab.b;
        }
        for (size_t k = first; k < centers.size(); ++k)
            if (acc[k][0] > 0)
                centers[k] = place(k, Point{float(acc[k][1] / acc[k][0]), float(acc[k][2] / acc[k][0]), float(acc[k][3] / acc[k][0])});
    }
}

// The threads a picture is to be stitched in: their colors, and where they lie in the palette's
// space (for the cells) and in CIELAB (for the thread that looks nearest, CIEDE2000).
struct Threads {
    std::vector<uint32_t> rgb;
    std::vector<Center> points;
    std::vector<Lab> labs;
};

Threads ThreadsOf(std::span<const uint32_t> colors)
{
    Threads threads;
    for (uint32_t t : colors) {
        const Point p = ToPoint(float(RedOf(t)), float(GreenOf(t)), float(BlueOf(t)));
        threads.rgb.push_back(t);
        threads.points.push_back({p.L, p.a, p.b});
        threads.labs.push_back(ToLab(RedOf(t), GreenOf(t), BlueOf(t)));
    }
    return threads;
}

// The color on the straight line in RGB from c to thread t's own color nearest to c where t is
// the thread that looks nearest, in kColorSteps steps (the last step is the thread's color). The
// thread matched to an entry later is the one that looks nearest to it, so an entry put here
// gets t.
uint32_t OntoThread(uint32_t c, size_t t, const Threads& threads)
{
    const uint32_t to = threads.rgb[t];
    for (int s = 0; s < kColorSteps; ++s) {
        const uint32_t p = ColorAlong(c, to, s);
        if (LooksNearest(ToLab(RedOf(p), GreenOf(p), BlueOf(p)), threads.labs) == t)
            return p;
    }
    return MakeRgb(RedOf(to), GreenOf(to), BlueOf(to));
}

// The threads as places for entries: each coarse cell belongs to the thread that looks nearest to
// it, and a thread's site is the mean of its cells. Entries put on distinct sites get distinct
// threads, so the most used entries of a palette bring as many threads to a chart as they are
// entries, instead of several shades of one thread. "Looks nearest" is CIEDE2000, as the lean
// judges it: with cells given to the nearest thread in this space, the mean of a thread's cells
// often looked like a neighboring thread, and its entry took that one. The CIEDE2000 is weighed
// for the few threads nearest in this space, which already weighs chroma as it does: they hold
// the one that looks nearest more often than the plain CIELAB candidates the lean weighs.
constexpr size_t kSiteCandidates = 6;

struct Sites {
    std::vector<int32_t> ofCell;  // per coarse cell
    std::vector<Point> at;
    std::vector<size_t> thread;   // per site
};

// The thread that looks nearest to a cell's color (its mean as an entry would have it).
size_t LooksNearestThread(const Occupied& cell, const Threads& threads)
{
    const NearestFew<kSiteCandidates> few = FindNearestFew<kSiteCandidates>(
        threads.points.size(), [&](size_t i) { return Distance2(threads.points[i], cell.lab); });
    const uint32_t rgb = ToRgb(cell.lab);
    return LooksNearestOf(ToLab(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)), threads.labs, few.indexes());
}

Sites ThreadSites(const std::vector<Occupied>& cells, const Threads& threads)
{
    Sites sites;
    if (threads.rgb.empty())
        return sites;
    std::vector<std::array<double, 4>> acc(threads.rgb.size(), {0, 0, 0, 0});
    std::vector<int32_t> siteOfThread(threads.rgb.size(), -1);
    std::vector<size_t> threadOfCell;
    for (const Occupied& c : cells) {
        const size_t t = LooksNearestThread(c, threads);
        threadOfCell.push_back(t);
        auto& a = acc[t];
        a[0] += c.n;
        a[1] += double(c.n) * c.lab.L;
        a[2] += double(c.n) * c.lab.a;
        a[3] += double(c.n) * c.lab.b;
    }
    for (size_t t = 0; t < threads.rgb.size(); ++t)
        if (acc[t][0] > 0) {
            siteOfThread[t] = static_cast<int32_t>(sites.at.size());
            // The mean of colors that look like one thread may still look like another one.
            const uint32_t mean =
                ToRgb({float(acc[t][1] / acc[t][0]), float(acc[t][2] / acc[t][0]), float(acc[t][3] / acc[t][0])});
            const uint32_t on = OntoThread(mean, t, threads);
            sites.at.push_back(ToPoint(float(RedOf(on)), float(GreenOf(on)), float(BlueOf(on))));
            sites.thread.push_back(t);
        }
    for (size_t t : threadOfCell)
        sites.ofCell.push_back(siteOfThread[t]);
    return sites;
}

// The free site nearest to p, or `own` when that is nearer; -1 when there is neither.
int32_t NearestFreeSite(const Sites& sites, const std::vector<bool>& held, int32_t own, const Point& p)
{
    int32_t best = own;
    float bestD = own >= 0 ? Distance2({sites.at[size_t(own)].L, sites.at[size_t(own)].a, sites.at[size_t(own)].b}, p)
                           : std::numeric_limits<float>::max();
    for (size_t s = 0; s < sites.at.size(); ++s)
        if (!held[s])
            if (const float d = Distance2({sites.at[s].L, sites.at[s].a, sites.at[s].b}, p); d < bestD) {
                bestD = d;
                best = static_cast<int32_t>(s);
            }
    return best;
}

// Entries in tiers of doubling size (1, 1, 2, 4, ... ): each tier adds, where the palette so far
// leaves the most error (pixels × squared distance), as many centers as there are already, and
// moves only its own. Every leading run of entries is thus a palette of its own for the picture.
// With thread sites, each center holds a site of its own: seeded on the free site of the worst
// served cell and moved to the free site nearest to the mean of what it serves, while free sites
// remain that serve pixels badly; after them the centers move freely as above. `siteOf` gets each
// center's site, -1 for a free one.
std::vector<Center> TieredCenters(const std::vector<Occupied>& cells, int32_t maxColors, const Sites& sites,
                                  std::vector<int32_t>& siteOf)
{
    std::vector<Center> centers;
    siteOf.clear();
    std::vector<bool> held(sites.at.size(), false);
    const auto hold = [&](int32_t s) {
        siteOf.push_back(s);
        if (s >= 0)
            held[size_t(s)] = true;
    };
    const auto centerAt = [&](int32_t s) { return Center{sites.at[size_t(s)].L, sites.at[size_t(s)].a, sites.at[size_t(s)].b}; };
    double n = 0, L = 0, a = 0, b = 0;
    for (const Occupied& c : cells) {
        n += c.n;
        L += double(c.n) * c.lab.L;
        a += double(c.n) * c.lab.a;
        b += double(c.n) * c.lab.b;
    }
    const Point mean{float(L / n), float(a / n), float(b / n)};
    if (const int32_t s = NearestFreeSite(sites, held, -1, mean); s >= 0) {
        centers.push_back(centerAt(s));
        hold(s);
    } else {
        centers.push_back({mean.L, mean.a, mean.b});
        hold(-1);
    }
    // The worst served cells (the most pixels × squared distance to the nearest center), among all
    // and among those on a free site, found in the pass that updates the distances.
    std::vector<float> nearest(cells.size(), std::numeric_limits<float>::max());
    size_t worst = cells.size(), worstOnFree = cells.size();
    const auto update = [&](const Center* added) {
        float most = 0, mostOnFree = 0;
        worst = worstOnFree = cells.size();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (added)
                nearest[i] = std::min(nearest[i], Distance2(*added, cells[i].lab));
            const float e = cells[i].n * nearest[i];
            if (e > most) {
                most = e;
                worst = i;
            }
            if (e > mostOnFree && !sites.ofCell.empty() && sites.ofCell[i] >= 0 && !held[size_t(sites.ofCell[i])]) {
                mostOnFree = e;
                worstOnFree = i;
            }
        }
    };
    update(&centers[0]);
    while (static_cast<int32_t>(centers.size()) < maxColors) {
        const size_t first = centers.size();
        const size_t target = std::min<size_t>(2 * first, size_t(maxColors));
        while (centers.size() < target) {
            const bool onSite = worstOnFree < cells.size();
            const size_t w = onSite ? worstOnFree : worst;
            if (w == cells.size())
                break;
            Center added{cells[w].lab.L, cells[w].lab.a, cells[w].lab.b};
            if (onSite) {
                added = centerAt(sites.ofCell[w]);
                hold(sites.ofCell[w]);
            } else {
                hold(-1);
            }
            centers.push_back(added);
            update(&centers.back());
        }
        if (centers.size() == first)
            break;
        Refine(centers, first, cells, 2, [&](size_t k, const Point& to) {
            if (siteOf[k] < 0)
                return Center{to.L, to.a, to.b};
            held[size_t(siteOf[k])] = false;
            const int32_t s = NearestFreeSite(sites, held, siteOf[k], to);
            held[size_t(s)] = true;
            siteOf[k] = s;
            return centerAt(s);
        });
        const Centers index(centers);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Point& p = cells[i].lab;
            nearest[i] = Distance2(centers[size_t(index.nearest(p.L, p.a, p.b))], p);
        }
        update(nullptr);
    }
    return centers;
}

// How much farther than its nearest entry a pixel may lie from the entry of an earlier tier that
// takes it: 1.5 times the palette's own root-mean-square error, and never more than 3 units, about
// what the eye just notices side by side. Tied to the error, so a picture of few, close colors
// (where the whole palette lies within a few units) still uses all its entries.
constexpr float kSlackOfError = 1.5f;
constexpr float kMostSlack = 3.0f;

std::vector<uint32_t> AdaptivePalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride,
                                      std::span<const uint32_t> threads)
{
    const HistogramCells<Cell> histogram = Histogram(in);
    // The centers are found on cells of half the resolution, which hold a quarter as many colors
    // and give the same palette to within what the eye sees; every cell of the full histogram then
    // takes its entry.
    std::vector<Occupied> cells, coarse;
    std::vector<Cell> merged(kCells / 8);
    for (int32_t i = 0; i < kCells; ++i) {
        const Cell& c = histogram[static_cast<size_t>(i)];
        if (!c.n)
            continue;
        const double n = double(c.n);
        cells.push_back({i, ToPoint(float(double(c.r) / n), float(double(c.g) / n), float(double(c.b) / n)), float(n)});
        Cell& m = merged[static_cast<size_t>(((i >> 13) << 10) | (((i >> 7) & 31) << 5) | ((i >> 1) & 31))];
        m.n += c.n;
        m.r += c.r;
        m.g += c.g;
        m.b += c.b;
    }
    for (const Cell& m : merged)
        if (m.n) {
            const double n = double(m.n);
            coarse.push_back({0, ToPoint(float(double(m.r) / n), float(double(m.g) / n), float(double(m.b) / n)), float(n)});
        }
    const Threads threadSet = ThreadsOf(threads);
    const Sites sites = ThreadSites(coarse, threadSet);
    std::vector<int32_t> siteOf;
    const std::vector<Center> centers = TieredCenters(coarse, maxColors, sites, siteOf);

    // Each cell takes the earliest entry within the slack of its nearest, so that the early tiers
    // gather the pixels around them and count the most; then each entry moves to the mean of the
    // pixels it took, and an entry that holds a site no farther than back onto its thread. (The
    // pixels an entry takes are those nearest to it among all the entries, not those of its
    // thread: their mean often looks like a neighboring thread, which a more used entry has, and
    // the site's thread was then lost to the chart.)
    std::vector<uint8_t> entryOfCell(kCells, 0);
    std::vector<std::array<double, 4>> acc(centers.size(), {0, 0, 0, 0});
    const Centers index(centers);
    std::vector<float> best(cells.size());
    double error = 0, pixels = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Point& p = cells[i].lab;
        best[i] = Distance2(centers[size_t(index.nearest(p.L, p.a, p.b))], p);
        error += double(cells[i].n) * best[i];
        pixels += cells[i].n;
    }
    const float slack = std::min(kMostSlack, kSlackOfError * float(std::sqrt(error / pixels)));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Occupied& c = cells[i];
        const float d = std::sqrt(best[i]);
        const float allowed = std::max(best[i], (d + slack) * (d + slack));
        size_t k = 0;
        while (Distance2(centers[k], c.lab) > allowed)
            ++k;
        entryOfCell[static_cast<size_t>(c.cell)] = static_cast<uint8_t>(k);
        auto& a = acc[k];
        a[0] += c.n;
        a[1] += double(c.n) * c.lab.L;
        a[2] += double(c.n) * c.lab.a;
        a[3] += double(c.n) * c.lab.b;
    }
    std::vector<uint32_t> palette;
    for (size_t k = 0; k < centers.size(); ++k) {
        const uint32_t mean = acc[k][0] > 0 ? ToRgb({float(acc[k][1] / acc[k][0]), float(acc[k][2] / acc[k][0]),
                                                     float(acc[k][3] / acc[k][0])})
                                            : ToRgb({centers[k].r, centers[k].g, centers[k].b});
        palette.push_back(siteOf[k] < 0 ? mean : OntoThread(mean, sites.thread[size_t(siteOf[k])], threadSet));
    }
    for (int32_t y = 0; y < in.height; ++y) {
        const uint32_t* src = in.pixels + y * in.stride;
        uint8_t* dst = out + y * outStride;
        for (int32_t x = 0; x < in.width; ++x)
            dst[x] = entryOfCell[CellOf(src[x])];
    }
    return palette;
}

} // namespace

std::vector<uint32_t> ReduceToPalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride,
                                      std::span<const uint32_t> threads)
{
    maxColors = std::clamp(maxColors, 1, 256);
    std::vector<uint32_t> palette;
    if (in.width <= 0 || in.height <= 0)
        return palette;
    if (ExactPalette(in, maxColors, out, outStride, palette))
        return palette;
    return AdaptivePalette(in, maxColors, out, outStride, threads);
}

NearestColor<int32_t> PaletteIndex(const std::vector<uint32_t>& palette)
{
    std::vector<NearestColor<int32_t>::Color> colors;
    for (uint32_t c : palette)
        colors.push_back({RedOf(c), GreenOf(c), BlueOf(c)});
    return NearestColor<int32_t>(colors);
}

uint8_t NearestEntry(const std::vector<uint32_t>& palette, int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint8_t>(PaletteIndex(palette).nearest(r, g, b));
}

} // namespace gmh::imports
