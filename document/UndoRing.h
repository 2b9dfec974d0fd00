#pragma once
// One entry of a chart's undo ring: a kind and a payload holding enough of the old state to
// reverse one edit (a cell, a line, a knot) or the name of a whole-chart snapshot. The payload
// area is as large as the largest payload (an index and a StitchRecord); a push writes only its
// own payload, the rest of the area keeps what it held.
//
// Payloads, in order:
//   kUndoSymbol                 Long column, Long row, SymbolCell as it was
//   kUndoLine*                  Long index, LineRecord (as it was / deleted / added)
//   kUndoSpecial*               Long index, SpecialRecord (as it was / deleted / added)
//   kUndoSnapshot               11 bytes: the name of the snapshot's file A, space padded;
//                               at 12 a mark (kGlyphGeometryKept) and, at 16, 20 and 24, a font
//                               library's glyph width, height and spacing as they were
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/ElementRecords.h"

namespace gmh {

inline constexpr int32_t kUndoBarrier = -1;        // nothing to undo here
inline constexpr int32_t kUndoEmpty = 0;           // never written
inline constexpr int32_t kUndoSymbol = 1;          // a cell changed
inline constexpr int32_t kUndoLineChanged = 2;
inline constexpr int32_t kUndoLineDeleted = 3;
inline constexpr int32_t kUndoLineAdded = 4;
inline constexpr int32_t kUndoSpecialChanged = 5;
inline constexpr int32_t kUndoSpecialDeleted = 6;
inline constexpr int32_t kUndoSpecialAdded = 7;
inline constexpr int32_t kUndoSnapshot = 8;

inline constexpr size_t kSnapshotNameLength = 11;
inline constexpr int32_t kGlyphGeometryKept = 0x47594C46;

struct UndoEntry {
    int32_t kind = kUndoEmpty;
    std::array<uint8_t, 56> payload{};

    // Reads or writes a value at a byte offset of the payload.
    template <class T>
    T read(size_t offset) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(static_cast<void*>(&value), payload.data() + offset, sizeof value);
        return value;
    }
    template <class T>
    void write(size_t offset, const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        static_assert(sizeof(T) <= 56);
        std::memcpy(payload.data() + offset, static_cast<const void*>(&value), sizeof value);
    }

    int32_t index() const { return read<int32_t>(0); }
    // The snapshot name of a kUndoSnapshot entry, trimmed.
    std::string snapshotName() const;
};
static_assert(sizeof(UndoEntry) == 60);
static_assert(4 + sizeof(StitchRecord) <= 56);

} // namespace gmh
