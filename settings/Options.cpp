/*
 * Loads the program options into global variables and DefaultView, corrects values out of range,
 * and saves part of them when the program ends. ReadOptions comes first: it sets starting values,
 * then overlays what the file holds, and finally lets UseStandardSizesIfZero replace unusable
 * sizes. The flag gOptionsRead links it to WriteOptionsOnExit, which does nothing unless a read
 * took place. Both writers load the file afresh, change their keys and save it, so they keep no
 * copy of the file between calls.
 */
#include "settings/Options.h"

#include <algorithm>
#include <system_error>

#include "document/ViewRecords.h"
#include "platform/AppTitle.h"
#include "platform/BasicNumerics.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/ShiftKey.h"
#include "settings/RecentFiles.h"

namespace gmh::settings {

namespace fs = std::filesystem;

int32_t iFlossSort = -1;
std::string sFlossCompany = "DMC";
int32_t iParentWindowState = 0;
std::string sTextFont = "Arial";
std::string sPaletteGraph = kShippedPaletteChart;
std::string sPaletteChart;
int32_t iOneEndIn = 0;
int32_t iPasteStyle = 0;
int32_t iShowLength = 0;
int32_t iTranspSpcl = 0;
// Reading and writing the options touch elements 1 to 6 only; element 0 keeps whatever value it
// has.
std::array<int32_t, 7> iStatusShown = {};
std::string sCustomerPage;
std::string sHomePage;

namespace {

constexpr std::string_view kSection = paths::kOptionsSection;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr const char* kPaletteKey = "Palette Graph";

bool gOptionsRead = false;

void setFrameWindowState(int32_t state)
{
    if (FrameWindowState* frame = Installed<FrameWindowState>::get())
        frame->setWindowState(state);
}

int32_t frameWindowState()
{
    // A running frame is asked for its present state; without one, the value last stored by the
    // options stands in.
    if (FrameWindowState* frame = Installed<FrameWindowState>::get())
        return frame->windowState();
    return iParentWindowState;
}

// A size read from the file: 0 stays 0 for the zero check, anything else is kept in range.
int32_t sizeInRange(int32_t v, int32_t lo, int32_t hi)
{
    // For the limits 10 and 500, 7 becomes 10 and 900 becomes 500. Raising 0 to the lower limit
    // would hide it from UseStandardSizesIfZero.
    return v == 0 ? 0 : std::clamp(v, lo, hi);
}

// A negative aspect value means nothing: it takes the default, so the cells stay square
// rather than becoming ten times taller than wide. 0 is left for the zero check.
int32_t aspectInRange(int32_t v) { return v < 0 ? 10 : sizeInRange(v, 1, 100); }

bool isBareName(const std::string& name)
{
    // Both kinds of slash are refused on every platform, and two dots anywhere in the name, so
    // "a..b" fails too. An empty name passes, and callers have to deal with it.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A file of that path exists; a failure to look, other than its absence, is a run-time error.
bool fileExists(const std::string& path)
{
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // This must come before the error test, because a missing file may also set the error code,
    // and absence is an ordinary answer here. A directory ends up as false as well.
    if (st.type() == fs::file_type::not_found)
        return false;
    if (ec)
        throw RuntimeError::fromErrno(ec.value());
    return fs::is_regular_file(st);
}

// One step of the reading: a run-time error ends the step and its number goes to `error`.
template <class Step>
void readStep(int32_t& error, Step&& step)
{
    // What the step stored before it failed stays stored, and reading goes on with the next step.
    // A later failure overwrites an earlier number; exceptions of other types pass through.
    try {
        step();
    } catch (const RuntimeError& e) {
        error = e.number();
    } catch (const fs::filesystem_error& e) {
        error = RuntimeError::fromErrno(e.code().value()).number();
    }
}

std::string keyWithDigit(const char* key, int n)
{
    // The digit follows directly, so a key that needs a space must bring it: "Status " gives
    // "Status 1", "Last Accessed" gives "Last Accessed1".
    return key + std::to_string(n);
}

} // namespace

void WriteOption(std::string_view key, std::string_view value)
{
    IniFile ini = IniFile::Load(paths::optionsFile());
    ini.WriteString(kSection, key, value);
    ini.Save();
}

bool OptionsWereRead()
{
    return gOptionsRead;
}

fs::path PaletteChartPath(const std::string& name)
{
    if (name.empty() || !isBareName(name))
        return {};
    const fs::path found = FindCaseInsensitive(paths::userDataFolder(), name + ".gmx");
    std::error_code ec;
    // With the error code passed in, a failed look-up does not throw; it counts as no chart, just
    // as a directory of that name does.
    return !found.empty() && fs::is_regular_file(found, ec) ? found : fs::path();
}

void CheckPaletteChart(std::string& name)
{
    // An empty name means no palette chart is wanted, so it passes without a message.
    if (name.empty() || !PaletteChartPath(name).empty())
        return;
    name.clear();
    CurrentPrompt().message("Palette Chart cannot be found; no palette chart read", MsgButtons::Ok, MsgIcon::None,
                            "Read Profile");
}

bool UseStandardSizesIfZero(ChartView& v)
{
    // One zero is enough to replace all the sizes: a thread count of 0 beside a width of 300 still
    // gives a width of 400.
    if (v.iThreadCount != 0 && v.iAspectHeight != 0 && v.iAspectWidth != 0 && v.iBlackboardHeight != 0 &&
        v.iBlackboardWidth != 0)
        return false;
    CurrentPrompt().message("A problem occurred reading the file that holds your program options such as "
                            "symbol style and toolbar icons. Standard options will be used. No action is "
                            "needed on your part unless you want to change any program settings.",
                            MsgButtons::Ok, MsgIcon::None, kAppTitle);
    v.iCountEveryCols = 10;
    v.iCountEveryRows = 10;
    v.iThreadCount = 10;
    v.iAspectHeight = 10;
    v.iAspectWidth = 10;
    v.fAspect = 1.0f;
    v.iBlackboardHeight = 240;
    v.iBlackboardWidth = 400;
    v.lFabricColor = kWhite;
    v.iGridStyle = 0;
    v.iSymbolView = 0;
    v.iLineView = 1;
    return true;
}

void ReadOptions(int32_t& error)
{
    // These starting values are set before the Shift test, so a run that skips the file still
    // begins with usable options.
    iFlossSort = -1;
    sFlossCompany = "DMC";
    iParentWindowState = 0;
    iOneEndIn = 0;
    setFrameWindowState(0);
    DefaultView = ProgramDefaultView();
    sPaletteGraph = kShippedPaletteChart;
    sCustomerPage.clear();
    sHomePage.clear();
    std::fill(iStatusShown.begin() + 1, iStatusShown.end(), 0);
    ClearRecentFiles();
    gOptionsRead = false;

    if (ShiftKeyHeld())
        return;
    // Set before the load, so it is true even when the file turns out to be unreadable.
    gOptionsRead = true;
    const IniFile ini = IniFile::Load(paths::optionsFile());
    // A file that is there but cannot be read (or is far larger than any options file) gives
    // the standard options; no later write replaces it, so what it holds is not lost.
    if (ini.loadError() != 0)
        CurrentPrompt().message("The options file " + ini.path().filename().string() + " could not be read (" +
                                    ini.loadErrorText() + "); the standard options are used and the file is left as it is.",
                                MsgButtons::Ok, MsgIcon::None, kAppTitle);
    auto readInt = [&](const std::string& key, int32_t def) { return ini.ReadInt(kSection, key, def); };
    auto readText = [&](const std::string& key, const char* def, size_t buffer) {
        return ini.ReadString(kSection, key, def, buffer);
    };

    iFlossSort = readInt("Floss Sort", -1);
    sFlossCompany = Trim(readText("Floss Company", "DMC", 30));
    iParentWindowState = readInt("Parent Windowstate", 0);
    // Unlike the clamped values below, a state out of range is not moved to the nearest limit: 5
    // becomes 0, not 2.
    if (iParentWindowState < 0 || iParentWindowState > 2)
        iParentWindowState = 0;
    setFrameWindowState(iParentWindowState);
    DefaultView.iUndoSize = std::clamp(readInt("Undo Size", 99), -1, 999);
    DefaultView.iStrandsSymbols = std::clamp(readInt("Strands Symbols", 3), 1, 10);
    DefaultView.iStrandsLines = std::clamp(readInt("Strands Lines", 2), 1, 10);
    sTextFont = Trim(readText("Text Font", "Arial", 40));
    sCustomerPage = Trim(readText("Customer Page", "", 255));
    sHomePage = Trim(readText("Home Page", "", 255));

    readStep(error, [&] {
        for (int n = 1; n <= kRecentFilesCount; ++n) {
            // A missing key reads as "-", a single character, so it ends the list in the same way
            // as an empty entry.
            const std::string path = readText(keyWithDigit("Last Accessed", n), "-", 255);
            if (CutToChars(path, 1) == path) // shorter than two characters: the list ends
                break;
            // A file that no longer exists is passed over and later ones move up. An error number
            // already present on entry keeps files from being added, although each path is still
            // looked up.
            if (fileExists(path) && error == 0)
                AppendRecentFile(path);
        }
    });
    // This is the index of the last entry, so a negative value means an empty list and no menu is
    // built.
    if (iLastAccessedTop >= 0)
        BuildRecentFilesMenu();

    DefaultView.iBlackboardHeight = sizeInRange(readInt("BlackboardHeight", 200), 10, 500);
    DefaultView.iBlackboardWidth = sizeInRange(readInt("BlackboardWidth", 200), 10, 500);
    DefaultView.iThreadCount = sizeInRange(readInt("ThreadCount", 10), 5, 100);
    DefaultView.iAspectHeight = aspectInRange(readInt("Aspect Height", 10));
    DefaultView.iAspectWidth = aspectInRange(readInt("Aspect Width", 10));
    // The width can still be 0 here, since the zero check runs at the end; the test avoids
    // dividing by it. Height 20 and width 10 give 2.0.
    DefaultView.fAspect = DefaultView.iAspectWidth > 0
                              ? static_cast<float>(DefaultView.iAspectHeight) / static_cast<float>(DefaultView.iAspectWidth)
                              : 1.0f;

    // The number 1, also the default for a missing key, is a marker for white and not a color
    // value.
    const int32_t fabric = CLng(Val(readText("Fabric Color", "1", 10)));
    DefaultView.lFabricColor = fabric == 1 ? kWhite : fabric;

    readStep(error, [&] {
        std::string palette = ini.Find(kSection, kPaletteKey) ? Trim(readText(kPaletteKey, "  ", 99))
                                                               : std::string(kShippedPaletteChart);
        // An empty name is not replaced here and draws no message from CheckPaletteChart, so the
        // choice of no palette survives.
        if (!isBareName(palette))
            palette = kShippedPaletteChart;
        sPaletteGraph = palette;
        CheckPaletteChart(sPaletteGraph);
    });

    iStatusShown[1] = iStatusShown[2] = iStatusShown[3] = iStatusShown[5] = kTrue32;
    iStatusShown[4] = iStatusShown[6] = kFalse32;

    iOneEndIn = readInt("One End In", 0);
    iPasteStyle = readInt("Paste Style", 0);
    iShowLength = readInt("Show Length", 0);
    iTranspSpcl = readInt("TranspSpcl", 0);
    DefaultView.iGridStyle = std::clamp(readInt("Grid Type", 0), 0, 4);
    DefaultView.iSymbolView = std::clamp(readInt("Stitch Type", 1), 0, 4);
    // The file counts levels from 1 and iZoom from 0: level 5 gives 4, 12 is held at 8, and 0 is
    // treated as 5.
    int32_t level = readInt("Zoom Level", 5);
    if (level == 0)
        level = 5;
    DefaultView.iZoom = std::clamp(level - 1, 0, 8);
    DefaultView.iLineView = std::clamp(readInt("BS Color", 1), 0, 4);
    DefaultView.iSpecialView = std::clamp(readInt("Special Color", 1), 0, 4);

    // Must stay last: it also overwrites the grid, symbol and line styles read just above, which
    // would otherwise undo the standard ones. The zoom index and the special style are kept.
    UseStandardSizesIfZero(DefaultView);
}

void WriteOptionsOnExit()
{
    if (!gOptionsRead)
        return;
    try {
        // Loading again at exit picks up keys that WriteOption stored during the run, which an
        // older copy would overwrite.
        IniFile ini = IniFile::Load(paths::optionsFile());
        ini.WriteString(kSection, "Floss Company", sFlossCompany);
        for (int n = 1; n <= 6; ++n)
            ini.WriteString(kSection, keyWithDigit("Status ", n), NumberText(int64_t{iStatusShown[n]}));
        // Slots past the last entry are written empty, so old names do not linger: with
        // iLastAccessedTop = 1, keys 1 and 2 get paths and the rest are blanked. The next read
        // stops at the first blank.
        for (int n = 1; n <= kRecentFilesCount; ++n)
            ini.WriteString(kSection, keyWithDigit("Last Accessed", n),
                            n - 1 <= iLastAccessedTop ? sLastAccessed[n - 1] : std::string());
        ini.WriteString(kSection, "Parent Windowstate", std::to_string(frameWindowState()));
        if (!ini.Find(kSection, kPaletteKey))
            ini.WriteString(kSection, kPaletteKey, kShippedPaletteChart);
        ini.Save();
    } catch (const std::exception&) {
        // Nothing is reported at exit; the file keeps its old contents.
    }
}

} // namespace gmh::settings
