/*
 * Fills the 256-entry tables that the color reduction works from. The palette is read first, then
 * pixels are counted by palette index and gathered under the first entry of the same color, and
 * finally the counts decide which entries are kept and where the others go. Each stage reads what
 * the one before left in the shared PaletteTables, so a changed palette calls for a new count and
 * a new reduction. The trim band conversion supplies the optional area for counting.
 */
#include "import/PaletteTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/BasicNumerics.h"

namespace gmh::imports {

int32_t PaletteEntriesOf(float fColorsPossible)
{
    // Written as a negated test so that NaN also gives 0 and never reaches the cast.
    if (!(fColorsPossible > 0))
        return 0;
    // A fraction rounds up: 2.5 possible colors give 3 entries.
    return fColorsPossible >= 256 ? 256 : static_cast<int32_t>(std::ceil(fColorsPossible));
}

std::optional<PictureRect> TrimBandToPicture(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             int32_t paintedLeft, int32_t paintedTop, int32_t paintedWidth,
                                             int32_t paintedHeight, int32_t bitmapWidth, int32_t bitmapHeight)
{
    // Guards the divisions below and keeps size - 1 from being negative, which std::clamp needs
    // for a valid range.
    if (paintedWidth <= 0 || paintedHeight <= 0 || bitmapWidth <= 0 || bitmapHeight <= 0)
        return std::nullopt;
    // A band may be dragged in any direction; the edges are ordered first because the far edge is
    // treated differently from the near one.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const double sx = double(bitmapWidth) / paintedWidth, sy = double(bitmapHeight) / paintedHeight;
    const auto clampTo = [](double v, int32_t size) {
        return static_cast<int32_t>(std::clamp<double>(std::floor(v), 0, size - 1));
    };
    PictureRect r;
    // With a 100-pixel bitmap painted 200 wide at left 10, a band from 30 to 49 gives left 20 *
    // 0.5 = 10 and right 40 * 0.5 less a hair, which floors to 19.
    r.left = clampTo((left - paintedLeft) * sx, bitmapWidth);
    r.top = clampTo((top - paintedTop) * sy, bitmapHeight);
    // The far edge of the last screen pixel, less a hair, so that at 100 % a pixel stays one pixel.
    r.right = clampTo((right - paintedLeft + 1) * sx - 1e-9, bitmapWidth);
    r.bottom = clampTo((bottom - paintedTop + 1) * sy - 1e-9, bitmapHeight);
    return r;
}

void ReadPalette(PaletteTables& tables, const IndexedView& picture, float fColorsPossible)
{
    const int32_t possible = PaletteEntriesOf(fColorsPossible);
    for (int32_t k = 0; k < 256; ++k) {
        const auto i = static_cast<size_t>(k);
        if (k < possible) {
            tables.lPalette[i] = ToRgbLong(picture.colorOf(static_cast<uint8_t>(k)));
            tables.iRed[i] = tables.lPalette[i] % 256;
            tables.iGreen[i] = (tables.lPalette[i] / 256) % 256;
            tables.iBlue[i] = tables.lPalette[i] / 65536;
        } else {
            // No color: a stale color of an earlier picture would draw pixels to an entry that
            // this picture does not have.
            tables.lPalette[i] = -1;
            tables.iRed[i] = tables.iGreen[i] = tables.iBlue[i] = 0;
        }
    }
}

std::array<uint8_t, 256> EntriesOfIndexes(const PaletteTables& tables, const IndexedView& picture)
{
    // Several indexes of one color all lead to the same first entry, so counting and conversion
    // agree on which entry a pixel belongs to.
    std::array<uint8_t, 256> entries{};
    for (int32_t index = 0; index < 256; ++index) {
        const int32_t color = ToRgbLong(picture.colorOf(static_cast<uint8_t>(index)));
        const auto* found = std::find(tables.lPalette.begin(), tables.lPalette.end(), color);
        entries[static_cast<size_t>(index)] =
            found == tables.lPalette.end() ? 0 : static_cast<uint8_t>(found - tables.lPalette.begin());
    }
    return entries;
}

void CountPaletteUsage(PaletteTables& tables, const IndexedView& display, float fColorsPossible,
                       const std::optional<PictureRect>& band)
{
    tables.iPixelCount.fill(0);
    const PictureRect area = band.value_or(PictureRect{0, 0, display.width - 1, display.height - 1});
    const std::array<int64_t, 256> byIndex = CountIndexes(display, area.left, area.top, area.right, area.bottom);
    const std::array<uint8_t, 256> entries = EntriesOfIndexes(tables, display);
    const int32_t possible = PaletteEntriesOf(fColorsPossible);
    for (size_t index = 0; index < 256; ++index) {
        const uint8_t entry = entries[index];
        // The limit matters when no colors are possible: the fallback entry 0 is then not below
        // it, and nothing is counted.
        if (byIndex[index] && entry < possible)
            tables.iPixelCount[entry] = static_cast<int32_t>(
                std::min<int64_t>(int64_t(tables.iPixelCount[entry]) + byIndex[index], INT32_MAX));
    }
    tables.fColorsUsed = static_cast<float>(
        std::count_if(tables.iPixelCount.begin(), tables.iPixelCount.end(), [](int32_t n) { return n > 0; }));
}

void ReadWorkingPalette(PaletteTables& tables, const IndexedView& working, const IndexedView& display,
                        float fColorsPossible, const std::optional<PictureRect>& band)
{
    // The palette must be in place before counting, which looks up the display picture's colors in
    // lPalette.
    ReadPalette(tables, working, fColorsPossible);
    CountPaletteUsage(tables, display, fColorsPossible, band);
}

std::string ColorsUsedText(float fColorsUsed) { return "Colors used: " + NumberText(double(fColorsUsed)); }

void ReduceColorsByPopularity(PaletteTables& tables, int32_t n, int32_t comparisonMethod)
{
    // Starting from entry order lets the stable sort leave equal counts by entry number.
    std::iota(tables.iPopularOrder.begin(), tables.iPopularOrder.end(), 0);
    std::stable_sort(tables.iPopularOrder.begin(), tables.iPopularOrder.end(), [&](int32_t a, int32_t b) {
        return tables.iPixelCount[static_cast<size_t>(a)] > tables.iPixelCount[static_cast<size_t>(b)];
    });
    // Inverts the order, so each entry first gets its own rank as key. For the n kept entries this
    // is final; the loop below replaces the others.
    for (int32_t k = 0; k < 256; ++k)
        tables.iKeyOfPalette[static_cast<size_t>(tables.iPopularOrder[static_cast<size_t>(k)])] = k;
    n = std::clamp(n, 0, 256);
    if (n == 0)
        return;
    // Every entry past the kept ones gets a kept color, also when fewer than n are in use: those
    // mappings never show while the counts fit the picture, and when they do not (counts of a
    // trim band) no pixel can name a key entry the conversion did not make.
    for (int32_t k = n; k < 256; ++k) {
        const auto p = static_cast<size_t>(tables.iPopularOrder[static_cast<size_t>(k)]);
        int64_t best = -1;
        int32_t winner = 0;
        for (int32_t j = 0; j < n; ++j) {
            const auto q = static_cast<size_t>(tables.iPopularOrder[static_cast<size_t>(j)]);
            const int64_t dr = std::abs(tables.iRed[q] - tables.iRed[p]);
            const int64_t dg = std::abs(tables.iGreen[q] - tables.iGreen[p]);
            const int64_t db = std::abs(tables.iBlue[q] - tables.iBlue[p]);
            // The methods can disagree: channel differences 30, 0, 0 sum to 30 and 12, 12, 12 to
            // 36, so Difference takes the first; the squares are 900 and 432, so Variance takes
            // the second.
            const int64_t d = comparisonMethod == kVariance ? dr * dr + dg * dg + db * db : dr + dg + db;
            // The strict comparison keeps the earlier j on a tie, which is the more used color.
            if (best < 0 || d < best) {
                best = d;
                winner = j;
            }
        }
        tables.iKeyOfPalette[p] = winner;
    }
}

} // namespace gmh::imports
