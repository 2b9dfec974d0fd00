#pragma once
// Named patterns of a pattern library: rectangles of the chart kept under a name, whose outlines
// the chart window draws and which paste from a chart file takes one by one. Naming stores the
// selection as a new pattern; the pattern list renames and deletes them. None of these changes
// is undone by Undo; each marks the chart modified.
//
// A pattern's left and top are its first column and row; its right and bottom are the grid
// lines just past its last column and row.
//
// Names are Windows-1252 bytes in a 100-byte field, padded with blanks; what the user types
// arrives as UTF-8 and is converted first.
//
// Decision: a new name is trimmed and cut to the 100 bytes the field keeps before it is compared
// with the others (naming compared the whole entry, so two stored names could come out equal),
// the same way Rename does.
#include <cstdint>
#include <optional>
#include <string>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"

namespace gmh {

inline constexpr size_t kPatternNameBytes = 100;

// "Name A Pattern": the selected area of the chart under a name asked for with an input box
// (title "Name Pattern"). Refused with a message, nothing changed, when nothing is selected, no
// name is entered or the name is taken. True when a pattern was added.
bool NameAPattern(CGMGraph& graph, ChartView& view, const EditState& edit);

// The pattern's name field as the list shows it: all 100 characters, trailing blanks included,
// as UTF-8.
std::string PatternListText(const PatternRecord& pattern);

// Asks for a new name for pattern `index` (title "Rename Pattern") and stores it. Nothing when
// the entry is empty or cancelled, or the name belongs to another pattern (after saying so);
// else the pattern's new list text.
std::optional<std::string> RenamePattern(CGMGraph& graph, ChartView& view, int32_t index);

// Deletes pattern `index`; the chart object moves its last pattern into that place. Gives the
// index that pattern had before (the list item that named it now names `index`).
int32_t DeletePatternFromList(CGMGraph& graph, ChartView& view, int32_t index);

} // namespace gmh
