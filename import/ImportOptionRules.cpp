/*
 * Turns the text of an option box into a number and back into text: Val reads the leading number,
 * CLng rounds it where a whole number is wanted, limits or the fabric count are applied, and
 * to_string or SingleText writes the result. No state is kept between calls, so the functions can
 * be called in any order and depend only on their arguments.
 */
#include "import/ImportOptionRules.h"

#include <algorithm>
#include <cmath>

#include "platform/BasicNumerics.h"

namespace gmh::imports {

namespace {

// The magnitude of the text's leading number, as a single.
float MagnitudeOf(const std::string& text) { return static_cast<float>(std::fabs(Val(text))); }

// The magnitude of the text's leading number, rounded to a whole number (saturating at 32 bits).
int32_t WholeMagnitudeOf(const std::string& text) { return CLng(std::fabs(Val(text))); }

std::string Plain(int64_t n) { return std::to_string(n); }

} // namespace

std::string SingleText(float value)
{
    std::string text = NumberText(static_cast<double>(value));
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

int32_t EffectAmount(const std::string& text)
{
    // The sign counts here, unlike in the size and color boxes: "-1500" gives -1000.
    return std::clamp(CLng(Val(text)), kEffectMinimum, kEffectMaximum);
}

std::string ColorCountText(const std::string& text)
{
    int32_t n = WholeMagnitudeOf(text);
    if (n >= 109)
        n = 108;
    else if (n == 0)
        n = 1;
    return Plain(n);
}

std::string InchesText(const std::string& text)
{
    // The sign is dropped before the limits apply, so "-7.5" gives 7.5, while "0.25" gives 1.
    return SingleText(std::clamp(MagnitudeOf(text), 1.0f, 100.0f));
}

std::string SquaresText(const std::string& text)
{
    int32_t n = WholeMagnitudeOf(text);
    if (n >= 1001)
        n = 1000;
    if (n < 10)
        n = 10;
    return Plain(n);
}

std::string AngleText(const std::string& text)
{
    int32_t a = Mod(CLng(Val(text)), 360);
    while (a < 0)
        a += 360;
    return Plain(a);
}

std::string AngleUp(const std::string& text)
{
    // 64 bits leave room for the step when CLng gives the largest 32-bit number. 10 goes to 15,
    // 350 to 351 and 359 to 0.
    int64_t a = CLng(Val(text));
    a += (a >= 10 && a < 350) ? 5 : 1;
    return Plain(a % 360);
}

std::string AngleDown(const std::string& text)
{
    int64_t a = CLng(Val(text));
    a -= (a > 10 && a < 351) ? 5 : 1;
    if (a < 0)
        a += 360;
    return Plain(a);
}

std::optional<SizeTexts> InchesToSquares(const SizeTexts& inches, const std::string& fabricCount)
{
    const float h = MagnitudeOf(inches.height);
    const float f = MagnitudeOf(fabricCount);
    if (h <= 0 || f <= 0)
        return std::nullopt;
    // The width is not tested: an empty one beside a height of 5 at count 14 gives 0 and 70.
    const float w = MagnitudeOf(inches.width);
    return SizeTexts{Plain(CLng(f * w)), Plain(CLng(f * h))};
}

std::optional<SizeTexts> SquaresToInches(const SizeTexts& squares, const std::string& fabricCount)
{
    const int32_t h = WholeMagnitudeOf(squares.height);
    const float f = MagnitudeOf(fabricCount);
    if (f <= 0 || h < 1)
        return std::nullopt;
    const int32_t w = WholeMagnitudeOf(squares.width);
    return SizeTexts{SingleText(static_cast<float>(w) / f), SingleText(static_cast<float>(h) / f)};
}

std::string CoupledSize(const std::string& changed, bool changedHeight, bool inches, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The ratio is the other side over the changed one: for a 200 × 100 picture, a height of 50
    // squares gives 2 × 50 = 100 for the width.
    const float ratio = changedHeight ? static_cast<float>(width) / static_cast<float>(height)
                                      : static_cast<float>(height) / static_cast<float>(width);
    if (inches)
        return SingleText(ratio * MagnitudeOf(changed));
    return Plain(CLng(static_cast<double>(ratio) * WholeMagnitudeOf(changed)));
}

} // namespace gmh::imports
