/*
 * Moves a chart window's settings between the options file and the records of its slot.
 * ReadProfile copies the defaults, settles the fabric name and palette, has the status line laid
 * out, applies the tool and view options, and ends with the print options. ReadProfileReset runs
 * the tool and view part alone, from a fresh load of the file. WriteProfile stores the slot's
 * values through the same key tables that the reading uses, so both directions stay in step.
 */
#include "chartwindow/WindowOptions.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ShiftKey.h"
#include "settings/Options.h"

namespace gmh::chartwindow {

namespace {

constexpr std::string_view kSection = paths::kOptionsSection;
constexpr int32_t kWhite = 0xFFFFFF;

using Print = PrintSettingsRecord;

// The whole-number print keys, in the order they are written (the grid count, a text key,
// is written between "Print Border" and "PC Print Symbol").
struct PrintKey {
    const char* key;
    int32_t defaultValue;
    // Gives a reference into the record, so one table row serves both reading and writing. A
    // function is used because a plain member pointer could not reach a single array element such
    // as FUStrands[1].
    int32_t& (*field)(Print&);
};

constexpr PrintKey kPrintKeysBeforeGridCount[] = {
    {"Print Symbol Style", 0, [](Print& p) -> int32_t& { return p.SymbolStyle; }},
    {"Print Line Style", 0, [](Print& p) -> int32_t& { return p.LineStyle; }},
    {"Print Line Width", 100, [](Print& p) -> int32_t& { return p.LineWidth; }},
    {"Print Grid Width", 100, [](Print& p) -> int32_t& { return p.GridWidth; }},
    {"Print Grid Style", 0, [](Print& p) -> int32_t& { return p.GridStyle; }},
    {"Print Special Style", 0, [](Print& p) -> int32_t& { return p.SpecialStyle; }},
    {"Print Center", 0, [](Print& p) -> int32_t& { return p.ShowCenter; }},
    {"Print PageNo", 0, [](Print& p) -> int32_t& { return p.PageNumbers; }},
    {"Print Overlap", 0, [](Print& p) -> int32_t& { return p.Overlap; }},
    {"Print Border", 0, [](Print& p) -> int32_t& { return p.BorderSquares; }},
};

constexpr PrintKey kPrintKeysAfterGridCount[] = {
    {"PC Print Symbol", 0, [](Print& p) -> int32_t& { return p.KeyPrintSymbol; }},
    {"PC Print CompanyID", 0, [](Print& p) -> int32_t& { return p.KeyPrintCompanyID; }},
    {"PC Print DMC", 0, [](Print& p) -> int32_t& { return p.KeyPrintDMC; }},
    {"PC Print Number", 0, [](Print& p) -> int32_t& { return p.KeyPrintNumber; }},
    {"PC Print Short", 0, [](Print& p) -> int32_t& { return p.KeyPrintShort; }},
    {"PC Print Long", 0, [](Print& p) -> int32_t& { return p.KeyPrintLong; }},
    {"PC Print Freq", 0, [](Print& p) -> int32_t& { return p.KeyPrintFreq; }},
    {"PC Print RGB", 0, [](Print& p) -> int32_t& { return p.KeyPrintRGB; }},
    {"PC Symbol Style", 0, [](Print& p) -> int32_t& { return p.KeySymbolStyle; }},
    {"PC BS Style", 0, [](Print& p) -> int32_t& { return p.KeyLineStyle; }},
    {"Border3", 0, [](Print& p) -> int32_t& { return p.KeySortType; }},
    {"PC Columns", 0, [](Print& p) -> int32_t& { return p.KeyColumns; }},
    {"PC Center", 0, [](Print& p) -> int32_t& { return p.KeyCenterTitle; }},
    {"PC Remarks", 0, [](Print& p) -> int32_t& { return p.KeyRemarks; }},
    {"PC FU Fabric", 0, [](Print& p) -> int32_t& { return p.FUFabric; }},
    {"PC FU Strand0", 3, [](Print& p) -> int32_t& { return p.FUStrands[0]; }},
    {"PC FU Strand1", 2, [](Print& p) -> int32_t& { return p.FUStrands[1]; }},
    {"PC Print Strands", 0, [](Print& p) -> int32_t& { return p.KeyPrintStrands; }},
};

constexpr const char* kGridCountKey = "Print Grid Count";

// Null when no window has installed a host; the callers test for that and then skip the status,
// zoom or toolbar step.
WindowOptionsHost* host()
{
    return Installed<WindowOptionsHost>::get();
}

// The shortest decimal text that reads back as the same single-precision value ("10", "12.5").
std::string shortestText(float x)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    // to_chars writes no terminating zero, so the length has to come from the end pointer it
    // returns.
    return std::string(buf, r.ptr);
}

bool hasNonBlank(const std::string& s)
{
    return s.find_first_not_of(" \t") != std::string::npos;
}

// Takes an already loaded file so that ReadProfile works from one load throughout.
void readProfileReset(int slot, const IniFile& ini)
{
    ChartView& v = ChartViews.at(slot);
    v.iTool = ini.ReadInt(kSection, "Tool Selected", 0);
    if (v.iTool < -1 || v.iTool > 16)
        v.iTool = -1;
    v.iGridStyle = DefaultView.iGridStyle;
    v.iReservedView = DefaultView.iReservedView;
    // With no options file yet, the symbol view starts at 1 whatever DefaultView holds.
    v.iSymbolView = ini.existed() ? DefaultView.iSymbolView : 1;
    v.iDisplayType = v.iSymbolView;
    // A negative default zoom means none is set: the view keeps its present level and the host is
    // not asked for new cell sizes.
    if (DefaultView.iZoom >= 0) {
        v.iZoom = DefaultView.iZoom;
        if (WindowOptionsHost* h = host())
            h->setZoom(slot, v);
    }
    // Stands outside the zoom block because iDisplayType was just overwritten, and that has to be
    // followed up even when no zoom is applied.
    SetDisplayType(v);
    v.iLineView = DefaultView.iLineView;
    v.iLineWidth = ini.ReadInt(kSection, "BS Width", 3);
    if (v.iLineWidth < 1 || v.iLineWidth > 5)
        v.iLineWidth = 3;
    v.iSpecialView = DefaultView.iSpecialView;
    // Comes last because the host picks the tools to press from the view fields set above.
    if (WindowOptionsHost* h = host())
        h->pressViewTools(slot);
}

void readPrintKeys(Print& p, const IniFile& ini)
{
    auto readKeys = [&](const auto& keys) {
        for (const PrintKey& k : keys)
            k.field(p) = ini.ReadInt(kSection, k.key, k.defaultValue);
    };
    readKeys(kPrintKeysBeforeGridCount);
    // Widened to 64 bits first, since the lowest 32-bit value has no positive counterpart:
    // -2147483648 becomes 2147483648 and is then cut to 2147483647, while -5 simply becomes 5.
    p.Overlap = static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{p.Overlap}), INT32_MAX));
    // A count beyond single precision is no number of squares per inch: it reads as 0.
    const double gridCount = Val(ini.ReadString(kSection, kGridCountKey, "10", 10));
    // The range is tested before the cast because converting a double outside float's range is
    // undefined; 1e39, for example, gives 0.
    p.GridCount = std::fabs(gridCount) <= FLT_MAX ? static_cast<float>(gridCount) : 0.0f;
    readKeys(kPrintKeysAfterGridCount);
}

} // namespace

void ReadProfileReset(int slot)
{
    readProfileReset(slot, IniFile::Load(paths::optionsFile()));
}

void ReadProfile(int slot)
{
    ChartView& v = ChartViews.at(slot);
    Print& print = PrintSettings.at(slot);
    const IniFile ini = IniFile::Load(paths::optionsFile());

    v.iBlackboardHeight = DefaultView.iBlackboardHeight;
    v.iBlackboardWidth = DefaultView.iBlackboardWidth;
    v.iCountEveryCols = DefaultView.iCountEveryCols;
    v.iCountEveryRows = DefaultView.iCountEveryRows;
    v.iThreadCount = DefaultView.iThreadCount;
    v.iReservedEntry = DefaultView.iReservedEntry;
    v.iAspectHeight = DefaultView.iAspectHeight;
    v.iAspectWidth = DefaultView.iAspectWidth;
    // Height over width: 14 by 28 gives 0.5. A width of 0 or less gives 1 instead of a division by
    // zero.
    v.fAspect = v.iAspectWidth > 0 ? static_cast<float>(v.iAspectHeight) / static_cast<float>(v.iAspectWidth) : 1.0f;
    // A default of 1 is a marker for white, not a color to be used as it stands.
    v.lFabricColor = DefaultView.lFabricColor == 1 ? kWhite : DefaultView.lFabricColor;

    // Emptied first, so that a missing or blank name in the file leaves no earlier name in the
    // record.
    StringToFixedBytes(v.FabricEntry.shortName, "");
    const std::string fabricName = ini.ReadString(kSection, "Fabric Name", "  ", 15);
    if (hasNonBlank(fabricName))
        StringToFixedBytes(v.FabricEntry.shortName, Utf8ToCp1252(fabricName));

    settings::sPaletteChart = ini.existed() ? settings::sPaletteGraph : std::string(settings::kShippedPaletteChart);
    settings::CheckPaletteChart(settings::sPaletteChart);

    // The segments are laid out before the reset, whose zoom step may write to the status line.
    if (WindowOptionsHost* h = host())
        h->initialStatusResize(slot);
    readProfileReset(slot, ini);

    // When standard sizes were put in, the view options just read are overruled as well, and the
    // return leaves the print record untouched, without even its defaults.
    if (settings::UseStandardSizesIfZero(v)) {
        v.iReservedFlag = 0;
        v.iReservedView = 0;
        v.iDisplayType = 0;
        v.iLineWidth = 3;
        return;
    }

    // The defaults go in before the Shift test, so a window opened with Shift held has a complete
    // set of print options.
    SetPrintDefaults(print);
    if (ShiftKeyHeld())
        return;
    readPrintKeys(print, ini);
}

void WriteProfile(int slot)
{
    ChartView& v = ChartViews.at(slot);
    Print& print = PrintSettings.at(slot);
    // The present file is loaded first so that saving keeps the keys this window does not write.
    IniFile ini = IniFile::Load(paths::optionsFile());
    ini.WriteInt(kSection, "BS Width", v.iLineWidth);
    // ReadProfile does not read this key itself; it takes the fabric color from DefaultView.
    ini.WriteInt(kSection, "Fabric Color", v.lFabricColor);
    ini.WriteString(kSection, "Fabric Name", Cp1252ToUtf8(FixedBytesToTrimmed(v.FabricEntry.shortName)));
    ini.WriteInt(kSection, "Tool Selected", v.iTool);
    // A row added to either table is read and written without further code, but its place decides
    // where the key is written.
    for (const PrintKey& k : kPrintKeysBeforeGridCount)
        ini.WriteInt(kSection, k.key, k.field(print));
    ini.WriteString(kSection, kGridCountKey, shortestText(print.GridCount));
    for (const PrintKey& k : kPrintKeysAfterGridCount)
        ini.WriteInt(kSection, k.key, k.field(print));
    ini.Save();
}

} // namespace gmh::chartwindow
