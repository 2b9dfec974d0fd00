#pragma once
// Paste from a chart file: the whole saved area of the selected pattern library, or one of its
// named patterns, put on the clipboard as a sparse block text ("GMHOME5,0"), ready for the
// ordinary paste. The library is not opened as a chart; every use reads its file again, through
// the one reader of chart files of every version (document/ChartFileSections.h).
//
// The block holds every key entry of the file (at most 5 line styles), the lines with both ends
// in the block, the special stitches in it and its stitched cells in file order, all at block
// coordinates (the block's first cell is column 0, row 0).
//
// Decisions:
//  - One pass with a growing buffer; the text is padded with blanks to the length the counts
//    give (a separate counting pass could fail and leave the writing pass with wrong counts).
//  - Nothing changes unless the whole file was read: a damaged file leaves the clipboard,
//    PasteWidth and PasteHeight as they were.
//  - A line end or special stitch belongs to the block when the point it stands for lies in the
//    block or on its border, as for copy; for anchors 0 to 3 this is the rule of whole and half
//    cells, and a quarter anchor on the border is placed where it lies.
//  - An element that names what the file's key does not hold is left out, as the chart reader
//    leaves it out (a part or special stitch beyond the symbol entries, and lines when the key
//    has no line style); a line style beyond the fifth becomes the first.
//  - The rectangle is held to the largest blackboard (1000 cells), so that every coordinate
//    fits its four digits.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/ElementRecords.h"

namespace gmh {

// What the block holds: cells with one, two and four symbol characters, lines and special
// stitches.
struct PasteFileCounts {
    int32_t oneChar = 0, twoChar = 0, fourChar = 0;
    int32_t lines = 0, specials = 0;
    friend bool operator==(const PasteFileCounts&, const PasteFileCounts&) = default;
};

// The block text of a chart file's bytes: the whole saved area for `patternIndex` -1, else the
// rectangle of `pattern` (its negative edges taken as 0). The version must lie in 5000..5050.
// Throws RuntimeError for a file that is short or damaged (a key of more than 108 symbols or, in
// a 5050 file, more than 5 line styles included). `width` and `height` get the block's size.
struct PasteFileText {
    std::string text;
    PasteFileCounts counts;
    int32_t width = 0;
    int32_t height = 0;
};
PasteFileText MakePasteFileText(std::span<const uint8_t> file, int32_t patternIndex, const PatternRecord& pattern);

// What the block of the library file at `path` would hold, and its size in PasteWidth and
// PasteHeight. Nothing (and no message) when the file cannot be read, is of another version or
// is damaged.
std::optional<PasteFileCounts> CountPasteFile(const std::string& path, int32_t patternIndex,
                                              const PatternRecord& pattern);

// Puts the block of pattern `patternIndex` of the selected library (sPatternLibraryFile,
// LibraryPatterns; -1 the whole file) on the clipboard, sets PasteWidth and PasteHeight and asks
// for the tool states to be updated. True when the clipboard now holds the block; false, with
// the clipboard as it was, for an index past the library's patterns (silently), a missing file
// ("File not found"), a file of another version (which also leaves no library selected) or a
// damaged one (with the reader's reason), all titled "Paste From File".
bool PasteFromFile(int32_t patternIndex);

} // namespace gmh
