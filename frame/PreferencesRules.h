#pragma once
// The preferences dialog's values apart from the dialog: what it shows of the program's defaults
// for new charts (DefaultView) and of the program-wide options, the limits of its number fields,
// the palette charts it offers, and what OK stores and writes to the options file, key by key
// and at once. The undo size, the blackboard size and the floss sort are written only when they
// changed; every other key is written on each OK.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gmh::frame {

// The number fields by their index; index 3 has no field.
enum PreferencesField : int {
    kPrefHeight = 0,
    kPrefWidth = 1,
    kPrefThreadCount = 2,
    kPrefUndoQueue = 4,
    kPrefAspectHeight = 5,
    kPrefAspectWidth = 6,
    kPrefStrandsSymbols = 7,
    kPrefStrandsLines = 8,
};
inline constexpr std::array<int, 8> kPreferencesFields = {0, 1, 2, 4, 5, 6, 7, 8};

struct PreferencesValues {
    // By field index. The undo field shows the queue's size, one more than the undo size kept.
    std::array<int32_t, 9> numbers{};
    // List positions: the view choices as the chart view holds them, the zoom level - 1.
    int32_t symbolStyle = 0;
    int32_t gridStyle = 0;
    int32_t lineStyle = 0;
    int32_t specialStyle = 0;
    int32_t zoom = 0;
    std::string paletteChart; // the selected palette chart; empty when none is selected
    std::string textFont;     // the selected text font; empty when none is selected
    int32_t flossSort = 0;    // -1 ticked, 0 not
    int32_t pasteStyle = 0;   // the box's value, 0 or 1
    int32_t showLength = 0;   // the box's value, 0 or 1
};

// The fixed lists, a position being the value stored.
extern const std::array<const char*, 5> kSymbolStyleItems;
extern const std::array<const char*, 5> kGridStyleItems;
extern const std::array<const char*, 5> kLineStyleItems;
extern const std::array<const char*, 5> kSpecialStyleItems;

// What the dialog shows when it loads.
PreferencesValues LoadPreferences();

// Leaving number field `index` with `text`: its value.
int32_t PreferencesNumber(int index, const std::string& text);

// The palette charts of `folder`: the names of its chart files (".gmx" in any case) without
// their extension, in lower case, sorted.
std::vector<std::string> PaletteChartItems(const std::filesystem::path& folder);
// The item that names `chart` without regard to case; -1 when none does.
int PaletteItemIndex(const std::vector<std::string>& items, const std::string& chart);

// OK's check before anything is stored: true when the chosen palette chart (if any) still exists;
// otherwise the message that it cannot be found, and the dialog stays open.
bool PaletteChartStillThere(const std::string& chart);

// OK once the dialog has hidden: stores every value and writes its key.
void ApplyPreferences(const PreferencesValues& values);

} // namespace gmh::frame
