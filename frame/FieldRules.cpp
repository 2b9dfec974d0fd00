/*
 * Turns typed text into a bounded whole number, and screen font names into a sorted list with the
 * index to select. Limits are tested on the double before CLng, so a huge entry cannot overflow
 * the conversion.
 */
#include "frame/FieldRules.h"

#include <algorithm>

#include "platform/BasicNumerics.h"

namespace gmh::frame {

int32_t WholeInRange(const std::string& text, int32_t lo, int32_t hi)
{
    const double v = Val(text);
    if (v > hi)
        return hi;
    if (v < lo)
        return lo;
    return std::clamp(CLng(v), lo, hi);
}

int32_t BlackboardSide(const std::string& text, int32_t maxSide)
{
    const double v = Val(text);
    if (v > maxSide)
        return maxSide;
    if (v <= 10)
        return 10;
    // Rounding comes before the integer division: 137.6 becomes 138, then 130, while 19.5 becomes
    // 20 and stays 20.
    return CLng(v) / 10 * 10;
}

int32_t ThreadCountField(const std::string& text) { return WholeInRange(text, 5, 100); }

int32_t AspectField(const std::string& text) { return WholeInRange(text, 1, 100); }

std::vector<std::string> TextFontItems(const std::vector<std::string>& screenFonts)
{
    std::vector<std::string> items = screenFonts;
    // Only A to Z fold, whatever the user's locale, so the order is the same on every machine.
    const auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
    // Bytes compare as unsigned, so a byte from 128 up sorts after all ASCII characters.
    const auto caseless = [&](char x, char y) { return lower(x) < lower(y); };
    std::stable_sort(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), caseless);
    });
    return items;
}

int FontItemIndex(const std::vector<std::string>& items, const std::string& font)
{
    if (items.empty())
        return -1;
    const auto found = std::find(items.begin(), items.end(), font);
    // A font that is no longer installed selects the first item.
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

} // namespace gmh::frame
