#pragma once
// The import's palette tables: the working picture's palette split into channels, how many pixels
// use each entry, and what the last conversion made of them (the entries by popularity and the
// key entry each becomes). All tables have 256 entries, whatever the picture's bits allow: a
// picture of 16 or 24 bits allows 65536 colors, but its reduced palette still has 256 entries at
// most, so every loop here stops at entry 255.
//
// Counting: a pixel counts for the first entry of `lPalette` holding its color, so equal entries
// gather their pixels in the first (the one the conversion finds); a color that `lPalette` lacks
// counts for entry 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "import/IndexedView.h"

namespace gmh::imports {

struct PaletteTables {
    std::array<int32_t, 256> lPalette{};  // red + 256 × green + 65536 × blue
    std::array<int32_t, 256> iRed{}, iGreen{}, iBlue{};
    std::array<int32_t, 256> iPixelCount{};
    std::array<int32_t, 256> iPopularOrder{};  // entries by falling pixel count
    std::array<int32_t, 256> iKeyOfPalette{};  // 0-based key entry of each palette entry
    float fColorsUsed = 0;                     // entries with at least one pixel
};

// Color comparison methods ("Difference", "Variance").
inline constexpr int32_t kDifference = 0;
inline constexpr int32_t kVariance = 1;

// Entries 0 to this less one come from the picture: fColorsPossible, held to 0 to 256.
int32_t PaletteEntriesOf(float fColorsPossible);

// A rectangle of picture pixels, both edges included.
struct PictureRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The trim band, drawn in screen pixels of the display view, in picture pixels: offset by the
// painted picture's left and top, scaled by bitmap size over painted size (right and bottom as the
// far edge of their pixel) and held to the picture. Nothing without a picture or a painted size.
std::optional<PictureRect> TrimBandToPicture(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             int32_t paintedLeft, int32_t paintedTop, int32_t paintedWidth,
                                             int32_t paintedHeight, int32_t bitmapWidth, int32_t bitmapHeight);

// lPalette and the channels from the picture's palette for entries below the possible colors;
// the others get no color (lPalette -1, channels 0), so no pixel is ever counted for them.
void ReadPalette(PaletteTables& tables, const IndexedView& picture, float fColorsPossible);

// iPixelCount and fColorsUsed over the whole picture, or inside `band` only.
void CountPaletteUsage(PaletteTables& tables, const IndexedView& display, float fColorsPossible,
                       const std::optional<PictureRect>& band = std::nullopt);

// ReadPalette of the working picture, then CountPaletteUsage of the display picture.
void ReadWorkingPalette(PaletteTables& tables, const IndexedView& working, const IndexedView& display,
                        float fColorsPossible, const std::optional<PictureRect>& band = std::nullopt);

// "Colors used: " and the count, for the status line.
std::string ColorsUsedText(float fColorsUsed);

// For each palette index of `picture`, the first lPalette entry of its color (0 when none).
std::array<uint8_t, 256> EntriesOfIndexes(const PaletteTables& tables, const IndexedView& picture);

// Orders the entries by falling count (equal counts by entry number), keeps the first n and gives
// every other entry the kept color nearest to it (summed channel differences for "Difference",
// summed squares for "Variance"; the more used kept color on a tie).
void ReduceColorsByPopularity(PaletteTables& tables, int32_t n, int32_t comparisonMethod);

} // namespace gmh::imports
