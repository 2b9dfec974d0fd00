#pragma once
// The size calculator's arithmetic, apart from its dialog: a design's size in stitches, the
// fabric's thread count and the stitched size in inches, each computed from the others.
//
// The dialog holds two sets of the five values: the current one, which the fields were last
// filled from, and the entered one, which leaving a field updates. Compute compares the two and
// takes the first difference in this order: rows or columns (the inches follow), then inches
// (the stitches follow, rounded to whole ones, and the inches are taken again from those), then
// the thread count (the inches follow).
//
// Limits: stitch counts are 16-bit numbers, as the fields take them; a count of stitches
// computed from inches is held to that range too, so that what Compute shows can be entered
// again. A thread count below 1 would leave no inch value computable and becomes 1.
#include <cstdint>
#include <string>

namespace gmh::frame {

struct CalcSet {
    int32_t count = 10;       // thread count, stitches per inch
    int32_t rows = 0;
    int32_t columns = 0;
    float heightInches = 0.0f;
    float widthInches = 0.0f;
};

// The calculator's fields, by their index.
enum CalcField : int { kCalcCount = 0, kCalcRows = 1, kCalcColumns = 2, kCalcHeight = 3, kCalcWidth = 4 };
inline constexpr int kCalcFieldCount = 5;

// The chart's used size at thread count `count`: rows and columns from the header's used height
// and width, both 0 when nothing is used (`usedLeft` below 0); the inches follow.
CalcSet CalcChartSizes(int32_t usedHeight, int32_t usedWidth, int32_t usedLeft, int32_t count);

// Leaving field `index` with `text`: the value goes into `entered`, and the text to write back
// into the field is returned. An empty text or one that is no number gives 0, as does a stitch
// count outside the 16-bit range or an inch value outside single precision.
std::string CalcLeaveField(int index, const std::string& text, CalcSet& entered);

// Compute: the new current set (which the entered set then equals).
CalcSet CalcCompute(const CalcSet& current, const CalcSet& entered);

// What field `index` shows of `values`.
std::string CalcFieldText(const CalcSet& values, int index);

// A single-precision number as the calculator shows it: up to seven significant digits, no
// leading blank, and no leading zero before the point (".5").
std::string CalcSingleText(float value);

} // namespace gmh::frame
