/*
 * Does the arithmetic and text handling of the size calculator, without widgets or state of its
 * own. CalcChartSizes makes the starting set, CalcLeaveField parses one field into the entered
 * set, and CalcCompute settles the entered set against the current one. Inches are derived from
 * whole stitches and the count, so a computed set agrees with itself.
 */
#include "frame/CalculatorRules.h"

#include <cmath>
#include <limits>

#include "platform/BasicNumerics.h"

namespace gmh::frame {

namespace {

constexpr int32_t kInt16Min = -32768;
constexpr int32_t kInt16Max = 32767;

// Needs a count of at least 1, since it divides by it; both callers raise a lower count to 1
// first.
void inchesFromStitches(CalcSet& s)
{
    const float c = static_cast<float>(s.count);
    s.heightInches = static_cast<float>(s.rows) / c;
    s.widthInches = static_cast<float>(s.columns) / c;
}

int32_t wholeValue(const std::string& text)
{
    const int32_t rounded = CLng(Val(text));
    // A value outside the 16-bit range becomes 0 and is not clamped: 40000 gives 0, not 32767.
    return rounded < kInt16Min || rounded > kInt16Max ? 0 : rounded;
}

float singleValue(const std::string& text)
{
    const double v = Val(text);
    // Tested as a double, because converting a value beyond float's range is undefined.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(v);
}

} // namespace

CalcSet CalcChartSizes(int32_t usedHeight, int32_t usedWidth, int32_t usedLeft, int32_t count)
{
    CalcSet s;
    s.count = count < 1 ? 1 : count;
    // A negative left side marks an unused chart, whose sizes count as zero.
    s.rows = usedLeft < 0 ? 0 : usedHeight;
    s.columns = usedLeft < 0 ? 0 : usedWidth;
    inchesFromStitches(s);
    return s;
}

std::string CalcLeaveField(int index, const std::string& text, CalcSet& entered)
{
    // Empty text reads as 0, which the count then raises to 1.
    const std::string typed = text.empty() ? std::string("0") : text;
    switch (index) {
    case kCalcCount:
        entered.count = wholeValue(typed);
        if (entered.count < 1)
            entered.count = 1;
        break;
    case kCalcRows:
        entered.rows = wholeValue(typed);
        break;
    case kCalcColumns:
        entered.columns = wholeValue(typed);
        break;
    case kCalcHeight:
        entered.heightInches = singleValue(typed);
        break;
    case kCalcWidth:
        entered.widthInches = singleValue(typed);
        break;
    default:
        return text;
    }
    return CalcFieldText(entered, index);
}

// Changed stitches win over changed inches, and a changed count alone keeps the stitches: 50 rows
// at count 10 are 5 inches, and at count 20 they are 2.5. If rows and height were both edited, the
// typed height is overwritten.
CalcSet CalcCompute(const CalcSet& current, const CalcSet& entered)
{
    CalcSet next = current;
    next.count = entered.count < 1 ? 1 : entered.count;
    if (entered.rows != current.rows || entered.columns != current.columns) {
        next.rows = entered.rows;
        next.columns = entered.columns;
    } else if (entered.heightInches != current.heightInches || entered.widthInches != current.widthInches) {
        const float c = static_cast<float>(next.count);
        next.rows = CInt(static_cast<double>(entered.heightInches * c));
        next.columns = CInt(static_cast<double>(entered.widthInches * c));
    } else if (next.count == current.count) {
        return current;
    }
    // Typed inches are replaced too: 5.13 at count 10 makes 51 rows, which show as 5.1.
    inchesFromStitches(next);
    return next;
}

std::string CalcFieldText(const CalcSet& values, int index)
{
    switch (index) {
    case kCalcCount:
        return std::to_string(values.count);
    case kCalcRows:
        return std::to_string(values.rows);
    case kCalcColumns:
        return std::to_string(values.columns);
    case kCalcHeight:
        return CalcSingleText(values.heightInches);
    case kCalcWidth:
        return CalcSingleText(values.widthInches);
    default:
        return {};
    }
}

std::string CalcSingleText(float value)
{
    std::string text = NumberText(static_cast<double>(value));
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    // Steps over a minus sign, so 0.5 becomes .5 and -0.25 becomes -.25. The leading blank must be
    // gone by now, or the sign would not be in front.
    const size_t digits = text.front() == '-' ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0)
        text.erase(digits, 1);
    for (char& ch : text)
        if (ch == 'e')
            ch = 'E';
    return text;
}

} // namespace gmh::frame
