#pragma once
// The search of the key editor's floss list: by number when the text starts with a digit (the
// row's number as a whole number equals the typed one: "310" finds "310", not "3100"), else by
// name (the text anywhere in the short name, letters compared in upper case). A repeated search
// for the same text goes on after the last hit and wraps to the top once; a text that matches
// nothing says "No match found" once. Row r of the list stands for entry order[r].
#include <cstdint>
#include <span>
#include <string>

#include "document/FlossEntry.h"

namespace gmh::colorkey {

class FlossSearch {
public:
    std::string LastSearchText;
    int32_t LastFoundRow = -1;

    // The row found, or -1 (the user has then been told why, under `title`). Rows past the
    // table's entries are passed over.
    int32_t Search(const std::string& text, std::span<const FlossEntry> entries, std::span<const int32_t> order,
                   int32_t rowCount, const std::string& title);

private:
    int32_t Scan(const std::string& s, int32_t start, std::span<const FlossEntry> entries,
                 std::span<const int32_t> order, int32_t rowCount) const;
};

} // namespace gmh::colorkey
