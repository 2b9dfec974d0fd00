/*
 * Carries preferences between the program's live settings and the dialog's record, and holds the
 * rules that check them in between. LoadPreferences reads DefaultView and the settings variables;
 * ApplyPreferences writes back to the same variables and saves the values under their option keys.
 * The undo size is shown one higher than it is held, and the zoom is saved one higher than it is
 * held, so code on either side of those offsets has to change together.
 */
#include "frame/PreferencesRules.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "colorkey/FlossTables.h"
#include "document/ViewRecords.h"
#include "document/ZoomGeometry.h"
#include "frame/FieldRules.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh::frame {

namespace fs = std::filesystem;

// In these four lists the position of a caption is the number held in DefaultView and written to
// the options, so reordering them or inserting an entry would change what saved settings mean.
// Here 2 is "Stitches".
const std::array<const char*, 5> kSymbolStyleItems = {"Symbols", "Color Symbols", "Stitches", "Blocks", "Off"};
const std::array<const char*, 5> kGridStyleItems = {"Full", "Thin", "Counting", "Dotted", "Off"};
const std::array<const char*, 5> kLineStyleItems = {"Styles", "Color", "White", "Black", "Off"};
// The same caption can have another number in another list: "Color" is 2 here but 1 among the line
// styles.
const std::array<const char*, 5> kSpecialStyleItems = {"White", "Black", "Color", "Stitches", "Off"};

namespace {

constexpr const char* kTitle = "Preferences";

void tell(const char* text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle); }

void write(std::string_view key, int32_t value) { settings::WriteOption(key, std::to_string(value)); }

// Changes only the bytes A to Z, so the bytes of multi-byte UTF-8 characters stay intact.
std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return s;
}

// The field shows one more than the stored size, so an entry of 100 is compared and saved as 99.
// An unchanged size returns early, which also spares the user the restart message.
void storeUndoSize(const PreferencesValues& v)
{
    const int32_t undoSize = v.numbers[kPrefUndoQueue] - 1;
    if (undoSize == DefaultView.iUndoSize)
        return;
    tell("Undo size change will take effect when the program restarts");
    try {
        DefaultView.iUndoSize = undoSize;
        write("Undo Size", undoSize);
    } catch (const std::exception&) {
        tell("Undo size could not be changed");
    }
}

// Both sides are stored together: a change to either one writes both keys, and no change writes
// nothing.
void storeBlackboardSize(const PreferencesValues& v)
{
    if (v.numbers[kPrefWidth] == DefaultView.iBlackboardWidth && v.numbers[kPrefHeight] == DefaultView.iBlackboardHeight)
        return;
    try {
        DefaultView.iBlackboardHeight = v.numbers[kPrefHeight];
        DefaultView.iBlackboardWidth = v.numbers[kPrefWidth];
        write("BlackboardHeight", DefaultView.iBlackboardHeight);
        write("BlackboardWidth", DefaultView.iBlackboardWidth);
    } catch (const std::exception&) {
        tell("Blackboard size could not be changed");
    }
}

void storeViewDefaults(const PreferencesValues& v)
{
    // Each entry holds a reference, so assigning to stored changes DefaultView itself, although
    // the array is const. The value and its option key sit in one row to keep them paired.
    const struct {
        int32_t& stored;
        int32_t value;
        const char* key;
    } fields[] = {
        {DefaultView.iStrandsSymbols, v.numbers[kPrefStrandsSymbols], "Strands Symbols"},
        {DefaultView.iStrandsLines, v.numbers[kPrefStrandsLines], "Strands Lines"},
        {DefaultView.iThreadCount, v.numbers[kPrefThreadCount], "ThreadCount"},
        {DefaultView.iAspectHeight, v.numbers[kPrefAspectHeight], "Aspect Height"},
        {DefaultView.iAspectWidth, v.numbers[kPrefAspectWidth], "Aspect Width"},
    };
    for (const auto& f : fields) {
        f.stored = f.value;
        write(f.key, f.value);
    }
    DefaultView.iGridStyle = v.gridStyle;
    DefaultView.iSymbolView = v.symbolStyle;
    DefaultView.iSpecialView = v.specialStyle;
    DefaultView.iLineView = v.lineStyle;
    DefaultView.iZoom = v.zoom;
    write("Grid Type", v.gridStyle);
    write("Stitch Type", v.symbolStyle);
    write("BS Color", v.lineStyle);
    write("Special Color", v.specialStyle);
    // The option counts zoom from 1 while memory counts from 0: a held 2 is saved as 3, the number
    // the user picked in the list.
    write("Zoom Level", v.zoom + 1);
    settings::iPasteStyle = v.pasteStyle;
    write("Paste Style", v.pasteStyle);
    settings::iShowLength = v.showLength;
    write("Show Length", v.showLength);
}

// The table is sorted again only when the choice has changed.
void storeFlossSort(const PreferencesValues& v)
{
    if (v.flossSort == settings::iFlossSort)
        return;
    settings::iFlossSort = v.flossSort;
    write("Floss Sort", v.flossSort);
    SortFlossTable(v.flossSort);
}

} // namespace

PreferencesValues LoadPreferences()
{
    PreferencesValues v;
    v.numbers[kPrefHeight] = DefaultView.iBlackboardHeight;
    v.numbers[kPrefWidth] = DefaultView.iBlackboardWidth;
    v.numbers[kPrefThreadCount] = DefaultView.iThreadCount;
    // Reverses the subtraction in storeUndoSize, so a held 99 is shown as 100.
    v.numbers[kPrefUndoQueue] = DefaultView.iUndoSize + 1;
    v.numbers[kPrefAspectHeight] = DefaultView.iAspectHeight;
    v.numbers[kPrefAspectWidth] = DefaultView.iAspectWidth;
    v.numbers[kPrefStrandsSymbols] = DefaultView.iStrandsSymbols;
    v.numbers[kPrefStrandsLines] = DefaultView.iStrandsLines;
    v.symbolStyle = DefaultView.iSymbolView;
    v.gridStyle = DefaultView.iGridStyle;
    v.lineStyle = DefaultView.iLineView;
    v.specialStyle = DefaultView.iSpecialView;
    v.zoom = DefaultView.iZoom;
    v.paletteChart = settings::sPaletteChart;
    v.textFont = settings::sTextFont;
    // The flags are reduced to the exact values the check boxes write, so a nonzero setting
    // arrives as -1 here and as 1 for the two below.
    v.flossSort = settings::iFlossSort != 0 ? -1 : 0;
    v.pasteStyle = settings::iPasteStyle != 0 ? 1 : 0;
    v.showLength = settings::iShowLength != 0 ? 1 : 0;
    return v;
}

// Picks the rule for a field by its index. The default case serves both strand counts, with limits
// 1 and 10, and would also take an index that has no case of its own.
int32_t PreferencesNumber(int index, const std::string& text)
{
    switch (index) {
    case kPrefHeight:
    case kPrefWidth:
        return BlackboardSide(text, kMaxDefaultBlackboard);
    case kPrefThreadCount:
        return ThreadCountField(text);
    case kPrefUndoQueue:
        return WholeInRange(text, 0, 1000);
    case kPrefAspectHeight:
    case kPrefAspectWidth:
        return AspectField(text);
    default:
        return WholeInRange(text, 1, 10);
    }
}

// Lists the chart names without their extension, in lower case: "Rose.GMX" becomes "rose". A
// folder that cannot be read gives an empty list instead of an exception.
std::vector<std::string> PaletteChartItems(const fs::path& folder)
{
    std::vector<std::string> items;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test skips a file named only ".gmx", which would leave an empty name. An
        // error from is_regular_file skips just this entry, because the increment that follows
        // sets the error code anew.
        if (name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".gmx") && it->is_regular_file(ec))
            items.push_back(lowerAscii(name.substr(0, name.size() - 4)));
    }
    // Directory order is unspecified, so the names are sorted; being in lower case already, they
    // sort without regard to ASCII case.
    std::sort(items.begin(), items.end());
    return items;
}

// Case is ignored because the listed names are in lower case while the setting may not be. Returns
// -1 when there is no match.
int PaletteItemIndex(const std::vector<std::string>& items, const std::string& chart)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (EqualsIgnoringCase(items[i], chart))
            return static_cast<int>(i);
    return -1;
}

// An empty name passes because it is the choice of no palette chart. Appending an empty path part
// in the message ends the folder with a separator.
bool PaletteChartStillThere(const std::string& chart)
{
    if (chart.empty() || !settings::PaletteChartPath(chart).empty())
        return true;
    CurrentPrompt().message("Palette Chart cannot be found in " + (paths::userDataFolder() / "").string(),
                            MsgButtons::Ok, MsgIcon::None, kTitle);
    return false;
}

void ApplyPreferences(const PreferencesValues& v)
{
    // Both variables get the same trimmed name: LoadPreferences reads the first, and the second is
    // what gets saved.
    settings::sPaletteChart = Trim(v.paletteChart);
    settings::sPaletteGraph = settings::sPaletteChart;
    // Written even when empty: an empty value is the choice of no palette chart, where a missing
    // key would mean the shipped one (settings/Options.h).
    settings::WriteOption("Palette Graph", settings::sPaletteGraph);
    storeUndoSize(v);
    storeBlackboardSize(v);
    storeViewDefaults(v);
    storeFlossSort(v);
    // An empty name means that no font was selected, so the current font and its saved option
    // stay.
    if (!v.textFont.empty()) {
        settings::sTextFont = v.textFont;
        settings::WriteOption("Text Font", v.textFont);
    }
    // This has to come after storeViewDefaults, which puts the new aspect and zoom into
    // DefaultView; called earlier, it would work from the old ones.
    CellGeometryFromAspect(DefaultView);
}

} // namespace gmh::frame
