#include "import/AdaptivePalette.h"

#include <algorithm>
#include <array>
#include <limits>

#include "import/IndexedView.h"
#include "import/NearestColor.h"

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

// Counted in 32 bits, which hold the sums of 16 million pixels a cell; the picture is counted in
// stripes of fewer pixels, each added to the 64-bit totals. Half the memory of 64-bit cells is
// what makes the count fast.
std::vector<Cell> Histogram(const RgbPixels& in)
{
    struct Small {
        uint32_t n = 0, r = 0, g = 0, b = 0;
    };
    constexpr int64_t kStripePixels = 16'000'000;
    std::vector<Cell> cells(kCells);
    std::vector<Small> stripe(kCells);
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

// ---- Median cuts ---------------------------------------------------------------------------

// Cumulative moments over a (kLevels + 1)³ lattice; entry (r, g, b) sums the cells below it on
// every axis, so that any box's moments come from its eight corners.
constexpr int kSide = kLevels + 1;
constexpr int At(int r, int g, int b) { return (r * kSide + g) * kSide + b; }

struct Moments {
    std::vector<double> w, r, g, b;  // pixel count, channel sums
    Moments() : w(kSide * kSide * kSide), r(w.size()), g(w.size()), b(w.size()) {}
};

Moments Cumulate(const std::vector<Cell>& cells)
{
    Moments m;
    for (int r = 1; r < kSide; ++r)
        for (int g = 1; g < kSide; ++g)
            for (int b = 1; b < kSide; ++b) {
                const Cell& c = cells[static_cast<size_t>(((r - 1) << (2 * kBits)) | ((g - 1) << kBits) | (b - 1))];
                const int i = At(r, g, b);
                auto sum = [&](std::vector<double>& v, double own) {
                    v[i] = own + v[At(r - 1, g, b)] + v[At(r, g - 1, b)] + v[At(r, g, b - 1)] - v[At(r - 1, g - 1, b)] -
                           v[At(r - 1, g, b - 1)] - v[At(r, g - 1, b - 1)] + v[At(r - 1, g - 1, b - 1)];
                };
                sum(m.w, double(c.n));
                sum(m.r, double(c.r));
                sum(m.g, double(c.g));
                sum(m.b, double(c.b));
            }
    return m;
}

// Lower bounds exclusive, upper bounds inclusive, in lattice coordinates.
struct Box {
    std::array<int, 3> lo{0, 0, 0};
    std::array<int, 3> hi{kLevels, kLevels, kLevels};
};

double Volume(const Box& x, const std::vector<double>& v)
{
    return v[At(x.hi[0], x.hi[1], x.hi[2])] - v[At(x.hi[0], x.hi[1], x.lo[2])] - v[At(x.hi[0], x.lo[1], x.hi[2])] +
           v[At(x.hi[0], x.lo[1], x.lo[2])] - v[At(x.lo[0], x.hi[1], x.hi[2])] + v[At(x.lo[0], x.hi[1], x.lo[2])] +
           v[At(x.lo[0], x.lo[1], x.hi[2])] - v[At(x.lo[0], x.lo[1], x.lo[2])];
}

// Pixels of the box below the plane `at` of an axis (planes lo + 1 to at).
double WeightBelow(Box box, int axis, int at, const Moments& m)
{
    box.hi[axis] = at;
    return Volume(box, m.w);
}

// Where the box is cut: along the axis whose occupied planes span the widest range, at the plane
// that halves its pixels. Axis -1 when the box holds one occupied cell only.
struct Plan {
    int axis = -1;
    int at = 0;
};

Plan PlanCut(const Box& box, const Moments& m)
{
    const double whole = Volume(box, m.w);
    Plan plan;
    int widest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        int first = -1, last = -1, median = -1;
        double below = 0;
        for (int at = box.lo[axis] + 1; at <= box.hi[axis]; ++at) {
            const double upTo = WeightBelow(box, axis, at, m);
            if (upTo > below) {
                first = first < 0 ? at : first;
                last = at;
            }
            if (median < 0 && upTo >= whole / 2)
                median = at;
            below = upTo;
        }
        if (first < 0 || last - first <= widest - 1 || last == first)
            continue;
        widest = last - first + 1;
        plan = {axis, std::clamp(median, first, last - 1)};
    }
    return plan;
}

// Cuts the most populous box again and again until there are maxColors or no box can be cut.
std::vector<Box> CutBoxes(const Moments& m, int32_t maxColors)
{
    std::vector<Box> boxes(1);
    std::vector<Plan> plans(1, PlanCut(boxes[0], m));
    while (static_cast<int32_t>(boxes.size()) < maxColors) {
        size_t next = boxes.size();
        double most = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const double w = Volume(boxes[i], m.w);
            if (plans[i].axis >= 0 && w > most) {
                most = w;
                next = i;
            }
        }
        if (next == boxes.size())
            break;
        Box part = boxes[next];
        boxes[next].hi[plans[next].axis] = plans[next].at;
        part.lo[plans[next].axis] = plans[next].at;
        boxes.push_back(part);
        plans[next] = PlanCut(boxes[next], m);
        plans.push_back(PlanCut(part, m));
    }
    return boxes;
}

// ---- Refinement ----------------------------------------------------------------------------

struct Occupied {
    int32_t cell;
    float r, g, b;  // mean of the cell's pixels
    double n;
};

using Centers = NearestColor<float>;
using Center = Centers::Color;

// Moves each center to the mean of the cells nearest to it; a center that wins no cell stays.
void Refine(std::vector<Center>& centers, const std::vector<Occupied>& cells, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 4>> acc(centers.size(), {0, 0, 0, 0});
        const Centers index(centers);
        for (const Occupied& c : cells) {
            auto& a = acc[static_cast<size_t>(index.nearest(c.r, c.g, c.b))];
            a[0] += c.n;
            a[1] += c.n * c.r;
            a[2] += c.n * c.g;
            a[3] += c.n * c.b;
        }
        for (size_t k = 0; k < centers.size(); ++k)
            if (acc[k][0] > 0)
                centers[k] = {float(acc[k][1] / acc[k][0]), float(acc[k][2] / acc[k][0]), float(acc[k][3] / acc[k][0])};
    }
}

int32_t Channel(float v) { return std::clamp(static_cast<int32_t>(v + 0.5f), 0, 255); }

std::vector<uint32_t> AdaptivePalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride)
{
    const std::vector<Cell> histogram = Histogram(in);
    std::vector<Center> centers;
    {
        // The lattice is large; it lives only while the boxes are cut.
        const Moments m = Cumulate(histogram);
        for (const Box& box : CutBoxes(m, maxColors)) {
            const double w = Volume(box, m.w);
            if (w > 0)
                centers.push_back({float(Volume(box, m.r) / w), float(Volume(box, m.g) / w), float(Volume(box, m.b) / w)});
        }
    }
    std::vector<Occupied> cells;
    for (int32_t i = 0; i < kCells; ++i) {
        const Cell& c = histogram[static_cast<size_t>(i)];
        if (c.n)
            cells.push_back({i, float(double(c.r) / double(c.n)), float(double(c.g) / double(c.n)),
                             float(double(c.b) / double(c.n)), double(c.n)});
    }
    Refine(centers, cells, 2);

    std::vector<uint32_t> palette;
    for (const Center& c : centers)
        palette.push_back(MakeRgb(Channel(c.r), Channel(c.g), Channel(c.b)));
    std::vector<uint8_t> entryOfCell(kCells, 0);
    const Centers index(centers);
    for (const Occupied& c : cells)
        entryOfCell[static_cast<size_t>(c.cell)] = static_cast<uint8_t>(index.nearest(c.r, c.g, c.b));
    for (int32_t y = 0; y < in.height; ++y) {
        const uint32_t* src = in.pixels + y * in.stride;
        uint8_t* dst = out + y * outStride;
        for (int32_t x = 0; x < in.width; ++x)
            dst[x] = entryOfCell[CellOf(src[x])];
    }
    return palette;
}

} // namespace

std::vector<uint32_t> ReduceToPalette(const RgbPixels& in, int32_t maxColors, uint8_t* out, std::ptrdiff_t outStride)
{
    maxColors = std::clamp(maxColors, 1, 256);
    std::vector<uint32_t> palette;
    if (in.width <= 0 || in.height <= 0)
        return palette;
    if (ExactPalette(in, maxColors, out, outStride, palette))
        return palette;
    return AdaptivePalette(in, maxColors, out, outStride);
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
