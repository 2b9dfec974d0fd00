#pragma once
// Leaning a picture's palette toward the threads it will be stitched in.
//
// A conversion gives each kept palette color the thread that MatchFlossColor finds for it
// (FlossMatch.h). That match weighs each channel by its brightness, not as the eye does, so for
// many colors it picks a thread that looks farther away than another one in the table: a dark
// blue-grey may get black, a pale tint a stronger one. Which thread a color gets, though, depends
// on where the color lies, and the palette is ours. So each entry may move a little, never more
// than kMostLean in CIEDE2000 (about what the eye just notices side by side), toward the thread
// that looks nearest to it, and stops at the first point where the match picks that thread.
// An entry that cannot reach such a point within the limit stays as it was.
//
// The picture on show changes by no more than the limit; the chart made from it is what gains.
// The lean is taken against the floss table and comparison method of the moment the picture is
// taken into the import window; a later change of either leaves the picture as it was, and the
// conversion then matches as always.
#include <cstdint>
#include <span>
#include <vector>

#include "document/FlossEntry.h"

namespace gmh::imports {

class IndexedImage;

inline constexpr double kMostLean = 4.0;

// The palette (0xAARRGGBB entries) with each entry leaned; entries keep their places. No entry is
// moved onto the color of another, so entries that were distinct stay distinct (and keep their
// own pixel counts). An empty table leaves the palette as it is.
std::vector<uint32_t> LeanTowardThreads(std::span<const uint32_t> palette, std::span<const FlossEntry> threads,
                                        int32_t comparisonMethod);

// The same for the palette of a picture, whose pixels keep their entries.
void LeanPictureTowardThreads(IndexedImage& picture, std::span<const FlossEntry> threads, int32_t comparisonMethod);

} // namespace gmh::imports
