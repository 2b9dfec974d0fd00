/*
 * Turns a chart file, or one pattern's rectangle of it, into the text of a clipboard block, which
 * can then be pasted like a copied one. MakePasteFileText does the conversion in a single pass: it
 * takes the file's sections in their stored order and appends the matching block sections, with
 * one write position running through all the helpers. PasteFromFile puts the text on the clipboard
 * and reports failures in messages; CountPasteFile runs the same conversion silently, for the
 * record counts alone. Both set PasteWidth and PasteHeight only once they have succeeded.
 */
#include "editing/PasteFromFile.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

#include "document/ChartFileSections.h"
#include "document/ErrorText.h"
#include "document/KeyEntryDefaults.h"
#include "document/PatternLibrary.h"
#include "editing/ClipboardBlock.h"
#include "editing/ClipboardCopy.h"
#include "editing/EditingHooks.h"
#include "platform/Clipboard.h"
#include "platform/FileIO.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh {

namespace {

const std::string kTitle = "Paste From File";
constexpr int32_t kLargestBoard = 1000;
constexpr int kClipboardRefused = 521;

void say(const std::string& text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle); }

// Ends the conversion from any depth. CountPasteFile turns the exception into an empty result,
// PasteFromFile into a message.
[[noreturn]] void damaged(const std::string& what)
{
    throw RuntimeError(errnum::kSubscriptOutOfRange, "The chart file is damaged: " + what, kTitle);
}

// The block: left and top its first column and row, right and bottom the grid lines past it.
struct FileBlock {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    // The box is inclusive, hence the - 1: left 2 and right 5 cover columns 2 to 4.
    CellBox cells() const { return {left, top, right - 1, bottom - 1}; }
    // The same point test the paste applies to line ends, so an end on the block's right or bottom
    // border line is kept.
    bool takes(const CellPoint& p) const { return PointInBlock(p, cells()); }
    CellPoint relative(CellPoint p) const
    {
        p.column -= left;
        p.row -= top;
        return p;
    }
};

FileBlock blockOf(const ChartHeader& header, int32_t patternIndex, const PatternRecord& pattern)
{
    FileBlock b;
    if (patternIndex >= 0) {
        b.left = std::clamp(pattern.left, 0, kLargestBoard);
        b.top = std::clamp(pattern.top, 0, kLargestBoard);
        // The lower bound is the clamped left, so the width cannot go negative: left 30 and right
        // 10 give right 30 and width 0. As left is at most kLargestBoard, the bounds given to
        // clamp stay in order.
        b.right = std::clamp(pattern.right, b.left, kLargestBoard);
        b.bottom = std::clamp(pattern.bottom, b.top, kLargestBoard);
    } else {
        // The whole chart starts at column and row 0, the defaults of left and top.
        b.right = std::clamp(header.iSavedWidth, 0, kLargestBoard);
        b.bottom = std::clamp(header.iSavedHeight, 0, kLargestBoard);
    }
    return b;
}

// The work arrays hold 108 symbol entries and 5 line styles; older files' extra line styles are
// read past by the reader.
void checkKeyLimits(const ChartHeader& header, const chartfile::Forms& forms)
{
    // The header stores the highest index, not the number of entries: 107 there means 108 symbols.
    if (header.iKeySymbolCount > chartfile::kMaxSymbolIndex)
        damaged("more than 108 symbols in its color key");
    if (forms.lineStyles == chartfile::LineStyleForm::KeyLines && header.iKeyLineCount > chartfile::kMaxLineIndex)
        damaged("more than 5 line styles in its color key");
}

// Blank-padded length of the text, from the header's key counts and what the block holds. A
// version that keeps no line styles has no count of them to trust: its header field is whatever
// the file holds there, so it pads for none.
size_t paddedLength(const ChartHeader& header, const chartfile::Forms& forms, const PasteFileCounts& n)
{
    // Adding 1 in 64 bits keeps the largest index from overflowing, and a negative index gives 0
    // entries: 4 becomes 5, -1 becomes 0.
    const auto count = [](int32_t upperIndex) { return static_cast<size_t>(std::max<int64_t>(int64_t{upperIndex} + 1, 0)); };
    const int32_t keyLines = forms.lineStyles == chartfile::LineStyleForm::None ? -1 : header.iKeyLineCount;
    // With no key entries, one line and two one-character cells this gives 959 + 22 + 20 = 1001.
    return 959 + 6 * count(keyLines) + 196 * count(header.iKeySymbolCount) +
           22 * static_cast<size_t>(n.lines) + 11 * static_cast<size_t>(n.specials) +
           10 * static_cast<size_t>(n.oneChar) + 11 * static_cast<size_t>(n.twoChar) +
           13 * static_cast<size_t>(n.fourChar);
}

// The color lists run parallel to the entries and must be as long. The counts written here are
// real sizes, not highest indexes.
void putKey(const ChartFileKey& key, std::string& text, size_t& pos)
{
    PutKeyCount(text, pos, static_cast<int32_t>(key.lines.size()));
    for (size_t i = 0; i < key.lines.size(); ++i) {
        PutKeyLine(key.lines[i], text, pos);
        PutColorKeyColor(key.lineColors1[i], text, pos);
        PutColorKeyColor(key.lineColors2[i], text, pos);
    }
    PutKeyCount(text, pos, static_cast<int32_t>(key.symbols.size()));
    for (size_t i = 0; i < key.symbols.size(); ++i) {
        PutKeySymbol(key.symbols[i], text, pos);
        PutColorKeyColor(key.symbolColors1[i], text, pos);
        PutColorKeyColor(key.symbolColors2[i], text, pos);
    }
}

// A count field written first as 0 and filled in once its records are written.
class CountField {
public:
    // The position is saved before PutNumber moves it on. An offset is kept, not a pointer,
    // because the text may move in memory as it grows.
    CountField(std::string& text, size_t& pos) : text_(text), at_(pos) { PutNumber(text, pos, 0, 6); }
    void fill(int32_t count)
    {
        // A local copy of the position is advanced, so the caller's own stays at the end of the
        // text.
        size_t p = at_;
        PutNumber(text_, p, count, 6);
    }

private:
    std::string& text_;
    size_t at_;
};

void putLines(const std::vector<LineRecord>& lines, const FileBlock& block, int32_t lastStyle, PasteFileText& out,
              size_t& pos)
{
    CountField field(out.text, pos);
    // Without line styles a line has nothing to refer to, so none is written and the count stays
    // 0.
    if (lastStyle >= 0)
        for (LineRecord line : lines) {
            // Both ends must lie in the block; a line crossing its border is left out whole, not
            // cut.
            if (!block.takes(line.start) || !block.takes(line.end))
                continue;
            line.start = block.relative(line.start);
            line.end = block.relative(line.end);
            // An unknown style becomes the first one, which exists because lastStyle is at least 0
            // here.
            if (line.keyLine < 0 || line.keyLine > lastStyle)
                line.keyLine = 0;
            PutLineRecord(line, out.text, pos);
            ++out.counts.lines;
        }
    field.fill(out.counts.lines);
}

void putSpecials(const std::vector<SpecialRecord>& specials, const FileBlock& block, size_t symbols,
                 PasteFileText& out, size_t& pos)
{
    CountField field(out.text, pos);
    for (SpecialRecord special : specials) {
        // Symbols are numbered from 1 with 0 for none, so with 3 entries the values 0 to 3 pass.
        if (!block.takes(special.position) || special.symbol > symbols)
            continue;
        special.position = block.relative(special.position);
        PutSpecialRecord(special, out.text, pos);
        ++out.counts.specials;
    }
    field.fill(out.counts.specials);
}

bool cellTaken(const CellFileRecord& c, const FileBlock& block, size_t symbols)
{
    // Unlike line ends, cells on the right or bottom border line are outside: with left 2 and
    // right 5, column 4 is taken and 5 is not. Parts follow the same numbering as the knots'
    // symbols.
    const auto& p = c.cell.part;
    return c.point.column >= block.left && c.point.column < block.right && c.point.row >= block.top &&
           c.point.row < block.bottom && c.cell.shape >= 1 && c.cell.shape <= 7 && p[0] <= symbols &&
           p[1] <= symbols && p[2] <= symbols && p[3] <= symbols;
}

void putCells(ChartFileSections& file, const FileBlock& block, size_t symbols, PasteFileText& out, size_t& pos)
{
    // Reserves for the most cells the remaining bytes can hold, at 13 characters for the longest
    // kind, so that the text need not grow again and again.
    out.text.reserve(pos + 13 * (file.remainingBytes() / file.forms().cellBytes) + 16);
    CellFileRecord c;
    while (file.nextCell(c)) {
        // Cells have no count field before them, so skipped ones need no correction; the tallies
        // below serve the padding and the caller.
        if (!cellTaken(c, block, symbols))
            continue;
        PutNumber(out.text, pos, c.point.column - block.left, 4);
        PutNumber(out.text, pos, c.point.row - block.top, 4);
        PutCellEntry(c.cell, out.text, pos);
        switch (SymbolCell::partsOfShape(c.cell.shape)) {
        case 1: ++out.counts.oneChar; break;
        case 2: ++out.counts.twoChar; break;
        default: ++out.counts.fourChar; break;
        }
    }
}

// The library file's bytes; nothing (after saying so, unless `quiet`) when it is not there or
// not of a version from 5000 to 5050, which also leaves no library selected.
std::optional<FileBytes> readLibraryFile(const std::string& path, bool quiet)
{
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as a missing file instead
    // of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (!quiet)
            say(ErrorText(errnum::kFileNotFound));
        return std::nullopt;
    }
    FileBytes bytes = ReadChartFileBytes(path);
    const ChartFileSections file(bytes);
    if (file.versionReadable())
        return bytes;
    if (!quiet) {
        say(file.version() < kOldestChartFileVersion ? "This is not a Gridmoor Home file"
                                                     : "This file was created by a later version of Gridmoor Home");
        // Only a version outside the range clears the selection, and only when not quiet; a
        // missing file leaves it as it was.
        sPatternLibraryName.clear();
        sPatternLibraryFile.clear();
    }
    return std::nullopt;
}

} // namespace

PasteFileText MakePasteFileText(std::span<const uint8_t> bytes, int32_t patternIndex, const PatternRecord& pattern)
{
    ChartFileSections file(bytes);
    if (!file.versionReadable())
        damaged("a version this program does not read");
    const ChartHeader header = file.header(ChartHeader{}, HeaderConversionContext{});
    checkKeyLimits(header, file.forms());
    // The result is not needed, but the patterns must be read to bring the reader to the key after
    // them.
    file.patterns(header);
    ChartFileKey key = file.key(header);
    // As the chart reader takes the entries in, and as the paste accepts them.
    ReplaceUnknownGlyphs(key);
    // One slot table serves all the lines, so each code is assigned with the earlier ones known.
    // This must come before putKey writes the lines.
    LineStyleSlots slots{};
    for (KeyLine& line : key.lines)
        AssignLineStyleCode(line, slots);
    const FileBlock block = blockOf(header, patternIndex, pattern);
    const size_t symbols = key.symbols.size();

    PasteFileText out;
    out.width = block.right - block.left;
    out.height = block.bottom - block.top;
    size_t pos = 0;
    PutBlockHeader(out.text, pos, kSparseBlockTag, out.width, out.height);
    putKey(key, out.text, pos);
    PutNumber(out.text, pos, 0, 6); // annotations
    // The last style index is -1 when the key has no line styles, which makes putLines write a
    // bare zero count.
    putLines(file.lines(header), block, static_cast<int32_t>(key.lines.size()) - 1, out, pos);
    putSpecials(file.specials(header), block, symbols, out, pos);
    file.skipDropped(header);
    PutNumber(out.text, pos, 0, 6); // deleted-grid records
    PutNumber(out.text, pos, 0, 6); // stitch records
    putCells(file, block, symbols, out, pos);
    // Padding only lengthens: text already longer than the computed length is kept whole.
    out.text.resize(std::max(out.text.size(), paddedLength(header, file.forms(), out.counts)), ' ');
    return out;
}

std::optional<PasteFileCounts> CountPasteFile(const std::string& path, int32_t patternIndex,
                                              const PatternRecord& pattern)
{
    try {
        const std::optional<FileBytes> bytes = readLibraryFile(path, true);
        if (!bytes)
            return std::nullopt;
        const PasteFileText block = MakePasteFileText(*bytes, patternIndex, pattern);
        // Set after the conversion, so a file that fails leaves the previous paste size in place.
        PasteWidth = block.width;
        PasteHeight = block.height;
        return block.counts;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

bool PasteFromFile(int32_t patternIndex)
{
    // iLibraryPatternCount is the highest index. A negative patternIndex passes and means the
    // whole chart, for which the empty record below is not looked at.
    if (patternIndex > iLibraryPatternCount)
        return false;
    // A copy, because readLibraryFile may clear sPatternLibraryFile while it still holds a
    // reference to its argument.
    const std::string path = sPatternLibraryFile;
    const PatternRecord pattern = patternIndex >= 0 ? LibraryPatterns[static_cast<size_t>(patternIndex)] : PatternRecord{};
    PasteFileText block;
    try {
        const std::optional<FileBytes> bytes = readLibraryFile(path, false);
        if (!bytes)
            return false;
        block = MakePasteFileText(*bytes, patternIndex, pattern);
    } catch (const RuntimeError& e) {
        say(e.description());
        return false;
    } catch (const std::bad_alloc&) {
        say("Out of memory");
        return false;
    }
    // The paste size changes only after the clipboard has taken the text, so that it keeps
    // describing the block that is there.
    if (!PutClipboardBlockText(block.text)) {
        say("Could not complete clipboard copy" + std::to_string(kClipboardRefused));
        return false;
    }
    PasteWidth = block.width;
    PasteHeight = block.height;
    CurrentEditingHooks().UpdateToolStates();
    return true;
}

} // namespace gmh
