/*
 * Keeps two bounded lists, symbols and line styles, with two flosses per entry and tables that map
 * between entry and sort position. The free helpers work on either part, and the class methods
 * pair them with the matching record array. Adding or removing a single entry, or changing an
 * upper index, ends in SortKey, which rebuilds the tables and resets the iterators of both parts,
 * so such changes must not be mixed into a First/Next walk. A new key has room for one entry per
 * part; ReInitArrays has to run before more are added.
 */
#include "document/ColorKey.h"

#include <algorithm>
#include <numeric>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/SortIndex.h"

namespace gmh {

namespace {

using Part = ColorKeyPart;

bool validGlyph(int32_t glyph) { return glyph >= 0 && glyph <= kMaxGlyphCode; }
bool validLineStyle(int32_t style) { return style >= 0 && style <= kMaxLineStyleCode; }

int32_t firstSort(Part& p)
{
    if (p.upper < 0)
        return -1;
    p.iterator = 0;
    return p.order[0];
}

// With upper 2 and the iterator at -1, successive calls visit positions 0, 1 and 2, then keep
// answering -1 because the iterator stays on 2.
int32_t nextSort(Part& p)
{
    if (p.upper < 0)
        return -1;
    if (p.iterator < 0)
        p.iterator = 0;
    else if (p.iterator >= p.upper)
        return -1;
    else
        ++p.iterator;
    return p.order[static_cast<size_t>(p.iterator)];
}

void posn(Part& p, int32_t& position)
{
    // In an empty part upper is -1, so even position 0 lands here and the caller's argument stays
    // 0.
    if (position > p.upper) {
        p.iterator = -1;
    } else if (position < -1) {
        position = -1;
        p.iterator = -1;
    } else {
        p.iterator = position;
    }
}

// A second floss counts when its red is 0 or more: three entries, one of them blended, give 4.
int32_t separateColors(const Part& p)
{
    int32_t n = 0;
    for (int32_t e = 0; e <= p.upper && e <= p.capacityUpper(); ++e)
        n += p.floss2[static_cast<size_t>(e)].red >= 0 ? 2 : 1;
    return n;
}

int32_t sortPosition(const Part& p, int32_t entry)
{
    return p.inRange(entry) ? p.position[static_cast<size_t>(entry)] : -1;
}

int32_t entryAt(const Part& p, int32_t position)
{
    return p.inRange(position) ? p.order[static_cast<size_t>(position)] : -1;
}

// Resizes the part's arrays (and its records) to 0..upper, contents kept.
template <class Record>
void resizePart(Part& p, std::vector<Record>& records, int32_t upper)
{
    // Bounds are upper indices, so 107 means 108 elements. The five arrays must keep one common
    // length, because a single range check guards them all.
    const size_t n = static_cast<size_t>(upper) + 1;
    const size_t old = p.order.size();
    records.resize(n);
    p.floss1.resize(n);
    p.floss2.resize(n);
    p.order.resize(n);
    p.position.resize(n);
    // New slots name themselves until the caller's SortKey runs. After shrinking, the surviving
    // slots may still name entries that were cut off, so that sort is required.
    for (size_t i = old; i < n; ++i) {
        p.order[i] = static_cast<int32_t>(i);
        p.position[i] = static_cast<int32_t>(i);
    }
    p.upper = std::min(p.upper, upper);
}

// Closes the gap by moving the later entries down in all three arrays, which keeps each record
// with its flosses. With upper 4 and entry 1, elements 2 to 4 move to 1 to 3 and upper becomes 3.
// The caller checks the range first and sorts afterwards.
template <class Record>
void deleteEntry(Part& p, std::vector<Record>& records, int32_t entry)
{
    const auto e = static_cast<size_t>(entry);
    const auto last = static_cast<size_t>(p.upper) + 1;
    std::move(records.begin() + e + 1, records.begin() + last, records.begin() + e);
    std::move(p.floss1.begin() + e + 1, p.floss1.begin() + last, p.floss1.begin() + e);
    std::move(p.floss2.begin() + e + 1, p.floss2.begin() + last, p.floss2.begin() + e);
    --p.upper;
}

template <class Record>
int32_t addEntry(Part& p, std::vector<Record>& records, const Record& record, int32_t maxUpper, bool codeOk)
{
    // Fullness is tested before the code, so a full part answers kKeyFull even for a bad code.
    // Arrays still at their initial single element accept one entry and refuse the second.
    if (p.upper >= maxUpper || p.upper >= p.capacityUpper())
        return kKeyFull;
    if (!codeOk)
        return kKeyBadCode;
    ++p.upper;
    const auto e = static_cast<size_t>(p.upper);
    // The slot may hold data of an entry deleted earlier, so the record and both flosses are all
    // overwritten.
    records[e] = record;
    p.floss1[e] = ColorKeyColor::empty();
    p.floss2[e] = ColorKeyColor::empty();
    return p.upper;
}

// What a stored floss must look like: a company code starting with a NUL byte reads as blank,
// a long name starting with a NUL byte means no color.
void normaliseFloss(ColorKeyColor& color)
{
    // Only the first byte is tested; the change is made in place, so it reaches whoever owns the
    // color.
    if (color.company[0] == 0)
        StringToFixedBytes(color.company, "");
    if (color.longName[0] == 0) {
        color.red = -1;
        color.green = -1;
        color.blue = -1;
    }
}

// The sort key of one entry's first floss under sort orders 1 to 4.
std::string sortKeyOf(const ColorKeyColor& c, int32_t order, bool trimBothEnds)
{
    const bool noFloss = c.red < 0;
    switch (order) {
    // A nonzero number becomes a seven-digit key, so 310 gives 0000310 and sorts before 0003865.
    // Text whose value is 0 is its own key. Seven blanks put entries without a floss ahead of the
    // numbered ones.
    case kSortByNumber: {
        if (noFloss)
            return std::string(7, ' ');
        const std::string raw = FixedBytesToString(c.number);
        const std::string text = trimBothEnds ? Trim(raw) : RTrim(raw);
        const int32_t v = CLng(Val(text));
        return v != 0 ? FormatZeroPadded(v, 7) : text;
    }
    case kSortByFamily:
        // Family 12, item 5 gives 00120005, so family decides before item. The nines place entries
        // without a floss behind such keys.
        return noFloss ? std::string("99999999") : FormatZeroPadded(c.family, 4) + FormatZeroPadded(c.item, 4);
    case kSortByLongName:
        return noFloss ? std::string("ZZZZZZZZZZZZ") : FixedBytesToTrimmed(c.longName);
    case kSortByShortName:
        return noFloss ? std::string("ZZZZZZZZZZZZ") : FixedBytesToTrimmed(c.shortName);
    default:
        return {};
    }
}

} // namespace

CColorKey::CColorKey()
{
    InitKeyArrays();
}

void CColorKey::InitKeyArrays()
{
    // One element, not none, gives a capacity upper of 0, while upper -1 marks the part as empty.
    keySymbols_.assign(1, KeySymbol{});
    keyLines_.assign(1, KeyLine{});
    for (Part* p : {&symbols_, &lines_}) {
        p->floss1.assign(1, ColorKeyColor::empty());
        p->floss2.assign(1, ColorKeyColor::empty());
        p->order.assign(1, 0);
        p->position.assign(1, 0);
        p->upper = -1;
        p->iterator = -1;
    }
    sortOrder_ = kSortByEntry;
}

void CColorKey::SetSortOrder(int32_t order)
{
    if (order < kSortByEntry || order > kSortByShortName)
        return;
    sortOrder_ = order;
    SortKey();
}

int32_t CColorKey::FirstSymbolSort() { return firstSort(symbols_); }
int32_t CColorKey::FirstLineSort() { return firstSort(lines_); }
int32_t CColorKey::NextSymbolSort() { return nextSort(symbols_); }
int32_t CColorKey::NextLineSort() { return nextSort(lines_); }
void CColorKey::SymbolPosn(int32_t& position) { posn(symbols_, position); }
void CColorKey::LinePosn(int32_t& position) { posn(lines_, position); }

void CColorKey::SetNoOfSymbols(int32_t upper)
{
    // With full-size arrays a request for 200 becomes 107. Raising the index brings slots into use
    // with whatever they already hold; nothing is cleared here.
    symbols_.upper = std::clamp(upper, -1, symbols_.capacityUpper());
    SortKey();
}

void CColorKey::SetNoOfLines(int32_t upper)
{
    lines_.upper = std::clamp(upper, -1, lines_.capacityUpper());
    SortKey();
}

int32_t CColorKey::NoOfSeparateColors(int32_t part) const
{
    return separateColors(part == 0 ? symbols_ : lines_);
}

int32_t CColorKey::ChartSymbol(int32_t entry) const
{
    // 0 is also a valid glyph code, so the answer alone does not tell an entry out of range from
    // one with glyph 0.
    return symbols_.inRange(entry) ? keySymbols_[static_cast<size_t>(entry)].glyph : 0;
}

void CColorKey::SetChartSymbol(int32_t entry, int32_t glyph)
{
    if (symbols_.inRange(entry) && validGlyph(glyph))
        keySymbols_[static_cast<size_t>(entry)].glyph = glyph;
}

int32_t CColorKey::ChartLineStyle(int32_t entry) const
{
    return lines_.inRange(entry) ? keyLines_[static_cast<size_t>(entry)].style : -1;
}

void CColorKey::SetChartLineStyle(int32_t entry, int32_t style)
{
    if (lines_.inRange(entry) && validLineStyle(style))
        keyLines_[static_cast<size_t>(entry)].style = style;
}

int32_t CColorKey::SortSymbol(int32_t entry) const { return sortPosition(symbols_, entry); }
int32_t CColorKey::SortLine(int32_t entry) const { return sortPosition(lines_, entry); }
int32_t CColorKey::ReverseSortSymbol(int32_t position) const { return entryAt(symbols_, position); }
int32_t CColorKey::ReverseSortLine(int32_t position) const { return entryAt(lines_, position); }

void CColorKey::DeleteColorKey()
{
    DeleteSymbolKey();
    DeleteLineKey();
}

void CColorKey::DeleteSymbolKey()
{
    // The stored data and sort tables stay as they are; upper -1 is enough to make the range
    // checks reject each entry and position.
    symbols_.upper = -1;
    symbols_.iterator = -1;
}

void CColorKey::DeleteLineKey()
{
    lines_.upper = -1;
    lines_.iterator = -1;
}

void CColorKey::DeleteSymbolFromKey(int32_t entry)
{
    if (!symbols_.inRange(entry))
        return;
    deleteEntry(symbols_, keySymbols_, entry);
    SortKey();
}

void CColorKey::DeleteLineFromKey(int32_t entry)
{
    if (!lines_.inRange(entry))
        return;
    deleteEntry(lines_, keyLines_, entry);
    SortKey();
}

void CColorKey::ReInitArrays()
{
    ResizeSymbolArrays(kMaxSymbolEntry);
    ResizeLineArrays(kMaxLineEntry);
}

void CColorKey::ResizeSymbolArrays(int32_t upper)
{
    // An unchanged size returns before the sort, so repeating ReInitArrays on a full-size key
    // keeps the iterators.
    if (upper < 0 || upper == symbols_.capacityUpper())
        return;
    resizePart(symbols_, keySymbols_, upper);
    SortKey();
}

void CColorKey::ResizeLineArrays(int32_t upper)
{
    if (upper < 0 || upper == lines_.capacityUpper())
        return;
    resizePart(lines_, keyLines_, upper);
    SortKey();
}

void CColorKey::TransferKey(const CColorKey& other)
{
    // Entries are appended in entry order, not sort order, and this key keeps its own sort order.
    // Its arrays must already be large enough, since adding does not grow them.
    DeleteColorKey();
    for (int32_t e = 0; e <= other.NoOfSymbols(); ++e) {
        const int32_t n = AddSymbolKey(other.GetKeySymbol(e));
        // If the add failed, n is negative and both floss setters ignore it.
        SetSymbolFloss(n, other.GetSymbolFloss(e));
        SetSymbolFloss2(n, other.GetSymbolFloss2(e));
    }
    for (int32_t e = 0; e <= other.NoOfLines(); ++e) {
        const int32_t n = AddLineKey(other.GetKeyLine(e));
        SetLineFloss(n, other.GetLineFloss(e));
        SetLineFloss2(n, other.GetLineFloss2(e));
    }
}

int32_t CColorKey::AddSymbolKey(const KeySymbol& entry)
{
    const int32_t result = addEntry(symbols_, keySymbols_, entry, kMaxSymbolEntry, validGlyph(entry.glyph));
    if (result >= 0)
        SortKey();
    return result;
}

int32_t CColorKey::AddLineKey(const KeyLine& entry)
{
    const int32_t result = addEntry(lines_, keyLines_, entry, kMaxLineEntry, validLineStyle(entry.style));
    if (result >= 0)
        SortKey();
    return result;
}

KeySymbol CColorKey::GetKeySymbol(int32_t entry) const
{
    // Spelled out because a default KeySymbol carries -1 in its third spare value, not zero.
    if (!symbols_.inRange(entry))
        return KeySymbol{0, {0, 0, 0, 0, 0}, {0, 0}};
    return keySymbols_[static_cast<size_t>(entry)];
}

void CColorKey::SetKeySymbol(int32_t entry, const KeySymbol& record)
{
    // No re-sort is needed, since no sort key is built from the record.
    if (symbols_.inRange(entry) && validGlyph(record.glyph))
        keySymbols_[static_cast<size_t>(entry)] = record;
}

KeyLine CColorKey::GetKeyLine(int32_t entry) const
{
    // A default KeyLine would have factors of 1, so the zeros are given explicitly.
    if (!lines_.inRange(entry))
        return KeyLine{0, 0.0f, 0.0f};
    return keyLines_[static_cast<size_t>(entry)];
}

void CColorKey::SetKeyLine(int32_t entry, const KeyLine& record)
{
    if (lines_.inRange(entry) && validLineStyle(record.style))
        keyLines_[static_cast<size_t>(entry)] = record;
}

ColorKeyColor CColorKey::GetSymbolFloss(int32_t e) const
{
    return symbols_.inRange(e) ? symbols_.floss1[static_cast<size_t>(e)] : ColorKeyColor::empty();
}

ColorKeyColor CColorKey::GetSymbolFloss2(int32_t e) const
{
    return symbols_.inRange(e) ? symbols_.floss2[static_cast<size_t>(e)] : ColorKeyColor::empty();
}

ColorKeyColor CColorKey::GetLineFloss(int32_t e) const
{
    return lines_.inRange(e) ? lines_.floss1[static_cast<size_t>(e)] : ColorKeyColor::empty();
}

ColorKeyColor CColorKey::GetLineFloss2(int32_t e) const
{
    return lines_.inRange(e) ? lines_.floss2[static_cast<size_t>(e)] : ColorKeyColor::empty();
}

// One body serves four setters: the member pointer picks the first or second floss array of the
// given part.
void CColorKey::SetFloss(ColorKeyPart& part, std::vector<ColorKeyColor> ColorKeyPart::*which, int32_t entry, ColorKeyColor& color)
{
    if (!part.inRange(entry))
        return;
    normaliseFloss(color);
    (part.*which)[static_cast<size_t>(entry)] = color;
    // Under entry order the tables do not depend on flosses, so the iterators survive. Under the
    // other orders even a second floss, which is not part of the key, triggers the sort and resets
    // the iterators of both parts.
    if (sortOrder_ >= kSortByNumber && sortOrder_ <= kSortByShortName)
        SortKey();
}

void CColorKey::SetSymbolFloss(int32_t e, ColorKeyColor& c) { SetFloss(symbols_, &Part::floss1, e, c); }
void CColorKey::SetSymbolFloss2(int32_t e, ColorKeyColor& c) { SetFloss(symbols_, &Part::floss2, e, c); }
void CColorKey::SetLineFloss(int32_t e, ColorKeyColor& c) { SetFloss(lines_, &Part::floss1, e, c); }
void CColorKey::SetLineFloss2(int32_t e, ColorKeyColor& c) { SetFloss(lines_, &Part::floss2, e, c); }

// Callers that hold a const color lose only the normalised copy.
void CColorKey::SetSymbolFloss(int32_t e, const ColorKeyColor& c) { ColorKeyColor t = c; SetSymbolFloss(e, t); }
// Temporaries bind here too, such as the getter results in TransferKey. The named copy t selects
// the non-const overload, so the call does not recurse.
void CColorKey::SetSymbolFloss2(int32_t e, const ColorKeyColor& c) { ColorKeyColor t = c; SetSymbolFloss2(e, t); }
void CColorKey::SetLineFloss(int32_t e, const ColorKeyColor& c) { ColorKeyColor t = c; SetLineFloss(e, t); }
void CColorKey::SetLineFloss2(int32_t e, const ColorKeyColor& c) { ColorKeyColor t = c; SetLineFloss2(e, t); }

void CColorKey::SortKey()
{
    // Positions may name different entries after a sort, so an old iterator would be meaningless.
    symbols_.iterator = -1;
    lines_.iterator = -1;
    SortPart(symbols_, true);
    SortPart(lines_, false);
}

// Builds order from the first flosses, then position as its inverse. Symbol numbers are trimmed at
// both ends, line numbers only on the right, so leading blanks can remain in a line's text key.
void CColorKey::SortPart(ColorKeyPart& part, bool trimBothEnds)
{
    // Every position outside the entries in use keeps naming itself, so that a table never
    // points past the arrays.
    std::iota(part.order.begin(), part.order.end(), 0);
    std::iota(part.position.begin(), part.position.end(), 0);
    if (part.upper < 0)
        return;
    if (sortOrder_ != kSortByEntry) {
        const auto n = static_cast<size_t>(part.upper) + 1;
        // The buffer is shared by both parts, so it is cut to this part's count to drop keys left
        // from the other.
        sortKeys_.resize(n);
        // Keys compare as UTF-16 code units of their text. UTF-8 orders like the code points,
        // and every Windows-1252 character lies in the basic plane, where code points order
        // like UTF-16 code units; so the euro sign (byte 0x80) sorts after byte 0xFF.
        for (size_t e = 0; e < n; ++e)
            sortKeys_[e] = Cp1252ToUtf8(sortKeyOf(part.floss1[e], sortOrder_, trimBothEnds));
        SortIndexByKey(sortKeys_, part.order);
        // An order of 2, 0, 1 gives positions 1, 2, 0 for entries 0, 1, 2.
        for (size_t p = 0; p < n; ++p)
            part.position[static_cast<size_t>(part.order[p])] = static_cast<int32_t>(p);
    }
}

} // namespace gmh
