#pragma once
// The floss tables the program knows (the table list) and the current table in memory.
//
// Tables are the .CLR files of the per-user data folder (gmh::paths::userDataFolder()); the
// shipped tables are copied there when the user has none of that name, so the user's own
// copies, edited or not, are never replaced. Tables 0 and 1 are always GMDMC.CLR and
// GMCUSTOM.CLR; further tables follow in name order, so a table keeps its number from one run
// to the next. File names are matched without regard to case and kept as found on disk.
//
// Reading and writing never leave a mixed state: a table is read completely into temporaries
// and becomes current only when the whole file was good; a bad file is reported and the table
// read before stays current (iFlossTableCur goes back to it). A write goes to a temporary file
// that replaces the table only once it is complete; a failed write is reported and the old file
// stays as it was.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "document/FlossEntry.h"

namespace gmh {

inline constexpr int kMaxFlossTables = 20;
// Upper bound of the entry arrays before any table needed more.
inline constexpr int32_t kFlossArraysInitialUpperBound = 500;

struct FlossTableInfo {
    int16_t Version = 0;     // as listed; 5000 for tables 0 and 1
    uint8_t Company[3];
    uint8_t TableName[15];   // shown on the table's tool and in the floss-company lists
    std::string FileName;    // the file's name without ".CLR", as found on disk
    int16_t Modified = 0;    // -1: changed by the floss table editor since it was read

    FlossTableInfo();
};

// The table list; entry i belongs to the tool "TT" followed by i as two digits.
extern std::array<FlossTableInfo, kMaxFlossTables> FlossTables;
// Highest listed index; -1 = no tables.
extern int32_t iFlossTableLast;
// Index of the current table; callers set it, then call ReadFlossTable.
extern int32_t iFlossTableCur;

// The current table: its header as read (LastIndex = last entry index), its entries, their
// colors (red + 256 * green + 65536 * blue) and the display order (position -> entry index).
// The three arrays always have the same size, at least LastIndex + 1; they start with the upper
// bound 500 and only grow.
extern FlossTableHeader FlossHeader;
extern std::vector<FlossEntry> FlossEntries;
extern std::vector<int32_t> FlossRGB;
extern std::vector<int32_t> FlossSortIndex;

// The folder the tables are listed, read and written in: the per-user data folder.
std::filesystem::path FlossTableFolder();

// The file of listed table `table`: its name as found on disk, or its FileName + ".CLR" in the
// table folder when it is gone.
std::filesystem::path FlossTableFile(int32_t table);

// Copies each shipped table (shipped data folder, "floss") that the table folder does not hold
// under any spelling of its name. Failures are left for ListFlossTables to notice.
void CopyShippedFlossTables();

// Builds the table list (after copying the shipped tables the user lacks). Shows
// "The GMDMC.CLR file is missing and must be present" (or its GMCUSTOM.CLR twin) and leaves the
// list empty when a required table is missing.
void ListFlossTables();

// Reads table iFlossTableCur into the current table, sorts it for display and sets the
// "Floss Company" option. Returns false when the file could not be read whole; the user has
// then been told, and the table in memory and iFlossTableCur are those of the table read before.
bool ReadFlossTable();

// The entries of the shipped DMC table (GMDMC.CLR of the shipped data folder) as the program
// reads table 0, for measuring and checking against DMC without the user's tables. Empty when
// the file cannot be read whole.
std::vector<FlossEntry> ShippedDmcEntries();

// Rebuilds FlossSortIndex: by family and item when byFamily is non-zero, else by color number.
void SortFlossTable(int32_t byFamily);

// Writes the current table to its file in color-number order (version 5040). Returns false when
// the file could not be written; the user has been told and the old file is unchanged.
bool WriteFlossTable();

} // namespace gmh
