#include "printing/BoxNumbers.h"

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh::printing {

namespace {

// A fixed two-decimal text with its fraction cut back to `keep` decimals at least and its
// leading zero dropped.
std::string TwoDecimals(double x, size_t keep)
{
    std::string s = FormatFixed(x, 2);
    const size_t point = s.find('.');
    if (point == std::string::npos)
        return s;
    while (s.size() > point + 1 + keep && s.back() == '0')
        s.pop_back();
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

} // namespace

std::string FormatWhole(double x)
{
    const int64_t n = CLng(x);
    return n == 0 ? std::string() : std::to_string(n);
}

std::string FormatTwoDecimals(double x) { return TwoDecimals(x, 0); }

std::string FormatOneOrTwoDecimals(double x) { return TwoDecimals(x, 1); }

std::string FormatPlain(double x) { return Trim(NumberText(x)); }

} // namespace gmh::printing
