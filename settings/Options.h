#pragma once
// The program-wide options: read once at start-up from the options file (paths::optionsFile(),
// section "GMHome") into DefaultView (document/ViewRecords.h) and the option variables below,
// and partly written back at exit. The preferences dialog writes its own keys when confirmed;
// the chart windows read and write theirs (chartwindow/WindowOptions.h).
//
// Values from the file are kept within what the preferences dialog can set, so that no other
// part of the program meets a value it cannot use:
//   "Undo Size" -1..999 (-1 turns undo off), "Strands Symbols" and "Strands Lines" 1..10,
//   "ThreadCount" 5..100, "Aspect Height" and "Aspect Width" 1..100, "BlackboardHeight" and
//   "BlackboardWidth" 10..500, the four view styles 0..4, the zoom index 0..8 (a negative level
//   reads as level 1), "Parent Windowstate" 0..2 (any other value reads as 0, normal).
// A size key that reads 0 is left at 0 for the check that replaces the sizes with the standard
// ones, with a message.
// "Palette Graph" is a bare chart name that is joined into a path of the program's data folder;
// a name that holds a path separator or ".." is refused and "palette" is used instead. A missing
// key (or file) means the shipped palette chart, kShippedPaletteChart, so that new charts start
// with its colors until the user chooses otherwise; only the key written with an empty value (or
// blanks), which is what the preferences write when the user chooses no palette chart, means none.
// The exit writes the key when the file lacks it, so that the file says which palette is in effect.
// When Shift is held at start nothing is read, and nothing is written at exit either, so that
// such a run keeps the stored settings and recent files as they were.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Installable.h"

namespace gmh {
struct ChartView;
}

namespace gmh::settings {

// Nonzero: floss colors are sorted by family.
extern int32_t iFlossSort;
// Company name of the floss table in use; chooses the table loaded at start.
extern std::string sFlossCompany;
// Window state of the main frame: 0 normal, 1 minimized, 2 maximized.
extern int32_t iParentWindowState;
// Default font of chart text.
extern std::string sTextFont;
// The palette chart the program ships and copies into the user's data folder at first start.
inline constexpr const char* kShippedPaletteChart = "palette";
// Name of the palette chart as the options file gives it, without folder and extension
// (kShippedPaletteChart when the file gives none; empty when the user chose no palette chart).
extern std::string sPaletteGraph;
// Name of the palette chart in use (set by the chart window, the preferences and the saving
// of a palette chart).
extern std::string sPaletteChart;
// Nonzero: a line counts as inside a selection when one of its ends lies inside.
extern int32_t iOneEndIn;
// Nonzero: the paste preview shows stitches only.
extern int32_t iPasteStyle;
// Nonzero: the length of a line being drawn is shown.
extern int32_t iShowLength;
// Chooses how special stitches print.
extern int32_t iTranspSpcl;
// One entry per status-line segment, -1 shown, 0 hidden: drawing color, chart size, cursor
// location, fabric color, zoom level, blackboard location, identify color.
extern std::array<int32_t, 7> iStatusShown;
// The addresses of the maker's customer-support page ("Customer Page") and home page ("Home
// Page"), as the options file gives them; empty when it gives none. They are read, never written.
extern std::string sCustomerPage;
extern std::string sHomePage;

// The main frame's window state as the options set and read it. The frame installs itself with
// a FrameWindowStateScope; with none installed only iParentWindowState holds the state.
class FrameWindowState {
public:
    virtual ~FrameWindowState() = default;
    virtual void setWindowState(int32_t state) = 0; // 0 normal, 1 minimized, 2 maximized
    virtual int32_t windowState() = 0;
};
using FrameWindowStateScope = InstallScope<FrameWindowState>;

// Reads the options file (unless Shift is held). `error` receives the number of a run-time
// error met while reading (a step that fails is skipped); it is left alone when none occurs.
void ReadOptions(int32_t& error);

// Writes the options that change while the program runs: "Floss Company", "Status 1" to
// "Status 6", "Last Accessed1" to "Last Accessed5", "Parent Windowstate", and "Palette Graph"
// (the shipped palette chart) when the file has no such key; a key that is there, the user's
// choice, stays as it is. Reports nothing.
void WriteOptionsOnExit();

// Writes one key of the options file at once, as the preferences do for each value they store.
// Throws RuntimeError when the file cannot be written; it then keeps its old contents.
void WriteOption(std::string_view key, std::string_view value);

// The options were read from the file this run (false before ReadOptions and when Shift was
// held at start).
bool OptionsWereRead();

// When the thread count, an aspect value or a blackboard size of `view` is 0: the message that
// standard options will be used, and the standard sizes and view styles (a 400 x 240 chart,
// thread count and aspect 10, white fabric, full grid, plain symbols, colored lines); true then.
bool UseStandardSizesIfZero(ChartView& view);

// The palette chart of that name (the chart file name + ".gmx" in the program's data folder,
// found without regard to case); an empty path when there is none.
std::filesystem::path PaletteChartPath(const std::string& name);

// Empties `name` when it names a palette chart that does not exist, with the message
// "Palette Chart cannot be found; no palette chart read" under the title "Read Profile".
void CheckPaletteChart(std::string& name);

} // namespace gmh::settings
