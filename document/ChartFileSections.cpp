/*
 * Reads a chart file section by section from one shared reader and turns older records into
 * current ones. The constructor takes the version and picks the record forms, and header() yields
 * the counts that later readers need. A section reader starts where the previous one stopped, so
 * they must be called in file order, with key() before specials and cells because it fills the
 * symbol map. Cells come last, singly through nextCell() or as a block through cells(). The free
 * functions near the end read just the start of a file to bound its size before loading it whole.
 */
#include "document/ChartFileSections.h"

#include <algorithm>
#include <string>

#include "document/ChartFileOldVersions.h"
#include "document/FlossConversion.h"
#include "document/FlossEntry.h"
#include "document/KeyEntryDefaults.h"
#include "document/ViewRecords.h"
#include "engine/EngineStore.h"
#include "platform/FileIO.h"

namespace gmh {

using namespace chartfile;

namespace {

// For values that contradict the format; tooShort() is for data that ends early. The two carry
// different error numbers, so a caller can tell them apart.
[[noreturn]] void damaged(const std::string& what)
{
    throw RuntimeError(errnum::kSubscriptOutOfRange, "The chart file is damaged: " + what, "Read Chart");
}

[[noreturn]] void tooShort()
{
    throw RuntimeError(errnum::kInputPastEnd, RuntimeError::describe(errnum::kInputPastEnd), "Read Chart");
}

// Runs in the constructor's initializer list, before the forms are known, so it checks its own
// length. It consumes the two bytes, which leaves the reader at the header.
int16_t readVersion(ByteReader& in)
{
    if (in.remaining() < 2)
        tooShort();
    return in.i16();
}

// An old file's cell in today's numbering and shape codes; `renumber` gives the key entry + 1
// that each of the file's symbol records became, of a key of `keyEntries` entries.
void convertOldCell(CellFileRecord& cell, const std::array<uint8_t, 109>& renumber, uint8_t keyEntries)
{
    auto& parts = cell.cell.part;
    for (uint8_t& p : parts) {
        // 0 marks an unused part and must stay 0; the map would turn it into 1.
        if (p == 0)
            continue;
        if (p >= renumber.size())
            damaged("a symbol number above 108");
        p = renumber[p];
    }
    // Old files store the shape as the character "0" to "6" for shapes 1 to 7.
    const int shape = cell.cell.shape - 47;
    // The character "0" is 48, so it gives 1, and "6" gives 7. A stored 47 gives 0 and is accepted
    // as well; only values below 47 fall through.
    if (shape >= 0) {
        cell.cell.shape = static_cast<uint8_t>(shape);
        return;
    }
    // The mark alone lets the cell through, and the error is raised only if the parts all lie
    // within the key. In a map filled by key() that fails only for an empty key, where a nonzero
    // part becomes 1 against 0 entries.
    cell.cell.shape = kUnconvertibleShape;
    if (std::all_of(parts.begin(), parts.end(), [&](uint8_t p) { return p <= keyEntries; }))
        throw RuntimeError(errnum::kOverflow, RuntimeError::describe(errnum::kOverflow), "Read Chart");
}

} // namespace

ChartFileSections::ChartFileSections(std::span<const uint8_t> file)
    : in_(file), version_(readVersion(in_)), forms_(FormsForVersion(version_))
{
    // A symbol number without a record in the key maps to the first entry. Slot 0 keeps this 1 for
    // good, which decides what renumbered() returns for symbol 0 when zero does not stay.
    renumber_.fill(1);
}

// Guards a section before it is read or memory is reserved for it. Counts are upper indexes: -1 is
// an empty list and needs no bytes, 9 means ten records. The product is formed in 64 bits so that
// a huge count cannot wrap and pass.
void ChartFileSections::needRecords(int32_t upperIndex, size_t bytes, const char* what) const
{
    if (upperIndex < -1)
        damaged(std::string("a negative count of ") + what);
    if ((int64_t{upperIndex} + 1) * static_cast<int64_t>(bytes) > static_cast<int64_t>(in_.remaining()))
        tooShort();
}

// Gives an upper bound, not the exact size: the sections by their counts plus cells for the
// largest possible grid. It must be kept in step with the section readers, because a section added
// there but not here could get a valid file refused as too large.
uint64_t ChartFileSections::mostFileBytes(const ChartHeader& h) const
{
    // Records of an upper index; a count below -1 is refused when its section is read.
    const auto records = [](int32_t upperIndex, uint64_t bytes) {
        // Negative results are raised to 0 before the cast; otherwise a count of -5 would become
        // an enormous unsigned number.
        return static_cast<uint64_t>(std::max<int64_t>(int64_t{upperIndex} + 1, 0)) * bytes;
    };
    uint64_t total = 2 + forms_.headerBytes;
    total += records(h.iPatternCount, forms_.patternBytes);
    if (forms_.oldSymbolEntries) {
        total += records(h.iKeySymbolCount, kOldSymbolEntryBytes + (forms_.symbolOrderTable ? kSymbolOrderBytes : 0));
        total += records(h.iKeyFlossCount, forms_.flossList == FlossListForm::Color70 ? kOldColorBytes : kFlossRecordBytes);
    } else {
        total += records(h.iKeySymbolCount, kKeySymbolBytes + kColorBytes * static_cast<uint64_t>(forms_.symbolColorsPerEntry));
    }
    switch (forms_.lineStyles) {
    case LineStyleForm::None: break;
    // Each entry has one style record and two colors, as key() reads them.
    case LineStyleForm::KeyLines: total += records(h.iKeyLineCount, kKeyLineBytes + 2 * kColorBytes); break;
    case LineStyleForm::Color70: total += records(h.iKeyLineCount, kOldColorBytes); break;
    case LineStyleForm::Floss88: total += records(h.iKeyLineCount, kFlossRecordBytes); break;
    default: total += records(h.iKeyLineCount, kColorBytes); break;
    }
    total += records(h.iLineCount, forms_.lineBytes) + records(h.iSpecialCount, forms_.specialBytes);
    total += records(h.iDelGridCount, forms_.delGridBytes) + records(h.iStitchCount, forms_.stitchBytes) +
             records(h.iAnnotateCount, forms_.annotateBytes);
    return total + uint64_t{engine::kMaxGridSide} * engine::kMaxGridSide * forms_.cellBytes;
}

ChartHeader ChartFileSections::header(const ChartHeader& base, const HeaderConversionContext& context)
{
    // ReadHeaderOfVersion relies on its caller for this check.
    if (in_.remaining() < forms_.headerBytes)
        tooShort();
    return ReadHeaderOfVersion(in_, forms_.header, base, context);
}

std::vector<PatternRecord> ChartFileSections::patterns(const ChartHeader& h)
{
    needRecords(h.iPatternCount, forms_.patternBytes, "patterns");
    std::vector<PatternRecord> out;
    out.reserve(static_cast<size_t>(h.iPatternCount + 1));
    for (int32_t i = 0; i <= h.iPatternCount; ++i)
        out.push_back(ReadPattern(in_, forms_));
    return out;
}

// Fills the key in one of two layouts and leaves its vectors parallel: entry i of the symbols
// matches entry i of both symbol color lists, and likewise for the lines. For the old layout it
// also sets renumber_ and keyEntries_, which the specials and cells depend on.
ChartFileKey ChartFileSections::key(const ChartHeader& h)
{
    ChartFileKey key;
    const int32_t n = h.iKeySymbolCount;
    const int32_t m = h.iKeyLineCount;
    const int32_t symbolStrands = DefaultView.iStrandsSymbols;
    const int32_t lineStrands = DefaultView.iStrandsLines;

    if (forms_.oldSymbolEntries) {
        // The old key is a list of glyph codes with indexes into a floss list, kept in a saved
        // order; the key comes out in that order.
        if (n > kMaxSymbolIndex)
            damaged("more than 108 symbols in an old color key");
        needRecords(n, kOldSymbolEntryBytes + (forms_.symbolOrderTable ? kSymbolOrderBytes : 0), "symbols");
        std::vector<int16_t> glyph, floss, order;
        // The glyph and floss pairs for the whole list come first; the order table, if there is
        // one, follows them.
        for (int32_t i = 0; i <= n; ++i) {
            glyph.push_back(in_.i16());
            floss.push_back(in_.i16());
        }
        std::vector<bool> taken(static_cast<size_t>(n + 1), false);
        for (int32_t i = 0; i <= n; ++i) {
            const int16_t j = forms_.symbolOrderTable ? in_.i16() : static_cast<int16_t>(i);
            // Refuses indexes out of range and repeats. n + 1 distinct values from 0 to n must
            // name each record once, so no symbol is lost or doubled.
            if (j < 0 || j > n || taken[static_cast<size_t>(j)])
                damaged("the order of its color key is not a list of its symbols");
            taken[static_cast<size_t>(j)] = true;
            order.push_back(j);
            // Symbol numbers are one above the record index, and so are the new ones. With the
            // saved order 2, 0, 1, record 2 comes first, so a cell that stored 3 now gets 1, a
            // stored 1 gets 2 and a stored 2 gets 3. The limit on n above keeps j + 1 inside the
            // map.
            renumber_[static_cast<size_t>(j) + 1] = static_cast<uint8_t>(i + 1);
        }
        keyEntries_ = static_cast<uint8_t>(n + 1);

        const int32_t flossCount = h.iKeyFlossCount;
        if (flossCount > kMaxSymbolIndex)
            damaged("more than 108 colors in an old floss list");
        const size_t flossBytes = forms_.flossList == FlossListForm::Color70 ? kOldColorBytes : kFlossRecordBytes;
        needRecords(flossCount, flossBytes, "floss colors");
        std::vector<ColorKeyColor> list;
        for (int32_t i = 0; i <= flossCount; ++i) {
            if (forms_.flossList == FlossListForm::Color70) {
                list.push_back(ReadOldColor(in_, symbolStrands));
            } else {
                ColorKeyColor c;
                ConvertFlossRecord(c, ReadFlossEntry(in_), -1);
                list.push_back(c);
            }
        }
        // i is the place in the new key and j the record it comes from, so the glyph and the floss
        // index must both be taken at j.
        for (int32_t i = 0; i <= n; ++i) {
            const auto j = static_cast<size_t>(order[static_cast<size_t>(i)]);
            KeySymbol s;
            s.glyph = glyph[j];
            InitKeySymbol(s);
            key.symbols.push_back(s);
            const int16_t f = floss[j];
            // A negative index means no color and gives an empty one. With an empty floss list,
            // flossCount is -1, so even index 0 is refused.
            if (f > flossCount)
                damaged("a symbol names a color its floss list does not hold");
            key.symbolColors1.push_back(f >= 0 ? list[static_cast<size_t>(f)] : ColorKeyColor::empty());
            key.symbolColors2.push_back(ColorKeyColor::empty());
        }
    } else {
        needRecords(n, kKeySymbolBytes + kColorBytes * static_cast<size_t>(forms_.symbolColorsPerEntry), "symbols");
        for (int32_t i = 0; i <= n; ++i) {
            KeySymbol s;
            s.glyph = in_.i32();
            for (int32_t& v : s.spare)
                v = in_.i32();
            for (int32_t& v : s.reserved)
                v = in_.i32();
            key.symbols.push_back(s);
        }
        // The colors follow after the whole symbol list, interleaved by entry: first and second
        // color of entry 0, then of entry 1. Where the form has one color per entry, the second is
        // left empty without reading anything.
        for (int32_t i = 0; i <= n; ++i) {
            key.symbolColors1.push_back(ReadColor(in_));
            key.symbolColors2.push_back(forms_.symbolColorsPerEntry == 2 ? ReadColor(in_) : ColorKeyColor::empty());
        }
    }

    switch (forms_.lineStyles) {
    case LineStyleForm::None:
        break;
    case LineStyleForm::KeyLines:
        needRecords(m, kKeyLineBytes + 2 * kColorBytes, "line styles");
        // The style records come first as one run and the color pairs after them, so the two loops
        // cannot be merged.
        for (int32_t i = 0; i <= m; ++i) {
            KeyLine l;
            l.style = in_.i32();
            l.factor1 = in_.f32();
            l.factor2 = in_.f32();
            key.lines.push_back(l);
        }
        for (int32_t i = 0; i <= m; ++i) {
            key.lineColors1.push_back(ReadColor(in_));
            key.lineColors2.push_back(ReadColor(in_));
        }
        break;
    default: {
        // One color per entry; the style follows from the entry's position. Entries past the
        // fifth are read past.
        const size_t bytes = forms_.lineStyles == LineStyleForm::Color70 ? kOldColorBytes
                             : forms_.lineStyles == LineStyleForm::Floss88 ? kFlossRecordBytes
                                                                          : kColorBytes;
        needRecords(m, bytes, "line styles");
        for (int32_t i = 0; i <= m; ++i) {
            ColorKeyColor c;
            if (forms_.lineStyles == LineStyleForm::Color70)
                c = ReadOldColor(in_, lineStrands);
            else if (forms_.lineStyles == LineStyleForm::Floss88)
                ConvertFlossRecord(c, ReadFlossEntry(in_), 0);
            else
                c = ReadColor(in_);
            // Tested after the read, so that a surplus entry still moves the reader on and the
            // next section starts in the right place.
            if (i > kMaxLineIndex)
                continue;
            KeyLine l;
            ConvertOldLineStyle(i, l);
            key.lines.push_back(l);
            key.lineColors1.push_back(c);
            key.lineColors2.push_back(ColorKeyColor::empty());
        }
        break;
    }
    }
    return key;
}

// With zeroStays, 0 is kept as it is; without it, 0 goes through the map and becomes 1. Files with
// current numbering pass through untouched.
uint8_t ChartFileSections::renumbered(uint8_t symbol, bool zeroStays) const
{
    if (!forms_.oldSymbolNumbers || (zeroStays && symbol == 0))
        return symbol;
    if (symbol > kMaxSymbolIndex + 1)
        damaged("a symbol number above 108");
    return renumber_[symbol];
}

std::vector<LineRecord> ChartFileSections::lines(const ChartHeader& h)
{
    needRecords(h.iLineCount, forms_.lineBytes, "lines");
    std::vector<LineRecord> out;
    out.reserve(static_cast<size_t>(h.iLineCount + 1));
    for (int32_t i = 0; i <= h.iLineCount; ++i)
        out.push_back(ReadLine(in_, forms_));
    return out;
}

std::vector<SpecialRecord> ChartFileSections::specials(const ChartHeader& h)
{
    needRecords(h.iSpecialCount, forms_.specialBytes, "special stitches");
    std::vector<SpecialRecord> out;
    out.reserve(static_cast<size_t>(h.iSpecialCount + 1));
    for (int32_t i = 0; i <= h.iSpecialCount; ++i) {
        SpecialRecord s = ReadSpecial(in_, forms_);
        // Uses the map, so key() must have run first. Zero does not stay here: a special stitch
        // stored with symbol 0 is given the first key entry.
        s.symbol = renumbered(s.symbol, false);
        out.push_back(s);
    }
    return out;
}

// Moves past three sections whose records are not kept, so that the cells can be read next. The
// checks alternate with the skips because each measures what remains after the previous section.
void ChartFileSections::skipDropped(const ChartHeader& h)
{
    needRecords(h.iDelGridCount, forms_.delGridBytes, "deleted-grid entries");
    in_.skip(static_cast<size_t>(h.iDelGridCount + 1) * forms_.delGridBytes);
    needRecords(h.iStitchCount, forms_.stitchBytes, "stitches");
    in_.skip(static_cast<size_t>(h.iStitchCount + 1) * forms_.stitchBytes);
    needRecords(h.iAnnotateCount, forms_.annotateBytes, "annotations");
    in_.skip(static_cast<size_t>(h.iAnnotateCount + 1) * forms_.annotateBytes);
}

bool ChartFileSections::nextCell(CellFileRecord& cell)
{
    // A remainder shorter than one record counts as the end: it is skipped and false is returned,
    // just as when nothing is left.
    if (in_.remaining() < forms_.cellBytes) {
        in_.skip(in_.remaining());
        return false;
    }
    cell = ReadCell(in_, forms_);
    if (forms_.oldSymbolNumbers)
        convertOldCell(cell, renumber_, keyEntries_);
    return true;
}

FileCells ChartFileSections::cells()
{
    FileCells cells;
    // The division rounds down, so an incomplete last record is left out here too.
    cells.count_ = in_.remaining() / forms_.cellBytes;
    // Only a pointer to the records is kept, so the file's bytes must outlive the returned object.
    cells.records_ = in_.take(cells.count_ * forms_.cellBytes).data();
    in_.skip(in_.remaining());
    cells.forms_ = forms_;
    // The map and the key size are copied as they stand now, so key() must already have run; the
    // cells can then be converted without this reader.
    cells.renumber_ = renumber_;
    cells.keyEntries_ = keyEntries_;
    // An old file is checked whole now, so that taking its cells in later cannot fail halfway.
    if (forms_.oldSymbolNumbers)
        for (size_t i = 0; i < cells.count_; ++i)
            (void)cells[i];
    return cells;
}

// Shares the conversion with nextCell(), so a cell comes out the same by either route.
void FileCells::convertOld(CellFileRecord& cell) const { convertOldCell(cell, renumber_, keyEntries_); }

namespace {

// The version and header at the start of a chart file: enough to learn how long it may be.
std::vector<uint8_t> chartFileStart(const std::filesystem::path& path) { return ReadFileStart(path, 2 + kHeaderBytes); }

// Needs a readable version and a reader still placed at the header. It consumes the header, so the
// same object cannot read it again.
uint64_t mostBytesOfReadable(ChartFileSections& head)
{
    // Only the counts are wanted here; the readers take the header apart again with their defaults.
    return head.mostFileBytes(head.header(ChartHeader{}, HeaderConversionContext{}));
}

} // namespace

uint64_t MostChartFileBytes(const std::filesystem::path& path)
{
    const std::vector<uint8_t> start = chartFileStart(path);
    ChartFileSections head(start);
    // 0 tells the caller that the version cannot be read and no bound is known.
    return head.versionReadable() ? mostBytesOfReadable(head) : 0;
}

FileBytes ReadChartFileBytes(const std::filesystem::path& path)
{
    const std::vector<uint8_t> start = chartFileStart(path);
    ChartFileSections head(start);
    // For an unreadable version just the start is returned, not an error; it still holds the
    // version number, so the caller can refuse the file itself.
    if (!head.versionReadable())
        return FileBytes(start.begin(), start.end());
    // Only the size limit is translated below; other errors, such as a header that ends early,
    // pass through unchanged.
    try {
        return ReadFileBytes(path, mostBytesOfReadable(head));
    } catch (const FileTooLarge&) {
        // Memory was never asked for: the file is longer than any chart with these counts.
        throw RuntimeError(errnum::kSubscriptOutOfRange, "The file is too large to be a chart", "Read Chart");
    }
}

// Changes the key in place and returns whether anything was replaced. Codes from 0 to
// kMaxGlyphCode are left alone, and the loop runs on after the first hit so that no later one is
// missed.
bool ReplaceUnknownGlyphs(ChartFileKey& key)
{
    bool replaced = false;
    for (KeySymbol& s : key.symbols)
        if (s.glyph < 0 || s.glyph > kMaxGlyphCode) {
            s.glyph = kDefaultGlyph;
            replaced = true;
        }
    return replaced;
}

} // namespace gmh
