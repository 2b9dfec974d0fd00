#pragma once
// One thread color of a floss table. In memory the record keeps the two alignment bytes the
// 16-bit fields need (90 bytes); floss-table files and old chart files store it packed, without
// them (88 bytes). The packed form is read and written here, field by field.
#include <cstddef>
#include <cstdint>

#include "platform/BinaryIO.h"

namespace gmh {

struct FlossEntry {
    uint8_t Company[3];      // company code of the table ("DMC", "CUS", ...)
    uint8_t Number[7];       // color number as text; mostly digits, letters allowed
    uint8_t LongName[40];
    uint8_t ShortName[15];   // the name the floss lists show
    uint8_t pad0 = 0;
    int16_t Reserved[3] = {0, 0, 0}; // not interpreted; carried back to the file unchanged
    int16_t Red = 0;         // 0 to 255; below 0 = no color
    int16_t Green = 0;
    int16_t Blue = 0;
    uint8_t DMCEquiv[7];     // number of the equivalent DMC color
    uint8_t pad1 = 0;
    int16_t Family = 0;
    int16_t Item = 0;        // place of the color within its family

    // Blank text fields, zero numbers.
    FlossEntry();
};

static_assert(sizeof(FlossEntry) == 90);
static_assert(offsetof(FlossEntry, Number) == 3);
static_assert(offsetof(FlossEntry, LongName) == 10);
static_assert(offsetof(FlossEntry, ShortName) == 50);
static_assert(offsetof(FlossEntry, Reserved) == 66);
static_assert(offsetof(FlossEntry, Red) == 72);
static_assert(offsetof(FlossEntry, Green) == 74);
static_assert(offsetof(FlossEntry, Blue) == 76);
static_assert(offsetof(FlossEntry, DMCEquiv) == 78);
static_assert(offsetof(FlossEntry, Family) == 86);
static_assert(offsetof(FlossEntry, Item) == 88);

// Size of the packed record in files.
inline constexpr size_t kFlossEntryFileSize = 88;

// The next 88 packed bytes as a record; a short read throws (error 62, like every ByteReader).
FlossEntry ReadFlossEntry(ByteReader& in);
// The record as 88 packed bytes.
void WriteFlossEntry(ByteWriter& out, const FlossEntry& entry);

} // namespace gmh
