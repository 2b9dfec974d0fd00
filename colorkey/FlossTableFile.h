#pragma once
// The floss-table file (.CLR): a 92-byte header followed by packed 88-byte records, little-endian.
//
//   header: Version (int16), Company (3), TableName (15), Reserved (68), LastIndex (int32)
//
// Version 5040 is what we write. 5000 and 0 mark the old layout, whose records run until the end
// of the file or a record with blank number and names (LastIndex is not used there); any other
// version is the new layout with exactly LastIndex + 1 records.
//
// This file knows nothing of Qt or of the program's current table: the build's table generator
// compiles it as well, so that the shipped tables and the program's own writes come from the
// same code.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/FlossEntry.h"

namespace gmh {

inline constexpr int16_t kFlossVersionWritten = 5040;
inline constexpr size_t kFlossHeaderFileSize = 92;
// The longest table file read: no floss company's table comes near 65,536 colors, so a longer
// file is refused before it is read.
inline constexpr size_t kMaxFlossTableBytes = kFlossHeaderFileSize + 65536 * kFlossEntryFileSize;

struct FlossTableHeader {
    int16_t Version = 0;
    uint8_t Company[3];
    uint8_t TableName[15];
    uint8_t Reserved[68];   // not interpreted; written back as last read
    int32_t LastIndex = -1; // number of records minus 1

    // Blank texts, zero reserved bytes, no records.
    FlossTableHeader();
};

static_assert(sizeof(FlossTableHeader) == kFlossHeaderFileSize, "the header has no padding");

bool IsOldFlossLayout(int16_t version);

// A table as it comes out of a file: its header (LastIndex counting the records actually kept)
// and its records in file order.
struct FlossTableContents {
    FlossTableHeader header;
    std::vector<FlossEntry> entries;
};

// The header at the start of `bytes`; fewer than 92 bytes throw RuntimeError 62.
FlossTableHeader ParseFlossTableHeader(std::span<const uint8_t> bytes);

// A whole table file. Old-layout records are mended as they are read: red, green and blue
// outside 0 to 255 become 0, a "-" among the first three characters of the number becomes a
// blank and the number is left-aligned, and the company code becomes `oldLayoutCompany` when
// that is not empty. A new-layout file must hold every record its header promises and a
// LastIndex of at least -1; otherwise RuntimeError 62 ("Input past end of file") is thrown and
// nothing is returned. Bytes after the records are ignored.
FlossTableContents ParseFlossTable(std::span<const uint8_t> bytes, std::string_view oldLayoutCompany = {});

// The file image of a table: `header` with Version 5040 and the given LastIndex, then for
// p = 0 to header.LastIndex the entry that order[p] names. Throws std::out_of_range when the
// order is shorter than the records or names an entry that is not there.
std::vector<uint8_t> SerializeFlossTable(FlossTableHeader header, std::span<const FlossEntry> entries,
                                         std::span<const int32_t> order);

// The color value of an entry as the floss lists use it: red + 256 * green + 65536 * blue.
// Components outside 0 to 255 (a damaged new-layout record) wrap rather than overflow.
int32_t FlossColorValue(const FlossEntry& entry);

// The display sort key of an entry. By family: family then item, each at least four digits with
// leading zeros. By number: the whole-number value of the stored number (blanks anywhere are
// ignored, halves round to even) with at least seven digits when it is not 0, else the stored
// 7-character field itself; values beyond the 32-bit range saturate.
std::string FlossSortKey(const FlossEntry& entry, bool byFamily);

// Rebuilds the first entries.size() positions of `index` as the identity and sorts them by the
// entries' keys (stable). `index` must have at least entries.size() positions.
void SortFlossIndex(std::span<const FlossEntry> entries, bool byFamily, std::span<int32_t> index);

// A typed color number as the tables store it: trimmed; a number of digits only whose value is
// below 9999999 loses its leading zeros and gets a blank in front when below 1000 (" 310",
// "5200"); anything else stays as trimmed.
void NormaliseFlossNumber(std::string& text);

} // namespace gmh
