/*
 * Turns parts of a chart into the fixed-width fields of a clipboard text block, and reads such a
 * block back into a ClipboardBlockContents. Writers and parsers work at a position the caller
 * holds and move it past what they handled, so fields must be read in exactly the order they were
 * written. The writers bring numbers into the range of their fields, while the readers throw
 * BlockFormatError on malformed fields. ReadClipboardBlock takes the tag, header, color key,
 * element sections and cells in that order, because the elements and cells are checked against the
 * key, and it turns the exception into a fault in its result.
 */
#include "editing/ClipboardBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh {

int32_t PasteWidth = 0;
int32_t PasteHeight = 0;

// ---- writing -------------------------------------------------------------------------------

void PutBytes(std::string& text, size_t& pos, std::string_view bytes)
{
    // The text grows with blanks only when the bytes reach past its end. Inside a text sized
    // beforehand they overwrite in place, so later content keeps its position and what is never
    // written stays as it was.
    if (text.size() < pos + bytes.size())
        text.resize(pos + bytes.size(), ' ');
    text.replace(pos, bytes.size(), bytes);
    pos += bytes.size();
}

void PutByte(std::string& text, size_t& pos, uint8_t byte)
{
    const char c = static_cast<char>(byte);
    // The length is given outright, so a byte of code 0 is written like any other instead of
    // ending the string.
    PutBytes(text, pos, std::string_view(&c, 1));
}

// Writes exactly `width` characters by capping the value, since an extra digit would shift every
// field after it. With width 4, 12345 becomes 9999. A minus sign uses up one place, so the cap
// drops to 9999 / 10 = 999 and -1234 becomes -999.
void PutNumber(std::string& text, size_t& pos, int64_t value, int width)
{
    int64_t largest = 1;
    for (int i = 0; i < width; ++i)
        largest *= 10;
    --largest;
    if (value >= 0) {
        PutBytes(text, pos, FormatZeroPadded(std::min(value, largest), width));
        return;
    }
    PutByte(text, pos, '-');
    PutBytes(text, pos, FormatZeroPadded(std::min(-value, largest / 10), width - 1));
}

// ReadClipboardBlock looks for the width right after as many characters as kDenseBlockTag has, so
// a tag of any other length would make it misread the whole block.
void PutBlockHeader(std::string& text, size_t& pos, std::string_view tag, int32_t width, int32_t height)
{
    PutBytes(text, pos, tag);
    PutNumber(text, pos, width, 4);
    PutNumber(text, pos, height, 4);
}

// Stores the count plus one in a single byte, so an empty section is code 1 and code 0 is never
// written. takeKeyCount undoes the shift: four entries are written as code 5 and read back as 4.
void PutKeyCount(std::string& text, size_t& pos, int32_t entries)
{
    PutByte(text, pos, static_cast<uint8_t>(std::clamp(entries + 1, 1, 255)));
}

// factor2 goes before factor1, the order ParseKeyLine expects. A factor that is infinite or not a
// number is written as 0, because clamping cannot bring a NaN into range.
void PutKeyLine(const KeyLine& line, std::string& text, size_t& pos)
{
    // Held to what the two-digit fields take, as the paste reads them (a damaged entry's factor
    // may be any float, even one no Long holds).
    const auto field = [](float value) { return std::isfinite(value) ? CLng(std::clamp(value, 0.0f, 99.0f)) : 0; };
    PutNumber(text, pos, std::clamp(line.style, 0, 99), 2);
    PutNumber(text, pos, field(line.factor2), 2);
    PutNumber(text, pos, field(line.factor1), 2);
}

// The glyph is shifted by one and the spare values by two, and ParseKeySymbol subtracts the same
// amounts. A spare value of -1 thus travels as code 1 and -2 as code 0; values from -2 to 253
// survive the round trip, and others are moved to the nearer end.
void PutKeySymbol(const KeySymbol& symbol, std::string& text, size_t& pos)
{
    // Widened first: a damaged entry's field may hold the largest Long.
    PutByte(text, pos, static_cast<uint8_t>(std::clamp<int64_t>(int64_t{symbol.glyph} + 1, 1, 255)));
    for (int32_t value : symbol.spare)
        PutByte(text, pos, static_cast<uint8_t>(std::clamp<int64_t>(int64_t{value} + 2, 0, 255)));
}

namespace {

template <size_t N>
void putField(std::string& text, size_t& pos, const uint8_t (&field)[N])
{
    // All N bytes are copied without looking for a terminator, because takeField reads the same
    // fixed length back.
    PutBytes(text, pos, std::string_view(reinterpret_cast<const char*>(field), N));
}

} // namespace

void PutColorKeyColor(const ColorKeyColor& color, std::string& text, size_t& pos)
{
    // A negative red marks an entry without a color. It shrinks to the single flag byte, and
    // ParseColorKeyColor stops after that byte too and sets red to -1 again.
    if (color.red < 0) {
        PutByte(text, pos, kNoSymbolChar);
        return;
    }
    // Any flag other than kNoSymbolChar tells the reader that the full set of color fields
    // follows.
    PutByte(text, pos, ' ');
    putField(text, pos, color.number);
    putField(text, pos, color.longName);
    putField(text, pos, color.shortName);
    putField(text, pos, color.company);
    putField(text, pos, color.equivalent);
    // A chart may hold components no block field can (a damaged file's negative green, say); they
    // are written as the nearest value the paste accepts rather than as a block it refuses.
    for (int32_t value : {color.red, color.green, color.blue, color.family, color.item, color.strands})
        PutNumber(text, pos, std::clamp(value, 0, 999), 3);
}

namespace {

void putPoint(const CellPoint& point, std::string& text, size_t& pos)
{
    PutNumber(text, pos, point.column, 4);
    PutNumber(text, pos, point.row, 4);
    PutNumber(text, pos, point.anchor, 2);
}

// In the chart's records 0 means no symbol, but the parsers refuse character code 0, so it is
// swapped for kNoSymbolChar.
uint8_t symbolChar(uint8_t entryPlusOne) { return entryPlusOne == 0 ? kNoSymbolChar : entryPlusOne; }

} // namespace

// A point takes 4 + 4 + 2 characters, so the record is 10 + 10 + 2 = 22 long. The style is a
// zero-based index into the block's line styles.
void PutLineRecord(const LineRecord& line, std::string& text, size_t& pos)
{
    putPoint(line.start, text, pos);
    putPoint(line.end, text, pos);
    PutNumber(text, pos, line.keyLine, 2);
}

void PutSpecialRecord(const SpecialRecord& special, std::string& text, size_t& pos)
{
    putPoint(special.position, text, pos);
    PutByte(text, pos, symbolChar(special.symbol));
}

// The shape digit alone tells the reader how many part characters follow, as there is no separator
// between cells.
void PutCellEntry(const SymbolCell& cell, std::string& text, size_t& pos)
{
    PutByte(text, pos, static_cast<uint8_t>('0' + std::min<uint8_t>(cell.shape, 9)));
    const int parts = SymbolCell::partsOfShape(cell.shape);
    for (int i = 0; i < parts; ++i)
        PutByte(text, pos, symbolChar(cell.part[static_cast<size_t>(i)]));
}

// NoOfLines and NoOfSymbols serve here as the highest index, not as a count, hence the + 1 and the
// inclusive loops. With NoOfLines() at 3, entries 0 to 3 are written after a count of 4. The line
// styles must come before the symbols, as in readKey.
void PutColorKey(const CColorKey& key, std::string& text, size_t& pos)
{
    PutKeyCount(text, pos, key.NoOfLines() + 1);
    for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
        PutKeyLine(key.GetKeyLine(i), text, pos);
        PutColorKeyColor(key.GetLineFloss(i), text, pos);
        PutColorKeyColor(key.GetLineFloss2(i), text, pos);
    }
    PutKeyCount(text, pos, key.NoOfSymbols() + 1);
    for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
        PutKeySymbol(key.GetKeySymbol(i), text, pos);
        PutColorKeyColor(key.GetSymbolFloss(i), text, pos);
        PutColorKeyColor(key.GetSymbolFloss2(i), text, pos);
    }
}

// ---- reading -------------------------------------------------------------------------------

namespace {

[[noreturn]] void refuse(const std::string& what) { throw BlockFormatError(what); }

// The single gate for advancing through the text: every reader gets its characters here, so none
// reads past the end. The position is tested first because the unsigned subtraction would
// otherwise wrap to a huge remainder. On refusal the position has not moved. The result is a view
// into the text, not a copy.
std::string_view take(std::string_view text, size_t& pos, size_t length, const char* what)
{
    if (pos > text.size() || text.size() - pos < length)
        refuse(std::string("The text ends inside ") + what + ".");
    const std::string_view field = text.substr(pos, length);
    pos += length;
    return field;
}

uint8_t takeByte(std::string_view text, size_t& pos, const char* what)
{
    return static_cast<uint8_t>(take(text, pos, 1, what)[0]);
}

// A number field: blanks, or an optional minus sign and digits followed only by blanks.
int32_t takeNumber(std::string_view text, size_t& pos, size_t width, const char* what)
{
    const std::string_view field = take(text, pos, width, what);
    size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    // A field left entirely blank counts as 0 rather than as an error.
    if (i == field.size())
        return 0;
    const bool negative = field[i] == '-';
    if (negative)
        ++i;
    const size_t firstDigit = i;
    // The widest field requested in this code has six characters, so the value stays at or below
    // 999999 and cannot overflow.
    int32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    // "-12 " gives -12, while "1 2 " is refused for the digit after the blank and a lone "-" for
    // having no digits.
    const bool blanksAfter = std::all_of(field.begin() + static_cast<ptrdiff_t>(i), field.end(), [](char c) { return c == ' '; });
    if (i == firstDigit || !blanksAfter)
        refuse(std::string("A number field of ") + what + " holds no number.");
    return negative ? -value : value;
}

int32_t takeNonNegative(std::string_view text, size_t& pos, size_t width, const char* what)
{
    const int32_t value = takeNumber(text, pos, width, what);
    if (value < 0)
        refuse(std::string("A negative number stands in ") + what + ".");
    return value;
}

template <size_t N>
void takeField(uint8_t (&field)[N], std::string_view text, size_t& pos, const char* what)
{
    const std::string_view bytes = take(text, pos, N, what);
    std::memcpy(field, bytes.data(), N);
}

// Column and row may be negative, but the anchor may not, since it is narrowed to a byte. Its two
// digits reach at most 99, which fits.
void takePoint(CellPoint& point, std::string_view text, size_t& pos, const char* what)
{
    point.column = takeNumber(text, pos, 4, what);
    point.row = takeNumber(text, pos, 4, what);
    point.anchor = static_cast<uint8_t>(takeNonNegative(text, pos, 2, what));
}

} // namespace

void ParseKeyLine(KeyLine& line, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a line-style entry";
    line.style = takeNonNegative(text, pos, 2, what);
    line.factor2 = static_cast<float>(takeNonNegative(text, pos, 2, what));
    line.factor1 = static_cast<float>(takeNonNegative(text, pos, 2, what));
}

void ParseKeySymbol(KeySymbol& symbol, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a symbol entry";
    // Code 0 turns into -1 here and is refused by the range test below.
    symbol.glyph = takeByte(text, pos, what) - 1;
    if (symbol.glyph < 0 || symbol.glyph > kMaxGlyphCode)
        refuse("A symbol entry has a glyph code outside 0 to 174.");
    for (int32_t& value : symbol.spare)
        value = takeByte(text, pos, what) - 2;
}

void ParseColorKeyColor(ColorKeyColor& color, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a color";
    if (takeByte(text, pos, what) == kNoSymbolChar) {
        // The entry may hold an earlier color, so everything is cleared before red is set to -1,
        // the mark PutColorKeyColor tests for.
        std::memset(static_cast<void*>(&color), 0, sizeof color);
        color.red = -1;
        return;
    }
    takeField(color.number, text, pos, what);
    takeField(color.longName, text, pos, what);
    takeField(color.shortName, text, pos, what);
    takeField(color.company, text, pos, what);
    takeField(color.equivalent, text, pos, what);
    color.red = takeNonNegative(text, pos, 3, what);
    color.green = takeNonNegative(text, pos, 3, what);
    color.blue = takeNonNegative(text, pos, 3, what);
    // Red goes in the lowest byte, then green, then blue: 255, 128, 0 gives 255 + 256 * 128 =
    // 33023. Three digits allow up to 999, so each part is capped here to keep it from spilling
    // into the next byte; the separate components keep the value read.
    color.rgb = std::min(color.red, 255) + 256 * std::min(color.green, 255) + 65536 * std::min(color.blue, 255);
    color.family = takeNonNegative(text, pos, 3, what);
    color.item = takeNonNegative(text, pos, 3, what);
    color.strands = takeNonNegative(text, pos, 3, what);
}

void ParseAnnotationRecord(AnnotateRecord& annotation, std::string_view text, size_t& pos)
{
    constexpr const char* what = "an annotation record";
    // The nine-character fields go through Val, not takeNumber, so they can carry fractions and
    // takeNumber's rule about stray characters does not apply to them.
    annotation.x = static_cast<float>(Val(take(text, pos, 9, what)));
    annotation.y = static_cast<float>(Val(take(text, pos, 9, what)));
    // With one character per field, only a digit or a blank passes; a minus sign alone would be
    // refused.
    for (int32_t* value : {&annotation.bold, &annotation.underline, &annotation.italic, &annotation.frameFlag,
                           &annotation.frameShape, &annotation.angle})
        *value = takeNumber(text, pos, 1, what);
    annotation.size = static_cast<float>(Val(take(text, pos, 9, what)));
    takeField(annotation.fontName, text, pos, what);
    takeField(annotation.text, text, pos, what);
}

void ParseLineRecord(LineRecord& line, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a line record";
    takePoint(line.start, text, pos, what);
    takePoint(line.end, text, pos, what);
    line.keyLine = takeNonNegative(text, pos, 2, what);
}

void ParseSpecialRecord(SpecialRecord& special, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a special-stitch record";
    takePoint(special.position, text, pos, what);
    const uint8_t symbol = takeByte(text, pos, what);
    // This checks only the general range of codes. Whether the block really holds the named entry
    // is checked by readElements, which knows the key.
    if (symbol == 0 || (symbol > kMaxBlockSymbols && symbol != kNoSymbolChar))
        refuse("A special stitch names no symbol entry from 1 to 108.");
    special.symbol = symbol == kNoSymbolChar ? 0 : symbol;
}

void ParseDelGridRecord(DelGridRecord& entry, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a deleted-grid record";
    entry.column = takeNumber(text, pos, 4, what);
    entry.row = takeNumber(text, pos, 4, what);
    entry.value = takeNumber(text, pos, 1, what);
}

void ParseStitchRecord(StitchRecord& stitch, std::string_view text, size_t& pos)
{
    constexpr const char* what = "a stitch record";
    takePoint(stitch.start, text, pos, what);
    takePoint(stitch.end, text, pos, what);
    for (int32_t* value : {&stitch.value1, &stitch.kind, &stitch.value2})
        *value = takeNumber(text, pos, 2, what);
    for (int32_t* value : {&stitch.pair1[0], &stitch.pair1[1], &stitch.pair2[0], &stitch.pair2[1]})
        *value = takeNumber(text, pos, 5, what);
}

// Symbol codes are one-based. With five entries in the block, code 5 is accepted and code 6
// refused.
void ParseCellSymbol(uint8_t& part, std::string_view text, size_t& pos, int32_t symbolEntries)
{
    const int32_t v = takeByte(text, pos, "a cell entry");
    part = 0;
    if (v == 0)
        refuse("A cell part is the character of code 0.");
    // This test must come before the one against symbolEntries. A key never holds more than
    // kMaxBlockSymbols entries, so the codes that mean no symbol would otherwise be refused as
    // unknown entries.
    if (v - 1 >= kMaxBlockSymbols)
        return; // a part without a symbol
    if (v > symbolEntries)
        refuse("A cell part names a symbol entry the block does not hold.");
    part = static_cast<uint8_t>(v);
}

bool HasBlockTag(std::string_view text, bool* dense)
{
    // Filled in whatever the function returns, so it is meaningful only together with a true
    // result. Callers that don't need it may pass null.
    if (dense)
        *dense = text.substr(0, kDenseBlockTag.size()) == kDenseBlockTag;
    return ClassifyClipboardText(text) == ClipboardContent::Block;
}

namespace {

// The count of a key section: char(entries + 1); codes 0 and 1 mean none.
int32_t takeKeyCount(std::string_view text, size_t& pos, int32_t most, const char* what)
{
    const int32_t entries = std::max(takeByte(text, pos, "the color key") - 1, 0);
    if (entries > most)
        refuse(std::string("The block holds more ") + what + " than a color key can.");
    return entries;
}

// An element section's count, checked against what the rest of the text can hold.
int32_t takeCount(std::string_view text, size_t& pos, size_t recordLength, const char* what)
{
    // Checking the count against the remaining characters happens before the callers resize their
    // vectors, so a short text with a count of 999999 is refused instead of causing a large
    // allocation.
    const int32_t count = takeNonNegative(text, pos, 6, what);
    if (static_cast<size_t>(count) * recordLength > text.size() - pos)
        refuse(std::string("The text is too short for its ") + what + ".");
    return count;
}

void readKey(ClipboardBlockContents& block, std::string_view text, size_t& pos)
{
    block.keyLines.resize(static_cast<size_t>(takeKeyCount(text, pos, kMaxBlockLineStyles, "line styles")));
    for (BlockKeyLine& entry : block.keyLines) {
        ParseKeyLine(entry.line, text, pos);
        ParseColorKeyColor(entry.color1, text, pos);
        ParseColorKeyColor(entry.color2, text, pos);
    }
    block.keySymbols.resize(static_cast<size_t>(takeKeyCount(text, pos, kMaxBlockSymbols, "symbols")));
    for (BlockKeySymbol& entry : block.keySymbols) {
        ParseKeySymbol(entry.symbol, text, pos);
        // Only the glyph code of a pasted symbol counts; the rest is a new entry's.
        const int32_t glyph = entry.symbol.glyph;
        // The spare values still had to be parsed to move the position to the colors; resetting
        // the entry then discards them.
        entry.symbol = KeySymbol{};
        entry.symbol.glyph = glyph;
        ParseColorKeyColor(entry.color1, text, pos);
        ParseColorKeyColor(entry.color2, text, pos);
    }
}

void readElements(ClipboardBlockContents& block, std::string_view text, size_t& pos)
{
    // Annotations, deleted-grid entries and stitches are parsed into a scratch record and dropped.
    // Parsing them moves the position to the next section and still refuses a block whose records
    // are malformed.
    AnnotateRecord annotation;
    for (int32_t n = takeCount(text, pos, kAnnotationRecordLength, "annotation records"); n > 0; --n)
        ParseAnnotationRecord(annotation, text, pos);
    block.lines.resize(static_cast<size_t>(takeCount(text, pos, kLineRecordLength, "line records")));
    for (LineRecord& line : block.lines) {
        ParseLineRecord(line, text, pos);
        // Styles count from 0 but symbols from 1, with 0 for none, so the two limits differ. With
        // three of each, a line may name 0 to 2 and a special stitch 0 to 3.
        if (line.keyLine >= static_cast<int32_t>(block.keyLines.size()))
            refuse("A line names a line style the block does not hold.");
    }
    block.specials.resize(static_cast<size_t>(takeCount(text, pos, kSpecialRecordLength, "special-stitch records")));
    for (SpecialRecord& special : block.specials) {
        ParseSpecialRecord(special, text, pos);
        if (static_cast<size_t>(special.symbol) > block.keySymbols.size())
            refuse("A special stitch names a symbol entry the block does not hold.");
    }
    DelGridRecord deleted;
    for (int32_t n = takeCount(text, pos, kDelGridRecordLength, "deleted-grid records"); n > 0; --n)
        ParseDelGridRecord(deleted, text, pos);
    StitchRecord stitch;
    for (int32_t n = takeCount(text, pos, kStitchRecordLength, "stitch records"); n > 0; --n)
        ParseStitchRecord(stitch, text, pos);
}

// A cell entry; false for shape 0, which leaves the chart's cell as it is.
bool readCellEntry(SymbolCell& cell, std::string_view text, size_t& pos, int32_t symbolEntries)
{
    const char digit = static_cast<char>(takeByte(text, pos, "a cell entry"));
    if (digit < '0' || digit > '0' + kMaxShape)
        refuse("A cell has no stitch shape from 0 to 7.");
    // readDenseCells reuses one entry for all its cells, so without this reset a shape with fewer
    // parts would keep leftover symbols of the cell before.
    cell = SymbolCell{};
    cell.shape = static_cast<uint8_t>(digit - '0');
    for (int i = 0; i < SymbolCell::partsOfShape(cell.shape); ++i)
        ParseCellSymbol(cell.part[static_cast<size_t>(i)], text, pos, symbolEntries);
    return cell.shape != kShapeEmpty;
}

void readDenseCells(ClipboardBlockContents& block, std::string_view text, size_t& pos)
{
    const auto symbols = static_cast<int32_t>(block.keySymbols.size());
    // Each cell needs at least its shape digit, so a block of 40 by 30 needs 1200 characters or
    // more. The symbol characters of the parts are checked as they are read.
    if (static_cast<int64_t>(block.width) * block.height > static_cast<int64_t>(text.size() - pos))
        refuse("The text is too short for the cells of its size.");
    BlockCell entry;
    // Dense entries carry no coordinates; the place in the text gives them, column by column with
    // the rows running fastest. Shape 0 takes up its character but adds no cell to the list.
    for (entry.column = 0; entry.column < block.width; ++entry.column)
        for (entry.row = 0; entry.row < block.height; ++entry.row)
            if (readCellEntry(entry.cell, text, pos, symbols))
                block.cells.push_back(entry);
}

void readSparseCells(ClipboardBlockContents& block, std::string_view text, size_t& pos)
{
    const auto symbols = static_cast<int32_t>(block.keySymbols.size());
    while (pos < text.size()) {
        // Blanks must be detected before takeNumber, which would read them as column 0. A written
        // column is padded with zeros, so it is never mistaken for the end.
        const std::string_view next = text.substr(pos, 4);
        if (next.find_first_not_of(' ') == std::string_view::npos)
            break; // the trailing blanks
        BlockCell entry;
        entry.column = takeNumber(text, pos, 4, "a cell record");
        entry.row = takeNumber(text, pos, 4, "a cell record");
        if (readCellEntry(entry.cell, text, pos, symbols))
            block.cells.push_back(entry);
    }
}

} // namespace

BlockReading ReadClipboardBlock(std::string_view text)
{
    BlockReading reading;
    ClipboardBlockContents& block = reading.block;
    // This call also sets block.dense, which later chooses the cell reader.
    if (!HasBlockTag(text, &block.dense)) {
        reading.fault = BlockFault::WrongTag;
        return reading;
    }
    try {
        size_t pos = kDenseBlockTag.size();
        block.width = takeNonNegative(text, pos, 4, "the header");
        block.height = takeNonNegative(text, pos, 4, "the header");
        readKey(block, text, pos);
        readElements(block, text, pos);
        if (block.dense)
            readDenseCells(block, text, pos);
        else
            readSparseCells(block, text, pos);
    } catch (const BlockFormatError& e) {
        // Replacing the whole result throws away what was read before the fault, so a caller never
        // receives half a block.
        reading = BlockReading{BlockFault::Malformed, e.what(), {}};
    }
    return reading;
}

} // namespace gmh
