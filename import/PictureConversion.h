#pragma once
// Turning the import's picture into a chart, without a window: the picture, the palette tables,
// the floss table and the window's settings go in; the key entries and the cells come out,
// together with the blackboard size the chart needs. Nothing here touches a chart, so a
// conversion that cannot finish leaves the chart as it was; ConvertImageToChart.h commits the
// result.
//
// The steps, in order:
//  0. (ComputeConversionOfPicture, what Convert runs) a copy of the picture with its palette leaned
//     toward the floss table's threads by the settings' comparison method (ThreadLean.h), and its
//     palette tables read from that copy; the picture the window shows keeps its own colors;
//  1. N, the number of chart colors (RequestedColorCount);
//  2. a copy of the picture resized to the requested squares (RequestedSize, then the resize of
//     IndexedResize.h); the picture itself keeps its size;
//  3. the blackboard grown to hold the copy, up to 1000 × 1000 (GrowBlackboard);
//  4. the palette entries ordered by popularity, the N most used kept and every other mapped to
//     the nearest kept one (ReduceColorsByPopularity);
//  5. key entry i carries symbol i and the thread nearest to the i-th most used color;
//  6. each pixel of the copy inside the blackboard becomes a full stitch of its entry's key
//     entry, column by column, with the progress after each column.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "document/FlossEntry.h"
#include "engine/ColorKeyColor.h"
#include "import/IndexedView.h"
#include "import/PaletteTables.h"

namespace gmh::imports {

// The window's settings the conversion reads: texts as typed, options as their indexes.
struct ConversionSettings {
    std::string NoColors = "108";    // "Number of colors"
    int32_t ComparisonMethod = kDifference;
    int32_t ResizeOpt = 1;           // 0 "Resize in inches", 1 "Resize in grids"
    std::string ScaleWidth;          // ScaleSize(0)
    std::string ScaleHeight;         // ScaleSize(1)
    std::string FabricCount = "10";
};

inline constexpr int32_t kMaxChartColors = 108;
inline constexpr int32_t kMaxBlackboard = 1000;

// The leading number of the text rounded (halves to even); 0, below 0 or above 108 give 108; then
// no more than the colors in use (rounded the same way), and at least 1.
int32_t RequestedColorCount(const std::string& noColors, float fColorsUsed);

// The requested squares: in inches, fabric count × height and × width, each rounded; in grids
// the two numbers rounded. False when either is missing or not positive: the picture keeps its size.
bool RequestedSize(const ConversionSettings& settings, int32_t& columns, int32_t& rows);

struct BlackboardGrowth {
    int32_t width = 0, height = 0;  // the blackboard afterwards
    bool grown = false;
    bool tooWide = false;           // "The image is too wide, it will be truncated"
    bool tooTall = false;           // "The image is too tall, it will be truncated"
};
// A side shorter than the picture grows to the next multiple of 10 at or above it, or to 1000
// (with the message) when that is more; other sides stay.
BlackboardGrowth GrowBlackboard(int32_t pictureWidth, int32_t pictureHeight, int32_t boardWidth, int32_t boardHeight);

struct ConversionResult {
    int32_t pictureWidth = 0, pictureHeight = 0;  // the resized copy
    BlackboardGrowth board;
    // Key entry i: glyph code i and this thread (strands 0).
    std::vector<ColorKeyColor> flosses;
    // The kept part of the copy (what fits the blackboard), column by column: the 0-based key
    // entry of the pixel at column x, row y is cells[x × rows + y].
    int32_t columns = 0, rows = 0;
    std::vector<uint8_t> cells;

    uint8_t entryAt(int32_t x, int32_t y) const { return cells[static_cast<size_t>(x) * static_cast<size_t>(rows) + static_cast<size_t>(y)]; }
};

// Percent done, 0 to 100, after each column of the copy and once more at the end.
using ConversionProgress = std::function<void(int32_t percent)>;

// The whole computation. The picture (the display picture) must not be empty, the floss table
// must hold at least one entry. `tables` receives the popularity order and the key of each entry.
ConversionResult ComputeConversion(const IndexedView& picture, PaletteTables& tables, std::span<const FlossEntry> floss,
                                   const ConversionSettings& settings, int32_t boardWidth, int32_t boardHeight,
                                   const ConversionProgress& progress = {});

// Convert's computation from the picture as the window holds it (fColorsPossible as the window's):
// step 0, then ComputeConversion of the leaned copy. The picture itself does not change.
ConversionResult ComputeConversionOfPicture(const IndexedView& picture, float fColorsPossible,
                                            std::span<const FlossEntry> floss, const ConversionSettings& settings,
                                            int32_t boardWidth, int32_t boardHeight,
                                            const ConversionProgress& progress = {});

} // namespace gmh::imports
