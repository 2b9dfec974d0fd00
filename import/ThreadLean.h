#pragma once
// Leaning a picture's palette toward the threads it will be stitched in.
//
// A conversion gives each kept palette color the thread that MatchFlossColor finds for it
// (FlossMatch.h). That match weighs each channel by its brightness, not as the eye does, so for
// many colors it picks a thread that looks farther away than another one in the table (of DMC, a
// dark grey gets a thread 15 CIEDE2000 units away where one 5 away exists; a very dark green
// gets black). Which thread a color gets, though, depends on where the color lies, and the
// palette is ours. So each entry moves toward the thread that looks nearest to it, along the
// straight line to that thread's color, and stops at the first point where the match picks that
// thread. It never moves farther than that thread lies: the copy a conversion reduces changes
// toward what the chart will show, by no more than stitching it will. (A cap of a few units left
// the darkest entries on black, where the match's weighting is strongest.)
//
// Where an entry then lies also decides the cells of a resized copy: a cell takes the entry
// nearest to its average and so gets that entry's thread. Between two entries the cells divide
// halfway, and the nearer the entries lie to their threads, the nearer that border comes to where
// the two threads look equally near, which is where a cell's thread should change. An entry's
// color is also what its pixels show and what cells average, so an entry lying between kLeanWithin
// (about what the eye just notices side by side) and twice that from its thread moves on to
// within kLeanWithin of it, a further move of about kLeanWithin at most. An entry farther from
// its thread than that is a color the table has no close thread for, and stays where the match
// alone puts it.
//
// Entries that then get the same thread compete for the N places a conversion keeps, though the
// chart gains nothing from the second. So in the picture's own palette an entry whose thread an
// entry with more pixels already has, and whose color lies no farther from that entry's than
// kMostMerge plus its own distance to the thread, gives its pixels to that entry: those pixels are
// stitched in the same thread either way, the entry drops out of the ranking, and the place goes
// to a color that brings another thread. That place is worth the merged pixels' own color only
// while a less used entry still waits with a thread that no more used entry has: the entries less
// used than the last such one are never merged, as every thread the palette reaches is ranked
// ahead of them whatever number of colors a conversion keeps. The emptied entry moves toward the
// one that took its pixels until that one is the nearest entry in use, so that a cell of a
// resized copy that picks it still gets that thread.
//
// The lean belongs to the copy of the picture that Convert reduces, and is taken against the
// floss table and comparison method of that moment (ComputeConversionOfPicture in
// PictureConversion.h). The picture the import window shows and counts keeps its own colors: a
// user who opens a picture sees the colors it has, whatever table is chosen. Made on the whole
// picture before the resize, the lean gives a conversion the same chart as leaning the picture
// when it is taken in would: showing the picture's own colors costs the chart nothing.
//
// A picture of more than 256 colors is still reduced toward the threads of the table of the
// moment it is taken in (AdaptivePalette.h): that reduction decides which colors the picture
// keeps at all, and a later conversion cannot redo it without the full-color picture, which the
// window does not keep. Its entries are the means of the pixels they took, an entry holding a
// thread's site held to where that thread looks nearest; that is the picture as the reduction
// gives it. Measured on the photographs of bench/picture_import.cpp: the colors shown lie 0.1 to
// 0.35 CIEDE2000 from their pixels' means, weighed by pixels (0.1 to 0.3 without the threads),
// a few entries up to 6.5 (1.4 without); reducing without the threads made 33 of 40
// conversions' color error larger (0.07 on average, up to 0.7) and cut the threads they reach by
// up to two thirds. So the reduction keeps them.
#include <cstdint>
#include <span>
#include <vector>

#include "document/FlossEntry.h"
#include "import/IndexedView.h"

namespace gmh::imports {

inline constexpr double kMostMerge = 6.0;
inline constexpr double kLeanWithin = 3.0;  // CIEDE2000 units

// The colors (0xFFRRGGBB) of the threads that have one, for a reduction that is to bring
// distinct threads (AdaptivePalette.h).
std::vector<uint32_t> ThreadColors(std::span<const FlossEntry> threads);

// The palette (0xAARRGGBB entries) with each entry leaned; entries keep their places. No entry is
// moved onto the color of another, so entries that were distinct stay distinct (and keep their
// own pixel counts). An empty table leaves the palette as it is.
std::vector<uint32_t> LeanTowardThreads(std::span<const uint32_t> palette, std::span<const FlossEntry> threads,
                                        int32_t comparisonMethod);

// A picture leaned: its palette, and its pixels when a merge moved some (else the picture's own
// pixels stand).
struct LeanedPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows of `width`; empty when no pixel changed its entry
    std::vector<uint32_t> palette;
    IndexedView view(const IndexedView& original) const
    {
        return {width, height, pixels.empty() ? original.stride : width,
                pixels.empty() ? original.bits : pixels.data(), palette};
    }
};

// The same for the palette of a picture, then the merging of entries that get the same thread
// (the pixels of a merged entry take the other's index; the emptied entry moves as said above).
// The picture itself does not change.
LeanedPicture LeanPictureTowardThreads(const IndexedView& picture, std::span<const FlossEntry> threads,
                                       int32_t comparisonMethod);

} // namespace gmh::imports
