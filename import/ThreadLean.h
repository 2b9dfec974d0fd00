#pragma once
// Leaning a picture's palette toward the threads it will be stitched in.
//
// A conversion gives each kept palette color the thread that MatchFlossColor finds for it
// (FlossMatch.h). That match weighs each channel by its brightness, not as the eye does, so for
// many colors it picks a thread that looks farther away than another one in the table (of DMC, a
// dark grey gets a thread 15 CIEDE2000 units away where one 5 away exists). Which thread a color
// gets, though, depends on where the color lies, and the palette is ours. So each entry may move
// a little, never more than kMostLean in CIEDE2000 (a difference seen side by side, not in a
// picture on its own), toward the thread
// that looks nearest to it, and stops at the first point where the match picks that thread.
// An entry that cannot reach such a point within the limit stays as it was.
//
// Entries that then get the same thread compete for the N places a conversion keeps, though the
// chart gains nothing from the second. So in the picture's own palette an entry whose thread an
// entry with more pixels already has, and whose color lies within kMostMerge of that entry's and
// no farther from it than from the thread itself, gives its pixels to that entry: those pixels
// are stitched in the same thread either way, the entry drops out of the ranking, and the place
// goes to a color that brings another thread. The picture on show changes by no more than these
// limits, and never by more than the thread it is stitched in will change it; the chart made
// from it is what gains.
//
// The lean is taken against the floss table and comparison method of the moment the picture is
// taken into the import window (opened, pasted or scanned) and again when effects are committed
// to it; a later change of the table or the method leaves the picture as it was, and the
// conversion then matches as always.
#include <cstdint>
#include <span>
#include <vector>

#include "document/FlossEntry.h"

namespace gmh::imports {

class IndexedImage;

inline constexpr double kMostLean = 4.0;
inline constexpr double kMostMerge = 6.0;

// The colors (0xFFRRGGBB) of the threads that have one, for a reduction that is to bring
// distinct threads (AdaptivePalette.h).
std::vector<uint32_t> ThreadColors(std::span<const FlossEntry> threads);

// The palette (0xAARRGGBB entries) with each entry leaned; entries keep their places. No entry is
// moved onto the color of another, so entries that were distinct stay distinct (and keep their
// own pixel counts). An empty table leaves the palette as it is.
std::vector<uint32_t> LeanTowardThreads(std::span<const uint32_t> palette, std::span<const FlossEntry> threads,
                                        int32_t comparisonMethod);

// The same for the palette of a picture, then the merging of entries that get the same thread
// (the pixels of a merged entry take the other's index; the emptied entry keeps its color).
void LeanPictureTowardThreads(IndexedImage& picture, std::span<const FlossEntry> threads, int32_t comparisonMethod);

} // namespace gmh::imports
