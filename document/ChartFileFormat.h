#pragma once
// The chart file (".GMX"): the versions it comes in, which record form each version stores for
// each of its blocks, and the packed forms of the records.
//
// Every file is, in this order and without gaps: the Int16 version, the header, the patterns,
// the color key, the lines, the special stitches, the records of kinds the program no longer
// keeps (deleted-grid entries, stitches, annotations) and the symbol cells up to the end of the
// file. Counts in the header are upper indexes (-1 = none). All numbers are little-endian;
// records are packed (the memory padding of the engine records is left out), except the
// color-key colors, which are stored as their 104-byte memory images. Only version 5050 is
// written; 5000 to 5050 are read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ElementRecords.h"
#include "engine/ColorKeyColor.h"
#include "engine/ElementRecords.h"
#include "platform/BinaryIO.h"

namespace gmh {

inline constexpr int16_t kChartFileVersion = 5050;       // the version written
inline constexpr int16_t kOldestChartFileVersion = 5000; // the oldest version read

// A symbol cell as the chart file stores it: where it lies (anchor always 0) and the cell.
struct CellFileRecord {
    CellPoint point;
    SymbolCell cell;

    friend bool operator==(const CellFileRecord& a, const CellFileRecord& b)
    {
        return a.point == b.point && a.cell == b.cell;
    }
};

namespace chartfile {

// Sizes of the stored forms, in bytes.
inline constexpr size_t kHeaderBytes = 1527;
inline constexpr size_t kHeader5000Bytes = 220;
inline constexpr size_t kHeader5010Bytes = 529; // also 5020
inline constexpr size_t kHeader5030Bytes = 949;
inline constexpr size_t kHeader5040Bytes = 1511; // also 5041

inline constexpr size_t kPatternBytes = 116;
inline constexpr size_t kPattern5030Bytes = 16; // up to 5030: 8-byte name, Int16 corners
inline constexpr size_t kPattern5041Bytes = 24; // 5031 to 5041: 8-byte name, Long corners
inline constexpr size_t kKeySymbolBytes = 32;
inline constexpr size_t kOldSymbolEntryBytes = 4; // up to 5030: Int16 glyph, Int16 floss-list index
inline constexpr size_t kSymbolOrderBytes = 2;    // 5030
inline constexpr size_t kColorBytes = 104;        // ColorKeyColor, memory image
inline constexpr size_t kOldColorBytes = 70;      // 5000 floss list and line-style colors
inline constexpr size_t kFlossRecordBytes = 88;   // 5010 to 5030: a floss-table record
inline constexpr size_t kKeyLineBytes = 12;
inline constexpr size_t kLineBytes = 22;
inline constexpr size_t kOldLineBytes = 12;
inline constexpr size_t kSpecialBytes = 10;
inline constexpr size_t kOldSpecialBytes = 6;
inline constexpr size_t kDelGridBytes = 12;
inline constexpr size_t kOldDelGridBytes = 6;
inline constexpr size_t kStitchBytes = 46;
inline constexpr size_t kOldStitchBytes = 16;
inline constexpr size_t kAnnotateBytes = 332;
inline constexpr size_t kAnnotate5030Bytes = 157;
inline constexpr size_t kAnnotate5040Bytes = 324; // also 5041
inline constexpr size_t kCellBytes = 14;
inline constexpr size_t kOldCellBytes = 10;

// The key of any version holds at most this many entries (upper indexes 107 and 4).
inline constexpr int32_t kMaxSymbolIndex = 107;
inline constexpr int32_t kMaxLineIndex = 4;

enum class HeaderForm { V5000, V5010, V5020, V5030, V5040, V5041, Current };
enum class FlossListForm { None, Color70, Floss88 };
enum class LineStyleForm { Color70, Floss88, Color104, None, KeyLines };

// Which form a file of one version stores for each block.
struct Forms {
    HeaderForm header = HeaderForm::Current;
    size_t headerBytes = kHeaderBytes;
    size_t patternBytes = kPatternBytes;
    bool oldSymbolEntries = false;  // glyph code and floss-list index pairs, else KeySymbol records
    bool symbolOrderTable = false;  // one Int16 per entry giving the saved order of the key
    FlossListForm flossList = FlossListForm::None;
    int symbolColorsPerEntry = 2;   // ColorKeyColor records per symbol entry: 0, 1 or 2
    LineStyleForm lineStyles = LineStyleForm::KeyLines;
    size_t lineBytes = kLineBytes;
    size_t specialBytes = kSpecialBytes;
    size_t delGridBytes = kDelGridBytes;
    size_t stitchBytes = kStitchBytes;
    size_t annotateBytes = kAnnotateBytes;
    size_t cellBytes = kCellBytes;
    // Up to 5030 cells and knots name the file's own symbol records, which the reader renumbers
    // into key entries, and a cell's shape is stored as the character "0" to "6".
    bool oldSymbolNumbers = false;
};

// The forms of a version from 5000 to 5050.
Forms FormsForVersion(int16_t version);

// Packed records, current forms.
void WritePattern(ByteWriter& out, const PatternRecord& pattern);
void WriteLine(ByteWriter& out, const LineRecord& line);
void WriteSpecial(ByteWriter& out, const SpecialRecord& special);
void WriteCell(ByteWriter& out, const CellFileRecord& cell);
// The file form of a cell at `at`, laid out in place in the kCellBytes bytes at `record` (what
// WriteCell appends). Inline and straight from the cell: a full chart has a million, and
// assembling each record in memory first stalled the save on reading it back.
inline void PackCell(const CellPoint& at, const SymbolCell& cell, uint8_t* record)
{
    auto u32 = [record](size_t i, int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        record[i] = static_cast<uint8_t>(v);
        record[i + 1] = static_cast<uint8_t>(v >> 8);
        record[i + 2] = static_cast<uint8_t>(v >> 16);
        record[i + 3] = static_cast<uint8_t>(v >> 24);
    };
    u32(0, at.column);
    u32(4, at.row);
    record[8] = at.anchor;
    record[9] = cell.shape;
    record[10] = cell.part[0];
    record[11] = cell.part[1];
    record[12] = cell.part[2];
    record[13] = cell.part[3];
}
void WriteColor(ByteWriter& out, const ColorKeyColor& color);

// Packed records in the form of a version (the pattern name of old forms fills the start of the
// 100-byte name, the rest becomes spaces; old Int16 coordinates are widened with their sign).
// Symbol numbers, anchors and shapes are returned as stored.
PatternRecord ReadPattern(ByteReader& in, const Forms& forms);
LineRecord ReadLine(ByteReader& in, const Forms& forms);
SpecialRecord ReadSpecial(ByteReader& in, const Forms& forms);
CellFileRecord ReadCell(ByteReader& in, const Forms& forms);
// The cell record that starts at `record` (forms.cellBytes bytes, already known to be there:
// 10 bytes up to 5030, else 14), picked apart in place. Inline: a full chart has a million.
inline CellFileRecord DecodeCell(const uint8_t* r, const Forms& forms)
{
    CellFileRecord c;
    size_t at = 0;
    if (forms.cellBytes == kOldCellBytes) {
        c.point.column = static_cast<int16_t>(r[0] | (r[1] << 8));
        c.point.row = static_cast<int16_t>(r[2] | (r[3] << 8));
        at = 4;
    } else {
        auto i32 = [r](size_t i) {
            return static_cast<int32_t>(uint32_t{r[i]} | (uint32_t{r[i + 1]} << 8) | (uint32_t{r[i + 2]} << 16) |
                                        (uint32_t{r[i + 3]} << 24));
        };
        c.point.column = i32(0);
        c.point.row = i32(4);
        at = 8;
    }
    c.point.anchor = r[at];
    c.cell.shape = r[at + 1];
    for (size_t i = 0; i < 4; ++i)
        c.cell.part[i] = r[at + 2 + i];
    return c;
}
ColorKeyColor ReadColor(ByteReader& in);

// A color of a 5000 file's floss list or line styles: color number (one leading "-" removed),
// long and short names and the three Int16 color values; blank company code and equivalent
// number, family and item 0, the given strands. Red below 0 means no color (white RGB).
ColorKeyColor ReadOldColor(ByteReader& in, int32_t strands);

} // namespace chartfile
} // namespace gmh
