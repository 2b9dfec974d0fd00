#pragma once
// Writing and reading chart files (".GMX", layouts in document/ChartFileFormat.h).
//
// Both work on the chart object `ActiveGraph` designates and on the slot's records
// (`ChartViews`, `EditStates`, `ChartHeaders`, `PrintSettings`, `ChartPrintExtras`), so every
// caller points `ActiveGraph` at the chart first (without one, nothing is read or written).
// What they need of the chart window and the frame goes through `ChartFileHooks`, which the
// user interface installs; messages go through the installed `Prompt`.
//
// Decisions of our own, where the old behaviour lost data or trusted the file:
//  - A save never leaves a half-written file: the whole file is written to a temporary file in
//    the same folder and flushed; then the old file becomes the backup (".BKX", replacing the
//    previous one) and the new file takes its place. On any failure the temporary file goes,
//    the old file and the old backup stay as they were, and the failure is reported.
//  - A chart with no used cells is saved with a saved area of 0 x 0 at 0, 0 and no cells.
//  - A read takes the whole file apart first and changes nothing until every count, limit and
//    table has been checked and the saved area fits the blackboard; a refused file leaves the
//    chart, the view, the engine and the slot as they were (undo history included). A missing
//    file is reported ("File not found"). The result says whether the chart was read.
//  - The saved area is the used box, which takes no account of named patterns, and a writer
//    stores every pattern relative to it, however far outside it lies. The board is fitted to the
//    saved area and the patterns together (enlarged, moved to 0 or refused with the same
//    messages), so that no pattern is lost on a smaller board; the saved area itself stays the
//    used box, as every writer of the format stored it and as Paste From File takes it.
//  - Records that fall off the grid are skipped (cells and knots outside it, lines with an end
//    beyond its outer grid lines, patterns before its first column or row where the chart was
//    saved), as are cells whose shape is not 0 to 7, knots whose symbol the key does not hold
//    and patterns whose edges are crossed. A negative saved origin loads at 0.
//  - A symbol entry whose glyph code the key refuses would shift every later entry against the
//    cells that name them: it stays, with the default symbol (glyph code 110), and a warning
//    says so. A grid aspect with a zero or negative side is refused as damaged; a side above
//    100 is read as 100, the most the options allow.
//  - File positions are moved to their load position in 64 bits: a crafted coordinate whose
//    sum would not fit a Long falls off the grid and is skipped like any other.
//  - A cell of an old file (up to 5030) whose shape byte stands for no shape cannot be
//    converted: the file is refused with the read-error messages, unless the cell would have
//    been skipped anyway for naming a symbol the key does not hold.
//  - Files without line styles (5042 to 5049) give their lines line entry 0.
//  - A read leaves the used box of the view current (document/UsedSize.h) and sets the cell
//    geometry of the file's zoom level itself, so that a chart read and saved again without a
//    window is written as it was read.
//  - The header converters take the grid style and heavy-line step from the view being filled.
//  - A font library writes at most 256 glyph boxes.
#include <cstdint>
#include <filesystem>
#include <string>

#include "document/ElementRecords.h"
#include "engine/ChartView.h"
#include "platform/Installable.h"

namespace gmh {

class ChartFileHooks {
public:
    virtual ~ChartFileHooks() = default;
    // Hourglass pointer on (true) and back to the default (false).
    virtual void busy(bool /*on*/) {}
    // A chart file was opened or saved: it takes the recent files' first place.
    virtual void updateRecentFiles(const std::string& /*path*/) {}
    // The reader enlarged the blackboard of the active chart window (not a library chart) and
    // made its grid anew: new scroll-bar ranges, the window reset.
    virtual void blackboardEnlarged(ChartView& /*view*/) {}
    // The reader set the view's zoom level (`iZoom`) and the cell geometry that follows it
    // (document/ZoomGeometry.h): the window shows it (zoom tools, visible cells, scroll bars).
    virtual void zoomChanged(ChartView& /*view*/) {}
    // The fabric segment of the status line shows the view's fabric again.
    virtual void showFabricStatus() {}
    // The program's default text font (the option "Text Font"), the print font of a header
    // read from a file that keeps none.
    virtual std::string textFont() { return "Arial"; }
};

using ChartFileHooksScope = InstallScope<ChartFileHooks>;

// The installed hooks, or ones that do nothing.
ChartFileHooks& CurrentChartFileHooks();

// What a font-library save tells the text command, which keeps a font library loaded of its own
// (import/ provides it, the frame installs it). Without one installed nothing is told.
class FontLibraryHooks {
public:
    virtual ~FontLibraryHooks() = default;
    // A font library of this chart name (blank-trimmed) was saved: the text command reads its
    // font library afresh the next time when it is this one.
    virtual void fontLibrarySaved(const std::string& chartName) = 0;
};

using FontLibraryHooksScope = InstallScope<FontLibraryHooks>;

// Writes the chart of `slot` (whole, the selected area only, or the color key only as the
// palette chart) in the current version. `folder` is the chart window's folder for an ordinary
// chart; library charts go to the per-user library folders and the palette chart, named
// `paletteChart` ("palette" when empty), to the per-user data folder. True when written.
bool SaveChart(int32_t slot, const std::filesystem::path& folder, bool selectionOnly, bool keyOnly,
               const std::string& paletteChart = {});

// Narrows (or widens, for lines and knots that reach past it) a font-library glyph box to the
// columns that hold its glyph, in the chart `ActiveGraph` designates.
void FitGlyphWidth(const ChartView& view, PatternRecord& pattern);

// What a read did, beside the messages it showed.
struct ReadChartResult {
    bool read = false;     // the file went into the chart
    int32_t loadLeft = 0;  // blackboard column and row where the saved area went
    int32_t loadTop = 0;
    bool enlarged = false; // the blackboard grew to take the saved area and the patterns
    bool tooBig = false;   // they did not fit at their saved place and went to 0 on that axis

    explicit operator bool() const { return read; }
};

// Reads the chart file `fileName` (with its extension; found without regard to case) of
// `folder` into the chart `ActiveGraph` designates and the records of `slot`, `view` being
// the slot's view. Key only reads the color key alone (the palette chart); a library chart
// keeps the window's zoom and has its blackboard enlarged without a word. A chart read takes
// the recent files' first place, unless it is a backup (".BKX" in any case). The result holds
// whether it was read and where it went.
// A missing file is reported ("File not found"); a caller for whom a missing file is normal
// (a new chart looking for the palette chart) looks for it first.
ReadChartResult ReadChart(int32_t slot, ChartView& view, const std::filesystem::path& folder,
                          const std::string& fileName, bool keyOnly, bool libraryChart);

// Whether ReadChart would read the whole chart file `fileName` of `folder` into `view`: the
// file is found, taken apart and checked as a read does, and a missing or refused file is
// reported with the reader's messages; nothing is changed either way. Commands that empty a
// window before they read (Revert To Saved) ask this first.
bool CheckChartFile(const ChartView& view, const std::filesystem::path& folder, const std::string& fileName);

} // namespace gmh
