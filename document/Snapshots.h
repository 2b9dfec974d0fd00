#pragma once
// Snapshot files and recovery markers.
//
// Before a command changes much of a chart, the chart object writes the chart into a set of
// files in the per-user data folder and pushes an undo entry naming the set; undoing it reads
// the set back. The files also survive a crash: while a chart object lives it keeps a recovery
// marker, so that the next start finds the markers of an interrupted run and can offer to
// rebuild a chart from the sets left behind.
//
// Names (compared without regard to case; only names of exactly these forms are ever deleted):
//   prefix   "SNAP" and two digits, the first number 00 to 99 for which the folder holds no
//            file named prefix, at most two characters, a dot and anything
//   set      prefix, a letter A to G, ".", three digits 000 to 999   e.g. SNAP00A.000
//   marker   prefix "AA.REG", holding its own full path              e.g. SNAP00AA.REG
// The 11-character name of file A names the whole set; its letter is the 7th character. A
// number is free when none of the seven names A to G exists; E, F and G are never written.
//
// Taking a snapshot writes all four files or none: when any of them fails (the lines
// included), the files already written are deleted and the snapshot counts as failed. Restoring
// checks every file of the set before anything changes (file A's sizes, counts and capacities
// in range and its copies agreeing, B and C through the engine's checks against the grid and
// line array they will meet, D exactly (capacity + 1) × 16 bytes) and then restores all; a
// missing, truncated or foreign file is refused with a message and the chart left as it was.
// With all hundred prefixes taken, a chart object keeps no marker and takes no snapshots.
//
// The set: A the counts, capacities and color key (below); B the engine's symbol grid and C its
// lines, in the engine's formats; D the special-stitch array raw, elements 0 to the capacity,
// 16 bytes each. Patterns, the contents of the carried element kinds, the key's line styles,
// its sort order, the rest of the view and the chart header are not in a snapshot.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/ColorKey.h"
#include "engine/ColorKeyColor.h"

namespace gmh {

inline constexpr int kMaxSnapPrefixNumber = 99;
inline constexpr int kMaxSnapshotNumber = 999;
inline constexpr size_t kSnapshotFileASize = 27044;
inline constexpr size_t kSpecialImageSize = 16;
inline constexpr int32_t kMaxSnapshotBlackboard = 1000;
// Capacities a snapshot may carry: the engine's own limit for lines and knots, and a bound for
// the kinds of older files (which stay empty) that keeps their arrays small.
inline constexpr int32_t kMaxSnapshotLineCapacity = 1000000;
inline constexpr int32_t kMaxSnapshotSpecialCapacity = 1000000;
inline constexpr int32_t kMaxSnapshotCarriedCapacity = 100000;

// "SNAP07" for 7.
std::string SnapPrefixFor(int number);
// "SNAP00A.000".
std::string SnapshotFileName(const std::string& prefix, char letter, int number);
// The name with its 7th character (the letter) replaced.
std::string WithSetLetter(const std::string& name, char letter);
std::string MarkerFileName(const std::string& prefix);

// Whether a name has the set form ("SNAPddL.ddd", any case).
bool IsSnapshotFileName(const std::string& name);
// Whether a name has the marker form ("SNAPddAA.REG", any case).
bool IsMarkerFileName(const std::string& name);
// Whether the name takes the prefix: prefix, at most two characters, a dot, anything.
bool TakesSnapPrefix(const std::string& name, const std::string& prefix);

// File A: counts, capacities and the color key.
struct SnapshotFileA {
    int32_t blackboardWidth = 0;
    int32_t blackboardHeight = 0;
    int32_t noOfSymbols = -1;
    int32_t noOfLines = -1;
    int32_t lineCount = -1, lineCapacity = 0;
    int32_t specialCount = -1, specialCapacity = 0;
    int32_t delGridCount = -1, delGridCapacity = 0;
    int32_t stitchCount = -1, stitchCapacity = 0;
    int32_t annotateCount = -1, annotateCapacity = 0;
    std::array<KeySymbol, kMaxSymbolEntry + 1> keySymbols{};
    std::array<ColorKeyColor, kMaxLineEntry + 1> lineFloss1{}, lineFloss2{};
    std::array<ColorKeyColor, kMaxSymbolEntry + 1> symbolFloss1{}, symbolFloss2{};

    std::vector<uint8_t> encode() const;
    // The file read back, or nothing when it is not a file A that fits a chart: wrong size,
    // sizes, counts or capacities out of range, or fields that disagree with their copies.
    static std::optional<SnapshotFileA> decode(std::span<const uint8_t> bytes);
};

} // namespace gmh
