#pragma once
// A chart file of any version from 5000 to 5050, read section by section in file order, every
// record turned into its current form on the way. It fills no chart object and needs no chart
// window: the chart reader takes everything into a chart, paste from a file only what its
// clipboard block needs.
//
// Every count is checked against the bytes that remain before its records are read, so a
// damaged count never drives a long loop or a large allocation; a file that ends early or
// holds what no writer could have written throws a RuntimeError (62 "Input past end of file"
// for a short file, 9 for a damaged one) and leaves nothing half-read behind.
//
// Older files (up to 5030) number their symbols by the file's own symbol records and, in 5030,
// keep the key in a saved order; the key returned is in that saved order, and the symbol
// numbers of knots and cells are renumbered to match it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "document/ChartFileFormat.h"
#include "document/ChartFileOldVersions.h"
#include "document/ChartHeader.h"
#include "document/ColorKey.h"
#include "platform/FileIO.h"

namespace gmh {

// The color key as a file holds it, in current records. Old versions give no second colors
// (empty colors) and at most five line styles, converted from their positions.
struct ChartFileKey {
    std::vector<KeySymbol> symbols;
    std::vector<ColorKeyColor> symbolColors1, symbolColors2;
    std::vector<KeyLine> lines;
    std::vector<ColorKeyColor> lineColors1, lineColors2;
};

// A glyph code the key refuses would shift every later entry against the cells that name them:
// such an entry keeps its place with the default symbol. True when any entry was changed.
bool ReplaceUnknownGlyphs(ChartFileKey& key);

// The shape an old cell record gets when its shape byte stands for no shape. Old files store the
// shape as the character "0" to "6"; a byte below "/" cannot be converted. Such a cell fails the
// read of the whole file (6 "Overflow", the conversion's own failure) where a reader would store
// it, that is when all its parts name entries of the key; a cell naming what the key does not
// hold is skipped by every reader whatever its shape, and keeps this code.
inline constexpr uint8_t kUnconvertibleShape = 255;

// The cell records at the end of a file, each decoded (renumbered, its shape as a code) only when
// it is asked for: a full chart holds a million of them, and decoding them all at once would
// make a second copy of the file, larger than the file itself, before the chart takes them in.
// It points into the file's bytes, which must outlive it. Every record of an old file was
// checked when the view was made, so asking for one never throws.
class FileCells {
public:
    size_t size() const { return count_; }
    CellFileRecord operator[](size_t i) const
    {
        CellFileRecord cell = chartfile::DecodeCell(records_ + i * forms_.cellBytes, forms_);
        if (forms_.oldSymbolNumbers)
            convertOld(cell);
        return cell;
    }

private:
    friend class ChartFileSections;
    void convertOld(CellFileRecord& cell) const;

    const uint8_t* records_ = nullptr;
    size_t count_ = 0;
    chartfile::Forms forms_;
    std::array<uint8_t, 109> renumber_{};
    uint8_t keyEntries_ = 0;
};

class ChartFileSections {
public:
    // Over the whole file; reads the version (a file shorter than that throws).
    explicit ChartFileSections(std::span<const uint8_t> file);

    int16_t version() const { return version_; }
    bool versionReadable() const { return version_ >= kOldestChartFileVersion && version_ <= kChartFileVersion; }
    const chartfile::Forms& forms() const { return forms_; }
    size_t remainingBytes() const { return in_.remaining(); }

    // The most bytes a file of this version with `header`'s counts can hold: its sections, then
    // one cell record for each cell of the largest blackboard. A longer file was written by no
    // writer, so it is refused before the rest of it is read.
    uint64_t mostFileBytes(const ChartHeader& header) const;

    // The sections, each once and in this order. Only a readable version may be read.
    // The header: `base` (as `InitHeaderDefaults` left it) with the file's header read over it,
    // older forms converted by their converters.
    ChartHeader header(const ChartHeader& base, const HeaderConversionContext& context);
    std::vector<PatternRecord> patterns(const ChartHeader& header);
    ChartFileKey key(const ChartHeader& header);
    std::vector<LineRecord> lines(const ChartHeader& header);
    // Knots with their symbol numbers renumbered for old files (anchors as stored).
    std::vector<SpecialRecord> specials(const ChartHeader& header);
    // Deleted-grid entries, stitches and annotations: read past.
    void skipDropped(const ChartHeader& header);
    // The next cell record, renumbered and with its shape as a code 0 to 7 (an old shape
    // character that stands for none fails or gives kUnconvertibleShape, as said there); false
    // at the end of the file, also when the file ends inside a record, which is then dropped.
    // The key must have been read.
    bool nextCell(CellFileRecord& cell);
    // Every whole cell record left, as nextCell gives them one by one (a part record at the end
    // is dropped). Throws as nextCell would for any of them.
    FileCells cells();

private:
    // Checks that `upperIndex` + 1 records of `bytes` each remain.
    void needRecords(int32_t upperIndex, size_t bytes, const char* what) const;
    uint8_t renumbered(uint8_t symbol, bool zeroStays) const;

    ByteReader in_;
    int16_t version_ = 0;
    chartfile::Forms forms_;
    // Old files: the key entry + 1 that names each of the file's symbol records (index 0 stands
    // for "record -1", so that a knot without a symbol lands on the first entry as it always did),
    // and the number of entries of their key.
    std::array<uint8_t, 109> renumber_{};
    uint8_t keyEntries_ = 0;
};

// The bytes of the chart file at `path` (a regular file only). A file longer than its header's
// counts allow (mostFileBytes) is refused before the rest of it is read, with a RuntimeError (9)
// that says it is too large to be a chart; a version this program does not read gives only its
// first bytes, enough to say so.
FileBytes ReadChartFileBytes(const std::filesystem::path& path);

// The most bytes the chart file at `path` may hold, as ReadChartFileBytes bounds it; 0 for a
// version this program does not read. Throws as ReadChartFileBytes does for a file too short to
// say. For a copy that must not take in what no reader would.
uint64_t MostChartFileBytes(const std::filesystem::path& path);

} // namespace gmh
