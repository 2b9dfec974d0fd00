#pragma once
// Text composed from a font library: a chart of the per-user "FontLibrary" folder whose named
// patterns are its glyphs (the pattern named by a character, "sp" for the space). The Chart
// Text dialog loads the chosen library into `LibraryGraph`, a chart object of its own in slot
// 10 that belongs to no window, measures the typed text in cells, previews it and composes the
// sparse clipboard block from it.
//
// A glyph's width is that of its pattern; a text line advances by the glyph widths plus the
// library's character spacing between them, and a line feed moves down by the glyph height
// plus the line spacing. A character without a glyph adds nothing.
//
// Decisions:
//  - Libraries are the ".gmx" files (any case) of the folder, listed by name without the
//    extension; a name holding a path separator is never joined into a path.
//  - The library slot is registered with the chart object's own line capacity, so every line
//    the object can hold has room in the engine.
//  - A read clears the loaded name first: a library that failed to read is read again the next
//    time rather than taken for loaded.
//  - The block is limited to its buffer of 64000 characters; one that needs more fails with
//    run-time error 9 ("Subscript out of range") and leaves the clipboard as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ElementRecords.h"

namespace gmh::imports {

inline constexpr int32_t kLibrarySlot = 10;
inline constexpr size_t kTextBlockBuffer = 64000;

// The loaded font library; empty until the first library preview and after a library block.
extern std::unique_ptr<CGMGraph> LibraryGraph;

// The per-user folder of the font libraries, and the names found in it, sorted.
std::filesystem::path FontLibraryFolder();
std::vector<std::string> FontLibraryNames();
// The shipped font libraries go into the user's folder where they are not there yet.
void CopyShippedFontLibraries();

// Creates and registers the library chart when there is none. False (after "Error encountered
// reading/registering font file") when the engine refused the slot.
bool EnsureLibraryGraph();
// Reads the library `name` into the library chart unless it is the one loaded. The chart must
// exist (EnsureLibraryGraph). ActiveGraph points at the library while it is read.
void LoadFontLibrary(const std::string& name);
// Makes the library chart empty; the next preview creates and reads it anew.
void ReleaseLibraryGraph();
// Whether the library chart holds a library that was read.
bool LibraryLoaded();

// The chart save's notice: a saved font library of the loaded library's name (blank-trimmed,
// any case) releases the library chart.
class LibraryGraphRelease : public FontLibraryHooks {
public:
    void fontLibrarySaved(const std::string& chartName) override;
};

// The glyph pattern a character is looked up under.
std::string GlyphName(char character);

// Walks the text as composition does: `visit(pattern, x, y)` for the glyph of each character
// with the column and row origin of its place; a carriage return starts the line again at
// column 0, a line feed moves down one line advance. `everyPattern`: every pattern of the
// character's name is placed in turn (the block), else only the first (the preview).
void WalkLibraryText(const CGMGraph& library, const ChartHeader& header, std::string_view text, bool everyPattern,
                     const std::function<void(const PatternRecord&, int32_t, int32_t)>& visit);

// Width of the widest line and height of all lines, in cells.
struct TextMeasure {
    int32_t cols = 0;
    int32_t rows = 0;
};
TextMeasure MeasureLibraryText(const CGMGraph& library, const ChartHeader& header, std::string_view text);

// Whether a line (in the cells of `view`) lies within the glyph's rectangle, its right and
// bottom border included; and whether the preview draws a special stitch of the glyph.
bool LineInGlyph(const LineRecord& line, const PatternRecord& glyph, const ChartView& view);
bool SpecialDrawnInGlyph(const SpecialRecord& special, const PatternRecord& glyph);

// The sparse block of the text: the library's whole color key, the lines, special stitches and
// stitched cells of its glyphs moved to their places, blank-padded to the buffer. Throws
// RuntimeError 9 when the block does not fit the buffer.
std::string LibraryTextBlock(const CGMGraph& library, const ChartHeader& header, const ChartView& view,
                             std::string_view text, const TextMeasure& size);

} // namespace gmh::imports
