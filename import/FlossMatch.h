#pragma once
// The thread of a floss table nearest to a color.
//
// Each channel's difference is weighted by a quarter of the sum of the two values, so that the
// same difference counts more in bright colors than in dark ones:
//   t = ((F + C) \ 4) × |F - C|   per channel, \ dividing and truncating toward zero
//   d = tR + tG + tB              "Difference"
//   d = tR² + tG² + tB²           "Variance" (in 64 bits: the squares outgrow 32)
// The floss channels are used as stored. Among equal distances the earliest entry wins.
//
// This weighting is the conversion's own and stays, though it is not a perceptual match: it pulls
// dark colors to the darkest threads (the weight of a dark channel is small), so a color handed
// to it as it stands often gets a thread that looks farther away than another in the table. The
// import window's "Adjusted for eye sensitivity" choice does not change it either. What the
// import can improve lies before this step, in the picture's palette: its entries are found in a
// perceptual space (AdaptivePalette.h) and then leaned toward the threads that look nearest, to
// where this match picks them (ThreadLean.h).
#include <cstdint>
#include <span>

#include "document/FlossEntry.h"
#include "engine/ColorKeyColor.h"

namespace gmh::imports {

// The index of the nearest entry, -1 for an empty table.
int32_t NearestFloss(int32_t red, int32_t green, int32_t blue, std::span<const FlossEntry> table,
                     int32_t comparisonMethod);

// Fills `color` from the nearest entry: company, number, long and short names byte for byte as
// stored, red, green, blue, the RGB value, the equivalent number, family and item. Strands and the
// padding are left as they were. False (color untouched) for an empty table.
bool MatchFlossColor(int32_t red, int32_t green, int32_t blue, ColorKeyColor& color,
                     std::span<const FlossEntry> table, int32_t comparisonMethod);

} // namespace gmh::imports
