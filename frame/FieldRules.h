#pragma once
// The number fields and the text-font list that the preferences and chart-properties dialogs
// share. A number field is read by its leading number (text that is no number reads 0), held to
// the field's limits and rounded to a whole number (halves to even) when it is left; the dialog
// writes the result back into the field.
#include <cstdint>
#include <string>
#include <vector>

namespace gmh::frame {

// The largest blackboard side a chart file and the graph engine take.
inline constexpr int32_t kMaxChartBlackboard = 1000;
// The largest blackboard side the preferences give new charts.
inline constexpr int32_t kMaxDefaultBlackboard = 500;

// A whole number within lo..hi: above hi gives hi, below lo gives lo.
int32_t WholeInRange(const std::string& text, int32_t lo, int32_t hi);

// A blackboard side: above `maxSide` gives maxSide, 10 or less gives 10, anything else is
// rounded and then taken down to a multiple of 10.
int32_t BlackboardSide(const std::string& text, int32_t maxSide);
// Threads per inch, 5 to 100.
int32_t ThreadCountField(const std::string& text);
// One side of the cell aspect, 1 to 100.
int32_t AspectField(const std::string& text);

// The items of a "Text Font" list: the screen fonts in alphabetical order, letter case ignored
// (names equal but for case keep their order).
std::vector<std::string> TextFontItems(const std::vector<std::string>& screenFonts);
// The item to select for `font`: the first whose text equals it exactly, else the first item;
// -1 for an empty list.
int FontItemIndex(const std::vector<std::string>& items, const std::string& font);

} // namespace gmh::frame
